#pragma once
// The file operations of compaction, backup and restore, each either done
// whole or reported: a copy is forced to disk before it replaces anything,
// and a replacement is one rename, so a crash leaves the old file or the new
// one, never a part. Failures throw DbError(meIoError).
#include <QString>

namespace tv {

// fsync of a file, and of a folder after a rename in it.
void flushFile(const QString &path);
void flushFolder(const QString &folder);

// Renames from over to (replacing it in one step) and flushes the folder.
void replaceFile(const QString &from, const QString &to);

// Removes a database file and the journal files SQLite may keep beside it
// (-wal, -shm, -journal); a file that is not there is fine.
void removeDatabaseFiles(const QString &path);

// Creates path empty, readable and writable as model is (its owner only
// when model cannot be read, or when any user may read it: see
// platform/filemodes.h), so a copy of the database is never readable by
// more people than the database itself. path must not exist.
void createEmptyLike(const QString &path, const QString &model);

// A second name for the file's current contents: a hard link where the file
// system has them, else a flushed copy with the file's permissions. The
// target must not exist.
void keepCopy(const QString &from, const QString &to);

// The absolute path with links resolved; for a file that does not exist yet,
// its folder resolved and the file name appended.
QString canonicalPath(const QString &path);
// Whether two paths name the same file.
bool samePath(const QString &a, const QString &b);
// Whether path lies inside folder (or one of its subfolders).
bool isInsideFolder(const QString &path, const QString &folder);

} // namespace tv
