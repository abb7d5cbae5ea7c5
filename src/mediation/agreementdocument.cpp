#include "mediation/agreementdocument.h"

#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "mediation/accidenttimetext.h"
#include "platform/codepoints.h"
#include "platform/blanks.h"

#include <array>

namespace tv {

namespace {

enum Source { AccidentTime, AccidentPlace, ClosingDate };

constexpr std::array kFirstPage = {
    DocText{kHeiti, 21, true, 3600, 1100, "交通事故损害赔偿调解书"},
    DocText{kHeiti, 13, false, 1650, 1850, "事故时间"},
    DocText{kSongti, 13, true, 3800, 1850, nullptr, AccidentTime, Place::Origin, 10300, 0, "事故时间", 0, ValueKind::Date},
    DocText{kHeiti, 13, false, 1650, 2220, "事故地点"},
    DocText{kSongti, 13, true, 3200, 2220, nullptr, AccidentPlace, Place::Origin, 10300, 0, "事故地点", 0, ValueKind::Place},
    DocText{kHeiti, 13, false, 1650, 2800, "当事人姓名"},
    DocText{kHeiti, 13, false, 3100, 2800, "性别"},
    DocText{kHeiti, 13, false, 3750, 2800, "年龄"},
    DocText{kHeiti, 13, false, 5100, 2800, "住址或单位"},
    DocText{kHeiti, 13, false, 8000, 2800, "交通方式、车牌号"},
    DocText{kHeiti, 13, false, 1750, 11350, "当事人或代理人(签名捺指印)："},
    DocText{kSongti, 13, true, 8250, 12000, "（印   章）"},
    DocText{kHeiti, 13, false, 1750, 13000, "交通警察："},
    DocText{kSongti, 13, true, 7550, 13000, nullptr, ClosingDate, Place::Origin, 10300, 0, "日期", 0, ValueKind::Date},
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

void printPersonRows(DocPrinter &printer, const QList<AgreementPerson> &persons)
{
    printer.setFont(QString::fromUtf8(kFangsong), 12, true);
    for (int r = 0; r < persons.size(); ++r) {
        const AgreementPerson &p = persons.at(r);
        const qint32 y = kPersonTop + kRow * r;
        printer.text(1800, y, p.name);
        printer.text(3150, y, p.sex);
        printer.text(3750, y, p.age + QStringLiteral("岁"));
        printer.setFontSize(charCount(p.address) > (p.casualty ? 10 : 11) ? 10 : 12);
        printer.text(4450, y, p.address);
        printer.setFontSize(12);
        printer.text(7750, y, p.travel);
    }
}

// The three clauses; returns Y3 + 900, where the text begins.
qint32 printClauses(DocPrinter &printer, const AgreementBoxes &b)
{
    printer.setFont(QString::fromUtf8(kSongti), 12, true);
    const qint32 y1 = 3900 + kRow * qint32(b.persons.size());
    printer.text(1800, y1, QStringLiteral("一、肇事经过和责任认定详见事故认定书第") + b.determination + QStringLiteral("号；"));
    const QString damage = QStringLiteral("二、损害后果：") + b.damage;
    qint32 y3 = y1 + 2 * kRow;
    if (printer.textWidth(damage) < kDamageWidth) {
        printer.text(1800, y1 + kRow, damage + QStringLiteral("；"));
    } else {
        const TextSplit rows = WrapWidth(damage, kDamageWidth, kDamageWidth, false,
                                         [&printer](const QString &s) { return printer.textWidth(s); });
        printer.text(1800, y1 + kRow, rows.line);
        printer.text(2200, y1 + 2 * kRow, rows.rest + QStringLiteral("；"));
        y3 += kRow;
    }
    printer.text(1800, y3, QStringLiteral("三、根据《交通事故处理程序规定》第五十四条、第五十八条第一款(五)项"));
    printer.text(2200, y3 + kRow, QStringLiteral("之规定，我队作如下调解意见："));
    return y3 + 2 * kRow;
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
                return accidentTimeText(b.accidentTime);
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
        if (text.isEmpty()) {
            printer.endJob();
            return;
        }
        printer.setFont(QString::fromUtf8(kSongti), 12, true);
        const TextWidthFn width = [&printer](const QString &s) { return printer.textWidth(s); };
        int j = 0;
        while (!text.isEmpty()) {
            const TextSplit para = nextParagraph(text);
            text = para.rest;
            QString paragraph = para.line;
            // Every paragraph takes a row, an empty line an empty one.
            do {
                const TextSplit row = WrapWidth(paragraph, kTextWidth, kTextWidth, false, width);
                printer.text(1800, base + kRow * j, row.line);
                const bool cut = printer.textWidth(paragraph) >= kTextWidth;
                paragraph = cut ? QStringLiteral("   ") + row.rest : QString();
                ++j;
                if (qint64(printer.OriginY) + base + kRow * j > kPageLimit) {
                    printer.endJob();
                    if (!printer.askNextPage())
                        return;
                    startNextPage(printer);
                    base = kNextTextTop;
                    j = 0;
                }
            } while (!paragraph.isEmpty());
        }
        printer.text(1800, base + kRow * j,
                     QStringLiteral("四、赔偿费给付方式：") + b.payment + QStringLiteral("，自各方签字之日起生效。"));
        printer.endJob();
    });
}

} // namespace tv
