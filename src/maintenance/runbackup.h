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

// The same on DataFolder with the hourglass pointer and a progress dialog
// with the steps and 取消 until the new backup replaces the previous one; a
// cancelled run removes its partial file and changes nothing else (the
// previous backup, Date and the schedule stay). Other failures reach the
// caller, which reports them.
void RunBackup(int slot, short kind);

enum class BackupWhen { Now = 0, AtExit = 1, AtNextStart = 2 };

// 执行 of the backup window for one target, before any run: the path is
// checked; then, in one step of the list that no other program enters, the
// target is recorded as a whole-database backup with the kind caption and
// made the pending run: a new target (slot 0) in a slot of its own taken
// then, a listed one in its slot only while that slot still holds the Name
// and Path the window shows. A run at exit or at the next start is
// scheduled; one due now is the caller's (RunBackup). Returns the slot; 0
// when another program deleted or changed the listed slot meanwhile
// (nothing written). Throws DbError.
int recordBackupTarget(const QString &dataFolder, int slot, const QString &path, const QString &name,
                       const QString &kindCaption, BackupWhen when);

} // namespace tv
