// Tab 车辆: the vehicle list, 鉴定 found and not found with the frame that
// fits the vehicle, the inspection numbers, both saves and InspectionList.
#include "casefile/casestore.h"
#include "casualties/vehiclestore.h"
#include "casualties/vehiclestab.h"
#include "casualtyenv.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "data/yearnumbers.h"
#include "platform/multilinetext.h"
#include "platform/recordingpage.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

using namespace tv;
using namespace tvtest;

namespace {

// The case number every test here files its parties under; tests that number inspections also give
// this case the year 2024 through the textnd column.
const QString kCase = QStringLiteral("202400001");

// Inserts one party row into sgdsrb: zr1 takes the rank, jtfs the travel mode, cphm the plate and
// cljykg the inspection number. xb is always 1 (shown later as 男) and nl always '35'. A null jtfs
// keeps the party out of the vehicle list. jtfs 13 is shown as 小型客车 with the motor frame, and 81
// opens the non-motor frame.
void addParty(CaseEnv &env, const QString &caseNumber, const QString &name, int rank,
              const QVariant &jtfs, const QVariant &plate = {}, const QVariant &number = {})
{
    env.db().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, zr1, jtfs, cphm, cljykg, xb, nl)"
                                    " VALUES (?,?,?,?,?,?,1,'35')"),
                     {caseNumber, name, rank, jtfs, plate, number});
}

// The vehicles tab is page 3 of the casualty window; every test here opens that page before using
// the tab.
VehiclesTab *tabOf(CasualtyWindow &cw) { return cw.window->tabAs<VehiclesTab>(3); }

// The Combo6 members in InspectionList order, then Text8(0) and Text8(1).
constexpr int kListOrder[] = {160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 181, 198, 199};

// Maps a field index 0 to 15 to its box in stored-list order. Indices 0 to 13 go through
// kListOrder to a Combo6 member, so field 11 is Combo6(181). Indices 14 and 15 go to Text8(0) and
// Text8(1).
QWidget *listBox(CasualtyWindow &cw, int field)
{
    return field < 14 ? static_cast<QWidget *>(cw.combo("Combo6", kListOrder[field]))
                      : cw.line("Text8", field - 14);
}

// Reads all sixteen boxes back in stored-list order, so the result can be compared directly with a
// packed list's fields.
QStringList shownFindings(CasualtyWindow &cw)
{
    QStringList shown;
    for (int field = 0; field < 16; ++field)
        shown << storedTextOf(listBox(cw, field));
    return shown;
}

// fields must hold at least sixteen entries; a shorter list fails in at() instead of leaving boxes
// untouched.
void typeFindings(CasualtyWindow &cw, const QStringList &fields)
{
    for (int field = 0; field < 16; ++field)
        setStoredText(listBox(cw, field), fields.at(field));
}

// Ends every field with "/", as the non-motor save writes jd2: {"a", "b"} gives "a/b/". Sixteen
// fields with no "/" inside therefore give exactly sixteen slashes.
QString packed(const QStringList &fields)
{
    return fields.join(QLatin1Char('/')) + QLatin1Char('/');
}

// Every text the recorded jobs printed.
QStringList printedTexts(const PrintRecorder &recorder)
{
    // Flattens every job and page, so a check passes wherever a value was printed.
    QStringList printed;
    for (const RecordedJob &job : recorder.jobs())
        for (const RecordedPage &page : job.pages)
            for (const PrintedText &t : page.texts)
                printed << t.text;
    return printed;
}

// Combo4 holds the vehicle entries that the loader built.
QStringList listItems(CasualtyWindow &cw)
{
    QStringList items;
    QComboBox *list = cw.named<QComboBox>("Combo4");
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Sets only the edit text before clicking 鉴定, so a test can also look up an entry that is not in
// the list.
void choose(CasualtyWindow &cw, const QString &text)
{
    cw.named<QComboBox>("Combo4")->setEditText(text);
    tabOf(cw)->SSCommand18_Click();
}

} // namespace

// Each test builds its own CaseEnv and window. A MessageBoxAnswerer queues the answers in the
// order the questions come, and allAnswered fails on a missing or extra question.
class VehiclesTest : public QObject {
    Q_OBJECT
private slots:
    // Entry format: rank, "、", name, "，", then the plate or 无牌照, then the type or 车辆 when the type
    // is unknown.
    void listEntries_data()
    {
        QTest::addColumn<QString>("plate");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QString>("entry");
        QTest::newRow("plate and type") << "苏A12345" << "小型客车" << true << "2、李四，苏A12345小型客车";
        // An empty plate with a known type gives "无牌照自行车"; only the absent type falls back to 车辆.
        QTest::newRow("no plate") << "" << "自行车" << true << "2、李四，无牌照自行车";
        QTest::newRow("unknown type") << "" << "" << false << "2、李四，无牌照车辆";
    }
    void listEntries()
    {
        QFETCH(QString, plate);
        QFETCH(QString, type);
        QFETCH(bool, known);
        QFETCH(QString, entry);
        // An unknown type is passed as nullopt, not as an empty string, and only that gives the 车辆
        // wording.
        QCOMPARE(vehicleListEntry(2, QStringLiteral("李四"), plate,
                                  known ? std::optional<QString>(type) : std::nullopt),
                 entry);
        // partyNameOfEntry reverses the format: it returns the text between "、" and "，".
        QCOMPARE(partyNameOfEntry(entry), std::optional<QString>(QStringLiteral("李四")));
    }

    void entryNames()
    {
        // Without a "，" no name can be found, so the result is nullopt rather than the whole text.
        QCOMPARE(partyNameOfEntry(QStringLiteral("李四")), std::nullopt);
        // A missing "、" prefix is accepted, and the blanks around the name are cut.
        QCOMPARE(partyNameOfEntry(QStringLiteral(" 王五，x ")), std::optional<QString>(QStringLiteral("王五")));
        // Latin letters and an apostrophe in a name come back unchanged.
        QCOMPARE(partyNameOfEntry(QStringLiteral("3、O'Hara，无牌照车辆")),
                 std::optional<QString>(QStringLiteral("O'Hara")));
    }

    // The loader lists parties with a travel mode, numbered in list order.
    void loaderListsVehicles()
    {
        // Three parties: a pedestrian with a null jtfs, a listed motor vehicle with a plate, and
        // jtfs 77, which has no type name.
        CaseEnv env;
        env.addCase(kCase);
        addParty(env, kCase, QStringLiteral("行人"), 1, QVariant());
        addParty(env, kCase, QStringLiteral("李四"), 2, 13, QStringLiteral("苏A1"));
        addParty(env, kCase, QStringLiteral("王五"), 3, 77);
        CasualtyWindow cw(env);
        Frmvxlmcl &w = cw.open(3);
        QCOMPARE(w.titleCaption(), kVehiclesTitle);
        // The pedestrian is skipped, and the listed entries keep the numbers 2 and 3 that their
        // parties have.
        QCOMPARE(listItems(cw), QStringList({QStringLiteral("2、李四，苏A1小型客车"),
                                             QStringLiteral("3、王五，无牌照车辆")}));
        // Loading walks the whole party recordset and leaves it at its end until 鉴定 picks a party.
        QVERIFY(w.state().PartyRecordset.eof());
        // The detail frame and the SSCommand71 buttons stay disabled until 鉴定 finds a party.
        QVERIFY(!cw.named("SSFrame4")->isEnabled());
        QVERIFY(!w.control<QWidget>(QStringLiteral("SSCommand71"), 2)->isEnabled());
    }

    // 鉴定 of a listed vehicle loads its party and the case, enables the
    // frames and shows the frame of its kind; a text naming no party
    // leaves everything disabled.
    void inspectFoundAndNotFound()
    {
        CaseEnv env;
        // addCase takes column/value pairs; sgdd and sgsj are later read back as the place in
        // Text7.
        env.addCase(kCase, {QStringLiteral("sgdd"), QStringLiteral("人民路口"), QStringLiteral("sgsj"),
                            QStringLiteral("2024-03-01 08:30:00")});
        addParty(env, kCase, QStringLiteral("李四"), 1, 13, QStringLiteral("苏A1"), QStringLiteral("202400007"));
        addParty(env, kCase, QStringLiteral("赵六"), 2, 81);
        // The stored text keeps its CR LF line break; the check below shows it reaches Text49(0)
        // unchanged.
        env.db().execute(QStringLiteral("UPDATE sgdsrb SET zxx=? WHERE xm=?"),
                         {QStringLiteral("前部损坏\r\n灯光失效"), QStringLiteral("李四")});
        CasualtyWindow cw(env);
        Frmvxlmcl &w = cw.open(3);

        // "没有此人" matches no party, so 鉴定 enables neither the frame nor the motor save.
        choose(cw, QStringLiteral("9、没有此人，车辆"));
        QVERIFY(!cw.named("SSFrame4")->isEnabled());
        QVERIFY(!cw.named("SSCommand20")->isEnabled());

        choose(cw, listItems(cw).at(0));
        QVERIFY(cw.named("SSFrame4")->isEnabled());
        QVERIFY(cw.named("SSFrame6")->isEnabled());
        QVERIFY(w.control<QWidget>(QStringLiteral("SSCommand71"), 3)->isEnabled());
        QCOMPARE(cw.line("Text6", 11)->text(), QStringLiteral("李四"));
        QCOMPARE(cw.line("Text6", 2)->text(), QStringLiteral("男"));
        QCOMPARE(cw.line("Text6", 1)->text(), QStringLiteral("小型客车"));
        // The type name is derived from jtfs, so its box is read-only, while Text6(3) shows the
        // raw code 13.
        QVERIFY(cw.line("Text6", 1)->isReadOnly());
        QCOMPARE(cw.line("Text6", 3)->text(), QStringLiteral("13"));
        QCOMPARE(cw.line("Text6", 7)->text(), QStringLiteral("202400007"));
        QCOMPARE(cw.named<QLineEdit>("Text7")->text(), QStringLiteral("人民路口"));
        QCOMPARE(storedTextOf(w.control<QWidget>(QStringLiteral("Text49"), 0)),
                 QStringLiteral("前部损坏\r\n灯光失效"));
        // The shown date is 2024-03-15, the same date the motor save writes to jysj, and not the
        // accident date of March 1.
        QCOMPARE(cw.named<QDateTimeEdit>("DTPicker3")->date(), QDate(2024, 3, 15));
        // jtfs 13 selects frame page 0 and jtfs 81 selects page 1, checked by the next choice.
        QCOMPARE(cw.named<QTabWidget>("VehicleFrames")->currentIndex(), 0);

        choose(cw, listItems(cw).at(1));
        QCOMPARE(cw.named<QTabWidget>("VehicleFrames")->currentIndex(), 1);
        // Each 鉴定 moves PartyRecordset to the chosen party, which is the row the saves write.
        QCOMPARE(w.state().PartyRecordset.value(QStringLiteral("xm")).toString(), QStringLiteral("赵六"));
    }

    // A 鉴定 that finds nobody after one that found a party closes the
    // frames; a save reached anyway says so, writes nothing and the
    // window stays.
    void inspectNobodyAfterSomebody()
    {
        CaseEnv env;
        // textnd gives the case its year, which the inspection number series is drawn from.
        env.addCase(kCase, {QStringLiteral("textnd"), QStringLiteral("2024")});
        addParty(env, kCase, QStringLiteral("李四"), 1, 13, {}, QStringLiteral("202400007"));
        CasualtyWindow cw(env);
        Frmvxlmcl &w = cw.open(3);
        choose(cw, listItems(cw).at(0));
        QVERIFY(cw.named("SSFrame4")->isEnabled());
        // The typed engine number makes the tab hold unsaved edits, which the next 鉴定 asks about.
        cw.line("Text6", 5)->setText(QStringLiteral("E1"));

        {
            // The typing of the vehicle shown is asked about first; dropped here.
            MessageBoxAnswerer a;
            a.answer(QMessageBox::No);
            // "李" is not the stored name 李四, so this 鉴定 finds nobody once the question is
            // answered.
            choose(cw, QStringLiteral("1、李，苏A1小型客车"));
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            QCOMPARE(a.texts(), QStringList{QStringLiteral("车辆信息尚未保存，是否保存？")});
        }
        // Every frame and save button is switched off again, not just left in the state of the
        // earlier party.
        for (const char *name : {"SSFrame4", "SSFrame6", "SSCommand20", "SSCommand22", "SSCommand19"})
            QVERIFY2(!cw.named(name)->isEnabled(), name);
        QVERIFY(!w.control<QWidget>(QStringLiteral("SSCommand71"), 0)->isEnabled());

        // Calls both save slots directly, which skips the disabled buttons and reaches the saves'
        // own guard.
        for (auto save : {&VehiclesTab::SSCommand20_Click, &VehiclesTab::SSCommand22_Click}) {
            MessageBoxAnswerer a;
            // The dropped typing left the number box empty: no number is wanted.
            if (save == &VehiclesTab::SSCommand20_Click)
                a.answer(QMessageBox::No);
            a.answer(QMessageBox::Ok);
            (tabOf(cw)->*save)();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            QVERIFY(a.last().text.contains(QStringLiteral("鉴定")));
        }
        // ifnull turns the null columns into '', so an empty result means neither the engine
        // number nor jd2 was written.
        QCOMPARE(env.text(QStringLiteral("SELECT ifnull(fdjhm,'')||ifnull(jd2,'') FROM sgdsrb")), QString());

        // The vehicle can be loaded and saved again.
        choose(cw, listItems(cw).at(0));
        cw.line("Text6", 5)->setText(QStringLiteral("E2"));
        tabOf(cw)->SSCommand20_Click();
        // The earlier refusals left no state behind: a fresh 鉴定 and save write normally.
        QCOMPARE(env.text(QStringLiteral("SELECT fdjhm FROM sgdsrb")), QStringLiteral("E2"));
    }

    void numbering()
    {
        CaseEnv env;
        // A 2023 case is added so that the two years' series can be shown to be counted apart.
        env.addCase(kCase, {QStringLiteral("textnd"), QStringLiteral("2024")});
        env.addCase(QStringLiteral("202300009"), {QStringLiteral("textnd"), QStringLiteral("2023")});
        Connection &db = env.db();
        // With no stored number in the year, the first one is the year followed by serial 00001.
        QCOMPARE(allocateNumber(db, kInspectionSeries, QStringLiteral("2024"), QVariant()),
                 std::optional<QString>(QStringLiteral("202400001")));
        addParty(env, QStringLiteral("202300009"), QStringLiteral("甲"), 1, 13, {}, QStringLiteral("202300040"));
        addParty(env, kCase, QStringLiteral("乙"), 1, 13, {}, QStringLiteral("202400012"));
        addParty(env, kCase, QStringLiteral("丙"), 2, 13);
        // The next number follows the highest stored number of the year, 202400012 → 202400013. 丙
        // has no number and 2023's 202300040 does not count.
        QCOMPARE(allocateNumber(db, kInspectionSeries, QStringLiteral("2024"), QVariant()),
                 std::optional<QString>(QStringLiteral("202400013")));
        QCOMPARE(allocateNumber(db, kInspectionSeries, QStringLiteral("2023"), QVariant()),
                 std::optional<QString>(QStringLiteral("202300041")));

        // Taken by another party: the same number, compared as text.
        const QVariant own = db.scalar(QStringLiteral("SELECT id FROM sgdsrb WHERE xm=?"), {QStringLiteral("乙")});
        // 乙 holds 202400012, so another party may not take it.
        QVERIFY(numberTaken(db, kInspectionSeries, QString(), QStringLiteral("202400012"), QVariant()));
        QVERIFY(!numberTaken(db, kInspectionSeries, QString(), QStringLiteral("202400013"), QVariant()));
        // Its own number is never a duplicate.
        QVERIFY(!numberTaken(db, kInspectionSeries, QString(), QStringLiteral("202400012"), own));
        // Quotes in a typed number are only text.
        QVERIFY(!numberTaken(db, kInspectionSeries, QString(), QStringLiteral("1' or '1'='1"), QVariant()));

        // 202499999 is the highest five-digit serial, so 2024 has no number left.
        db.execute(QStringLiteral("UPDATE sgdsrb SET cljykg='202499999' WHERE xm=?"), {QStringLiteral("丙")});
        // The series ends with nullopt rather than rolling over into a longer serial or the next
        // year.
        QCOMPARE(allocateNumber(db, kInspectionSeries, QStringLiteral("2024"), QVariant()), std::nullopt);

        // Empty, "0", non-digit and blank-only boxes (blank once trimmed) all count as having no
        // number yet.
        for (const char *box : {"", "0", "abc", "  "})
            QVERIFY2(needsInspectionNumber(QString::fromLatin1(box).trimmed()), box);
        QVERIFY(!needsInspectionNumber(QStringLiteral("202400001")));
    }

    // The motor save: numbering on Yes, refusal of a duplicate, re-saving
    // the own number, and the used-up year that saves nothing.
    void motorSave()
    {
        CaseEnv env;
        env.addCase(kCase, {QStringLiteral("textnd"), QStringLiteral("2024")});
        // 王五 already holds 202400005, so the next number allocated for 2024 is 202400006.
        addParty(env, kCase, QStringLiteral("李四"), 1, 13);
        addParty(env, kCase, QStringLiteral("王五"), 2, 13, {}, QStringLiteral("202400005"));
        CasualtyWindow cw(env);
        Frmvxlmcl &w = cw.open(3);
        choose(cw, listItems(cw).at(0));
        // The blanks around the engine number must be cut by the save; the stored fdjhm below is
        // "E123".
        cw.line("Text6", 5)->setText(QStringLiteral("  E123 "));
        cw.combo("Combo5", 152)->setEditText(QStringLiteral("检验制动"));
        // Text49(1) starts with an ASCII blank followed by full-width indents, and ends with an
        // ASCII blank.
        setStoredText(w.control<QWidget>(QStringLiteral("Text49"), 1), QStringLiteral(" 　　制动失效\r\n　　灯光失效 "));
        {
            MessageBoxAnswerer a;
            a.answer(QMessageBox::Yes);
            // The number box is empty, so the save asks kAskInspectionNumber; Yes allocates
            // 202400006 before writing.
            tabOf(cw)->SSCommand20_Click();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            QCOMPARE(a.last().text, kAskInspectionNumber);
        }
        // Blanks are cut; the paragraphs' full-width indents stay.
        QCOMPARE(env.text(QStringLiteral("SELECT cljykg||'|'||fdjhm||'|'||zdx1||'|'||dgx||'|'||jysj FROM sgdsrb WHERE xm=?"),
                          {QStringLiteral("李四")}),
                 QStringLiteral("202400006|E123|检验制动|　　制动失效\r\n　　灯光失效|2024-03-15 00:00:00"));
        // SSCommand19 is enabled only after a successful save.
        QVERIFY(cw.named("SSCommand19")->isEnabled());
        // The reference value is the number last saved or focused; a typed number equal to it is
        // not tested again.
        QCOMPARE(tabOf(cw)->numberReference(), QStringLiteral("202400006"));
        // Taking the focus makes the box's text the reference value.
        cw.line("Text6", 7)->setText(QStringLiteral("202400099"));
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(cw.line("Text6", 7), &focusIn);
        QCOMPARE(tabOf(cw)->numberReference(), QStringLiteral("202400099"));
        // The saved number is put back before the next steps type over it.
        cw.line("Text6", 7)->setText(QStringLiteral("202400006"));

        // A number someone else holds is refused; nothing is written.
        cw.line("Text6", 7)->setText(QStringLiteral("202400005"));
        cw.line("Text6", 5)->setText(QStringLiteral("E999"));
        {
            MessageBoxAnswerer a;
            a.answer(QMessageBox::Ok);
            tabOf(cw)->SSCommand20_Click();
            QCOMPARE(a.last().text, kInspectionNumberTaken);
        }
        // The refused save wrote nothing: the engine number is still E123, not E999.
        QCOMPARE(env.text(QStringLiteral("SELECT fdjhm FROM sgdsrb WHERE xm=?"), {QStringLiteral("李四")}),
                 QStringLiteral("E123"));
        // Focused again after typing, so that the reference value is the
        // typed number: still tested. A serial past 99999 is refused.
        const std::pair<const char *, QString> refused[] = {{"202400005", kInspectionNumberTaken},
                                                            {"2024123456", kMalformedInspectionNumber}};
        // The first case focuses the box again, so the reference equals the typed number. The
        // second case has six serial digits, which the format check refuses.
        for (const auto &[typed, message] : refused) {
            cw.line("Text6", 7)->setText(QString::fromLatin1(typed));
            QCoreApplication::sendEvent(cw.line("Text6", 7), &focusIn);
            MessageBoxAnswerer a;
            a.answer(QMessageBox::Ok);
            tabOf(cw)->SSCommand20_Click();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            QCOMPARE(a.last().text, message);
        }
        // After both refusals the row still holds E123 and 202400006.
        QCOMPARE(env.text(QStringLiteral("SELECT fdjhm||cljykg FROM sgdsrb WHERE xm=?"), {QStringLiteral("李四")}),
                 QStringLiteral("E123202400006"));

        // Its own stored number in a new window (whose reference value is
        // empty) is tested and accepted.
        cw.open(3);
        choose(cw, listItems(cw).at(0));
        QCOMPARE(tabOf(cw)->numberReference(), QString());
        cw.line("Text6", 5)->setText(QStringLiteral("E777"));
        {
            // No answer is queued: the save must finish without asking anything.
            MessageBoxAnswerer a;
            tabOf(cw)->SSCommand20_Click();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        }
        QCOMPARE(env.text(QStringLiteral("SELECT fdjhm FROM sgdsrb WHERE xm=?"), {QStringLiteral("李四")}),
                 QStringLiteral("E777"));

        // The year is used up: a clear message, nothing saved.
        env.db().execute(QStringLiteral("UPDATE sgdsrb SET cljykg='202499999' WHERE xm=?"), {QStringLiteral("王五")});
        // Clearing the box makes the save ask for a number: Yes leads to the used-up message,
        // answered with Ok.
        cw.line("Text6", 7)->clear();
        cw.line("Text6", 5)->setText(QStringLiteral("E000"));
        {
            MessageBoxAnswerer a;
            a.answer(QMessageBox::Yes);
            a.answer(QMessageBox::Ok);
            tabOf(cw)->SSCommand20_Click();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            QCOMPARE(a.last().text, kInspectionNumbersUsedUp);
        }
        // Nothing from this attempt was written: E000 is absent and the stored number was not
        // cleared.
        QCOMPARE(env.text(QStringLiteral("SELECT fdjhm||cljykg FROM sgdsrb WHERE xm=?"), {QStringLiteral("李四")}),
                 QStringLiteral("E777202400006"));
    }

    // The non-motor save packs the sixteen fields in index order, each
    // ended by "/", and fills an empty photographer with the first inspector.
    void nonMotorSave()
    {
        CaseEnv env;
        env.addCase(kCase);
        // jtfs 81 opens the non-motor frame, whose save is SSCommand22.
        addParty(env, kCase, QStringLiteral("赵六"), 1, 81);
        CasualtyWindow cw(env);
        cw.open(3);
        choose(cw, listItems(cw).at(0));
        const int order[] = {160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 181, 198, 199};
        QStringList expected;
        for (int index : order) {
            // Combo6(181), the photographer, is left empty to show how the save fills it.
            const QString text = index == 181 ? QString() : QStringLiteral("c%1").arg(index);
            cw.combo("Combo6", index)->setEditText(text);
            expected << text;
        }
        cw.line("Text8", 0)->setText(QStringLiteral("1.8m/0.6m"));
        // Text8(1) keeps its blanks in the stored list, unlike the motor save's engine number.
        cw.line("Text8", 1)->setText(QStringLiteral(" G7 "));
        expected << QStringLiteral("1.8m/0.6m") << QStringLiteral(" G7 ");
        tabOf(cw)->SSCommand22_Click();
        QCOMPARE(env.text(QStringLiteral("SELECT jd2 FROM sgdsrb")), expected.join(QLatin1Char('/')) + QLatin1Char('/'));
        // jyr1 takes field 1 (c161), jyr2 field 0 (c160), lxxg and zdxg fields 12 and 13, and
        // jysxr the first inspector c161. jd2 above still holds the empty photographer field.
        QCOMPARE(env.text(QStringLiteral("SELECT jyr1||jyr2||lxxg||zdxg||jysxr FROM sgdsrb")),
                 QStringLiteral("c161c160c198c199c161"));
        // The empty photographer box is filled in the window as well as in jysxr.
        QCOMPARE(cw.combo("Combo6", 181)->currentText(), QStringLiteral("c161"));
    }

    // A stored list splits plainly when it holds sixteen "/"; with more, only
    // where the columns beside it (jyr2, jyr1, jysxr, lxxg, zdxg) anchor
    // fields 1, 2 and 12 to 14 at one place, nine plain fields in front.
    void inspectionListSplits_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("columns");   // jyr2, jyr1, jysxr, lxxg, zdxg
        QTest::addColumn<bool>("splits");
        // No field holds a "/", so the packed list has exactly sixteen slashes.
        const QStringList plain{QStringLiteral("乙检"), QStringLiteral("甲检"), QStringLiteral("无"),
                                QStringLiteral("手闸"), QStringLiteral("有"), QStringLiteral("未载货"),
                                QStringLiteral("横梁"), QStringLiteral("28型"), QStringLiteral("黑"),
                                QStringLiteral("合格"), QStringLiteral("永久牌"), QStringLiteral("丙摄"),
                                QStringLiteral("良好"), QStringLiteral("有效"), QStringLiteral("1.8m"),
                                QStringLiteral("G7")};
        // Anchor columns equal to fields 0, 1, 11, 12 and 13 of plain, in the order jyr2, jyr1,
        // jysxr, lxxg, zdxg.
        const QStringList own{QStringLiteral("乙检"), QStringLiteral("甲检"), QStringLiteral("丙摄"),
                              QStringLiteral("良好"), QStringLiteral("有效")};
        // Returns a copy of the list with the given fields replaced.
        auto with = [](QStringList list, std::initializer_list<std::pair<int, const char *>> changes) {
            for (const auto &[field, text] : changes)
                list[field] = QString::fromUtf8(text);
            return list;
        };
        QTest::newRow("sixteen plain fields") << plain << own << true;
        // A motor save changed jyr1 and jysxr: sixteen "/" still split.
        QTest::newRow("plain, columns changed since")
            << plain << QStringList{own[0], QStringLiteral("王工"), QStringLiteral("工程师"), own[3], own[4]} << true;
        // A "/" inside the size: the anchors fix fields 11 to 13, so the extra slash can only
        // belong to field 14.
        QTest::newRow("size") << with(plain, {{14, "1.8m/0.6m"}}) << own << true;
        // The anchor columns carry the same slashes as their fields, so even six extra slashes are
        // placed.
        QTest::newRow("every anchored box and the size")
            << with(plain, {{0, "乙/检"}, {1, "甲/检"}, {11, "丙/摄"}, {12, "良/好"}, {13, "有/效"}, {14, "1.8m/0.6m/1m"}})
            << QStringList{QStringLiteral("乙/检"), QStringLiteral("甲/检"), QStringLiteral("丙/摄"),
                           QStringLiteral("良/好"), QStringLiteral("有/效")}
            << true;
        // An empty photographer box stored the first inspector in jysxr.
        QTest::newRow("no photographer")
            << with(plain, {{11, ""}, {14, "1.8m/0.6m"}})
            << QStringList{own[0], own[1], own[1], own[3], own[4]} << true;
        // An empty tail with empty lxxg and zdxg still splits, since the empty columns match the
        // empty fields.
        QTest::newRow("empty tail and size")
            << with(plain, {{10, ""}, {11, ""}, {12, ""}, {13, ""}, {14, "1.8m/0.6m"}, {15, ""}})
            << QStringList{own[0], own[1], own[1], QString(), QString()} << true;
        // Stored before the save refused a "/" there.
        QTest::newRow("colour and maker") << with(plain, {{8, "红/白"}, {10, "A/B型"}}) << own << false;
        // A "/" in a plain field such as the colour cannot be placed by any anchor, even with the
        // tail empty.
        QTest::newRow("colour, empty tail")
            << with(plain, {{8, "红/白"}, {10, ""}, {11, ""}, {12, ""}, {13, ""}, {14, ""}, {15, ""}})
            << QStringList{own[0], own[1], own[1], QString(), QString()} << false;
        // jyr1 no longer equals field 1, so the anchors do not confirm the places and the list is
        // refused.
        QTest::newRow("size, first inspector changed since")
            << with(plain, {{14, "1.8m/0.6m"}}) << QStringList{own[0], QStringLiteral("王工"), own[2], own[3], own[4]}
            << false;
        // A changed lxxg breaks the anchor for field 12 in the same way.
        QTest::newRow("size, effect changed since")
            << with(plain, {{14, "1.8m/0.6m"}}) << QStringList{own[0], own[1], own[2], QStringLiteral("差"), own[4]}
            << false;
    }
    void inspectionListSplits()
    {
        QFETCH(QStringList, fields);
        QFETCH(QStringList, columns);
        QFETCH(bool, splits);
        // InspectionAnchors takes the columns in the order jyr2, jyr1, jysxr, lxxg, zdxg.
        const InspectionAnchors anchors{columns[0], columns[1], columns[2], columns[3], columns[4]};
        const std::optional<QStringList> split = inspectionListFields(packed(fields), anchors);
        // The result is either all sixteen fields or nullopt, never a partial split.
        QCOMPARE(split.has_value(), splits);
        if (splits)
            QCOMPARE(*split, fields);
    }

    void malformedListsDoNotSplit()
    {
        const InspectionAnchors none;
        // Three slashes are too few for sixteen fields.
        QCOMPARE(inspectionListFields(QStringLiteral("a/b/c/"), none), std::nullopt);
        // Text after the last "/" is not a list, even with sixteen slashes.
        QCOMPARE(inspectionListFields(QString(16, QLatin1Char('/')) + QStringLiteral("x"), none), std::nullopt);
        // Sixteen slashes alone give sixteen empty fields, not nullopt.
        QCOMPARE(inspectionListFields(QString(16, QLatin1Char('/')), none), std::optional(QStringList(16, QString())));
    }

    // A "/" in each box of the list: where its column anchors it (the two
    // inspectors, the photographer, both effects) and in the size it is
    // stored, comes back with 鉴定, prints and is saved again as typed; in
    // any other box the save refuses it, naming the box, and stores nothing.
    void nonMotorSlashes()
    {
        CaseEnv env;
        env.addCase(kCase);
        addParty(env, kCase, QStringLiteral("赵六"), 1, 81);
        CasualtyWindow cw(env);
        cw.open(3);
        choose(cw, listItems(cw).at(0));
        QStringList typed;
        for (int field = 0; field < 16; ++field)
            typed << QStringLiteral("项%1").arg(field + 1);
        // Box names for fields 2 to 10, looked up as refused[field - 2]; field 15 is named
        // separately below. The lookup assumes slashRefused holds only for those fields.
        const char *const refused[] = {"其它设备", "制动装置", "车铃装置", "载货损坏", "车辆特征",
                                       "车型", "车辆颜色", "鉴定结论", "厂牌"};
        for (int field = 0; field < 16; ++field) {
            if (!slashRefused(field))
                continue;
            QStringList withSlash = typed;
            withSlash[field] = QStringLiteral("红/白");
            typeFindings(cw, withSlash);
            MessageBoxAnswerer a;
            a.answer(QMessageBox::Ok);
            // Clicking the button goes through its connection, not a direct slot call.
            cw.named<QAbstractButton>("SSCommand22")->click();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            const QString box = field == 15 ? QStringLiteral("钢印号码") : QString::fromUtf8(refused[field - 2]);
            QVERIFY2(a.last().text.startsWith(QStringLiteral("《") + box + QStringLiteral("》中不能有“/”")),
                     qPrintable(a.last().text));
            // A refused save stores neither jd2 nor the inspector column.
            QCOMPARE(env.text(QStringLiteral("SELECT ifnull(jd2,'')||ifnull(jyr1,'') FROM sgdsrb")), QString());
        }

        // Fields 0, 1, 11, 12 and 13 are the anchored ones, so a "/" is allowed there.
        for (int field : {0, 1, 11, 12, 13})
            typed[field] += QStringLiteral("/乙");
        typed[14] = QStringLiteral("1.8m/0.6m");
        typeFindings(cw, typed);
        const QString columns = QStringLiteral("SELECT jd2||'|'||jyr2||'|'||jyr1||'|'||jysxr||'|'||lxxg||'|'||zdxg"
                                               " FROM sgdsrb");
        // jd2 followed by jyr2, jyr1, jysxr, lxxg and zdxg, each holding its field's typed text
        // with its "/".
        const QString stored = packed(typed) + QStringLiteral("|项1/乙|项2/乙|项12/乙|项13/乙|项14/乙");
        {
            // No answer is queued: a save with slashes only in allowed boxes asks nothing.
            MessageBoxAnswerer none;
            cw.named<QAbstractButton>("SSCommand22")->click();
            QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
        }
        QCOMPARE(env.text(columns), stored);

        // Shown again with 鉴定 in a new window.
        cw.open(3);
        choose(cw, listItems(cw).at(0));
        // The anchors let the reload put each slash back in its own box.
        QCOMPARE(shownFindings(cw), typed);
        // A list that splits does not show the whole-list label.
        QVERIFY(!cw.named("lblStoredFindings")->isVisibleTo(cw.window.get()));
        // Filling the boxes from storage does not count as typing.
        QVERIFY(!tabOf(cw)->hasUnsavedEdits());
        {
            PrintRecorder recorder;
            MessageBoxAnswerer a;
            a.answer(QMessageBox::Yes);
            cw.named<QAbstractButton>("SSCommand21")->click();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            const QStringList printed = printedTexts(recorder);
            // Checks fields 2 to 10 and 12 to 15 among the printed texts.
            for (int field : {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15})
                QVERIFY2(printed.contains(typed.at(field)), qPrintable(typed.at(field)));
        }
        // Saving the reloaded boxes unchanged writes the same columns again.
        cw.named<QAbstractButton>("SSCommand22")->click();
        QCOMPARE(env.text(columns), stored);
    }

    // The findings issue 41's reload spread over the wrong boxes: a stored
    // list that cannot be split shows whole, the boxes empty; it asks nothing
    // unless typed into, and a save replaces it only on 是.
    void unsplitFindingsShowWhole()
    {
        CaseEnv env;
        env.addCase(kCase);
        addParty(env, kCase, QStringLiteral("赵六"), 1, 81);
        // Slashes in field 8 (colour) and field 10 (maker) make the stored list impossible to
        // split.
        QStringList fields{QStringLiteral("乙检"), QStringLiteral("甲检"), QStringLiteral("无"),
                           QStringLiteral("手闸"), QStringLiteral("有"), QStringLiteral("未载货"),
                           QStringLiteral("横梁"), QStringLiteral("28型"), QStringLiteral("红/白"),
                           QStringLiteral("合格"), QStringLiteral("A/B型"), QStringLiteral("丙摄"),
                           QStringLiteral("良好"), QStringLiteral("有效"), QStringLiteral("1.8m"),
                           QStringLiteral("G7")};
        const QString list = packed(fields);
        // The anchor columns match the fields, so only the plain-field slashes block the split.
        env.db().execute(QStringLiteral("UPDATE sgdsrb SET jd2=?, jyr1='甲检', jyr2='乙检', jysxr='丙摄',"
                                        " lxxg='良好', zdxg='有效'"),
                         {list});
        const QString columns = QStringLiteral("SELECT jd2||'|'||jyr1||'|'||jysxr||'|'||lxxg||'|'||zdxg FROM sgdsrb");
        const QString stored = env.text(columns);
        CasualtyWindow cw(env);
        cw.open(3);
        choose(cw, listItems(cw).at(0));
        // Rather than guess, the reload leaves all sixteen boxes empty and shows the list whole in
        // the label.
        QCOMPARE(shownFindings(cw), QStringList(16, QString()));
        auto *whole = cw.named<QLabel>("lblStoredFindings");
        QVERIFY(whole->isVisibleTo(cw.window.get()));
        QVERIFY(whole->text().contains(list));
        {
            // Entering the page again and choosing the same party, with nothing typed, asks
            // nothing.
            MessageBoxAnswerer none;
            cw.reenter(3);
            choose(cw, listItems(cw).at(0));
            QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
        }
        cw.combo("Combo6", 169)->setEditText(QStringLiteral("不合格"));
        {
            MessageBoxAnswerer a;
            // Typing makes the save ask whether to replace the stored list; No keeps both the
            // database row and the typed text.
            a.answer(QMessageBox::No);
            cw.named<QAbstractButton>("SSCommand22")->click();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            QVERIFY(a.last().text.contains(QStringLiteral("保存将用现在各栏的内容代替它")));
        }
        QCOMPARE(env.text(columns), stored);
        QCOMPARE(cw.combo("Combo6", 169)->currentText(), QStringLiteral("不合格"));

        // With the slashes removed and field 9 changed, Yes replaces jd2 with the boxes' contents.
        fields[8] = QStringLiteral("红白");
        fields[10] = QStringLiteral("AB型");
        fields[9] = QStringLiteral("不合格");
        typeFindings(cw, fields);
        {
            MessageBoxAnswerer a;
            a.answer(QMessageBox::Yes);
            cw.named<QAbstractButton>("SSCommand22")->click();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        }
        QCOMPARE(env.text(QStringLiteral("SELECT jd2 FROM sgdsrb")), packed(fields));
        // After the replacing save the whole-list label is hidden again.
        QVERIFY(!whole->isVisibleTo(cw.window.get()));
        cw.reenter(3);
        choose(cw, listItems(cw).at(0));
        // The new list splits on reload into the typed fields.
        QCOMPARE(shownFindings(cw), fields);
    }

    // A stored non-motor inspection comes back with 鉴定: the boxes show its
    // findings (a "/" inside the size kept), leaving asks nothing, the
    // report prints them, and a save after one change keeps the rest.
    void nonMotorInspectionReloads()
    {
        CaseEnv env;
        env.addCase(kCase);
        addParty(env, kCase, QStringLiteral("赵六"), 1, 81);
        // The size holds a "/" and Text8(1) keeps blanks around G7; both must come back exactly.
        const QStringList stored{QStringLiteral("乙检"), QStringLiteral("甲检"), QStringLiteral("无"),
                                 QStringLiteral("手闸"), QStringLiteral("有"), QStringLiteral("未载货"),
                                 QStringLiteral("横梁"), QStringLiteral("28型"), QStringLiteral("黑"),
                                 QStringLiteral("合格"), QStringLiteral("永久牌"), QStringLiteral("丙摄"),
                                 QStringLiteral("良好"), QStringLiteral("有效"), QStringLiteral("1.8m/0.6m"),
                                 QStringLiteral(" G7 ")};
        // Stored with the same packing that the save uses.
        const QString list = stored.join(QLatin1Char('/')) + QLatin1Char('/');
        env.db().execute(QStringLiteral("UPDATE sgdsrb SET jd2=?, jyr1='甲检', jyr2='乙检', jysxr='丙摄',"
                                        " lxxg='良好', zdxg='有效'"),
                         {list});
        CasualtyWindow cw(env);
        cw.open(3);
        choose(cw, listItems(cw).at(0));
        const int order[] = {160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 181, 198, 199};
        QStringList shown;
        for (int index : order)
            shown << cw.combo("Combo6", index)->currentText();
        shown << cw.line("Text8", 0)->text() << cw.line("Text8", 1)->text();
        // The blanks and the size's "/" are shown as stored.
        QCOMPARE(shown, stored);
        // The reload leaves no unsaved edits, so leaving the tab asks nothing.
        QVERIFY(!tabOf(cw)->hasUnsavedEdits());

        {
            PrintRecorder recorder;
            MessageBoxAnswerer a;
            a.answer(QMessageBox::Yes);
            cw.named<QAbstractButton>("SSCommand21")->click();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            QStringList printed;
            for (const RecordedJob &job : recorder.jobs())
                for (const RecordedPage &page : job.pages)
                    for (const PrintedText &t : page.texts)
                        printed << t.text;
            // The size is printed with its "/" kept whole.
            for (const char *value : {"永久牌", "28型", "合格", "1.8m/0.6m", "手闸"})
                QVERIFY2(printed.contains(QString::fromUtf8(value)), value);
        }

        cw.combo("Combo6", 169)->setEditText(QStringLiteral("不合格"));
        cw.named<QAbstractButton>("SSCommand22")->click();
        QStringList expected = stored;
        expected[9] = QStringLiteral("不合格");
        // Only field 9 changes; every other field, including the size, is written back as loaded.
        QCOMPARE(env.text(QStringLiteral("SELECT jd2 FROM sgdsrb")), expected.join(QLatin1Char('/')) + QLatin1Char('/'));
        // jyr1, jyr2 and jysxr stay as stored, since their fields were not edited.
        QCOMPARE(env.text(QStringLiteral("SELECT jyr1||jyr2||jysxr FROM sgdsrb")), QStringLiteral("甲检乙检丙摄"));
    }
};

TV_REGISTER_TEST(VehiclesTest)
#include "tst_vehicles.moc"
