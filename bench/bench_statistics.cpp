// The three statistics windows on 100,000 fixture cases (about 250,000
// parties and 40,000 other casualties) with a date range covering every
// case: GetData (statement, result, totals, widths, stored layout and grid)
// for a category, beside the same statement run by plain SQLite on the same
// file with every result row read. Target: GetData under 300 ms and within
// 1.5 times the plain statement.
#include <benchmark/benchmark.h>

#include "programdatabase.h"
#include "widgetbenchmain.h"

#include "common/fixture.cpp"   // the fixture generator is part of the test support
#include "platform/datagrid.h"
#include "shell/appstate.h"
#include "statistics/statisticsquery.h"
#include "statistics/statisticswindow.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>

namespace {

const QDate kFrom(2019, 1, 1);
const QDate kTo(2023, 12, 31);


tv::StatisticsCriteria everyCase()
{
    tv::StatisticsCriteria c;
    c.fromDate = kFrom;
    c.toDate = kTo;
    return c;
}

void label(benchmark::State &state, tv::StatisticsKind kind, int option)
{
    const tv::StatisticsConfig &config = tv::statisticsConfig(kind);
    state.SetLabel(QStringLiteral("%1 %2").arg(config.formName, config.options.at(option).caption)
                       .toStdString());
}

void BM_GetData(benchmark::State &state)
{
    programDatabase();
    const auto kind = tv::StatisticsKind(state.range(0));
    const int option = int(state.range(1));
    tv::StatisticsWindow window(kind);
    window.DTPicker1(0)->setDate(kFrom);
    window.DTPicker1(1)->setDate(kTo);
    window.SSOption1(option)->setChecked(true);
    for (auto _ : state)
        window.GetData();
    label(state, kind, option);
    state.counters["groups"] = window.DataGrid1()->rowCount();
}

void BM_RawStatement(benchmark::State &state)
{
    programDatabase();
    const auto kind = tv::StatisticsKind(state.range(0));
    const int option = int(state.range(1));
    const tv::StatisticsQuery q = tv::statisticsQuery(tv::statisticsConfig(kind), option, everyCase());
    const QByteArray sql = q.sql.toUtf8();
    const QByteArray from = tv::isoDate(kFrom).toUtf8();
    const QByteArray to = tv::isoDate(kTo.addDays(1)).toUtf8();
    sqlite3 *db = tv::DbConnection().handle();
    int groups = 0;
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, from.constData(), int(from.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, to.constData(), int(to.size()), SQLITE_STATIC);
        groups = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            ++groups;
        }
        sqlite3_finalize(stmt);
    }
    label(state, kind, option);
    state.counters["groups"] = groups;
}

// Every category of every window: each must stay under the target, and
// which one is slowest moves with the views and the data.
void everyCategory(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"kind", "option"});
    for (int kind = 0; kind < 3; ++kind)
        for (int option = 0; option < tv::statisticsConfig(tv::StatisticsKind(kind)).options.size();
             ++option)
            b->Args({kind, option});
}

BENCHMARK(BM_GetData)->Apply(everyCategory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawStatement)->Apply(everyCategory)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { programDatabase(); });
}
