#pragma once
// The case-conference card "通  案  活  页  卡": one ruled page with the
// handling unit, the case type, the party concerned, the conference's time,
// place and participants, the facts, the determination, the decision and
// the reporting officer and recorder, all as tab 通案 shows them.
#include <QString>
#include <QStringList>

namespace tv {

class DocPrinter;
struct DeterminationBoxes;

// Prints the card through printer (margin code s61) after a Yes to the
// printer question. True when the page was sent.
bool Setpta2(DocPrinter &printer, const DeterminationBoxes &boxes, const QString &unitName);

// The participants on two rows: up to 27 characters on the first, the cut
// moved to a blank at the 28th to 30th character; the rest, trimmed, below.
QStringList participantRows(const QString &participants);

} // namespace tv
