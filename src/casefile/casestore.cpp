/*
 * Runs the filing tab's column maps, checks and case-table reads and writes without a window.
 * Static tables map control indices to sgxxzb columns. checkFiling validates and completes a
 * FilingEntry. saveFiling then writes it through writeEntry in one transaction, re-reading the
 * saved row after commit or the previously shown case after a failure. writeCaseRow does the same
 * for other tabs through runInTransaction. deleteCase clears a case from every table in
 * caseRowTables in one transaction.
 */
#include "casefile/casestore.h"

#include "data/yearnumbers.h"
#include "platform/blanks.h"
#include "platform/amounttext.h"
#include "platform/basic.h"
#include "platform/connection.h"
#include "platform/controlarray.h"
#include "platform/money.h"
#include "platform/recordset.h"
#include "platform/transaction.h"

namespace tv {

const QList<FilingColumn> &filingTextBoxes()
{
    // Built once on first call. Text1 indices not listed here (2 and 3) are never written by
    // writeEntry.
    static const QList<FilingColumn> boxes{
        {0, QStringLiteral("jbnr")},   {1, QStringLiteral("zs")},    {4, QStringLiteral("ss")},
        {5, QStringLiteral("sgdd")},   {6, QStringLiteral("tbdw")},  {7, QStringLiteral("swqk")},
        {8, QStringLiteral("barxm")},  {9, QStringLiteral("barxb")}, {10, QStringLiteral("bardh")},
        {11, QStringLiteral("sw")},    {12, QStringLiteral("gls")},  {13, QStringLiteral("ms")},
        {14, QStringLiteral("jdc")},   {15, QStringLiteral("fjdc")}, {16, QStringLiteral("zjss")},
        {17, QStringLiteral("barzz")}, {18, QStringLiteral("barbz")},
    };
    return boxes;
}

namespace {
// The count columns are 32-bit integers; the loss is a currency column,
// whose whole-yuan range ends here.
constexpr double kLargestCount = 2147483647.0;
// Index of the loss box, the only Text1 box that is both a number box and an amount box.
constexpr int kLossBox = 16;

// What a count box stores: a whole number, read as every number box is
// read (full-width digits as the digits they show).
double numberBoxValue(const QString &text)
{
    // A box whose text yields no number stores 0 through value_or.
    return double(roundToWhole(numberInBox(text).value_or(0)));
}
} // namespace

const QList<NumberLimit> &filingNumberBoxes()
{
    // Boxes are named "Text1(<index>)" with a lower bound of 0, and only the loss box gets the
    // last flag set, matching isAmountBox.
    auto box = [](int index, const char *label, double maximum) {
        return NumberLimit{QStringLiteral("Text1(%1)").arg(index), QString::fromUtf8(label), 0,
                           maximum, true, index == kLossBox};
    };
    static const QList<NumberLimit> boxes{
        box(11, "死亡", kLargestCount),      box(1, "重伤", kLargestCount),
        box(4, "轻伤", kLargestCount),       box(14, "机动车", kLargestCount),
        box(15, "非机动车", kLargestCount),  box(kLossBox, "直接损失", kLargestAmount),
    };
    return boxes;
}

bool isNumberBox(int index)
{
    // Membership is decided by box name, so it follows filingNumberBoxes. For example, 11 builds
    // "Text1(11)" and is found, while 12 is not.
    return findNumberLimit(filingNumberBoxes(), QStringLiteral("Text1(%1)").arg(index)) != nullptr;
}

bool isAmountBox(int index)
{
    return index == kLossBox;
}

const QList<CasualtyBox> &casualtyBoxes()
{
    // writeEntry subtracts the stored value of otherColumn from each of these boxes before storing
    // the party count.
    static const QList<CasualtyBox> boxes{
        {11, QStringLiteral("sw"), QStringLiteral("qtsw")},
        {1, QStringLiteral("zs"), QStringLiteral("qtzs")},
        {4, QStringLiteral("ss"), QStringLiteral("qtss")},
    };
    return boxes;
}

const QList<FilingColumn> &filingCodeCombos()
{
    // Exactly the indices that codeComboEntries has fixed lists for.
    static const QList<FilingColumn> combos{
        {0, QStringLiteral("sgfl")}, {2, QStringLiteral("xc")},
        {3, QStringLiteral("tq")},   {10, QStringLiteral("zyyy")},
    };
    return combos;
}

const QList<FilingColumn> &filingTextCombos()
{
    static const QList<FilingColumn> combos{
        {128, QStringLiteral("saryj")}, {130, QStringLiteral("clfs")}, {131, QStringLiteral("jbr")},
        {132, QStringLiteral("jbfs")},  {133, QStringLiteral("shr")},  {134, QStringLiteral("lm")},
        {135, QStringLiteral("cbr")},   {136, QStringLiteral("cbr2")}, {137, QStringLiteral("lh")},
        {138, QStringLiteral("tbr")},   {197, QStringLiteral("anyou")},
    };
    return combos;
}

QList<QPair<QString, int>> codeComboEntries(int index)
{
    auto entries = [](const char *text) {
        // "text code;text code;..." in list order.
        QList<QPair<QString, int>> list;
        const QStringList items = QString::fromUtf8(text).split(QLatin1Char(';'));
        for (const QString &item : items) {
            // The last blank splits text from code, so the text may hold blanks. For "特大 1", blank
            // is 2, giving text "特大" and code 1. A repeated text such as 违章装载 (18 and 52) stays as
            // two entries.
            const int blank = int(item.lastIndexOf(QLatin1Char(' ')));
            list.append({item.left(blank), item.mid(blank + 1).toInt()});
        }
        return list;
    };
    switch (index) {
    case 0:
        return entries("特大 1;重大 2;一般 3;轻微 4;待定 0");
    case 2:
        return entries("原始 1;变动 2;逃逸 3;无现场 4");
    case 3:
        return entries("雨 1;雪 2;雾 3;晴 4;大风 5;阴 6;其他 9");
    case 10:
        return entries(
            "制动失效 1;制动不良 2;转向失效 3;灯光失效 4;爆胎 5;其他机件故障 9;酒后驾车 11;"
            "疲劳驾车 12;超速行驶 13;逆向行驶 14;违章超车 15;违章会车 16;违章转弯 17;违章装载 18;"
            "违章倒车 19;违章停车 20;违章掉头 21;违章滑行 22;违章变更车道 23;不按规定让行 24;"
            "违章占到道行驶 25;违章使用灯光 26;纵向间距不够 27;人工直接供油 28;疏忽大意 29;"
            "判断错误 30;措施不当 31;准驾车型不符 32;违章操作 33;违反交通信号 34;"
            "违反交通标志标线 35;其他 49;醉酒驾车 51;违章装载 52;突然猛拐 53;攀扶行驶 54;"
            "逆向行驶 55;抢道行驶 56;追逐曲折竞驶 57;违章占用机动车道 58;畜力车驭手其他违章 59;"
            "违反交通信号 61;其他 69;违章穿行车行道 71;违章拦车扒车 72;违章跳车 73;"
            "违章跨越隔离设施 74;违反交通信号 75;其他 79;非法占用、挖掘道路 81;视距不足 82;"
            "路拱不符 83;超高不符 84;路面光滑 85;其他 89;指使、强迫 91;管理人员 92;其他 99");
    // Text combos and unknown indices have no fixed entries.
    default:
        return {};
    }
}

std::optional<FilingRefusal> checkFiling(FilingEntry &e, QDate *filingDate)
{
    auto refuse = [](const char *message, const QString &focus) {
        return std::optional<FilingRefusal>(FilingRefusal{QString::fromUtf8(message), focus});
    };
    // Checks run in order, and the first failure returns with the name of the box to focus.
    // "202400000" is refused here because its serial is 00000.
    if (right(e.caseNumber, 5) == QLatin1String("00000"))
        return refuse("请确定事故登记编号！", QStringLiteral("Textkg"));
    if (val(left(e.caseNumber, 4)) < 2004)
        return refuse("请事故登记编号前四位必须是年度！", QStringLiteral("Textkg"));
    if (e.textCombos.value(130).isEmpty())
        return refuse("请确定事故处理程序！", QStringLiteral("Combo1(130)"));
    if (e.textCombos.value(131).isEmpty())
        return refuse("请确定事故接报人！", QStringLiteral("Combo1(131)"));
    if (e.textCombos.value(135).isEmpty())
        return refuse("请确定事故承办人！", QStringLiteral("Combo1(135)"));
    // Index 135 is known to be non-empty here because the check just above refuses an empty one.
    if (e.textCombos.value(138).isEmpty())
        e.textCombos[138] = e.textCombos.value(135);
    // A place is composed only when road combo 134 is set and place box 5 is empty. Kilometres
    // come from box 12 and metres from box 13.
    if (!e.textCombos.value(134).isEmpty() && e.textBoxes.value(5).isEmpty())
        e.textBoxes[5] = composeAccidentPlace(e.textCombos.value(134), e.textBoxes.value(12),
                                              e.textBoxes.value(13));
    QDate date;
    if (!dateFromBoxes(e.filingYear, e.filingMonth, e.filingDay, &date))
        return refuse("日期格式错误！", QStringLiteral("Text12(18)"));
    const auto refusal = checkNumberBoxes(filingNumberBoxes(), [&](const QString &box) {
        // arrayIndexOf turns a name such as "Text1(16)" into 16.
        const int index = arrayIndexOf(box);
        // The loss is checked as the amount it shows, which is what is stored.
        if (index == kLossBox)
            return e.textBoxes.value(index);
        // Counts are checked as the whole numbers they are stored as.
        return QString::number(numberBoxValue(e.textBoxes.value(index)), 'f', 0);
    });
    if (refusal)
        return FilingRefusal{refusal->message, refusal->box};
    // The pointer may be null, and it is written only when every check passes.
    if (filingDate)
        *filingDate = date;
    return std::nullopt;
}

QString composeAccidentPlace(const QString &road, const QString &kilometres, const QString &metres)
{
    // For example, road "S1", kilometres "12" and metres "300" give "S112KM+300M路段". Metres "0"
    // gives "S112KM路段".
    QString place = road + kilometres + QStringLiteral("KM");
    if (val(metres) != 0)
        place += QLatin1Char('+') + metres + QLatin1Char('M');
    return place + QString::fromUtf8("路段");
}

QString nextSaveFlags(const QVariant &old)
{
    // Otherwise the first flag becomes '1' and characters 2 to 9 are kept, as mid counts from 1.
    // For example, "010100000" gives "110100000".
    if (old.isNull() || old.toString() == QLatin1String("000000000"))
        return QStringLiteral("100000000");
    return QLatin1Char('1') + mid(old.toString(), 2, 8);
}

qint64 partyCountFromBox(const QString &boxText, const QVariant &otherCount)
{
    const qint64 shown = qint64(numberBoxValue(boxText));
    const qint64 others = otherCount.isNull() ? 0 : roundToWhole(val(otherCount.toString()));
    // For example, a box showing 5 with 2 other casualties stores 3. A box showing 1 with 3 others
    // stores 0. A null other count counts as 0.
    return qMax<qint64>(0, shown - others);
}

void openCase(Recordset &cases, Connection &db, const QString &caseNumber)
{
    // The same Recordset is reused, so an open one is closed before it is reopened.
    if (cases.isOpen())
        cases.close();
    cases.open(db, QStringLiteral("SELECT * From sgxxzb where sgbh=?"), {caseNumber},
               LockType::Optimistic);
}

bool caseExists(Connection &db, const QString &caseNumber)
{
    // scalar gives an invalid QVariant when no row matches, and limit 1 stops at the first match.
    return db.scalar(QStringLiteral("select 1 from sgxxzb where sgbh=? limit 1"), {caseNumber})
        .isValid();
}

bool anyCase(Connection &db)
{
    return db.scalar(QStringLiteral("select 1 from sgxxzb limit 1")).isValid();
}

QVariant highestCaseNumber(Connection &db)
{
    // max compares the stored text, so a malformed number can come out highest, which is why
    // proposals use the well-formed variant.
    return db.scalar(QStringLiteral("select max(sgbh) from sgxxzb"));
}

QVariant highestWellFormedCaseNumber(Connection &db, const QString &lastYear)
{
    // A malformed number (a digit missed, "abcde") never steers the proposal.
    return highestNumber(db, kCaseSeries, lastYear);
}

namespace {
QVariant highestOfYear(Connection &db, const NumberSeries &series, const QString &year)
{
    const int serial = highestSerial(db, series, year);
    // A serial of 0 means the year holds no well-formed number. That gives a null QVariant, which
    // the proposal functions treat as empty.
    return serial > 0 ? QVariant(numberWithSerial(series, year, serial)) : QVariant();
}
} // namespace

QVariant highestCaseNumberOfYear(Connection &db, const QString &year)
{
    return highestOfYear(db, kCaseSeries, year);
}

QVariant highestTerminationNumberOfYear(Connection &db, const QString &year)
{
    return highestOfYear(db, kTerminationSeries, year);
}

bool caseNumberTaken(Connection &db, const QString &caseNumber)
{
    return numberTaken(db, kCaseSeries, QString(), caseNumber, QVariant());
}

namespace {

QString currentCaseNumber(const Recordset &cases)
{
    // With no current row this returns an empty number, so the failure path of saveFiling reopens
    // on an empty set.
    if (!cases.isOpen() || cases.eof() || cases.bof())
        return QString();
    return cases.value(QStringLiteral("sgbh")).toString();
}

void writeEntry(Recordset &cases, const FilingEntry &e, const QDate &filingDate)
{
    for (const FilingColumn &box : filingTextBoxes()) {
        const QString text = e.textBoxes.value(box.index);
        QVariant value;
        if (box.index == kLossBox) {
            // An amount: to the currency column's four decimals, exactly.
            value = amountOf(text).value_or(Money()).toVariant();
        } else if (isNumberBox(box.index)) {
            value = qlonglong(numberBoxValue(text));
            // Casualty boxes overwrite the plain count with the party count, read against the
            // row's current other column.
            for (const CasualtyBox &c : casualtyBoxes())
                if (c.index == box.index)
                    value = qlonglong(partyCountFromBox(text, cases.value(c.otherColumn)));
        } else {
            // Blanks only, as the documents trim: other white space is text.
            value = trimBlanks(text);
        }
        cases.setValue(box.column, value);
    }
    cases.setValue(QStringLiteral("tbsj"), filingDate);
    cases.setValue(QStringLiteral("textnd"), e.caseYear);
    for (const FilingColumn &combo : filingCodeCombos()) {
        const QVariant code = e.codeCombos.value(combo.index);
        // An invalid or empty code is stored as null.
        cases.setValue(combo.column, code.isValid() && !code.toString().isEmpty() ? code : QVariant());
    }
    for (const FilingColumn &combo : filingTextCombos())
        cases.setValue(combo.column, e.textCombos.value(combo.index));
    cases.setValue(QStringLiteral("jbsj"), e.reportTime);
    cases.setValue(QStringLiteral("sgsj"), e.accidentTime);
    // bcbz is read from the row before being overwritten, so each save builds on the stored flags.
    cases.setValue(QStringLiteral("bcbz"), nextSaveFlags(cases.value(QStringLiteral("bcbz"))));
}

} // namespace

bool saveFiling(Connection &db, Recordset &cases, const FilingEntry &entry,
                const QDate &filingDate, bool isNew, const QString &regionCode)
{
    // Read before the transaction starts so the catch block can return to this case.
    const QString shownBefore = currentCaseNumber(cases);
    bool begun = false;
    try {
        db.beginTrans();
        begun = true;
        // Tested inside the transaction, so a number stored by another window since the check is
        // caught. The save is rolled back and returns false.
        if (isNew && caseNumberTaken(db, entry.caseNumber)) {
            db.rollbackTrans();
            return false;
        }
        if (isNew) {
            // addNew needs an open recordset, and opening on the new number gives an empty set to
            // add to.
            if (!cases.isOpen())
                openCase(cases, db, entry.caseNumber);
            cases.addNew();
            cases.setValue(QStringLiteral("sgbh"), entry.caseNumber);
            cases.setValue(QStringLiteral("xzqh"), regionCode);
            // The row is inserted with only its key and region, then reopened so the following
            // writeEntry and update work on the stored row.
            cases.update();
            openCase(cases, db, entry.caseNumber);
        }
        // An existing case deleted elsewhere leaves no current row to write.
        if (cases.eof() || cases.bof())
            throw DbError(QStringLiteral("要保存的案件已不在数据库中，可能已被其他用户删除。"), dbeNoCurrentRecord);
        writeEntry(cases, entry, filingDate);
        cases.update();
        db.commitTrans();
        // Cleared after commit so that a throw from resync does not try to roll back a committed
        // transaction.
        begun = false;
        cases.resync();
        return true;
    } catch (...) {
        // The pending edit is dropped before the rollback so the recordset is not left mid-edit.
        if (cases.isOpen() && cases.editMode() != EditMode::None)
            cases.cancelUpdate();
        if (begun && db.inTransaction())
            db.rollbackTrans();
        // The rows read inside the rolled-back transaction are gone: read the
        // case shown before again.
        try {
            // Errors from this reopen are swallowed so the original exception is the one rethrown.
            openCase(cases, db, shownBefore);
        } catch (const DbError &) {
        }
        throw;
    }
}

bool writeCaseRow(Connection &db, Recordset &cases, const std::function<void()> &write,
                  const std::function<bool()> &check)
{
    // Checked before any transaction is opened, so nothing needs rolling back.
    if (!cases.isOpen() || cases.eof() || cases.bof())
        throw DbError(QStringLiteral("要保存的案件已不在数据库中，可能已被其他用户删除。"),
                      dbeNoCurrentRecord);
    const bool stored = runInTransaction(db, {&cases}, [&] {
        if (check && !check())
            return false;
        write();
        cases.update();
        return true;
    });
    // Resync happens only when check passed and the row was sent.
    if (stored)
        cases.resync();
    return stored;
}

const QList<CaseRowTable> &caseRowTables()
{
    // The case itself last, so that a case row never outlives a failed delete
    // of its dependants (the whole runs in one transaction anyway).
    static const QList<CaseRowTable> tables{
        {QStringLiteral("sgdsrb"), QStringLiteral("sgbh")},
        {QStringLiteral("sgswryb"), QStringLiteral("sgbh")},
        {QStringLiteral("sgml"), QStringLiteral("sgkg")},
        {QStringLiteral("sgxxzb"), QStringLiteral("sgbh")},
    };
    return tables;
}

void deleteCase(Connection &db, const QString &caseNumber)
{
    // beginTrans sits outside the try, so a failure to begin has nothing to roll back.
    db.beginTrans();
    try {
        for (const CaseRowTable &t : caseRowTables())
            db.execute(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(t.table, t.column),
                       {caseNumber});
        db.commitTrans();
    } catch (...) {
        if (db.inTransaction())
            db.rollbackTrans();
        throw;
    }
}

} // namespace tv
