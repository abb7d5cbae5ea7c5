#include "mediation/mediationplandocument.h"

#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "mediation/accidenttimetext.h"
#include "casefile/compensationitems.h"
#include "platform/codepoints.h"

#include <algorithm>
#include <array>

namespace tv {

namespace {

enum Source { AccidentTime, AccidentPlace, Officers, Person };

constexpr std::array kFixed = {
    DocText{kHeiti, 21, true, 5900, 1080, "交通事故损害赔偿调解方案", -1, Place::OriginCentre},
    DocText{kHeiti, 13, false, 1650, 2000, "事故时间"},
    DocText{kSongti, 13, true, 3300, 2000, nullptr, AccidentTime, Place::Origin, 10300, 0, "事故时间", 0, ValueKind::Date},
    DocText{kHeiti, 13, false, 1650, 2600, "事故地点"},
    DocText{kSongti, 13, true, 3000, 2600, nullptr, AccidentPlace, Place::Origin, 10250, 0, "事故地点", 0, ValueKind::Place},
    DocText{kHeiti, 13, false, 1650, 3250, "当事人名"},
    DocText{kHeiti, 13, false, 2950, 3250, "性别"},
    DocText{kHeiti, 13, false, 3750, 3250, "年龄"},
    DocText{kHeiti, 13, false, 4950, 3250, "单位或住址"},
    DocText{kHeiti, 13, false, 6750, 3250, "交通方式"},
    DocText{kHeiti, 13, false, 8250, 3250, "责任"},
    DocText{kHeiti, 13, false, 9050, 3250, "伤残等级"},
    DocText{kHeiti, 13, false, 1650, 10200, "赔偿比例"},
    DocText{kHeiti, 13, false, 6350, 10200, "经办人"},
    DocText{kFangsong, 13, true, 7800, 10200, nullptr, Officers, Place::Origin, 10300, 0, "交通警察", 0, ValueKind::Name},
    DocText{kHeiti, 13, false, 1650, 10900, "备   注"},
    DocText{kHeiti, 13, false, 1950, 11780, "股"},
    DocText{kHeiti, 13, false, 1950, 12180, "队"},
    DocText{kHeiti, 13, false, 1950, 12580, "审"},
    DocText{kHeiti, 13, false, 1950, 12980, "批"},
    DocText{kHeiti, 13, false, 5950, 11780, "大"},
    DocText{kHeiti, 13, false, 5950, 12180, "队"},
    DocText{kHeiti, 13, false, 5950, 12580, "审"},
    DocText{kHeiti, 13, false, 5950, 12980, "批"},
};

constexpr qint32 kLeft = 1500;
constexpr qint32 kRight = 10300;

constexpr std::array kRules = {
    DocSegment{kLeft, 1800, kRight, 1800},   DocSegment{kLeft, 13800, kRight, 13800},
    DocSegment{kLeft, 2430, kRight, 2430},   DocSegment{kLeft, 3060, kRight, 3060},
    DocSegment{kLeft, 3690, kRight, 3690},   DocSegment{kLeft, 4320, kRight, 4320},
    DocSegment{kLeft, 4950, kRight, 4950},   DocSegment{kLeft, 5580, kRight, 5580},
    DocSegment{kLeft, 10050, kRight, 10050}, DocSegment{kLeft, 10700, kRight, 10700},
    DocSegment{kLeft, 11350, kRight, 11350}, DocSegment{kLeft, 1800, kLeft, 13800},
    DocSegment{kRight, 1800, kRight, 13800}, DocSegment{2750, 1800, 2750, 5580},
    DocSegment{3650, 3060, 3650, 5580},      DocSegment{4450, 3060, 4450, 5580},
    DocSegment{6550, 3060, 6550, 5580},      DocSegment{8100, 3060, 8100, 5580},
    DocSegment{8900, 3060, 8900, 5580},      DocSegment{2750, 10050, 2750, 11350},
    DocSegment{6050, 10050, 6050, 10700},    DocSegment{7350, 10050, 7350, 10700},
    DocSegment{2450, 11350, 2450, 13800},    DocSegment{5650, 11350, 5650, 13800},
    DocSegment{6550, 11350, 6550, 13800},
};

// An item row: its label at (dx, dy), the amount of its box right-aligned
// on the column's right edge. Items 13 and 14 take their names from boxes
// 15 and 14.
struct ItemRow {
    const char *label;
    qint32 dx;
    qint32 dy;
    qint32 right;
    int box;
};
constexpr std::array kItems = {
    ItemRow{"1、医疗费：", 1800, 6350, 5500, 0},
    ItemRow{"2、误工费：", 1800, 6830, 5500, 1},
    ItemRow{"3、住院伙食补助费：", 1800, 7310, 5500, 2},
    ItemRow{"4、护理费：", 1800, 7790, 5500, 3},
    ItemRow{"5、残疾赔偿金：", 1800, 8270, 5500, 4},
    ItemRow{"6、残疾辅助器具费：", 1800, 8750, 5500, 5},
    ItemRow{"7、丧葬费：", 1800, 9230, 5500, 6},
    ItemRow{"8、死亡补偿费：", 6000, 6350, 9500, 7},
    ItemRow{"9、被抚养人生活费：", 6000, 6830, 9500, 8},
    ItemRow{"10、交通费：", 6000, 7310, 9500, 9},
    ItemRow{"11、住宿费：", 6000, 7790, 9500, 10},
    ItemRow{"12、车辆修理费：", 6000, 8270, 9500, 11},
    ItemRow{"13、", 6000, 8750, 9500, 12},
    ItemRow{"14、", 6000, 9230, 9500, 13},
};
constexpr int kItem13Name = 15;
constexpr int kItem14Name = 14;

constexpr qint32 kPersonTop = 3900;
constexpr qint32 kPersonStep = 650;

constexpr qint32 kShareX = 3000;
// The share's room ends 50 short of the rule at 6050, its rows above the
// rule at 10700.
constexpr qint32 kShareRight = 6000;
constexpr std::array<qint32, 2> kShareRows = {10100, 10350};
constexpr qint32 kSharePitch = 250;
constexpr qint32 kShareBottom = 10700;
constexpr int kShareOneRowLarge = 13;
constexpr int kShareOneRow = 15;

const QString kLegalBasis = QStringLiteral("根据《办法》第三十五、三十六、三十七条之规定，调解方案如下：");

// A cell's value ends 50 twips short of the rule closing its column; a
// longer one steps down, then takes two rows inside its row's rules, and is
// cut only after the question.
struct Column {
    qint32 dx;
    qint32 right;
    const char *box; // its heading (UTF-8)
    ValueKind kind;
};
constexpr Column kName{1670, 2700, "姓名", ValueKind::Name};
constexpr Column kSex{3050, 3600, "性别", ValueKind::Text};
constexpr Column kAge{3750, 4400, "年龄", ValueKind::Text};
constexpr Column kAddress{4500, 6500, "住址", ValueKind::Address};
constexpr Column kTravel{6650, 8050, "交通方式", ValueKind::Text};
constexpr Column kResponsibility{8250, 8850, "责任", ValueKind::Text};
constexpr Column kDisability{9050, kRight - 50, "伤残等级", ValueKind::Text};
constexpr qint32 kPersonRight = kRight - 50;
// The two rows of a cell, inside the rules 630 apart around its row.
constexpr qint32 kCellUpper = -130;
constexpr qint32 kCellLower = 110;

// An address at 9 points takes three rows, 185 apart, inside its row's rules.
constexpr qint32 kAddressPitch = 185;

void put(DocPrinter &printer, const Column &c, qint32 dy, const QString &text)
{
    const std::array<qint32, 2> rows = {dy + kCellUpper, dy + kCellLower};
    const std::array<qint32, 3> addressRows = {dy + kCellUpper - 80, dy + kCellUpper - 80 + kAddressPitch,
                                               dy + kCellUpper - 80 + 2 * kAddressPitch};
    const bool three = c.kind == ValueKind::Address;
    printer.fit({QString::fromUtf8(c.box), c.kind, c.dx, dy, c.right, 0,
                 three ? std::span<const qint32>(addressRows) : std::span<const qint32>(rows)},
                text);
}

void cell(DocPrinter &printer, qreal size, const Column &c, qint32 dy, const QString &text)
{
    printer.setFontSize(size);
    put(printer, c, dy, text);
}

// A party row: long addresses and travel modes shrink, then the size
// returns to 13.
void partyRow(DocPrinter &printer, const PlanPerson &p, qint32 y)
{
    cell(printer, 13, kName, y, p.name);
    put(printer, kSex, y, p.sex);
    put(printer, kAge, y, p.age);
    cell(printer, charCount(p.address) > 8 ? 9 : 13, kAddress, y, p.address);
    cell(printer, charCount(p.travel) > 5 ? 10 : 13, kTravel, y, p.travel);
    cell(printer, 13, kResponsibility, y, p.responsibility);
    put(printer, kDisability, y, p.disability);
}

// The casualty row leaves the size at 12 for everything after it.
void casualtyRow(DocPrinter &printer, const PlanPerson &p, qint32 y)
{
    cell(printer, 13, kName, y, p.name);
    put(printer, kSex, y, p.sex);
    put(printer, kAge, y, p.age);
    cell(printer, charCount(p.address) > 10 ? 9 : 13, kAddress, y, p.address);
    cell(printer, charCount(p.travel) > 4 ? 9 : 12, kTravel, y, p.travel);
    printer.setFontSize(12);
}

void personRows(DocPrinter &printer, const PlanBoxes &b)
{
    const bool casualtyPlan = b.variant == PlanVariant::Casualty;
    const int rows = casualtyPlan ? kPlanPartyRowsBesideCasualty : kPlanPartyRows;
    const int n = int(std::min<qsizetype>(b.parties.size(), rows));
    printer.setFont(QString::fromUtf8(kFangsong), 13, !casualtyPlan);
    for (int k = 0; k < n; ++k)
        partyRow(printer, b.parties.at(k), kPersonTop + kPersonStep * k);
    if (!casualtyPlan)
        return;
    printer.setFont(QString::fromUtf8(kFangsong), 13, true);
    casualtyRow(printer, b.casualty, kPersonTop + kPersonStep * n);
}

// The widest fixed item label at 13 points ends this far right of its
// row's start: a typed item name has the room up to there.
constexpr qint32 kItemNameRoom = 2500;

// The box an amount is named by: its label without number and colon.
QString amountBox(const QString &label, const QString &name)
{
    QString box = label.section(QStringLiteral("、"), 1) + name;
    if (box.endsWith(QStringLiteral("：")))
        box.chop(1);
    return box.isEmpty() ? label + QStringLiteral("费用") : box;
}

void itemRows(DocPrinter &printer, const PlanBoxes &b, qreal size)
{
    printer.setFont(QString::fromUtf8(kSongti), size, true);
    for (const ItemRow &item : kItems) {
        const QString label = QString::fromUtf8(item.label);
        // Items 13 and 14 are named by the officer; 14 prints only when named.
        QString name;
        if (item.box == 12)
            name = b.items.value(kItem13Name);
        if (item.box == 13) {
            if (b.items.value(kItem14Name).isEmpty())
                continue;
            name = b.items.value(kItem14Name);
        }
        qint32 amountDx = printer.label(item.dx, item.dy, label);
        if (item.box == 12 || item.box == 13) {
            const qint32 nameRight = item.dx + kItemNameRoom;
            printer.fit({label + QStringLiteral("费用名称"), ValueKind::Text, amountDx, item.dy, nameRight}, name);
            amountDx = printer.fitEnd();
        }
        FitBox amount{amountBox(label, name), ValueKind::Amount, amountDx, item.dy, item.right};
        amount.alignRight = true;
        printer.fit(amount, planAmountText(b.items.value(item.box)));
    }
}

// Up to 13 characters at 13 points, up to 15 at 11 on one row, longer
// texts at 11 on two rows; each steps down and wraps to fit its cell.
void shareRows(DocPrinter &printer, const QString &typed)
{
    const QString box = QStringLiteral("赔偿比例");
    // The rows are chosen by the length of the value printed.
    const QString s = printer.probe(box, ValueKind::Text, typed);
    if (charCount(s) <= kShareOneRow && !hasLineBreak(s)) {
        printer.setFontSize(charCount(s) <= kShareOneRowLarge ? 13 : 11);
        printer.fit({.name = box, .dx = kShareX, .dy = 10200, .right = kShareRight, .wrapRows = kShareRows, .part = true},
                    s);
    } else {
        printer.setFontSize(11);
        printer.fitRows({.name = box, .dx = kShareX, .dy = kShareRows.front(), .pitch = kSharePitch,
                         .bottom = kShareBottom, .part = true},
                        s, [&](const QString &t) {
                            return roomLines(t, kShareRight - kShareX, [&](const QString &w) { return printer.textWidth(w); });
                        });
    }
    printer.setFontSize(13);
}

} // namespace

QString planAmountText(const QString &box)
{
    const Money value = amountValue(box);
    if (value.units() <= 0)
        return QStringLiteral("/");
    return QLatin1Char(' ') + value.toString() + QStringLiteral("元");
}

bool printMediationPlan(DocPrinter &printer, const PlanBoxes &b)
{
    return printer.run([&] {
        printer.GetMargin(QStringLiteral("c41"));
        printer.setOrigin(-150, 670);
        if (!printer.ConfirmPrint())
            return;
        // Without a party there is no person table: no page is started.
        if (b.parties.isEmpty())
            return;
        const bool casualtyPlan = b.variant == PlanVariant::Casualty;
        const qreal size = casualtyPlan ? 12 : 13;
        printer.beginJob(kMediationPlanTitle);
        drawTexts(printer, kFixed, [&](int source) {
            switch (source) {
            case AccidentTime: return spacedAccidentTimeText(b.accidentTime);
            case AccidentPlace: return b.place;
            case Officers:
                return b.officer2.isEmpty() ? b.officer1 : b.officer1 + QStringLiteral(" 、") + b.officer2;
            }
            return QString();
        });
        drawSegments(printer, kRules);
        personRows(printer, b);
        const bool allParties = b.variant == PlanVariant::AllParties;
        // The label is one of two fixed texts; the person is the value.
        printer.setFont(QString::fromUtf8(kHeiti), size, false);
        printer.text(1800, 5850, allParties ? kLegalBasis : QStringLiteral("当事人："));
        const std::array body = {
            DocText{kSongti, size, true, 2800, 5850, nullptr, Person, Place::Origin, kPersonRight, 0, "当事人",
                    0, ValueKind::Name},
        };
        drawTexts(printer, body, [&](int) { return allParties ? QString() : b.person; });
        itemRows(printer, b, size);
        printer.setFont(QString::fromUtf8(kFangsong), size, true);
        if (casualtyPlan)
            printer.text(kShareX, 10200, QStringLiteral("无"));
        else
            shareRows(printer, b.shares);
        printer.fit({.name = QStringLiteral("合计费用"), .kind = ValueKind::Amount,
                     .dx = printer.label(kShareX, 10900, QStringLiteral("合计费用：")), .dy = 10900, .right = kRight - 50},
                    b.total + QStringLiteral("元"));
        printer.endJob();
    });
}

} // namespace tv
