// The five mediation documents composed onto the recording page (target
// under 50 ms each) for a case with the most persons and the longest texts
// the documents take, on the 100,000-case fixture, beside the raw queries
// the plan and the meeting record run. Every question is answered Yes as
// soon as it shows; the time of showing it is included.
#include <benchmark/benchmark.h>

#include "programdatabase.h"
#include "widgetbenchmain.h"

#include "common/fixture.cpp"   // the fixture generator is part of the test support
#include "docprint/docprinter.h"
#include "mediation/agreementdocument.h"
#include "casefile/compensationitems.h"
#include "mediation/mediationplandocument.h"
#include "mediation/meetingrecorddocument.h"
#include "mediation/planpersons.h"
#include "mediation/simpleproceduredocument.h"
#include "mediation/terminationdocument.h"
#include "platform/connection.h"
#include "platform/recordingpage.h"
#include "platform/recordset.h"
#include "shell/appstate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

const QString kCase = QStringLiteral("209900001");
// Count of party rows caseDatabase inserts for kCase, and also the number of party rows handed to
// the simple procedure document.
constexpr int kParties = 10;
constexpr int kCasualties = 10;
// Passed to planPartyPositions and readPlanParties; planBoxes names its person 当事人6, the same name
// the insert loop gives the row with i = 6.
constexpr int kCurrentParty = 6;

// Presses Yes on every question while it lives.
class YesAnswerer {
public:
    // A zero-interval timer fires on every pass of the event loop, so a modal question opened by a
    // print call is answered at its first chance, and that wait stays inside the timed region.
    YesAnswerer()
    {
        m_timer.setInterval(0);
        // Acts only when the active modal widget is a QMessageBox; each tick clicks its Yes
        // button, and any other modal widget is left alone.
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Yes)->click();
        });
        // The timer is a member, so destroying the answerer destroys the timer and ends the
        // answering; its scope is the stretch in which questions get Yes.
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// Times print(printer) once per iteration on the recording page, every
// question answered Yes; the recorded pages are counted and cleared untimed.
template <typename Print>
void timePrinting(benchmark::State &state, Print print, const char *failure = "nothing printed")
{
    // Each print adds pages to the recorder; they are counted and cleared after every iteration so
    // jobs never pile up across iterations.
    tv::PrintRecorder recorder;
    tv::DocPrinter printer;
    YesAnswerer yes;
    for (auto _ : state) {
        // print returns whether anything was printed; a false result reports the failure text and
        // the break ends the run without further iterations.
        if (!print(printer)) {
            state.SkipWithError(failure);
            break;
        }
        // The page count and the clearing happen with the clock stopped, so only the print call is
        // measured.
        state.PauseTiming();
        // Overwritten each iteration, so the reported counter is the page count of the last
        // iteration.
        state.counters["pages"] = double(recorder.jobs().size());
        recorder.clear();
        state.ResumeTiming();
    }
}

// Repeats unit until the text is at least characters long, then cuts it to exactly that length.
// For example, the 13-character unit at 40 characters needs four repeats (52) and is cut to 40. A
// count of zero gives an empty string.
QString longText(const QString &unit, int characters)
{
    QString text;
    while (text.size() < characters)
        text += unit;
    return text.left(characters);
}

// Builds count equal paragraphs of the given length joined by CRLF, so the length is count ×
// characters + 2 × (count − 1). For example, 40 paragraphs of 100 give 4,000 + 78 = 4,078
// characters.
QString paragraphs(int count, int characters)
{
    QStringList p;
    for (int i = 0; i < count; ++i)
        p << longText(QStringLiteral("赔偿医疗费误工费护理费交通费共计人民币"), characters);
    return p.join(QStringLiteral("\r\n"));
}

// The case with its parties, added to the fixture once; the margins loaded.
tv::Connection &caseDatabase()
{
    // A function-local static set by an immediately invoked lambda, so the inserts run once per
    // process, on the first call. Every benchmark calls this before its loop, so that one-time
    // cost never falls inside a timed iteration.
    static tv::Connection &db = [] () -> tv::Connection & {
        programDatabase();
        tv::Connection &c = tv::openDbConnection();
        // A single sgxxzb row for kCase; every later query keyed by sgbh=? depends on it.
        c.execute(QStringLiteral("INSERT INTO sgxxzb (sgbh) VALUES (?)"), {kCase});
        // Each row gets zr1 = i, a distinct first sort key, so the plan's "order by zr1,jtfs"
        // returns the parties in the order 1 to 10. xb alternates through i % 2 and jtfs runs from
        // 12 to 21.
        for (int i = 1; i <= kParties; ++i)
            c.execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, xb, nl, dwdz, jtfs, zr, hwsh, zr1) "
                                     "VALUES (?,?,?,?,?,?,?,?,?)"),
                      {kCase, QStringLiteral("当事人%1").arg(i), i % 2, QStringLiteral("35"),
                       QStringLiteral("城关镇东街一百二十号附%1号").arg(i), 11 + i, QStringLiteral("主要"),
                       QStringLiteral("十级"), i});
        // Called inside the one-time initializer, after the party rows exist.
        tv::reloadMarginRecordset();
        return c;
    }();
    return db;
}

// Filled once, outside the timed loop. The items list starts as kCompensationFields, and its first
// kCompensationAmounts entries are replaced by amounts such as "123456.75" for i = 0. Entries 14
// and 15 are then overwritten with text. total is a fixed string and is not computed from the
// items.
tv::PlanBoxes planBoxes(tv::PlanVariant variant)
{
    tv::PlanBoxes b;
    b.variant = variant;
    b.accidentTime = QDateTime(QDate(2023, 3, 7), QTime(9, 5));
    b.place = longText(QStringLiteral("城关镇东街与人民路交叉路口"), 40);
    b.officer1 = QStringLiteral("李承办");
    b.officer2 = QStringLiteral("王协办");
    b.items = QStringList(tv::kCompensationFields);
    for (int i = 0; i < tv::kCompensationAmounts; ++i)
        b.items[i] = QString::number(123456 + i) + QStringLiteral(".75");
    b.items[14] = QStringLiteral("车辆停运损失费");
    b.items[15] = QStringLiteral("司法鉴定费用");
    b.total = QStringLiteral("1728475.5");
    b.person = QStringLiteral("当事人6");
    b.shares = longText(QStringLiteral("甲方承担百分之七十乙方承担百分之三十"), 30);
    b.casualty = tv::planCasualty(QStringLiteral("伤者"), QStringLiteral("女"), QStringLiteral("20"),
                                  QStringLiteral("城关镇东街一百二十一号"), QStringLiteral("自行车骑行"));
    return b;
}

// Opens the case's parties in the plan's order, then picks their positions with planPartyPositions
// from the variant, the row count (10 here) and kCurrentParty. It runs inside the timed lambda, so
// the list query counts toward the plan.
QList<tv::PlanPerson> readParties(tv::Connection &db, tv::PlanVariant variant)
{
    tv::Recordset parties;
    parties.open(db, QStringLiteral("SELECT * From sgdsrb Where sgbh=? order by zr1,jtfs"), {kCase},
                 tv::LockType::Optimistic);
    return tv::readPlanParties(parties, db,
                               tv::planPartyPositions(variant, parties.recordCount(), kCurrentParty), kCurrentParty);
}

// The plan: the party list read, the rows looked up, the page drawn.
void BM_MediationPlan(benchmark::State &state)
{
    tv::Connection &db = caseDatabase();
    // range(0) carries the PlanVariant as an int taken from the Arg list below, and is converted
    // back here.
    const auto variant = tv::PlanVariant(state.range(0));
    tv::PlanBoxes b = planBoxes(variant);
    timePrinting(state, [&](tv::DocPrinter &printer) {
        // The party list is read again on every iteration, so each timed plan includes its reads,
        // matching BM_RawPlanQueries.
        b.parties = readParties(db, variant);
        return tv::printMediationPlan(printer, b);
    });
}
// One run for each of the three variants.
BENCHMARK(BM_MediationPlan)
    ->ArgName("variant")
    ->Arg(int(tv::PlanVariant::Party))
    ->Arg(int(tv::PlanVariant::AllParties))
    ->Arg(int(tv::PlanVariant::Casualty))
    ->Unit(benchmark::kMillisecond);

// The plan's reads plainly: the party list and three travel-mode names.
void BM_RawPlanQueries(benchmark::State &state)
{
    tv::Connection &db = caseDatabase();
    for (auto _ : state) {
        tv::Recordset parties;
        parties.open(db, QStringLiteral("SELECT * From sgdsrb Where sgbh=? order by zr1,jtfs"), {kCase});
        // Three scalar lookups in cllxb by dm, with the codes passed as text; DoNotOptimize keeps
        // the results from being discarded.
        for (int code : {12, 13, 17})
            benchmark::DoNotOptimize(db.scalar(QStringLiteral("SELECT cllx FROM cllxb WHERE dm=? ORDER BY id LIMIT 1"),
                                               {QString::number(code)}));
    }
}
BENCHMARK(BM_RawPlanQueries)->Unit(benchmark::kMillisecond);

// Builds columns cells from the unit with k appended; cell 5 is 18 characters long and the others
// are 12. For example, for k = 3 the unit is 11 characters long, so two repeats are cut to 12.
QStringList personCells(int k, int columns)
{
    QStringList cells;
    for (int c = 0; c < columns; ++c)
        cells << longText(QStringLiteral("城关镇东街一百二十号") + QString::number(k), c == 5 ? 18 : 12);
    return cells;
}

void BM_SimpleProcedureDocument(benchmark::State &state)
{
    tv::Connection &db = caseDatabase();
    tv::Recordset cases;
    // Opened once, outside the loop; every iteration prints from the same cases recordset.
    cases.open(db, QStringLiteral("SELECT * From sgxxzb Where sgbh=?"), {kCase}, tv::LockType::Optimistic);
    tv::SimpleProcedureBoxes b;
    b.authority = QStringLiteral("某县公安局交通警察大队城关中队");
    b.officer = QStringLiteral("李承办");
    b.accidentTime = QDateTime(QDate(2023, 3, 7), QTime(9, 5));
    b.place = longText(QStringLiteral("城关镇东街与人民路交叉路口"), 40);
    b.weather = QStringLiteral("晴");
    // Ten party rows of 11 cells and ten casualty rows of 9 cells.
    for (int k = 0; k < kParties; ++k)
        b.parties << personCells(k, 11);
    for (int k = 0; k < kCasualties; ++k)
        b.casualties << personCells(k, 9);
    b.facts = paragraphs(1, 400);
    // The range-for fills every element of shares, whatever number of elements the type holds.
    for (QString &share : b.shares)
        share = QStringLiteral("主要责任");
    b.mediation = paragraphs(6, 120);
    b.year = QStringLiteral("2023");
    b.month = QStringLiteral("4");
    b.day = QStringLiteral("1");
    timePrinting(state, [&](tv::DocPrinter &printer) {
        return tv::printSimpleProcedure(printer, b, cases);
    });
}
BENCHMARK(BM_SimpleProcedureDocument)->Unit(benchmark::kMillisecond);

// The agreement with ten persons and a stored text over several
// continuation pages.
void BM_AgreementDocument(benchmark::State &state)
{
    // Called only for its one-time setup; the agreement is built from b alone.
    caseDatabase();
    tv::AgreementBoxes b;
    b.accidentTime = QDateTime(QDate(2023, 3, 7), QTime(9, 5));
    b.place = longText(QStringLiteral("城关镇东街与人民路交叉路口"), 40);
    // The last field is k >= 6, so it is true for the four persons k = 6 to 9 and false for the
    // other six.
    for (int k = 0; k < kParties; ++k)
        b.persons << tv::AgreementPerson{QStringLiteral("当事人%1").arg(k), QStringLiteral("男"), QStringLiteral("35"),
                                         longText(QStringLiteral("城关镇东街一百二十号"), 14),
                                         QStringLiteral("小型轿车苏A12345"), k >= 6};
    b.determination = QStringLiteral("320100202300042");
    b.damage = longText(QStringLiteral("张三受伤住院治疗，两车不同程度损坏"), 60);
    // range(0) sets the paragraph count: 3 paragraphs give 454 characters and 30 give 4,558, which
    // is the several-page case.
    b.terms = paragraphs(int(state.range(0)), 150);
    b.payment = QStringLiteral("以现金方式一次性给付");
    b.year = QStringLiteral("2023");
    b.month = QStringLiteral("4");
    b.day = QStringLiteral("1");
    timePrinting(state, [&](tv::DocPrinter &printer) {
        return tv::printAgreement(printer, b);
    });
}
BENCHMARK(BM_AgreementDocument)->ArgName("paragraphs")->Arg(3)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_TerminationDocument(benchmark::State &state)
{
    caseDatabase();
    tv::TerminationBoxes b;
    b.number = QStringLiteral("202300001");
    b.party = QStringLiteral("当事人一");
    b.otherSide = QStringLiteral("当事人二");
    // 79 characters come from four repeats of the 22-character unit (88 characters), cut to 79.
    b.reason = longText(QStringLiteral("双方对赔偿数额分歧较大经两次调解未能达成协议"), 79); // what the three rows hold at 13 points
    b.year = QStringLiteral("2023");
    b.month = QStringLiteral("4");
    b.day = QStringLiteral("1");
    b.place = longText(QStringLiteral("城关镇东街与人民路交叉路口"), 40);
    b.accidentTime = QDateTime(QDate(2023, 3, 7), QTime(9, 5));
    timePrinting(state, [&](tv::DocPrinter &printer) {
        return tv::printTermination(printer, b);
    });
}
BENCHMARK(BM_TerminationDocument)->Unit(benchmark::kMillisecond);

// The meeting record's page 1 with every person box filled and a free text
// that leaves a long rest, which it stores in the case row.
void BM_MeetingRecord(benchmark::State &state)
{
    tv::Connection &db = caseDatabase();
    tv::Recordset cases;
    cases.open(db, QStringLiteral("SELECT * From sgxxzb Where sgbh=?"), {kCase}, tv::LockType::Optimistic);
    tv::MeetingRecordPage b;
    b.start = QDateTime(QDate(2023, 4, 1), QTime(9, 5));
    b.end = QDateTime(QDate(2023, 4, 1), QTime(11, 40));
    b.place = QStringLiteral("事故处理中队调解室");
    b.officer1 = QStringLiteral("李承办");
    b.officer2 = QStringLiteral("王协办");
    // All kRecordPersonBoxes boxes are filled to 18 characters.
    for (int i = 0; i < tv::kRecordPersonBoxes; ++i)
        b.record.persons[i] = longText(QStringLiteral("城关镇东街一百二十号"), 18);
    b.record.item1 = longText(QStringLiteral("双方同意由交警大队主持调解"), 80);
    b.record.item2 = longText(QStringLiteral("李四赔偿张三医疗费误工费护理费"), 80);
    // 4,078 characters, as traced at paragraphs; the lambda below requires this text to leave a
    // rest.
    b.record.freeText = paragraphs(40, 100);
    timePrinting(state, [&](tv::DocPrinter &printer) {
        const tv::MeetingPrintResult r = tv::printMeetingRecord(printer, db, cases, b);
        // Both conditions must hold, so an iteration where the whole text fits on page 1 stops the
        // run with "no page with a rest".
        return r.printed && r.restLeft;
    }, "no page with a rest");
}
BENCHMARK(BM_MeetingRecord)->Unit(benchmark::kMillisecond);

// One 补打印 page from a stored rest of forty long paragraphs; the rest is
// stored again, untimed, before each press.
void BM_MeetingContinuation(benchmark::State &state)
{
    tv::Connection &db = caseDatabase();
    tv::Recordset cases;
    cases.open(db, QStringLiteral("SELECT * From sgxxzb Where sgbh=?"), {kCase}, tv::LockType::Optimistic);
    const QString rest = paragraphs(40, 100);
    // This benchmark does not use timePrinting, because the rest has to be written back before
    // each press, and timePrinting's untimed step runs only after the print.
    tv::PrintRecorder recorder;
    tv::DocPrinter printer;
    YesAnswerer yes;
    for (auto _ : state) {
        // With the clock stopped, the same rest is written into kMeetingRestColumn through the
        // cases recordset and the recorded pages are cleared, so every press starts from an
        // identical stored rest.
        state.PauseTiming();
        cases.setValue(tv::kMeetingRestColumn, rest);
        cases.update();
        recorder.clear();
        state.ResumeTiming();
        // Only .printed is checked here, not whether a rest remains.
        if (!tv::printMeetingContinuation(printer, db, cases).printed) {
            state.SkipWithError("nothing printed");
            break;
        }
    }
}
BENCHMARK(BM_MeetingContinuation)->Unit(benchmark::kMillisecond);

// What the meeting record stores, plainly: the rest written in a transaction.
void BM_RawMeetingRecordWrite(benchmark::State &state)
{
    tv::Connection &db = caseDatabase();
    const QString rest = paragraphs(40, 100);
    for (auto _ : state) {
        // One explicit transaction per iteration; each one writes the same 4,078-character rest to
        // the single case row.
        db.beginTrans();
        // The column name is spliced in with arg, while the rest and the case number are bound
        // parameters.
        db.execute(QStringLiteral("UPDATE sgxxzb SET %1=? WHERE sgbh=?").arg(tv::kMeetingRestColumn), {rest, kCase});
        db.commitTrans();
    }
}
BENCHMARK(BM_RawMeetingRecordWrite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
