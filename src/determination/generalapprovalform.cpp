#include "determination/generalapprovalform.h"

#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "platform/codepoints.h"
#include "platform/recordset.h"
#include "platform/blanks.h"

#include <array>

namespace tv {

namespace {

enum Source { Time };

constexpr std::array kFrameTexts = {
    DocText{kHeiti, 13, false, 1650, 1950, "事故时间"},
    DocText{kSongti, 13, false, 4350, 1950, nullptr, Time, Place::Origin, 10250, 0, "事故时间", 0, ValueKind::Date},
    DocText{kHeiti, 13, false, 1650, 2550, "地    点"},
    DocText{kHeiti, 13, false, 4250, 2550, "县（区）"},
    DocText{kHeiti, 13, false, 1650, 3170, "当事人名"},
    DocText{kHeiti, 13, false, 2800, 3170, "性别"},
    DocText{kHeiti, 13, false, 3450, 3170, "年龄"},
    DocText{kHeiti, 13, false, 4250, 3170, "工作单位或住址（职务）"},
    DocText{kHeiti, 13, false, 7500, 3170, "伤亡情况"},
    DocText{kHeiti, 13, false, 8950, 3170, "交通方式"},
    DocText{kHeiti, 13, false, 1950, 5900, "办"},
    DocText{kHeiti, 13, false, 1950, 6500, "案"},
    DocText{kHeiti, 13, false, 1950, 7200, "单"},
    DocText{kHeiti, 13, false, 1950, 7800, "位"},
    DocText{kHeiti, 13, false, 1950, 8400, "意"},
    DocText{kHeiti, 13, false, 1950, 9000, "见"},
    DocText{kSongti, 13, true, 5500, 13400, "签名："},
    DocText{kSongti, 13, true, 8250, 13400, "年   月   日"},
};

constexpr std::array kOuterRules = {
    DocSegment{1500, 1800, 10300, 1800}, DocSegment{1500, 13850, 10300, 13850},
    DocSegment{1500, 2400, 10300, 2400}, DocSegment{1500, 3000, 10300, 3000},
    DocSegment{1500, 3600, 10300, 3600},
};

constexpr std::array kInnerRules = {
    DocSegment{1500, 5400, 10300, 5400},  DocSegment{1500, 1800, 1500, 13850},
    DocSegment{10300, 1800, 10300, 13850}, DocSegment{2750, 1800, 2750, 13850},
    DocSegment{3400, 3000, 3400, 5400},   DocSegment{4050, 3000, 4050, 5400},
    DocSegment{7300, 3000, 7300, 5400},   DocSegment{8700, 3000, 8700, 5400},
};

// The party table's layouts by party count: three, four or five cells.
struct TableLayout {
    std::array<qint32, 4> separators; // dy of the cell rules; 0 ends the list
    qint32 pitch;
    qint32 base;
    qreal size;
    // Offsets of the two rows a value too wide for its cell wraps onto at
    // the floor size, inside the cell's rules.
    std::array<qint32, 2> wrap;
};

constexpr TableLayout kThreeCells{{4200, 4800, 0, 0}, 600, 3800, 13, {-160, 130}};
constexpr TableLayout kFourCells{{4050, 4500, 4950, 0}, 450, 3710, 13, {-80, 130}};
constexpr TableLayout kFiveCells{{3960, 4320, 4680, 5040}, 360, 3680, 12, {-80, 100}};
constexpr int kTableRows = 5;

// A column of the party table: where its value starts, the rule it ends
// before, and the box the question names.
struct Column {
    qint32 dx;
    qint32 right;
    const char *box; // UTF-8
    ValueKind kind;
};
constexpr std::array kColumns = {
    Column{1650, 2700, "当事人名", ValueKind::Name},       Column{2900, 3350, "性别", ValueKind::Text},
    Column{3500, 4000, "年龄", ValueKind::Number},         Column{4150, 7250, "工作单位或住址", ValueKind::Address},
    Column{7500, 8650, "伤亡情况", ValueKind::Text},       Column{8800, 10250, "交通方式", ValueKind::Text},
};

// The place row: the county ends before 「县（区）」, the place at the frame;
// both wrap onto three rows of the row's height at the floor size.
constexpr qint32 kPlaceRow = 2550;
constexpr std::array<qint32, 3> kPlaceRows = {2410, 2610, 2810};
constexpr qint32 kCountyRight = 4200;
constexpr qint32 kRight = 10250;
// The signature row: the officers end before the date; two rows at the
// floor size fit between the opinion and the rule below.
constexpr qint32 kDateX = 7950;
constexpr std::array<qint32, 2> kOfficerRows = {-40, 150};

constexpr qreal kOpinionWidth = 7100;
constexpr qint32 kOpinionTop = 5600;
constexpr qint32 kSignatureLowest = 9700;
// The lowest end of the opinion and its shares: the leader's column below
// the signature row then still spaces its characters a row apart.
constexpr qint32 kOpinionLowestEnd = 11500;
constexpr int kSharesChars = 22;

struct OpinionFont {
    const char *family;
    qreal size;
    qint32 pitch;
};

const TableLayout &layoutFor(qsizetype count)
{
    return count <= 3 ? kThreeCells : count == 4 ? kFourCells : kFiveCells;
}

QString timeText(const QDateTime &t)
{
    if (!t.isValid())
        return QString();
    return QStringLiteral("%1 年 %2 月 %3 日 %4 时 %5 分")
        .arg(t.date().year())
        .arg(t.date().month())
        .arg(t.date().day())
        .arg(t.time().hour())
        .arg(t.time().minute());
}

// A cell's value steps down on its row and wraps onto the cell's rows.
void printParties(DocPrinter &printer, const QList<QStringList> &parties)
{
    const TableLayout &layout = layoutFor(parties.size());
    printer.setFont(QString::fromUtf8(kFangsong), layout.size, false);
    for (qsizetype i = 0; i < std::min<qsizetype>(parties.size(), kTableRows); ++i) {
        const qint32 dy = layout.base + layout.pitch * qint32(i);
        const std::array<qint32, 2> rows = {dy + layout.wrap[0], dy + layout.wrap[1]};
        const QStringList &row = parties.at(i);
        for (int c = 0; c < int(kColumns.size()); ++c)
            printer.fit({.name = QString::fromUtf8(kColumns[c].box), .kind = kColumns[c].kind, .dx = kColumns[c].dx,
                         .dy = dy, .right = kColumns[c].right, .wrapRows = rows},
                        row.value(c));
    }
}

QStringList wrapped(DocPrinter &printer, const QString &block)
{
    return wrapWidthLines(block, kOpinionWidth, kOpinionWidth, false,
                          [&](const QString &t) { return printer.textWidth(t); });
}

// The opinion blocks; returns the y below them.
qint32 printOpinion(DocPrinter &printer, const GeneralApprovalBoxes &b, const QString &shares, OpinionFont *font)
{
    const QString blockA = QStringLiteral("    ") + trimBlanks(b.facts) + trimBlanks(b.responsibility);
    const QString blockB = QStringLiteral("    ") + trimBlanks(b.penalties);
    const int length = charCount(blockA) + charCount(blockB);
    *font = length <= 340 ? OpinionFont{kFangsong, 13, 330}
            : length <= 440 ? OpinionFont{kFangsong, 12, 300}
                            : OpinionFont{kSongti, 11, 270};
    printer.setFont(QString::fromUtf8(font->family), font->size, false);
    // The shares' rows and the signature row follow; below them the
    // leader's column keeps room for its six characters.
    const qint32 sharesNeed = trimBlanks(shares).isEmpty()
                                  ? 0
                                  : font->pitch + 70 + (CutChars(shares, kSharesChars).rest.isEmpty() ? 0 : 350);
    qint32 y = kOpinionTop;
    // The blocks are paragraphs of one value: each starts a row of its own.
    printer.fitRows({.name = QStringLiteral("办案单位意见"), .dx = 2900, .dy = kOpinionTop, .pitch = font->pitch,
                     .bottom = kOpinionLowestEnd - sharesNeed},
                    blockA + QStringLiteral("\r\n") + blockB, [&](const QString &v) { return wrapped(printer, v); },
                    &y);
    // Two blocks of blanks print nothing yet keep their two rows, so the
    // shares and the signature stand where the form has them.
    return y == kOpinionTop ? kOpinionTop + 2 * font->pitch : y;
}

} // namespace

QString countyPart(const QString &county)
{
    for (const QString &mark : {QStringLiteral("县"), QStringLiteral("区")}) {
        const qsizetype at = county.indexOf(mark);
        if (at >= 0)
            return county.left(at);
    }
    return county;
}


bool printGeneralApprovalForm(DocPrinter &printer, const GeneralApprovalBoxes &boxes, const Recordset &caseRecordset)
{
    return printer.run([&] {
        printer.GetMargin(QStringLiteral("s41"));
        printer.setOrigin(-80, 650);
        // No case row: nothing is sent, not even the frame.
        if (!printer.ConfirmPrint() || !DocPrinter::guard(caseRecordset))
            return;
        printer.beginJob(kGeneralApprovalFormTitle);
        printer.setFont(QString::fromUtf8(kHeiti), 21, true);
        printer.textAt(printer.CenterX(kGeneralApprovalFormTitle, CenterMode::Origin, 5900),
                       qint64(printer.OriginY) + 1100, kGeneralApprovalFormTitle);
        drawTexts(printer, kFrameTexts, [&](int) { return timeText(boxes.accidentTime); });
        drawSegments(printer, kOuterRules);
        for (qint32 dy : layoutFor(boxes.parties.size()).separators)
            if (dy > 0)
                printer.segment(1500, dy, 10300, dy);
        drawSegments(printer, kInnerRules);

        printer.setFont(QString::fromUtf8(kSongti), 13, false);
        printer.fit({.name = QStringLiteral("县（区）"), .kind = ValueKind::County, .dx = 3300, .dy = kPlaceRow,
                     .right = kCountyRight, .wrapRows = kPlaceRows},
                    countyPart(boxes.county));
        printer.fit({.name = QStringLiteral("地点"), .kind = ValueKind::Place, .dx = 5400, .dy = kPlaceRow,
                     .right = kRight, .wrapRows = kPlaceRows},
                    boxes.place);
        printParties(printer, boxes.parties);

        // The shares are cut by their length, so the cut sees the value printed.
        const QString sharesBox = QStringLiteral("承担比例");
        const QString sharesValue = printer.probe(sharesBox, ValueKind::Text, boxes.shares);
        OpinionFont font;
        qint32 y = printOpinion(printer, boxes, sharesValue, &font);
        if (!trimBlanks(sharesValue).isEmpty()) {
            printer.setFont(QString::fromUtf8(kHeiti), font.size, false);
            printer.text(2950, y + 70, QStringLiteral("承担比例："));
            printer.setFont(QString::fromUtf8(kFangsong), font.size, false);
            const TextSplit shares = CutChars(sharesValue, kSharesChars);
            printer.fit({.name = sharesBox, .dx = 4100, .dy = y + 70, .right = kRight, .part = true}, shares.line);
            if (!shares.rest.isEmpty())
                printer.fit({.name = sharesBox, .dx = 4100, .dy = y + 420, .right = kRight, .part = true},
                            shares.rest);
            y += font.pitch + 70 + (shares.rest.isEmpty() ? 0 : 350);
        }

        const qint32 s = y <= kSignatureLowest ? kSignatureLowest : y + 100;
        printer.setFont(QString::fromUtf8(kHeiti), font.size, false);
        printer.text(2950, s, QStringLiteral("注：附事故认定书"));
        printer.setFont(QString::fromUtf8(kSongti), font.size, true);
        printer.text(5150, s, QStringLiteral("签名："));
        printer.setFont(QString::fromUtf8(kFangsong), font.size, false);
        const QVariant officer2 = caseRecordset.value(QStringLiteral("cbr2"));
        const std::array<qint32, 2> officerRows = {s + kOfficerRows[0], s + kOfficerRows[1]};
        printer.fit({.name = QStringLiteral("签名"), .kind = ValueKind::Name, .dx = 5850, .dy = s,
                     .right = kDateX - 50, .wrapRows = officerRows},
                    caseRecordset.value(QStringLiteral("cbr")).toString()
                        + (officer2.isNull() ? QString() : QStringLiteral("、") + officer2.toString()));
        printer.setFont(QString::fromUtf8(kSongti), font.size, true);
        printer.fit({.name = QStringLiteral("日期"), .kind = ValueKind::Date, .dx = kDateX, .dy = s, .right = kRight},
                    boxes.year + QStringLiteral("年 ") + boxes.month + QStringLiteral("月 ") + boxes.day
                        + QStringLiteral("日"));
        printer.segment(1500, s + 650, 10300, s + 650);

        printer.setFont(QString::fromUtf8(kHeiti), 13, false);
        // The step rounds down, also when the text has run past the bottom.
        const qint32 span = 13850 - (s + 550);
        const qint32 step = span >= 0 ? span / 13 : -((12 - span) / 13);
        int k = 1;
        for (const QString &c : {QStringLiteral("主"), QStringLiteral("管"), QStringLiteral("领"), QStringLiteral("导"),
                                 QStringLiteral("批"), QStringLiteral("示")}) {
            printer.text(1950, s + 550 + step * k, c);
            k += 2;
        }
        printer.endJob();
    });
}

} // namespace tv
