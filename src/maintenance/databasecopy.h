#pragma once
// Whole-database copies that are complete before anything relies on them:
// VACUUM INTO a temporary file, forced to disk, integrity-checked.
#include "data/maintenancelock.h"
#include "maintenance/sqlitefile.h"

#include <QString>
#include <memory>

namespace tv {

// The program's connection, with its write-ahead log folded into the file,
// closed (it is opened again on demand by whoever needs it next). It keeps
// its place on the database: another program's compaction or restore is
// still refused meanwhile.
void closeMainConnection();

// Holds the live database so that nobody else can read or write it while it
// is copied and replaced. Taking it fails with DbError(meBusy) while another
// connection (of any program) has the file open, and with DbError
// (meCantOpen, meIoError) when that cannot be known: the use lock's file may
// not be written here, or the folder gives no locks. The program's own
// connection keeps its place meanwhile: its use lock is made exclusive and,
// once released (or refused), shared again.
class ExclusiveDatabaseLock {
public:
    explicit ExclusiveDatabaseLock(const QString &path);
    ~ExclusiveDatabaseLock();
    ExclusiveDatabaseLock(const ExclusiveDatabaseLock &) = delete;
    ExclusiveDatabaseLock &operator=(const ExclusiveDatabaseLock &) = delete;
    SqliteFile &database() { return *m_db; }
    void release();

private:
    QString m_path;
    // The program's connection's use lock was made exclusive.
    bool m_ownPlace = false;
    // Held alone, for a file the program's connection is not on: no other
    // program has the file open (see useLockPath in platform/databasefiles.h).
    std::unique_ptr<FileLock> m_inUse;
    std::unique_ptr<SqliteFile> m_db;
};

// Throws DbError(meBusy) unless the maintenance lock was had: another
// program is compacting or restoring the database right now; DbError
// (meIoError) when the data folder gives no lock at all.
void requireMaintenanceLock(const data::MaintenanceLock &lock);

// Writes a compacted copy of source's main database to tempPath (which must
// not exist), with the permissions of the file modeOf, flushes it and checks
// it: integrity, and when expectedCounts is given the same rows in every
// table. Steps CopyDatabase, FlushCopy and CheckCopy. Throws DbError; the
// temporary file may then remain.
void copyDatabaseChecked(SqliteFile &source, const QString &tempPath, const QString &modeOf,
                         const QMap<QString, qint64> *expectedCounts = nullptr);

} // namespace tv
