/*
 * Prints the filing register as one page. Fixed tables of texts and rules are given in page units;
 * drawTexts and drawSegments place them, filling value items from FilingBoxes through
 * value(source). The report content and the losses are printed apart from the tables because their
 * row count varies. The content wraps to a fixed width, and the losses are split into numbered
 * rows, each kept above the rule below it. All of it runs inside printer.run, and nothing starts
 * until ConfirmPrint answers yes.
 */
#include "casefile/filingregister.h"

#include "casefile/filingboxes.h"
#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "platform/blanks.h"

#include <algorithm>
#include <array>

namespace tv {

namespace {

// The source numbers in the value items of kTopItems and kMiddleItems select the matching case in
// value().
enum Source { ReportTime, AccidentPlace, ReportWay, Officers, FilingDate };

// The table's right rule and the filing date's column; values stay left of
// them, stepping down to 11 points before they are cut.
constexpr qint32 kRight = 10300;
// The right limit of the officers' value, so that names stop before the filing date printed from
// this column.
constexpr qint32 kDateColumn = 7500;
constexpr qreal kMinValueSize = 11;

// Items 1 to 7, before the report content.
constexpr std::array kTopItems = {
    DocText{kSongti, 13, false, 1850, 2000, "报案时间"},
    DocText{kFangsong, 15, false, 4000, 2000, nullptr, ReportTime, Place::Origin, kRight, kMinValueSize, "报案时间", 0, ValueKind::Date},
    DocText{kSongti, 13, false, 1850, 2600, "事故地点"},
    DocText{kFangsong, 15, false, 3500, 2600, nullptr, AccidentPlace, Place::Origin, kRight, kMinValueSize, "事故地点", 140, ValueKind::Place},
    DocText{kSongti, 13, false, 1850, 4320, "报案内容"},
    DocText{kSongti, 13, false, 3500, 3200, "  接："},
    DocText{kFangsong, 15, true, 4200, 3200, nullptr, ReportWay, Place::Origin, kRight, kMinValueSize, "报案方式", 0, ValueKind::Text},
};

// Items 9 to 19, after the report content.
constexpr std::array kMiddleItems = {
    DocText{kSongti, 13, false, 1850, 6780, "初 步 调"},
    DocText{kSongti, 13, false, 1850, 7280, "查 内 容"},
    DocText{kSongti, 13, false, 1850, 9300, "办 案 人"},
    DocText{kSongti, 13, false, 1850, 9700, "意    见"},
    DocText{kSongti, 15, true, 4900, 10360, nullptr, Officers, Place::Origin, kDateColumn, kMinValueSize, "交通警察", 150, ValueKind::Name},
    DocText{kSongti, 13, false, kDateColumn, 10400, nullptr, FilingDate, Place::Origin, kRight, kMinValueSize, "立案日期", 0, ValueKind::Date},
    DocText{kSongti, 13, false, 3600, 10400, "交通警察："},
    DocText{kSongti, 13, false, 1850, 12000, "领    导"},
    DocText{kSongti, 13, false, 1850, 12500, "批    示"},
    DocText{kSongti, 13, false, 7100, 13400, "      年    月    日"},
    DocText{kSongti, 13, false, 4000, 13400, "签名："},
};

// Horizontal rules bound the rows of the table, and vertical rules stand at the left edge, the
// right edge and x 3250. The one at 3250 divides the labels from the values.
constexpr std::array kRules = {
    DocSegment{1500, 1800, 10300, 1800},   DocSegment{1500, 10820, 10300, 10820},
    DocSegment{1500, 2430, 10300, 2430},   DocSegment{1500, 3060, 10300, 3060},
    DocSegment{1500, 5780, 10300, 5780},   DocSegment{1500, 8300, 10300, 8300},
    DocSegment{1500, 13800, 10300, 13800}, DocSegment{1500, 1800, 1500, 13800},
    DocSegment{10300, 1800, 10300, 13800}, DocSegment{3250, 1800, 3250, 13800},
};

constexpr DocText kLossHeading{kSongti, 15, true, 3500, 5980, "经初步调查，此事故造成以下损失："};

constexpr std::array kClosingItems = {
    DocText{kSongti, 15, true, 3500, 8500, "    根据《交通事故处理程序规定》第二十条之"},
    DocText{kSongti, 15, true, 3500, 8900, "规定，请予立案。"},
};

// The report content's rows start at y 3800. The loss heading sits at 5980, and loss row k prints
// 400·k below it.
constexpr qint32 kContentDy = 3800;
constexpr qint32 kLossDy = 5980;
constexpr qint32 kRowStep = 400;
constexpr qreal kContentWidth = 6500;
// The report content's rows end above the rule over the losses, and the
// losses' rows above the rule over the closing request.
constexpr qint32 kContentBottom = 5780 - 20;
constexpr qint32 kLossBottom = 8300 - 20;

// Maps a source number to its printed text. An invalid report time gives an empty cell. The two
// officers are joined as "A 、B" only when the second box is not empty. The filing date is
// assembled from the three boxes as typed, so empty boxes still print " 年  月  日".
QString value(const FilingBoxes &boxes, int source)
{
    switch (source) {
    case ReportTime: {
        const QDateTime &t = boxes.reportTime;
        if (!t.isValid())
            return QString();
        return QStringLiteral("%1 年 %2 月 %3 日 %4 时 %5 分")
            .arg(t.date().year())
            .arg(t.date().month())
            .arg(t.date().day())
            .arg(t.time().hour())
            .arg(t.time().minute());
    }
    case AccidentPlace:
        return boxes.place;
    case ReportWay:
        return boxes.reportWay;
    case Officers:
        return boxes.officer2.isEmpty() ? boxes.officer
                                        : boxes.officer + QStringLiteral(" 、") + boxes.officer2;
    case FilingDate:
        return boxes.filingYear + QStringLiteral(" 年 ") + boxes.filingMonth + QStringLiteral(" 月 ")
               + boxes.filingDay + QStringLiteral(" 日");
    }
    // Reached only for a source number outside the enum, which yields an empty value.
    return QString();
}

// The report content as one paragraph: its line breaks print inside lines.
// A long content steps down in size to stay above the losses.
void printReportContent(DocPrinter &printer, const QString &box)
{
    printer.setFont(QString::fromUtf8(kFangsong), 15, false);
    // Outer blanks are trimmed first, then four spaces indent the paragraph's first line.
    const QString text = QStringLiteral("    ") + trimBlanks(box);
    // Rows start at kContentDy and step 400 down to kContentBottom. The wrap callback measures
    // with printer.textWidth at the current font, which is why setFont must come before this call.
    printer.fitRows({.name = QStringLiteral("报案内容"), .dx = 3500, .dy = kContentDy, .pitch = kRowStep,
                     .bottom = kContentBottom},
                    text, [&](const QString &v) {
                        return wrapWidthLines(v, kContentWidth, kContentWidth, false,
                                              [&](const QString &t) { return printer.textWidth(t); });
                    });
}

} // namespace

// Splits the losses at the first separator each time, keeping the separator at the end of the
// piece. Given "车辆损坏，人员受伤", the first piece is "车辆损坏，" with "人员受伤" left over, and the result is
// "1、车辆损坏，" and "2、人员受伤". A lone "x" or "x，" yields one unnumbered row. Empty or blank input
// yields no rows.
QStringList filingLossRows(const QString &lossesBox)
{
    static const QString separators = QStringLiteral(",，;；");
    QStringList rows;
    QString rest = trimBlanks(lossesBox);
    int k = 0;
    while (!rest.isEmpty()) {
        qsizetype p = -1;
        // The scan stops at the first separator, because p becomes non-negative and ends the loop.
        for (qsizetype i = 0; i < rest.size() && p < 0; ++i)
            if (separators.contains(rest.at(i)))
                p = i;
        ++k;
        QString piece;
        if (p >= 0) {
            piece = rest.left(p + 1);
            // The remainder is trimmed so blanks after a separator do not open the next row. A
            // remainder that is only blanks ends the loop.
            rest = trimBlanks(rest.mid(p + 1));
        } else {
            piece = rest;
            rest.clear();
        }
        // The first piece is left unnumbered only when it is also the last one.
        rows << (rest.isEmpty() && k == 1 ? piece : QString::number(k) + QStringLiteral("、") + piece);
    }
    return rows;
}

// Returns printer.run's result, which is true when the page was sent.
bool printFilingRegister(DocPrinter &printer, const FilingBoxes &boxes)
{
    return printer.run([&] {
        // The margin and origin are set before the question. On No the lambda returns before
        // beginJob, so no job is started.
        printer.GetMargin(QStringLiteral("c21"));
        printer.setOrigin(-100, 300);
        if (!printer.ConfirmPrint())
            return;
        // No guard: the register reads no recordset.
        printer.beginJob(kFilingRegisterTitle);
        printer.setFont(QString::fromUtf8(kSongti), 21, true);
        printer.OriginY += 200;
        printer.textAt(printer.CenterX(kFilingRegisterTitle), qint64(printer.OriginY) + 1300,
                       kFilingRegisterTitle);
        printer.OriginY += 200;

        const DocValues values = [&](int source) { return value(boxes, source); };
        drawTexts(printer, kTopItems, values);
        // The content is printed between the top items and the middle items and sets its own font.
        // drawTexts sets the font again for each of its items.
        printReportContent(printer, boxes.reportContent);
        drawTexts(printer, kMiddleItems, values);
        drawSegments(printer, kRules);
        drawTexts(printer, std::span(&kLossHeading, 1));
        // The font is set here because the preceding drawTexts left it at whatever the heading
        // used.
        printer.setFont(QString::fromUtf8(kSongti), 15, false);
        const QStringList losses = filingLossRows(boxes.losses);
        const QString lossBox = QStringLiteral("损失");
        // (8280 − 5980 − 300) / 400 = 5, so at most five loss rows fit. A sixth row makes
        // confirmCut ask about the cut before the first five print.
        const qsizetype lossRows = (kLossBottom - kLossDy - 300) / kRowStep;
        if (losses.size() > lossRows)
            printer.confirmCut(lossBox);
        // Row k prints at 5980 + 400·k, so the first row is 400 below the heading and the fifth is
        // at 7980, above kLossBottom. Each row shrinks to no less than 11 points before it is cut
        // at the right rule.
        for (int k = 1; k <= std::min(losses.size(), lossRows); ++k)
            printer.fit({.name = lossBox, .dx = 4050, .dy = kLossDy + kRowStep * k, .right = kRight,
                         .minSize = kMinValueSize},
                losses.at(k - 1));
        drawTexts(printer, kClosingItems);
        printer.endJob();
    });
}

} // namespace tv
