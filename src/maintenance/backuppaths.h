#pragma once
// Which files a backup may write, delete or be restored from: any file named
// by a full path (a USB drive or a network folder will do), but never the
// live database, its journal files or the other files the program keeps
// beside it.
#include <QString>

namespace tv {

// Throws DbError(meRefused) with the reason when path may not be used as a
// backup file of dataFolder: empty, not a full path (as a hand-edited
// "dwor.ini" may hold), or one of the program's own files.
void checkBackupPath(const QString &dataFolder, const QString &path);
// The same as a yes/no answer.
bool isUsableBackupPath(const QString &dataFolder, const QString &path);

// checkBackupPath, and the folder of path must exist and be writable
// (DbError(meCantOpen) otherwise): what a backup is about to write.
void checkBackupTarget(const QString &dataFolder, const QString &path);

// Whether 删除 may remove the file at path: a usable backup path that holds
// an SQLite database, so a slot edited to name some other file never
// costs that file.
bool isRemovableBackupFile(const QString &dataFolder, const QString &path);

// The target a chosen file name gives: the path, with ".MDB" appended when
// it holds no "." at all, and the display name, its last component cut
// before its first ".".
struct BackupTarget {
    QString path;
    QString name;
};
BackupTarget backupTargetFor(const QString &chosenPath);

// The temporary file a backup is written to before it replaces path.
QString backupTempPath(const QString &path);

} // namespace tv
