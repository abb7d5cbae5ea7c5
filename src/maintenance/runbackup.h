#pragma once
// RunBackup: makes the backup of one slot of "dwor.ini". The new backup is
// written to a temporary file beside the target, forced to disk and checked,
// and only then renamed over the previous backup, so a failed run leaves the
// previous one as it was.
#include <QString>

namespace tv {

// The run itself on dataFolder. An empty Path changes nothing. Kind 0 copies
// the whole database (closing the program's connection, which stays closed);
// kind 2 copies the slot's Source table, which must be a known table; any
// other kind copies nothing and only clears the schedule. A finished copy
// writes Date (the clock's time as "yyyy-M-d H:mm:ss") and sets BackupIndex
// and BackupKey to "0". Throws DbError; on failure Date and the schedule
// keep their values.
void runBackup(const QString &dataFolder, int slot, int kind);

// The same on DataFolder with the hourglass pointer; failures reach the
// caller, which reports them.
void RunBackup(int slot, short kind);

} // namespace tv
