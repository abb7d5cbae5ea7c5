#include "interviews/servicereceipt.h"

#include "platform/basic.h"
#include "platform/connection.h"
#include "platform/recordset.h"
#include "platform/transaction.h"

#include <QDate>

namespace tv {

namespace {

const QChar kMark = QLatin1Char('$');

} // namespace

QString packReceipt(const ReceiptFields &fields)
{
    QString out;
    for (const QString &f : fields)
        out += kMark + f;
    return out;
}

bool holdsReceipt(const QString &stored)
{
    return stored.contains(kMark);
}

ReceiptFields readReceipt(const QString &stored)
{
    ReceiptFields fields;
    int at = stored.indexOf(kMark);
    for (int k = 0; k < kReceiptFieldCount && at >= 0; ++k) {
        const int next = k + 1 < kReceiptFieldCount ? stored.indexOf(kMark, at + 1) : -1;
        fields[size_t(k)] = next < 0 ? stored.mid(at + 1) : stored.mid(at + 1, next - at - 1);
        at = next;
    }
    return fields;
}

std::optional<int> fieldWithDollar(const ReceiptFields &fields)
{
    for (int k = 0; k < kReceiptFieldCount; ++k)
        if (fields[size_t(k)].contains(kMark))
            return k;
    return std::nullopt;
}

const std::array<ReceiptKind, 6> &receiptKinds()
{
    static const std::array<ReceiptKind, 6> kinds{{
        {"cfjds", 1000, "jdshz", nullptr},
        {"scpds", 2000, "scpdhz", "scpdhz"},
        {"jd", 3000, "cljdhz", nullptr},
        {"gj", 4000, "clgjhz", nullptr},
        {"zrrd", 5000, "zrrdhz", nullptr},
        {"tjs", 6000, "tjshz", "tjshz"},
    }};
    return kinds;
}

const ReceiptKind *receiptKind(const QString &code)
{
    for (const ReceiptKind &k : receiptKinds())
        if (code == QLatin1String(k.code))
            return &k;
    return nullptr;
}

QString defaultReceiptTitle(const QString &kindCode, const ReceiptTitleBoxes &boxes)
{
    if (kindCode == QLatin1String("cfjds")) {
        QString title = QStringLiteral("公安行政处罚决定书 公(交)决定[") + boxes.caseYear
                        + QStringLiteral("]第") + boxes.decisionNumber + QStringLiteral("号");
        const int more = int(!boxes.secondCode.isEmpty()) + int(!boxes.thirdCode.isEmpty());
        if (more == 2)
            title += QStringLiteral("三份");
        else if (more == 1)
            title += QStringLiteral("二份");
        return title;
    }
    if (kindCode == QLatin1String("scpds"))
        return QStringLiteral("伤残评定书  第      号");
    if (kindCode == QLatin1String("jd"))
        return QStringLiteral("交通事故车辆技术鉴定书");
    if (kindCode == QLatin1String("gj"))
        return QStringLiteral("车辆损坏物价评估报告  第     号");
    if (kindCode == QLatin1String("zrrd"))
        return QStringLiteral("1、交通事故责任认定书  第") + boxes.determinationNumber
               + QStringLiteral("号\r\n2、交通事故损害赔偿调解申请书");
    if (kindCode == QLatin1String("tjs"))
        return QStringLiteral("交通事故损害赔偿调解书  ");
    return QString();
}

ReceiptFields newReceipt(const ReceiptDefaults &d, const QDate &today)
{
    ReceiptFields f;
    f[0] = d.title;
    f[1] = QStringLiteral("%1年%2月%3日").arg(today.year()).arg(today.month()).arg(today.day());
    f[2] = d.place;
    f[3] = QStringLiteral("直接送达");
    f[4] = d.recipient;
    f[10] = d.officers;
    f[kPrefixField] = d.caseYear + right(d.caseNumber, 5);
    f[kNumberField] = QString::number(d.number);
    return f;
}

int vehicleNumber(const QString &chooserText)
{
    const QString text = chooserText.trimmed();
    const int mark = text.indexOf(QStringLiteral("、"));
    if (mark < 0)
        return 0;
    return int(roundToWhole(val(text.left(mark))));
}

ReceiptFields extraReceipt(const ReceiptFields &fields)
{
    ReceiptFields f = fields;
    for (int k = 4; k <= 9; ++k)
        f[size_t(k)].clear();
    f[kNumberField] = left(f[kNumberField], 2) + QStringLiteral("00");
    return f;
}

std::optional<ReceiptColumn> receiptColumn(int tab, const QString &kindCode)
{
    struct Rule {
        int tab;
        const char *kind;
        const char *table;
        const char *column;
    };
    static const Rule rules[] = {
        {1, "cfjds", "sgdsrb", "jdshz"}, {1, "scpds", "sgdsrb", "scpdhz"},
        {1, "zrrd", "sgdsrb", "zrrdhz"}, {1, "tjs", "sgdsrb", "tjshz"},
        {3, "jd", "sgdsrb", "cljdhz"},   {3, "gj", "sgdsrb", "clgjhz"},
        {2, "scpds", "sgswryb", "scpdhz"}, {2, "tjs", "sgswryb", "tjshz"},
        {6, "zrrd", "sgxxzb", "zrrdhz"},
    };
    for (const Rule &r : rules)
        if (r.tab == tab && kindCode == QLatin1String(r.kind))
            return ReceiptColumn{QString::fromLatin1(r.table), QString::fromLatin1(r.column)};
    return std::nullopt;
}

QString storedReceipt(const Recordset &source, const QString &column)
{
    if (!source.isOpen() || source.eof() || source.bof() || source.fieldIndex(column) < 0)
        return QString();
    const QVariant v = source.value(column);
    return v.isNull() ? QString() : v.toString();
}

void storeReceipt(Connection &db, Recordset &source, const ReceiptColumn &where,
                  const QString &text)
{
    if (source.lockType() == LockType::BatchOptimistic) {
        db.execute(QStringLiteral("UPDATE %1 SET %2=? WHERE id=?").arg(where.table, where.column),
                   {text, source.value(QStringLiteral("id"))});
        // Shown afresh unless the grid holds edits of its own, which a
        // re-read would drop; those rows show it after the grid's save.
        if (source.pendingChanges() == 0) {
            const bool detached = source.isDetached();
            if (detached)
                source.attach(db);
            source.resync();
            if (detached)
                source.detach();
        }
        return;
    }
    runInTransaction(db, {&source}, [&] {
        source.setValue(where.column, text);
        source.update();
    });
    source.resync();
}

} // namespace tv
