#include "shell/datafilemodes.h"

#include "data/datafiles.h"
#include "data/maintenancelock.h"
#include "platform/connection.h"
#include "platform/filemodes.h"
#include "platform/printjob.h"
#include "platform/profile.h"

#include <QDir>
#include <QRegularExpression>

namespace tv {

void withdrawWorldAccessToData(const QString &dataFolder)
{
    const QString live = data::databasePathIn(dataFolder);
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        withdrawWorldAccess(live + QLatin1String(suffix));
    // Every program on the database takes these; a compaction or a restore
    // must be able to take them alone wherever the database may be written.
    followDatabaseAccess(Connection::useLockPath(live), live);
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
    static const QRegularExpression slotSection(QStringLiteral("^DateBase\\d+$"));
    for (const QString &section : getProfileSectionNames(ini)) {
        if (!slotSection.match(section).hasMatch())
            continue;
        const QString path = getProfileString(ini, section, QStringLiteral("Path"), QString());
        if (QDir::isAbsolutePath(path))
            withdrawWorldAccess(path);
    }
    // The papers printed without a printer, and their folder.
    const QString prints = printFolderIn(dataFolder);
    withdrawWorldAccessToFolder(prints);
    for (const QFileInfo &file : QDir(prints).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
        withdrawWorldAccess(file.filePath());
}

} // namespace tv
