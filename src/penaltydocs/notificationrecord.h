#pragma once
// The penalty notification record "公安行政处罚告知笔录": the facts, the
// evidence and the legal basis of the proposed penalty told to the party,
// with the hearing right when the penalty carries one (margin code c61).
#include "penaltydocs/penaltyboxes.h"

#include <QString>
#include <QVariant>

namespace tv {

class DocPrinter;
class Recordset;

inline const QString kNotificationTitle = QStringLiteral("公安行政处罚告知笔录");

struct NoticeTexts {
    int hearingFlag = 0;
    QString body;    // NoticeText
    QString penalty; // NoticePenalty
};

// A revocation or a fine of 2000 or more gives the party a hearing.
int hearingFlag(const QString &penalty, const QString &fineBox);
NoticeTexts composeNotice(const PenaltyBoxes &boxes, const QVariant &gg);

// The body's point size and row pitch by its length.
struct BodyStep {
    qreal size;
    int pitch;
    bool operator==(const BodyStep &) const = default;
};
BodyStep noticeBodyStep(int length);

// Draws the page as a job of its own at the origin of the offsets in force.
void drawNotice(DocPrinter &printer, const NoticeTexts &texts, const PenaltyBoxes &boxes);
// After a Yes to the printer question, and while parties has a current row.
bool Setpgzs(DocPrinter &printer, const NoticeTexts &texts, const PenaltyBoxes &boxes,
             const Recordset &parties);

} // namespace tv
