#pragma once
// The general approval form "交通事故处理审批表": title, ruled frame, the
// accident's time and place, a table of up to five parties, the handling
// unit's opinion with the responsibility shares, the officers and the
// approval date, and an empty field for the leader's instructions.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace tv {

class DocPrinter;
class Recordset;

inline const QString kGeneralApprovalFormTitle = QStringLiteral("交通事故处理审批表");

// The general-procedure boxes of tab 审批 as they stand.
struct GeneralApprovalBoxes {
    QDateTime accidentTime;     // DTPicker4
    QString place;              // Text10(8)
    QString county;             // CountyName
    QList<QStringList> parties; // DataGrid2 rows (xm, xb1, nl, dwdz, swqk, jtgj first)
    QString facts;              // Text9
    QString responsibility;     // Text19
    QString penalties;          // Text5
    QString shares;             // Text11
    QString year, month, day;   // Text12(6), (7), (8)
};

// Prints the form through printer (margin code s41) after a Yes to the
// printer question, only while caseRecordset has a current row (whose cbr
// and cbr2 sign it). True when the page was sent.
bool printGeneralApprovalForm(DocPrinter &printer, const GeneralApprovalBoxes &boxes, const Recordset &caseRecordset);

// The county as the place row prints it: before its first "县", else
// before its first "区", else whole.
QString countyPart(const QString &county);

} // namespace tv
