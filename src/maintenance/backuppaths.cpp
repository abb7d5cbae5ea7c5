#include "maintenance/backuppaths.h"

#include "maintenance/backupsettings.h"
#include "maintenance/fileops.h"
#include "maintenance/sqlitefile.h"

#include <QDir>

namespace tv {

void checkBackupPath(const QString &dataFolder, const QString &path)
{
    const QString live = dataFolder + QStringLiteral("/woktsg.mdb");
    const QString shown = QDir::toNativeSeparators(path);
    if (path.isEmpty())
        throw DbError(QStringLiteral("没有指定备份文件。"), meRefused);
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        for (const QString &p : {path, backupTempPath(path)})
            if (samePath(p, live + QLatin1String(suffix)))
                throw DbError(QStringLiteral("《%1》是正在使用的数据库，不能作为备份文件。").arg(shown),
                              meRefused);
    const QString folder = BackupSettings(dataFolder).backupFolder();
    if (!isInsideFolder(path, folder))
        throw DbError(QStringLiteral("备份文件《%1》不在备份文件夹《%2》中。")
                          .arg(shown, QDir::toNativeSeparators(folder)),
                      meRefused);
}

bool isUsableBackupPath(const QString &dataFolder, const QString &path)
{
    try {
        checkBackupPath(dataFolder, path);
        return true;
    } catch (const DbError &) {
        return false;
    }
}

BackupTarget backupTargetFor(const QString &chosenPath)
{
    BackupTarget t;
    t.path = chosenPath;
    const int slash = qMax(chosenPath.lastIndexOf(QLatin1Char('/')), chosenPath.lastIndexOf(QLatin1Char('\\')));
    t.name = chosenPath.mid(slash + 1);
    if (!chosenPath.contains(QLatin1Char('.'))) {
        t.path += QStringLiteral(".MDB");
    } else {
        const int dot = t.name.indexOf(QLatin1Char('.'));
        if (dot >= 0)
            t.name = t.name.left(dot);
    }
    return t;
}

QString backupTempPath(const QString &path)
{
    return path + QStringLiteral(".tmp");
}

} // namespace tv
