#pragma once
// What the code-table list windows share: the caption of their title panel
// goes to the main window's status bar when they become active, and a right
// click on it pops up the title-look menu.
#include <QObject>
#include <QString>

class QLabel;
class QWidget;

namespace tv {

class DataGrid;
class Recordset;

// Binds grid to rs again keeping the columns as they stand (captions,
// widths, formats), as a reload should not undo the user's layout.
void rebindKeepingColumns(DataGrid &grid, Recordset &rs);

// Stores the grid's layout under section; a failure is shown and gives false.
bool saveLayoutShowingErrors(DataGrid &grid, const QString &section, Recordset &rs);

// 打印: the layout is stored first so the report prints the columns as shown.
void printCodeTable(DataGrid &grid, const QString &section, Recordset &rs, const QString &title);

// Watches window (activation) and title (right click). Owned by window.
void watchCodeTableTitle(QWidget *window, QLabel *title);

} // namespace tv
