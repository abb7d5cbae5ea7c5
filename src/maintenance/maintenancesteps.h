#pragma once
// The steps of compaction, backup and restore, and a hook that runs before
// each one. The hook lets tests make a step fail (throw a DbError), damage a
// file between steps, or stop the work as a killed process would (throw
// something that is not a std::exception, which no clean-up handler catches).
#include <QString>
#include <functional>

namespace tv {

enum class MaintenanceStep {
    CloseConnection,   // the program's connection folded into the file and closed
    ClearLeftovers,    // temporary files of an interrupted run removed
    LockDatabase,      // the live database held exclusively
    CopyDatabase,      // the copy written into a temporary file
    FlushCopy,         // the copy forced to disk
    CheckCopy,         // the copy passed the integrity check
    UpgradeCopy,       // whole restore: the copy brought to the program's schema version
    KeepSafeCopy,      // whole restore: the current database kept aside
    ReplaceFile,       // the temporary file renamed over its destination
    CheckReplaced,     // whole restore: the database in place checked
    OpenRestored,      // whole restore: the database in place opened by the program
    DateSafeCopy,      // whole restore: the kept database given its dated name
    RecordRun,         // the settings of a finished run written
    DeleteRows,        // table restore: the table emptied (in the transaction)
    InsertRows,        // table restore: the backup's rows inserted
    CommitRows,        // table restore: the transaction committed
};

const char *maintenanceStepName(MaintenanceStep step);
// The step as the progress dialog shows it.
QString maintenanceStepText(MaintenanceStep step);
// The swap of a file, or the commit of a table restore: stopping is safe
// only before it.
bool isPointOfNoReturn(MaintenanceStep step);

using MaintenanceStepHook = std::function<void(MaintenanceStep)>;
// An empty hook removes it.
void setMaintenanceStepHook(MaintenanceStepHook hook);

// Called by the maintenance code just before it carries out a step. Shows
// the step in the progress dialog of the current work (platform/longwork.h)
// and throws WorkCancelled when the user has stopped the work; from a point
// of no return on, 取消 is withdrawn.
void reachStep(MaintenanceStep step);

} // namespace tv
