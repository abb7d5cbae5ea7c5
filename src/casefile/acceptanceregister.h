#pragma once
// The acceptance register "受理交通事故案件登记表" of the filing tab (button
// 受案登记表): one page with the title, the case's serial, a ruled table of
// ten rows and the filing values. Every value comes from the boxes as they
// stand; only the report text comes from the case row itself, and for a new
// case not yet saved from its boxes alone.
#include <QString>
#include <QVariant>

namespace tv {

class DocPrinter;
class Recordset;
struct FilingBoxes;

inline const QString kAcceptanceRegisterTitle = QStringLiteral("受理交通事故案件登记表");

// Prints the register through printer (margin code c31): after a Yes to the
// printer question, and only while caseRecordset has a current row, whose
// column bzs gives the report text. True when the page was sent.
bool Setpla(DocPrinter &printer, const FilingBoxes &boxes, const Recordset &caseRecordset);

// The report text printed: bzs of the case row, else the facts box; cut
// before its first "*" when that stands at the second character or later.
QString acceptanceReportText(const QVariant &bzs, const QString &factsBox);
// The opinion printed: trimmed, and for a proposal to accept ("建议受理")
// the party's name after "经初查：" (which is put in front when missing).
QString acceptanceOpinion(const QString &opinionBox, const QString &partyName);

} // namespace tv
