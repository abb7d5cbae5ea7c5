#pragma once
// Who may read the database's files. Users outside a file's owner and its
// group lose whatever access an earlier version or an open umask left them;
// what the owner and the group have stays, so an office that shares the data
// folder with a group (umask 002, a set-group-id folder) goes on sharing it:
// 0664 becomes 0660, 0644 0640, a folder 2775 becomes 2770.
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace tv {

// The permission bits a copy of a file of mode `mode` gets: its owner's and
// its group's, nobody else's.
mode_t privateFileMode(mode_t mode);

// Withdraws the access of users outside the owner and the group from the
// file where it has any; the set-user-id, set-group-id and sticky bits stay.
// A missing file, or one whose file system or owner refuses, stays as it is.
void withdrawWorldAccess(const QString &path);
// The same for a folder.
void withdrawWorldAccessToFolder(const QString &path);
// Gives a folder the permission bits `bits`, keeping its set-group-id (and
// other special) bits: a folder made inside a set-group-id folder inherits
// that bit, and the files made in it then keep the office's group.
void setFolderPermissions(const QString &path, mode_t bits);

// Gives the journal files beside a database (-wal, -shm, -journal) the
// access its file gives, world access withdrawn. SQLite makes them with
// the database file's bits: a start on a read-only database leaves them
// read-only, and they would keep the database read-only once its file may
// be written again. Never takes a bit away that the database file has.
void grantDatabaseAccessToJournals(const QString &databasePath);

// When this program's user may not read and write the database: its file,
// a journal beside it (-wal, -shm, -journal) or the folder the engine makes
// its journals in refuses for want of permission or a read-only mount. The
// officer's sentence naming what refuses, the user, its owner, group and
// bits, and how an office sharing the folder through a group mends it,
// naming every file of the database the group needs (its journals, its use
// lock and alsoShared: the other files and folders of the data his work
// needs, as far as they are there); else empty. A database the user may
// read but not write opens read-only without a word, so this is the only
// way its officer learns it in time. Refused too: a use lock (useLockPath)
// the user may not even read, so that his program could take no place on
// the database and would work unseen by a compaction or a restore; and a
// journal or use lock that is a link, which the program never opens. A
// database that is a link is looked at where it leads (databaseFileBehind).
QString databaseAccessRefusal(const QString &databasePath, const QStringList &alsoShared = {});

// When this program's user may not write the file: the sentence
// databaseAccessRefusal gives for a file, with what cannot be done
// (`consequence`, without a full stop) in place of the lost input, and the
// advice naming `shared` (the files and folders to be opened together, as
// far as they are there; the file alone when empty); else empty.
QString fileWriteRefusal(const QString &path, const QString &consequence, const QStringList &shared = {});
// The same for a folder in which the user may not make or replace files.
QString folderWriteRefusal(const QString &folder, const QString &consequence, const QStringList &shared = {});

// Gives a file that every user of the database must write (a lock file
// beside it) the database's read and write bits as the database has them
// now, nobody else's: a group given write access to the database may write
// it too, a group whose write access was withdrawn no longer. A missing
// file or database, or a file whose owner refuses, stays as it is.
void followDatabaseAccess(const QString &path, const QString &databasePath);

// The permission bits of a new database with nothing to take them from:
// read and write as the process's umask allows them to the owner and the
// group (umask 002 on a group-shared data folder gives 0660, 022 gives
// 0640), never to other users.
mode_t newDatabaseMode();
// Gives the file path those bits.
void setNewDatabaseMode(const QString &path);

// The permission bits of a new file holding what model holds (a printed
// paper of the database): model's own read and write bits, world access
// withdrawn; its owner's only when model cannot be read.
mode_t privateModeLike(const QString &model);
// The bits of a folder made for such files: each read bit brings its
// search bit.
mode_t folderModeFor(mode_t fileMode);

} // namespace tv
