// The grid machinery on a 100,000-row list, beside plain SQLite doing the
// same work in the same run: sort, filter, the column sum, and how soon the
// grid shows its first rows.
#include <benchmark/benchmark.h>

#include "widgetbenchmain.h"

#include "grid/columnstatistic.h"
#include "platform/connection.h"
#include "platform/datagrid.h"
#include "platform/recordset.h"

#include <QApplication>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kRows = 100000;

// Fixture shared by every benchmark here: a temporary SQLite file with kRows generated rows in lst
// and a recordset on them. Members are destroyed in reverse order, so rs goes before connection
// and connection before the directory.
struct ListData {
    QTemporaryDir dir;
    tv::Connection connection;
    tv::Recordset rs;

    ListData()
    {
        connection.open(dir.filePath("grid.db"));
        connection.execute("CREATE TABLE lst (id INTEGER PRIMARY KEY, sgbh VARCHAR(9), "
                           "xm VARCHAR(20), swrs INTEGER, zjss DOUBLE, sgsj DATETIME)");
        sqlite3 *db = connection.handle();
        // One transaction around all the inserts, so they are committed together rather than one
        // by one.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO lst (sgbh, xm, swrs, zjss, sgsj) VALUES (?,?,?,?,?)",
                           -1, &stmt, nullptr);
        // Fixed seed and linear congruential step; quint32 arithmetic wraps modulo 2^32, so every
        // run inserts the same rows.
        quint32 seed = 12345;
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
        static const char *names[] = {"张三", "李四", "王五", "赵六", "孙七", "周八"};
        for (int i = 0; i < kRows; ++i) {
            const QByteArray no = QByteArray::number(200000000 + i);
            // One of six names followed by a number from 0 to 999.
            const QByteArray name = QByteArray(names[next() % 6]) + QByteArray::number(next() % 1000);
            // Years 2000 to 2019, zero-padded months and days, days capped at 28 so every date
            // exists.
            const QByteArray date = QStringLiteral("%1-%2-%3")
                                        .arg(2000 + next() % 20)
                                        .arg(1 + next() % 12, 2, 10, QChar('0'))
                                        .arg(1 + next() % 28, 2, 10, QChar('0'))
                                        .toLatin1();
            // SQLITE_TRANSIENT makes SQLite copy the text, as no, name and date are freed at the
            // end of each pass.
            sqlite3_bind_text(stmt, 1, no.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 2, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(stmt, 3, int(next() % 6));
            // About one row in ten gets a null zjss; the others take a fresh next() % 10000000 /
            // 100, e.g. 1234567 gives 12345.67, so values run from 0 to 99999.99.
            if (next() % 10 == 0)
                sqlite3_bind_null(stmt, 4);
            else
                sqlite3_bind_double(stmt, 4, double(next() % 10000000) / 100.0);
            sqlite3_bind_text(stmt, 5, date.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        rs.open(connection, "SELECT * FROM lst ORDER BY id");
    }
};

// Built on first call; main hands runWidgetBenchmarks a callable that calls it, so the rows exist
// before any timing.
ListData &data()
{
    static ListData d;
    return d;
}

// Steps through every row of a query, reading each column.
void sqliteReadAll(const char *sql)
{
    // Every cell is fetched as text and passed through DoNotOptimize, so the rows are read rather
    // than only stepped.
    sqlite3 *db = data().connection.handle();
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
    sqlite3_finalize(stmt);
}

void BM_GridSort(benchmark::State &state)
{
    tv::Recordset &rs = data().rs;
    bool desc = false;
    for (auto _ : state) {
        // The flag flips each pass, so every iteration asks for a sort different from the one in
        // place.
        rs.setSort((desc = !desc) ? "zjss DESC,sgbh ASC " : "zjss ASC ,sgbh DESC");
        benchmark::DoNotOptimize(rs.recordCount());
    }
    // The recordset is shared through data(), so the sort is cleared for the benchmarks that
    // follow.
    rs.setSort("");
}
BENCHMARK(BM_GridSort)->Unit(benchmark::kMillisecond);

void BM_SqliteSort(benchmark::State &state)
{
    for (auto _ : state)
        sqliteReadAll("SELECT * FROM lst ORDER BY zjss DESC, sgbh");
}
BENCHMARK(BM_SqliteSort)->Unit(benchmark::kMillisecond);

void BM_GridFilter(benchmark::State &state)
{
    tv::Recordset &rs = data().rs;
    bool flip = false;
    for (auto _ : state) {
        // Alternates between two filters each pass; the filter is cleared on exit for the same
        // reason as the sort.
        rs.setFilter((flip = !flip) ? "swrs >= 3 And xm LIKE '张%'" : "sgsj >= #2010-1-1#");
        benchmark::DoNotOptimize(rs.recordCount());
    }
    rs.setFilter("");
}
BENCHMARK(BM_GridFilter)->Unit(benchmark::kMillisecond);

void BM_SqliteFilter(benchmark::State &state)
{
    for (auto _ : state)
        sqliteReadAll("SELECT * FROM lst WHERE swrs >= 3 AND xm LIKE '张%'");
}
BENCHMARK(BM_SqliteFilter)->Unit(benchmark::kMillisecond);

void BM_GridColumnSum(benchmark::State &state)
{
    tv::Recordset &rs = data().rs;
    for (auto _ : state)
        benchmark::DoNotOptimize(tv::computeColumnStatistic(rs, "zjss", tv::skSum).value);
}
BENCHMARK(BM_GridColumnSum)->Unit(benchmark::kMillisecond);

void BM_SqliteSum(benchmark::State &state)
{
    for (auto _ : state)
        sqliteReadAll("SELECT SUM(zjss) FROM lst");
}
BENCHMARK(BM_SqliteSum)->Unit(benchmark::kMillisecond);

// A new grid bound to the 100,000-row recordset, shown and painted once.
void BM_GridFirstRows(benchmark::State &state)
{
    tv::Recordset &rs = data().rs;
    // Sorted once, outside the timing, so each new grid binds to an already ordered recordset;
    // cleared again at the end.
    rs.setSort("sgsj DESC");
    for (auto _ : state) {
        tv::DataGrid grid;
        grid.resize(1000, 700);
        grid.setDataSource(&rs);
        grid.show();
        // repaint paints at once and processEvents handles what show queued, before cell (0, 1) is
        // read.
        grid.viewport()->repaint();
        QApplication::processEvents();
        benchmark::DoNotOptimize(grid.cellText(0, 1));
    }
    rs.setSort("");
}
BENCHMARK(BM_GridFirstRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { data(); });
}
