#pragma once
// What the code-table list windows share: the caption of their title panel
// goes to the main window's status bar when they become active, and a right
// click on it pops up the title-look menu.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QLabel;
class QPushButton;
class QWidget;

namespace tv {

class DataGrid;
class Recordset;

// Binds grid to rs again keeping the columns as they stand (captions,
// widths, formats), as a reload should not undo the user's layout.
void rebindKeepingColumns(DataGrid &grid, Recordset &rs);

// Stores the grid's layout under section; a failure is shown and gives false.
bool saveLayoutShowingErrors(DataGrid &grid, const QString &section, Recordset &rs);

// 打印: the layout is stored first so the report prints the columns as shown;
// a cell still being typed is taken in first.
void printCodeTable(DataGrid &grid, const QString &section, Recordset &rs, const QString &title);

// Watches window (activation) and title (right click). Owned by window.
void watchCodeTableTitle(QWidget *window, QLabel *title);

// The window's body: the title panel, the grid and, under it, the button
// panel SSPanel2 with buttons SSCommand1.. (captions in that order) placed
// from the left in leftToRight, then `hint` when there is one. buttons
// receives the buttons in SSCommand order.
void layOutCodeTableWindow(QWidget *window, QLabel *title, DataGrid *grid,
                           const QStringList &captions, std::initializer_list<int> leftToRight,
                           QPushButton **buttons, QLabel *hint = nullptr);

// Esc closes the window, F12 reads its rows again.
void closeOnEscReloadOnF12(QWidget *window, std::function<void()> reload);

// Binds grid to the opened rs and applies the layout stored under section,
// storing the designed one on the first opening.
void bindWithStoredLayout(DataGrid &grid, const QString &section, Recordset &rs);

} // namespace tv
