// Tabs 伤亡, 车辆 and 勘查 on a database of 100,000 cases: each tab's
// loading beside the raw queries it runs, and the composing of each of
// their documents onto a recording page. Targets: a tab's load under
// 100 ms, a document under 50 ms.
#include <benchmark/benchmark.h>

#include "widgetbenchmain.h"

#include "common/fixture.cpp" // the fixture generator is part of the test support

#include "casefile/frmvxlmcl.h"
#include "casualties/casualtytabs.h"
#include "casualties/siterecord.h"
#include "casualties/vehicledocs.h"
#include "docprint/docprinter.h"
#include "platform/clock.h"
#include "platform/connection.h"
#include "platform/recordingpage.h"
#include "platform/recordset.h"
#include "shell/appstate.h"

#include <QTemporaryDir>
#include <memory>

namespace {

struct Database {
    QTemporaryDir dir;
    QString path;
    QString caseNumber;
    Database()
    {
        path = dir.filePath("woktsg.mdb");
        tvtest::FixtureOptions options;
        options.cases = 100000;
        tvtest::makeFixtureDatabase(path, options);
        tv::MainConnectionString = path;
        tv::Connection &db = tv::openDbConnection();
        caseNumber = db.scalar("select max(sgbh) from sgxxzb").toString();
        // The shown case with a few of everything and long notes.
        QStringList notes;
        for (int i = 0; i < 60; ++i)
            notes << QStringLiteral("现场勘查记录第%1段：车辆停于道路右侧，左前部受损，路面留有制动印迹约十二米。").arg(i);
        db.execute("update sgxxzb set bzs3=? where sgbh=?", {notes.join("\r\n"), caseNumber});
        for (int i = 0; i < 4; ++i) {
            db.execute("insert into sgdsrb (sgbh, xm, zr1, jtfs, cphm) values (?, ?, ?, ?, ?)",
                       {caseNumber, QStringLiteral("当事人%1").arg(i), i + 1, 11 + i,
                        QStringLiteral("苏A1000%1").arg(i)});
            db.execute("insert into sgswryb (sgbh, xm, xb, shcd) values (?, ?, '男', '轻伤')",
                       {caseNumber, QStringLiteral("伤者%1").arg(i)});
        }
        tv::Clock::setFixed(QDateTime(QDate(2023, 6, 1), QTime(9, 0)));
        tv::YearCutoffDay = 31;
        tv::registerCasualtyTabs();
    }
};

Database &database()
{
    static Database d;
    return d;
}

tv::Frmvxlmcl &window()
{
    // Kept to the end of the program: its timers must not outlive the
    // application object in a destructor at exit.
    static tv::Frmvxlmcl *w = nullptr;
    if (!w) {
        database();
        w = new tv::Frmvxlmcl;
        w->Form_Load();
    }
    return *w;
}

void BM_TabLoad(benchmark::State &state)
{
    tv::Frmvxlmcl &w = window();
    tv::CaseTab *tab = w.tab(int(state.range(0)));
    for (auto _ : state)
        tab->load();
}
BENCHMARK(BM_TabLoad)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

// What the loaders read, without the window.
void BM_RawTabQueries(benchmark::State &state)
{
    const QString number = database().caseNumber;
    tv::Connection &db = tv::openDbConnection();
    for (auto _ : state) {
        tv::Recordset rs;
        switch (state.range(0)) {
        case 2:
            rs.open(db, "SELECT * From sgswryb Where sgbh=? order by id", {number},
                    tv::LockType::BatchOptimistic);
            rs.detach();
            break;
        case 3:
            rs.open(db, "SELECT * From sgdsrb Where sgbh=? order by zr1,jtfs", {number},
                    tv::LockType::Optimistic);
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                benchmark::DoNotOptimize(db.scalar("SELECT cllx From cllxb where dm=?",
                                                   {rs.value("jtfs").toString()}));
            break;
        default:
            rs.open(db, "SELECT * From sgxxzb where sgbh=?", {number}, tv::LockType::Optimistic);
            break;
        }
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_RawTabQueries)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

tv::VehicleBoxes boxes()
{
    tv::VehicleBoxes b;
    // Texts as long as each box holds, so that they wrap (the result and the
    // analysis in two passes) and nothing is cut: a cut would ask the
    // officer first, and the benchmark would wait for the answer.
    const auto text = [](int length) { return QString(length, QChar(0x635F)); };
    b.combo5 = {{150, "某县交警大队"}, {152, text(80)}, {153, text(50)}, {154, "拆检"},
                {157, text(50)}, {158, "王工"}, {159, "工程师"}};
    b.result = text(300);
    b.analysis = text(120);
    b.combo6 = {{162, text(40)}, {169, text(300)}, {164, "良好"}};
    b.inspected = QDateTime(QDate(2023, 6, 1), QTime(9, 0));
    b.hasParty = true;
    b.xm = "李四";
    b.dwdz = "城关镇东街五号院三单元";
    return b;
}

// A document composed onto a recording page.
void BM_ComposeDocument(benchmark::State &state)
{
    tv::Frmvxlmcl &w = window();
    const tv::VehicleBoxes vehicle = boxes();
    tv::SiteBoxes site;
    site.place = "人民路与解放路交叉口";
    const tv::Recordset &cases = w.state().CaseRecordset;
    for (auto _ : state) {
        tv::DocPrinter printer;
        printer.setJobOpener([](const QString &name) {
            return std::make_unique<tv::RecordingPage>(name, std::make_shared<tv::RecordedJob>());
        });
        switch (state.range(0)) {
        case 0: tv::composeTechnicalReport(printer, vehicle); break;
        case 1: tv::composeNonMotorReport(printer, vehicle); break;
        case 2: tv::composePhotoCover(printer, vehicle); break;
        default: tv::composeSiteFirstPage(printer, cases, site, [](const QString &) {}); break;
        }
    }
}
BENCHMARK(BM_ComposeDocument)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
