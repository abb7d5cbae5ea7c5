#include "report/catalogue.h"

#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "platform/basic.h"
#include "platform/batchconflict.h"
#include "platform/codepoints.h"
#include "platform/recordset.h"

#include <array>
#include <span>

namespace tv {

namespace {

// 顺序号 stands one character a row, 220 twips apart around the head's
// middle row, so its 号 ends above the rule under the head at 3500.
constexpr std::array kHeads = {
    DocText{kSongti, 10, true, 1500, 2850, "顺"},
    DocText{kSongti, 10, true, 1500, 3070, "序"},
    DocText{kSongti, 10, true, 1500, 3290, "号"},
    DocText{kSongti, 10, true, 2150, 3070, "责任者"},
    DocText{kSongti, 10, true, 3750, 3070, "名           称"},
    DocText{kSongti, 10, true, 7100, 3070, "日  期"},
    DocText{kSongti, 10, true, 8600, 2920, "页"},
    DocText{kSongti, 10, true, 8600, 3170, "号"},
    DocText{kSongti, 10, true, 9350, 3070, "备   注"},
    DocText{kSongti, 10, true, 1400, 14260, "注:责任者指文书制作单位或制作人。"},
};

constexpr int kTableRows = 24;
constexpr qint32 kRowPitch = 440;
constexpr qint32 kFirstEntryY = 3620;
// The right edges of the columns' values, 50 twips short of their rules.
constexpr qint32 kSerialRight = 1800;
constexpr qint32 kMakerDx = 2000;
constexpr qint32 kMakerRight = 3100;
constexpr qint32 kDateRight = 8350;
constexpr qint32 kNameRight = 6650;
constexpr qint32 kPagesRight = 9050;
constexpr qint32 kRemarkRight = 10150;
// 责任者 holds two rows of six characters at 9 points in its cell, 440
// twips high, which has no room for a third such row. A unit's name longer
// than that (「郑州市公安局交通警察支队金水大队事故中队」, 20 characters)
// takes three rows of seven at 7 points, 10 twips inside the cell's rules.
constexpr qreal kMakerSmallSize = 7;

QString textOf(const QVariant &v)
{
    return !v.isValid() || v.isNull() ? QString() : v.toString();
}

void drawForm(DocPrinter &printer)
{
    printer.setFont(QString::fromUtf8(kSongti), 21, true);
    printer.textAt(printer.CenterX(kCatalogueTitle), 1800, kCatalogueTitle);
    drawTexts(printer, kHeads);
    printer.segment(1400, 2800, 10200, 2800);
    printer.segment(1400, 3500, 10200, 3500);
    for (int i = 1; i <= kTableRows; ++i)
        printer.segment(1400, 3500 + kRowPitch * i, 10200, 3500 + kRowPitch * i);
    const qint32 bottom = 3500 + kRowPitch * kTableRows;
    for (qint32 x : {1400, 10200, 1850, 3150, 6700, 8400, 9100})
        printer.segment(x, 2800, x, bottom);
}

qint32 pagesX(const QString &pages)
{
    if (pages.size() <= 2)
        return 8600;
    return pages.size() <= 4 ? 8500 : 8450;
}

// The maker's rows: two at the floor size, or three smaller ones.
void drawMaker(DocPrinter &printer, const QString &value, qint32 y, std::span<const qint32> rows)
{
    const QString box = QStringLiteral("责任者");
    const QString maker = printer.probe(box, ValueKind::Unit, value);
    const qreal size = printer.fontSize();
    printer.setFontSize(kLegibleFloorSize);
    const bool small = !printer.holds(maker, kMakerRight - kMakerDx, int(rows.size()));
    printer.setFontSize(small ? kMakerSmallSize : size);
    const std::array<qint32, 3> smallRows = {y - 110, y + 30, y + 170};
    printer.fit({.name = box, .kind = ValueKind::Unit, .dx = kMakerDx, .dy = y, .right = kMakerRight,
                 .wrapRows = small ? std::span<const qint32>(smallRows) : rows, .part = true},
                maker);
    printer.setFontSize(size);
}

void drawEntry(DocPrinter &printer, const Recordset &rs, qint32 y)
{
    const QVariant serial = rs.value(QStringLiteral("kg"));
    printer.fit({.name = QStringLiteral("序号"), .kind = ValueKind::Number, .dx = 1600, .dy = y, .right = kSerialRight},
                serial.isNull() ? QString() : numberToText(serial.toDouble()));
    // A value too wide for its cell takes two rows of it at the floor size.
    const std::array<qint32, 2> rows = {y - 95, y + 125};
    drawMaker(printer, textOf(rs.value(QStringLiteral("zrz"))), y, rows);
    printer.fit({.name = QStringLiteral("名称"), .kind = ValueKind::Text, .dx = 3250, .dy = y, .right = kNameRight,
                 .wrapRows = rows},
        textOf(rs.value(QStringLiteral("mc"))));
    const QVariant date = rs.value(QStringLiteral("rq"));
    const QDate d = date.typeId() == QMetaType::QDateTime ? date.toDateTime().date() : date.toDate();
    printer.fit({.name = QStringLiteral("日期"), .kind = ValueKind::Date, .dx = 6800, .dy = y, .right = kDateRight},
                date.isNull() || !d.isValid()
                    ? QString()
                    : QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day()));
    const QString pages = textOf(rs.value(QStringLiteral("yh")));
    printer.fit({.name = QStringLiteral("页号"), .kind = ValueKind::Number, .dx = pagesX(pages), .dy = y,
                 .right = kPagesRight, .wrapRows = rows},
        pages);
    printer.fit({.name = QStringLiteral("备注"), .kind = ValueKind::Text, .dx = 9100, .dy = y, .right = kRemarkRight,
                 .wrapRows = rows},
        textOf(rs.value(QStringLiteral("bz"))));
}

} // namespace

void openCatalogue(Recordset &entries, Connection &db, const QString &caseNumber)
{
    if (entries.isOpen())
        entries.close();
    entries.open(db, QStringLiteral("SELECT * From sgml where sgkg=? order by kg"), {caseNumber},
                 LockType::BatchOptimistic);
    entries.detach();
}

NumberLimit catalogueSerialLimit(const QString &box)
{
    return {box, QStringLiteral("序号"), 1, 99, false};
}

AddOutcome checkCatalogueEntry(const CatalogueEntry &e)
{
    if (numberRefusal(catalogueSerialLimit(QString()), e.serial))
        return AddOutcome::BadSerial;
    if (e.pages.isEmpty())
        return AddOutcome::NoPages;
    return AddOutcome::Added;
}

AddOutcome addCatalogueEntry(Connection &db, const QString &caseNumber, const CatalogueEntry &e)
{
    if (const AddOutcome check = checkCatalogueEntry(e); check != AddOutcome::Added)
        return check;
    const double n = val(e.serial);
    db.execute(QStringLiteral("insert into sgml (sgkg,kg,zrz,mc,rq,yh,bz) values (?,?,?,?,?,?,?)"),
               {caseNumber, roundToWhole(n), e.maker, e.name, e.date, e.pages, e.remark});
    return AddOutcome::Added;
}

void saveCatalogue(Recordset &entries, Connection &db)
{
    entries.attach(db);
    try {
        settlingRowConflicts(entries, [&entries] { entries.updateBatch(); });
    } catch (...) {
        entries.detach();
        throw;
    }
    entries.detach();
}

bool printCatalogue(DocPrinter &printer, const Recordset &entries)
{
    return printer.run([&] {
        if (!printer.ConfirmPrint())
            return;
        // No margin code: the form lies at fixed page positions.
        printer.OriginX = 0;
        printer.OriginY = 0;
        printer.beginJob(kCatalogueTitle);
        drawForm(printer);
        if (!entries.isOpen())
            return;
        Recordset rows = entries.cloneInOrder();
        printer.setFont(QString::fromUtf8(kSongti), 10, true);
        qint32 k = 0;
        for (; !rows.eof(); rows.moveNext()) {
            qint32 y = kFirstEntryY + kRowPitch * k;
            // A list longer than the table goes on at the first row of the
            // next page's table, never below the table or over its note.
            if (k == kTableRows) {
                printer.endJob();
                if (!printer.askNextPage())
                    return;
                printer.beginJob(kCatalogueTitle);
                drawForm(printer);
                printer.setFont(QString::fromUtf8(kSongti), 10, true);
                k = 0;
                y = kFirstEntryY;
            }
            drawEntry(printer, rows, y);
            ++k;
        }
    });
}

} // namespace tv
