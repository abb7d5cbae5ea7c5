// How the cost of the accident list and of the party statistics grows with
// the number of cases: 10,000, 100,000 and (with TV_BENCH_MILLION=1, as its
// fixture takes minutes to build) 1,000,000 cases. Each fixture is built
// once into build/bench/fixtures/ and opened from there on later runs.
//
// - BM_GrowthListOpen: the accident list shown with its first rows.
// - BM_GrowthListAllRows: every row read into the list's recordset; the
//   counters give the memory the rows hold (heap and big pages) and the
//   process's resident size.
// - BM_GrowthRawView: the same view read whole by plain SQLite; the counter
//   gives the size of the view's pages in the file.
// - BM_GrowthSort / BM_GrowthRawOrderBy: a two-key sort of every row read,
//   beside SQLite's ORDER BY of the same view with every row read; the
//   counter gives the longest wait of the events during the sort.
// - BM_GrowthPartyStatistics: the party statistics window's first category
//   over every case.
#include <benchmark/benchmark.h>

#include "rawread.h"
#include "rowsmemory.h"
#include "turngaps.h"
#include "widgetbenchmain.h"

#include "common/fixture.cpp"   // the fixture generator is part of the test support
#include "lists/caselistwindow.h"
#include "platform/datagrid.h"
#include "shell/appstate.h"
#include "statistics/statisticswindow.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

namespace {

const char *const kSortKeys = "sgdd ASC,sgbh DESC";
const char *const kRawOrderBy = "SELECT * FROM sgcx2 ORDER BY sgdd ASC, sgbh DESC";

QString cachedFixture(int cases)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/fixtures");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/cases-%1.mdb").arg(cases);
    if (!QFile::exists(path)) {
        const QString building = path + QStringLiteral(".building");
        QFile::remove(building);
        tvtest::FixtureOptions options;
        options.cases = cases;
        tvtest::makeFixtureDatabase(building, options);
        QFile::rename(building, path);
    }
    return path;
}

// The program's database is the cached fixture of `cases` cases.
void useFixture(int cases)
{
    static QTemporaryDir folder;
    static int current = 0;
    if (current == cases)
        return;
    tv::setProgramFolder(folder.path());
    tv::DbConnection().close();
    tv::MainConnectionString = cachedFixture(cases);
    tv::openDbConnection();
    current = cases;
}

double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1048576.0
                             : 0;
}

std::unique_ptr<tv::CaseListWindow> shownAccidentList()
{
    auto list = std::make_unique<tv::CaseListWindow>(tv::CaseListKind::Accidents);
    list->resize(1200, 800);
    list->show();
    return list;
}

void BM_GrowthListOpen(benchmark::State &state)
{
    useFixture(int(state.range(0)));
    for (auto _ : state) {
        const auto list = shownAccidentList();
        QApplication::processEvents();
        if (list->DataGrid1()->rowCount() == 0)
            state.SkipWithError("no rows shown");
    }
}

void BM_GrowthListAllRows(benchmark::State &state)
{
    useFixture(int(state.range(0)));
    double rowsHeap = 0;
    double resident = 0;
    for (auto _ : state) {
        const double before = rowsMemoryBytes();
        const auto list = shownAccidentList();
        const int rows = list->DataGrid1()->dataSource()->recordCount();
        state.PauseTiming();
        rowsHeap = rowsMemoryBytes() - before;
        resident = residentMiB();
        state.counters["rows"] = rows;
        state.ResumeTiming();
    }
    state.counters["rows_MiB"] = rowsHeap / 1048576.0;
    state.counters["rss_MiB"] = resident;
}

void BM_GrowthRawView(benchmark::State &state)
{
    useFixture(int(state.range(0)));
    sqlite3 *db = tv::DbConnection().handle();
    for (auto _ : state) {
        state.counters["rows"] = readEveryCell(db, "SELECT * FROM sgcx2");
    }
    // The case table's pages in the file, where the dbstat table exists.
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT sum(pgsize) FROM dbstat WHERE name = 'sgxxzb'", -1, &stmt,
                           nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        state.counters["file_MiB"] = sqlite3_column_double(stmt, 0) / 1048576.0;
    sqlite3_finalize(stmt);
}

void BM_GrowthSort(benchmark::State &state)
{
    useFixture(int(state.range(0)));
    const auto list = shownAccidentList();
    tv::Recordset *rs = list->DataGrid1()->dataSource();
    rs->recordCount();   // every row read before the timing
    qint64 longestGap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rs->setSort(QString());
        state.ResumeTiming();
        TurnGaps gaps;
        rs->setSort(QString::fromLatin1(kSortKeys));
        longestGap = std::max(longestGap, gaps.longestMs());
    }
    state.counters["rows"] = rs->recordCount();
    state.counters["longest_gap_ms"] = double(longestGap);
}

void BM_GrowthRawOrderBy(benchmark::State &state)
{
    useFixture(int(state.range(0)));
    sqlite3 *db = tv::DbConnection().handle();
    for (auto _ : state) {
        state.counters["rows"] = readEveryCell(db, kRawOrderBy);
    }
}

void BM_GrowthPartyStatistics(benchmark::State &state)
{
    useFixture(int(state.range(0)));
    tv::StatisticsWindow window(tv::StatisticsKind::Parties);
    window.DTPicker1(0)->setDate(QDate(2019, 1, 1));
    window.DTPicker1(1)->setDate(QDate(2023, 12, 31));
    window.SSOption1(0)->setChecked(true);
    for (auto _ : state)
        window.GetData();
    state.counters["groups"] = window.DataGrid1()->rowCount();
}

void sizes(benchmark::internal::Benchmark *b)
{
    b->ArgName("cases")->Arg(10000)->Arg(100000);
    if (qEnvironmentVariableIntValue("TV_BENCH_MILLION") == 1)
        b->Arg(1000000);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_GrowthListOpen)->Apply(sizes);
BENCHMARK(BM_GrowthListAllRows)->Apply(sizes);
BENCHMARK(BM_GrowthRawView)->Apply(sizes);
BENCHMARK(BM_GrowthSort)->Apply(sizes);
BENCHMARK(BM_GrowthRawOrderBy)->Apply(sizes);
BENCHMARK(BM_GrowthPartyStatistics)->Apply(sizes);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
