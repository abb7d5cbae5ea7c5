#include "data/maintenancelock.h"

#include "data/datafiles.h"
#include "platform/filemodes.h"

namespace tv::data {

QString maintenanceLockPathIn(const QString &dataFolder)
{
    // Beside the database file, wherever a link puts it: every program on
    // that database sees the lock, whatever folder it started from.
    return databaseFolderIn(dataFolder) + QStringLiteral("/woktsg-maintenance.lock");
}

// Whoever may write the database may take the lock; nobody else needs it.
MaintenanceLock::MaintenanceLock(const QString &dataFolder, Kind kind, bool createFile)
    : m_lock(maintenanceLockPathIn(dataFolder),
             kind == Kind::Maintain ? FileLock::Kind::Exclusive : FileLock::Kind::Shared,
             kind == Kind::Maintain || createFile, privateModeLike(databasePathIn(dataFolder)))
{
}

} // namespace tv::data
