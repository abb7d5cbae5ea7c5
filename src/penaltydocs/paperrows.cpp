/*
 * Fills fixed rows by width units and wraps text by printed width for the penalty papers;
 * drawFilledRows hands each row what WrapUnits fits within its limit.
 */
#include "penaltydocs/paperrows.h"

#include "docprint/docprinter.h"
#include "docprint/textwrap.h"

namespace tv {

QString drawFilledRows(DocPrinter &printer, const QString &text, std::span<const UnitRow> rows, qint32 *lastRowY)
{
    QString rest = text;
    for (const UnitRow &row : rows) {
        const TextSplit split = WrapUnits(rest, row.limit);
        // An empty line prints nothing and leaves lastRowY alone, but the rest still passes to the
        // next row.
        if (!split.line.isEmpty()) {
            printer.text(row.dx, row.dy, split.line);
            if (lastRowY)
                *lastRowY = row.dy;
        }
        rest = split.rest;
    }
    return rest;
}

QStringList widthLines(const QString &text, qreal threshold, qreal minWidth, const TextWidthFn &width)
{
    return wrapWidthLines(text, threshold, minWidth, true, width);
}

} // namespace tv
