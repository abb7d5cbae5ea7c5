#pragma once
// The column statistic of the grid command 数据统计: the sum, count, maximum,
// minimum or average of one field over the rows that pass the list's filter.
// The computation is free of widgets; runColumnStatistic adds the dialog and
// the message.
#include "grid/gridcmd.h"
#include "platform/recordset.h"

#include <QString>

namespace tv {

class DataGrid;

struct ColumnStatistic {
    enum Outcome { Computed, NotNumeric, Cancelled };
    Outcome outcome = Cancelled;
    double value = 0;   // sum, maximum, minimum or average
    int count = 0;      // skCount: rows passing the filter, empty values included
};

// Over a clone of rs carrying rs's filter; rs itself does not move. Empty
// values are skipped by sum, maximum, minimum and average, and still count as
// rows for the count and the average's divisor. Maximum and minimum start
// from the first value that is not empty (0 when every value is empty).
// Throws std::overflow_error beyond the currency range, DbError from rs.
ColumnStatistic computeColumnStatistic(const Recordset &rs, const QString &field, SumKind kind);

// The message the statistic shows, by kind ("《C》的求和统计结果：1500.00").
QString statisticMessage(const QString &caption, SumKind kind, const ColumnStatistic &result,
                         const QString &numberFormat);

// The grid command: FrmSumOdx asks the kind, then the result or refusal is
// shown. Errors reach the caller (GridCommand's failure handling).
void runColumnStatistic(Recordset &rs, DataGrid &grid, int columnIndex, const QString &field);

} // namespace tv
