#pragma once
// The menu 统计(&T): each item opens a new statistics window, maximised and
// modal over the main window.
#include "statistics/statisticsconfig.h"

class QWidget;

namespace tv {

// A new window of kind, maximised and modal over mainWindow, until closed.
void showStatisticsWindow(StatisticsKind kind, QWidget *mainWindow);

// The menu items mnubbEdit, mnubbEdit1 and mnubbEdit2.
void registerStatisticsOpeners();

} // namespace tv
