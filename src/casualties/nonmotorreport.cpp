#include "casualties/vehicledocs.h"

#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "platform/codepoints.h"
#include "platform/cp936.h"
#include "platform/textmetrics.h"
#include "shell/appstate.h"
#include "platform/blanks.h"

#include <algorithm>
#include <array>
#include <span>

namespace tv {

namespace {

constexpr std::array kTitle = {
    DocText{kHeiti, 20, true, 5900, 700, "非 机 动 车 验 车 鉴 定 书", -1, Place::OriginCentre},
};

constexpr std::array kLabels = {
    DocText{kHeiti, 13, false, 1850, 2000, "驾驶人"},   DocText{kHeiti, 13, false, 4600, 2000, "性别"},
    DocText{kHeiti, 13, false, 6200, 2000, "年龄"},     DocText{kHeiti, 13, false, 7700, 1850, "工作单位"},
    DocText{kHeiti, 13, false, 7700, 2150, "或 住 址"}, DocText{kHeiti, 13, false, 1700, 2600, "肇事时间"},
    DocText{kHeiti, 13, false, 6300, 2600, "肇事地点"}, DocText{kHeiti, 13, false, 1700, 3250, "车辆类型"},
    DocText{kHeiti, 13, false, 4300, 3250, "厂牌"},     DocText{kHeiti, 13, false, 6200, 3250, "车型"},
    DocText{kHeiti, 13, false, 8650, 3250, "尺寸"},     DocText{kHeiti, 13, false, 1950, 3900, "颜色"},
    DocText{kHeiti, 13, false, 4300, 3900, "特征"},     DocText{kHeiti, 13, false, 6300, 3900, "装载情况"},
    DocText{kHeiti, 13, false, 1700, 4550, "钢印号码"}, DocText{kHeiti, 13, false, 6300, 4550, "牌照号码"},
    DocText{kHeiti, 13, false, 1700, 5150, "车铃装置"}, DocText{kHeiti, 13, false, 1700, 5750, "铃响效果"},
    DocText{kHeiti, 13, false, 6300, 5150, "制动装置"}, DocText{kHeiti, 13, false, 6300, 5750, "制动效果"},
    DocText{kHeiti, 13, false, 1700, 6300, "其它部件"}, DocText{kHeiti, 13, false, 1950, 6700, "状况"},
    DocText{kHeiti, 13, false, 1850, 9000, "鉴"},       DocText{kHeiti, 13, false, 1850, 9500, "定"},
    DocText{kHeiti, 13, false, 1850, 10000, "结"},      DocText{kHeiti, 13, false, 1850, 10500, "论"},
    DocText{kHeiti, 13, false, 1600, 13180, "鉴定机关： "},
    DocText{kHeiti, 13, false, 7350, 13180, "鉴定人： "},
};

constexpr std::array kRules = {
    DocSegment{1500, 1800, 10300, 1800},  DocSegment{1500, 13000, 10300, 13000},
    DocSegment{1500, 2430, 10300, 2430},  DocSegment{1500, 3060, 10300, 3060},
    DocSegment{1500, 3690, 10300, 3690},  DocSegment{1500, 4320, 10300, 4320},
    DocSegment{1500, 4950, 10300, 4950},  DocSegment{1500, 5580, 10300, 5580},
    DocSegment{1500, 6210, 10300, 6210},  DocSegment{1500, 7000, 10300, 7000},
    DocSegment{1500, 1800, 1500, 13000},  DocSegment{2400, 7000, 2400, 13000},
    DocSegment{2950, 1800, 2950, 7000},   DocSegment{4150, 3060, 4150, 4320},
    DocSegment{4950, 3060, 4950, 4320},   DocSegment{4450, 1800, 4450, 2430},
    DocSegment{5250, 1800, 5250, 2430},   DocSegment{6050, 1800, 6050, 6210},
    DocSegment{6850, 1800, 6850, 2430},   DocSegment{7600, 1800, 7600, 3060},
    DocSegment{6850, 3060, 6850, 3690},   DocSegment{7600, 3690, 7600, 6210},
    DocSegment{8850, 1800, 8850, 2430},   DocSegment{8500, 3060, 8500, 3690},
    DocSegment{9300, 3060, 9300, 3690},   DocSegment{10300, 1800, 10300, 13000},
};

// Plain values after the vehicle type, by their box.
// The table's right rule; a value stays left of its box's rule, stepping
// down to 10 points before it is cut.
constexpr qint32 kRight = 10300;
constexpr qreal kMinValueSize = 10;
constexpr std::array<qint32, 3> kPlaceRows = {2445, 2655, 2865};

struct CellValue {
    int combo6;        // Combo6 index; -1: Text8(0), -2: Text8(1), -3: Text6(4)
    qint32 dx;
    qint32 dy;
    bool skipBlank;    // printed only when not blank
    qint32 right;      // the rule closing its box
    const char *label; // its caption on the form (UTF-8)
    ValueKind kind = ValueKind::Text;
};
constexpr CellValue kCells[] = {
    {170, 5000, 3250, false, 6050, "厂牌"},       {167, 7000, 3250, false, 7600, "车型"},
    {-1, 9400, 3250, false, kRight, "尺寸"},      {168, 3000, 3900, false, 4150, "颜色"},
    {166, 5050, 3900, false, 6050, "特征"},       {165, 7700, 3900, false, kRight, "装载情况"},
    {-2, 3200, 4550, false, 6050, "钢印号码", ValueKind::Number},    {-3, 7700, 4550, false, kRight, "牌照号码", ValueKind::Number},
    {164, 3200, 5150, true, 6050, "车铃装置"},    {163, 7700, 5150, true, kRight, "制动装置"},
    {198, 3200, 5750, true, 6050, "铃响效果"},    {199, 7700, 5750, true, kRight, "制动效果"},
};

// The rules between the table's rows, top first, down to the parts row.
constexpr std::array<qint32, 8> kRowRules = {1800, 2430, 3060, 3690, 4320, 4950, 5580, 6210};

// A value too wide for its cell at the floor size takes two rows of it;
// one too wide for two (a maker's name with its model number, a size with
// its three measures) takes three at the floor size, 15 inside the cell's
// rules, as the place's cell does.
void cellValue(DocPrinter &printer, const QString &label, ValueKind kind, qint32 dx, qint32 dy, const QString &typed,
               qint32 right)
{
    const QString text = printer.probe(label, kind, typed);
    const std::array<qint32, 2> rows = {dy - 120, dy + 120};
    const qint32 top = *std::prev(std::upper_bound(kRowRules.begin(), kRowRules.end(), dy));
    const std::array<qint32, 3> threeRows = {top + 15, top + 225, top + 435};
    const qreal size = printer.fontSize();
    printer.setFontSize(kLegibleFloorSize);
    const bool two = printer.holds(text, right - dx, 2);
    printer.setFontSize(size);
    printer.fit({.name = label, .kind = kind, .dx = dx, .dy = dy, .right = right, .minSize = kMinValueSize,
                 .wrapRows = two ? std::span<const qint32>(rows) : std::span<const qint32>(threeRows), .part = true},
                text);
}

constexpr std::array kConclusionRows = {
    UnitRow{56, 3600, 7600}, UnitRow{60, 3200, 8000}, UnitRow{60, 3200, 8400},
};
// A longer conclusion goes on down its box rather than being lost.
constexpr qint32 kConclusionBottom = 13000 - 20;
constexpr qreal kConclusionSize = 11;

QString nullText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QString cellText(const VehicleBoxes &b, int box)
{
    switch (box) {
    case -1: return b.size;
    case -2: return b.stamp;
    case -3: return b.nonMotorPlate;
    default: return b.combo6.value(box);
    }
}

// The address cell's rows at the floor size: three between its rules, a
// little wider than from the form's 8900 so that a whole ID-card address
// fits.
constexpr std::array<qint32, 3> kAddressRows = {1815, 2025, 2235};
constexpr qint32 kAddressX = 8855;
constexpr qint32 kAddressRight = 10295;

// Up to five characters at 13 points, more from 10; a value too wide for
// the row wraps onto the cell's three rows.
void printAddress(DocPrinter &printer, const QVariant &dwdz)
{
    if (dwdz.isNull())
        return;
    const QString text = dwdz.toString();
    if (charCount(text) > 5)
        printer.setFontSize(10);
    printer.fit({.name = QStringLiteral("工作单位或住址"), .kind = ValueKind::Address, .dx = kAddressX, .dy = 2000,
                 .right = kAddressRight, .wrapRows = kAddressRows},
                text);
    printer.setFontSize(13);
}

void printValues(DocPrinter &printer, const VehicleBoxes &b)
{
    const QString fang = QString::fromUtf8(kFangsong);
    const QString song = QString::fromUtf8(kSongti);
    printer.setFont(fang, 13, true);
    cellValue(printer, QStringLiteral("驾驶人"), ValueKind::Name, 3100, 2000, nullText(b.xm), 4450);
    cellValue(printer, QStringLiteral("性别"), ValueKind::Text, 5350, 2000, b.sex, 6050);
    cellValue(printer, QStringLiteral("年龄"), ValueKind::Number, 7050, 2000, nullText(b.nl), 7600);
    printAddress(printer, b.dwdz);
    printer.setFont(song, 13, true);
    printer.fit({.name = QStringLiteral("肇事时间"), .kind = ValueKind::Date, .dx = 3050, .dy = 2600, .right = 6000},
                b.accidentTime.toString(QStringLiteral("yyyy年M月d日HH时mm分")));
    printer.setFontSize(cp936Length(b.place) > 19 ? 12 : 13);
    // The place wraps onto three rows of its cell.
    printer.fit({.name = QStringLiteral("肇事地点"), .kind = ValueKind::Place, .dx = 7700, .dy = 2600, .right = kRight,
                 .minSize = kMinValueSize, .wrapRows = kPlaceRows},
                b.place);
    printer.setFont(fang, charCount(b.nonMotorType) > 4 ? 11 : 13, true);
    cellValue(printer, QStringLiteral("车辆类型"), ValueKind::Text, 3000, 3250, b.nonMotorType, 4150);
    printer.setFontSize(13);
    for (const CellValue &cell : kCells) {
        const QString text = cellText(b, cell.combo6);
        if (cell.skipBlank && trimBlanks(text).isEmpty())
            continue;
        cellValue(printer, QString::fromUtf8(cell.label), cell.kind, cell.dx, cell.dy, text, cell.right);
    }
    const QString parts = b.combo6.value(162);
    const QString partsBox = QStringLiteral("其它部件状况");
    // Two rows stand level with the label's two rows, so the second ends
    // above the rule at 7000.
    const std::array<qint32, 2> partsRows = {6300, 6700};
    printer.fit({.name = partsBox, .dx = 3200, .dy = 6500, .right = kRight, .minSize = kMinValueSize,
                 .wrapRows = partsRows},
                parts);
    // The conclusion's rows hold their counts of units within the box only
    // at this size.
    printer.setFontSize(kConclusionSize);
    const QString conclusionBox = QStringLiteral("鉴定结论");
    QString rest = drawUnitRows(printer, conclusionBox, ValueKind::Text, b.combo6.value(169), kConclusionRows);
    for (qint32 dy = kConclusionRows.back().dy + 400; !rest.isEmpty(); dy += 400) {
        if (dy + lineHeightTwips(printer.fontSize()) > kConclusionBottom) {
            printer.confirmCut(conclusionBox);
            break;
        }
        const TextSplit split = WrapUnits(rest, kConclusionRows.back().limit);
        printer.text(kConclusionRows.back().dx, dy, split.line);
        rest = split.rest;
    }
    printer.setFontSize(13);
}

} // namespace

void composeNonMotorReport(DocPrinter &printer, const VehicleBoxes &boxes)
{
    printer.beginJob(QStringLiteral("非机动车验车鉴定书"));
    drawTexts(printer, kTitle);
    printer.setFont(QString::fromUtf8(kSongti), 13, true);
    printer.fit({.name = QStringLiteral("鉴定日期"), .kind = ValueKind::Date, .dx = 8200, .dy = 1400, .right = kRight},
                boxes.inspected.toString(QStringLiteral("yyyy年M月d日")));
    drawTexts(printer, kLabels);
    printer.setFont(QString::fromUtf8(kSongti), 13, true);
    // The authority ends before 「鉴定人：」.
    printer.fit({.name = QStringLiteral("鉴定机关"), .kind = ValueKind::Unit, .dx = 2800, .dy = 13180, .right = 7300},
                UnitName);
    drawSegments(printer, kRules);
    printValues(printer, boxes);
    printer.endJob();
}

bool printNonMotorReport(DocPrinter &printer, const VehicleBoxes &boxes)
{
    return printer.run([&] {
        printer.GetMargin(QStringLiteral("c91"));
        printer.setOrigin(-140, 1070);
        if (!printer.ConfirmPrint())
            return;
        if (!boxes.hasParty)
            return;
        composeNonMotorReport(printer, boxes);
    });
}

} // namespace tv
