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

constexpr std::array kHeader = {
    DocText{kSongti, 12, false, 2500, 3300, nullptr, Authority, Place::Origin, 7150, 0, "机关", 0, ValueKind::Unit},
    DocText{kSongti, 12, false, 7200, 3300, nullptr, Officer, Place::Origin, 10300, 0, "交通警察", 0, ValueKind::Name},
    DocText{kSongti, 12, false, 1900, 3750, nullptr, AccidentTime, Place::Origin, 4450, 0, "事故时间", 0, ValueKind::Date},
    DocText{kSongti, 12, false, 4500, 3750, nullptr, AccidentPlace, Place::Origin, 9200, 0, "事故地点", 0, ValueKind::Place},
    DocText{kSongti, 12, false, 9250, 3750, nullptr, Weather, Place::Origin, 10300, 0, "天气", 0, ValueKind::Text},
};
constexpr std::array kShares = {
    DocText{kSongti, 12, false, 3200, 9450, nullptr, Share0, Place::Origin, 4950, 0, "责任", 0, ValueKind::Text},
    DocText{kSongti, 12, false, 5000, 9450, nullptr, Share1, Place::Origin, 6650, 0, "责任", 0, ValueKind::Text},
    DocText{kSongti, 12, false, 6700, 9450, nullptr, Share2, Place::Origin, 10300, 0, "责任", 0, ValueKind::Text},
};
constexpr std::array kClosingDate = {
    DocText{kSongti, 12, false, 2000, 12300, nullptr, Year, Place::Origin, 2800, 0, "年", 0, ValueKind::Date},
    DocText{kSongti, 12, false, 2850, 12300, nullptr, Month, Place::Origin, 3450, 0, "月", 0, ValueKind::Date},
    DocText{kSongti, 12, false, 3500, 12300, nullptr, Day, Place::Origin, 10300, 0, "日", 0, ValueKind::Date},
};

// A persons-table cell: grid column, size and x; the table rows are 440 apart.
struct Cell {
    int column;
    qreal size;
    qint32 dx;
};
constexpr std::array kCasualtyCells = {Cell{0, 12, 1170}, Cell{1, 12, 2450}, Cell{2, 12, 2850}, Cell{3, 9, 3300},
                                       Cell{6, 12, 8800}};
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

void cell(DocPrinter &printer, qreal size, qint32 dx, qint32 dy, const QString &text)
{
    printer.setFontSize(size);
    printer.text(dx, dy, text);
}

// A two-line cell: the head on the upper line and the tail on the lower, or
// the whole value on the base line when it is short.
void splitCell(DocPrinter &printer, qint32 dx, qint32 y, const QString &value, bool split, int head, int tail)
{
    printer.setFontSize(9);
    if (!split) {
        printer.text(dx, y, value);
        return;
    }
    printer.text(dx, y + kUpper, leftChars(value, head));
    printer.text(dx, y + kLower, midChars(value, head, tail));
}

void partyRow(DocPrinter &printer, const QStringList &row, qint32 y)
{
    cell(printer, 12, 1170, y, row.value(0));
    cell(printer, 12, 2450, y, row.value(1));
    cell(printer, 12, 2850, y, row.value(2));
    cell(printer, 9, 3300, y, row.value(3));
    cell(printer, 12, 5500, y, row.value(4));
    // A number shorter than 15 characters is printed whole on the base line.
    const QString licence = row.value(5);
    splitCell(printer, 6200, y, licence, charCount(licence) >= 15, 9, 9);
    const QString travel = row.value(6);
    splitCell(printer, 7200, y, travel, charCount(travel) >= 4, 3, -1);
    cell(printer, 9, 7850, y, row.value(7));
    cell(printer, 12, 8800, y, row.value(8));
}

void casualtyRow(DocPrinter &printer, const QStringList &row, qint32 y)
{
    for (const Cell &c : kCasualtyCells)
        cell(printer, c.size, c.dx, y, row.value(c.column));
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
    const QString block = QStringLiteral("    ") + trimBlanks(facts);
    printer.fitRows(QStringLiteral("事故事实"), 1800, 6000, 360, kFactsBottom,
                    [&] { return wrapWidthLines(block, 7700, 7700, false, widthIn(printer)); });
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
    printer.fitRows(QStringLiteral("调解结果"), 1800, 10300, 340, kMediationBottom,
                    [&] { return mediationRows(printer, mediation); });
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
