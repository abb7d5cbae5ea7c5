/*
 * Turns a statistics recordset into the totals boxes' texts and the grid's columns.
 * statisticsTotals sums one configured result column per box and formats the sum with totalText.
 * statisticsColumns makes one column per field, captioned with its name, then applies the
 * configured widths and alignments.
 */
#include "statistics/statisticsresult.h"

#include "platform/money.h"
#include "platform/basic.h"

namespace tv {

// Str's form: a blank where a minus sign would stand.
QString totalText(double value)
{
    const QString digits = numberToText(value);
    // For example, 12 gives " 12" and -3 gives "-3".
    return value < 0 ? digits : QLatin1Char(' ') + digits;
}

QString totalText(const Money &value)
{
    const QString digits = value.toString();
    return value < Money() ? digits : QLatin1Char(' ') + digits;
}

QStringList statisticsTotals(const StatisticsConfig &config, const Recordset &rs)
{
    QStringList texts;
    // An empty result leaves every box blank rather than showing " 0".
    const bool empty = rs.recordCount() == 0;
    for (const StatisticsTotal &t : config.totals) {
        if (empty) {
            texts << QString();
            continue;
        }
        // Each box in its own pass from the first row.
        Recordset rows = rs.clone();
        double sum = 0;
        Money money;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            const QVariant v = rows.value(t.column);
            // A null cell counts as 0 toward the sum.
            const double d = v.isNull() ? 0.0 : v.toDouble();
            // Currency boxes convert each cell and sum in Money; the others sum plain doubles.
            if (t.money)
                money += Money::fromDouble(d);
            else
                sum += d;
        }
        texts << (t.money ? totalText(money) : totalText(sum));
    }
    return texts;
}

QList<DataGridColumn> statisticsColumns(const StatisticsConfig &config, const Recordset &rs)
{
    QList<DataGridColumn> columns;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        DataGridColumn c;
        c.Caption = c.DataField = rs.fieldName(i);
        columns << c;
    }
    for (const StatisticsColumnLook &look : config.columnLooks) {
        // A look for a column the result lacks is skipped, e.g. look 6 against a two-column
        // result.
        if (look.column >= columns.size())
            continue;
        columns[look.column].Width = look.width;
        columns[look.column].Alignment = look.alignment;
    }
    return columns;
}

} // namespace tv
