#include "mediation/simpleproceduredocument.h"

#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "platform/codepoints.h"
#include "platform/blanks.h"

#include <array>

namespace tv {

namespace {

enum Source { Authority, Officer, AccidentTime, AccidentPlace, Weather, Share0, Share1, Share2, Year, Month, Day };

// The form is pre-printed: its labels stand before the values, so a value's
// box ends where the next value's label begins (a label of n characters at
// 12 points takes 240 n twips), and the last box of a row at the form's
// right edge.
constexpr qint32 kFormRight = 10000;
constexpr std::array kHeader = {
    DocText{kSongti, 12, false, 2500, 3300, nullptr, Authority, Place::Origin, 5900, 0, "处理机关", 100, ValueKind::Unit},
    DocText{kSongti, 12, false, 7200, 3300, nullptr, Officer, Place::Origin, kFormRight, 0, "办案民警", 0, ValueKind::Name},
    DocText{kSongti, 12, false, 1900, 3750, nullptr, AccidentTime, Place::Origin, 4000, 0, "事故时间", 0, ValueKind::Date},
    DocText{kSongti, 12, false, 4500, 3750, nullptr, AccidentPlace, Place::Origin, 8500, 0, "事故地点", 0, ValueKind::Place,
            false, 2, 240},
    DocText{kSongti, 12, false, 9250, 3750, nullptr, Weather, Place::Origin, kFormRight, 0, "天气"},
};
// "认定甲负 … 责任，乙负 … 责任，丙负 … 责任。": two characters' room each.
constexpr std::array kShares = {
    DocText{kSongti, 12, false, 3200, 9450, nullptr, Share0, Place::Origin, 3750, 0, "甲方责任"},
    DocText{kSongti, 12, false, 5000, 9450, nullptr, Share1, Place::Origin, 5550, 0, "乙方责任"},
    DocText{kSongti, 12, false, 6700, 9450, nullptr, Share2, Place::Origin, 7250, 0, "丙方责任"},
};
constexpr std::array kClosingDate = {
    DocText{kSongti, 12, false, 2000, 12300, nullptr, Year, Place::Origin, 2600, 0, "结案年", 0, ValueKind::Date},
    DocText{kSongti, 12, false, 2850, 12300, nullptr, Month, Place::Origin, 3250, 0, "结案月", 0, ValueKind::Date},
    DocText{kSongti, 12, false, 3500, 12300, nullptr, Day, Place::Origin, 3900, 0, "结案日", 0, ValueKind::Date},
};

// A persons-table cell: grid column, size, x, the x its box ends at (the
// next cell's x, less a gap), its heading and kind; the table rows are 440
// apart.
struct Cell {
    int column;
    qreal size;
    qint32 dx;
    qint32 right;
    const char *box;
    ValueKind kind;
};
constexpr Cell kName{0, 12, 1170, 2400, "姓名", ValueKind::Name};
constexpr Cell kSex{1, 12, 2450, 2800, "性别", ValueKind::Text};
constexpr Cell kAge{2, 12, 2850, 3250, "年龄", ValueKind::Text};
constexpr Cell kAddress{3, 9, 3300, 5450, "单位住址", ValueKind::Address};
constexpr Cell kLicenceClass{4, 12, 5500, 6150, "证类", ValueKind::Text};
constexpr Cell kLicence{5, 9, 6200, 7150, "驾驶证号", ValueKind::Number};
constexpr Cell kTravel{6, 9, 7200, 7800, "交通方式", ValueKind::Text};
constexpr Cell kPlate{7, 9, 7850, 8750, "车牌号码", ValueKind::Number};
constexpr Cell kCause{8, 12, 8800, kFormRight, "事故原因", ValueKind::Text};
constexpr std::array kCasualtyCells = {kName, kSex, kAge, kAddress,
                                       Cell{6, 12, 8800, kFormRight, "交通方式", ValueKind::Text}};
constexpr qint32 kTableTop = 4650;
constexpr qint32 kTableStep = 440;
constexpr int kTableRows = 3;
// Two-line cells: the first line 80 above the base line, the second 100 below.
constexpr qint32 kUpper = -80;
constexpr qint32 kLower = 100;

QString generalDate(const QDateTime &t)
{
    if (!t.isValid())
        return QString();
    QString text = t.date().toString(QStringLiteral("yyyy-M-d"));
    if (t.time() != QTime(0, 0))
        text += QLatin1Char(' ') + t.time().toString(QStringLiteral("H:mm:ss"));
    return text;
}

// A cell's value in its box; a long one steps down to 9 points and takes
// the cell's two lines.
void cell(DocPrinter &printer, const Cell &c, qint32 y, const QString &text)
{
    printer.setFontSize(c.size);
    const std::array<qint32, 2> rows = {y + kUpper, y + kLower};
    printer.fit({QString::fromUtf8(c.box), c.kind, c.dx, y, c.right, 0, rows}, text);
}

// A two-line cell: the head on the upper line and the tail on the lower, or
// the whole value on the base line when it is short.
void splitCell(DocPrinter &printer, const Cell &c, qint32 y, const QString &value, bool split, int head, int tail)
{
    printer.setFontSize(9);
    if (!split) {
        cell(printer, c, y, value);
        return;
    }
    const QString box = QString::fromUtf8(c.box);
    printer.fit({box, c.kind, c.dx, y + kUpper, c.right}, leftChars(value, head));
    printer.fit({box, c.kind, c.dx, y + kLower, c.right}, midChars(value, head, tail));
}

void partyRow(DocPrinter &printer, const QStringList &row, qint32 y)
{
    for (const Cell &c : {kName, kSex, kAge, kAddress, kLicenceClass})
        cell(printer, c, y, row.value(c.column));
    // A number shorter than 15 characters is printed whole on the base line.
    const QString licence = row.value(kLicence.column);
    splitCell(printer, kLicence, y, licence, charCount(licence) >= 15, 9, -1);
    const QString travel = row.value(kTravel.column);
    splitCell(printer, kTravel, y, travel, charCount(travel) >= 4, 3, -1);
    cell(printer, kPlate, y, row.value(kPlate.column));
    cell(printer, kCause, y, row.value(kCause.column));
}

void casualtyRow(DocPrinter &printer, const QStringList &row, qint32 y)
{
    for (const Cell &c : kCasualtyCells)
        cell(printer, c, y, row.value(c.column));
}

// Parties first, at most three; then the first casualty after the last
// party when there is room, and a second one only beside a single party.
void personsTable(DocPrinter &printer, const SimpleProcedureBoxes &b)
{
    const int parties = int(std::min<qsizetype>(b.parties.size(), kTableRows));
    for (int t = 0; t < parties; ++t)
        partyRow(printer, b.parties.at(t), kTableTop + kTableStep * t);
    if (b.parties.size() <= 2 && !b.casualties.isEmpty())
        casualtyRow(printer, b.casualties.at(0), kTableTop + kTableStep * qint32(b.parties.size()));
    if (b.parties.size() == 1 && b.casualties.size() >= 2)
        casualtyRow(printer, b.casualties.at(1), kTableTop + kTableStep * 2);
}

TextWidthFn widthIn(const DocPrinter &printer)
{
    return [&printer](const QString &s) { return printer.textWidth(s); };
}

// The facts end above the shares' row, the mediation above the date; both
// step down and ask before a cut when they run longer (DocPrinter::fitRows).
constexpr qint32 kFactsBottom = 9450;
constexpr qint32 kMediationBottom = 12300;

void factsBlock(DocPrinter &printer, const QString &facts)
{
    printer.fitRows({QStringLiteral("简要案情"), ValueKind::Text, 1800, 6000, 360, kFactsBottom}, trimBlanks(facts),
                    [&](const QString &text) {
                        return wrapWidthLines(QStringLiteral("    ") + text, 7700, 7700, false, widthIn(printer));
                    });
}

QStringList mediationRows(const DocPrinter &printer, const QString &mediation)
{
    QStringList rows;
    QString text = trimBlanks(mediation);
    while (!text.isEmpty()) {
        const TextSplit para = nextParagraph(text);
        text = para.rest;
        QString paragraph = para.line;
        // Every paragraph takes a row, an empty line an empty one.
        do {
            const bool cut = printer.textWidth(paragraph) >= 7600;
            const TextSplit row = WrapWidth(paragraph, 7600, 7600, false, widthIn(printer));
            rows << row.line;
            paragraph = cut ? QStringLiteral("   ") + row.rest : QString();
        } while (!paragraph.isEmpty());
    }
    return rows;
}

void mediationBlock(DocPrinter &printer, const QString &mediation)
{
    printer.fitRows({QStringLiteral("赔偿调解"), ValueKind::Text, 1800, 10300, 340, kMediationBottom}, mediation,
                    [&](const QString &text) { return mediationRows(printer, text); });
}

} // namespace

bool printSimpleProcedure(DocPrinter &printer, const SimpleProcedureBoxes &b, const Recordset &cases)
{
    return printer.run([&] {
        printer.GetMargin(QStringLiteral("s71"));
        printer.setOrigin(0, 0);
        if (!printer.ConfirmPrint())
            return;
        if (!DocPrinter::guard(cases))
            return;
        printer.beginJob(kSimpleProcedureJob);
        const DocValues values = [&](int source) -> QString {
            switch (source) {
            case Authority: return b.authority;
            case Officer: return b.officer;
            case AccidentTime: return generalDate(b.accidentTime);
            case AccidentPlace: return b.place;
            case Weather: return b.weather;
            case Share0: case Share1: case Share2: return b.shares[source - Share0];
            case Year: return b.year;
            case Month: return b.month;
            case Day: return b.day;
            }
            return QString();
        };
        drawTexts(printer, kHeader, values);
        personsTable(printer, b);
        printer.setFontSize(12);
        factsBlock(printer, b.facts);
        drawTexts(printer, kShares, values);
        mediationBlock(printer, b.mediation);
        drawTexts(printer, kClosingDate, values);
        printer.endJob();
    });
}

} // namespace tv
