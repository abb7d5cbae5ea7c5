#pragma once
// Where a database's own files lie. An administrator may point a program
// folder at a database elsewhere with a symbolic link (woktsg.mdb leading to
// /srv/office/woktsg.mdb, several workstations' folders linked to one
// database on a share). The program then works on the file the link leads
// to: its journals, its lock files and the copy a compaction or a restore
// puts in its place all lie beside that file, so every program on the
// database sees the others' place on it whatever folder it started from,
// and a replacement is renamed over the file itself, never over the link.
#include <QString>

namespace tv {

// The file a database's path stands for: where a symbolic link at the path
// leads, links followed to their end, its folder named without links; the
// path as it is when it is no link (a missing file too). A link that leads
// nowhere gives the name it leads to, which is where a new database is
// made. A loop of links gives the last name met; opening it then fails.
QString databaseFileBehind(const QString &path);

// The lock file beside the database file (wherever a link puts it) on which
// every connection that may write the database holds a shared lock while
// it stays on the file (see Connection). On a share, in rollback-journal
// mode, an idle connection holds no lock of the engine's, so only this one
// tells a program about to replace the file that another has it open.
QString useLockPath(const QString &databasePath);

} // namespace tv
