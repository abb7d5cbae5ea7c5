#pragma once
// Rows the penalty papers fill by width units: unlike the registers, a row
// that receives nothing is left out rather than printed empty.
#include "docprint/docitems.h"
#include "docprint/textwrap.h"

#include <QString>
#include <QStringList>
#include <span>

namespace tv {

class DocPrinter;

// Prints the rows in the current font and returns what is left after the
// last; lastRowY, when given, receives the y of the last row printed (or is
// left as it was when none is).
QString drawFilledRows(DocPrinter &printer, const QString &text, std::span<const UnitRow> rows,
                       qint32 *lastRowY = nullptr);

// The lines of a text wrapped by printed width (the orphan rule on),
// paragraph by paragraph (wrapWidthLines): a blank line is an empty row.
QStringList widthLines(const QString &text, qreal threshold, qreal minWidth, const TextWidthFn &width);

} // namespace tv
