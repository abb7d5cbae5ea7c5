#include "data/datafiles.h"

#include "data/database.h"
#include "data/dataerror.h"
#include "data/maintenancelock.h"
#include "platform/clock.h"
#include "platform/databasefiles.h"
#include "platform/filemove.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::data {

namespace {
// The restore swapped the files: the live database is a sound one of its
// own and no copy waits to take its place any more.
bool restoredDatabaseInPlace(const QString &dataFolder)
{
    if (QFileInfo::exists(maintenanceCopyPathIn(databaseFolderIn(dataFolder))))
        return false;
    try {
        return holdsTables(databaseFileIn(dataFolder));
    } catch (const DataError &) {
        return false;   // left to maintenance, which puts the kept one back
    }
}

bool dateKeptDatabase(const QString &dataFolder, QString *datedCopy)
{
    // A few rounds cover a dated name taken between the look and the move.
    for (int round = 0; round < 5; ++round) {
        const QString dated = datedRestoreCopyPathIn(dataFolder, Clock::now());
        switch (moveWithoutReplacing(restoreSafeCopyPathIn(dataFolder), dated)) {
        case MoveResult::Moved:
            if (datedCopy)
                *datedCopy = dated;
            return true;
        case MoveResult::TargetExists:
            continue;
        case MoveResult::Failed:
            return false;
        }
    }
    return false;
}
} // namespace

QString databaseFileIn(const QString &dataFolder)
{
    return databaseFileBehind(databasePathIn(dataFolder));
}

QString databaseFolderIn(const QString &dataFolder)
{
    return QFileInfo(databaseFileIn(dataFolder)).absolutePath();
}

QString datedRestoreCopyPathIn(const QString &dataFolder, const QDateTime &when)
{
    const QString base = backupFolderIn(dataFolder) + QStringLiteral("/恢复前的数据库-")
                         + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = base + QStringLiteral(".mdb");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = base + QStringLiteral("-%1.mdb").arg(n);
    return path;
}

bool dropUnfinishedRestore(const QString &dataFolder)
{
    const QByteArray kept = QFile::encodeName(restoreSafeCopyPathIn(dataFolder));
    struct stat keptStat;
    struct stat liveStat;
    if (::stat(kept.constData(), &keptStat) != 0
        || ::stat(QFile::encodeName(databaseFileIn(dataFolder)).constData(), &liveStat) != 0)
        return false;
    if (keptStat.st_dev != liveStat.st_dev || keptStat.st_ino != liveStat.st_ino)
        return false;
    return ::unlink(kept.constData()) == 0;
}

UnfinishedRestore settleUnfinishedRestore(const QString &dataFolder, QString *datedCopy)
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
    if (dropUnfinishedRestore(dataFolder))
        return UnfinishedRestore::Dropped;
    if (restoredDatabaseInPlace(dataFolder) && dateKeptDatabase(dataFolder, datedCopy))
        return UnfinishedRestore::Applied;
    return UnfinishedRestore::None;
}

} // namespace tv::data
