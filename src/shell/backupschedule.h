#pragma once
// The backup schedule in DataFolder/BackUp/dwor.ini: a backup may be due at
// the next start (BackupKey 2) or at exit (BackupKey 1). The shell reads the
// schedule; the backup itself is run by the maintenance code through the
// runner set here.
#include <QString>
#include <functional>
#include <optional>

namespace tv {

enum class BackupMoment { AtStart = 2, AtExit = 1 };

struct DueBackup {
    int slot = 0;   // BackupIndex
    int kind = 0;   // Index of section "DateBase<slot>"
};

QString backupSchedulePath(const QString &dataFolder);

// The backup due at that moment, or nothing when the file is missing, its
// BackupKey is another one or its BackupIndex is not above 0.
std::optional<DueBackup> dueBackup(const QString &dataFolder, BackupMoment moment);

// RunBackup(slot, kind); it may throw. By default nothing is run.
using ScheduledBackupRunner = std::function<void(int slot, int kind)>;
void setScheduledBackupRunner(ScheduledBackupRunner runner);   // empty: the default

// Runs the backup due at that moment, if any. A failure is reported through
// ShowError and goes no further: the start or the shut-down goes on.
// True when a backup ran without failing.
bool runDueBackup(const QString &dataFolder, BackupMoment moment);

} // namespace tv
