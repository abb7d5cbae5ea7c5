// Entering each of the case window's eleven tabs for the first time, in the
// window the program opens from its menu on the 100,000-case fixture (every
// subsystem's tabs registered, the case with the highest number shown): the
// tab switch with the tab's loader, then the events until the page is laid
// out and painted. Beside it, the reads of that same entry replayed through
// plain SQLite, every column of every row read, and the tab's loader alone
// on a page already shown. Targets: each first entry under 100 ms and
// within 3x of its own reads.
//
// BM_ColdTabEntry runs first and once: the first window of the process,
// its tabs entered in turn as an officer would after starting the program
// (nothing of the windows, fonts or allocations warmed yet). Run it alone
// (--benchmark_filter=Cold) for a process that is truly cold.
#include <benchmark/benchmark.h>

#include "widgetbenchmain.h"

#include "common/fixture.cpp" // the fixture generator is part of the test support
#include "programdatabase.h"

#include "app/windowopeners.h"
#include "casefile/casetab.h"
#include "casefile/frmvxlmcl.h"
#include "platform/clock.h"
#include "platform/connection.h"
#include "shell/appstate.h"

#include <QApplication>
#include <array>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

// Every event posted so far handled: layouts, show and paint.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A new case window as the menu opens it, loaded and shown on tab 立案.
std::unique_ptr<tv::Frmvxlmcl> shownWindow()
{
    auto w = std::make_unique<tv::Frmvxlmcl>();
    w->Form_Load();
    w->show();
    settle();
    return w;
}

// The statements a tab's first entry reads, with their values written in.
std::array<std::vector<QByteArray>, tv::kCaseTabCount> g_reads;

int recordRead(unsigned type, void *context, void *p, void *x)
{
    auto *stmt = static_cast<sqlite3_stmt *>(p);
    const char *text = static_cast<const char *>(x);
    if (type != SQLITE_TRACE_STMT || (text && text[0] == '-' && text[1] == '-')
        || sqlite3_column_count(stmt) == 0)
        return 0;
    if (char *sql = sqlite3_expanded_sql(stmt)) {
        static_cast<std::vector<QByteArray> *>(context)->emplace_back(sql);
        sqlite3_free(sql);
    }
    return 0;
}

void recordReads()
{
    sqlite3 *db = tv::openDbConnection().handle();
    for (int tab = 0; tab < tv::kCaseTabCount; ++tab) {
        std::unique_ptr<tv::Frmvxlmcl> w = shownWindow();
        // Tab 立案 reloads only when entered from another tab.
        if (tab == 0)
            w->setCurrentTab(1), settle();
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, recordRead, &g_reads[size_t(tab)]);
        w->setCurrentTab(tab);
        settle();
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
    }
}

void prepare()
{
    programDatabase();
    // The fixture's last year, before December: no new-year question.
    tv::Clock::setFixed(QDateTime(QDate(2023, 6, 1), QTime(9, 0)));
    tv::YearCutoffDay = 31;
    tv::registerWindowOpeners();
}

// Tabs in the order the cold pass enters them: 立案 last, since the window
// opens on it.
constexpr int kColdOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0};

void BM_ColdTabEntry(benchmark::State &state)
{
    // Kept when a filter leaves out tab 立案: destroyed at exit, it would
    // outlive the application object.
    static tv::Frmvxlmcl *w = nullptr;
    const int tab = int(state.range(0));
    if (!w)
        w = shownWindow().release();
    for (auto _ : state) {
        w->setCurrentTab(tab);
        settle();
    }
    if (w->currentTab() != tab)
        state.SkipWithError("the tab was not entered");
    if (tab == 0) {
        delete w;
        w = nullptr;
        settle();
    }
}

// The reads of each tab's first entry, recorded once on first use.
const std::vector<QByteArray> &readsOf(int tab)
{
    static const bool recorded = (recordReads(), true);
    Q_UNUSED(recorded);
    return g_reads[size_t(tab)];
}

void BM_FirstTabEntry(benchmark::State &state)
{
    const int tab = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<tv::Frmvxlmcl> w = shownWindow();
        if (tab == 0)
            w->setCurrentTab(1), settle();
        state.ResumeTiming();
        w->setCurrentTab(tab);
        settle();
        state.PauseTiming();
        if (w->currentTab() != tab)
            state.SkipWithError("the tab was not entered");
        w.reset();
        settle();
        state.ResumeTiming();
    }
}

// A later entry of the same tab: the page was shown and painted before.
void BM_LaterTabEntry(benchmark::State &state)
{
    const int tab = int(state.range(0));
    const int from = tab == 0 ? 1 : 0;
    std::unique_ptr<tv::Frmvxlmcl> w = shownWindow();
    w->setCurrentTab(tab);
    settle();
    for (auto _ : state) {
        state.PauseTiming();
        w->setCurrentTab(from);
        settle();
        state.ResumeTiming();
        w->setCurrentTab(tab);
        settle();
    }
    if (w->currentTab() != tab)
        state.SkipWithError("the tab was not entered");
    w.reset();
    settle();
}

// The tab loader alone, on the page already shown: what an entry costs
// beyond showing and painting the page. Run from tab 立案 (tab 立案 from
// tab 人员) as an entry is; the events it posts are handled untimed.
void BM_TabLoader(benchmark::State &state)
{
    const int tab = int(state.range(0));
    std::unique_ptr<tv::Frmvxlmcl> w = shownWindow();
    w->setCurrentTab(tab == 0 ? 1 : tab);
    settle();
    if (tab == 0)
        w->setCurrentTab(0), settle();
    for (auto _ : state) {
        w->SSTab1_Click(tab == 0 ? 1 : 0);
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
    if (w->currentTab() != tab)
        state.SkipWithError("the tab was not entered");
    w.reset();
    settle();
}

// The same entry's reads, prepared once, each run to its last row.
void BM_TabReads(benchmark::State &state)
{
    const std::vector<QByteArray> &reads = readsOf(int(state.range(0)));
    sqlite3 *db = tv::openDbConnection().handle();
    std::vector<sqlite3_stmt *> statements;
    for (const QByteArray &sql : reads) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            return;
        }
        statements.push_back(stmt);
    }
    qint64 cells = 0;
    for (auto _ : state) {
        for (sqlite3_stmt *stmt : statements) {
            const int columns = sqlite3_column_count(stmt);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int c = 0; c < columns; ++c) {
                    switch (sqlite3_column_type(stmt, c)) {
                    case SQLITE_INTEGER:
                        benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c));
                        break;
                    case SQLITE_FLOAT:
                        benchmark::DoNotOptimize(sqlite3_column_double(stmt, c));
                        break;
                    case SQLITE_NULL:
                        break;
                    default:
                        benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                        break;
                    }
                    ++cells;
                }
            }
            sqlite3_reset(stmt);
        }
    }
    for (sqlite3_stmt *stmt : statements)
        sqlite3_finalize(stmt);
    state.counters["statements"] = double(reads.size());
    state.counters["cells"] = benchmark::Counter(double(cells), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_ColdTabEntry)
    ->Apply([](benchmark::internal::Benchmark *b) {
        for (int tab : kColdOrder)
            b->Arg(tab);
    })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstTabEntry)->DenseRange(0, tv::kCaseTabCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaterTabEntry)->DenseRange(0, tv::kCaseTabCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabLoader)->DenseRange(0, tv::kCaseTabCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabReads)->DenseRange(0, tv::kCaseTabCount - 1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, prepare);
}
