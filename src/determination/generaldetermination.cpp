/*
 * Lays out one page of the general-procedure determination through DocPrinter, starting with the
 * header values, the place's overflow row, the signature items and the box rules, then filling the
 * body from the top down. Each section's end y places the next: the parties' end places the facts,
 * and the facts' bottom is chosen so that the cause keeps its measured room above kBodyBottom.
 * Long blocks step down in size by their wrapped line count through steppedLines. The mediation
 * notice prints last, below the box.
 */
#include "determination/generaldetermination.h"

#include "determination/determinationdocs.h"
#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "platform/blanks.h"

#include <algorithm>
#include <array>

namespace tv {

namespace {

enum Source { Unit, Number, Time, Weather, Place1, Officers, ConferenceDate };

// The place's first row holds this many characters. The rest prints on a row of its own at 4400,
// from the frame's left, so both parts come from the one probed value.
constexpr int kPlaceChars = 20;
// The frame's right rule: values end before it.
constexpr qint32 kRight = 10250;

constexpr std::array kHeaderItems = {
    DocText{kSongti, 20, true, 0, 1900, nullptr, Unit, Place::PageCentre, 4000, 0, "单位", 0, ValueKind::Unit},
    DocText{kSongti, 20, true, 0, 2400, "交 通 事 故 认 定 书", -1, Place::PageCentre},
    DocText{kSongti, 13, true, 0, 3100, nullptr, Number, Place::PageCentre, 4000, 0, "编号", 0, ValueKind::Number},
    DocText{kSongti, 13, false, 1650, 3500, "交通事故发生时间："},
    DocText{kSongti, 13, false, 8450, 3500, "天气："},
    DocText{kSongti, 13, false, 1650, 3950, "交通事故发生地点："},
    DocText{kFangsong, 15, false, 4050, 3500, nullptr, Time, Place::Origin, 8400, 0, "交通事故发生时间", 0, ValueKind::Date},
    DocText{kFangsong, 15, false, 9200, 3500, nullptr, Weather, Place::Origin, kRight, 0, "天气", 0, ValueKind::Text},
    // The place's first row; the document probes the place whole.
    DocText{kFangsong, 15, false, 4050, 3950, nullptr, Place1, Place::Origin, kRight, 0, "交通事故发生地点", 0, ValueKind::Place,
            false, 0, 0, true},
};

constexpr std::array kSignatureItems = {
    DocText{kSongti, 13, true, 1650, 12950, "交通警察：(签名或盖章)"},
    DocText{kSongti, 13, true, 8000, 12550, "（印 章）"},
    DocText{kSongti, 15, false, 4600, 12900, nullptr, Officers, Place::Origin, 7150, 0, "交通警察", 100, ValueKind::Name},
    DocText{kSongti, 15, true, 7200, 13000, nullptr, ConferenceDate, Place::Origin, kRight, 0, "日期", 0, ValueKind::Date},
};

constexpr std::array kBox = {
    DocSegment{1500, 1650, 10300, 1650},  DocSegment{1500, 3400, 10300, 3400},
    DocSegment{1500, 4850, 10300, 4850},  DocSegment{1500, 13300, 10300, 13300},
    DocSegment{1500, 1650, 1500, 13300},  DocSegment{10300, 1650, 10300, 13300},
};

constexpr qreal kBlockWidth = 8400;
constexpr qreal kNoticeWidth = 8600;
constexpr qint32 kPartyTop = 5250;
// The body's rows end above the signature row.
constexpr qint32 kBodyBottom = 12550;

const QString kNotice = QStringLiteral(
    "   接到此认定书后，对交通事故损害赔偿的争议，当事人可以请求公安机关交通管理部门调解，"
    "也可以直接向人民法院提起民事诉讼。交通事故损害赔偿权利人、义务人一致请求公安交通管理部门调解损害赔偿的，"
    "应当在收到交通事故认定书之日起十日内向公安交通管理部门提出书面调解申请。");

// A font size paired with the row pitch used at that size.
struct Step {
    qreal size;
    qint32 pitch;
};

// Supplies the text for each Source index. place is the already probed place, so the Place1 row
// and the overflow row share one text.
QString value(const DeterminationBoxes &b, const QString &place, const QString &unitName, int source)
{
    switch (source) {
    case Unit:
        return unitName;
    case Number:
        return determinationNumberRow(b.number);
    case Time:
        return accidentTimeText(b.accidentTime);
    case Weather:
        return b.weather;
    case Place1:
        return CutChars(place, kPlaceChars).line;
    case Officers:
        // Both officers are joined by a space, even when the second one is empty.
        return b.officer + QStringLiteral(" ") + b.officer2;
    case ConferenceDate:
        return conferenceDateText(b.conferenceDate);
    }
    return QString();
}

QStringList wrapped(DocPrinter &printer, const QString &text, qreal width, bool orphanRule = false)
{
    return wrapWidthLines(text, width, width, orphanRule, [&](const QString &t) { return printer.textWidth(t); });
}

// Counts the block's lines at 13 points and steps the size down for a long
// block; leaves the printer at the chosen size.
QStringList steppedLines(DocPrinter &printer, const QString &block, Step seven, Step *chosen)
{
    // Counting always happens at 13 points, whatever size the printer was left at, so the chosen
    // step depends only on the block.
    printer.setFont(QString::fromUtf8(kFangsong), 13, false);
    const qsizetype n = wrapped(printer, block, kBlockWidth).size();
    *chosen = n <= 6 ? Step{13, 350} : n == 7 ? seven : Step{11, 300};
    // Six rows or fewer keep 13/350, exactly seven take the caller's step, and eight or more drop
    // to 11/300.
    printer.setFontSize(chosen->size);
    // The block is wrapped again because the first lines were measured at 13 points, not at the
    // chosen size.
    return wrapped(printer, block, kBlockWidth);
}

// Prints lines from y at pitch, at x; returns the y after the last line.
qint32 printLines(DocPrinter &printer, const QStringList &lines, qint32 dx, qint32 y, qint32 pitch)
{
    for (const QString &line : lines) {
        printer.text(dx, y, line);
        y += pitch;
    }
    return y;
}

} // namespace

bool ybzrrds(DocPrinter &printer, const DeterminationBoxes &boxes, const QList<DocumentParty> &parties,
             int callMode, const QString &unitName)
{
    return printer.run([&] {
        printer.GetMargin(QStringLiteral("y71"));
        printer.setOrigin(-140, 130);
        // A case without parties opens no job.
        if (parties.isEmpty())
            return;
        printer.beginJob(kGeneralDeterminationTitle);
        const QString placeBox = QStringLiteral("交通事故发生地点");
        // The place is probed once, whole; value() and placeRest both cut this same text at
        // kPlaceChars, so the two rows never disagree.
        const QString place = printer.probe(placeBox, ValueKind::Place, boxes.place);
        const DocValues values = [&](int source) { return value(boxes, place, unitName, source); };
        drawTexts(printer, kHeaderItems, values);
        const QString placeRest = CutChars(place, kPlaceChars).rest;
        if (!placeRest.isEmpty())
            printer.fit({.name = placeBox, .kind = ValueKind::Place, .dx = 1650, .dy = 4400, .right = kRight, .part = true},
                        placeRest);
        // Any callMode other than 1 is the file copy, which adds the parties' signature line at
        // 12550, the row that kBodyBottom keeps the body above.
        if (callMode != 1) {
            printer.setFont(QString::fromUtf8(kSongti), 13, true);
            printer.text(1650, 12550, generalSignatureLine(int(parties.size())));
        }
        drawTexts(printer, kSignatureItems, values);
        drawSegments(printer, kBox);

        // Parties.
        const qsizetype count = parties.size();
        printer.setFont(QString::fromUtf8(kHeiti), 13, false);
        printer.text(1650, 4900, QStringLiteral("当事方基本情况："));
        // More than three parties drop to 11 points at pitch 300.
        const Step party = count > 3 ? Step{11, 300} : Step{13, 350};
        printer.setFont(QString::fromUtf8(kFangsong), party.size, false);
        qint32 y = kPartyTop;
        // fitRows moves y past each paragraph, so every party starts where the one before ended;
        // the last one is flagged by k + 1 == count.
        for (qsizetype k = 0; k < count; ++k)
            printer.fitRows({.name = QStringLiteral("当事方基本情况"), .dx = 1650, .dy = y, .pitch = party.pitch,
                             .bottom = kBodyBottom},
                            partyParagraph(parties.at(k), k + 1 == count),
                            [&](const QString &v) { return wrapped(printer, v, kBlockWidth); }, &y);
        printer.segment(1500, y, 10250, y);
        const qint32 partyEnd = y;

        // Facts.
        printer.setFont(QString::fromUtf8(kHeiti), 13, false);
        printer.text(1650, partyEnd + 50, QStringLiteral("交通事故基本事实："));
        const QString cleaned = withoutBrackets(trimBlanks(boxes.facts));
        const QString facts = QStringLiteral("    ") + cleaned
                              + (printerInjuryNoteDue(boxes.facts, cleaned) ? kInjuryNote : QString());
        const QString cause = QStringLiteral("    ") + trimBlanks(boxes.determination);
        // The cause keeps the room it needs above the signatures, at least
        // half of what the facts leave; the facts take the rest.
        Step causeStep;
        // Example: a cause that wraps to 5 rows at 13 points needs 450 + 5 × 350 = 2200. The 450
        // is the gap from the facts' end to the cause's first row.
        const qint32 causeNeed =
            450 + qint32(steppedLines(printer, cause, Step{12, 320}, &causeStep).size()) * causeStep.pitch;
        const qint32 factsTop = partyEnd + 400;
        // With partyEnd 6250, factsTop is 6650. Then 12550 − 2200 = 10350 beats the floor 6650 +
        // 5900 / 2 = 9600, so the facts may run to 10350. A long cause can never lift the facts'
        // bottom above that floor.
        const qint32 factsBottom = std::max(kBodyBottom - causeNeed, factsTop + (kBodyBottom - factsTop) / 2);
        Step factsStep;
        // Only the chosen step and the font it leaves set are used. The lines are dropped because
        // fitRows wraps the facts itself.
        steppedLines(printer, facts, Step{12, 325}, &factsStep);
        qint32 factsEnd = factsTop;
        printer.fitRows({.name = QStringLiteral("交通事故基本事实"), .dx = 1650, .dy = factsTop,
                         .pitch = factsStep.pitch, .bottom = factsBottom},
                        facts, [&](const QString &v) { return wrapped(printer, v, kBlockWidth); }, &factsEnd);
        // Closes the facts at the y that fitRows left. The cause heading and its rows are placed
        // from this y.
        printer.segment(1500, factsEnd, 10300, factsEnd);

        // Cause and responsibility.
        printer.setFont(QString::fromUtf8(kHeiti), factsStep.size, false);
        printer.text(1600, factsEnd + 100, QStringLiteral("事故形成原因及当事人责任或者意外原因："));
        // The heading left Heiti set, so this call restores Fangsong at the cause's size. With the
        // same text, it picks the same step that sized causeNeed.
        steppedLines(printer, cause, Step{12, 320}, &causeStep);
        // No end y is requested, because nothing inside the box is placed after the cause.
        printer.fitRows({.name = QStringLiteral("事故形成原因及当事人责任"), .dx = 1650, .dy = factsEnd + 450,
                         .pitch = causeStep.pitch, .bottom = kBodyBottom},
                        cause, [&](const QString &v) { return wrapped(printer, v, kBlockWidth); });

        // The notice below the box.
        printer.setFont(QString::fromUtf8(kFangsong), 10, false);
        // The notice prints under the box's bottom rule at 13300. It is wrapped to 8600, wider
        // than the body's 8400, at a fixed pitch of 350.
        printLines(printer, wrapped(printer, kNotice, kNoticeWidth, true), 1550, 13500, 350);
        printer.endJob();
    });
}

} // namespace tv
