/*
 * Lays out three one-page case-file papers on a DocPrinter: the reading and handling sheet, the
 * accident photo cover and the case-file cover. Each public print function runs inside
 * printer.run, sets its margin code and origin, and asks ConfirmPrint before beginJob, so
 * declining the question prints nothing. Fixed labels and rules come from constexpr DocText and
 * DocSegment tables drawn by drawTexts and drawSegments. Values go through printer.fit, each with
 * a box name, a value kind and a right limit. The two covers read their values from the current
 * row of the cases recordset, and the sheet reads them from the boxes passed in.
 */
#include "report/casefilepapers.h"

#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "platform/basic.h"
#include "platform/codepoints.h"
#include "platform/recordset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace tv {

namespace {

// A Null value in the column gives an empty string.
QString columnText(const Recordset &rs, const char *column)
{
    const QVariant v = rs.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}

// ---- reading and handling sheet ----

enum SheetSource { SheetNumber, SheetTime, SheetOfficers };

// Drawn before the place: the centred title, the characters 案卷编号 stacked 400 twips apart in the
// left column, and the number and time values. Their source indices pick their text from the
// values lambda in printReadingSheet.
constexpr std::array kSheetItems = {
    DocText{kHeiti, 20, true, 5900, 350, "交通事故案卷阅卷处理单", -1, Place::OriginCentre},
    DocText{kHeiti, 14, false, 1700, 2000, "案"},
    DocText{kHeiti, 14, false, 1700, 2400, "卷"},
    DocText{kHeiti, 14, false, 1700, 2800, "编"},
    DocText{kHeiti, 14, false, 1700, 3200, "号"},
    DocText{kFangsong, 15, true, 2700, 2750, nullptr, SheetNumber, Place::Origin, 4750, 0, "编号", 0, ValueKind::Number},
    DocText{kFangsong, 15, true, 6800, 2030, nullptr, SheetTime, Place::Origin, 10300, 0, "案发时间", 0, ValueKind::Date},
};

// Drawn after the place: the officers' value, the row labels of the upper right cell, and 阅卷人签字及意见
// stacked 750 twips apart.
constexpr std::array kSheetLater = {
    DocText{kFangsong, 15, true, 6800, 3520, nullptr, SheetOfficers, Place::Origin, 10300, 0, "事故经办人", 120, ValueKind::Name},
    DocText{kHeiti, 14, false, 4900, 2050, "案发时间"},
    DocText{kHeiti, 14, false, 4900, 2780, "案发地点"},
    DocText{kHeiti, 14, false, 4900, 3520, "事故经办人"},
    DocText{kHeiti, 14, false, 1700, 5950, "阅"},
    DocText{kHeiti, 14, false, 1700, 6700, "卷"},
    DocText{kHeiti, 14, false, 1700, 7450, "人"},
    DocText{kHeiti, 14, false, 1700, 8200, "签"},
    DocText{kHeiti, 14, false, 1700, 8950, "字"},
    DocText{kHeiti, 14, false, 1700, 9700, "及"},
    DocText{kHeiti, 14, false, 1700, 10450, "意"},
    DocText{kHeiti, 14, false, 1700, 11200, "见"},
};

// The sheet's frame runs from 1500 to 10300 across and from 1800 to 13100 down, with inner column
// rules at 2200, 4800 and 6600 and the row rules between them.
constexpr std::array kSheetRules = {
    DocSegment{1500, 1800, 10300, 1800},   DocSegment{4800, 2550, 10300, 2550},
    DocSegment{4800, 3300, 10300, 3300},   DocSegment{1500, 4050, 10300, 4050},
    DocSegment{2200, 5650, 10300, 5650},   DocSegment{2200, 7150, 10300, 7150},
    DocSegment{2200, 8650, 10300, 8650},   DocSegment{2200, 10150, 10300, 10150},
    DocSegment{2200, 11650, 10300, 11650}, DocSegment{1500, 13100, 10300, 13100},
    DocSegment{1500, 1800, 1500, 13100},   DocSegment{10300, 1800, 10300, 13100},
    DocSegment{2200, 1800, 2200, 13100},   DocSegment{4800, 1800, 4800, 4050},
    DocSegment{6600, 1800, 6600, 4050},
};

// When lenB of the place exceeds this, the reading sheet prints the place smaller and higher.
constexpr int kPlaceUnits = 22;
// The sheet's values end short of its right rule; the place cell's two
// rows lie between its rules at 2550 and 3300.
constexpr qint32 kSheetValueRight = 10250;
constexpr std::array<qint32, 2> kSheetPlaceRows = {2640, 2960};

// ---- photo cover ----

constexpr std::array kPhotoLabels = {
    DocText{kHeiti, 28, true, 2000, 3200, "      交 通 事 故 照 片"},
    DocText{kHeiti, 13, false, 3100, 5850, "时  间___________________________________"},
    DocText{kHeiti, 13, false, 4900, 5850, "年"},
    DocText{kHeiti, 13, false, 5700, 5850, "月"},
    DocText{kHeiti, 13, false, 6500, 5850, "日"},
    DocText{kHeiti, 13, false, 7300, 5850, "时"},
    DocText{kHeiti, 13, false, 8100, 5850, "分"},
    DocText{kHeiti, 13, false, 3100, 7750, "地  点___________________________________"},
    DocText{kHeiti, 13, false, 3100, 9750, "摄影人___________________________________"},
    DocText{kHeiti, 13, false, 3100, 11550, "拍摄时间_________________________________"},
    DocText{kHeiti, 13, false, 4900, 11550, "年"},
    DocText{kHeiti, 13, false, 5700, 11550, "月"},
    DocText{kHeiti, 13, false, 6500, 11550, "日"},
    DocText{kHeiti, 13, false, 7300, 11550, "时"},
    DocText{kHeiti, 13, false, 8100, 11550, "分"},
};

// Left starts of the year, month, day, hour and minute. Each value is fitted between its start and
// the matching kTimePartRight, so the year lies between 4200 and 4900.
constexpr std::array<qint32, 5> kTimePartX = {4200, 5300, 6100, 6850, 7700};
// Each part's box ends where its label 年, 月, 日, 时 or 分 begins.
constexpr std::array<qint32, 5> kTimePartRight = {4900, 5700, 6500, 7300, 8100};

// Year, month, day, hour and minute as plain numbers at their places.
void timeParts(DocPrinter &printer, const QString &box, const QDateTime &t, qint32 dy)
{
    // The parts go out unpadded: a minute of 5 prints as 5, not 05.
    const std::array<int, 5> parts = {t.date().year(), t.date().month(), t.date().day(),
                                      t.time().hour(), t.time().minute()};
    for (size_t i = 0; i < parts.size(); ++i)
        printer.fit({.name = box, .kind = ValueKind::Date, .dx = kTimePartX[i], .dy = dy,
                     .right = kTimePartRight[i]},
                    QString::number(parts[i]));
}

// ---- case-file cover ----

// Centred on OriginX + c with the exact half width.
void exactCentre(DocPrinter &printer, qint32 c, qint32 dy, const QString &text)
{
    // The vertical position is the origin's Y plus dy, so the text moves with setOrigin like the
    // other items.
    printer.textAt(printer.CenterX(text, CenterMode::Origin, c, {false, false}),
                   qint64(printer.OriginY) + dy, text);
}

// Null gives an empty text, and a date-only value is read as midnight. Year, month and day are
// always written unpadded. Hour and minute are added only when the hour is above 0, so 14:05
// appends "14    5   " while 0:40 appends nothing.
QString coverTimeText(const QVariant &stored)
{
    if (stored.isNull())
        return QString();
    const QDateTime t = stored.typeId() == QMetaType::QDate ? QDateTime(stored.toDate(), QTime(0, 0))
                                                            : stored.toDateTime();
    QString text = QStringLiteral("%1   %2    %3    ")
                       .arg(t.date().year())
                       .arg(t.date().month())
                       .arg(t.date().day());
    if (t.time().hour() > 0)
        text += QStringLiteral("%1    %2   ").arg(t.time().hour()).arg(t.time().minute());
    return text;
}

// A place of at most this many characters, counted by charCount, prints on one centred row.
constexpr int kCoverPlaceChars = 14;
// The first row of a longer place holds this many characters, and CutChars leaves the rest for the
// second row.
constexpr int kCoverPlaceFirstRow = 12;
// The covers' values stay within these page columns.
constexpr qint32 kCoverLeft = 1600;
constexpr qint32 kCoverRight = 10800;

// The same box name serves the probe in printCaseFileCover and each fit in printCoverPlace.
const QString kCoverPlaceBox = QStringLiteral("事故地点");

// A place probed whole: a short one centred on 6100 on one row; a longer
// one centred on 6200 as one text over two rows, cut after 12 characters
// where a reader expects. A place too long for that starts at the left
// column, and its second row steps down before it asks.
void printCoverPlace(DocPrinter &printer, const QString &place)
{
    // For a short place the fit box runs from 1600 to 2*6100-1600 = 10600, so centring in that box
    // centres the text on 6100.
    if (charCount(place) <= kCoverPlaceChars) {
        printer.fit({.name = kCoverPlaceBox, .kind = ValueKind::Place, .dx = kCoverLeft, .dy = 7650,
                     .right = 2 * 6100 - kCoverLeft, .centre = true, .part = true},
                    place);
        return;
    }
    // The start is 6200 less half the whole text's width, so the text as one piece would be
    // centred on 6200. A width of 6000 gives 3200; a width of 10000 would give 1200, which is
    // raised to kCoverLeft, 1600.
    const qint32 dx = std::max(qint32(std::floor(6200 - printer.textWidth(place) / 2)), kCoverLeft);
    const TextSplit rows = CutChars(place, kCoverPlaceFirstRow);
    // Both rows share that start and the right limit kCoverRight: rows.line prints at 7350 and
    // rows.rest at 7700.
    for (const auto &[dy, row] : {std::pair{7350, rows.line}, std::pair{7700, rows.rest}})
        printer.fit({.name = kCoverPlaceBox, .kind = ValueKind::Place, .dx = dx, .dy = dy, .right = kCoverRight,
                     .part = true},
                    row);
}

} // namespace

bool printReadingSheet(DocPrinter &printer, const ReadingSheetBoxes &boxes)
{
    return printer.run([&] {
        printer.GetMargin(QStringLiteral("y51"));
        printer.setOrigin(-150, 1430);
        if (!printer.ConfirmPrint())
            return;
        printer.beginJob(kReadingSheetTitle);
        // Maps each DocText source index to its text. The number is caseYear followed by
        // right(caseNumber, 5). The time has month and day unpadded and hour and minute in two
        // digits. Any other index, here SheetOfficers, gives both officers two spaces apart.
        const DocValues values = [&](int source) {
            switch (source) {
            case SheetNumber:
                return boxes.caseYear + right(boxes.caseNumber, 5);
            case SheetTime:
                return boxes.accidentTime.toString(QStringLiteral("yyyy年M月d日HH时mm分"));
            default:
                return boxes.officer + QStringLiteral("  ") + boxes.secondOfficer;
            }
        };
        drawTexts(printer, kSheetItems, values);
        // A long place steps down to 12 points and up a little; one still
        // too wide for its cell takes two rows of it.
        const bool longPlace = lenB(boxes.place) > kPlaceUnits;
        // A lenB over 22 picks 12 points at dy 2750; otherwise the place gets 15 points at 2770.
        // The wrap rows 2640 and 2960 are passed either way.
        printer.setFontSize(longPlace ? 12 : 15);
        printer.fit({.name = QStringLiteral("案发地点"), .kind = ValueKind::Place, .dx = 6800,
                     .dy = longPlace ? 2750 : 2770, .right = kSheetValueRight, .wrapRows = kSheetPlaceRows},
            boxes.place);
        drawTexts(printer, kSheetLater, values);
        drawSegments(printer, kSheetRules);
        printer.endJob();
    });
}

bool printPhotoCover(DocPrinter &printer, const PhotoCoverBoxes &boxes, const Recordset &cases)
{
    return printer.run([&] {
        printer.GetMargin(QStringLiteral("sc1"));
        printer.setOrigin(0, 0);
        if (!printer.ConfirmPrint())
            return;
        // ConfirmPrint is asked before the row check, so with no current row the question is still
        // asked and then nothing prints.
        if (!DocPrinter::guard(cases))
            return;
        printer.beginJob(kPhotoCoverJob);
        drawTexts(printer, kPhotoLabels);
        // One font serves all the values, set after the labels from kPhotoLabels have been drawn.
        printer.setFont(QString::fromUtf8(kSongti), 15, true);
        // The two times go out part by part on their label rows: the accident time at 5800 and the
        // photo time further down at 11520.
        timeParts(printer, QStringLiteral("时间"), boxes.accidentTime, 5800);
        printer.fit({.name = QStringLiteral("地点"), .kind = ValueKind::Place, .dx = 4500, .dy = 7670,
                     .right = kCoverRight},
            columnText(cases, "sgdd"));
        printer.fit({.name = QStringLiteral("摄影人"), .kind = ValueKind::Name, .dx = 5300, .dy = 9670,
                     .right = kCoverRight},
            columnText(cases, "sxr"));
        timeParts(printer, QStringLiteral("拍摄时间"), boxes.photoTime, 11520);
        printer.endJob();
    });
}

bool printCaseFileCover(DocPrinter &printer, const Recordset &cases)
{
    return printer.run([&] {
        printer.GetMargin(QStringLiteral("cc1"));
        printer.setOrigin(0, 0);
        if (!printer.ConfirmPrint())
            return;
        // Without a case row there is nothing to put on the cover.
        if (!DocPrinter::guard(cases))
            return;
        printer.beginJob(kCaseFileCoverJob);
        // The case number is set at 12 points; the rest of the cover is set at 16.
        printer.setFont(QString::fromUtf8(kSongti), 12, true);
        // The number follows its label on the row, as far as the covers' column.
        printer.fit({.name = QStringLiteral("立案编号"), .kind = ValueKind::Number,
                     .dx = printer.label(7200, 1500, QStringLiteral("立案编号：")), .dy = 1500, .right = kCoverRight},
                    columnText(cases, "sgbh"));
        printer.setFont(QString::fromUtf8(kSongti), 16, false);
        // 交通肇事 is centred on 6000, not on the 6200 used for the time below it.
        exactCentre(printer, 6000, 5100, QStringLiteral("交通肇事"));
        // Centred on 6200, which lies midway between the covers' columns.
        printer.fit({.name = QStringLiteral("案发时间"), .kind = ValueKind::Date, .dx = kCoverLeft, .dy = 6450,
                     .right = kCoverRight, .centre = true},
                    coverTimeText(cases.value(QStringLiteral("sgsj"))));
        // The place is first probed whole under kCoverPlaceBox, and the text that probe returns is
        // what printCoverPlace measures and cuts.
        printCoverPlace(printer, printer.probe(kCoverPlaceBox, ValueKind::Place, columnText(cases, "sgdd")));
        // The two handlers are joined by one space, so two empty columns still give a single space
        // as the value.
        printer.fit({.name = QStringLiteral("承办人"), .kind = ValueKind::Name, .dx = 6550, .dy = 9800,
                     .right = kCoverRight},
            columnText(cases, "cbr") + QLatin1Char(' ') + columnText(cases, "cbr2"));
        printer.endJob();
    });
}

} // namespace tv
