#pragma once
// The penalty decision "公安交通管理行政处罚决定书" of one violation: the
// party's copy and the file copy, each a page of its own job, drawn whole on
// plain paper at a fixed origin (it has no margin code and asks no printer
// question of its own: its caller asks one per copy).
#include "penaltydocs/penaltyboxes.h"

#include <QString>
#include <QVariant>

namespace tv {

class DocPrinter;

inline const QString kDecisionTitle = QStringLiteral("公安交通管理行政处罚决定书");
inline const QString kPartyCopyQuestion = QStringLiteral("请放入决定书 《当事人》 联,开始打印吗？");
inline const QString kFileCopyQuestion = QStringLiteral("请放入决定书 《附卷》 联,开始打印吗？");

enum DecisionCopy { PartyCopy = 1, FileCopy = 2 };

struct DecisionTexts {
    QString facts;
    QString basis;    // empty without a penalty: no basis is printed then
    QString evidence;
    QString penalty;  // parsed for the ticks, never printed
    QString days;
    QString payPlace;
    QString points;
};

// The points as the decision prints them: 1 to 6 and 12, else empty.
QString decisionPoints(const QString &pointsBox);
DecisionTexts composeDecision(const PenaltyBoxes &boxes, const QVariant &gg);

// The months of a licence detention in a penalty text: what follows
// "扣驾驶证" up to "个月" (or "月", or its first character), a Chinese
// numeral or digits. None when the text names no detention this way.
std::optional<int> detentionMonths(const QString &penalty);
// The day the detention ends: the accident day that many calendar months
// later (the end of a shorter month kept); invalid when it leaves the calendar.
QDate detentionEnd(const QDate &accident, int months);

// Draws one copy (callMode 1 the party's, 2 the file copy) as a job of its own.
void drawDecision(DocPrinter &printer, const DecisionTexts &texts, const PenaltyBoxes &boxes, int callMode);
// Prints one copy. True when the page was sent.
bool Setpjds1(DocPrinter &printer, const DecisionTexts &texts, const PenaltyBoxes &boxes,
              int callMode);

} // namespace tv
