#pragma once
// Who may read the database's files. A file any user of the machine may read
// (left so by an earlier version under an open umask) becomes its owner's
// only; a file shared with its group alone stays as the office set it up.
#include <QString>
#include <sys/types.h>

namespace tv {

// The permission bits a copy of a file of mode `mode` gets.
mode_t privateFileMode(mode_t mode);

// Applies privateFileMode to the file where it changes anything; a missing
// file, or one whose file system or owner refuses, stays as it is.
void withdrawWorldAccess(const QString &path);
// The same for a folder (its search bits go with its read bits).
void withdrawWorldAccessToFolder(const QString &path);

// Gives the journal files beside a database (-wal, -shm, -journal) the
// access its file gives, world access withdrawn. SQLite makes them with
// the database file's bits: a start on a read-only database leaves them
// read-only, and they would keep the database read-only once its file may
// be written again. Never takes a bit away that the database file has.
void grantDatabaseAccessToJournals(const QString &databasePath);

// The permission bits of a new file holding what model holds (a printed
// paper of the database): model's own read and write bits, world access
// withdrawn; its owner's only when model cannot be read.
mode_t privateModeLike(const QString &model);
// The bits of a folder made for such files: each read bit brings its
// search bit.
mode_t folderModeFor(mode_t fileMode);

} // namespace tv
