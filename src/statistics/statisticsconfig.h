#pragma once
// The three statistics windows are one window in three configurations: the
// accidents Frmnhxjia (view sgtj1), the accident parties Frmfueerb (sgtj2)
// and the other casualties Frmfueerb2 (sgcx3). Everything that differs
// between them is here, free of widgets.
#include "platform/datagrid.h"

#include <QList>
#include <QString>

namespace tv {

enum class StatisticsKind { Accidents, Parties, Casualties };

// One category option: its caption, the view column it groups by, the
// heading of the grid's first column, and the heading of the count column.
// A category whose view column is a text looked up by a stored code also
// names the view's code column and the look-up (SQL for the code's text),
// so that a run counts by code and looks each text up once.
struct StatisticsOption {
    QString caption;
    QString column;
    QString heading;
    QString countHeading;
    QString codeColumn;
    QString (*codeText)(const QString &code) = nullptr;
};

// A totals box: object name, the label before it and the unit after it, and
// the result column whose rows it totals.
struct StatisticsTotal {
    QString objectName;
    QString label;
    QString unit;
    int column = 1;
    bool money = false;   // totalled in the fixed-point currency type
};

// Width (twips) and alignment of one result column.
struct StatisticsColumnLook {
    int column = 0;
    double width = 1215;
    int alignment = dbgGeneral;
};

struct StatisticsConfig {
    StatisticsKind kind = StatisticsKind::Accidents;
    QString formName;        // window name, grid-layout and report section
    QString menuItem;        // the menu item's object name
    QString menuCaption;
    QString windowCaption;
    QString title;           // SSPanel1, status bar, report title
    QString view;
    // The date column as the date condition names it; "+sgsj" keeps SQLite
    // off the date index where reading the rows in their own order is faster.
    QString dateColumn = QStringLiteral("sgsj");
    QList<StatisticsOption> options;
    QString furtherColumns;  // the select list after the count, or empty
    QList<StatisticsTotal> totals;
    QList<StatisticsColumnLook> columnLooks;
    bool sizableBorder = false;
    // The conditions page.
    QString methodHeading;
    QString conditionsHeading;
    bool totalsLine = false;
};

const StatisticsConfig &statisticsConfig(StatisticsKind kind);

inline constexpr StatisticsKind kStatisticsKinds[] = {
    StatisticsKind::Accidents, StatisticsKind::Parties, StatisticsKind::Casualties};

} // namespace tv
