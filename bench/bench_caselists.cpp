// The three case lists on 100,000 fixture cases: how soon each list window
// shows its first rows (window built, view opened, grid bound, layout applied
// and painted; target under 1 s each), how long until the grid holds every
// row, and sorting and filtering a list whose rows are all read (targets of
// the grid machinery: under 100 ms each).
#include <benchmark/benchmark.h>

#include "programdatabase.h"
#include "rawread.h"
#include "rowsmemory.h"
#include "widgetbenchmain.h"

#include "common/fixture.cpp"   // the fixture generator is part of the test support
#include "lists/caselistwindow.h"
#include "platform/datagrid.h"
#include "shell/appstate.h"

#include <QApplication>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>

namespace {


// The list window of the benchmark's kind, sized and shown.
std::unique_ptr<tv::CaseListWindow> shownList(const benchmark::State &state)
{
    programDatabase();
    auto list = std::make_unique<tv::CaseListWindow>(tv::CaseListKind(state.range(0)));
    list->resize(1200, 800);
    list->show();
    return list;
}

void BM_ListFirstRows(benchmark::State &state)
{
    for (auto _ : state) {
        const auto list = shownList(state);
        QApplication::processEvents();
        tv::DataGrid *grid = list->DataGrid1();
        if (grid->rowCount() == 0 || grid->cellText(0, 0).isEmpty())
            state.SkipWithError("no rows shown");
        state.counters["rows"] = grid->rowCount();
    }
}
BENCHMARK(BM_ListFirstRows)
    ->ArgName("kind")   // 0 accidents, 1 parties, 2 casualties
    ->Arg(int(tv::CaseListKind::Accidents))
    ->Arg(int(tv::CaseListKind::Parties))
    ->Arg(int(tv::CaseListKind::Casualties))
    ->Unit(benchmark::kMillisecond);

// Until the grid holds every row, read a slice at a time while the event
// loop is idle.
void BM_ListAllRows(benchmark::State &state)
{
    for (auto _ : state) {
        const auto list = shownList(state);
        tv::DataGrid *grid = list->DataGrid1();
        while (!grid->gridModel()->reader()->fetchComplete()
               || grid->rowCount() < grid->gridModel()->reader()->rowsAvailable())
            QApplication::processEvents();
        state.counters["rows"] = grid->rowCount();
    }
}
BENCHMARK(BM_ListAllRows)->ArgName("kind")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Sorting and filtering a list whose rows are all read, as the grid
// commands do it: the recordset sorts or filters, the grid shows it again.
void BM_ListSortFilter(benchmark::State &state)
{
    static const char *const operations[][2] = {
        {"sort", "sgdd ASC,sgbh DESC"},   // text with repeats, then the key
        {"sort", "sgsj DESC"},            // date and time
        {"filter", "sgdd LIKE '*路*'"},
        {"filter", "sgsj >= #2005-1-1#"},
    };
    const auto &op = operations[state.range(1)];
    const bool filter = qstrcmp(op[0], "filter") == 0;
    const QString text = QString::fromUtf8(op[1]);
    const auto list = shownList(state);
    tv::Recordset *rs = list->DataGrid1()->dataSource();
    rs->recordCount();   // every row read before the timing
    for (auto _ : state) {
        state.PauseTiming();
        rs->setFilter(QString());
        rs->setSort(QString());
        state.ResumeTiming();
        if (filter)
            rs->setFilter(text);
        else
            rs->setSort(text);
        list->DataGrid1()->refresh();
        QApplication::processEvents();
    }
    state.SetLabel(QStringLiteral("%1 %2").arg(QString::fromUtf8(op[0]), text).toStdString());
    state.counters["rows"] = list->DataGrid1()->rowCount();
}
BENCHMARK(BM_ListSortFilter)
    ->ArgNames({"kind", "op"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

const char *const kViews[] = {"SELECT * From sgcx2", "SELECT * From sgdsrcx", "SELECT * From sgcx3"};
// The table most of each view's columns come from.
const char *const kViewTables[] = {"sgxxzb", "sgdsrb", "sgswryb"};

// Every row of the view read into a read-only recordset, without a window:
// what the list's reading costs beside BM_RawView. The counters give the
// memory the rows take (heap and big pages) and, where SQLite has its dbstat
// table, the size of the view's main table in the file.
void BM_RecordsetAllRows(benchmark::State &state)
{
    programDatabase();
    double rowsHeap = 0;
    for (auto _ : state) {
        const double before = rowsMemoryBytes();
        tv::Recordset rs;
        rs.open(tv::DbConnection(), QString::fromLatin1(kViews[state.range(0)]));
        state.PauseTiming();
        rowsHeap = rowsMemoryBytes() - before;
        state.counters["rows"] = rs.recordCount();
        state.ResumeTiming();
    }
    state.counters["rows_MiB"] = rowsHeap / 1048576.0;
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = QByteArray("SELECT sum(pgsize) FROM dbstat WHERE name = '")
        + kViewTables[state.range(0)] + "'";
    if (sqlite3_prepare_v2(tv::DbConnection().handle(), sql.constData(), -1, &stmt, nullptr)
            == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        state.counters["table_MiB"] = sqlite3_column_double(stmt, 0) / 1048576.0;
    sqlite3_finalize(stmt);
}
BENCHMARK(BM_RecordsetAllRows)->ArgName("kind")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same views read whole by plain SQLite, for comparison: what the view
// itself costs before any recordset or grid.
void BM_RawView(benchmark::State &state)
{
    programDatabase();
    const char *const *views = kViews;
    sqlite3 *db = tv::DbConnection().handle();
    for (auto _ : state) {
        state.counters["rows"] = readEveryCell(db, views[state.range(0)]);
    }
}
BENCHMARK(BM_RawView)->ArgName("kind")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { programDatabase(); });
}
