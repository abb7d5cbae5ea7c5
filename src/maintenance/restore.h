#pragma once
// Restoring from a backup: the whole database, or one table.
#include <QString>

namespace tv {

// The current database kept aside while a whole restore puts another in place.
QString restoreSafeCopyPath(const QString &dataFolder);

// Puts right what an interrupted compaction or restore left in dataFolder:
// a kept database goes back when the live one is missing or damaged and is
// removed otherwise; the temporary copy is removed. Throws DbError.
void recoverInterruptedMaintenance(const QString &dataFolder);

// Replaces dataFolder's "woktsg.mdb" with a checked copy of backupPath. The
// current database is kept aside until the restored one is in place and has
// passed the integrity check, and is put back on any failure. Closes the
// program's connection (it stays closed); refuses with DbError(meBusy) while
// another program has the database open. Throws DbError.
void restoreWholeDatabase(const QString &dataFolder, const QString &backupPath);

// Replaces every row of one known table with the rows of that table in the
// backup file, in one transaction on the program's connection: a failure
// leaves the table as it was. The name is checked against the known tables
// (DbError(meRefused) otherwise). The connection is closed afterwards.
void restoreTable(const QString &backupPath, const QString &table);

} // namespace tv
