#include "shell/datafilemodes.h"

#include "data/datafiles.h"
#include "data/maintenancelock.h"
#include "platform/databasefiles.h"
#include "platform/filemodes.h"
#include "platform/printjob.h"
#include "platform/profile.h"

#include <QDir>
#include <QRegularExpression>

namespace tv {

namespace {
// The backups the list names, as it names them.
QStringList listedBackups(const QString &ini)
{
    static const QRegularExpression slotSection(QStringLiteral("^DateBase\\d+$"));
    QStringList paths;
    for (const QString &section : getProfileSectionNames(ini)) {
        if (!slotSection.match(section).hasMatch())
            continue;
        const QString path = getProfileString(ini, section, QStringLiteral("Path"), QString());
        if (QDir::isAbsolutePath(path))
            paths << path;
    }
    return paths;
}
} // namespace

QStringList sharedDataFiles(const QString &dataFolder)
{
    QStringList files{data::maintenanceLockPathIn(dataFolder), data::backupFolderIn(dataFolder),
                      data::backupSettingsPathIn(dataFolder), data::backupListLockPathIn(dataFolder)};
    // A backup on a USB drive or another share is the business of whoever
    // keeps that place.
    const QString inside = QDir::cleanPath(dataFolder) + u'/';
    for (const QString &path : listedBackups(data::backupSettingsPathIn(dataFolder)))
        if (QDir::cleanPath(path).startsWith(inside) && !files.contains(path))
            files << path;
    return files;
}

void withdrawWorldAccessToData(const QString &dataFolder)
{
    // The database file itself, where a link an administrator made leads.
    const QString live = data::databaseFileIn(dataFolder);
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        withdrawWorldAccess(live + QLatin1String(suffix));
    // Every program on the database takes these; a compaction or a restore
    // must be able to take them alone wherever the database may be written.
    followDatabaseAccess(useLockPath(live), live);
    followDatabaseAccess(data::maintenanceLockPathIn(dataFolder), live);
    const QString backupFolder = data::backupFolderIn(dataFolder);
    withdrawWorldAccessToFolder(backupFolder);
    for (const QFileInfo &file : QDir(backupFolder).entryInfoList({QStringLiteral("*.mdb")}, QDir::Files))
        withdrawWorldAccess(file.filePath());
    // A slot's file may lie outside the backup folder.
    // The list of backups names them, their paths and dates.
    const QString ini = data::backupSettingsPathIn(dataFolder);
    withdrawWorldAccess(ini);
    // Whoever may write the database may change the list, on any workstation.
    followDatabaseAccess(data::backupListLockPathIn(dataFolder), live);
    for (const QString &path : listedBackups(ini))
        withdrawWorldAccess(path);
    // The papers printed without a printer, and their folder.
    const QString prints = printFolderIn(dataFolder);
    withdrawWorldAccessToFolder(prints);
    for (const QFileInfo &file : QDir(prints).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
        withdrawWorldAccess(file.filePath());
}

} // namespace tv
