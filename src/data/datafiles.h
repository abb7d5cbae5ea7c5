#pragma once
// The program's files in the data folder, named once: the database
// "woktsg.mdb", the backup settings "BackUp/dwor.ini" and what a restore
// keeps beside them.
#include <QDateTime>
#include <QString>

namespace tv::data {

inline constexpr char kDatabaseFileName[] = "woktsg.mdb";
inline constexpr char kSeedFileName[] = "woktsg-seed.tsv";

// dataFolder/woktsg.mdb
inline QString databasePathIn(const QString &dataFolder)
{
    return dataFolder + u'/' + QLatin1String(kDatabaseFileName);
}

// The database file itself: dataFolder/woktsg.mdb, or the file it leads to
// when an administrator made it a link (platform/databasefiles.h). The
// database's journals, lock files and the copy a compaction or a restore
// writes before it takes the database's place lie beside it; the backup
// folder, the printed papers and the settings stay in the data folder.
QString databaseFileIn(const QString &dataFolder);
// The folder that file lies in.
QString databaseFolderIn(const QString &dataFolder);

// dataFolder/BackUp
inline QString backupFolderIn(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/BackUp");
}

// dataFolder/BackUp/dwor.ini
inline QString backupSettingsPathIn(const QString &dataFolder)
{
    return backupFolderIn(dataFolder) + QStringLiteral("/dwor.ini");
}

// dataFolder/BackUp/dwor.ini.lock: held by whoever changes the list of
// backups, on this workstation or another.
inline QString backupListLockPathIn(const QString &dataFolder)
{
    return backupSettingsPathIn(dataFolder) + QStringLiteral(".lock");
}

// dataFolder/BackUp/woktsg-before-restore.mdb: the database a whole
// restore is replacing, kept aside until the restored one is in use.
inline QString restoreSafeCopyPathIn(const QString &dataFolder)
{
    return backupFolderIn(dataFolder) + QStringLiteral("/woktsg-before-restore.mdb");
}

// folder/woktsgs.mdb: the copy a compaction or a whole restore writes
// before it takes the place of the database in that folder (the database's
// own folder, databaseFolderIn), so that it is renamed over it on one disk.
inline QString maintenanceCopyPathIn(const QString &folder)
{
    return folder + QStringLiteral("/woktsgs.mdb");
}

// The name the database a whole restore replaced keeps afterwards:
// "恢复前的数据库-<date>-<time>.mdb" in the backup folder, with "-2",
// "-3" … added when that name is taken.
QString datedRestoreCopyPathIn(const QString &dataFolder, const QDateTime &when);

// A restore stopped after the database was kept aside (as a second name of
// the same file) but before the restored one took its place leaves the kept
// name pointing at the live file, where every later edit would show. Drops
// that name; true when there was one (the restore was not completed). The
// caller holds the maintenance lock (maintenancelock.h): while a restore
// runs, the same name is its kept copy.
bool dropUnfinishedRestore(const QString &dataFolder);

enum class UnfinishedRestore {
    None,
    Dropped,              // an interrupted restore's kept name was dropped
    Applied,              // the restored database was in place: the kept one got its dated name
    MaintenanceRunning,   // another program is compacting or restoring now
};

// What a starting program does about an interrupted restore: only when no
// program holds the maintenance lock is a kept database taken for one left
// by an interrupted restore. A second name of the live file is dropped (the
// restore stopped before the swap). A database of its own, kept beside a
// live database with tables and no copy waiting to be swapped in, was
// replaced by the restore, which stopped before it dated it: it takes its
// dated name as a finished restore gives it, written to *datedCopy.
UnfinishedRestore settleUnfinishedRestore(const QString &dataFolder, QString *datedCopy = nullptr);

} // namespace tv::data
