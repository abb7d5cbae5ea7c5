#pragma once
// The program's files in the data folder, named once: the database
// "woktsg.mdb", the backup settings "BackUp/dwor.ini" and what a restore
// keeps beside them.
#include <QString>

namespace tv::data {

inline constexpr char kDatabaseFileName[] = "woktsg.mdb";
inline constexpr char kSeedFileName[] = "woktsg-seed.tsv";

// dataFolder/woktsg.mdb
inline QString databasePathIn(const QString &dataFolder)
{
    return dataFolder + u'/' + QLatin1String(kDatabaseFileName);
}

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

// dataFolder/BackUp/woktsg-before-restore.mdb: the database a whole
// restore is replacing, kept aside until the restored one is in use.
inline QString restoreSafeCopyPathIn(const QString &dataFolder)
{
    return backupFolderIn(dataFolder) + QStringLiteral("/woktsg-before-restore.mdb");
}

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
    MaintenanceRunning,   // another program is compacting or restoring now
};

// What a starting program does about an interrupted restore: only when no
// program holds the maintenance lock is a kept name taken for one left by
// an interrupted restore, and dropped.
UnfinishedRestore settleUnfinishedRestore(const QString &dataFolder);

} // namespace tv::data
