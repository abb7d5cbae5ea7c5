/*
 * Lays out the conditions page as data, then prints it. conditionsItems picks the texts, positions
 * and fonts from the kind's configuration and the input. drawConditionsPage sizes the page, prints
 * each item in order and ends the document. printConditionsPage runs that inside a handler that
 * abandons the job on a PrintError.
 */
#include "statistics/conditionspage.h"

#include "platform/printpage.h"
#include "shell/errorhelpers.h"

namespace tv {

namespace {

// A condition row: from-label, to-label, then the two values.
struct RowTexts {
    QString fromLabel;
    QString toLabel;
    QString fromValue;
    QString toValue;
};

// Fixed columns: the from-label at x 1500 with its value at 2500, and the to-label at 4000 with
// its value at 5000.
void addRow(QList<ConditionsItem> &items, const RowTexts &row, qreal y, ConditionsFont labelFont,
            ConditionsFont valueFont)
{
    items << ConditionsItem{row.fromLabel, 1500, y, labelFont}
          << ConditionsItem{row.toLabel, 4000, y, labelFont}
          << ConditionsItem{row.fromValue, 2500, y, valueFont}
          << ConditionsItem{row.toValue, 5000, y, valueFont};
}

} // namespace

QList<ConditionsItem> conditionsItems(const ConditionsPageInput &input)
{
    const StatisticsConfig &config = statisticsConfig(input.kind);
    QList<ConditionsItem> items{
        {config.methodHeading, 500, 600},
        {input.optionCaption, 1500, 1000},
        {config.conditionsHeading, 500, 1400},
    };
    // With both ranges off, only the three headings print; the person windows then get no totals
    // line either.
    if (input.dateOff && input.numberOff)
        return items;

    const RowTexts dates{QStringLiteral("起始日期："), QStringLiteral("截止日期："), input.fromDate,
                         input.toDate};
    const RowTexts numbers{QStringLiteral("起始编号："), QStringLiteral("截止编号："),
                           input.fromNumber, input.toNumber};
    const auto page = ConditionsFont::Page;
    qreal totalsY = 2100;
    // After the first labels the accident window prints both ranges in
    // Arial, the person windows a number range and its total in larger Arial.
    ConditionsFont after = page;
    // Both ranges put dates at y 1700 and numbers at 2100. Only the accident window switches to
    // Arial10, starting with the date values.
    if (!input.dateOff && !input.numberOff) {
        if (input.kind == StatisticsKind::Accidents) {
            after = ConditionsFont::Arial10;
            addRow(items, dates, 1700, page, after);
            addRow(items, numbers, 2100, after, after);
        } else {
            addRow(items, dates, 1700, page, page);
            addRow(items, numbers, 2100, page, page);
        }
        // The totals line then sits below the second row; with a single row at 1700 it stays at
        // 2100.
        totalsY = 2500;
    } else if (input.dateOff) {
        // For example, a party window with the date off prints the number values and the totals
        // line in Arial12.
        if (input.kind != StatisticsKind::Accidents)
            after = ConditionsFont::Arial12;
        addRow(items, numbers, 1700, page, after);
    } else {
        addRow(items, dates, 1700, page, page);
    }
    // The totals line uses the font that is current after the rows, so the font switch carries
    // into it.
    if (config.totalsLine)
        items << ConditionsItem{QStringLiteral("合计人次：") + input.total + QStringLiteral("人次"),
                                500, totalsY, after};
    return items;
}

void drawConditionsPage(PrintPage &page, const ConditionsPageInput &input)
{
    page.setPaperSize(kConditionsPageWidth, kConditionsPageHeight);
    page.setFontSize(10);
    page.setFontBold(true);
    // The font switches persist, so the order of the items decides which texts come out in the
    // page font.
    for (const ConditionsItem &item : conditionsItems(input)) {
        // Once switched, the face stays Arial for the rest of the page.
        if (item.font == ConditionsFont::Arial10)
            page.setFont(QStringLiteral("Arial"), 10, true);
        else if (item.font == ConditionsFont::Arial12)
            page.setFont(QStringLiteral("Arial"), 12, true);
        page.printText(item.x, item.y, item.text);
    }
    page.endDoc();
}

bool printConditionsPage(PrintPage &page, const ConditionsPageInput &input)
{
    try {
        drawConditionsPage(page, input);
    } catch (const PrintError &e) {
        // The partly drawn job is abandoned before the error message appears.
        page.killDoc();
        ShowError(QStringLiteral("打印机出错，本次统计打印已取消：") + e.description());
        return false;
    }
    return true;
}

} // namespace tv
