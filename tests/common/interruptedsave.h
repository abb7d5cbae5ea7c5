#pragma once
// A save cut off as a workstation dies in it on a network share: the
// database in rollback-journal mode, a writer killed (SIGKILL) inside its
// transaction after part of it reached the file, its journal left hot.
#include <QString>

namespace tvtest {

// Runs `writes` (SQL statements) in a transaction of a child process that
// has turned the file to rollback-journal mode and keeps little in memory,
// so the changes reach the file; then kills the child before it commits.
// Returns an empty text, or what went wrong. No connection of this process
// may be open on the file.
QString cutOffASave(const QString &databasePath, const QString &writes);

// Whether a save cut off waits beside the file: a read-only look at it is
// refused until someone who may write plays the journal back.
bool saveCutOffPending(const QString &databasePath);

} // namespace tvtest
