/*
 * Draws a document's tables of DocText items and DocSegment rules through a DocPrinter. drawTexts
 * sets each item's font first, then hands a fixed text to drawFixed, which places it by its Place,
 * or a value to drawValue, which turns the item into a FitBox for DocPrinter::fit. drawUnitRows
 * probes a value once and spends it row by row with WrapUnits.
 */
#include "docprint/docitems.h"

#include "docprint/docprinter.h"
#include "docprint/textwrap.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace tv {

namespace {

// A fixed text where its item stands.
void drawFixed(DocPrinter &printer, const DocText &item, const QString &text)
{
    // Each Place resolves x its own way; y is OriginY + dy in every case.
    switch (item.place) {
    case Place::Origin:
        printer.text(item.dx, item.dy, text);
        break;
    case Place::PageCentre:
        printer.textAt(printer.CenterX(text, CenterMode::Page), qint64(printer.OriginY) + item.dy, text);
        break;
    case Place::OriginCentre:
        printer.textAt(printer.CenterX(text, CenterMode::Origin, item.dx), qint64(printer.OriginY) + item.dy,
                       text);
        break;
    }
}

// A value through the fit rule, in the box its item declares.
void drawValue(DocPrinter &printer, const DocText &item, const QString &value)
{
    // The message names the source and position so the table entry can be found.
    if (!item.box || item.right == 0)
        throw std::logic_error("a value item declares no box (source " + std::to_string(item.source)
                               + " at " + std::to_string(item.dx) + ", " + std::to_string(item.dy) + ")");
    FitBox box{QString::fromUtf8(item.box), item.kind, item.dx, item.dy, item.right, item.minSize};
    box.alignRight = item.alignRight;
    box.part = item.part;
    // rows wins over wrapGap: rows 3, rowPitch 300 and dy 1000 give rows at 1000, 1300 and 1600,
    // while wrapGap 105 with dy 3000 gives 2895 and 3105.
    std::vector<qint32> rows;
    if (item.rows > 0)
        for (int i = 0; i < item.rows; ++i)
            rows.push_back(item.dy + i * item.rowPitch);
    else if (item.wrapGap > 0)
        rows = {item.dy - item.wrapGap, item.dy + item.wrapGap};
    box.wrapRows = rows;
    // The box is symmetric about dx: dx 5000 with right 8000 gives a box from 2000 to 8000,
    // centred on 5000.
    if (item.place == Place::OriginCentre) {
        box.dx = 2 * item.dx - item.right;
        box.centre = true;
    } else if (item.place == Place::PageCentre) {
        // The page centre is taken relative to OriginX, and the box reaches right on either side
        // of it.
        const qint32 centre = kCentringPageWidth / 2 - printer.OriginX;
        box.dx = centre - item.right;
        box.right = centre + item.right;
        box.centre = true;
    }
    printer.fit(box, value);
}

} // namespace

void drawTexts(DocPrinter &printer, std::span<const DocText> items, const DocValues &values)
{
    for (const DocText &item : items) {
        printer.setFont(QString::fromUtf8(item.family), item.size, item.bold);
        if (item.text)
            drawFixed(printer, item, QString::fromUtf8(item.text));
        else
            drawValue(printer, item, values ? values(item.source) : QString());
    }
}

void drawSegments(DocPrinter &printer, std::span<const DocSegment> segments)
{
    for (const DocSegment &s : segments)
        printer.segment(s.dx1, s.dy1, s.dx2, s.dy2);
}

QString drawUnitRows(DocPrinter &printer, const QString &box, ValueKind kind, const QString &text,
                     std::span<const UnitRow> rows)
{
    // The value is probed once as a whole, so the rows that follow print parts of it without
    // asking again.
    QString rest = printer.probe(box, kind, text);
    for (const UnitRow &row : rows) {
        const TextSplit split = WrapUnits(rest, row.limit);
        printer.text(row.dx, row.dy, split.line);
        rest = split.rest;
    }
    return rest;
}

} // namespace tv
