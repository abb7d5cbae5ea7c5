#pragma once
// The conditions page printed before a statistics report: how the
// statistics were selected (category, date and number ranges, and in the
// party and casualty windows the total), on a small page of its own, drawn
// at fixed positions without print margins.
#include "statistics/statisticsconfig.h"

#include <QList>
#include <QString>

namespace tv {

class PrintPage;

// What the page prints, as the window shows it when 打印 is pressed.
struct ConditionsPageInput {
    StatisticsKind kind = StatisticsKind::Accidents;
    QString optionCaption;
    bool dateOff = false;
    bool numberOff = true;
    QString fromDate;     // short date texts
    QString toDate;
    QString fromNumber;   // the boxes' texts as they stand
    QString toNumber;
    QString total;        // the text of the totals box Text2
};

enum class ConditionsFont { Page, Arial10, Arial12 };

struct ConditionsItem {
    QString text;
    qreal x = 0;
    qreal y = 0;
    ConditionsFont font = ConditionsFont::Page;
};

inline constexpr qreal kConditionsPageWidth = 10000;
inline constexpr qreal kConditionsPageHeight = 3000;

// The page's texts in drawing order, each with its position and typeface.
QList<ConditionsItem> conditionsItems(const ConditionsPageInput &input);

// Draws the items on page (its size, size 10 bold, the typeface switches)
// and ends the job. PrintError reaches the caller.
void drawConditionsPage(PrintPage &page, const ConditionsPageInput &input);

// The same as one print job: a printer failure abandons the job, is
// reported, and gives false.
bool printConditionsPage(PrintPage &page, const ConditionsPageInput &input);

} // namespace tv
