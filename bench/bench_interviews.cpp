// Tab 谈话 and its documents on a database of 100,000 cases and 10,000
// temporary interview records: loading the tab (the history read and the
// chooser filled) beside the plain read of lsthjl, and composing each
// record page and the service receipt to the recording page.
#include <benchmark/benchmark.h>

#include "widgetbenchmain.h"

#include "common/fixture.cpp" // the fixture generator is part of the test support

#include "casefile/frmvxlmcl.h"
#include "docprint/docprinter.h"
#include "interviews/interviewrecords.h"
#include "interviews/interviewtab.h"
#include "interviews/receiptprinter.h"
#include "platform/clock.h"
#include "platform/connection.h"
#include "platform/recordingpage.h"
#include "platform/recordset.h"
#include "shell/appstate.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

constexpr int kHistoryRows = 10000;

struct Database {
    QTemporaryDir dir;
    QString path;
    // Left to the end of the run: the application takes it down with its
    // other windows.
    tv::Frmvxlmcl *window = nullptr;
    Database()
    {
        path = dir.filePath("woktsg.mdb");
        tvtest::FixtureOptions options;
        options.cases = 100000;
        tvtest::makeFixtureDatabase(path, options);
        tv::MainConnectionString = path;
        tv::Connection &db = tv::openDbConnection();
        db.beginTrans();
        for (int i = 0; i < kHistoryRows; ++i)
            db.execute("insert into lsthjl (XM, thjl, xwr, jlr, xwsj, kssj, jssj) values (?,?,?,?,?,?,?)",
                       {QStringLiteral("路人%1").arg(i), QStringLiteral("问：看见了吗？\r\n答：看见了。"),
                        QStringLiteral("王警官"), QStringLiteral("赵记录"), QDate(2023, 5, 1),
                        QDateTime(QDate(2023, 5, 1), QTime(9, 0)),
                        QDateTime(QDate(2023, 5, 1), QTime(9, 30))});
        db.commitTrans();
        tv::Clock::setFixed(QDateTime(QDate(2023, 6, 1), QTime(9, 0)));
        tv::YearCutoffDay = 31;
        tv::registerInterviews();
        window = new tv::Frmvxlmcl;
        window->Form_Load();
    }
};

Database &database()
{
    static Database d;
    return d;
}

void BM_LoadInterviewTab(benchmark::State &state)
{
    tv::Frmvxlmcl &w = *database().window;
    tv::CaseTab *tab = w.tab(10);
    for (auto _ : state)
        tab->load();
    if (w.findChild<QComboBox *>("Combo12")->count() != kHistoryRows + 1)
        state.SkipWithError("the chooser does not list every record");
}
BENCHMARK(BM_LoadInterviewTab)->Unit(benchmark::kMillisecond);

// Every lsthjl row read by plain SQL, the names collected.
void BM_RawHistoryRead(benchmark::State &state)
{
    database();
    QSqlDatabase db = tv::openDbConnection().database();
    for (auto _ : state) {
        QStringList names;
        QSqlQuery q(db);
        q.exec("SELECT * From lsthjl ");
        while (q.next())
            names << q.value(1).toString();
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(BM_RawHistoryRead)->Unit(benchmark::kMillisecond);

tv::InterviewSheet sheet(int paragraphs)
{
    tv::InterviewSheet s;
    s.interviewer = QStringLiteral("王警官");
    s.recorder = QStringLiteral("赵记录");
    s.date = QDate(2023, 6, 1);
    s.start = QDateTime(s.date, QTime(9, 0));
    s.end = QDateTime(s.date, QTime(10, 0));
    // The interviewee as typed: each box with a value of its own kind, so
    // that each fits (a cut would wait for the officer's answer).
    const auto person = [&s](int box, const QString &value) { s.person[size_t(box - tv::kFirstPersonBox)] = value; };
    person(14, QStringLiteral("某县城关镇东街五号院三单元"));
    person(15, QStringLiteral("410100198001011234"));
    person(16, QStringLiteral("张三"));
    person(17, QStringLiteral("1980年1月1日"));
    person(18, QStringLiteral("男"));
    person(19, QStringLiteral("高中"));
    person(20, QStringLiteral("某县城关镇东街五号院三单元"));
    person(21, QStringLiteral("某县运输公司"));
    person(22, QStringLiteral("13800000000"));
    person(23, QStringLiteral("城关交警中队"));
    person(24, QStringLiteral("汉"));
    s.unitName = QStringLiteral("某县交警大队");
    s.subUnitName = QStringLiteral("事故中队");
    QStringList text;
    for (int i = 0; i < paragraphs; ++i)
        text << QStringLiteral("答：我在路口东侧的人行道上等红灯，看见一辆小型轿车由北向南驶来，速度很快。");
    s.text = text.join(QStringLiteral("\r\n"));
    return s;
}

// Pages composed: args are the kind and the paragraphs (two rows each);
// 5 fills page 1 of the interrogation record, 15 adds one continuation page.
void BM_InterviewRecord(benchmark::State &state)
{
    const auto kind = state.range(0) == 0 ? tv::InterviewRecordKind::Interrogation
                                          : tv::InterviewRecordKind::Inquiry;
    const tv::InterviewSheet s = sheet(int(state.range(1)));
    tv::PrintRecorder recorder;
    tv::DocPrinter printer;
    int pages = 0;
    for (auto _ : state) {
        recorder.clear();
        tv::drawInterviewRecord(printer, kind, s);
        pages = int(recorder.jobs().size());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_InterviewRecord)
    ->Args({0, 5})
    ->Args({0, 15})
    ->Args({1, 6})
    ->Args({1, 16})
    ->Unit(benchmark::kMillisecond);

void BM_ServiceReceipt(benchmark::State &state)
{
    tv::ReceiptFields f;
    f[0] = QStringLiteral("公安行政处罚决定书 公(交)决定[2023]第00012号二份");
    for (int k = 1; k < tv::kReceiptFieldCount; ++k)
        f[size_t(k)] = QStringLiteral("送达回执的内容%1").arg(k);
    tv::PrintRecorder recorder;
    tv::DocPrinter printer;
    for (auto _ : state) {
        recorder.clear();
        tv::drawServiceReceipt(printer, f);
    }
}
BENCHMARK(BM_ServiceReceipt)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
