/*
 * Decides which paths a backup may use and derives a backup target from a chosen file name.
 * checkBackupPath is the base rule; isUsableBackupPath, checkBackupTarget and
 * isRemovableBackupFile each build on it, and each refusal is a DbError with a message for the
 * user.
 */
#include "maintenance/backuppaths.h"

#include "data/datafiles.h"
#include "maintenance/backupsettings.h"
#include "maintenance/compaction.h"
#include "maintenance/fileops.h"
#include "maintenance/restore.h"
#include "maintenance/sqlitefile.h"

#include <QDir>
#include <QFileInfo>

namespace tv {

void checkBackupPath(const QString &dataFolder, const QString &path)
{
    // The path in native separators, for the messages.
    const QString shown = QDir::toNativeSeparators(path);
    if (path.isEmpty())
        throw DbError(QStringLiteral("没有指定备份文件。"), meRefused);
    // A relative path would depend on the folder the program was started from.
    if (!QDir::isAbsolutePath(path))
        throw DbError(QStringLiteral("备份文件的位置《%1》不是完整的路径，不能使用，请重新选择备份文件。").arg(shown),
                      meRefused);
    const QString live = data::databaseFileIn(dataFolder);
    QStringList own;
    // Four suffixes on three files give twelve protected paths, before the settings and lock files
    // are added.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        for (const QString &file : {live, compactionTempPath(dataFolder), restoreSafeCopyPath(dataFolder)})
            own << file + QLatin1String(suffix);
    const BackupSettings settings(dataFolder);
    own << settings.file() << settings.lockFile();
    // The temporary file the backup would write first is checked as well, so that neither it nor
    // the final file can land on one of the program's files.
    for (const QString &p : {path, backupTempPath(path)})
        for (const QString &file : own)
            if (samePath(p, file))
                throw DbError(file.startsWith(live)
                                  ? QStringLiteral("《%1》是正在使用的数据库，不能作为备份文件。").arg(shown)
                                  : QStringLiteral("《%1》是本系统自用的文件，不能作为备份文件。").arg(shown),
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

void checkBackupTarget(const QString &dataFolder, const QString &path)
{
    checkBackupPath(dataFolder, path);
    // The folder is that of the absolute path, checked for existence before writability.
    const QFileInfo folder(QFileInfo(path).absolutePath());
    const QString shown = QDir::toNativeSeparators(folder.filePath());
    if (!folder.isDir())
        throw DbError(QStringLiteral("备份文件夹《%1》不存在。如果它在U盘或网络上，请先连接好再试。").arg(shown),
                      meCantOpen);
    if (!folder.isWritable())
        throw DbError(QStringLiteral("不能写入备份文件夹《%1》，请选择其他文件夹。").arg(shown), meCantOpen);
}

bool isRemovableBackupFile(const QString &dataFolder, const QString &path)
{
    // The header is read only after the path rules pass, so the program's own files are never
    // opened here.
    return isUsableBackupPath(dataFolder, path) && hasSqliteHeader(path);
}

BackupTarget backupTargetFor(const QString &chosenPath)
{
    BackupTarget t;
    t.path = chosenPath;
    // Both separators are looked for; with neither, slash is -1 and the whole text becomes the
    // name.
    const int slash = qMax(chosenPath.lastIndexOf(QLatin1Char('/')), chosenPath.lastIndexOf(QLatin1Char('\\')));
    t.name = chosenPath.mid(slash + 1);
    // The dot test covers the whole path, so "D:/bak.d/cases" gets no ".MDB" and keeps the name
    // "cases", which is why dot may be -1 below.
    if (!chosenPath.contains(QLatin1Char('.'))) {
        t.path += QStringLiteral(".MDB");
    } else {
        // For example, "D:/bak/case.v1.db" keeps its path and gets the name "case".
        const int dot = t.name.indexOf(QLatin1Char('.'));
        if (dot >= 0)
            t.name = t.name.left(dot);
    }
    return t;
}

QString backupTempPath(const QString &path)
{
    // For example, "D:/bak/cases.MDB" is first written as "D:/bak/cases.MDB.tmp".
    return path + QStringLiteral(".tmp");
}

} // namespace tv
