#pragma once
// Whole-database copies that are complete before anything relies on them:
// VACUUM INTO a temporary file, forced to disk, integrity-checked.
#include "data/maintenancelock.h"
#include "maintenance/sqlitefile.h"

#include <QString>
#include <memory>

namespace tv {

// The program's connection, with its write-ahead log folded into the file,
// closed (it is opened again on demand by whoever needs it next).
void closeMainConnection();

// Holds the live database so that nobody else can read or write it while it
// is copied and replaced. Taking it fails with DbError(meBusy) while another
// connection (of any program) has the file open.
class ExclusiveDatabaseLock {
public:
    explicit ExclusiveDatabaseLock(const QString &path);
    SqliteFile &database() { return *m_db; }
    void release()
    {
        m_db.reset();
        m_inUse.reset();
    }

private:
    // Held alone: no other program has the file open (see Connection::useLockPath).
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
