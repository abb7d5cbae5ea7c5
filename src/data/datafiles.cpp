#include "data/datafiles.h"

#include "data/maintenancelock.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::data {

bool dropUnfinishedRestore(const QString &dataFolder)
{
    const QByteArray kept = QFile::encodeName(restoreSafeCopyPathIn(dataFolder));
    struct stat keptStat;
    struct stat liveStat;
    if (::stat(kept.constData(), &keptStat) != 0
        || ::stat(QFile::encodeName(databasePathIn(dataFolder)).constData(), &liveStat) != 0)
        return false;
    if (keptStat.st_dev != liveStat.st_dev || keptStat.st_ino != liveStat.st_ino)
        return false;
    return ::unlink(kept.constData()) == 0;
}

UnfinishedRestore settleUnfinishedRestore(const QString &dataFolder)
{
    struct stat keptStat;
    const bool kept = ::stat(QFile::encodeName(restoreSafeCopyPathIn(dataFolder)).constData(), &keptStat) == 0;
    // The lock file is made only when there is something to look after, so
    // a start leaves no file of its own in the folder.
    MaintenanceLock look(dataFolder, MaintenanceLock::Kind::Look, kept);
    if (look.state() == MaintenanceLock::State::Busy)
        return UnfinishedRestore::MaintenanceRunning;
    // Without the lock nobody can say that no restore runs: the name stays.
    if (!look.held() || !kept)
        return UnfinishedRestore::None;
    return dropUnfinishedRestore(dataFolder) ? UnfinishedRestore::Dropped : UnfinishedRestore::None;
}

} // namespace tv::data
