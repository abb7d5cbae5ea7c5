#pragma once
// MarginRecordset while a print-margin editor is open: connected and
// editable, each committed edit stored at once; reloaded read-only and
// detached when the last editor closes, so printers then see the table.
#include <QVariant>

namespace tv {

// Opens DbConnection if needed and reopens MarginRecordset on
// "SELECT * From dworqmb", editable and connected. Throws DbError.
void openMarginsForEditing();

// A margin the lookup can use: a number (or a text reading as one) whose
// ten-fold, rounded, fits a signed 16-bit count. Null counts as 0.
bool isValidMargin(const QVariant &value);

// Stores the edits MarginRecordset holds (none: nothing happens). On a
// failure, or when an edited margin is not valid, the edits are dropped,
// the table is left as it was and false is returned; *invalid tells which.
bool storeMarginEdits(bool *invalid = nullptr, QString *error = nullptr);

} // namespace tv
