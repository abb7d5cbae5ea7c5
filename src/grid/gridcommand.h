#pragma once
// GridCommand: runs the command the grid menu left in GridCommandCode on the
// clicked column of a list: sort, filter, cancel, find, find next, column
// visibility, column statistic, print setup and print. It works on the
// list's recordset in memory only; nothing is written to the database.
#include "platform/datagrid.h"
#include "platform/recordset.h"

#include <QString>

namespace tv {

void GridCommand(Recordset &rs, DataGrid &grid, int columnIndex, const QString &listTitle,
                 const QString &formName);

// A list's column-header click: pops up the grid menu and, when an item was
// chosen, runs GridCommand on that column.
void runGridMenuOnColumn(Recordset &rs, DataGrid &grid, int columnIndex,
                         const QString &listTitle, const QString &formName);

} // namespace tv
