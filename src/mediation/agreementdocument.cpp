#include "mediation/agreementdocument.h"

#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "mediation/accidenttimetext.h"
#include "platform/codepoints.h"
#include "platform/blanks.h"
#include "platform/textmetrics.h"

#include <array>
#include <cmath>

namespace tv {

namespace {

enum Source { AccidentTime, AccidentPlace, ClosingDate };

constexpr std::array kFirstPage = {
    DocText{kHeiti, 21, true, 3600, 1100, "交通事故损害赔偿调解书"},
    DocText{kHeiti, 13, false, 1650, 1850, "事故时间"},
    DocText{kSongti, 13, true, 3800, 1850, nullptr, AccidentTime, Place::Origin, 10250, 0, "事故时间", 0, ValueKind::Date},
    DocText{kHeiti, 13, false, 1650, 2220, "事故地点"},
    DocText{kSongti, 13, true, 3200, 2220, nullptr, AccidentPlace, Place::Origin, 10250, 0, "事故地点", 0, ValueKind::Place},
    DocText{kHeiti, 13, false, 1650, 2800, "当事人姓名"},
    DocText{kHeiti, 13, false, 3100, 2800, "性别"},
    DocText{kHeiti, 13, false, 3750, 2800, "年龄"},
    DocText{kHeiti, 13, false, 5100, 2800, "住址或单位"},
    DocText{kHeiti, 13, false, 8000, 2800, "交通方式、车牌号"},
    DocText{kHeiti, 13, false, 1750, 11350, "当事人或代理人(签名捺指印)："},
    DocText{kSongti, 13, true, 8250, 12000, "（印   章）"},
    DocText{kHeiti, 13, false, 1750, 13000, "交通警察："},
    DocText{kSongti, 13, true, 7550, 13000, nullptr, ClosingDate, Place::Origin, 10250, 0, "结案日期", 0, ValueKind::Date},
};

constexpr std::array kClosing = {
    DocText{kSongti, 13, true, 1750, 10400, "    经公安机关交通管理部门主持调解达成协议，各方签字生效后任何"},
    DocText{kSongti, 13, true, 1750, 10760, "一方不履行的，当事人可以向人民法院提起民事诉讼。"},
};

constexpr std::array kNextPage = {
    DocText{kSongti, 21, true, 0, 1100, "交通事故损害赔偿调解书(续页)", -1, Place::PageCentre},
    DocText{kSongti, 13, true, 1750, 11350, "当事人或代理人(签名捺指印)："},
    DocText{kSongti, 13, true, 8250, 12000, "（印   章）"},
    DocText{kSongti, 13, false, 1750, 13000, "交通警察："},
    DocText{kSongti, 13, true, 7550, 13000, " 年  月  日"},
};

constexpr qint32 kLeft = 1500;
constexpr qint32 kRight = 10300;
constexpr qint32 kRow = 450;

constexpr std::array kFirstRules = {
    DocSegment{kLeft, 1800, kRight, 1800},   DocSegment{kLeft, 13800, kRight, 13800},
    DocSegment{kLeft, 2170, kRight, 2170},   DocSegment{kLeft, 2540, kRight, 2540},
    DocSegment{kLeft, 3330, kRight, 3330},
};
constexpr std::array kFrameRules = {
    DocSegment{kLeft, 11250, kRight, 11250},
    DocSegment{kLeft, 1800, kLeft, 13800},
    DocSegment{kRight, 1800, kRight, 13800},
};
constexpr DocSegment kSignatureSplit{5750, 11250, 5750, 13800};

constexpr std::array kNextRules = {
    DocSegment{kLeft, 1980, kRight, 1980},   DocSegment{kLeft, 11250, kRight, 11250},
    DocSegment{kLeft, 13800, kRight, 13800}, DocSegment{kLeft, 1980, kLeft, 13800},
    DocSegment{kRight, 1980, kRight, 13800}, DocSegment{5750, 11250, 5750, 13800},
};

constexpr qint32 kPersonTop = 3400;
constexpr qreal kDamageWidth = 7500;
constexpr qreal kTextWidth = 8200;
constexpr qint32 kNextTextTop = 2100;
// An absolute page position: the top offset moves the rows, not the limit.
constexpr qint64 kPageLimit = 10700;
// The last ruled row's rule (on both pages): the text and the payment clause
// end above it.
constexpr qint32 kClosingTop = 10080;

void drawRuledRows(DocPrinter &printer, qint32 top, int rows)
{
    for (int k = 1; k <= rows; ++k)
        printer.segment(kLeft, top + kRow * k, kRight, top + kRow * k);
}

// The label column and the column separators end one row below the last
// person row.
void drawColumns(DocPrinter &printer, const QList<AgreementPerson> &persons)
{
    const int n = int(persons.size());
    const qint32 bottom = 3780 + kRow * n;
    printer.segment(3000, 1800, 3000, bottom);
    for (qint32 x : {3650, 4350, 7650})
        printer.segment(x, 2540, x, bottom);
}

// A person's cells end 50 twips short of the rule closing their column; a
// long value steps down and takes two rows inside its row's rules.
struct PersonCell {
    qint32 dx;
    qint32 right;
    const char *box; // UTF-8
    ValueKind kind;
};
constexpr PersonCell kNameCell{1800, 2950, "当事人姓名", ValueKind::Name};
constexpr PersonCell kSexCell{3150, 3600, "性别", ValueKind::Text};
constexpr PersonCell kAgeCell{3750, 4300, "年龄", ValueKind::Text};
constexpr PersonCell kAddressCell{4450, 7600, "住址或单位", ValueKind::Address};
constexpr PersonCell kTravelCell{7750, kRight - 50, "交通方式、车牌号", ValueKind::Number};
// The two rows of a cell between the rules 450 apart around its row.
constexpr qint32 kCellUpper = -55;
constexpr qint32 kCellLower = 170;

void putCell(DocPrinter &printer, const PersonCell &c, qint32 y, const QString &value)
{
    const std::array<qint32, 2> rows = {y + kCellUpper, y + kCellLower};
    printer.fit({QString::fromUtf8(c.box), c.kind, c.dx, y, c.right, 0, rows}, value);
}

void printPersonRows(DocPrinter &printer, const QList<AgreementPerson> &persons)
{
    printer.setFont(QString::fromUtf8(kFangsong), 12, true);
    for (int r = 0; r < persons.size(); ++r) {
        const AgreementPerson &p = persons.at(r);
        const qint32 y = kPersonTop + kRow * r;
        putCell(printer, kNameCell, y, p.name);
        putCell(printer, kSexCell, y, p.sex);
        putCell(printer, kAgeCell, y, p.age + QStringLiteral("岁"));
        printer.setFontSize(charCount(p.address) > (p.casualty ? 10 : 11) ? 10 : 12);
        putCell(printer, kAddressCell, y, p.address);
        printer.setFontSize(12);
        putCell(printer, kTravelCell, y, p.travel);
    }
}

// The three clauses; returns Y3 + 900, where the text begins.
qint32 printClauses(DocPrinter &printer, const AgreementBoxes &b)
{
    printer.setFont(QString::fromUtf8(kSongti), 12, true);
    const qint32 y1 = 3900 + kRow * qint32(b.persons.size());
    const qint32 numberDx = printer.label(1800, y1, QStringLiteral("一、肇事经过和责任认定详见事故认定书第"));
    const QString end = QStringLiteral("号；");
    const qint32 endRoom = qint32(std::ceil(printer.textWidth(end)));
    const qint32 numberRight = kRight - 50 - endRoom;
    printer.fit({QStringLiteral("认定书编号"), ValueKind::Number, numberDx, y1, numberRight}, b.determination);
    printer.text(printer.fitEnd(), y1, end);
    // The clause's label and its value share the clause's rows; each row
    // is fitted, so a damage longer than two rows asks before its cut.
    const QString damageBox = QStringLiteral("损害后果");
    const QString damage = QStringLiteral("二、损害后果：") + printer.probe(damageBox, ValueKind::Text, b.damage);
    const auto row = [&](qint32 dx, qint32 dy, const QString &text) {
        printer.fit({.name = damageBox, .dx = dx, .dy = dy, .right = kRight - 50, .part = true}, text);
    };
    // The clause's closing 「；」 is cut with it, so the break rule keeps it
    // off the second row's start (a character goes down with it) and keeps
    // a number at the end of the damage whole.
    const QString clause = damage + QStringLiteral("；");
    qint32 y3 = y1 + 2 * kRow;
    if (printer.textWidth(damage) < kDamageWidth) {
        row(1800, y1 + kRow, clause);
    } else {
        const TextSplit rows = WrapWidth(clause, kDamageWidth, kDamageWidth, false,
                                         [&printer](const QString &s) { return printer.textWidth(s); });
        row(1800, y1 + kRow, rows.line);
        row(2200, y1 + 2 * kRow, rows.rest);
        y3 += kRow;
    }
    printer.text(1800, y3, QStringLiteral("三、根据《交通事故处理程序规定》第五十四条、第五十八条第一款(五)项"));
    printer.text(2200, y3 + kRow, QStringLiteral("之规定，我队作如下调解意见："));
    return y3 + 2 * kRow;
}

// The next row of a paragraph in the current font: the whole paragraph when
// it is narrower than the text's width, else its shortest part of at least
// 21 characters reaching that width, the rest going on after three blanks.
// Each row is measured in the font of the page it prints on, so a paragraph
// going on over a page break keeps inside the frame in the larger font.
TextSplit paragraphRow(const DocPrinter &printer, const QString &paragraph)
{
    const TextWidthFn width = [&printer](const QString &s) { return printer.textWidth(s); };
    const TextSplit row = WrapWidth(paragraph, kTextWidth, kTextWidth, false, width);
    const bool cut = printer.textWidth(paragraph) >= kTextWidth;
    return {row.line, cut ? QStringLiteral("   ") + row.rest : QString()};
}

// Whether a paragraph's rows are done: a text's paragraph ends when nothing
// is left, the payment clause with its last characters (an indent left
// after them takes no row of its own).
bool paragraphDone(const QString &rest, bool clause)
{
    return clause ? isBlankOnly(rest) : rest.isEmpty();
}

// How many rows the clause takes in the current font.
int clauseRows(const DocPrinter &printer, QString clause)
{
    int rows = 0;
    do {
        clause = paragraphRow(printer, clause).rest;
        ++rows;
    } while (!paragraphDone(clause, true));
    return rows;
}

void startNextPage(DocPrinter &printer)
{
    printer.beginJob(kAgreementNextTitle);
    drawTexts(printer, kNextPage);
    drawSegments(printer, kNextRules);
    drawRuledRows(printer, 1980, 18);
    drawTexts(printer, kClosing);
}

} // namespace

bool printAgreement(DocPrinter &printer, const AgreementBoxes &b)
{
    return printer.run([&] {
        printer.GetMargin(QStringLiteral("s81"));
        printer.setOrigin(-100, 700);
        if (!printer.ConfirmPrint())
            return;
        printer.beginJob(kAgreementDocTitle);
        drawTexts(printer, kFirstPage, [&](int source) {
            if (source == AccidentTime)
                return spacedAccidentTimeText(b.accidentTime);
            if (source == AccidentPlace)
                return b.place;
            return b.year + QStringLiteral(" 年 ") + b.month + QStringLiteral(" 月 ") + b.day + QStringLiteral(" 日");
        });
        drawSegments(printer, kFirstRules);
        drawRuledRows(printer, 3330, 15);
        drawSegments(printer, kFrameRules);
        drawColumns(printer, b.persons);
        drawSegments(printer, std::span(&kSignatureSplit, 1));
        drawTexts(printer, kClosing);
        printPersonRows(printer, b.persons);
        qint32 base = printClauses(printer, b);
        QString text = trimBlanks(b.terms.isNull() ? QString() : b.terms.toString());
        // A text of nothing but line breaks and blanks is an empty text.
        if (isBlankOnly(text)) {
            printer.endJob();
            return;
        }
        printer.setFont(QString::fromUtf8(kSongti), 12, true);
        int j = 0;
        // A row fits on this page when it lies above the page limit and
        // ends above the last ruled row's rule, off the closing paragraph.
        const auto rowsFit = [&](int rows) {
            const qint32 last = base + kRow * (j + rows - 1);
            return qint64(printer.OriginY) + last <= kPageLimit
                   && last + lineHeightTwips(printer.fontSize()) <= kClosingTop;
        };
        const auto newPage = [&] {
            printer.endJob();
            if (!printer.askNextPage())
                return false;
            startNextPage(printer);
            base = kNextTextTop;
            j = 0;
            return true;
        };
        // Prints a paragraph row after row, a full page going on on the
        // next; false when the user stops at a page end. A page's first row
        // stands where its text begins.
        const auto flow = [&](QString paragraph, bool clause) {
            do {
                if (j > 0 && !rowsFit(1) && !newPage())
                    return false;
                const TextSplit row = paragraphRow(printer, paragraph);
                printer.text(1800, base + kRow * j, row.line);
                ++j;
                paragraph = row.rest;
            } while (!paragraphDone(paragraph, clause));
            return true;
        };
        while (!text.isEmpty()) {
            const TextSplit para = nextParagraph(text);
            text = para.rest;
            if (!flow(para.line, false))
                return;
        }
        // The payment clause follows the text on its ruled rows, whole on
        // one page when it fits there: rows that the rest of this page
        // cannot hold go on the next page together. A clause longer than a
        // page goes on over pages like the text, so nothing of it is cut.
        const QString payment =
            withoutLineBreaks(printer.probe(QStringLiteral("赔偿费给付方式"), ValueKind::Text, b.payment));
        const QString clause =
            QStringLiteral("四、赔偿费给付方式：") + payment + QStringLiteral("，自各方签字之日起生效。");
        if (j > 0 && !rowsFit(clauseRows(printer, clause)) && !newPage())
            return;
        if (!flow(clause, true))
            return;
        printer.endJob();
    });
}

} // namespace tv
