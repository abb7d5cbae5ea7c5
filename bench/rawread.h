#pragma once
// SQLite reading a statement's every cell, the raw side the lists' and
// sorts' figures are measured beside: each value as it is stored (a number
// as a number, a text as its zero-ended UTF-8), through the statement's own
// value of the cell, the cheapest way the library offers.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

// The number of rows read.
inline int readEveryCell(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    const int columns = sqlite3_column_count(stmt);
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            sqlite3_value *cell = sqlite3_column_value(stmt, c);
            switch (sqlite3_value_type(cell)) {
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_value_int64(cell));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_value_double(cell));
                break;
            case SQLITE_TEXT:
                benchmark::DoNotOptimize(sqlite3_value_text(cell));
                break;
            case SQLITE_BLOB:
                benchmark::DoNotOptimize(sqlite3_value_blob(cell));
                benchmark::DoNotOptimize(sqlite3_value_bytes(cell));
                break;
            default:
                break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}
