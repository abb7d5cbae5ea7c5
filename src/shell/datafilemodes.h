#pragma once
// The start's look at who may read the data: the database, its journals,
// every backup of it (the databases in the backup folder and each backup
// slot's file), the backup folder and its list of backups "dwor.ini", and
// the papers printed into the "Print" folder beside it
// lose any access that users outside their owner and their group were left
// by an earlier version or an open umask (platform/filemodes.h). The lock
// files beside the database that every program on it takes ("-inuse" and
// the maintenance lock) get the database's own access, so that a group the
// administrator let write the database may lock it too.
#include <QString>
#include <QStringList>

namespace tv {

void withdrawWorldAccessToData(const QString &dataFolder);

// The files and folders of the data besides the database, its journals and
// its use lock that an officer's ordinary work opens, and so an office
// sharing the data through a group must open to it: the maintenance lock,
// the backup folder with its list "dwor.ini" and the list's lock, and the
// backups the list names in the data folder.
QStringList sharedDataFiles(const QString &dataFolder);

} // namespace tv
