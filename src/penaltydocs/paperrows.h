#pragma once
// Rows the penalty papers fill by width units: unlike the registers, a row
// that receives nothing is left out rather than printed empty.
#include "docprint/docitems.h"

#include <QString>
#include <span>

namespace tv {

class DocPrinter;

// Prints the rows in the current font and returns what is left after the last.
QString drawFilledRows(DocPrinter &printer, const QString &text, std::span<const UnitRow> rows);

} // namespace tv
