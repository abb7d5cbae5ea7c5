#pragma once
// Storing and discarding the report of the open case (保存, 撤销重编) through
// the case window's CaseRecordset, each in one transaction: the row is
// written whole or not at all, and a row changed elsewhere since it was read
// is refused (DbError dbeRowChanged) without writing anything.
#include <QDate>
#include <QString>

namespace tv {

class Connection;
class Recordset;

inline const QString kReportDateError = QStringLiteral("日期格式错误！");
inline const QString kReportResetNotice =
    QStringLiteral("请退出本页，再次进入本页时将自动重新编辑！");

// What 保存 stores: the texts as the boxes hold them (stored texts use CR LF).
struct ReportEntry {
    QString introduction;   // Text24 -> bzs24, trimmed
    QString parties;        // Text25 -> bzs5, untrimmed
    QString consequences;   // Text26 -> bzs6, trimmed
    QString course;         // Text29 -> bzs29, trimmed
    QString responsibility; // Text28 -> bzs28, trimmed
    QString opinion;        // Text27 -> bzs27, trimmed
};

// The report date the three boxes form, or an invalid date.
QDate reportDate(const QString &year, const QString &month, const QString &day);

// Writes the report, its date and flag 1 into the current row of cases and
// reads the row back. Throws DbError; on failure nothing is written.
void saveReport(Connection &db, Recordset &cases, const ReportEntry &entry, const QDate &date);
// Writes empty texts and flag 0 (the date stays) and reads the row back.
void resetReport(Connection &db, Recordset &cases);

} // namespace tv
