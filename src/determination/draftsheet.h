#pragma once
// The determination draft sheet "交通事故认定书(拟稿纸)": one ruled page with
// the number, the drafting unit and officer, empty cells for the reviewer
// and the approver, the accident's time, place and weather, one paragraph
// per party, the facts and the determination text, and the officers at the
// foot. It prints for either procedure.
#include <QList>
#include <QString>

namespace tv {

class DocPrinter;
struct DeterminationBoxes;
struct DocumentParty;

inline const QString kDraftSheetTitle = QStringLiteral("交通事故认定书(拟稿纸)");

// Prints the sheet through printer (margin code s91) after a Yes to the
// printer question; a case without parties prints nothing. True when the
// page was sent.
bool printDraftSheet(DocPrinter &printer, const DeterminationBoxes &boxes, const QList<DocumentParty> &parties,
                     const QString &unitName);

} // namespace tv
