#include "determination/draftsheet.h"

#include "determination/determinationdocs.h"
#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "platform/blanks.h"

#include <array>

namespace tv {

namespace {

enum Source { Unit, Drafter, ConferenceDate, AccidentTime, Place1, Weather, Officers };

// The header cells end at the rule before 核稿人; the rows below at the frame.
constexpr qint32 kHeaderRight = 6500;
constexpr qint32 kRight = 10250;
constexpr qint32 kSignedDateX = 7500;

constexpr std::array kHeaderItems = {
    DocText{kHeiti, 13, false, 1750, 2000, "承办单位"},
    DocText{kFangsong, 12, true, 3050, 2000, nullptr, Unit, Place::Origin, kHeaderRight, 0, "承办单位", 150, ValueKind::Unit},
    DocText{kHeiti, 13, false, 1750, 2600, " 拟稿人"},
    DocText{kFangsong, 13, true, 4350, 2600, nullptr, Drafter, Place::Origin, kHeaderRight, 0, "拟稿人", 150, ValueKind::Name},
    DocText{kSongti, 13, false, 2650, 3250, nullptr, ConferenceDate, Place::Origin, kHeaderRight, 0, "日期", 0, ValueKind::Date},
    DocText{kHeiti, 13, false, 6750, 2000, "核"},
    DocText{kHeiti, 13, false, 6750, 2600, "稿"},
    DocText{kHeiti, 13, false, 6750, 3200, "人"},
    DocText{kHeiti, 13, false, 8750, 2000, "签"},
    DocText{kHeiti, 13, false, 8750, 2600, "发"},
    DocText{kHeiti, 13, false, 8750, 3200, "人"},
    DocText{kHeiti, 13, false, 1650, 3800, "交通事故发生时间： "},
    DocText{kHeiti, 13, false, 1650, 4200, "地点： "},
    DocText{kHeiti, 13, false, 1650, 4600, "天气： "},
    DocText{kSongti, 13, false, 4000, 3800, nullptr, AccidentTime, Place::Origin, kRight, 0, "交通事故发生时间", 0, ValueKind::Date},
    DocText{kSongti, 13, false, 2650, 4200, nullptr, Place1, Place::Origin, kRight, 0, "地点", 100, ValueKind::Place},
    DocText{kSongti, 13, false, 2650, 4600, nullptr, Weather, Place::Origin, kRight, 0, "天气", 0, ValueKind::Text},
    DocText{kHeiti, 13, false, 1650, 5200, "当事方基本情况："},
    DocText{kHeiti, 13, false, 1750, 13300, "承办人： "},
    DocText{kFangsong, 13, false, 2750, 13300, nullptr, Officers, Place::Origin, kSignedDateX - 50, 0, "承办人", 0, ValueKind::Name},
    DocText{kSongti, 13, true, kSignedDateX, 13300, nullptr, ConferenceDate, Place::Origin, kRight, 0, "日期", 0, ValueKind::Date},
};

constexpr std::array kRules = {
    DocSegment{1500, 1800, 10300, 1800},  DocSegment{1500, 3690, 10300, 3690},
    DocSegment{1500, 4980, 10300, 4980},  DocSegment{1500, 13600, 10300, 13600},
    DocSegment{1500, 2430, 6550, 2430},   DocSegment{1500, 3060, 6550, 3060},
    DocSegment{1500, 1800, 1500, 13600},  DocSegment{10300, 1800, 10300, 13600},
    DocSegment{3000, 1800, 3000, 3060},   DocSegment{6550, 1800, 6550, 3690},
    DocSegment{7150, 1800, 7150, 3690},   DocSegment{8550, 1800, 8550, 3690},
    DocSegment{9150, 1800, 9150, 3690},
};

// The frame, over whose middle the two header rows centre.
constexpr qint32 kFrameLeft = 1500;
constexpr qint32 kFrameRight = 10300;
constexpr qint32 kPartyTop = 5500;
constexpr qint32 kFactsLowest = 7200;
constexpr qint32 kDeterminationLowest = 10500;
// The officers' row under the sections.
constexpr qint32 kOfficerRow = 13300;
constexpr qreal kBreakWidth = 8500;
constexpr qreal kLineWidth = 8200;
// A facts rest this long breaks without being measured.
constexpr int kFactsBreakChars = 80;

struct Step {
    qreal size;
    qint32 pitch;
};

// A section's size steps: up to fullLines lines (counted at 13 points) at
// full, one more at next, any more at last.
struct Steps {
    int fullLines;
    Step full, next, last;
};

constexpr Steps kFactsSteps{8, {13, 350}, {12, 325}, {11, 300}};
constexpr Steps kDeterminationSteps{6, {13, 340}, {12, 310}, {10, 290}};

QString value(const DeterminationBoxes &b, const QString &unitName, int source)
{
    switch (source) {
    case Unit:
        return unitName;
    case Drafter:
        return b.handler;
    case ConferenceDate:
        return conferenceDateText(b.conferenceDate);
    case AccidentTime:
        return accidentTimeText(b.accidentTime);
    case Place1:
        return b.place;
    case Weather:
        return b.weather;
    case Officers:
        return b.handler + QStringLiteral("  ") + b.handler2;
    }
    return QString();
}

// The sheet's wrap: one paragraph, broken when 8500 wide (or, in the facts,
// 80 characters long) at the shortest prefix of 21 characters 8200 wide.
QStringList lines(DocPrinter &printer, const QString &paragraph, bool facts)
{
    return breakRows(paragraph, kBreakWidth, kLineWidth, facts ? kFactsBreakChars : 0,
                     [&](const QString &t) { return printer.textWidth(t); });
}

// A section: its rule and heading at y, then its paragraph stepped down by
// the lines counted at 13 points. Returns the y below its lines.
// The section's rows step down by its size rule and, past it, as the
// printer fits rows; they end above bottom. Returns the y after the last.
qint32 printSection(DocPrinter &printer, qint32 y, const char *heading, const QString &paragraph, bool facts,
                    const Steps &steps, qint32 bottom)
{
    printer.setFont(QString::fromUtf8(kHeiti), 13, false);
    printer.segment(1500, y, 10300, y);
    printer.text(1650, y + 130, QString::fromUtf8(heading));
    printer.setFont(QString::fromUtf8(kSongti), 13, false);
    const qsizetype n = lines(printer, paragraph, facts).size();
    const Step step = n <= steps.fullLines ? steps.full : n == steps.fullLines + 1 ? steps.next : steps.last;
    printer.setFontSize(step.size);
    QString box = QString::fromUtf8(heading);
    box.chop(1); // its colon
    qint32 end = y + 500;
    printer.fitRows({.name = box, .dx = 1700, .dy = y + 500, .pitch = step.pitch, .bottom = bottom}, paragraph,
                    [&](const QString &v) { return lines(printer, v, facts); }, &end);
    return end;
}

// What a section needs below its heading's rule at the size its rule gives.
qint32 sectionNeed(DocPrinter &printer, const QString &paragraph, bool facts, const Steps &steps)
{
    printer.setFont(QString::fromUtf8(kSongti), 13, false);
    const qsizetype n = lines(printer, paragraph, facts).size();
    const Step step = n <= steps.fullLines ? steps.full : n == steps.fullLines + 1 ? steps.next : steps.last;
    printer.setFontSize(step.size);
    return 500 + qint32(lines(printer, paragraph, facts).size()) * step.pitch;
}

} // namespace

bool printDraftSheet(DocPrinter &printer, const DeterminationBoxes &boxes, const QList<DocumentParty> &parties,
                     const QString &unitName)
{
    return printer.run([&] {
        printer.GetMargin(QStringLiteral("s91"));
        printer.setOrigin(-150, 800);
        if (!printer.ConfirmPrint() || parties.isEmpty())
            return;
        printer.beginJob(kDraftSheetTitle);
        // The unit's title and the number are centred over the frame.
        printer.setFont(QString::fromUtf8(kHeiti), 17, true);
        printer.fit({.name = QStringLiteral("承办单位"), .kind = ValueKind::Unit, .dx = kFrameLeft, .dy = 1000,
                     .right = kFrameRight, .centre = true},
                    unitName + kDraftSheetTitle);
        printer.setFont(QString::fromUtf8(kSongti), 13, true);
        printer.fit({.name = QStringLiteral("编号"), .kind = ValueKind::Number, .dx = kFrameLeft, .dy = 1500,
                     .right = kFrameRight, .centre = true},
                    QStringLiteral("编号： ") + boxes.number);
        drawTexts(printer, kHeaderItems, [&](int source) { return value(boxes, unitName, source); });
        drawSegments(printer, kRules);

        // Positions run in 32 bits: a case of many parties runs on down the
        // page in order.
        const qsizetype count = parties.size();
        const Step party = count > 2 ? Step{11, 300} : Step{13, 350};
        printer.setFont(QString::fromUtf8(kSongti), party.size, false);
        qint32 y0 = kPartyTop;
        for (qsizetype j = 0; j < count; ++j)
            printer.fitRows({.name = QStringLiteral("当事方基本情况"), .dx = 1700, .dy = y0, .pitch = party.pitch,
                             .bottom = kDeterminationLowest},
                            partyParagraph(parties.at(j), j + 1 == count),
                            [&](const QString &v) { return lines(printer, v, false); }, &y0);
        y0 = std::max(y0, kFactsLowest);

        const QString cleaned = withoutBrackets(trimBlanks(boxes.facts));
        const QString facts = QStringLiteral("    ") + cleaned
                              + (printerInjuryNoteDue(boxes.facts, cleaned) ? kInjuryNote : QString());
        // The facts leave the determination the room it needs above 承办人,
        // at least half of what is left.
        const QString determination = QStringLiteral("    ") + trimBlanks(boxes.determination);
        const qint32 need = std::min(sectionNeed(printer, determination, false, kDeterminationSteps),
                                     kOfficerRow - kDeterminationLowest);
        const qint32 factsBottom = std::max(kOfficerRow - need, y0 + (kOfficerRow - y0) / 2);
        qint32 yd = printSection(printer, y0, "交通事故基本事实：", facts, true, kFactsSteps, factsBottom);
        yd = std::max(yd, kDeterminationLowest);
        printSection(printer, yd, "交通事故形成原因及当事人责任或者意外原因：", determination, false,
                     kDeterminationSteps, kOfficerRow);
        printer.endJob();
    });
}

} // namespace tv
