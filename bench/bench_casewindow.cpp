// Opening the case window on a database of 100,000 cases with full pick lists
// and violation codes, beside the raw queries its loading runs.
#include <benchmark/benchmark.h>

#include "widgetbenchmain.h"

#include "common/fixture.cpp" // the fixture generator is part of the test support

#include "casefile/frmvxlmcl.h"
#include "platform/clock.h"
#include "platform/connection.h"
#include "platform/recordset.h"
#include "shell/appstate.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

// Every km the case window fills a pick list from.
const int kPickKms[] = {128, 131, 132, 133, 134, 135, 136, 137, 138, 197, 146, 147, 148, 149,
                        139, 140, 141, 142, 143, 144, 145, 129, 130, 152, 153, 154, 157, 158,
                        159, 150, 181, 160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170,
                        198, 199, 172, 173, 174, 175, 176, 177, 190, 191, 192, 193, 209, 210, 301};

struct Database {
    QTemporaryDir dir;
    QString path;
    Database()
    {
        path = dir.filePath("woktsg.mdb");
        tvtest::FixtureOptions options;
        options.cases = 100000;
        options.years = 5;
        tvtest::makeFixtureDatabase(path, options);
        tv::MainConnectionString = path;
        tv::Connection &db = tv::openDbConnection();
        // Full lists: 40 phrases per list, 600 violation codes.
        db.beginTrans();
        for (int km : kPickKms)
            for (int i = 0; i < 40; ++i)
                db.execute("insert into dworwadc (km, txt) values (?, ?)",
                           {km, QStringLiteral("短语%1-%2").arg(km).arg(i)});
        for (int i = 0; i < 600; ++i)
            db.execute("insert into wzxx (wa, txt, rw, qq) values (?, ?, 1, 200)",
                       {QStringLiteral("9%1").arg(i, 4, 10, QLatin1Char('0')),
                        QStringLiteral("违章行为%1").arg(i)});
        db.commitTrans();
        // The fixture's last year, before December: no new-year question.
        tv::Clock::setFixed(QDateTime(QDate(2023, 6, 1), QTime(9, 0)));
        tv::YearCutoffDay = 31;
    }
};

Database &database()
{
    static Database d;
    return d;
}

void BM_OpenCaseWindow(benchmark::State &state)
{
    database();
    for (auto _ : state) {
        tv::Frmvxlmcl w;
        if (!w.Form_Load())
            state.SkipWithError("Form_Load failed");
        benchmark::DoNotOptimize(w.state().NextCaseNo);
    }
}
BENCHMARK(BM_OpenCaseWindow)->Unit(benchmark::kMillisecond);

// The same reads without the window: proposals, the shown case, vehicle
// types, violation codes and every pick list.
void BM_RawLoadingQueries(benchmark::State &state)
{
    database();
    tv::Connection &db = tv::openDbConnection();
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.scalar("select max(tjzjkg) from sgxxzb"));
        const QVariant highest = db.scalar("select max(sgbh) from sgxxzb");
        tv::Recordset rs;
        rs.open(db, "SELECT * From sgxxzb where sgbh=?", {highest}, tv::LockType::Optimistic);
        rs.open(db, "SELECT * From cllxb where bz1>10 and bz1<=99 order by bz1", {},
                tv::LockType::BatchOptimistic);
        rs.open(db, "SELECT * From wzxx order by wa", {}, tv::LockType::BatchOptimistic);
        for (int km : kPickKms)
            rs.open(db, "SELECT txt From dworwadc Where km=? Order By id", {km});
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_RawLoadingQueries)->Unit(benchmark::kMillisecond);

// Building the window's widgets alone, without reading anything.
void BM_BuildCaseWindow(benchmark::State &state)
{
    database();
    for (auto _ : state) {
        tv::Frmvxlmcl w;
        benchmark::DoNotOptimize(&w);
    }
}
BENCHMARK(BM_BuildCaseWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
