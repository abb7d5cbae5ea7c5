#pragma once
// The grid command codes, the column-statistic kinds and the program-wide
// state the grid commands share between the main window's grid menu, the
// condition dialog and the list windows. GridCommandCode itself lives with
// the shell's state (shell/appstate.h).
#include <QString>

namespace tv {

enum GridCmd : int {
    gcNone = 0,
    gcSortDesc = 1,
    gcFilter = 2,
    gcCancel = 3,
    gcSortAsc = 4,
    gcFind = 5,
    gcFindNext = 6,
    gcColumns = 7,
    gcPrint = 8,
    gcPrintSetup = 11,
    gcStatistics = 12,
};

enum SumKind : int {
    skNone = 0,
    skSum = 1,
    skCount = 2,
    skMax = 3,
    skMin = 4,
    skAverage = 5,
};

// Caption of the operator and the value as typed in FrmFinter; both empty
// when it was cancelled.
inline QString FilterOperator;
inline QString FilterValue;
// The condition of the last successful find, and the title of the list it
// belongs to.
inline QString FindCriteria;
inline QString FindListTitle;
// Form name of the list that issued the last grid command: Frmprint's
// section of the grid-layout file.
inline QString ReportSection;

} // namespace tv
