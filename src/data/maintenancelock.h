#pragma once
// Compaction and a whole restore replace the database file. While one runs,
// its program holds the maintenance lock of the data folder: a lock on the
// file "woktsg-maintenance.lock" beside the database, which the system drops
// when that program ends, however it ends. A starting program looks at the
// lock first, so it never takes the database a restore has just kept aside
// for one left by an interrupted restore.
#include <QString>

namespace tv::data {

// dataFolder/woktsg-maintenance.lock
QString maintenanceLockPathIn(const QString &dataFolder);

class MaintenanceLock {
public:
    enum class Kind {
        Maintain,   // held alone: compaction and whole restore
        Look,       // shared with other lookers: checking what a run left behind
    };
    enum class State {
        Held,
        Busy,          // another program holds it in a way that excludes this one
        Unavailable,   // no lock file (a look creates none unless asked), or no locks here
    };

    // Tries once and never waits. A look creates the lock file only when
    // createFile is true; Maintain always may.
    MaintenanceLock(const QString &dataFolder, Kind kind, bool createFile = true);
    ~MaintenanceLock();
    MaintenanceLock(const MaintenanceLock &) = delete;
    MaintenanceLock &operator=(const MaintenanceLock &) = delete;

    State state() const { return m_state; }
    bool held() const { return m_state == State::Held; }
    // Why an Unavailable lock could not be had (the system's words).
    QString reason() const { return m_reason; }
    void release();

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
    QString m_reason;
};

} // namespace tv::data
