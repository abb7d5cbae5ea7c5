#include "determination/simpleapprovalfill.h"

#include "determination/casefacts.h"
#include "determination/determinationnumber.h"
#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "platform/codepoints.h"
#include "platform/blanks.h"

#include <array>

namespace tv {

namespace {

enum Source { Time, Grade, FilledBy, Year, Month, Day };

// The form's right edge: a place of 19 characters at 12 points ends
// before it.
constexpr qint32 kRight = 10300;

// Each value ends before the next value of its row.
constexpr std::array kItems = {
    DocText{kSongti, 9, false, 2200, 1850, nullptr, Time, Place::Origin, 5450, 0, "事故时间", 0, ValueKind::Date},
    DocText{kSongti, 12, false, 2500, 8800, nullptr, Grade, Place::Origin, 4950, 0, "事故等级", 0, ValueKind::Text},
    DocText{kSongti, 12, false, 2300, 12250, nullptr, FilledBy, Place::Origin, 6250, 0, "填表人", 100, ValueKind::Name},
    DocText{kSongti, 12, false, 6300, 12250, nullptr, Year, Place::Origin, 7150, 0, "年", 0, ValueKind::Date},
    DocText{kSongti, 12, false, 7200, 12250, nullptr, Month, Place::Origin, 8150, 0, "月", 0, ValueKind::Date},
    DocText{kSongti, 12, false, 8200, 12250, nullptr, Day, Place::Origin, kRight, 0, "日", 0, ValueKind::Date},
};

// A value that steps down to 10 points on two rows of chars characters
// (the rest not printed) when it has longCut characters or more.
struct CutBox {
    const char *name; // UTF-8
    ValueKind kind;
    qint32 dx, dy;
    int longCut; // characters from which the value takes two rows
    int chars;
};

constexpr CutBox kPlace{"事故地点", ValueKind::Place, 5500, 1850, 20, 20};
constexpr CutBox kDamage{"损害后果", ValueKind::Text, 5000, 8800, 18, 17};
constexpr CutBox kOpinion{"承办人意见", ValueKind::Text, 2500, 9500, 28, 27};

constexpr qint32 kPartyTop = 2450;
constexpr qint32 kPartyPitch = 590;
constexpr int kPartyRows = 2;
constexpr int kAddressChars = 9;
constexpr qreal kBodyWidth = 7000;
constexpr qint32 kBodyTop = 4100;
constexpr qint32 kBodyPitch = 310;
// The body ends above the damage's upper row.
constexpr qint32 kBodyBottom = 8700;

QString value(const SimpleApprovalBoxes &b, int source)
{
    switch (source) {
    case Time:
        return b.accidentTime.isValid()
                   ? QStringLiteral("%1年%2月%3日%4时%5分")
                         .arg(b.accidentTime.date().year())
                         .arg(b.accidentTime.date().month())
                         .arg(b.accidentTime.date().day())
                         .arg(b.accidentTime.time().hour(), 2, 10, QLatin1Char('0'))
                         .arg(b.accidentTime.time().minute(), 2, 10, QLatin1Char('0'))
                   : QString();
    case Grade:
        return b.grade;
    case FilledBy:
        return b.filledBy;
    case Year:
        return b.year;
    case Month:
        return b.month;
    case Day:
        return b.day;
    }
    return QString();
}

void printCutBox(DocPrinter &printer, const CutBox &box, const QString &typed)
{
    const QString name = QString::fromUtf8(box.name);
    const QString text = printer.probe(name, box.kind, typed);
    const std::array<qint32, 2> rows = {box.dy - 100, box.dy + 100};
    if (charCount(text) < box.longCut) {
        printer.fit({.name = name, .kind = box.kind, .dx = box.dx, .dy = box.dy, .right = kRight, .wrapRows = rows,
                     .part = true},
                    text);
        return;
    }
    // A long value takes both rows at 10 points, as many characters as the
    // form gives them, cut where the break rule allows: a row that ends
    // before an amount leaves its room to the next. What they cannot hold
    // is left off only with the user's Yes.
    const TextSplit first = CutChars(text, box.chars);
    const TextSplit second = CutChars(first.rest, 2 * box.chars - charCount(first.line));
    if (!second.rest.isEmpty())
        printer.confirmCut(name);
    printer.setFontSize(10);
    for (const auto &[dy, line] : {std::pair(rows[0], first.line), std::pair(rows[1], second.line)})
        printer.fit({.name = name, .kind = box.kind, .dx = box.dx, .dy = dy, .right = kRight, .part = true}, line);
    printer.setFontSize(12);
}

// A party's column: its start, the start of the next, and its box.
struct PartyColumn {
    int column;
    ValueKind kind;
    qint32 dx;
    qint32 right;
    const char *box; // UTF-8
};
constexpr std::array kPartyColumns = {
    PartyColumn{pgXm, ValueKind::Name, 2200, 3950, "姓名"},
    PartyColumn{pgXb1, ValueKind::Text, 4000, 5000, "性别"},
    PartyColumn{pgNl, ValueKind::Number, 5050, 6850, "年龄"},
    PartyColumn{pgDwdz, ValueKind::Address, 6900, kRight, "单位住址"},
};

void printParties(DocPrinter &printer, const QList<QStringList> &parties)
{
    for (qsizetype r = 0; r < std::min<qsizetype>(parties.size(), kPartyRows); ++r) {
        const QStringList &row = parties.at(r);
        const qint32 dy = kPartyTop + kPartyPitch * qint32(r);
        // A value too wide for its place at the floor size takes two rows
        // about the party's row.
        const std::array<qint32, 2> rows = {dy - 100, dy + 100};
        for (const PartyColumn &c : kPartyColumns) {
            QString text = row.value(c.column);
            if (c.column == pgNl)
                text = leadingNumber(text) > 0 ? text + QStringLiteral("岁") : QString();
            if (c.column == pgDwdz && charCount(text) > kAddressChars)
                printer.setFontSize(10);
            printer.fit({.name = QString::fromUtf8(c.box), .kind = c.kind, .dx = c.dx, .dy = dy, .right = c.right,
                         .wrapRows = rows},
                        text);
            printer.setFontSize(12);
        }
    }
}

} // namespace

bool printSimpleApprovalFill(DocPrinter &printer, const SimpleApprovalBoxes &boxes, const Recordset &caseRecordset)
{
    return printer.run([&] {
        printer.GetMargin(QStringLiteral("y31"));
        printer.setOrigin(30, 1180);
        if (!printer.ConfirmPrint() || !DocPrinter::guard(caseRecordset))
            return;
        printer.beginJob(kSimpleApprovalFormTitle);
        const DocValues values = [&](int source) { return value(boxes, source); };
        drawTexts(printer, std::span(kItems).first(1), values);
        printer.setFont(QString::fromUtf8(kSongti), 12, false);
        printCutBox(printer, kPlace, boxes.place);
        printParties(printer, boxes.parties);
        const QString body = QStringLiteral("    ") + trimBlanks(boxes.facts) + trimBlanks(boxes.responsibility);
        printer.fitRows({.name = QStringLiteral("简要案情"), .dx = 1600, .dy = kBodyTop, .pitch = kBodyPitch,
                         .bottom = kBodyBottom},
                        body, [&](const QString &v) {
                            return wrapWidthLines(v, kBodyWidth, kBodyWidth, false,
                                                  [&](const QString &t) { return printer.textWidth(t); });
                        });
        drawTexts(printer, std::span(kItems).subspan(1, 1), values);
        printCutBox(printer, kDamage, boxes.damage);
        printCutBox(printer, kOpinion, boxes.opinion);
        drawTexts(printer, std::span(kItems).subspan(2), values);
        printer.endJob();
    });
}

} // namespace tv
