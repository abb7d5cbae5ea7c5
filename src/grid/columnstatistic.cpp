/*
 * Computes one statistic over a recordset column and turns it into the message the grid shows.
 * computeColumnStatistic works on a clone with the source's filter put back, so the caller's
 * recordset keeps its position. statisticMessage builds the text from the outcome.
 * runColumnStatistic asks for the kind through FrmSumOdx, computes, then warns for a column that
 * is not numeric and informs otherwise.
 */
#include "grid/columnstatistic.h"

#include "platform/money.h"
#include "grid/frmsumodx.h"
#include "platform/basicformat.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"

namespace tv {

namespace {

// The kind's Chinese name as it appears inside messages; any kind outside sum to average gives an
// empty string.
QString kindText(SumKind kind)
{
    switch (kind) {
    case skSum: return QStringLiteral("求和");
    case skCount: return QStringLiteral("计数");
    case skMax: return QStringLiteral("最大值");
    case skMin: return QStringLiteral("最小值");
    case skAverage: return QStringLiteral("平均值");
    default: return {};
    }
}

} // namespace

ColumnStatistic computeColumnStatistic(const Recordset &rs, const QString &field, SumKind kind)
{
    ColumnStatistic r;
    // An out-of-range kind returns the default Cancelled outcome, which runColumnStatistic shows
    // nothing for.
    if (kind < skSum || kind > skAverage)
        return r;
    Recordset clone = rs.clone();
    // A clone does not carry the filter by itself.
    const QString filter = rs.filter();
    // Only a filter longer than one character is put on the clone; an empty or one-character
    // filter leaves it unfiltered.
    if (filter.size() > 1)
        clone.setFilter(filter);
    const int fieldIndex = clone.fieldIndex(field);
    // An unknown field throws before any outcome is set.
    if (fieldIndex < 0)
        throw DbError(QStringLiteral("在对应所需名称或序数的集合中，未找到项目。"), dbeItemNotFound);
    r.outcome = ColumnStatistic::Computed;
    // Taken from recordCount before the scan, so rows with empty values are counted too.
    r.count = clone.recordCount();
    if (kind == skCount)
        return r;
    // Count suits any field type; the other kinds need a numeric field class.
    if (fieldClassOf(clone.fieldType(fieldIndex)) != FieldClass::Numeric) {
        r.outcome = ColumnStatistic::NotNumeric;
        return r;
    }
    Money total;
    Money extreme;
    bool haveExtreme = false;
    for (clone.moveFirst(); !clone.eof(); clone.moveNext()) {
        const QVariant v = clone.value(fieldIndex);
        if (v.isNull())
            continue;
        const Money c = Money::fromDouble(v.toDouble());
        if (kind == skSum || kind == skAverage) {
            total += c;
        } else if (!haveExtreme || (kind == skMax ? c > extreme : c < extreme)) {
            // Starting from the first value, not from 0, keeps a column of
            // negative numbers' true maximum.
            extreme = c;
            haveExtreme = true;
        }
    }
    switch (kind) {
    case skSum: r.value = total.toDouble(); break;
    // Empty values add nothing but still divide: values 10, empty and 20 over three rows give 30 /
    // 3 = 10, not 15. Zero rows give 0.
    case skAverage: r.value = r.count > 0 ? total.toDouble() / double(r.count) : 0; break;
    // Maximum or minimum with every value empty reports a default-constructed Money.
    default: r.value = extreme.toDouble(); break;
    }
    return r;
}

QString statisticMessage(const QString &caption, SumKind kind, const ColumnStatistic &result,
                         const QString &numberFormat)
{
    const QString head = QStringLiteral("《") + caption + QStringLiteral("》");
    if (result.outcome == ColumnStatistic::NotNumeric)
        return head + QStringLiteral("的数据类型") + QStringLiteral("不能应用于") + kindText(kind)
               + QStringLiteral("统计！");
    // The count is printed as a plain integer; numberFormat applies only to the other kinds.
    if (kind == skCount)
        return head + QStringLiteral("的计数统计结果：") + QString::number(result.count);
    return head + u'的' + kindText(kind) + QStringLiteral("统计结果：")
           + format(QVariant(result.value), numberFormat);
}

void runColumnStatistic(Recordset &rs, DataGrid &grid, int columnIndex, const QString &field)
{
    const DataGridColumn &column = grid.column(columnIndex);
    FrmSumOdx dialog(&grid);
    dialog.setTitle(column.Caption);
    dialog.exec();
    const SumKind kind = SumKind(dialog.mbSumOdx);
    // A kind at or below skNone means the dialog closed without a choice.
    if (kind <= skNone)
        return;
    const ColumnStatistic r = computeColumnStatistic(rs, field, kind);
    if (r.outcome == ColumnStatistic::Cancelled)
        return;
    const QString text = statisticMessage(column.Caption, kind, r, column.NumberFormat);
    if (r.outcome == ColumnStatistic::NotNumeric)
        warn(&grid, text);
    else
        inform(&grid, text);
}

} // namespace tv
