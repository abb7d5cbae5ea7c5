#pragma once
// The responsibility determination of a simple-procedure case, "事 故 认 定
// 书": one page, a ruled box with the time, place and weather, a party table,
// the facts and the responsibility and mediation result, each with the
// parties' signature line; six rows on civil action below it.
#include <QList>
#include <QString>

namespace tv {

class DocPrinter;
struct DeterminationBoxes;
struct DocumentParty;

inline const QString kSimpleDeterminationTitle = QStringLiteral("事 故 认 定 书");

// Prints one copy through printer (margin code s11), without a question;
// both copies are alike, headed by the issuing unit (the office's own name,
// UnitName). Prints nothing for a case without parties. True when the page
// was sent.
bool ybzrrdsj(DocPrinter &printer, const DeterminationBoxes &boxes, const QList<DocumentParty> &parties,
              const QString &unit);

} // namespace tv
