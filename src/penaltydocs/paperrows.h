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

// Prints the rows in the current font and returns what is left after the last.
QString drawFilledRows(DocPrinter &printer, const QString &text, std::span<const UnitRow> rows);

// The lines of a text wrapped by printed width (the orphan rule on),
// paragraph by paragraph (wrapWidthLines): a blank line is an empty row.
QStringList widthLines(const QString &text, qreal threshold, qreal minWidth, const TextWidthFn &width);

} // namespace tv
