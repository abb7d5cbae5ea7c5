#include "determination/simpledetermination.h"

#include "determination/determinationdocs.h"
#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "platform/codepoints.h"
#include "platform/blanks.h"

#include <array>

namespace tv {

namespace {

constexpr std::array kFixedItems = {
    DocText{kSongti, 13, false, 1650, 2500, "当事人姓名"},
    DocText{kSongti, 13, false, 3150, 2600, "联系方式"},
    DocText{kSongti, 13, false, 4850, 2550, "驾 驶 证 号"},
    DocText{kSongti, 13, false, 7250, 2500, "车牌号码"},
    DocText{kSongti, 13, false, 8650, 2500, "保险凭证号"},
    DocText{kSongti, 13, false, 1700, 4200, "交"},
    DocText{kSongti, 13, false, 1700, 4700, "通"},
    DocText{kSongti, 13, false, 1700, 5200, "事"},
    DocText{kSongti, 13, false, 1700, 5700, "故"},
    DocText{kSongti, 13, false, 1700, 6200, "事"},
    DocText{kSongti, 13, false, 1700, 6700, "实"},
    DocText{kSongti, 13, false, 1700, 7600, "责"},
    DocText{kSongti, 13, false, 1700, 8100, "任"},
    DocText{kSongti, 13, false, 1700, 8600, "及"},
    DocText{kSongti, 13, false, 1700, 9100, "调"},
    DocText{kSongti, 13, false, 1700, 9600, "解"},
    DocText{kSongti, 13, false, 1700, 10100, "结"},
    DocText{kSongti, 13, false, 1700, 10600, "果"},
    DocText{kSongti, 13, false, 8500, 10400, "(印 章)"},
    DocText{kSongti, 13, false, 2350, 10800, "交通警察：___________"},
    DocText{kSongti, 13, false, 8000, 10800, "年    月    日"},
};

constexpr std::array kRules = {
    DocSegment{1500, 1800, 10320, 1800},   DocSegment{1500, 2330, 10320, 2330},
    DocSegment{1500, 2860, 10320, 2860},   DocSegment{1500, 3390, 10320, 3390},
    DocSegment{1500, 3920, 10320, 3920},   DocSegment{1500, 7100, 10320, 7100},
    DocSegment{1500, 11200, 10320, 11200}, DocSegment{1500, 1800, 1500, 11200},
    DocSegment{10320, 1800, 10320, 11200}, DocSegment{2150, 3920, 2150, 11200},
    DocSegment{3050, 2330, 3050, 3920},    DocSegment{4350, 2330, 4350, 3920},
    DocSegment{7000, 2330, 7000, 3920},    DocSegment{8500, 2330, 8500, 3920},
};

constexpr std::array kNotice = {
    DocText{kSongti, 10, false, 1550, 11430,
            "    有下列情形之一或者调解未达成协议及调解生效后当事人不履行的，当事人可以向人民法院提起"},
    DocText{kSongti, 10, false, 1550, 11730, "民事诉讼："},
    DocText{kSongti, 10, false, 1550, 12030,
            "    (一)当事人提供不出交通事故证据，因现场变动、证据灭失，交通警察无法查证交通事故事实的；"},
    DocText{kSongti, 10, false, 1550, 12330, "    (二)当事人对交通事故认定有异议的；"},
    DocText{kSongti, 10, false, 1550, 12630, "    (三)当事人拒绝在事故认定书上签名的；"},
    DocText{kSongti, 10, false, 1550, 12930, "    (四)当事人不同意由交通警察调解的。"},
};

// The header rows centre on the middle of the box, which falls on a half twip.
constexpr qint32 kCentre = 5922;
// A centred value stays 50 inside the frame's rules.
constexpr qint32 kFrameRight = 10270;
constexpr int kPlaceChars = 6;
constexpr int kPlaceFirstRow = 7;
constexpr int kPhoneChars = 8;
constexpr int kInsuranceChars = 8;
constexpr qint32 kRowPitch = 530;
constexpr qreal kFactsWidth = 7800;
constexpr qreal kResultWidth = 7600;

void centred(DocPrinter &printer, const char *family, qreal size, qint32 dy, const QString &text)
{
    printer.setFont(QString::fromUtf8(family), size, true);
    printer.textAt(printer.CenterX(text, CenterMode::Origin, kCentre) + 0.5, qint64(printer.OriginY) + dy, text);
}

struct CentredBox {
    QString name;
    ValueKind kind;
};

// A value centred like the header rows (on the half twip after kCentre),
// inside the frame.
void centredValue(DocPrinter &printer, qreal size, qint32 dy, const CentredBox &box, const QString &value)
{
    printer.setFont(QString::fromUtf8(kSongti), size, true);
    printer.fit({.name = box.name, .kind = box.kind, .dx = 2 * kCentre + 1 - kFrameRight, .dy = dy, .right = kFrameRight,
                 .centre = true},
                value);
}

QStringList wrapped(DocPrinter &printer, const QString &text, qreal width)
{
    return wrapWidthLines(text, width, width, false, [&](const QString &t) { return printer.textWidth(t); });
}

// The table's right rule, the weather label that closes the place, and the
// rules of the party rows; a value stays left of its box's edge, stepping
// down to 10 points, then to the legible floor and onto the rows its box
// has: two in the top row, two in a party cell.
constexpr qint32 kRight = 10320;
constexpr qint32 kWeatherX = 8650;
constexpr qreal kMinValueSize = 10;
constexpr qint32 kTopDy = 1950;
constexpr std::array<qint32, 2> kTopRows = {1805, 2145};

// The place's own box runs from 7200 to the weather label. A place longer
// than the form's two rows of seven takes two rows at the legible floor
// there; one longer still goes on from under its label to the table's right
// rule, its label and the weather then at 10 points, so that they end where
// that row starts.
constexpr qint32 kPlaceLabelX = 5900;
constexpr qint32 kPlaceX = 7200;
constexpr std::array<qint32, 2> kPlaceRows = {1805, 2150};
constexpr qint32 kPlaceWideRight = kRight - 50;
constexpr qreal kTopSize = 13;
constexpr qreal kShortLabelSize = 10;

// Prints the place and its label; returns the size the row's labels take.
qreal printPlace(DocPrinter &printer, const QString &typed)
{
    const QString box = QStringLiteral("事故地点");
    const QString place = withoutLineBreaks(printer.probe(box, ValueKind::Place, typed));
    const auto label = [&](qreal size) {
        printer.setFontSize(size);
        printer.text(kPlaceLabelX, kTopDy, QStringLiteral("事故地点： "));
        printer.setFontSize(kTopSize);
        return size;
    };
    const auto row = [&](qint32 dx, qint32 dy, qint32 right, const QString &part, qreal minSize = 0) {
        printer.fit({.name = box, .kind = ValueKind::Place, .dx = dx, .dy = dy, .right = right, .minSize = minSize,
                     .part = true},
                    part);
    };
    if (charCount(place) <= kPlaceChars) {
        row(kPlaceX, kTopDy, kWeatherX, place, kMinValueSize);
        return label(kTopSize);
    }
    // The form's two rows of seven at 10 points, cut where the break rule
    // allows (a kilometre post stays whole); a second row the cut left too
    // long for the box takes the rows below.
    const TextSplit rows = CutChars(place, kPlaceFirstRow);
    printer.setFontSize(10);
    if (charCount(place) <= 2 * kPlaceFirstRow && printer.textWidth(rows.rest) <= kWeatherX - kPlaceX) {
        row(kPlaceX, 1850, kWeatherX, rows.line);
        if (!rows.rest.isEmpty())
            row(kPlaceX, 2050, kWeatherX, rows.rest);
        return label(kTopSize);
    }
    printer.setFontSize(kLegibleFloorSize);
    const TextWidthFn width = [&](const QString &t) { return printer.textWidth(t); };
    const TextSplit first = FitWidth(place, kWeatherX - kPlaceX, width);
    const bool inBox = FitWidth(first.rest, kWeatherX - kPlaceX, width).rest.isEmpty();
    row(kPlaceX, kPlaceRows[0], kWeatherX, first.line);
    if (inBox)
        row(kPlaceX, kPlaceRows[1], kWeatherX, first.rest);
    else
        row(kPlaceLabelX, kPlaceRows[1], kPlaceWideRight, first.rest);
    return label(inBox ? kTopSize : kShortLabelSize);
}

// The parties sign under the facts and under the result; the rows of each
// end above its signature.
constexpr qint32 kFirstSignatureDy = 6700;
constexpr qint32 kSecondSignatureDy = 10000;

void printPartyRow(DocPrinter &printer, const DocumentParty &p, qint32 dy)
{
    const std::array<qint32, 2> rows = {dy - 105, dy + 105};
    printer.fit({.name = QStringLiteral("当事人姓名"), .kind = ValueKind::Name, .dx = 1700, .dy = dy, .right = 3050,
                 .minSize = kMinValueSize, .wrapRows = rows},
        p.xm);
    // A long phone (two numbers) starts at 12 points and wraps onto the
    // cell's two rows, each number kept whole on its row.
    if (charCount(p.lxdh) > kPhoneChars)
        printer.setFontSize(12);
    printer.fit({.name = QStringLiteral("联系方式"), .kind = ValueKind::Phone, .dx = 3100, .dy = dy, .right = 4350,
                 .minSize = kMinValueSize, .wrapRows = rows},
                p.lxdh);
    printer.setFontSize(13);
    printer.fit({.name = QStringLiteral("驾驶证号"), .kind = ValueKind::Number, .dx = 4450, .dy = dy, .right = 7000,
                 .minSize = kMinValueSize, .wrapRows = rows},
        p.sfzh);
    printer.fit({.name = QStringLiteral("车牌号码"), .kind = ValueKind::Number, .dx = 7100, .dy = dy, .right = 8500,
                 .minSize = kMinValueSize, .wrapRows = rows},
        p.cphm);
    if (charCount(p.bxzh) > kInsuranceChars)
        printer.setFontSize(11);
    printer.fit({.name = QStringLiteral("保险凭证号"), .kind = ValueKind::Number, .dx = 8600, .dy = dy, .right = kRight,
                 .minSize = kMinValueSize, .wrapRows = rows},
        p.bxzh);
    printer.setFontSize(13);
}

// Facts: one paragraph, stepped down to 12 or 11 points when long.
void printFacts(DocPrinter &printer, const QString &facts)
{
    const QString block = QStringLiteral("    ") + trimBlanks(facts);
    const qsizetype n = wrapped(printer, block, kFactsWidth).size();
    const qreal size = n <= 6 ? 13 : n == 7 ? 12 : 11;
    const qint32 pitch = n <= 6 ? 350 : n == 7 ? 325 : 300;
    printer.setFontSize(size);
    printer.fitRows({.name = QStringLiteral("交通事故事实"), .dx = 2300, .dy = 4100, .pitch = pitch,
                     .bottom = kFirstSignatureDy},
                    block, [&](const QString &v) { return wrapped(printer, v, kFactsWidth); });
    printer.setFontSize(13);
}

// Result: each paragraph from a new line, at 13 points.
void printResult(DocPrinter &printer, const QString &determination)
{
    const QString block = QStringLiteral("    ") + trimBlanks(determination);
    printer.fitRows({.name = QStringLiteral("责任及调解结果"), .dx = 2300, .dy = 7300, .pitch = 350,
                     .bottom = kSecondSignatureDy},
                    block, [&](const QString &v) { return wrapped(printer, v, kResultWidth); });
}

} // namespace

bool ybzrrdsj(DocPrinter &printer, const DeterminationBoxes &boxes, const QList<DocumentParty> &parties,
              const QString &unit)
{
    return printer.run([&] {
        printer.GetMargin(QStringLiteral("s11"));
        printer.setOrigin(-120, 1400);
        // A case without parties opens no job.
        if (parties.isEmpty())
            return;
        printer.beginJob(kSimpleDeterminationTitle);
        centredValue(printer, 17, 350, {QStringLiteral("单位"), ValueKind::Unit}, unit);
        centred(printer, kHeiti, 20, 850, kSimpleDeterminationTitle);
        centredValue(printer, 13, 1500, {QStringLiteral("编号"), ValueKind::Number},
                     determinationNumberRow(boxes.number));

        printer.setFont(QString::fromUtf8(kSongti), 13, false);
        // The time ends before the place's label.
        printer.fit({.name = QStringLiteral("事故时间"), .kind = ValueKind::Date,
                     .dx = printer.label(1650, kTopDy, QStringLiteral("事故时间：")), .dy = kTopDy,
                     .right = kPlaceLabelX - 50},
                    accidentTimeText(boxes.accidentTime));
        // Beside a place on the wide row the weather keeps to one row above it.
        const qreal labelSize = printPlace(printer, boxes.place);
        printer.setFontSize(labelSize);
        printer.fit({.name = QStringLiteral("天气"), .kind = ValueKind::Text, .dx = kWeatherX, .dy = kTopDy,
                     .right = kRight, .minSize = kMinValueSize,
                     .wrapRows = labelSize == kTopSize ? std::span<const qint32>(kTopRows) : std::span<const qint32>()},
            QStringLiteral("天气： ") + boxes.weather);
        printer.setFontSize(kTopSize);
        drawTexts(printer, kFixedItems);
        // Both copies sign for the parties the case has.
        const QString signature = simpleSignatureLine(int(parties.size()));
        printer.text(2350, kFirstSignatureDy, signature);
        printer.text(2350, kSecondSignatureDy, signature);
        drawSegments(printer, kRules);

        printer.setFont(QString::fromUtf8(kSongti), 13, false);
        for (qsizetype i = 0; i < parties.size(); ++i)
            printPartyRow(printer, parties.at(i), qint32(3000 + kRowPitch * i));
        printFacts(printer, boxes.facts);
        printResult(printer, boxes.determination);
        drawTexts(printer, kNotice);
        printer.endJob();
    });
}

} // namespace tv
