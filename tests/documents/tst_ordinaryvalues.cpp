// The approval forms, determinations, conference card, vehicle reports,
// registers, report and case-file papers printed with the values officers
// really type: a minority name of ten characters with 「·」, an ID-card
// address, a place of 31 characters, an autonomous county, a unit of 20
// characters, a phone of two numbers, an engine number with a remark. Each
// prints whole inside its box: no overlap, no rule or edge crossed, and no
// question.
#include "common/layoutcheck.h"
#include "common/testregistry.h"
#include "documentrun.h"

#include "casefile/acceptanceregister.h"
#include "casefile/filingboxes.h"
#include "casefile/filingregister.h"
#include "casualties/vehicledocs.h"
#include "determination/conferencecard.h"
#include "determination/determinationdocs.h"
#include "determination/draftsheet.h"
#include "determination/generalapprovalform.h"
#include "determination/generaldetermination.h"
#include "determination/simpleapprovalfill.h"
#include "determination/simpledetermination.h"
#include "report/casefilepapers.h"
#include "report/catalogue.h"
#include "report/reportprinter.h"
#include "platform/recordset.h"
#include <QTest>

using namespace tv;
using namespace tvtest;

namespace {
// Every insert, update and query in these documents uses this one case number, so openCase and the
// catalogue entries all land on the same sgbh.
const QString kCase = QStringLiteral("200500012");
// Ten characters with the middle dot 「·」 inside, the longest name form; it goes into every officer
// and handler box and into most party names.
QString N10() { return QStringLiteral("阿卜杜热合曼·买买提"); }
// A four-character name, used where a document needs a second, shorter party name beside N10.
QString N4() { return QStringLiteral("欧阳明辉"); }
QString ADDR() { return QStringLiteral("河南省郑州市金水区文化路街道办事处建设路20号"); }
QString PLACE() { return QStringLiteral("城关镇东风路与人民路交叉口以北五十米处往东二百米路段南侧"); }
// Eleven characters ending in 自治县; only gen-approval-3 and the report use it, while the other
// approval runs pass the short 某某县.
QString C11() { return QStringLiteral("某某某某某某某某自治县"); }
// Twenty characters, used as the unit label on the determinations and as a catalogue entry's
// maker.
QString UNIT() { return QStringLiteral("某某县公安局交通警察大队事故处理中队城关"); }
// Two numbers joined by 「、」, so any phone box must hold both on its line.
QString PHONE() { return QStringLiteral("13800000000、0371-12345678"); }
// An engine number followed by a remark in full-width brackets.
QString ENGINE() { return QStringLiteral("JL465Q5A123456（已磨损）"); }
// An 18-character ID number ending in the check letter X.
QString ID() { return QStringLiteral("41010519800211301X"); }

// Inserts the case row with both cbr and cbr2 set to N10, then applies each extra column with its
// own UPDATE, and finally opens the row with optimistic locking for the printers that read from
// the recordset.
void openCase(CaseDatabase &data, Recordset &cases, const QVariantMap &columns = {})
{
    data.db().execute(QStringLiteral("INSERT INTO sgxxzb (sgbh, cbr, cbr2) VALUES (?, ?, ?)"), {kCase, N10(), N10()});
    // The map key is pasted into the SQL text through arg(), so every key must be a real sgxxzb
    // column name; only the value is bound as a parameter.
    for (auto it = columns.begin(); it != columns.end(); ++it)
        data.db().execute(QStringLiteral("UPDATE sgxxzb SET %1=? WHERE sgbh=?").arg(it.key()), {it.value(), kCase});
    cases.open(data.db(), QStringLiteral("SELECT * From sgxxzb where sgbh=?"), {kCase}, LockType::Optimistic);
}
// Alternates long and short names by index: even i gets N10 and odd i gets N4, so parties(2)
// yields N10 then N4. All other boxes are identical for every party.
QList<DocumentParty> parties(int n)
{
    QList<DocumentParty> out;
    for (int i = 0; i < n; ++i) {
        DocumentParty a;
        a.xm = i % 2 ? N4() : N10(); a.xb1 = QStringLiteral("男"); a.csrq = QStringLiteral("1980-02-11");
        a.wh = QStringLiteral("初中"); a.mz = QStringLiteral("维吾尔族"); a.sfzh = ID(); a.dah = QStringLiteral("410100123456");
        a.dwdz = ADDR(); a.jtgj = QStringLiteral("驾驶小型轿车"); a.lxdh = PHONE(); a.cphm = QStringLiteral("豫A12345"); a.bxzh = QStringLiteral("PDAA200541010000012345");
        out << a;
    }
    return out;
}
// Fills every name box of the determination documents with N10; the participants line joins three
// names with 「、」, giving 10 + 1 + 10 + 1 + 4 = 26 characters.
DeterminationBoxes dboxes()
{
    DeterminationBoxes b;
    b.number = QStringLiteral("12"); b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    b.weather = QStringLiteral("晴"); b.place = PLACE(); b.officer = N10(); b.officer2 = N10();
    b.handler = N10(); b.handler2 = N10(); b.conferenceDate = QDate(2005, 4, 1);
    b.facts = typedText(); b.determination = typedText(); b.unitLabel = UNIT(); b.caseType = QStringLiteral("一般");
    b.party = QStringList{N10(), QStringLiteral("男"), QStringLiteral("35"), QStringLiteral("初中"), ADDR(), ID(), PHONE()};
    b.participants = N10() + QStringLiteral("、") + N10() + QStringLiteral("、") + N4();
    b.decision = typedText();
    return b;
}
// Filing and acceptance boxes: reporter, officers and party all get N10, and the phone and address
// get the two-number and ID-card values.
FilingBoxes fboxes()
{
    FilingBoxes b;
    b.caseNumber = kCase; b.cause = kDefaultCause; b.reportWay = QStringLiteral("电话");
    b.reportTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5)); b.reportContent = typedText(); b.place = PLACE();
    b.losses = typedText(); b.reporterName = N10(); b.reporterSex = QStringLiteral("男"); b.reporterPhone = PHONE();
    b.reporterAddress = ADDR(); b.reporterRemark = QStringLiteral("无"); b.opinion = QStringLiteral("同意立案");
    b.officer = N10(); b.officer2 = N10(); b.filingYear = QStringLiteral("2005"); b.filingMonth = QStringLiteral("3");
    b.filingDay = QStringLiteral("7"); b.facts = typedText(); b.partyName = N10();
    return b;
}
VehicleBoxes vboxes()
{
    VehicleBoxes b;
    b.partyName = N10(); b.sex = QStringLiteral("男"); b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    b.inspected = b.accidentTime; b.place = PLACE(); b.plate = QStringLiteral("豫A12345"); b.typeName = QStringLiteral("小型普通客车");
    b.number = QStringLiteral("3"); b.engine = ENGINE(); b.chassis = QStringLiteral("LSVAG2180E2123456（清晰）");
    b.result = typedText(); b.analysis = typedText();
    // Every combo5 slot from 150 to 159 first gets a one-character value, so no box is left empty;
    // slots 150, 158 and 159 are then overwritten with the long unit, the long name and a title.
    for (int i = 150; i <= 159; ++i) b.combo5[i] = QStringLiteral("甲");
    b.combo5[150] = UNIT(); b.combo5[158] = N10(); b.combo5[159] = QStringLiteral("高级工程师");
    b.nonMotorType = QStringLiteral("电动自行车"); b.nonMotorPlate = QStringLiteral("郑州A123456"); b.size = QStringLiteral("1800×600×1100mm");
    b.stamp = QStringLiteral("LY1234567890");
    // combo6 follows the same pattern for 162 to 170, with 169 holding typed text and 170 a brand
    // name.
    for (int i = 162; i <= 170; ++i) b.combo6[i] = QStringLiteral("完好");
    b.combo6[169] = typedText(); b.combo6[170] = QStringLiteral("雅迪牌");
    b.hasParty = true; b.xm = N10(); b.nl = QStringLiteral("35"); b.dwdz = ADDR();
    return b;
}
// name becomes the data-row tag; run builds the printout against the CaseDatabase that the test
// hands in.
struct Doc { const char *name; std::function<DocumentPrint(CaseDatabase &)> run; };
QList<Doc> docs()
{
    return {
        {"gen-approval-3", [](CaseDatabase &data) {
             Recordset cases; openCase(data, cases);
             // The three approval runs differ on purpose: three N10 parties with the 11-character
             // county, five N10 parties with a short county, and four N4 parties, so both row
             // count and name width are covered.
             GeneralApprovalBoxes b; b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5)); b.place = PLACE(); b.county = C11();
             for (int i = 0; i < 3; ++i) b.parties << QStringList{N10(), QStringLiteral("男"), QStringLiteral("35"), ADDR(), QStringLiteral("轻微伤"), QStringLiteral("驾驶小型轿车")};
             b.facts = typedText(); b.responsibility = typedText(); b.penalties = typedText(); b.shares = N10() + QStringLiteral("全部");
             b.year = "2005"; b.month = "4"; b.day = "9";
             return recorded([&](DocPrinter &p) { printGeneralApprovalForm(p, b, cases); }, {}); }},
        {"gen-approval-5", [](CaseDatabase &data) {
             Recordset cases; openCase(data, cases);
             GeneralApprovalBoxes b; b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5)); b.place = PLACE(); b.county = QStringLiteral("某某县");
             for (int i = 0; i < 5; ++i) b.parties << QStringList{N10(), QStringLiteral("男"), QStringLiteral("35"), ADDR(), QStringLiteral("轻微伤"), QStringLiteral("驾驶小型轿车")};
             b.facts = typedText(); b.responsibility = typedText(); b.penalties = typedText(); b.shares = N10() + QStringLiteral("全部");
             b.year = "2005"; b.month = "4"; b.day = "9";
             return recorded([&](DocPrinter &p) { printGeneralApprovalForm(p, b, cases); }, {}); }},
        {"gen-approval-4", [](CaseDatabase &data) {
             Recordset cases; openCase(data, cases);
             GeneralApprovalBoxes b; b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5)); b.place = PLACE(); b.county = QStringLiteral("某某县");
             for (int i = 0; i < 4; ++i) b.parties << QStringList{N4(), QStringLiteral("男"), QStringLiteral("35"), ADDR(), QStringLiteral("轻微伤"), QStringLiteral("驾驶小型轿车")};
             b.facts = typedText(); b.responsibility = typedText(); b.penalties = typedText(); b.shares = N10() + QStringLiteral("全部");
             b.year = "2005"; b.month = "4"; b.day = "9";
             return recorded([&](DocPrinter &p) { printGeneralApprovalForm(p, b, cases); }, {}); }},
        {"draft", [](CaseDatabase &) { const auto b = dboxes(); return recorded([&](DocPrinter &p) { printDraftSheet(p, b, parties(2), UNIT()); }, {}); }},
        {"gen-determination", [](CaseDatabase &) { const auto b = dboxes(); return recorded([&](DocPrinter &p) { ybzrrds(p, b, parties(2), 2, UNIT()); }, {}); }},
        {"simple-determination", [](CaseDatabase &) { const auto b = dboxes(); return recorded([&](DocPrinter &p) { ybzrrdsj(p, b, parties(2), UNIT()); }, {}); }},
        {"conference", [](CaseDatabase &) { const auto b = dboxes(); return recorded([&](DocPrinter &p) { Setpta2(p, b, UNIT()); }, {}); }},
        {"simple-approval", [](CaseDatabase &data) {
             Recordset cases; openCase(data, cases);
             SimpleApprovalBoxes b; b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5)); b.place = PLACE();
             // The simple form gets two parties, one long-named and one short-named, each with
             // only name, sex, age and address.
             b.parties = {{N10(), "男", "35", ADDR()}, {N4(), "女", "28", ADDR()}};
             // The damage and opinion boxes embed N10 in running text, so the long name must also
             // fit mid-sentence.
             b.facts = typedText(); b.responsibility = typedText(); b.grade = QStringLiteral("轻微"); b.damage = QStringLiteral("两车损坏，") + N10() + QStringLiteral("受轻微伤");
             b.opinion = QStringLiteral("建议按简易程序处理，由") + N10() + QStringLiteral("承担全部责任"); b.filledBy = N10();
             b.year = "2005"; b.month = "4"; b.day = "9";
             return recorded([&](DocPrinter &p) { printSimpleApprovalFill(p, b, cases); }, {}); }},
        {"technical", [](CaseDatabase &) { const auto b = vboxes(); return recorded([&](DocPrinter &p) { printTechnicalReport(p, b); }, {}); }},
        {"nonmotor", [](CaseDatabase &) { const auto b = vboxes(); return recorded([&](DocPrinter &p) { printNonMotorReport(p, b); }, {}); }},
        {"vehicle-photo", [](CaseDatabase &) { auto b = vboxes(); b.combo5[150] = PLACE(); return recorded([&](DocPrinter &p) { printPhotoCover(p, b); }, {}); }},
        {"filing", [](CaseDatabase &) { const auto b = fboxes(); return recorded([&](DocPrinter &p) { printFilingRegister(p, b); }, {}); }},
        {"acceptance", [](CaseDatabase &data) { Recordset cases; openCase(data, cases); const auto b = fboxes(); return recorded([&](DocPrinter &p) { Setpla(p, b, cases); }, {}); }},
        {"report", [](CaseDatabase &) {
             // The title joins both names with 与, so it carries N10 and N4 plus the fixed tail.
             ReportPrintout r; r.countyName = C11(); r.title = N10() + QStringLiteral("与") + N4() + QStringLiteral("交通事故一案的调查综合报告");
             r.introduction = QStringLiteral("2005年3月7日，在") + PLACE() + QStringLiteral("发生一起交通事故。");
             r.parties = typedText(); r.consequences = typedText(); r.course = typedText(); r.responsibility = typedText(); r.opinion = typedText();
             r.share = N10() + QStringLiteral("全部"); r.officer = N10(); r.secondOfficer = N10(); r.year = "2005"; r.month = "4"; r.day = "9";
             return recorded([&](DocPrinter &p) { printReport(p, r); }, {}); }},
        {"catalogue", [](CaseDatabase &data) {
             // Three catalogue rows with serials 1 to 3 are stored first and then read back
             // through openCatalogue, so the printer works from the database rather than from the
             // entries in memory.
             for (int serial = 1; serial <= 3; ++serial) {
                 CatalogueEntry e; e.serial = QString::number(serial); e.maker = UNIT(); e.name = QStringLiteral("交通事故现场勘查笔录及现场图");
                 e.date = QDate(2005, 3, 7); e.pages = QStringLiteral("1-12"); e.remark = QStringLiteral("复印件"); addCatalogueEntry(data.db(), kCase, e);
             }
             Recordset entries; openCatalogue(entries, data.db(), kCase);
             return recorded([&](DocPrinter &p) { printCatalogue(p, entries); }, {}); }},
        {"reading-sheet", [](CaseDatabase &) {
             ReadingSheetBoxes b; b.caseYear = "2005"; b.caseNumber = kCase; b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
             b.place = PLACE(); b.officer = N10(); b.secondOfficer = N10();
             return recorded([&](DocPrinter &p) { printReadingSheet(p, b); }, {}); }},
        {"case-photo", [](CaseDatabase &data) {
             // The place and sxr values reach the cover only through the case row, via openCase's
             // UPDATEs.
             Recordset cases; openCase(data, cases, {{"sgdd", PLACE()}, {"sxr", N10()}});
             // The photo time is 600 seconds after the accident, 09:05 becoming 09:15.
             PhotoCoverBoxes b; b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5)); b.photoTime = b.accidentTime.addSecs(600);
             return recorded([&](DocPrinter &p) { printPhotoCover(p, b, cases); }, {}); }},
        {"case-cover", [](CaseDatabase &data) {
             Recordset cases; openCase(data, cases, {{"sgdd", PLACE()}});
             return recorded([&](DocPrinter &p) { printCaseFileCover(p, cases); }, {}); }},
    };
}
} // namespace

class OrdinaryValuesTest : public QObject {
    Q_OBJECT
private slots:
    // One data row per document, tagged with its name and carrying its position in docs();
    // ordinary() looks the document up again by that index.
    void ordinary_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < docs().size(); ++i) QTest::newRow(docs().at(i).name) << i;
    }
    void ordinary()
    {
        QFETCH(int, index);
        // A CaseDatabase is constructed for each row before the document runs.
        CaseDatabase data;
        const DocumentPrint print = docs().at(index).run(data);
        QStringList faults;
        // Layout faults are collected from every recorded print job, not only the first.
        for (const RecordedJob &job : print.jobs) faults << layoutFaults(job);
        // A printer message containing 太长 counts as a fault too, so a value that was cut or
        // refused fails the row even when the layout itself is clean.
        faults << print.messages.filter(QStringLiteral("太长"));
        // Empty strings are dropped so that only real fault texts decide the result.
        faults.removeAll(QString());
        // The fault texts are joined one per line to form the failure message.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};
TV_REGISTER_TEST(OrdinaryValuesTest)
#include "tst_ordinaryvalues.moc"
