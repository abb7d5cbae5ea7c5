#pragma once
// SQLite reading a statement's every cell as text, the raw side the lists'
// and sorts' figures are measured beside.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

// The number of rows read.
inline int readEveryCell(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}
