#pragma once
// The mediation-termination document "交通事故损害赔偿调解终结书" (button
// 打印终结 of the termination panel): one page at a fixed origin, no margin
// row, thirty rows of template text and the panel's values on their
// underscores.
#include <QDateTime>
#include <QString>

class QWidget;

namespace tv {

class DocPrinter;

inline const QString kTerminationTitle = QStringLiteral("交通事故损害赔偿调解终结书");

// The panel's boxes as they stand, the accident place box and the case's
// accident time (invalid when the case has none).
struct TerminationBoxes {
    QString number;    // Text10(13)
    QString party;     // Text10(6)
    QString otherSide; // Text10(7)
    QString reason;    // Text10(9)
    QString year;      // Text10(10)
    QString month;     // Text10(11)
    QString day;       // Text10(12)
    QString place;     // Text10(4)
    QDateTime accidentTime;
};

// Prints the document after a Yes to the printer question; a value its box
// cannot hold asks before it is cut. Stores nothing. True when the page was
// sent.
bool printTermination(DocPrinter &printer, const TerminationBoxes &boxes);

} // namespace tv
