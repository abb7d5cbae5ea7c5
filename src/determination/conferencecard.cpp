/*
 * Prints the case conference card. Setpta2 draws the ruling and the labels first, then the header
 * values taken from the determination boxes. Next come the party and conference cells, which may
 * split or wrap, and the participants on up to two rows. The body follows: facts, determination
 * and decision, whose font and row budgets depend on how many rows the three texts need. The two
 * signature names come last. Positions are offsets from the printer's origin, which is shifted
 * once before the ruling and again before the text.
 */
#include "determination/conferencecard.h"

#include "determination/conferencetab.h"
#include "determination/determinationdocs.h"
#include "determination/determinationnumber.h"
#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "platform/codepoints.h"
#include "platform/blanks.h"

#include <array>

namespace tv {

namespace {

// Drawn after the first origin shift only, so the text tables below sit 100 to the right of these
// rules.
constexpr std::array kRuling = {
    DocSegment{2600, 2400, 5800, 2400},   DocSegment{1200, 2500, 10000, 2500},
    DocSegment{1200, 3250, 10000, 3250},  DocSegment{1200, 4000, 10000, 4000},
    DocSegment{1200, 4750, 10000, 4750},  DocSegment{1200, 5500, 10000, 5500},
    DocSegment{2600, 6250, 10000, 6250},  DocSegment{1200, 7000, 10000, 7000},
    DocSegment{1200, 13500, 10000, 13500}, DocSegment{1200, 14200, 10000, 14200},
    DocSegment{1200, 2500, 1200, 14200},  DocSegment{2900, 2500, 2900, 5500},
    DocSegment{4700, 3250, 4700, 4000},   DocSegment{5400, 3250, 5400, 4000},
    DocSegment{6200, 3250, 6200, 5500},   DocSegment{6900, 3250, 6900, 4000},
    DocSegment{7700, 3250, 7700, 5500},   DocSegment{8800, 3250, 8800, 4000},
    DocSegment{3150, 13500, 3150, 14200}, DocSegment{5800, 13500, 5800, 14200},
    DocSegment{8000, 13500, 8000, 14200}, DocSegment{10000, 2500, 10000, 14200},
};

constexpr std::array kLabels = {
    DocText{kHeiti, 12, true, 1200, 2150, "承办单位："},
    DocText{kHeiti, 12, true, 1250, 2750, "案      别"},
    DocText{kHeiti, 12, true, 1320, 3500, "行为人姓名"},
    DocText{kHeiti, 12, true, 4700, 3500, "性别"},
    DocText{kHeiti, 12, true, 6250, 3500, "年龄"},
    DocText{kHeiti, 12, true, 7650, 3500, "文化程度"},
    DocText{kHeiti, 12, true, 1250, 4250, "工 作 单 位"},
    DocText{kHeiti, 12, true, 6200, 4250, "家 庭 住 址"},
    DocText{kHeiti, 12, true, 1250, 5000, "通 案 时 间"},
    DocText{kHeiti, 12, true, 6200, 5000, "通 案 地 点"},
    DocText{kHeiti, 12, true, 1200, 5950, "参加通案人："},
    DocText{kHeiti, 12, true, 1200, 13750, "案 件 汇 报 人"},
    DocText{kHeiti, 12, true, 6200, 13750, "记  录  人"},
};

// The source indexes that drawTexts hands back to value() for the kValues entries.
enum Source { Unit, CaseType, Name, Sex, Age, Education, ConferenceDate };

// The card's right rule and the rules closing narrower boxes, from the
// values' origin (the rules are drawn 100 twips further left); a value stays
// left of its box's rule, stepping down to 10 points before it is cut.
constexpr qint32 kRuleShift = 100;
constexpr qint32 kRight = 10000 - kRuleShift;
constexpr qint32 kMiddleRule = 6200 - kRuleShift;
constexpr qint32 kUnitRule = 5800 - kRuleShift;
constexpr qint32 kNameRule = 4700 - kRuleShift;
constexpr qint32 kAgeRule = 7700 - kRuleShift;
constexpr qint32 kOfficerRule = 5800 - kRuleShift;
constexpr qreal kMinValueSize = 10;

// Each value is fitted against its right limit, shrinking down to kMinValueSize; the unit stops at
// the unit rule.
constexpr std::array kValues = {
    DocText{kFangsong, 13, true, 2500, 2120, nullptr, Unit, Place::Origin, kUnitRule, kMinValueSize, "承办单位", 95, ValueKind::Unit},
    DocText{kFangsong, 13, true, 3000, 2750, nullptr, CaseType, Place::Origin, kRight, kMinValueSize, "案别", 150, ValueKind::Text},
    DocText{kFangsong, 13, true, 3000, 3500, nullptr, Name, Place::Origin, kNameRule, kMinValueSize, "行为人姓名", 150, ValueKind::Name},
    DocText{kFangsong, 13, true, 5500, 3500, nullptr, Sex, Place::Origin, kMiddleRule, kMinValueSize, "性别", 150, ValueKind::Text},
    DocText{kFangsong, 13, true, 6950, 3500, nullptr, Age, Place::Origin, kAgeRule, kMinValueSize, "年龄", 150, ValueKind::Number},
    DocText{kFangsong, 13, true, 9000, 3500, nullptr, Education, Place::Origin, kRight, kMinValueSize, "文化程度", 150, ValueKind::Text},
    DocText{kFangsong, 13, true, 2850, 5000, nullptr, ConferenceDate, Place::Origin, kMiddleRule, kMinValueSize, "通案时间", 150, ValueKind::Date},
};

const QString kDeterminationPreamble =
    QStringLiteral("根据《交通事故处理程序规定》第四十五条之规定，经会办研究认定：");

// The character limit applies only when rows() asks for the character rule.
constexpr int kLongTextChars = 80;
constexpr qreal kBreakWidth = 8600;
constexpr qreal kLineWidth = 8300;
constexpr qint32 kBodyTop = 7100;
// The decision starts no higher than this, and it must end above kSignatureRule.
constexpr qint32 kDecisionLowest = 11500;
constexpr qint32 kDecisionPitch = 350;
constexpr qint32 kSignatureRule = 13500;
constexpr int kDecisionLabelChars = 10;
constexpr std::array<qint32, 2> kSignatureRows = {13600, 13900};

// pitch is the row step for the facts and the determination; the decision keeps kDecisionPitch.
struct BodyFont {
    const char *family;
    qreal size;
    qint32 pitch;
};

QString partyBox(const DeterminationBoxes &b, int index)
{
    return b.party.value(index);
}

// The unit falls back to unitName when no label is set. Party boxes 0 to 3 are education, name,
// sex and age. The age gets 岁 only when leadingNumber reads it above zero. An invalid date prints
// nothing.
QString value(const DeterminationBoxes &b, const QString &unitName, int source)
{
    switch (source) {
    case Unit:
        return b.unitLabel.isEmpty() ? unitName : b.unitLabel;
    case CaseType:
        return b.caseType;
    case Name:
        return partyBox(b, 1);
    case Sex:
        return partyBox(b, 2);
    case Age:
        return leadingNumber(partyBox(b, 3)) > 0 ? partyBox(b, 3) + QStringLiteral("岁") : QString();
    case Education:
        return partyBox(b, 0);
    case ConferenceDate:
        if (!b.conferenceDate.isValid())
            return QString();
        return QStringLiteral(" %1年 %2月 %3日")
            .arg(b.conferenceDate.year())
            .arg(b.conferenceDate.month())
            .arg(b.conferenceDate.day());
    }
    return QString();
}

// A cell of the party's and the conference's rows (each 750 high between
// its rules): the value at dy when it has at most oneRow characters, else
// its first split characters at dy - 150 and the rest at dy + 150 in
// splitSize, the card's own rows. A value those rows cannot hold at the
// legible size wraps whole at that size onto two rows there, or onto three
// (dy - 200, dy + 20, dy + 240) when two are too few.
struct Cell {
    QString name;
    ValueKind kind;
    qint32 dx, dy, right;
    int oneRow;
    int split;
    qreal splitSize;
};

// Restores the size afterwards, so measuring leaves the printer's font as it was.
qreal widthAt(DocPrinter &printer, qreal size, const QString &text)
{
    const qreal was = printer.fontSize();
    printer.setFontSize(size);
    const qreal width = printer.textWidth(text);
    printer.setFontSize(was);
    return width;
}

// How many rows of room the text wraps onto at the legible size.
int floorRows(DocPrinter &printer, const QString &text, qreal room)
{
    const qreal was = printer.fontSize();
    printer.setFontSize(kLegibleFloorSize);
    const TextWidthFn width = [&](const QString &t) { return printer.textWidth(t); };
    int n = 0;
    for (QString rest = text; !rest.isEmpty(); ++n)
        rest = FitWidth(rest, room, width).rest;
    printer.setFontSize(was);
    return n;
}

void cellValue(DocPrinter &printer, const Cell &cell, const QString &raw)
{
    // Line breaks are removed first, so the character count and the widths apply to one line.
    const QString text = withoutLineBreaks(printer.probe(cell.name, cell.kind, raw));
    const qreal room = cell.right - cell.dx;
    FitBox box{.name = cell.name, .kind = cell.kind, .dx = cell.dx, .dy = cell.dy, .right = cell.right,
               .minSize = kMinValueSize, .part = true};
    // For example, the 工作单位 cell (oneRow 12, split 12, splitSize 13) prints a 20-character unit as
    // 12 characters at dy - 150 and 8 at dy + 150, at size 13. It does so only if both halves fit
    // the room at the legible size.
    if (charCount(text) <= cell.oneRow) {
        printer.fit(box, text);
        return;
    }
    const TextSplit split = CutChars(text, cell.split);
    if (widthAt(printer, kLegibleFloorSize, split.line) <= room && widthAt(printer, kLegibleFloorSize, split.rest) <= room) {
        // The caller's size is restored after the split rows.
        const qreal size = printer.fontSize();
        printer.setFontSize(cell.splitSize);
        box.dy = cell.dy - 150;
        printer.fit(box, split.line);
        box.dy = cell.dy + 150;
        printer.fit(box, split.rest);
        printer.setFontSize(size);
        return;
    }
    const std::array<qint32, 2> two = {cell.dy - 150, cell.dy + 150};
    const std::array<qint32, 3> three = {cell.dy - 200, cell.dy + 20, cell.dy + 240};
    if (floorRows(printer, text, room) <= 2)
        box.wrapRows = two;
    else
        box.wrapRows = three;
    printer.fit(box, text);
}

// A charRule of false passes 0, so only the widths break the rows.
QStringList rows(DocPrinter &printer, const QString &text, bool charRule)
{
    return breakRows(text, kBreakWidth, kLineWidth, charRule ? kLongTextChars : 0,
                     [&](const QString &t) { return printer.textWidth(t); });
}

} // namespace

// Up to 27 characters stay on one row. Longer lists are cut at the first blank among characters 27
// to 29, or else at 30, and the rest is trimmed.
QStringList participantRows(const QString &participants)
{
    if (charCount(participants) <= 27)
        return {participants};
    int cut = 30;
    for (int n = 27; n < 30; ++n)
        if (midChars(participants, n, 1) == QLatin1String(" ")) {
            cut = n;
            break;
        }
    const TextSplit rows = CutChars(participants, cut);
    return {rows.line, trimBlanks(rows.rest)};
}

namespace {

const QString kDecisionLabel = QStringLiteral("经研究决定：");
constexpr qint32 kDecisionLabelX = 1350;

// Where the decision's label ends, dx; the font is the same afterwards.
qreal labelRight(DocPrinter &printer)
{
    const QString family = printer.fontName();
    const qreal size = printer.fontSize();
    const bool bold = printer.fontBold();
    printer.setFont(QString::fromUtf8(kHeiti), 13, true);
    const qreal right = kDecisionLabelX + printer.textWidth(kDecisionLabel);
    printer.setFont(family, size, bold);
    return right;
}

} // namespace

bool Setpta2(DocPrinter &printer, const DeterminationBoxes &boxes, const QString &unitName)
{
    return printer.run([&] {
        printer.GetMargin(QStringLiteral("s61"));
        printer.setOrigin(120, -520);
        // When printing is not confirmed, the lambda returns before beginJob and nothing is
        // printed.
        if (!printer.ConfirmPrint())
            return;
        printer.beginJob(kConferenceTitle);
        // The ruling sits at this origin; the further shift at 805 applies to everything printed
        // after it.
        printer.OriginX += 100;
        printer.OriginY += 750;
        drawSegments(printer, kRuling);
        printer.OriginX += 100;

        printer.setFont(QString::fromUtf8(kHeiti), 22, true);
        printer.textAt(printer.CenterX(kConferenceTitle, CenterMode::Origin, 5600), qint64(printer.OriginY) + 1450,
                       kConferenceTitle);
        drawTexts(printer, kLabels);
        drawTexts(printer, kValues, [&](int source) { return value(boxes, unitName, source); });
        // The cells read: box name, kind, dx, dy, right limit, one-row limit, split point and
        // split size.
        cellValue(printer, {QStringLiteral("工作单位"), ValueKind::Unit, 2850, 4250, kMiddleRule, 12, 12, 13},
                  partyBox(boxes, 4));
        cellValue(printer, {QStringLiteral("家庭住址"), ValueKind::Address, 7650, 4250, kRight, 9, 9, 13},
                  partyBox(boxes, 5));
        cellValue(printer, {QStringLiteral("通案地点"), ValueKind::Place, 7650, 5000, kRight, 9, 11, 10},
                  partyBox(boxes, 6));
        printer.setFontSize(12);
        if (!boxes.participants.isEmpty()) {
            const QString box = QStringLiteral("参加通案人");
            const QStringList participants = participantRows(boxes.participants);
            printer.fit({.name = box, .kind = ValueKind::Name, .dx = 2800, .dy = 5850, .right = kRight,
                         .minSize = kMinValueSize},
                participants.first());
            if (participants.size() > 1)
                printer.fit({.name = box, .kind = ValueKind::Name, .dx = 2800, .dy = 6500, .right = kRight,
                             .minSize = kMinValueSize},
                    participants.at(1));
        }

        // The body: facts, determination and decision, sized by their rows.
        const QString facts = QStringLiteral("    ") + trimBlanks(boxes.facts);
        const QString determination =
            QStringLiteral("    ") + kDeterminationPreamble + trimBlanks(boxes.determination);
        const QString decisionText = trimBlanks(boxes.decision);
        // The decision's lead of 12 blanks, widened where the label printed
        // in it (经研究决定：) would reach into its first row.
        const qreal labelEnd = labelRight(printer);
        // The label is printed only for a decision longer than 10 characters; shorter decisions
        // keep the plain 12-blank lead.
        const bool labelled = charCount(decisionText) > kDecisionLabelChars;
        const auto leadOf = [&] {
            QString lead(12, QLatin1Char(' '));
            // Blanks are added until the lead, measured from x 1250 in the current font, reaches
            // the label's end.
            while (labelled && 1250 + printer.textWidth(lead) < labelEnd)
                lead += QLatin1Char(' ');
            return lead;
        };
        printer.setFont(QString::fromUtf8(kFangsong), 12, true);
        const QString decision = leadOf() + decisionText;
        // Counted in Fangsong 12 with the character rule. 18 rows or fewer keep Fangsong 12 at
        // pitch 350, 19 to 20 use Songti 12 at 320, and more use Songti 11 at 300.
        const qsizetype counted =
            rows(printer, facts, true).size() + rows(printer, determination, true).size() + rows(printer, decision, true).size();
        const BodyFont body = counted <= 18 ? BodyFont{kFangsong, 12, 350}
                              : counted <= 20 ? BodyFont{kSongti, 12, 320}
                                              : BodyFont{kSongti, 11, 300};
        printer.setFont(QString::fromUtf8(body.family), body.size, true);
        // The body leaves the decision the rows it needs above the signature
        // rule, the facts leave the determination its rows, each at least
        // half of what is left to it.
        const qint32 decisionNeed = 200 + qint32(rows(printer, decision, false).size()) * kDecisionPitch;
        const qint32 bodyBottom = std::max(kSignatureRule - decisionNeed, kBodyTop + (kSignatureRule - kBodyTop) / 2);
        const qint32 determinationNeed = qint32(rows(printer, determination, true).size()) * body.pitch;
        // Six determination rows at pitch 350 need 2100. factsBottom is then max(11900 - 2100,
        // 7100 + 2400) = 9800.
        const qint32 factsBottom = std::max(bodyBottom - determinationNeed, kBodyTop + (bodyBottom - kBodyTop) / 2);
        qint32 y = kBodyTop;
        // fitRows advances y past the rows it printed, so the determination starts where the facts
        // end.
        printer.fitRows({.name = QStringLiteral("简要案情"), .dx = 1250, .dy = y, .pitch = body.pitch,
                         .bottom = factsBottom},
                        facts, [&](const QString &v) { return rows(printer, v, true); }, &y);
        printer.fitRows({.name = QStringLiteral("认定"), .dx = 1250, .dy = y, .pitch = body.pitch, .bottom = bodyBottom},
                        determination, [&](const QString &v) { return rows(printer, v, true); }, &y);
        // The decision starts 200 below the determination, and not above kDecisionLowest.
        const qint32 top = std::max(y + 200, kDecisionLowest);
        printer.fitRows({.name = QStringLiteral("经研究决定"), .dx = 1250, .dy = top, .pitch = kDecisionPitch,
                         .bottom = kSignatureRule},
                        decisionText, [&](const QString &v) { return rows(printer, leadOf() + v, false); });
        if (labelled) {
            // The label is raised by 20 for a size-12 body and by 70 otherwise.
            const qint32 labelY = top - (body.size == 12 ? 20 : 70);
            printer.setFont(QString::fromUtf8(kHeiti), 13, true);
            printer.text(kDecisionLabelX, labelY, kDecisionLabel);
        }
        // The signatures keep the current size but return to Fangsong.
        printer.setFont(QString::fromUtf8(kFangsong), printer.fontSize(), true);
        // A long name wraps onto the two rows between the signature rule and the card's bottom
        // rule.
        printer.fit({.name = QStringLiteral("案件汇报人"), .kind = ValueKind::Name, .dx = 3800, .dy = 13750,
                     .right = kOfficerRule, .minSize = kMinValueSize, .wrapRows = kSignatureRows},
            boxes.officer);
        printer.fit({.name = QStringLiteral("记录人"), .kind = ValueKind::Name, .dx = 8500, .dy = 13750,
                     .right = kRight, .minSize = kMinValueSize, .wrapRows = kSignatureRows},
            boxes.officer2);
        printer.endJob();
    });
}

} // namespace tv
