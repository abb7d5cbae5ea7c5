#pragma once
// Saves of the three tabs: one transaction around the writes of a save and
// the update of the one row it changes (the open case or the current party),
// so a failure leaves the database and the recordset as they were.
#include <QString>
#include <functional>

namespace tv {

class Connection;
class Recordset;

// Runs writes (further statements of the save, values set on the current
// row of rows) and then updates that row, all in one transaction, and reads
// the row back. On any failure the transaction is rolled back, the row's
// unsent values are dropped and rows is read again; the DbError is thrown on.
void saveCurrentRow(Connection &db, Recordset &rows, const std::function<void()> &writes);

// The case row of the open case again ("SELECT * From sgxxzb where sgbh=?"):
// after a rolled-back save its values in memory may not be the stored ones.
void reopenCaseRow(Connection &db, Recordset &cases, const QString &caseNumber);

} // namespace tv
