/*
 * Packs a receipt's fields into one "$"-marked text kept in a database column, reads it back, and
 * finds where a receipt is kept and which number it may take. receiptColumn maps a tab and kind to
 * a table and column, and receiptRowOf takes the row's key from the source. storeReceipt writes in
 * a transaction only while the stored text still matches what the panel showed, then rereads the
 * source's row for display. Numbers are checked against every column keeping the kind within one
 * case, through otherReceiptNumbers.
 */
#include "interviews/servicereceipt.h"

#include "data/yearnumbers.h"
#include "platform/asciidigits.h"
#include "platform/basic.h"
#include "platform/connection.h"
#include "platform/recordset.h"
#include "platform/transaction.h"

#include <QDate>

namespace tv {

namespace {

const QChar kMark = QLatin1Char('$');

} // namespace

// Each field is preceded by the mark: {"a", "", "b"} packs to "$a$$b". A field that itself holds
// "$" would be read back as two fields, which fieldWithDollar can find first.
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

// Text before the first mark is ignored, and the last field takes the rest, marks included.
// "$a$$b" reads back as "a", "", "b", with the later fields left empty.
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

// Returns a pointer into the static table, valid for the whole program, or null for an unknown
// code.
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
        // Counts the filled extra codes: both filled appends "三份", one appends "二份", none appends
        // nothing.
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
    // Month and day have no leading zeros, e.g. "3月5日". Fields 5 to 9 and 11 start empty.
    f[1] = QStringLiteral("%1年%2月%3日").arg(today.year()).arg(today.month()).arg(today.day());
    f[2] = d.place;
    f[3] = QStringLiteral("直接送达");
    f[4] = d.recipient;
    f[10] = d.officers;
    // The year box followed by the last five characters of the case number.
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
    // The text before the first "、" read as a number and rounded, e.g. " 2、…" gives 2. Text
    // without "、" gives 0.
    return int(roundToWhole(val(text.left(mark))));
}

ReceiptFields extraReceipt(const ReceiptFields &fields)
{
    ReceiptFields f = fields;
    // Clears fields 4 to 9 (recipient, proxy, proxy reason, relation, refusal reason, witness) and
    // keeps title, date, place, method, officers and remark.
    for (int k = 4; k <= 9; ++k)
        f[size_t(k)].clear();
    // Keeps the first two characters and appends "00": "1203" gives "1200", "5" gives "500".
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
    // The first rule matching both tab and kind wins. Any other pair gives no column.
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

QString currentReceipt(Connection &db, const Recordset &source, const ReceiptColumn &where)
{
    if (source.lockType() != LockType::BatchOptimistic)
        return storedReceipt(source, where.column);
    // A batch-optimistic recordset is not read for the value. The column is fetched from the table
    // by the row's id instead.
    if (!source.isOpen() || source.eof() || source.bof() || source.isNull(QStringLiteral("id")))
        return QString();
    const QVariant v = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE id=?").arg(where.column, where.table),
                                 {source.value(QStringLiteral("id"))});
    return v.isNull() ? QString() : v.toString();
}

QString receiptKeyColumn(const ReceiptColumn &where)
{
    return where.table == QLatin1String("sgxxzb") ? QStringLiteral("sgbh") : QStringLiteral("id");
}

ReceiptRow receiptRowOf(const Recordset &source, const ReceiptColumn &where)
{
    const QString key = receiptKeyColumn(where);
    // With no current row or no key column the key is null, and storeReceipt then reports Gone.
    if (!source.isOpen() || source.eof() || source.bof() || source.fieldIndex(key) < 0)
        return {where, QVariant()};
    return {where, source.value(key)};
}

namespace {

bool sameReceipt(const QString &a, const QString &b)
{
    // Null, empty and any text without a "$" all mean no receipt yet.
    return holdsReceipt(a) || holdsReceipt(b) ? a == b : true;
}

// Reads the receipt's row of source again so that it shows what is stored,
// wherever source stands; a grid with edits of its own keeps them (they show
// the receipt after the grid's save). Only the display follows: a failure
// here leaves the stored receipt as it is.
void showStored(Connection &db, Recordset &source, const ReceiptRow &row)
{
    if (!source.isOpen() || source.editMode() != EditMode::None)
        return;
    const bool batch = source.lockType() == LockType::BatchOptimistic;
    // Pending batch edits are left alone. Resyncing would replace them.
    if (batch && source.pendingChanges() != 0)
        return;
    const QString key = receiptKeyColumn(row.where);
    if (source.fieldIndex(key) < 0)
        return;
    try {
        Recordset rows = source.clone();
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            if (!rows.isNull(key) && rows.value(key).toString() == row.key.toString())
                break;
        if (rows.eof())
            return;
        // A detached recordset is attached only for the resync and detached again afterwards.
        const bool detached = batch && source.isDetached();
        if (detached)
            source.attach(db);
        try {
            // The inner catch lets the detach run even when the resync fails.
            rows.resync();
        } catch (const DbError &) {
        }
        if (detached)
            source.detach();
    } catch (const DbError &) {
    }
}

} // namespace

ReceiptStored storeReceipt(Connection &db, Recordset &source, const ReceiptRow &row, const QString &text,
                           const QString &shown, const std::function<bool()> &check)
{
    ReceiptStored result;
    const ReceiptColumn &where = row.where;
    const QString key = receiptKeyColumn(where);
    const auto store = [&] {
        // Looked at inside the write lock: nobody stores between the look
        // and the write.
        Recordset now;
        now.open(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(where.column, where.table, key),
                 {row.key});
        if (row.key.isNull() || now.eof()) {
            result.outcome = ReceiptStored::Gone;
            return false;
        }
        // Kept in the result, so a Changed outcome can name the values stored meanwhile.
        result.now = now.isNull(0) ? QString() : now.value(0).toString();
        if (!sameReceipt(result.now, shown)) {
            result.outcome = ReceiptStored::Changed;
            return false;
        }
        // The check runs after the comparison and before the write, inside the same transaction.
        if (check && !check()) {
            result.outcome = ReceiptStored::Refused;
            return false;
        }
        db.execute(QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?").arg(where.table, where.column, key),
                   {text, row.key});
        return true;
    };
    if (runInTransaction(db, {}, store)) {
        result.outcome = ReceiptStored::Stored;
        result.now = text;
    }
    // The display is reread after Stored and Changed, but not after Refused or Gone.
    if (result.outcome != ReceiptStored::Refused && result.outcome != ReceiptStored::Gone)
        showStored(db, source, row);
    return result;
}

QString receiptNumberText(const QString &text)
{
    QString number = numberText(text);
    if (isAsciiDigits(number)) {
        // Only an all-digit number loses its leading zeros, keeping one digit: "007" becomes "7",
        // "000" becomes "0".
        while (number.size() > 1 && number.startsWith(u'0'))
            number.remove(0, 1);
    }
    return number;
}

namespace {

// Every place a receipt of the kind is kept: one kind may be kept in party,
// casualty and case rows (the disability receipt of a party and of another
// casualty share their numbers).
QList<ReceiptColumn> columnsOfKind(const QString &kindCode)
{
    QList<ReceiptColumn> columns;
    // Scans tabs 0 to 10 and keeps each table and column once. Kind scpds is found in both sgdsrb
    // and sgswryb.
    for (int tab = 0; tab < 11; ++tab)
        if (const auto c = receiptColumn(tab, kindCode))
            if (!std::any_of(columns.begin(), columns.end(), [&](const ReceiptColumn &k) {
                    return k.table == c->table && k.column == c->column;
                }))
                columns << *c;
    return columns;
}

} // namespace

QStringList otherReceiptNumbers(Connection &db, const QString &caseNumber, const QString &kindCode,
                                const ReceiptColumn &own, const QVariant &ownKey)
{
    QStringList numbers;
    for (const ReceiptColumn &c : columnsOfKind(kindCode)) {
        const bool caseRow = c.table == QLatin1String("sgxxzb");
        // The own row is left out by its key; the case row is one per case.
        if (caseRow && own.table == c.table)
            continue;
        const QString key = receiptKeyColumn(c);
        const QVariant skip = own.table == c.table ? ownKey : QVariant();
        Recordset rows;
        // "IS NOT ?" with a null skip keeps every row of the case whose key is not null. Only the
        // own table passes a real key to leave out.
        rows.open(db, QStringLiteral("SELECT %1 FROM %2 WHERE sgbh=? AND %3 IS NOT ?").arg(c.column, c.table, key),
                  {caseNumber, skip}, LockType::ReadOnly);
        for (; !rows.eof(); rows.moveNext()) {
            const QVariant v = rows.value(0);
            // Values without a mark hold no receipt and add no number.
            if (!v.isNull() && holdsReceipt(v.toString()))
                numbers << receiptNumberText(readReceipt(v.toString())[kNumberField]);
        }
    }
    return numbers;
}

bool receiptNumberHeld(Connection &db, const QString &caseNumber, const QString &kindCode,
                       const QString &number, const ReceiptColumn &own, const QVariant &ownKey)
{
    // Both sides are normalized, so "05" is held when another receipt has "5".
    return otherReceiptNumbers(db, caseNumber, kindCode, own, ownKey).contains(receiptNumberText(number));
}

int freeReceiptNumber(Connection &db, const QString &caseNumber, const QString &kindCode, int from,
                      const ReceiptColumn &own, const QVariant &ownKey)
{
    const QStringList held = otherReceiptNumbers(db, caseNumber, kindCode, own, ownKey);
    int number = from;
    // Counts up from from past held numbers: with "3" and "4" held, from 3 gives 5.
    while (held.contains(QString::number(number)))
        ++number;
    return number;
}

} // namespace tv
