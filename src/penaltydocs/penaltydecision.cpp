#include "penaltydocs/penaltydecision.h"

#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "penaltydocs/paperrows.h"
#include "platform/amounttext.h"
#include "platform/basic.h"
#include "shell/appstate.h"
#include "platform/codepoints.h"
#include "platform/money.h"
#include "platform/textmetrics.h"
#include "platform/blanks.h"

#include <algorithm>
#include <cmath>
#include <array>

namespace tv {

namespace {

enum Source { Unit, Number, Footer, Name, Phone, IdNumber, LicenceFile, Plate, TravelMode, Bureau, County };

// Centred values stay inside the frame.
constexpr qint32 kCentredRight = 10050;

constexpr std::array kHeader = {
    DocText{kSongti, 22, true, 5700, 2100, nullptr, Unit, Place::OriginCentre, kCentredRight, 0, "单位", 0,
            ValueKind::Unit},
    DocText{kHeiti, 20, true, 5700, 2600, "公安交通管理行政处罚决定书", -1, Place::OriginCentre},
    DocText{kSongti, 13, true, 5700, 3100, nullptr, Number, Place::OriginCentre, kCentredRight, 0, "决定书编号", 0,
            ValueKind::Number},
};

constexpr std::array kFrame = {
    DocSegment{1300, 1800, 10100, 1800},   // top
    DocSegment{1300, 13800, 10100, 13800}, // bottom
    DocSegment{1300, 14150, 10100, 14150}, // the rule under the frame
    DocSegment{1300, 1800, 1300, 13800},   // left
    DocSegment{10100, 1800, 10100, 13800}, // right
};

constexpr std::array kCaptions = {
    DocText{kSongti, 13, false, 1650, 3700, "当事人：_________________地址：_____________________________"},
    DocText{kSongti, 13, false, 1650, 4100, "电话：___________________其他联系方式：_____________________"},
    DocText{kSongti, 13, false, 1650, 4500, "驾驶证或身份证：____________________________________________"},
    DocText{kSongti, 13, false, 1650, 4900, "驾驶证档案编号：______________发证机关：____________________"},
    DocText{kSongti, 13, false, 1650, 5300, "车辆牌号：______________________类型：______________________"},
    // The fine's row goes on from 「元」 in printPayRow.
    DocText{kSongti, 13, false, 1650, 9100, "    □罚款______"},
    DocText{kSongti, 13, false, 1650, 9500, "                   到期不缴纳罚款的，每日按罚款数额3%加处罚。"},
    DocText{kSongti, 13, false, 1650, 9900, "    □暂扣驾驶证   驾驶证是否转递：      □是  □否"},
    DocText{kSongti, 13, false, 1650, 10300, "    ______________ 暂扣期满到_______________________领取。"},
    DocText{kSongti, 13, false, 1650, 10700, "    □吊销驾驶证"},
    DocText{kSongti, 13, false, 1650, 11100, "    当事人不服处罚决定的，可以依照《中华人民共和国行政复议法》"},
    DocText{kSongti, 13, false, 1650, 11500, "在60日内向______________________________申请行政复议；或者依照"},
    DocText{kSongti, 13, false, 1650, 11900, "《中华人民共和国行政诉讼法》在3个月内向_______人民法院提起行政"},
    DocText{kSongti, 13, false, 1650, 12300, "诉讼。"},
};

constexpr DocText kSignatureRow{kSongti, 13, false, 1650, 12700, "    当事人签字：________备注：________"};

constexpr std::array kClosing = {
    DocText{kSongti, 13, false, 7000, 13400, "      年     月     日"},
    DocText{kSongti, 11, false, 1650, 13910, nullptr, Footer, Place::Origin, 10050, 0, "记分"},
};

// Where a value's room ends (its underscores before a caption, the frame at
// the end of a row): a longer value steps down to 9 points, takes the rows
// its box has between the rows around it, and is cut only after a
// question, rather than run over a caption or the frame.
constexpr qint32 kNameRight = 4850;
constexpr qint32 kPhoneRight = 4900;
constexpr qint32 kLicenceFileRight = 5500;
constexpr qint32 kPayPlaceRight = 8800;
// A bank branch's name (「中国工商银行郑州金水支行」) takes two rows at 9
// points around its caption's row, clear of the basis above and the row
// below.
constexpr std::array<qint32, 2> kPayPlaceRows = {9010, 9210};
constexpr qint32 kAddressRight = 10050;
constexpr std::array<qint32, 2> kAddressRows = {3530, 3790};
constexpr qint32 kAuthorityRight = 10050;
constexpr std::array<qint32, 2> kAuthorityRows = {4770, 4970};
constexpr qint32 kPlateRight = 5760;
constexpr qint32 kTravelModeRight = 10050;
// The fine's blank ends at 「元」, the detention date's before 「暂扣期满到」,
// the detention row's authority at 「领取。」.
constexpr qint32 kFineDx = 3050;
constexpr qint32 kFineRight = 3730;
// The fine's row ends at 9580 with two digits of days: an amount too wide
// for its blank even at 9 points (six whole digits and cents) widens the
// blank, and 「元」 with the rest of the row moves right by as much, at most
// to the frame's margin.
constexpr qint32 kFineRightmost = kFineRight + (kCentredRight - 9580);
constexpr qint32 kDetentionEndRight = 4120;
constexpr qint32 kDetentionAuthorityRight = 8410;
constexpr std::array<qint32, 2> kDetentionAuthorityRows = {10250, 10450};
// The review authority's blank ends at 「申请行政复议」 (6850), its box at
// 6800, where the court's county may take rows below its own blank. A long
// name takes two rows at 9 points between the caption rows above and below
// its own. The court's blank ends at 「人民法院」, three characters at 14
// points standing clear of it by their glyphs' bearing; a long county takes
// the rows below its blank.
constexpr qint32 kBureauDx = 3600;
constexpr qint32 kBureauRight = 6800;
constexpr std::array<qint32, 2> kBureauRows = {11420, 11660};
constexpr qint32 kCourtRight = 7640;
constexpr std::array<qint32, 3> kCourtRows = {11770, 11960, 12150};

constexpr std::array kPartyValues = {
    DocText{kKaiti, 15, false, 3350, 3670, nullptr, Name, Place::Origin, kNameRight, 0, "当事人", 130, ValueKind::Name},
};
constexpr std::array kPartyValues2 = {
    DocText{kKaiti, 15, false, 2800, 4070, nullptr, Phone, Place::Origin, kPhoneRight, 0, "电话", 90, ValueKind::Phone},
    DocText{kKaiti, 15, false, 4650, 4470, nullptr, IdNumber, Place::Origin, kAddressRight, 0, "驾驶证或身份证", 0,
            ValueKind::Number},
    DocText{kKaiti, 15, false, 3800, 4870, nullptr, LicenceFile, Place::Origin, kLicenceFileRight, 0, "驾驶证档案编号", 0,
            ValueKind::Number},
};
constexpr std::array kVehicleValues = {
    DocText{kKaiti, 15, false, 3550, 5270, nullptr, Plate, Place::Origin, kPlateRight, 0, "车辆牌号", 0, ValueKind::Number},
    DocText{kKaiti, 15, false, 7150, 5270, nullptr, TravelMode, Place::Origin, kTravelModeRight, 0, "类型", 0, ValueKind::Text},
};

constexpr std::array kFactsRows = {
    UnitRow{48, 2200, 5700}, UnitRow{52, 1650, 6085}, UnitRow{52, 1650, 6470},
    UnitRow{52, 1650, 6855}, UnitRow{52, 1650, 7240},
};

constexpr qint32 kEvidenceY = 7100;
constexpr qint32 kBasisY = 7900;
// The space kept between the facts' last row and the evidence below it.
constexpr qint32 kRowGap = 60;

QString decisionNumberLine(const PenaltyBoxes &b)
{
    const QString number = (val(b.decisionNumber) != 0 ? b.decisionNumber : QString())
                           + violationSuffix(b.violation);
    return QStringLiteral("公（ 交 ）决字[") + paperYear(b.caseYear) + QStringLiteral("]第") + number
           + QStringLiteral("号");
}

QString value(const DecisionTexts &t, const PenaltyBoxes &b, int source)
{
    switch (source) {
    case Unit:
        return UnitName;
    case Number:
        return decisionNumberLine(b);
    case Footer:
        return QStringLiteral("    此外，根据《机动车驾驶证申领和使用规定》。本次违法共记 ") + t.points
               + QStringLiteral(" 分");
    case Name:
        return b.partyName;
    case Phone:
        return b.phone;
    case IdNumber:
        return b.idNumber;
    case LicenceFile:
        return b.licenceFile;
    case Plate:
        return b.plate;
    case TravelMode:
        return b.travelMode;
    case Bureau: // the review authority: the county's public security bureau
        return CountyName + QStringLiteral("公安局");
    case County: // the court is the county's own
        return CountyName;
    }
    return QString();
}

// Four blanks and the text; a text longer than whole characters keeps
// whole - 1 of them on its row and goes on 400 twips lower. Each row is
// fitted inside the frame, so a sentence longer than two rows asks.
void printTwoRows(DocPrinter &printer, const QString &box, const QString &sentence, int whole, qint32 y)
{
    const QString text = printer.probe(box, ValueKind::Text, sentence);
    const auto row = [&](qint32 dy, const QString &part) {
        printer.fit({.name = box, .dx = 1650, .dy = dy, .right = kCentredRight, .part = true}, part);
    };
    const QString lead = QStringLiteral("    ");
    if (charCount(text) <= whole) {
        row(y, lead + text);
        return;
    }
    const TextSplit rows = CutChars(text, whole - 1);
    row(y, lead + rows.line);
    row(y + 400, rows.rest);
}

// The days in the fine's row, the rest of the row after them: two digits
// at the row's size keep the pay place's blank where it is printed. shift:
// how far a wide fine moved the row from 「元」 on.
constexpr qint32 kDaysX = 5680;
constexpr qint32 kDaysRight = 5940;

void printPayRow(DocPrinter &printer, const QString &days, qint32 shift)
{
    printer.setFont(QString::fromUtf8(kSongti), 13, false);
    printer.text(kFineRight + shift, 9100, QStringLiteral("元 持本决定书在"));
    const qreal width = std::min(printer.textWidth(days), qreal(kDaysRight - kDaysX));
    printer.fit({.name = QStringLiteral("缴纳期限"), .kind = ValueKind::Number, .dx = kDaysX + shift, .dy = 9100,
                 .right = kDaysRight + shift},
                days);
    printer.text(kDaysX + shift + qint32(roundToWhole(width)), 9100, QStringLiteral("日内到________________缴纳。"));
}

// The fine's amount in its blank; returns how far its row moves on from
// 「元」 (0 unless the amount is wider than the blank at 9 points).
qint32 printFine(DocPrinter &printer, const QString &amount)
{
    const QString box = QStringLiteral("罚款");
    const QString value = printer.probe(box, ValueKind::Amount, amount);
    const qreal size = printer.fontSize();
    printer.setFontSize(kLegibleFloorSize);
    const qint32 end = isBlankOnly(value) ? kFineDx
                                          : kFineDx + qint32(std::ceil(printer.textWidth(withoutLineBreaks(value))));
    printer.setFontSize(size);
    const qint32 right = std::clamp(end, kFineRight, kFineRightmost);
    printer.fit({.name = box, .kind = ValueKind::Amount, .dx = kFineDx, .dy = 9070, .right = right, .part = true},
                value);
    return right - kFineRight;
}

void printTicks(DocPrinter &printer, const DecisionTexts &t, const PenaltyBoxes &b)
{
    const QString &p = t.penalty;
    const QString tick = QStringLiteral("√");
    printer.setFont(QString::fromUtf8(kKaiti), 14, true);
    // The stored fine of a decided penalty counts whenever it holds an
    // amount, however the penalty text words it; a text alone names its
    // amount after 罚款. Without a penalty nothing is ticked.
    const std::optional<Money> stored = amountOf(b.fine);
    const bool byStored = !p.isEmpty() && stored && *stored > Money();
    const int fine = p.indexOf(QStringLiteral("罚款"));
    const int yuan = p.indexOf(QStringLiteral("元"));
    const bool byText = fine >= 0 && yuan >= 0 && fine < yuan;
    qint32 shift = 0;
    const bool fined = byStored || byText;
    if (fined) {
        const int from = fine + 2;
        printer.text(2200, 9070, tick);
        shift = printFine(printer, byStored ? stored->toString()
                                            : p.mid(from, p.indexOf(QStringLiteral("元"), from) - from));
    }
    printPayRow(printer, t.days, shift);
    printer.setFont(QString::fromUtf8(kKaiti), 15, true);
    if (fined)
        printer.fit({.name = QStringLiteral("缴纳地点"), .kind = ValueKind::Text, .dx = 6750 + shift, .dy = 9070,
                     .right = kPayPlaceRight + shift, .wrapRows = kPayPlaceRows},
                    t.payPlace);
    printer.setFontSize(14);
    if (p.contains(QStringLiteral("证")) && p.contains(QStringLiteral("扣"))) {
        printer.text(2200, 9870, tick);
        printer.text(7100, 9870, tick);
        const std::optional<int> months = detentionMonths(p);
        const QDate end = months ? detentionEnd(b.accidentTime.date(), *months) : QDate();
        if (end.isValid())
            printer.fit({.name = QStringLiteral("暂扣期满"), .kind = ValueKind::Date, .dx = 2200, .dy = 10250,
                         .right = kDetentionEndRight},
                        chineseDate(end));
        printer.setFontSize(15);
        printer.fit({.name = QStringLiteral("发证机关"), .kind = ValueKind::Unit, .dx = 5400, .dy = 10250,
                     .right = kDetentionAuthorityRight, .wrapRows = kDetentionAuthorityRows},
                    b.authority);
        printer.setFontSize(14);
    }
    if (p.contains(QStringLiteral("吊销")) && p.contains(QStringLiteral("证")))
        printer.text(2200, 10670, tick);
}

} // namespace

QString decisionPoints(const QString &pointsBox)
{
    const double v = val(pointsBox);
    if ((v > 0 && v < 7) || v == 12)
        return numberToText(v);
    return QString();
}

DecisionTexts composeDecision(const PenaltyBoxes &b, const QVariant &gg)
{
    DecisionTexts t;
    if (!b.penalty.isEmpty()) {
        t.basis = legalBasis(b) + QStringLiteral("之规定，决定给予：");
        t.penalty = b.penalty;
    }
    t.days = b.days;
    t.payPlace = b.payPlace;
    t.points = decisionPoints(b.points);
    const QString list = evidenceList(gg);
    t.evidence = list.isEmpty() ? QStringLiteral("以上事实有               等证据证明。")
                                : QStringLiteral("以上事实有") + list + QStringLiteral("等证据证明。");
    t.facts = QStringLiteral("当事人") + b.facts;
    return t;
}

std::optional<int> detentionMonths(const QString &penalty)
{
    const QString phrase = QStringLiteral("扣驾驶证");
    const int at = penalty.indexOf(phrase);
    if (at < 0)
        return std::nullopt;
    const QString after = penalty.mid(at + phrase.size());
    QString month;
    if (const int end = after.indexOf(QStringLiteral("个月")); end >= 0)
        month = after.left(end);
    else if (const int end2 = after.indexOf(QStringLiteral("月")); end2 >= 0)
        month = after.left(end2);
    else
        month = leftChars(after, 1);
    static const std::array<QString, 12> numerals = {
        QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"),
        QStringLiteral("五"), QStringLiteral("六"), QStringLiteral("七"), QStringLiteral("八"),
        QStringLiteral("九"), QStringLiteral("十"), QStringLiteral("十一"), QStringLiteral("十二")};
    for (int i = 0; i < 12; ++i) {
        if (month == numerals[size_t(i)])
            return i + 1;
    }
    const double v = val(month);
    if (v > 100000 || v < -100000)
        return 100000; // beyond any calendar: no date
    return int(roundToWhole(v));
}

QDate detentionEnd(const QDate &accident, int months)
{
    if (!accident.isValid())
        return QDate();
    const QDate end = accident.addMonths(months);
    return end.isValid() && end.year() >= 100 && end.year() <= 9999 ? end : QDate();
}

bool Setpjds1(DocPrinter &printer, const DecisionTexts &t, const PenaltyBoxes &b, int callMode)
{
    return printer.run([&] { drawDecision(printer, t, b, callMode); });
}

void drawDecision(DocPrinter &printer, const DecisionTexts &t, const PenaltyBoxes &b, int callMode)
{
    printer.OriginX = 100;
    printer.OriginY = -10;
    printer.beginJob(kDecisionTitle);
    const DocValues values = [&](int source) { return value(t, b, source); };
    drawTexts(printer, kHeader, values);
    drawSegments(printer, kFrame);
    drawTexts(printer, kCaptions, values);
    if (callMode == FileCopy)
        drawTexts(printer, std::span(&kSignatureRow, 1));
    drawTexts(printer, kClosing, values);
    printer.setFontSize(13);
    printer.text(1500, 14260, callMode == PartyCopy ? QStringLiteral("此联交被处处罚人")
                                                     : QStringLiteral("此联附卷"));

    drawTexts(printer, kPartyValues, values);
    const QString address = trimBlanks(b.address);
    printer.setFontSize(lenB(address) > 22 ? 13 : 15);
    printer.fit({.name = QStringLiteral("地址"), .kind = ValueKind::Address, .dx = 5800, .dy = 3670,
                 .right = kAddressRight, .wrapRows = kAddressRows},
                address);
    printer.setFontSize(15);
    drawTexts(printer, kPartyValues2, values);
    printer.setFontSize(charCount(b.authority) > 9 ? 12 : 15);
    printer.fit({.name = QStringLiteral("发证机关"), .kind = ValueKind::Unit, .dx = 6900, .dy = 4870,
                 .right = kAuthorityRight, .wrapRows = kAuthorityRows},
                b.authority);
    drawTexts(printer, kVehicleValues, values);
    qint32 lastFactsRow = kFactsRows.front().dy;
    const QString factsBox = QStringLiteral("违法事实");
    const QString facts = printer.probe(factsBox, ValueKind::Text, t.facts);
    if (!trimBlanks(drawFilledRows(printer, facts, kFactsRows, &lastFactsRow)).isEmpty())
        printer.confirmCut(factsBox);

    // Facts of four or five rows reach past the evidence sentence's row:
    // evidence and basis then follow below the facts, which still leaves the
    // basis's second row above the fine's row.
    const qint32 factsBottom = lastFactsRow + qint32(lineHeightTwips(printer.fontSize()));
    const qint32 shift = std::max(0, factsBottom + kRowGap - kEvidenceY);
    printer.setFont(QString::fromUtf8(kSongti), 13, false);
    printTwoRows(printer, QStringLiteral("证据"), t.evidence, 30, kEvidenceY + shift);
    if (!t.basis.isEmpty())
        printTwoRows(printer, QStringLiteral("法律依据"), t.basis, 31, kBasisY + shift);
    printTicks(printer, t, b);
    printer.setFont(QString::fromUtf8(kKaiti), 14, true);
    printer.fit({.name = QStringLiteral("复议机关"), .kind = ValueKind::Unit, .dx = kBureauDx, .dy = 11470,
                 .right = kBureauRight, .wrapRows = kBureauRows},
                value(t, b, Bureau));
    printer.fit({.name = QStringLiteral("人民法院"), .kind = ValueKind::County, .dx = 6800, .dy = 11870,
                 .right = kCourtRight, .wrapRows = kCourtRows},
                value(t, b, County));
    printer.endJob();
}

} // namespace tv
