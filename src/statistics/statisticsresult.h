#pragma once
// What a statistics run shows besides the rows, worked out from the result
// before anything is shown: the text of each totals box and the grid's
// columns with their widths and alignment.
#include "platform/datagrid.h"
#include "platform/recordset.h"
#include "statistics/statisticsconfig.h"

#include <QList>
#include <QStringList>

namespace tv {

// A total as its box shows it: a blank before a number that is not
// negative, the minus sign before a negative one (" 12", "-3", " 1234.5").
QString totalText(double value);

// One text per totals box of config, in its order: empty when rs has no
// rows, else the total over every row of the box's column (Null counts 0;
// money through the fixed-point currency type). rs keeps its position.
QStringList statisticsTotals(const StatisticsConfig &config, const Recordset &rs);

// One column per field of rs, headed by its name, with the widths and
// alignment of config.
QList<DataGridColumn> statisticsColumns(const StatisticsConfig &config, const Recordset &rs);

} // namespace tv
