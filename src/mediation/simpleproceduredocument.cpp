#include "mediation/simpleproceduredocument.h"

#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "platform/codepoints.h"
#include "platform/blanks.h"

#include <algorithm>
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
constexpr Cell kHomeAddress{3, 9, 3300, 5450, "家庭住址", ValueKind::Address};
constexpr std::array kCasualtyCells = {kName, kSex, kAge, kHomeAddress,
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

// A cell's question names its person, so that each person's cell is asked
// for on its own: 「单位住址（张三）」; by its table row when the name is
// empty, and by both when another row of the table has the same name
// (「单位住址（张伟，第2行）」). A name longer than any person's (a paste
// gone wrong) shows its start in the question, with the row, so that the
// question stays readable and still tells the rows apart.
struct Person {
    QString name;
    int tableRow = 0;
    bool nameRepeats = false;
};

constexpr int kNameInQuestion = 12;

QString cellBox(const Cell &c, const Person &p)
{
    const QString row = QStringLiteral("第%1行").arg(p.tableRow + 1);
    const bool shortened = charCount(p.name) > kNameInQuestion;
    const QString name = shortened ? p.name.left(unitIndexOfChar(p.name, kNameInQuestion)) + QStringLiteral("…") : p.name;
    const QString who = name.isEmpty() ? row : p.nameRepeats || shortened ? name + QStringLiteral("，") + row : name;
    return QStringLiteral("%1（%2）").arg(QString::fromUtf8(c.box), who);
}

// A cell's value in its box; a long one steps down to 9 points and takes
// the cell's two lines.
void cell(DocPrinter &printer, const Cell &c, qint32 y, const QString &text, const QString &box)
{
    printer.setFontSize(c.size);
    const std::array<qint32, 2> rows = {y + kUpper, y + kLower};
    printer.fit({box, c.kind, c.dx, y, c.right, 0, rows}, text);
}

// The address cell holds 11 characters a line at 9 points; an address of
// an identity card (23 characters and more) takes the same two lines at 8,
// or at 7, points, which stay between the cell's rules as the 9-point
// lines do. A third line would not.
constexpr std::array<qreal, 2> kAddressSmallSizes = {8, 7};

void addressCell(DocPrinter &printer, const Cell &c, qint32 y, const QString &typed, const QString &box)
{
    const QString address = printer.probe(box, c.kind, typed);
    printer.setFontSize(c.size);
    for (qreal size : kAddressSmallSizes) {
        if (printer.holds(address, c.right - c.dx, 2))
            break;
        printer.setFontSize(size);
    }
    const std::array<qint32, 2> rows = {y + kUpper, y + kLower};
    printer.fit({.name = box, .kind = c.kind, .dx = c.dx, .dy = y, .right = c.right, .wrapRows = rows, .part = true},
                address);
}

// A two-line cell: a value of splitFrom characters or more has its first
// head characters on the upper line and the rest on the lower (cut where
// the break rule allows); a shorter one stands whole on the base line.
void splitCell(DocPrinter &printer, const Cell &c, qint32 y, const QString &typed, int splitFrom, int head,
               const QString &box)
{
    const QString value = printer.probe(box, c.kind, typed);
    printer.setFontSize(9);
    if (charCount(value) < splitFrom) {
        const std::array<qint32, 2> rows = {y + kUpper, y + kLower};
        printer.fit({.name = box, .kind = c.kind, .dx = c.dx, .dy = y, .right = c.right, .wrapRows = rows, .part = true},
                    value);
        return;
    }
    const TextSplit lines = CutChars(value, head);
    printer.fit({.name = box, .kind = c.kind, .dx = c.dx, .dy = y + kUpper, .right = c.right, .part = true}, lines.line);
    printer.fit({.name = box, .kind = c.kind, .dx = c.dx, .dy = y + kLower, .right = c.right, .part = true}, lines.rest);
}

void partyRow(DocPrinter &printer, const QStringList &row, const Person &person)
{
    const qint32 y = kTableTop + kTableStep * person.tableRow;
    for (const Cell &c : {kName, kSex, kAge})
        cell(printer, c, y, row.value(c.column), cellBox(c, person));
    addressCell(printer, kAddress, y, row.value(kAddress.column), cellBox(kAddress, person));
    cell(printer, kLicenceClass, y, row.value(kLicenceClass.column), cellBox(kLicenceClass, person));
    // A number shorter than 15 characters is printed whole on the base line.
    splitCell(printer, kLicence, y, row.value(kLicence.column), 15, 9, cellBox(kLicence, person));
    splitCell(printer, kTravel, y, row.value(kTravel.column), 4, 3, cellBox(kTravel, person));
    for (const Cell &c : {kPlate, kCause})
        cell(printer, c, y, row.value(c.column), cellBox(c, person));
}

void casualtyRow(DocPrinter &printer, const QStringList &row, const Person &person)
{
    const qint32 y = kTableTop + kTableStep * person.tableRow;
    for (const Cell &c : kCasualtyCells) {
        if (c.kind == ValueKind::Address)
            addressCell(printer, c, y, row.value(c.column), cellBox(c, person));
        else
            cell(printer, c, y, row.value(c.column), cellBox(c, person));
    }
}

// Parties first, at most three; then the first casualty after the last
// party when there is room, and a second one only beside a single party.
void personsTable(DocPrinter &printer, const SimpleProcedureBoxes &b)
{
    struct Entry {
        const QStringList *row;
        bool party;
    };
    QList<Entry> table;
    for (qsizetype t = 0; t < std::min<qsizetype>(b.parties.size(), kTableRows); ++t)
        table << Entry{&b.parties.at(t), true};
    if (b.parties.size() <= 2 && !b.casualties.isEmpty())
        table << Entry{&b.casualties.at(0), false};
    if (b.parties.size() == 1 && b.casualties.size() >= 2)
        table << Entry{&b.casualties.at(1), false};
    QList<Person> persons;
    for (const Entry &e : table)
        persons << Person{trimBlanks(e.row->value(kName.column)), int(persons.size())};
    for (Person &p : persons)
        p.nameRepeats = std::count_if(persons.cbegin(), persons.cend(),
                                      [&](const Person &other) { return other.name == p.name; })
                        > 1;
    for (qsizetype i = 0; i < table.size(); ++i) {
        if (table.at(i).party)
            partyRow(printer, *table.at(i).row, persons.at(i));
        else
            casualtyRow(printer, *table.at(i).row, persons.at(i));
    }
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
