#pragma once
// Compaction and a whole restore replace the database file. While one runs,
// its program holds the maintenance lock of the database: a lock on the
// file "woktsg-maintenance.lock" beside the database file (in the data
// folder, or where a link named woktsg.mdb leads), which the system drops
// when that program ends, however it ends. A starting program looks at the
// lock first, so it never takes the database a restore has just kept aside
// for one left by an interrupted restore.
#include "platform/filelock.h"

#include <QString>

namespace tv::data {

// woktsg-maintenance.lock in the database file's folder (databaseFolderIn)
QString maintenanceLockPathIn(const QString &dataFolder);

class MaintenanceLock {
public:
    enum class Kind {
        Maintain,   // held alone: compaction and whole restore
        Look,       // shared with other lookers: checking what a run left behind
    };
    // Busy: another program holds it in a way that excludes this one;
    // Unavailable: no lock file (a look creates none unless asked), or no
    // locks here.
    using State = FileLock::State;

    // Tries once and never waits. A look creates the lock file only when
    // createFile is true; Maintain always may.
    MaintenanceLock(const QString &dataFolder, Kind kind, bool createFile = true);

    State state() const { return m_lock.state(); }
    bool held() const { return m_lock.held(); }
    // Why an Unavailable lock could not be had (the system's words).
    QString reason() const { return m_lock.reason(); }
    void release() { m_lock.release(); }

private:
    FileLock m_lock;
};

} // namespace tv::data
