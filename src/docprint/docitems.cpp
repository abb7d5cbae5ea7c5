#include "docprint/docitems.h"

#include "docprint/docprinter.h"
#include "docprint/textwrap.h"

#include <array>

namespace tv {

void drawTexts(DocPrinter &printer, std::span<const DocText> items, const DocValues &values)
{
    for (const DocText &item : items) {
        printer.setFont(QString::fromUtf8(item.family), item.size, item.bold);
        const QString text = item.text ? QString::fromUtf8(item.text)
                                       : (values ? values(item.source) : QString());
        switch (item.place) {
        case Place::Origin:
            if (item.right) {
                const std::array<qint32, 2> rows = {item.dy - item.wrapGap, item.dy + item.wrapGap};
                printer.textWithin(QString::fromUtf8(item.box), item.dx, item.dy, text, item.right,
                                   item.minSize,
                                   item.wrapGap > 0 ? std::span<const qint32>(rows)
                                                    : std::span<const qint32>());
            }
            else
                printer.text(item.dx, item.dy, text);
            break;
        case Place::PageCentre:
            printer.textAt(printer.CenterX(text, CenterMode::Page), qint64(printer.OriginY) + item.dy,
                           text);
            break;
        case Place::OriginCentre:
            printer.textAt(printer.CenterX(text, CenterMode::Origin, item.dx),
                           qint64(printer.OriginY) + item.dy, text);
            break;
        }
    }
}

void drawSegments(DocPrinter &printer, std::span<const DocSegment> segments)
{
    for (const DocSegment &s : segments)
        printer.segment(s.dx1, s.dy1, s.dx2, s.dy2);
}

QString drawUnitRows(DocPrinter &printer, const QString &text, std::span<const UnitRow> rows)
{
    QString rest = text;
    for (const UnitRow &row : rows) {
        const TextSplit split = WrapUnits(rest, row.limit);
        printer.text(row.dx, row.dy, split.line);
        rest = split.rest;
    }
    return rest;
}

} // namespace tv
