#pragma once
// Restoring from a backup: the whole database, or one table.
#include <QString>

namespace tv {

// The current database kept aside, in the backup folder, while a whole
// restore puts another in place.
QString restoreSafeCopyPath(const QString &dataFolder);
// It keeps its dated name afterwards (data::datedRestoreCopyPathIn).

// Puts right what an interrupted compaction or restore left in dataFolder:
// a kept database goes back when the live one is missing or damaged and
// otherwise keeps its dated name; the temporary copy is removed. The caller
// holds the maintenance lock (data/maintenancelock.h). Throws DbError.
void recoverInterruptedMaintenance(const QString &dataFolder);

// Replaces dataFolder's "woktsg.mdb" with a checked copy of backupPath,
// which must be a sound database of this program not newer than it (see
// backupcheck.h): anything else is refused before a file is touched. An
// older backup is brought to the program's schema version before it goes
// in place. The replaced database is kept in the backup folder until the
// restored one has been opened by the program, and then stays there under
// its dated name; any failure puts it back. Closes the program's connection
// (it stays closed); refuses with DbError(meBusy) while another program has
// the database open or is compacting or restoring it. Holds the maintenance
// lock throughout. Throws DbError.
void restoreWholeDatabase(const QString &dataFolder, const QString &backupPath);

// Replaces every row of one known table with the rows of that table in the
// backup file, in one transaction on the program's connection: a failure
// leaves the table as it was. The name is checked against the known tables
// (DbError(meRefused) otherwise) and the backup must hold the table with
// every column the program gives it. The connection is closed afterwards.
void restoreTable(const QString &backupPath, const QString &table);

enum class RestoreOutcome { Restored, Cancelled, BackupMissing };

// 执行 of the restore tab for one listed backup of slot: the whole database
// (table empty) or one table, under a progress dialog with the steps and
// 取消 until the swap (or the commit). A backup file that is gone drops its
// slot from "dwor.ini" (where the slot still names it) and gives
// BackupMissing; a relative path is refused.
// Throws DbError.
RestoreOutcome restoreFromBackup(const QString &dataFolder, int slot, const QString &path,
                                 bool wholeDatabase, const QString &table);

} // namespace tv
