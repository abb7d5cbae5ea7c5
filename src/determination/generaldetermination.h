#pragma once
// The responsibility determination of a general-procedure case, "交 通 事 故
// 认 定 书": one page, a ruled box with the time, weather and place, the
// parties, the facts, the cause and responsibility and the officers; a
// notice on mediation below it. The file copy carries the parties'
// signature line.
#include <QList>
#include <QString>

namespace tv {

class DocPrinter;
struct DeterminationBoxes;
struct DocumentParty;

inline const QString kGeneralDeterminationTitle = QStringLiteral("交 通 事 故 认 定 书");

// Prints one copy (callMode 1 party copy, any other the file copy) through
// printer (margin code y71), without a question. Prints nothing for a case
// without parties. True when the page was sent.
bool ybzrrds(DocPrinter &printer, const DeterminationBoxes &boxes, const QList<DocumentParty> &parties,
             int callMode, const QString &unitName);

} // namespace tv
