#pragma once
// The program's files in the data folder, named once: the database
// "woktsg.mdb" and the backup settings "BackUp/dwor.ini".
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

} // namespace tv::data
