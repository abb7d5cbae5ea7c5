/*
 * Draws the one-page service receipt from the panel's fields. Constant tables of headings, labels,
 * values and rules go through drawTexts and drawSegments, with a lookup that turns source
 * NumberLine into the composed number line and any other source into the field of that index. The
 * document title (field 0) is drawn apart, because receiptTitleRows may give it one row or two.
 * Setpjdshz wraps the page in a print run that sets the margin and origin, asks the printer
 * question and checks the source row before anything is drawn.
 */
#include "interviews/receiptprinter.h"

#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "platform/codepoints.h"
#include "platform/recordset.h"

#include <algorithm>
#include <array>

namespace tv {

namespace {

// Lies above every field index the value tables use (1 to 11), so the lookup can tell the number
// line from a plain field.
enum Source { NumberLine = 100 };

constexpr std::array kHead = {
    DocText{kSongti, 24, true, 5800, 2200, "送    达    回    执", -1, Place::OriginCentre},
    DocText{kSongti, 13, true, 5800, 3150, nullptr, NumberLine, Place::OriginCentre, 9800, 0, "文号", 0, ValueKind::Number},
};

// One label per row at x 1550. Each y falls between two neighbouring horizontal rules of kRules,
// e.g. 4790 between 4400 and 5300.
constexpr std::array kLabels = {
    DocText{kHeiti, 14, false, 1550, 3900, "文书名称、文号："},
    DocText{kHeiti, 14, false, 1550, 4790, "送达时间："},
    DocText{kHeiti, 14, false, 1550, 5680, "送达地点："},
    DocText{kHeiti, 14, false, 1550, 6570, "送达方式："},
    DocText{kHeiti, 14, false, 1550, 7460, "受送达人："},
    DocText{kHeiti, 14, false, 1550, 8350, "代 收 人："},
    DocText{kHeiti, 14, false, 1550, 9220, "代收原因："},
    DocText{kHeiti, 14, false, 1550, 10090, "与受送达人关系："},
    DocText{kHeiti, 14, false, 1550, 10920, "受送达人拒收原因："},
    DocText{kHeiti, 14, false, 1550, 11850, "见 证 人："},
    DocText{kHeiti, 14, false, 1550, 12740, "送 达 人："},
    DocText{kHeiti, 14, false, 1550, 13630, "备    注："},
};

// The receipt's right rule; a value stays left of it, stepping down to 11
// points (the title's rows to 9) before it is cut.
constexpr qint32 kRight = 10200;
constexpr qreal kMinValueSize = 11;
constexpr qreal kMinTitleSize = 9;

// Rows 2 to 12: the values of Text46(1) to Text46(11).
constexpr std::array kValues = {
    DocText{kFangsong, 15, true, 3900, 4790, nullptr, 1, Place::Origin, kRight, kMinValueSize, "送达时间", 150},
    DocText{kFangsong, 15, true, 3900, 5680, nullptr, 2, Place::Origin, kRight, kMinValueSize, "送达地点", 150},
    DocText{kFangsong, 15, true, 3900, 6570, nullptr, 3, Place::Origin, kRight, kMinValueSize, "送达方式", 150},
    DocText{kFangsong, 15, true, 3900, 7460, nullptr, 4, Place::Origin, kRight, kMinValueSize, "受送达人", 150},
    DocText{kFangsong, 15, true, 3900, 8350, nullptr, 5, Place::Origin, kRight, kMinValueSize, "代收人", 150},
    DocText{kFangsong, 15, true, 3900, 9220, nullptr, 6, Place::Origin, kRight, kMinValueSize, "代收原因", 150},
    DocText{kFangsong, 15, true, 3900, 10090, nullptr, 7, Place::Origin, kRight, kMinValueSize, "与受送达人关系", 150},
    DocText{kFangsong, 15, true, 4100, 10920, nullptr, 8, Place::Origin, kRight, kMinValueSize, "受送达人拒收原因", 150},
    DocText{kFangsong, 15, true, 3900, 11850, nullptr, 9, Place::Origin, kRight, kMinValueSize, "见证人", 150},
    DocText{kFangsong, 15, true, 3900, 12740, nullptr, 10, Place::Origin, kRight, kMinValueSize, "送达人", 150},
    DocText{kFangsong, 15, true, 3900, 13630, nullptr, 11, Place::Origin, kRight, kMinValueSize, "备注", 150},
};

constexpr std::array kFoot = {
    DocText{kSongti, 13, true, 1700, 14270, "此文书附卷"},
};

// The verticals at x 1400 and 10200 bound the frame, and 10200 is kRight, so every clipped value
// ends at the frame's edge.
constexpr std::array kRules = {
    DocSegment{1400, 1900, 1400, 14200},  DocSegment{10200, 1900, 10200, 14200},
    DocSegment{1400, 1900, 10200, 1900},  DocSegment{1400, 3600, 10200, 3700},
    DocSegment{1400, 4400, 10200, 4400},  DocSegment{1400, 5300, 10200, 5300},
    DocSegment{1400, 6250, 10200, 6250},  DocSegment{1400, 7050, 10200, 7050},
    DocSegment{1400, 7970, 10200, 7970},  DocSegment{1400, 8870, 10200, 8870},
    DocSegment{1400, 9750, 10200, 9750},  DocSegment{1400, 10600, 10200, 10600},
    DocSegment{1400, 11500, 10200, 11500}, DocSegment{1400, 12400, 10200, 12400},
    DocSegment{1400, 13300, 10200, 13300}, DocSegment{1400, 14200, 10200, 14200},
};

constexpr qint32 kTitleX = 3900;
constexpr qint32 kTitleY = 3900;
constexpr qint32 kTitleUpperY = 3750;
constexpr qint32 kTitleLowerY = 4030;
// A title longer than this is split even without a line break. A 35-character title gives 29
// characters above and 6 below.
constexpr int kTitleOneLineMax = 27;
constexpr int kTitleUpperChars = 29;

} // namespace

TitleRows receiptTitleRows(const QString &title)
{
    // An explicit break wins over the length rule. cr + 2 skips a "\r\n" pair, as in the title
    // defaultReceiptTitle builds for kind zrrd.
    const int cr = int(title.indexOf(QLatin1Char('\r')));
    if (cr >= 0)
        return {title.left(cr), title.mid(cr + 2), true};
    if (charCount(title) > kTitleOneLineMax) {
        const TextSplit rows = CutChars(title, kTitleUpperChars);
        return {rows.line, rows.rest, true};
    }
    return {title, QString(), false};
}

bool Setpjdshz(DocPrinter &printer, const ReceiptFields &fields, const Recordset *source)
{
    return printer.run([&] {
        // The margin and origin are set before the question, so a declined print still leaves them
        // set for the run.
        printer.GetMargin(QStringLiteral("c11"));
        printer.setOrigin(-50, -340);
        if (!printer.ConfirmPrint())
            return;
        // A null source, or one that fails the guard, ends the run after the Yes with nothing
        // drawn.
        if (!source || !DocPrinter::guard(*source))
            return;
        drawServiceReceipt(printer, fields);
    });
}

void drawServiceReceipt(DocPrinter &printer, const ReceiptFields &fields)
{
    printer.beginJob(kServiceReceiptTitle);
    // Any source other than NumberLine indexes fields directly, so the value tables may only name
    // valid field indices.
    const DocValues values = [&](int source) {
        if (source == NumberLine)
            return QStringLiteral("公( 交 )行送字〔") + fields[kPrefixField] + QStringLiteral("〕第")
                   + fields[kNumberField] + QStringLiteral("号");
        return fields[size_t(source)];
    };
    drawTexts(printer, kHead, values);
    drawTexts(printer, kLabels);
    // Sets the title's own font, at 13 points, since the title is drawn outside the tables.
    printer.setFont(QString::fromUtf8(kFangsong), 13, true);
    const TitleRows title = receiptTitleRows(fields[0]);
    const QString titleBox = QStringLiteral("文书名称、文号");
    if (title.split) {
        // Both rows print at one size: the first that fits the wider row.
        const qreal room = kRight - kTitleX;
        // Each pass measures at the size already set and steps 2 down only while the wider row
        // overflows: 13 to 11, then 9, and never lower. The room is 10200 - 3900 = 6300.
        for (qreal size = printer.fontSize() - 2;
             size >= kMinTitleSize
             && std::max(printer.textWidth(title.upper), printer.textWidth(title.lower)) > room;
             size -= 2)
            printer.setFontSize(size);
        printer.textWithin(titleBox, kTitleX, kTitleUpperY, title.upper, kRight);
        if (!title.lower.isEmpty())
            printer.textWithin(titleBox, kTitleX, kTitleLowerY, title.lower, kRight);
        // Puts back the 13 points set above after the split title may have shrunk it.
        printer.setFontSize(13);
    } else {
        // A single row is handed the 9-point minimum, so textWithin does its own shrinking before
        // it cuts.
        printer.textWithin(titleBox, kTitleX, kTitleY, title.upper, kRight, kMinTitleSize);
    }
    drawTexts(printer, kValues, values);
    drawTexts(printer, kFoot);
    drawSegments(printer, kRules);
    printer.endJob();
}

} // namespace tv
