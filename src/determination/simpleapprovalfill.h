#pragma once
// The values of the simple-procedure approval form "交通事故简易程序处理审
// 批表", printed onto the pre-printed form: no title, labels or rules.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace tv {

class DocPrinter;
class Recordset;

inline const QString kSimpleApprovalFormTitle = QStringLiteral("交通事故简易程序处理审批表");

// The boxes of the simple-procedure frame of tab 审批 as they stand.
struct SimpleApprovalBoxes {
    QDateTime accidentTime;   // DTPicker4; invalid when it holds none
    QString place;            // Text10(8)
    QList<QStringList> parties; // DataGrid2 rows shown (columns 姓名, 性别, 年龄, 单位住址 first)
    QString facts;            // Text9
    QString responsibility;   // Text19
    QString grade;            // Text10(2)
    QString damage;           // Text10(3)
    QString opinion;          // Text10(0)
    QString filledBy;         // Text10(1)
    QString year, month, day; // Text12(25), (24), (23)
};

// Prints the values through printer (margin code y31) after a Yes to the
// printer question, only while caseRecordset has a current row. True when
// the page was sent.
bool printSimpleApprovalFill(DocPrinter &printer, const SimpleApprovalBoxes &boxes, const Recordset &caseRecordset);

} // namespace tv
