#pragma once
// MarginRecordset while a print-margin editor is open: connected and
// editable, each committed edit stored at once; reloaded read-only and
// detached when the last editor closes, so printers then see the table.
#include "platform/numberlimits.h"

#include <QVariant>

namespace tv {

// Opens DbConnection if needed and reopens MarginRecordset on
// "SELECT * From dworqmb", editable and connected. Throws DbError.
void openMarginsForEditing();

// The editor's two margin columns, in units of 10 twips: enough to line any
// printer up, never so far that a document leaves the page. An emptied
// cell is refused rather than stored as Null.
const QList<NumberLimit> &marginLimits();
// The unit and range of the margins as the editor states them.
QString marginUnitText();

// A margin the lookup can use: a number (or a text reading as one) whose
// ten-fold, rounded, fits a signed 16-bit count. Null counts as 0.
bool isValidMargin(const QVariant &value);

// Stores the edits MarginRecordset holds (none: nothing happens). On a
// failure, or when an edited margin is not valid, the edits are dropped,
// the table is left as it was and false is returned; *invalid tells which.
bool storeMarginEdits(bool *invalid = nullptr, QString *error = nullptr);

} // namespace tv
