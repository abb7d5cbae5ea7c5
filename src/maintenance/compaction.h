#pragma once
// 数据维护: the main database compacted in place. The compacted copy is made
// in "woktsgs.mdb", forced to disk and checked, and only then renamed over
// "woktsg.mdb"; a crash at any moment leaves the old file or the new one.
#include <QString>

namespace tv {

// "woktsgs.mdb" beside the database file (data::databaseFolderIn): the
// temporary copy of compaction and of the whole-database restore.
QString compactionTempPath(const QString &dataFolder);

// Compacts dataFolder's "woktsg.mdb". Closes the program's connection (it
// stays closed), removes a temporary copy left by an interrupted run, and
// refuses with DbError(meBusy) while another program has the database open.
// Throws DbError; the database is then as it was.
void compactDatabase(const QString &dataFolder);

// The failure text of the compaction: "错误：" number "，" description CR.
QString compactionErrorText(int number, const QString &description);

// The menu command: hourglass and a progress dialog with its steps,
// compactDatabase on DataFolder, Compacts set to "21"; a failure is shown
// with compactionErrorText and the exclamation icon. 取消 is offered until
// the compacted copy replaces the database and then leaves it as it was.
// Nothing confirms success.
void CompactMainDatabase();

} // namespace tv
