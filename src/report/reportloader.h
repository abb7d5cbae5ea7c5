#pragma once
// What tab 报告 shows on entry, free of widgets: the stored report of the
// open case, or (while its rebuild flag is 0 or Null) the report composed
// afresh from the case, its parties, its other casualties and its sections.
// Nothing is written.
#include "report/reportcomposer.h"

#include <QDate>

namespace tv {

class Connection;
class Recordset;

// The texts of the tab's boxes.
struct ReportBoxes {
    QString title;                    // Label34
    QString year, month, day;         // Text12(12), (13), (14)
    QString introduction;             // Text24
    QString parties;                  // Text25
    QString consequences;             // Text26
    QString course;                   // Text29
    QString responsibility;           // Text28
    QString opinion;                  // Text27
    QString share;                    // Text30
    QString officer, secondOfficer;   // Text31, Text32
    bool operator==(const ReportBoxes &) const = default;
};

// The sgxxzb columns the tab reads.
const QStringList &reportCaseColumns();

// The current row's values of the named columns.
ReportRow rowValues(const Recordset &rs, const QStringList &columns);
// Every row from the first to the end; the recordset is left past its last.
QList<ReportRow> walkRows(Recordset &rs, const QStringList &columns);

// Everything the composing needs, read beforehand.
struct ReportSources {
    ReportRow caseRow;
    QList<ReportRow> parties;
    QList<ReportRow> casualties;
    QHash<QString, QString> vehicleTypes; // cllxb: dm -> cllx
    QString countyName;
    QDate today;
};
ReportBoxes composeReportBoxes(const ReportSources &sources);

// Reads and composes for the current row of cases. parties must hold the
// case's parties ("order by zr1,jtfs") and is walked to its end; while the
// report is to be composed, casualties is reopened on the case's other
// casualties and detached, and lookup reads the vehicle types and is closed.
ReportBoxes loadReportBoxes(Connection &db, const Recordset &cases, Recordset &parties,
                            Recordset &casualties, Recordset &lookup, const QString &countyName,
                            const QDate &today);

} // namespace tv
