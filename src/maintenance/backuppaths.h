#pragma once
// Which files a backup may write, delete or be restored from: a file inside
// the backup folder, and never the live database or its journal files.
#include <QString>

namespace tv {

// Throws DbError(meRefused) with the reason when path may not be used as a
// backup file of dataFolder.
void checkBackupPath(const QString &dataFolder, const QString &path);
// The same as a yes/no answer.
bool isUsableBackupPath(const QString &dataFolder, const QString &path);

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
