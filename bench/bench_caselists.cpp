// The three case lists on 100,000 fixture cases: how soon each list window
// shows its first rows (window built, view read, grid bound, layout applied
// and painted). Target: under 1 s each.
#include <benchmark/benchmark.h>

#include "common/fixture.cpp"   // the fixture generator is part of the test support
#include "lists/caselistwindow.h"
#include "platform/datagrid.h"
#include "shell/appstate.h"

#include <QApplication>
#include <sqlite3.h>
#include <QTemporaryDir>

namespace {

struct Database {
    QTemporaryDir dir;
    Database()
    {
        tv::setProgramFolder(dir.path());
        const QString path = dir.filePath(QStringLiteral("woktsg.mdb"));
        tvtest::FixtureOptions options;
        options.cases = 100000;
        tvtest::makeFixtureDatabase(path, options);
        tv::MainConnectionString = path;
        tv::openDbConnection();
    }
};

Database &database()
{
    static Database d;
    return d;
}

void BM_ListFirstRows(benchmark::State &state)
{
    database();
    const auto kind = tv::CaseListKind(state.range(0));
    for (auto _ : state) {
        tv::CaseListWindow list(kind);
        list.resize(1200, 800);
        list.show();
        QApplication::processEvents();
        if (list.DataGrid1()->rowCount() == 0 || list.DataGrid1()->cellText(0, 0).isEmpty())
            state.SkipWithError("no rows shown");
        state.counters["rows"] = list.DataGrid1()->rowCount();
    }
}
BENCHMARK(BM_ListFirstRows)
    ->ArgName("kind")   // 0 accidents, 1 parties, 2 casualties
    ->Arg(int(tv::CaseListKind::Accidents))
    ->Arg(int(tv::CaseListKind::Parties))
    ->Arg(int(tv::CaseListKind::Casualties))
    ->Unit(benchmark::kMillisecond);

// The same views read whole by plain SQLite, for comparison: what the view
// itself costs before any recordset or grid.
void BM_RawView(benchmark::State &state)
{
    database();
    static const char *views[] = {"SELECT * From sgcx2", "SELECT * From sgdsrcx", "SELECT * From sgcx3"};
    sqlite3 *db = tv::DbConnection().handle();
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, views[state.range(0)], -1, &stmt, nullptr);
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            ++rows;
        }
        sqlite3_finalize(stmt);
        state.counters["rows"] = rows;
    }
}
BENCHMARK(BM_RawView)->ArgName("kind")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    database();   // build the database outside the timings
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
