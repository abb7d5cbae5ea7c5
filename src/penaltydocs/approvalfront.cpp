/*
 * Prints the front side of the approval form as one print job: fixed captions and table rules,
 * then the header number, the cause, the accident time, the party's stored columns, the addresses,
 * and the facts and evidence box. Setpspb1 reads the c71 margins, asks the front-side question and
 * checks parties for a current row before drawApprovalFront draws anything. composeApproval and
 * approvalEvidence build the texts beforehand. Every value is placed by offsets from the origin
 * drawApprovalFront sets, and most are fitted against the rule of their own table cell.
 */
#include "penaltydocs/approvalform.h"

#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "penaltydocs/paperrows.h"
#include "platform/basic.h"
#include "platform/codepoints.h"
#include "platform/recordset.h"
#include "platform/blanks.h"

#include <array>
#include <span>
#include <tuple>

namespace tv {

namespace {

// The fixed captions of the front; the one entry without text is the case number line, filled by
// the callback drawApprovalFront passes and fitted up to the table's right rule.
constexpr std::array kCaptions = {
    DocText{kHeiti, 13, false, -150, 2250, "案       由"},
    DocText{kHeiti, 13, false, 5300, 2250, "发案时间"},
    DocText{kHeiti, 13, false, -150, 2830, "案 件 文 号"},
    DocText{kFangsong, 13, true, 2400, 2830, nullptr, 0, Place::Origin, 8400, 0, "案件文号", 0, ValueKind::Number},
    DocText{kHeiti, 13, false, 1900, 3460, "姓名"},
    DocText{kHeiti, 13, false, 4450, 3460, "性别"},
    DocText{kHeiti, 13, false, 6200, 3460, "民族"},
    DocText{kHeiti, 13, false, 1900, 3990, "出生日期"},
    DocText{kHeiti, 13, false, 5600, 3990, "文化程度"},
    DocText{kHeiti, 13, false, 1900, 4620, "身份证件种类及号码"},
    DocText{kHeiti, 13, false, 1900, 5200, "现  住  址"},
    DocText{kHeiti, 13, false, 1900, 5780, "户籍所在地"},
    DocText{kHeiti, 13, false, 1900, 6410, "工 作 单 位"},
    DocText{kHeiti, 13, false, 1800, 7540, "违法犯罪记录"},
    DocText{kHeiti, 13, false, -150, 5800, "违法嫌疑人"},
    DocText{kHeiti, 13, false, -150, 8720, "违 法 嫌 疑"},
    DocText{kHeiti, 13, false, 1900, 8670, "名称"},
    DocText{kHeiti, 13, false, 5300, 8670, "法定代表人"},
    DocText{kHeiti, 13, false, -100, 9300, "单      位"},
    DocText{kHeiti, 13, false, 1900, 9300, "地址"},
    DocText{kHeiti, 13, false, -100, 9880, "同案其他人"},
    DocText{kHeiti, 13, false, 450, 10800, "违"},
    DocText{kHeiti, 13, false, 450, 11120, "法"},
    DocText{kHeiti, 13, false, 450, 11440, "事"},
    DocText{kHeiti, 13, false, 450, 11760, "实"},
    DocText{kHeiti, 13, false, 450, 12080, "及"},
    DocText{kHeiti, 13, false, 450, 12400, "证"},
    DocText{kHeiti, 13, false, 450, 12720, "据"},
};

// The table's rules as start and end points: the outer frame at -400 and 8400, the caption
// column's rule at 1600, and short vertical rules that split the party's rows into the cells the
// values stop at.
constexpr std::array kTable = {
    DocSegment{-400, 2100, 8400, 2100},   DocSegment{-400, 2680, 8400, 2680},
    DocSegment{-400, 3260, 8400, 3260},   DocSegment{1600, 3840, 8400, 3840},
    DocSegment{1600, 4420, 8400, 4420},   DocSegment{1600, 5000, 8400, 5000},
    DocSegment{1600, 5580, 8400, 5580},   DocSegment{1600, 6160, 8400, 6160},
    DocSegment{1600, 6740, 8400, 6740},   DocSegment{-400, 8540, 8400, 8540},
    DocSegment{1600, 9120, 8400, 9120},   DocSegment{-400, 9700, 8400, 9700},
    DocSegment{-400, 10280, 8400, 10280}, DocSegment{-400, 13360, 8400, 13360},
    DocSegment{-400, 2100, -400, 13360},  DocSegment{1600, 2100, 1600, 13360},
    DocSegment{8400, 2100, 8400, 13360},  DocSegment{5200, 2100, 5200, 2680},
    DocSegment{6500, 2100, 6500, 2680},   DocSegment{2800, 3260, 2800, 3840},
    DocSegment{4200, 3260, 4200, 3840},   DocSegment{5350, 3260, 5350, 4420},
    DocSegment{5900, 3260, 5900, 3840},   DocSegment{7100, 3260, 7100, 4420},
    DocSegment{3300, 3840, 3300, 4420},   DocSegment{4750, 4420, 4750, 5000},
    DocSegment{3550, 5000, 3550, 8540},   DocSegment{2800, 8540, 2800, 9700},
    DocSegment{5050, 8540, 5050, 9120},   DocSegment{7000, 8540, 7000, 9120},
};

// Sources the value tables pass to partyValue; their order fixes the numbers its switch matches.
enum Column { Name, Sex, Ethnic, Birth, Education, Identity, WorkUnit };

// The table's right rule; each value stays left of its box's rule,
// stepping down to 11 points before it is cut.
constexpr qint32 kRight = 8400;
// The cause's cell ends at the short rule at 5200, which sets the accident time apart.
constexpr qint32 kCauseRight = 5200;
constexpr qreal kMinValueSize = 11;

// The right limits follow the cell rules of kTable: the name stops at 4200, the sex at 5900, the
// birth date at 5350, and the rest at the table's right rule.
constexpr std::array kPartyValues = {
    DocText{kFangsong, 13, true, 3010, 3430, nullptr, Name, Place::Origin, 4200, kMinValueSize, "姓名", 120, ValueKind::Name},
    DocText{kFangsong, 13, true, 5460, 3430, nullptr, Sex, Place::Origin, 5900, kMinValueSize, "性别", 120, ValueKind::Text},
    DocText{kFangsong, 13, true, 7210, 3430, nullptr, Ethnic, Place::Origin, kRight, kMinValueSize, "民族", 120, ValueKind::Text},
    DocText{kFangsong, 13, true, 3410, 4030, nullptr, Birth, Place::Origin, 5350, kMinValueSize, "出生日期", 120, ValueKind::Date},
    DocText{kFangsong, 13, true, 7210, 4030, nullptr, Education, Place::Origin, kRight, kMinValueSize, "文化程度", 120, ValueKind::Text},
    DocText{kFangsong, 13, true, 4910, 4580, nullptr, Identity, Place::Origin, kRight, kMinValueSize, "身份证件种类及号码", 120,
            ValueKind::Number},
};
// The work unit, then a fixed 「无」 on the row below it, printed whatever the stored record holds.
constexpr std::array kRecordValues = {
    DocText{kFangsong, 13, true, 3910, 6280, nullptr, WorkUnit, Place::Origin, kRight, kMinValueSize, "工作单位", 100, ValueKind::Unit},
    DocText{kFangsong, 13, true, 3910, 6980, "无"},
};

// Six fact rows 350 apart: the first holds 44 width units and starts further right, after the
// box's lead, and the others hold 48 from 1760.
constexpr std::array kFactsRows = {
    UnitRow{44, 2310, 10530}, UnitRow{48, 1760, 10880}, UnitRow{48, 1760, 11230},
    UnitRow{48, 1760, 11580}, UnitRow{48, 1760, 11930}, UnitRow{48, 1760, 12280},
};

QString column(const Recordset &row, const char *name)
{
    // A null column reads as an empty string rather than the variant's text.
    const QVariant v = row.value(QString::fromLatin1(name));
    return v.isNull() ? QString() : v.toString();
}

QString orNone(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("无") : text;
}

QString partyValue(const Recordset &row, int source)
{
    switch (source) {
    case Name:
        return column(row, "xm");
    case Sex: {
        // A null sex column or a value of 1 prints 男; any other value prints 女.
        const QVariant sex = row.value(QStringLiteral("xb"));
        return sex.isNull() || val(sex.toString()) == 1 ? QStringLiteral("男") : QStringLiteral("女");
    }
    case Ethnic:
        return column(row, "mz");
    case Birth:
        return column(row, "csrq");
    case Education:
        return column(row, "wh");
    case Identity:
        // The document kind and its number are joined by a space, which stays even when both are
        // empty.
        return column(row, "zjmc") + QLatin1Char(' ') + column(row, "sfzh");
    case WorkUnit:
        return orNone(column(row, "gzdw"));
    }
    // A source outside the enum gives an empty value.
    return QString();
}

void printHeader(DocPrinter &printer, const PenaltyBoxes &b)
{
    const QString title = kApprovalTitle;
    // The title is centred on x 4000 in 23-point bold Songti, and the underscores drawn 10 twips
    // lower at the same x underline it.
    printer.setFont(QString::fromUtf8(kSongti), 23, true);
    const qreal titleX = printer.CenterX(title, CenterMode::Origin, 4000);
    printer.textAt(titleX, printer.OriginY + 600, title);
    printer.textAt(titleX, printer.OriginY + 610, QStringLiteral("__________"));
    printer.setFontSize(13);
    // The approval number is used when its value is other than 0, else the decision number; either
    // gets -2 or -3 for the second or third violation, so approval "0" and decision "15" on
    // violation 2 give 15-2.
    const QString number = (val(b.approvalNumber) != 0 ? b.approvalNumber : b.decisionNumber)
                           + violationSuffix(b.violation);
    const QString line = QStringLiteral("公( 交 )行审字〔") + paperYear(b.caseYear) + QStringLiteral("〕第")
                         + number + QStringLiteral("号");
    // Centred on 4000 inside the table's rules.
    printer.fit({.name = QStringLiteral("审批表编号"), .kind = ValueKind::Number, .dx = -350, .dy = 1650,
                 .right = 8350, .centre = true},
                line);
}

FitBox causeBox(qint32 dy, bool part)
{
    // Every row of the cause starts at 1710 and stops at the cause cell's rule; only its y
    // changes.
    return {.name = QStringLiteral("案由"), .dx = 1710, .dy = dy, .right = kCauseRight, .part = part};
}

void printCause(DocPrinter &printer, const QString &typed)
{
    // The cause is split by its length, so the split sees the value printed.
    const QString cause = printer.probe(QStringLiteral("案由"), ValueKind::Text, typed);
    const int n = charCount(cause);
    // Up to 11 characters print at 13 points, longer ones at 11. From 16 characters on, the first
    // 14 take an upper row and the rest a lower one: 20 characters give rows of 14 and 6 at 2170
    // and 2390, while 12 to 15 characters stay on one row at 11 points.
    printer.setFont(QString::fromUtf8(kFangsong), n <= 11 ? 13 : 11, true);
    if (n >= 16) {
        const TextSplit rows = CutChars(cause, 14);
        printer.fit(causeBox(2170, true), rows.line);
        printer.fit(causeBox(2390, true), rows.rest);
    } else {
        printer.fit(causeBox(2280, true), cause);
    }
    // Restores the 13 points the values drawn next rely on.
    printer.setFontSize(13);
}

void printAccidentTime(DocPrinter &printer, const QDateTime &t)
{
    const auto box = [](qint32 dx, qint32 dy) {
        return FitBox{.name = QStringLiteral("发案时间"), .kind = ValueKind::Date, .dx = dx, .dy = dy, .right = kRight};
    };
    // A time of exactly 00:00 counts as no time: only the date prints, on the row's middle at the
    // current size. Any other time prints at 12 points as the date above and HH时mm分 below.
    if (t.time().hour() == 0 && t.time().minute() == 0) {
        printer.fit(box(6510, 2280), chineseDate(t.date()));
        return;
    }
    printer.setFontSize(12);
    printer.fit(box(6610, 2130), chineseDate(t.date()));
    printer.fit(box(6910, 2400), t.toString(QStringLiteral("HH时mm分")));
    printer.setFontSize(13);
}

// Each address takes a second row of its cell before it is cut.
constexpr std::array<qint32, 2> kCurrentAddressRows = {5060, 5300};
constexpr std::array<qint32, 2> kRegisteredAddressRows = {5640, 5880};

void printAddresses(DocPrinter &printer, const Recordset &row)
{
    // The registered residence is read from dwdz, with 无 when it is empty, and the current address
    // falls back to it when xzz is empty.
    const QString registered = orNone(column(row, "dwdz"));
    const QString current = column(row, "xzz").isEmpty() ? registered : column(row, "xzz");
    // An address of more than 9 characters starts 300 twips further left to gain room before it
    // wraps onto its second row.
    for (const auto &[box, text, y, rows] :
         {std::tuple{QStringLiteral("现住址"), current, 5180, std::span<const qint32>(kCurrentAddressRows)},
          std::tuple{QStringLiteral("户籍所在地"), registered, 5760, std::span<const qint32>(kRegisteredAddressRows)}})
        printer.fit({.name = box, .kind = ValueKind::Address, .dx = charCount(text) > 9 ? 3610 : 3910, .dy = y,
                     .right = kRight, .minSize = kMinValueSize, .wrapRows = rows},
                    text);
}

// One box name for facts and evidence, so both are probed and fitted under the same name.
const QString kFactsBox = QStringLiteral("违法事实及证据");

// The evidence sentence, probed whole by its caller: one row after the
// facts' lead, or its first 23 characters there and the rest on the rows
// below, each row stepping down inside the table's right rule before it asks.
void printEvidence(DocPrinter &printer, const QString &sentence)
{
    const auto row = [&](qint32 dx, qint32 dy, const QString &part) {
        printer.fit({.name = kFactsBox, .dx = dx, .dy = dy, .right = kRight, .part = true}, part);
    };
    const int n = charCount(sentence);
    // Up to 23 characters take one row at 12330, just below the last facts row left in use.
    if (n <= 23) {
        row(2310, 12330, sentence);
        return;
    }
    const TextSplit first = CutChars(sentence, 23);
    if (n <= 49) {
        row(2310, 12330, first.line);
        row(1760, 12680, first.rest);
        return;
    }
    // Over 49 characters the sentence takes three rows, starting 100 higher than the two-row case:
    // 60 characters give rows of 23, 25 and 12 at 12230, 12580 and 12930.
    const TextSplit second = CutChars(first.rest, 25);
    row(2310, 12230, first.line);
    row(1760, 12580, second.line);
    row(1760, 12930, second.rest);
}

} // namespace

ApprovalTexts composeApproval(const PenaltyBoxes &b)
{
    ApprovalTexts t;
    // The officer's opinion exists only with a penalty: the legal basis, 之规定，拟对, the party's name
    // and the penalty, then 请审批。 The unit's opinion is left empty.
    if (!b.penalty.isEmpty())
        t.officerOpinion = legalBasis(b) + QStringLiteral("之规定，拟对") + b.partyName + b.penalty
                           + QStringLiteral("，请审批。");
    // An empty violation label gives the default cause.
    t.cause = b.violationLabel.isEmpty() ? kDefaultApprovalCause : b.violationLabel;
    return t;
}

QString approvalEvidence(const QVariant &gg)
{
    const QString list = evidenceList(gg);
    // No evidence flags give an empty sentence, which drawApprovalFront takes as no evidence and
    // so keeps all six facts rows.
    return list.isEmpty() ? QString() : QStringLiteral("以上事实有") + list + QStringLiteral("等证据证实。");
}

bool Setpspb1(DocPrinter &printer, const ApprovalTexts &t, const PenaltyBoxes &b, const Recordset &parties)
{
    return printer.run([&] {
        // The c71 margins are read before the question; a No, or parties without a current row,
        // ends the job body before anything is drawn. The result is what printer.run returns.
        printer.GetMargin(QStringLiteral("c71"));
        if (!printer.ConfirmPrint(kApprovalFrontQuestion))
            return;
        if (!DocPrinter::guard(parties))
            return;
        drawApprovalFront(printer, t, b, parties);
    });
}

void drawApprovalFront(DocPrinter &printer, const ApprovalTexts &t, const PenaltyBoxes &b, const Recordset &parties)
{
    // The origin is set before beginJob and every draw, since all offsets below are taken from it.
    printer.setOrigin(1820, 1200);
    printer.beginJob(kApprovalTitle);
    printHeader(printer, b);
    // Only the last 5 characters of the stored case number are printed.
    const QString caseNumber = QStringLiteral("公( 交 )行受字〔") + paperYear(b.caseYear) + QStringLiteral("〕第")
                               + right(b.caseNumber, 5) + QStringLiteral("号");
    // The callback returns the case number for any source, since the case number line is the only
    // caption entry that asks for a value.
    drawTexts(printer, kCaptions, [&](int) { return caseNumber; });
    drawSegments(printer, kTable);
    printCause(printer, t.cause);
    printAccidentTime(printer, b.accidentTime);
    // One callback serves both value tables, mapping each entry's source to the current row of
    // parties.
    const DocValues values = [&](int source) { return partyValue(parties, source); };
    drawTexts(printer, kPartyValues, values);
    printAddresses(printer, parties);
    drawTexts(printer, kRecordValues, values);
    // The evidence sentence takes the box's last row, which the facts
    // then leave to it.
    const QString evidence =
        printer.probe(kFactsBox, ValueKind::Text, approvalEvidence(parties.value(QStringLiteral("gg"))));
    // With evidence the facts end on the row at 11930; without it they also fill the row at 12280.
    std::span<const UnitRow> factsRows(kFactsRows);
    if (!evidence.isEmpty())
        factsRows = factsRows.first(factsRows.size() - 1);
    // The facts are trimmed before probing and again after, so blanks at either end take no row.
    const QString facts = trimBlanks(printer.probe(kFactsBox, ValueKind::Text, trimBlanks(b.facts)));
    // Only leftover text that is not blank after the last row counts as a cut and goes to
    // confirmCut.
    if (!trimBlanks(drawFilledRows(printer, facts, factsRows)).isEmpty())
        printer.confirmCut(kFactsBox);
    // Drawn after the facts on its own rows; an empty sentence takes the one-row case.
    printEvidence(printer, evidence);
    printer.endJob();
}

} // namespace tv
