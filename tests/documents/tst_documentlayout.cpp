// Every document printed with its multi-line boxes as officers type them
// (numbered lines, a line longer than its row, an empty line, a character
// of Extension B): no two rows overlap, no row crosses a rule or leaves the
// paper, and the paper shows the typed text whole and in order. A text of
// 10,000 characters goes on over continuation pages where the document has
// them, and no print shows a message in English. A few pages are read
// back from their PDF files.
#include "common/layoutcheck.h"
#include "common/testregistry.h"
#include "documentrun.h"

#include "casefile/acceptanceregister.h"
#include "casefile/filingboxes.h"
#include "casefile/filingregister.h"
#include "casualties/siterecord.h"
#include "casualties/vehicledocs.h"
#include "determination/approvalreverse.h"
#include "determination/conferencecard.h"
#include "determination/determinationdocs.h"
#include "determination/draftsheet.h"
#include "determination/generalapprovalform.h"
#include "determination/generaldetermination.h"
#include "determination/simpleapprovalfill.h"
#include "determination/simpledetermination.h"
#include "interviews/interviewrecords.h"
#include "interviews/receiptprinter.h"
#include "interviews/servicereceipt.h"
#include "mediation/agreementdocument.h"
#include "mediation/mediationplandocument.h"
#include "mediation/meetingrecorddocument.h"
#include "mediation/simpleproceduredocument.h"
#include "mediation/terminationdocument.h"
#include "penaltydocs/approvalform.h"
#include "penaltydocs/notificationrecord.h"
#include "penaltydocs/penaltyboxes.h"
#include "penaltydocs/penaltydecision.h"
#include "platform/codepoints.h"
#include "report/casefilepapers.h"
#include "report/catalogue.h"
#include "report/reportprinter.h"
#include "platform/recordset.h"

#include <QDir>
#include <algorithm>
#include <QMap>
#include <QProcess>
#include <QRectF>
#include <QSet>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tv;
using namespace tvtest;

namespace {

// The case number every fixture row and every case query uses, so the documents that read the
// case, party or catalogue tables find the rows inserted here.
const QString kCase = QStringLiteral("200500012");

// The case row the documents that read one print from.
void openCase(CaseDatabase &data, Recordset &cases, const QVariantMap &columns = {})
{
    // Each run gets a fresh CaseDatabase, so this insert writes the only case row, with its two
    // officer columns filled.
    data.db().execute(QStringLiteral("INSERT INTO sgxxzb (sgbh, cbr, cbr2) VALUES (?, ?, ?)"),
                      {kCase, QStringLiteral("李承办"), QStringLiteral("王协办")});
    // Each extra column gets its own UPDATE. The key is spliced into the SQL as a column name
    // because only values can be bound, so every key must be a column of sgxxzb.
    for (auto it = columns.begin(); it != columns.end(); ++it)
        data.db().execute(QStringLiteral("UPDATE sgxxzb SET %1=? WHERE sgbh=?").arg(it.key()), {it.value(), kCase});
    // Opened after the insert and the updates, so the recordset holds the row as it was finally
    // written.
    cases.open(data.db(), QStringLiteral("SELECT * From sgxxzb where sgbh=?"), {kCase}, LockType::Optimistic);
}

// The second party is copied from the first and differs only in xm.
QList<DocumentParty> twoParties()
{
    DocumentParty a;
    a.xm = QStringLiteral("张三");
    a.xb1 = QStringLiteral("男");
    a.dwdz = QStringLiteral("城关镇");
    DocumentParty b = a;
    b.xm = QStringLiteral("李四");
    return {a, b};
}

// The boxes the determination documents share. Facts, determination and decision all hold the
// typed text, so each run built on them lists one copy of the text for each box it checks.
DeterminationBoxes determinationBoxes(const QString &text)
{
    DeterminationBoxes b;
    b.number = QStringLiteral("12");
    b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    b.weather = QStringLiteral("晴");
    b.place = QStringLiteral("城关镇东街路口");
    b.officer = QStringLiteral("李承办");
    b.officer2 = QStringLiteral("王协办");
    // The handlers are the same two officers as the officer boxes.
    b.handler = b.officer;
    b.handler2 = b.officer2;
    b.conferenceDate = QDate(2005, 4, 1);
    b.facts = text;
    b.determination = text;
    b.unitLabel = QStringLiteral("事故中队");
    b.caseType = QStringLiteral("一般");
    // Seven empty strings: QStringList(7) makes a list of seven default-constructed strings.
    b.party = QStringList(7);
    b.participants = QStringLiteral("李承办 王协办");
    b.decision = text;
    return b;
}

const QString kUnit = QStringLiteral("某县交警大队");

// Each run below fills the boxes its document reads, prints through recorded(), and lists one copy
// of the text per multi-line box that must appear whole on the paper. Here that is two copies.
DocumentPrint generalDetermination(CaseDatabase &, const QString &text)
{
    const DeterminationBoxes b = determinationBoxes(text);
    return recorded([&](DocPrinter &p) { ybzrrds(p, b, twoParties(), 2, kUnit); }, {text, text});
}

DocumentPrint simpleDetermination(CaseDatabase &, const QString &text)
{
    const DeterminationBoxes b = determinationBoxes(text);
    return recorded([&](DocPrinter &p) { ybzrrdsj(p, b, twoParties(), QStringLiteral("某县公安局交通警察大队")); }, {text, text});
}

DocumentPrint conferenceCard(CaseDatabase &, const QString &text)
{
    const DeterminationBoxes b = determinationBoxes(text);
    // Three copies, so missingText is asked three times for the same text over all pages.
    return recorded([&](DocPrinter &p) { Setpta2(p, b, kUnit); }, {text, text, text});
}

DocumentPrint draftSheet(CaseDatabase &, const QString &text)
{
    const DeterminationBoxes b = determinationBoxes(text);
    return recorded([&](DocPrinter &p) { printDraftSheet(p, b, twoParties(), kUnit); }, {text, text});
}

// This form reads the case recordset as well as its boxes, so the case row is opened before the
// print.
DocumentPrint generalApprovalForm(CaseDatabase &data, const QString &text)
{
    Recordset cases;
    openCase(data, cases);
    GeneralApprovalBoxes b;
    b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    b.place = QStringLiteral("城关镇东街路口");
    b.county = QStringLiteral("某县");
    // Each party row is a list of six cells.
    b.parties = {{QStringLiteral("张三"), QStringLiteral("男"), QStringLiteral("35"), QStringLiteral("城关镇"),
                  QStringLiteral("无"), QStringLiteral("轿车")},
                 {QStringLiteral("李四"), QStringLiteral("女"), QStringLiteral("42"), QStringLiteral("城关镇"),
                  QStringLiteral("轻伤"), QStringLiteral("电动自行车")}};
    b.facts = text;
    b.responsibility = text;
    b.penalties = text;
    b.shares = QStringLiteral("张三全部");
    b.year = QStringLiteral("2005");
    b.month = QStringLiteral("4");
    b.day = QStringLiteral("9");
    // The lambda captures cases and b by reference. That holds because recorded() runs the print
    // before it returns.
    return recorded([&](DocPrinter &p) { printGeneralApprovalForm(p, b, cases); }, {text, text, text});
}

DocumentPrint technicalReport(CaseDatabase &, const QString &text)
{
    VehicleBoxes b;
    b.partyName = QStringLiteral("张三");
    b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    b.inspected = b.accidentTime;
    b.place = QStringLiteral("城关镇东街路口");
    b.plate = QStringLiteral("豫A12345");
    b.typeName = QStringLiteral("小型轿车");
    b.number = QStringLiteral("3");
    b.result = text;
    b.analysis = text;
    // Slots 150 to 159 of combo5 get a one-character value.
    for (int i = 150; i <= 159; ++i)
        b.combo5[i] = QStringLiteral("甲");
    return recorded([&](DocPrinter &p) { printTechnicalReport(p, b); }, {text, text});
}

DocumentPrint simpleApprovalFill(CaseDatabase &data, const QString &text)
{
    Recordset cases;
    openCase(data, cases);
    SimpleApprovalBoxes b;
    b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    b.place = QStringLiteral("城关镇东街路口");
    b.parties = {{QStringLiteral("张三"), QStringLiteral("男"), QStringLiteral("35"), QStringLiteral("城关镇")},
                 {QStringLiteral("李四"), QStringLiteral("女"), QStringLiteral("42"), QStringLiteral("城关镇")}};
    b.facts = text;
    b.responsibility = text;
    b.year = QStringLiteral("2005");
    b.month = QStringLiteral("4");
    b.day = QStringLiteral("9");
    return recorded([&](DocPrinter &p) { printSimpleApprovalFill(p, b, cases); }, {text, text});
}

// Inserts one sgdsrb row for the case and opens every row of that table.
void openParty(CaseDatabase &data, Recordset &parties)
{
    data.db().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, gg) VALUES (?, '张三', '1000001')"), {kCase});
    parties.open(data.db(), QStringLiteral("SELECT * From sgdsrb"), {}, LockType::Optimistic);
}

DocumentPrint approvalBack(CaseDatabase &data, const QString &text)
{
    Recordset parties;
    openParty(data, parties);
    PenaltyBoxes b;
    b.violation = 1;
    b.penalty = QStringLiteral("罚款200元");
    ApprovalTexts t;
    // The officer's and the unit's opinion both hold the typed text, hence the two stored copies.
    t.officerOpinion = text;
    t.unitOpinion = text;
    return recorded([&](DocPrinter &p) { Setpspb2(p, t, b, parties); }, {text, text});
}

DocumentPrint notificationRecord(CaseDatabase &data, const QString &text)
{
    Recordset parties;
    openParty(data, parties);
    PenaltyBoxes b;
    b.violation = 1;
    b.law = QStringLiteral("道路交通安全法");
    b.article = QStringLiteral("47");
    b.penalty = QStringLiteral("罚款200元");
    b.fine = QStringLiteral("200");
    NoticeTexts t;
    t.body = text;
    t.penalty = QStringLiteral("罚款200元");
    // Only the notice body carries the typed text. The penalty line is a fixed short value.
    return recorded([&](DocPrinter &p) { Setpgzs(p, t, b, parties); }, {text});
}

// Here the typed text goes into the case column bzs3, not into the boxes, so the print finds it
// through the recordset.
DocumentPrint siteRecord(CaseDatabase &data, const QString &text)
{
    Recordset cases;
    openCase(data, cases, {{QStringLiteral("bzs3"), text}});
    SiteBoxes b;
    b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    b.start = b.accidentTime;
    b.end = b.accidentTime.addSecs(3600);
    b.weather = QStringLiteral("晴");
    b.place = QStringLiteral("城关镇东街路口");
    b.recorder = QStringLiteral("王协办");
    return recorded(
        [&](DocPrinter &p) {
            // The page count is passed by pointer, so each continuation call numbers on from the
            // previous one.
            int page = 0;
            // When restLeft is false the whole text fitted on the first page and no continuation
            // is printed.
            if (!printSiteRecord(p, data.db(), cases, b, &page).restLeft)
                return;
            cases.requery();
            // Every continuation call comes after a requery of the case row. The loop ends when
            // nothing is left or after 80 pages, so a print that never runs out cannot loop
            // forever.
            while (printSiteContinuation(p, data.db(), cases, b, &page).restLeft && page < 80)
                cases.requery();
        },
        {text});
}

DocumentPrint agreement(CaseDatabase &, const QString &text)
{
    AgreementBoxes b;
    b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(14, 5));
    b.place = QStringLiteral("城关镇东街路口");
    // Two persons with different values in the last field of AgreementPerson.
    b.persons << AgreementPerson{QStringLiteral("张三"), QStringLiteral("男"), QStringLiteral("35"),
                                 QStringLiteral("城关镇"), QStringLiteral("小型轿车豫A12345"), false}
              << AgreementPerson{QStringLiteral("李四"), QStringLiteral("女"), QStringLiteral("42"),
                                 QStringLiteral("城关镇"), QStringLiteral("步行"), true};
    b.determination = QStringLiteral("2005001");
    b.damage = QStringLiteral("张三受伤");
    b.terms = text;
    b.payment = QStringLiteral("以现金方式一次性给付");
    b.year = QStringLiteral("2005");
    b.month = QStringLiteral("4");
    b.day = QStringLiteral("9");
    return recorded([&](DocPrinter &p) { printAgreement(p, b); }, {text});
}

// The persons table of the simple-procedure document: its parties' rows
// (11 cells) and its casualties' rows (9 cells), as the grids show them.
QList<QStringList> simpleProcedureParties(int count)
{
    // Both rows have the same shape. first(count) keeps one or two of them, so count must be 1 or
    // 2.
    QList<QStringList> rows;
    for (const QString &name : {QStringLiteral("张三"), QStringLiteral("李四")})
        rows << QStringList{name, QStringLiteral("男"), QStringLiteral("35"), QStringLiteral("城关镇东街5号"),
                            QStringLiteral("C1"), QStringLiteral("410100198001011234"), QStringLiteral("小型轿车"),
                            QStringLiteral("豫A12345"), QStringLiteral("未按规定让行"), QStringLiteral("主要"),
                            QStringLiteral("同意")};
    return rows.first(count);
}

QList<QStringList> simpleProcedureCasualties()
{
    QList<QStringList> rows;
    for (const QString &name : {QStringLiteral("王五"), QStringLiteral("赵六")})
        rows << QStringList{name, QStringLiteral("女"), QStringLiteral("60"), QStringLiteral("城关镇西街8号"),
                            QStringLiteral("行人"), QStringLiteral("轻伤"), QStringLiteral("步行"), kCase,
                            QStringLiteral("同意")};
    return rows;
}

// The number of party rows decides which persons rows the document prints, as the two callers
// below describe.
DocumentPrint simpleProcedureWith(CaseDatabase &data, const QString &text, int parties)
{
    Recordset cases;
    openCase(data, cases);
    SimpleProcedureBoxes b;
    b.parties = simpleProcedureParties(parties);
    b.casualties = simpleProcedureCasualties();
    b.authority = QStringLiteral("城关交警中队");
    b.officer = QStringLiteral("王警官");
    b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    b.place = QStringLiteral("东街路口");
    b.weather = QStringLiteral("晴");
    b.facts = text;
    b.mediation = text;
    b.year = QStringLiteral("2005");
    b.month = QStringLiteral("4");
    b.day = QStringLiteral("9");
    return recorded([&](DocPrinter &p) { printSimpleProcedure(p, b, cases); }, {text, text});
}

// Two parties and two casualties: the parties' rows and the first
// casualty's.
DocumentPrint simpleProcedure(CaseDatabase &data, const QString &text)
{
    return simpleProcedureWith(data, text, 2);
}

// One party and two casualties: both casualties' rows.
DocumentPrint simpleProcedureCasualtyRows(CaseDatabase &data, const QString &text)
{
    return simpleProcedureWith(data, text, 1);
}

DocumentPrint meetingRecord(CaseDatabase &data, const QString &text)
{
    Recordset cases;
    openCase(data, cases);
    MeetingRecordPage b;
    b.start = QDateTime(QDate(2005, 4, 9), QTime(9, 0));
    b.end = b.start.addSecs(3600);
    b.place = QStringLiteral("调解室");
    b.officer1 = QStringLiteral("李承办");
    b.officer2 = QStringLiteral("王协办");
    b.record.freeText = text;
    return recorded(
        [&](DocPrinter &p) {
            if (!printMeetingRecord(p, data.db(), cases, b).restLeft)
                return;
            // At most 80 continuation pages. The loop returns as soon as one page reports nothing
            // left.
            for (int page = 0; page < 80; ++page) {
                cases.requery();
                if (!printMeetingContinuation(p, data.db(), cases).restLeft)
                    return;
            }
        },
        {text});
}

// Needs no database. The two interview documents share this sheet and differ only in kind, and the
// sheet's text is the one stored copy.
DocumentPrint interviewRecord(InterviewRecordKind kind, const QString &text)
{
    InterviewSheet sheet;
    sheet.text = text;
    sheet.interviewer = QStringLiteral("李承办");
    sheet.recorder = QStringLiteral("王协办");
    sheet.date = QDate(2005, 3, 8);
    sheet.start = QDateTime(sheet.date, QTime(9, 0));
    sheet.end = sheet.start.addSecs(3600);
    sheet.unitName = kUnit;
    sheet.subUnitName = QStringLiteral("事故中队");
    return recorded([&](DocPrinter &p) { printInterviewRecord(p, kind, sheet); }, {text});
}

DocumentPrint inquiry(CaseDatabase &, const QString &text)
{
    return interviewRecord(InterviewRecordKind::Inquiry, text);
}

DocumentPrint interrogation(CaseDatabase &, const QString &text)
{
    return interviewRecord(InterviewRecordKind::Interrogation, text);
}

// Report content, losses and facts all hold the text. filingRegister lists two copies and
// acceptanceRegister one.
FilingBoxes filingBoxes(const QString &text)
{
    FilingBoxes b;
    b.caseNumber = kCase;
    b.cause = kDefaultCause;
    b.reportWay = QStringLiteral("电话");
    b.reportTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    b.reportContent = text;
    b.place = QStringLiteral("城关镇东街路口");
    b.losses = text;
    b.reporterName = QStringLiteral("张三");
    b.opinion = QStringLiteral("同意立案");
    b.officer = QStringLiteral("李承办");
    b.officer2 = QStringLiteral("王协办");
    b.filingYear = QStringLiteral("2005");
    b.filingMonth = QStringLiteral("3");
    b.filingDay = QStringLiteral("7");
    b.facts = text;
    b.partyName = QStringLiteral("张三");
    return b;
}

DocumentPrint filingRegister(CaseDatabase &, const QString &text)
{
    const FilingBoxes b = filingBoxes(text);
    return recorded([&](DocPrinter &p) { printFilingRegister(p, b); }, {text, text});
}

DocumentPrint acceptanceRegister(CaseDatabase &data, const QString &text)
{
    Recordset cases;
    openCase(data, cases);
    const FilingBoxes b = filingBoxes(text);
    return recorded([&](DocPrinter &p) { Setpla(p, b, cases); }, {text});
}

// Five boxes hold the text, so five copies are listed.
DocumentPrint report(CaseDatabase &, const QString &text)
{
    ReportPrintout r;
    r.countyName = QStringLiteral("某县");
    r.title = QStringLiteral("张三与李四交通事故一案的调查综合报告");
    r.introduction = QStringLiteral("2005年3月7日，在城关镇东街路口发生一起交通事故。");
    r.parties = text;
    r.consequences = text;
    r.course = text;
    r.responsibility = text;
    r.opinion = text;
    r.share = QStringLiteral("张三全部");
    r.officer = QStringLiteral("李承办");
    r.secondOfficer = QStringLiteral("王协办");
    r.year = QStringLiteral("2005");
    r.month = QStringLiteral("4");
    r.day = QStringLiteral("9");
    return recorded([&](DocPrinter &p) { printReport(p, r); }, {text, text, text, text, text});
}

// What a single-line box holds when an officer types a long value: the
// typed text on one line.
QString oneLine(const QString &text)
{
    // Removes only CRLF pairs, so the empty line between paragraphs goes too: "a\r\n\r\nb" becomes
    // "ab". The copy is needed because remove() changes its string in place.
    return QString(text).remove(QStringLiteral("\r\n"));
}

// Every single-line box of the vehicle documents gets the text as one line.
VehicleBoxes vehicleBoxes(const QString &text)
{
    VehicleBoxes b;
    b.partyName = oneLine(text);
    b.sex = QStringLiteral("男");
    b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    b.inspected = b.accidentTime;
    b.place = oneLine(text);
    b.hasParty = true;
    b.xm = oneLine(text);
    b.nl = QStringLiteral("35");
    b.dwdz = oneLine(text);
    return b;
}

DocumentPrint nonMotorReport(CaseDatabase &, const QString &text)
{
    VehicleBoxes b = vehicleBoxes(text);
    b.nonMotorType = oneLine(text);
    b.nonMotorPlate = oneLine(text);
    b.size = oneLine(text);
    b.stamp = oneLine(text);
    // combo6 slots 162 to 170, 198 and 199 get the one-line text.
    for (int i = 162; i <= 170; ++i)
        b.combo6[i] = oneLine(text);
    b.combo6[198] = oneLine(text);
    b.combo6[199] = oneLine(text);
    // Slot 169 is overwritten after the loop with the multi-line text. It is the one box with line
    // breaks and the one stored copy.
    b.combo6[169] = text;
    return recorded([&](DocPrinter &p) { printNonMotorReport(p, b); }, {text});
}

DocumentPrint vehiclePhotoCover(CaseDatabase &, const QString &text)
{
    VehicleBoxes b = vehicleBoxes(text);
    b.combo5[150] = oneLine(text);
    // Nothing is listed as stored, so the typed-text checks test only the layout of this print.
    return recorded([&](DocPrinter &p) { printPhotoCover(p, b); }, {});
}

DocumentPrint catalogue(CaseDatabase &data, const QString &text)
{
    // Three catalogue entries go into the database first. openCatalogue then reads them back for
    // the print.
    for (int serial = 1; serial <= 3; ++serial) {
        CatalogueEntry e;
        e.serial = QString::number(serial);
        e.maker = oneLine(text);
        e.name = oneLine(text);
        e.date = QDate(2005, 3, 7);
        e.pages = QStringLiteral("1-12");
        e.remark = oneLine(text);
        addCatalogueEntry(data.db(), kCase, e);
    }
    Recordset entries;
    openCatalogue(entries, data.db(), kCase);
    return recorded([&](DocPrinter &p) { printCatalogue(p, entries); }, {});
}

DocumentPrint readingSheet(CaseDatabase &, const QString &text)
{
    ReadingSheetBoxes b;
    b.caseYear = QStringLiteral("2005");
    b.caseNumber = kCase;
    b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    b.place = oneLine(text);
    b.officer = QStringLiteral("李承办");
    b.secondOfficer = QStringLiteral("王协办");
    return recorded([&](DocPrinter &p) { printReadingSheet(p, b); }, {});
}

DocumentPrint casePhotoCover(CaseDatabase &data, const QString &text)
{
    Recordset cases;
    openCase(data, cases, {{QStringLiteral("sgdd"), oneLine(text)}, {QStringLiteral("sxr"), oneLine(text)}});
    PhotoCoverBoxes b;
    b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    b.photoTime = b.accidentTime.addSecs(600);
    return recorded([&](DocPrinter &p) { printPhotoCover(p, b, cases); }, {});
}

DocumentPrint caseFileCover(CaseDatabase &data, const QString &text)
{
    Recordset cases;
    openCase(data, cases, {{QStringLiteral("sgdd"), oneLine(text)}, {QStringLiteral("cbr"), oneLine(text)}});
    return recorded([&](DocPrinter &p) { printCaseFileCover(p, cases); }, {});
}

PenaltyBoxes penaltyBoxes(const QString &text)
{
    PenaltyBoxes b;
    b.violation = 1;
    b.law = QStringLiteral("道路交通安全法");
    b.article = QStringLiteral("47");
    b.clause = QStringLiteral("1");
    b.penalty = QStringLiteral("罚款200元");
    b.fine = QStringLiteral("200");
    b.days = QStringLiteral("15");
    b.payPlace = oneLine(text);
    b.points = QStringLiteral("3");
    b.facts = text;
    b.approvalNumber = QStringLiteral("12");
    b.decisionNumber = QStringLiteral("34");
    b.partyName = oneLine(text);
    b.address = oneLine(text);
    b.phone = QStringLiteral("13800000000");
    b.idNumber = QStringLiteral("410100198001011234");
    b.licenceFile = QStringLiteral("410100123456");
    b.authority = oneLine(text);
    b.plate = QStringLiteral("豫A12345");
    b.travelMode = oneLine(text);
    b.caseYear = QStringLiteral("2005");
    b.caseNumber = kCase;
    b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    b.officer1 = QStringLiteral("李承办");
    b.officer2 = QStringLiteral("王协办");
    b.approvalYear = QStringLiteral("2005");
    b.approvalMonth = QStringLiteral("4");
    b.approvalDay = QStringLiteral("9");
    return b;
}

DocumentPrint approvalFront(CaseDatabase &data, const QString &text)
{
    Recordset parties;
    openParty(data, parties);
    const PenaltyBoxes b = penaltyBoxes(text);
    ApprovalTexts t = composeApproval(b);
    t.cause = oneLine(text);
    return recorded([&](DocPrinter &p) { Setpspb1(p, t, b, parties); }, {text});
}

DocumentPrint penaltyDecision(CaseDatabase &, const QString &text)
{
    const PenaltyBoxes b = penaltyBoxes(text);
    const DecisionTexts t = composeDecision(b, QStringLiteral("1"));
    return recorded([&](DocPrinter &p) { Setpjds1(p, t, b, PartyCopy); }, {text});
}

DocumentPrint serviceReceipt(CaseDatabase &data, const QString &text)
{
    Recordset parties;
    openParty(data, parties);
    ReceiptFields f;
    f[0] = oneLine(text);
    // Slot 0 and every slot from 1 to kReceiptBoxCount - 1 get the one-line text.
    for (int k = 1; k < kReceiptBoxCount; ++k)
        f[size_t(k)] = oneLine(text);
    // The prefix and number slots are set after the loop, so their fixed values replace the text.
    f[kPrefixField] = kCase;
    f[kNumberField] = QStringLiteral("2005");
    return recorded([&](DocPrinter &p) { Setpjdshz(p, f, &parties); }, {});
}

DocumentPrint termination(CaseDatabase &, const QString &text)
{
    TerminationBoxes b;
    b.number = kCase;
    b.party = oneLine(text);
    b.otherSide = oneLine(text);
    b.reason = text;
    b.year = QStringLiteral("2005");
    b.month = QStringLiteral("4");
    b.day = QStringLiteral("9");
    b.place = oneLine(text);
    b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    return recorded([&](DocPrinter &p) { printTermination(p, b); }, {});
}

DocumentPrint mediationPlan(CaseDatabase &, const QString &text)
{
    PlanBoxes b;
    b.variant = PlanVariant::Party;
    b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    b.place = oneLine(text);
    b.officer1 = QStringLiteral("李承办");
    b.officer2 = QStringLiteral("王协办");
    // kPlanPartyRows identical party rows, one for each row the plan holds.
    for (int i = 0; i < kPlanPartyRows; ++i)
        b.parties << PlanPerson{oneLine(text), QStringLiteral("男"), QStringLiteral("35岁"), oneLine(text),
                                QStringLiteral("驾驶小型普通客车"), QStringLiteral("主要责任"), QStringLiteral("十级")};
    // Sixteen items of 1200 add up to 19200, the total set on the next line.
    b.items = QStringList(16, QStringLiteral("1200"));
    b.total = QStringLiteral("19200");
    b.person = oneLine(text);
    b.shares = QStringLiteral("甲方承担70%，乙方承担30%");
    return recorded([&](DocPrinter &p) { printMediationPlan(p, b); }, {});
}

// A fixed form that reads no values. documents() marks it blank.
DocumentPrint approvalReverse(CaseDatabase &, const QString &)
{
    return recorded([&](DocPrinter &p) { printApprovalReverse(p); }, {});
}


// Ordinary values of every kind, as officers type them, in two sets: the
// longer forms (a minority name, an autonomous county, an address in
// Chinese numerals, a unit of 21 characters) and the plain ones (a
// 4-character name, a county of 3, house numbers in digits, a unit of 20).
struct OrdinarySet {
    // The set's name, used in the data row names of ordinaryValues.
    const char *name;
    QString person;
    QString address;
    QString place;
    QString county;
    QString idNumber;
    QString unit;
};

const QList<OrdinarySet> &ordinarySets()
{
    // Three sets. longValues and numbersAtCuts use only the first.
    static const QList<OrdinarySet> sets = {
        {"long forms", QStringLiteral("阿卜杜热合曼·买买提"), QStringLiteral("江苏省南京市玄武区中山路十八号院三单元五零二室"),
         QStringLiteral("郑州市金水区东风路与文化路交叉口以北五十米处的北侧非机动车道内"),
         QStringLiteral("金平苗族瑶族傣族自治县"), QStringLiteral("32010519780211301X"),
         QStringLiteral("孟连傣族拉祜族佤族自治县公安局交通警察大队")},
        {"plain forms", QStringLiteral("欧阳明辉"), QStringLiteral("郑州市金水区建设路20号院3号楼2单元502室"),
         QStringLiteral("107国道K695+300米处（郑州市惠济区古荥镇黄河大桥南）"), QStringLiteral("固始县"),
         QStringLiteral("320105197802113011"), QStringLiteral("郑州市公安局交通警察支队金水大队事故中队")},
        // A name of three parts: each part fits a row, yet two rows hold
        // the whole only where the cut falls as the rows need it.
        {"three-part names", QStringLiteral("艾力·阿卜杜·热合曼"), QStringLiteral("郑州市金水区建设路20号院3号楼2单元502室"),
         QStringLiteral("郑州市金水区东风路与文化路交叉口"), QStringLiteral("固始县"),
         QStringLiteral("320105197802113011"), QStringLiteral("郑州市公安局交通警察支队金水大队事故中队")},
    };
    return sets;
}

// The ordinary value of a box: its kind's, or for a number the sort its
// box names; texts and dates keep the document's own value when it is an
// entry, not the fixture's paragraph.
QString ordinaryValue(const OrdinarySet &set, const QString &box, ValueKind kind, const QString &own)
{
    switch (kind) {
    case ValueKind::Name: return set.person;
    case ValueKind::Address: return set.address;
    case ValueKind::Place: return set.place;
    case ValueKind::County: return set.county;
    case ValueKind::Unit: return set.unit;
    case ValueKind::Phone: return QStringLiteral("13812345678、0371-65432100");
    // If the document's own value contains a number, every match is replaced and the rest is kept:
    // " 1200元" becomes " 234567.89元". Otherwise the bare amount is returned.
    case ValueKind::Amount: {
        // The amount in the document's own form (" 1200元").
        static const QRegularExpression number(QStringLiteral("[0-9]+(\\.[0-9]+)?"));
        const QString amount = QStringLiteral("234567.89");
        return own.contains(number) ? QString(own).replace(number, amount) : amount;
    }
    case ValueKind::Number:
        // Checked in this order: a box whose name matches more than one test gets the first match.
        if (box.contains(QStringLiteral("身份证")) || box.contains(QStringLiteral("证号")))
            return set.idNumber;
        if (box.contains(QStringLiteral("发动机")))
            return QStringLiteral("4G63S4M123456（已更换）");
        if (box.contains(QStringLiteral("车架")))
            return QStringLiteral("LSVAB41Z7E2123456");
        if (box.contains(QStringLiteral("车牌")) || box.contains(QStringLiteral("车号")))
            return QStringLiteral("豫AD12345");
        // A short own value such as "12" is kept. An empty one, or one over 20 characters (the
        // fixture's paragraph), becomes the case number.
        return own.isEmpty() || charCount(own) > 20 ? QStringLiteral("200500012") : own;
    case ValueKind::Text:
    case ValueKind::Date: break;
    }
    // The fixture fills every typed box with one long paragraph; in a box of
    // one or two rows an officer types a short entry of the box's sort.
    if (charCount(own) <= 20)
        return own;
    // A date box gets a fixed date-time string in the compact 年月日时分 form.
    if (kind == ValueKind::Date)
        return QStringLiteral("2026年12月15日10时30分");
    if (box.contains(QStringLiteral("文书名称")))
        return QStringLiteral("道路交通事故认定书（金公交认字〔2026〕第00012号）");
    // Any other long text box gets a short phrase.
    return QStringLiteral("由其配偶代收");
}

// A value no box holds on its rows at the legible size.
QString longValue(const QString &ordinary)
{
    // Appends the 7-character marker and the value again until there are at least 120 characters.
    // A 10-character value grows by 17 per round: 10, 27, …, 112, then 129 after seven rounds.
    QString text = ordinary;
    while (charCount(text) < 120)
        text += QStringLiteral("超出方框的长值") + ordinary;
    return text;
}

// What a probed print gave its boxes.
struct Probed {
    // The box name the probe was called with, and the value it returned.
    QString box;
    QString value;
};


struct Document {
    // Names both the data row and the document looked up by name in pdfReadBack_data,
    // numbersAtCuts_data and accidentTimeForms.
    const char *name;
    DocumentRun run;
    // Interview documents get typedInterview() in place of typedText().
    bool interview = false;
    bool continues = false; // a long text goes on over continuation pages
    bool blank = false;     // a fixed form: it prints nothing typed
};


const QList<Document> &documents()
{
    // The order here gives each document's index in the data rows.
    static const QList<Document> list = {
        {"受理登记表", acceptanceRegister},
        {"立案登记表", filingRegister},
        {"综合报告", report, false, true},
        {"交通事故认定书", generalDetermination},
        {"事故认定书(简易)", simpleDetermination},
        {"通案活页卡", conferenceCard},
        {"认定书拟稿纸", draftSheet},
        {"交通事故处理审批表", generalApprovalForm},
        {"车辆技术鉴定书", technicalReport},
        {"简易程序处理审批表", simpleApprovalFill},
        {"公安行政处罚告知笔录", notificationRecord},
        {"公安行政处罚审批表(反面)", approvalBack},
        {"现场勘查笔录", siteRecord, false, true},
        {"调解书", agreement, false, true},
        {"简易程序处理书", simpleProcedure},
        {"简易程序处理书(两名伤亡人员)", simpleProcedureCasualtyRows},
        {"调解记录", meetingRecord, false, true},
        {"询问笔录", inquiry, true, true},
        {"讯问笔录", interrogation, true, true},
        {"非机动车验车鉴定书", nonMotorReport},
        {"交通事故检验照片封面", vehiclePhotoCover},
        {"交通事故案卷目录", catalogue},
        {"交通事故案卷阅卷处理单", readingSheet},
        {"交通事故照片封面", casePhotoCover},
        {"交通事故案卷封面", caseFileCover},
        {"公安行政处罚审批表(正面)", approvalFront},
        {"公安交通管理行政处罚决定书", penaltyDecision},
        {"送达回执", serviceReceipt},
        {"交通事故损害赔偿调解终结书", termination},
        {"交通事故损害赔偿调解方案", mediationPlan},
        {"交通事故处理审批表(反面)", approvalReverse, false, false, true},
    };
    return list;
}

void documentRows()
{
    // One row per document, named after it, holding its index in documents().
    QTest::addColumn<int>("index");
    for (int i = 0; i < documents().size(); ++i)
        QTest::newRow(documents().at(i).name) << i;
}

// A message in English: any Latin letter in its text.
bool english(const QStringList &messages)
{
    // Only ASCII letters count. Digits, Chinese text and full-width marks pass.
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const QString &m : messages)
        if (m.contains(latin))
            return true;
    return false;
}

// The words pdftotext reads back from a PDF file, with their boxes (points).
struct PdfWord {
    QRectF box;
    QString text;
};

QList<PdfWord> pdfWords(const QString &file)
{
    // Runs pdftotext with -bbox, writing to standard output, and waits up to 30 seconds. If the
    // tool fails or is absent, the output is empty and no words come back.
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    tool.waitForFinished(30000);
    // The lazy (.*?) stops each match at the first </word>, so adjacent words stay separate.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">(.*?)</word>"));
    QList<PdfWord> words;
    for (const QRegularExpressionMatch &m : word.globalMatch(QString::fromUtf8(tool.readAllStandardOutput()))) {
        // from is the top-left corner and to the bottom-right, in points.
        const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
        words << PdfWord{QRectF(from, to), m.captured(5)};
    }
    return words;
}

// The text without the characters the PDF reader cannot name (Extension B).
QString basicPlaneOnly(const QString &text)
{
    // Drops every surrogate code unit, so an Extension B character such as the typed surname goes
    // as a whole pair.
    QString out;
    for (QChar c : text)
        if (!c.isSurrogate())
            out += c;
    return out;
}

} // namespace

// Each slot with a _data partner runs once per row added there.
class DocumentLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void typedTexts_data() { documentRows(); }
    void typedTexts();
    void longText_data() { documentRows(); }
    void longText();
    void pdfReadBack_data();
    void pdfReadBack();
    void ordinaryValues_data();
    void ordinaryValues();
    void longValues_data() { documentRows(); }
    void longValues();
    void numbersAtCuts_data();
    void numbersAtCuts();
    void accidentTimeForms_data();
    void accidentTimeForms();

private:
    // Runs one document with every value it fits passed through value, and records each box and
    // value in values.
    DocumentPrint probed(const Document &doc, const std::function<QString(const QString &, ValueKind, const QString &)> &value,
                         QList<Probed> *values);
};

void DocumentLayoutTest::typedTexts()
{
    QFETCH(int, index);
    const Document &doc = documents().at(index);
    CaseDatabase data;
    // The texts of the multi-line boxes as typed: the interview for interview records, the
    // numbered findings for the rest.
    const DocumentPrint print = doc.run(data, doc.interview ? typedInterview() : typedText());
    QVERIFY2(!print.jobs.isEmpty(), "nothing printed");
    QVERIFY2(!english(print.messages), qPrintable(print.messages.join(u'\n')));
    QStringList faults;
    for (const RecordedJob &job : print.jobs)
        faults << layoutFaults(job);
    for (const QString &stored : print.stored)
        faults << missingText(allPages(print.jobs), stored);
    // Empty strings from layoutFaults and missingText are dropped, so only real findings fail the
    // check.
    faults.removeAll(QString());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void DocumentLayoutTest::longText()
{
    QFETCH(int, index);
    const Document &doc = documents().at(index);
    QString text;
    // The typed text repeated, with a line break after each copy, until it reaches at least 10,000
    // characters.
    while (charCount(text) < 10000)
        text += (doc.interview ? typedInterview() : typedText()) + QStringLiteral("\r\n");
    CaseDatabase data;
    const DocumentPrint print = doc.run(data, text);
    QVERIFY2(!english(print.messages), qPrintable(print.messages.join(u'\n')));
    QVERIFY2(!print.jobs.isEmpty(), "nothing printed");
    QStringList faults;
    for (const RecordedJob &job : print.jobs)
        faults << layoutFaults(job);
    // Three outcomes. A blank form is checked for layout only. A form without continuation pages
    // must have shown the cut question. A continuing form must show the whole text over all its
    // pages.
    if (doc.blank) {
        // Nothing typed: nothing to go on or to cut.
    } else if (!doc.continues) {
        // Without continuation pages the print asks before it cuts.
        if (print.messages.filter(QStringLiteral("太长，超出部分将不能打印，继续打印吗？")).isEmpty())
            faults << QStringLiteral("cut without asking: ") + print.messages.join(u'\n');
    } else {
        faults << missingText(allPages(print.jobs), text);
    }
    faults.removeAll(QString());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void DocumentLayoutTest::pdfReadBack_data()
{
    QTest::addColumn<int>("index");
    // A name missing from documents() simply gives no row.
    for (const char *name : {"交通事故认定书", "现场勘查笔录", "询问笔录"})
        for (int i = 0; i < documents().size(); ++i)
            if (qstrcmp(documents().at(i).name, name) == 0)
                QTest::newRow(name) << i;
}

// The paper itself, read back: no two words drawn over each other, and the
// typed text there whole.
void DocumentLayoutTest::pdfReadBack()
{
    QFETCH(int, index);
    const Document &doc = documents().at(index);
    // The temporary folder and its PDF files are deleted when folder leaves scope.
    QTemporaryDir folder;
    // With pdfFolder set, recorded() makes no PrintRecorder. The environment variable sends the
    // print to the same folder. Both are cleared after the run so later tests record again.
    pdfFolder() = folder.path();
    qputenv("TOLLVANE_PRINT_TO", folder.path().toUtf8());
    CaseDatabase data;
    const QString text = doc.interview ? typedInterview() : typedText();
    doc.run(data, text);
    qunsetenv("TOLLVANE_PRINT_TO");
    pdfFolder().clear();
    // Files sorted by name, so pages are read in that order.
    const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    QString all;
    for (const QString &file : files) {
        const QList<PdfWord> words = pdfWords(QDir(folder.path()).filePath(file));
        // Words meet by less than 3 points where a label's colon cell
        // touches its value; values fill the underscores of fill-in lines.
        const auto fillIn = [](const PdfWord &w) { return w.text.contains(QStringLiteral("__")); };
        for (qsizetype i = 0; i < words.size(); ++i) {
            if (fillIn(words.at(i)))
                continue;
            all += words.at(i).text;
            // Every pair of words is compared once, j always after i.
            for (qsizetype j = i + 1; j < words.size(); ++j) {
                if (fillIn(words.at(j)))
                    continue;
                const QRectF both = words.at(i).box.intersected(words.at(j).box);
                // A meeting under 3 points in width or in height passes. Disjoint boxes intersect
                // in an empty rectangle of zero size, so they pass too.
                QVERIFY2(both.width() < 3 || both.height() < 3,
                         qPrintable(words.at(i).text + QStringLiteral(" over ") + words.at(j).text));
            }
        }
    }
    // The words are joined without spaces, so the typed text must appear in reading order, without
    // its Extension B characters.
    QVERIFY2(all.contains(basicPlaneOnly(inkOf(text))), qPrintable(all));
}

// A value printed whole: on one run of texts, or, as a long record goes on
// over continuation pages behind their titles, row after row in order.
bool printedWhole(const DocumentPrint &print, const QString &paper, const QString &value)
{
    // Whole either as one run of the paper's text or, failing that, by missingText over all pages
    // in order.
    return paper.contains(inkOf(value)) || missingText(allPages(print.jobs), value).isEmpty();
}

// A probed run is sound when it shows no fault.
void verifyProbedRun(QStringList faults)
{
    faults.removeAll(QString());
    // The same fault from several boxes is reported once.
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

DocumentPrint DocumentLayoutTest::probed(const Document &doc,
                                         const std::function<QString(const QString &, ValueKind, const QString &)> &value,
                                         QList<Probed> *values)
{
    // The probe captures value and values by reference, so it is valid only inside this call. That
    // is why it is cleared before the return.
    valueProbe() = [&](const QString &box, ValueKind kind, const QString &own) {
        const QString v = value(box, kind, own);
        *values << Probed{box, v};
        return v;
    };
    CaseDatabase data;
    // The same typed texts as typedTexts, so only the probed single values differ.
    const DocumentPrint print = doc.run(data, doc.interview ? typedInterview() : typedText());
    valueProbe() = nullptr;
    return print;
}

void DocumentLayoutTest::ordinaryValues_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("set");
    // One row for each document and set: 31 documents and 3 sets give 93 rows.
    for (int i = 0; i < documents().size(); ++i)
        for (int k = 0; k < ordinarySets().size(); ++k)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QString::fromUtf8(documents().at(i).name),
                                                                  QString::fromUtf8(ordinarySets().at(k).name))))
                << i << k;
}

// Every box given an ordinary value of its kind prints it whole, asks
// nothing, and overprints nothing.
void DocumentLayoutTest::ordinaryValues()
{
    QFETCH(int, index);
    QFETCH(int, set);
    const Document &doc = documents().at(index);
    const OrdinarySet &ordinary = ordinarySets().at(set);
    QList<Probed> values;
    const DocumentPrint print = probed(doc, [&](const QString &box, ValueKind kind, const QString &own) {
        return ordinaryValue(ordinary, box, kind, own);
    }, &values);
    QStringList faults;
    for (const RecordedJob &job : print.jobs)
        faults << layoutFaults(job);
    // Any message containing 太长 is a fault: ordinary values must fit without asking.
    faults << print.messages.filter(QStringLiteral("太长"));
    const QString paper = printedText(allPages(print.jobs));
    for (const Probed &v : values)
        if (!printedWhole(print, paper, v.value))
            faults << QStringLiteral("《%1》 not whole: %2").arg(v.box, v.value);
    verifyProbedRun(faults);
}

// Every box given a value longer than it holds prints it whole or asks,
// naming the box, and prints what fits after Yes without overprinting.
void DocumentLayoutTest::longValues()
{
    QFETCH(int, index);
    const Document &doc = documents().at(index);
    QList<Probed> values;
    const DocumentPrint print = probed(doc, [&](const QString &box, ValueKind kind, const QString &own) {
        // Long values are built from the first set, the long forms.
        return longValue(ordinaryValue(ordinarySets().first(), box, kind, own));
    }, &values);
    QStringList faults;
    for (const RecordedJob &job : print.jobs)
        faults << layoutFaults(job);
    const QString paper = printedText(allPages(print.jobs));
    for (const Probed &v : values) {
        // The exact question naming this box. A question naming a different box does not count.
        const QString question = QStringLiteral("《%1》太长，超出部分将不能打印，继续打印吗？").arg(v.box);
        // A fault only when the value is neither whole on the paper nor asked about.
        if (!printedWhole(print, paper, v.value) && !print.messages.contains(question))
            faults << QStringLiteral("《%1》 cut without asking").arg(v.box);
    }
    verifyProbedRun(faults);
}

// A value with a number wherever a cut after so many characters may fall:
// shift characters, then amounts, kilometre posts and fines, each number
// different from every other one printed, each followed by a closing mark.
QString numberedValue(int shift, int units)
{
    // The serial is static and grows with every unit of every call, so each number differs from
    // the others printed. The moduli fix the widths: amounts 10000 to 99999, posts K100 to K999,
    // fines 1000 to 9999. Serial 1 gives "损失10001元；".
    static int serial = 0;
    // A lead of shift 东 characters moves where each number falls against the row's cut.
    QString value(shift, QChar(u'东'));
    for (int i = 0; i < units; ++i) {
        ++serial;
        // The three kinds take turns, one per unit.
        switch (i % 3) {
        case 0: value += QStringLiteral("损失%1元；").arg(10000 + serial % 90000); break;
        case 1: value += QStringLiteral("K%1+300处，").arg(100 + serial % 900); break;
        default: value += QStringLiteral("罚款%1元、").arg(1000 + serial % 9000); break;
        }
    }
    return value;
}

// The numbers of a text: runs of letters and digits, with the marks
// inside a number (K695+300).
QStringList numbersOf(const QString &text)
{
    // A run of letters and digits, joined through any single . + / : or - inside it: "K695+300" is
    // one match, and "10001" in "损失10001元" another.
    static const QRegularExpression number(QStringLiteral("[A-Za-z0-9]+(?:[.+/:-][A-Za-z0-9]+)*"));
    QStringList numbers;
    for (const QRegularExpressionMatch &m : number.globalMatch(text))
        numbers << m.captured();
    return numbers;
}

bool startsWithClosingMark(const QString &row)
{
    // True when the row's first character is a closing mark, full-width or ASCII. An empty row is
    // never one.
    return !row.isEmpty() && QStringLiteral("，。、；：）」』》！？,.;:)!?").contains(row.front());
}

// The documents that cut a value after a count of characters (or of width
// units) onto the rows their forms give it, and the agreement, whose damage
// clause is cut where the form's width is reached with its closing 「；」.
void DocumentLayoutTest::numbersAtCuts_data()
{
    // Documents are picked by name. A name not in documents() gives no row.
    static const QStringList counting = {
        QStringLiteral("事故认定书(简易)"), QStringLiteral("交通事故损害赔偿调解终结书"),
        QStringLiteral("简易程序处理审批表"), QStringLiteral("简易程序处理书"),
        QStringLiteral("简易程序处理书(两名伤亡人员)"), QStringLiteral("公安行政处罚审批表(正面)"),
        QStringLiteral("送达回执"), QStringLiteral("交通事故认定书"), QStringLiteral("通案活页卡"),
        QStringLiteral("受理登记表"), QStringLiteral("交通事故案卷封面"), QStringLiteral("调解书")};
    QTest::addColumn<int>("index");
    for (int i = 0; i < documents().size(); ++i)
        if (counting.contains(QString::fromUtf8(documents().at(i).name)))
            QTest::newRow(documents().at(i).name) << i;
}

// Texts, places and addresses with numbers in them, led by 0 to 9
// characters and one to three numbers long, so that a cut after any count
// of characters meets a number or a closing mark in one of them: every
// number prints whole on one row, and no row of a value starts with a
// closing mark. A value the print asked to cut is checked for its rows
// only.
void DocumentLayoutTest::numbersAtCuts()
{
    QFETCH(int, index);
    const Document &doc = documents().at(index);
    QStringList faults;
    // 3 unit counts times 10 shifts: thirty probed prints per document.
    for (int units = 1; units <= 3; ++units) {
        for (int shift = 0; shift < 10; ++shift) {
            QList<Probed> values;
            QSet<QString> numbered;
            const DocumentPrint print = probed(doc, [&](const QString &box, ValueKind kind, const QString &own) {
                // Only text, place and address boxes get numbered values. Every other box keeps an
                // ordinary value from the first set.
                if (kind != ValueKind::Text && kind != ValueKind::Place && kind != ValueKind::Address)
                    return ordinaryValue(ordinarySets().first(), box, kind, own);
                const QString value = numberedValue(shift, units);
                // Remembered, so only these values are checked below.
                numbered.insert(value);
                return value;
            }, &values);
            // Every text drawn on every page, as ink, each one taken to be a row.
            QStringList rows;
            for (const RecordedJob &job : print.jobs)
                for (const RecordedPage &page : job.pages)
                    for (const PrintedText &t : page.texts)
                        rows << inkOf(t.text);
            for (const Probed &v : values) {
                if (!numbered.contains(v.value))
                    continue;
                const QString ink = inkOf(v.value);
                for (const QString &row : rows)
                    if (startsWithClosingMark(row) && ink.contains(row))
                        faults << QStringLiteral("《%1》 row 「%2」 of 「%3」").arg(v.box, row, v.value);
                // A value the print asked to cut loses its tail, so only its row starts are
                // checked.
                if (print.messages.contains(QStringLiteral("《%1》太长，超出部分将不能打印，继续打印吗？").arg(v.box)))
                    continue;
                // Each number must lie inside a single row. A number found on no row was split
                // across a cut.
                for (const QString &number : numbersOf(v.value))
                    if (std::none_of(rows.cbegin(), rows.cend(), [&](const QString &row) { return row.contains(number); }))
                        faults << QStringLiteral("《%1》 number %2 split: 「%3」").arg(v.box, number, v.value);
            }
        }
    }
    verifyProbedRun(faults);
}


void DocumentLayoutTest::accidentTimeForms_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("otherForm");
    // The spaced form has two spaces on each side of every unit. The compact form has none.
    const QString spaced = QStringLiteral("2005  年  3  月  7  日  9  时  5  分");
    const QString compact = QStringLiteral("2005年3月7日9时5分");
    // Each row names a document, the form it must print, and the form it must not.
    QTest::newRow("调解方案") << QStringLiteral("交通事故损害赔偿调解方案") << spaced << compact;
    QTest::newRow("调解书") << QStringLiteral("调解书") << QStringLiteral("2005  年  3  月  7  日  14  时  5  分")
                         << QStringLiteral("2005年3月7日14时5分");
    QTest::newRow("认定书") << QStringLiteral("交通事故认定书") << compact << spaced;
    QTest::newRow("拟稿纸") << QStringLiteral("认定书拟稿纸") << compact << spaced;
}

// The mediation papers and the determination's papers print the accident
// time each in their own form, in one program that links both.
void DocumentLayoutTest::accidentTimeForms()
{
    QFETCH(QString, document);
    QFETCH(QString, printed);
    QFETCH(QString, otherForm);
    // Found by name. The QVERIFY below fails the row if the name is missing.
    const auto doc = std::find_if(documents().begin(), documents().end(),
                                  [&](const Document &d) { return QString::fromUtf8(d.name) == document; });
    QVERIFY(doc != documents().end());
    CaseDatabase data;
    const DocumentPrint print = doc->run(data, typedText());
    QVERIFY2(!print.jobs.isEmpty(), "nothing printed");
    QStringList texts;
    // Only the first job's pages are read.
    for (const RecordedPage &page : print.jobs.first().pages)
        for (const PrintedText &t : page.texts)
            texts << t.text;
    const QString all = texts.join(u'\n');
    QVERIFY2(all.contains(printed), qPrintable(all));
    // The other form must not appear anywhere in the first job.
    QVERIFY2(!all.contains(otherForm), qPrintable(all));
}

// Registers the test class with the project's registry.
TV_REGISTER_TEST(DocumentLayoutTest)
#include "tst_documentlayout.moc"
