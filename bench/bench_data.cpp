// Generating a large case database and reading the list and statistics views
// over it.
#include <benchmark/benchmark.h>

#include "benchmain.h"

#include "common/fixture.cpp" // the fixture generator is part of the test support

#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Each iteration builds a new fixture database of range(0) cases spread over ten years, so the
// temporary directory's creation and removal are timed along with the generation.
void BM_FixtureCases(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        tvtest::FixtureOptions options;
        options.cases = int(state.range(0));
        options.years = 10;
        benchmark::DoNotOptimize(tvtest::makeFixtureDatabase(dir.filePath("woktsg.mdb"), options));
    }
}
// One iteration only: a single generation of 100,000 cases is the whole measurement.
BENCHMARK(BM_FixtureCases)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reads every row of a view over a database of 100,000 cases.
void BM_ReadView(benchmark::State &state, const char *sql)
{
    // Static so that the directory and the database in it are made once, on the first capture's
    // call, and shared by every later capture.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath("woktsg.mdb");
        tvtest::FixtureOptions options;
        options.cases = 100000;
        options.years = 10;
        tvtest::makeFixtureDatabase(p, options);
        return p;
    }();
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench");
    db.setDatabaseName(path);
    db.open();
    for (auto _ : state) {
        QSqlQuery q(db);
        // Forward-only, so the query does not keep the rows it has passed.
        q.setForwardOnly(true);
        q.exec(QString::fromUtf8(sql));
        int rows = 0;
        while (q.next())
            ++rows;
        // Overwritten on each iteration; the last pass's row count is the one reported.
        state.counters["rows"] = rows;
    }
    db.close();
}
BENCHMARK_CAPTURE(BM_ReadView, accident_list, "SELECT * FROM sgcx2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadView, party_list, "SELECT * FROM sgdsrcx")->Unit(benchmark::kMillisecond);
// A fixed case number, so every run reads the same case's parties.
BENCHMARK_CAPTURE(BM_ReadView, parties_of_a_case,
                  "SELECT * FROM sgspb3 WHERE sgbh='202300077' ORDER BY zr1,jtfs")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadView, determination_serial_of_a_year,
                  "SELECT max(rdsbhch) FROM sgdsrbh WHERE textnd='2023' ")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadView, accident_statistics_by_grade,
                  "select yy as 事故分类,count(yy) as 事故次数,sum(sw) as 死亡人数 from sgtj1 "
                  "where sgsj>='2023-01-01' and sgsj<'2024-01-01' group by yy")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadView, party_statistics_by_age, "select nll,count(nll) from sgtj2 group by nll")
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
