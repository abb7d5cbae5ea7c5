#pragma once
// The main window's two hidden pop-up menus as the grid windows use them:
// mnudddd, whose items leave a GridCmd code in GridCommandCode, and mnucccc,
// the title-look commands. The items are connected on first use.
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace tv {

// The grid command menu: the main window's mnudddd, or the one a test
// window installed with setGridMenu.
QMenu *gridMenu();
QMenu *titleMenu();
// Installs a menu carrying the same item object names (test windows, before
// the main window exists); nullptr returns to the main window's.
void setGridMenu(QMenu *menu);
void setTitleMenu(QMenu *menu);

// Connects the items of a menu built like mnudddd / mnucccc (once per menu).
void connectGridMenu(QMenu *menu);
void connectTitleMenu(QMenu *menu);

// The code of a mnudddd item by its object name (gcNone for others).
int gridCommandCodeOf(const QString &itemObjectName);

// 查找下一个 (mnuddfindbb).
void setFindNextEnabled(bool enabled);
bool isFindNextEnabled();

// Column-header click of a list: GridCommandCode = gcNone, the grid menu
// pops up over owner at the mouse, and the chosen item's code is returned.
int popUpGridMenu(QWidget *owner);

} // namespace tv
