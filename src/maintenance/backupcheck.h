#pragma once
// What a file must be before anything is restored from it: a database of
// this program, whole and not newer than the program, or for one table a
// database holding that table with all of the program's columns. Each check
// opens the file read-only and changes nothing; a refusal throws DbError
// with a message for the user (meCantOpen missing or unreadable, meNotOurs
// empty or not this program's database, meRefused newer than the program,
// meCorrupt failing the integrity check).
#include <QString>
#include <QStringList>

namespace tv {

namespace data {
struct TableDef;
}

class SqliteFile;

// For a whole-database restore: every table of the program present, schema
// version (user_version) not newer than the program's, integrity ok.
void checkRestorableDatabase(const QString &path);

// For a one-table restore: the table present, schema version not newer
// than the program's, integrity ok, and every column the program gives it,
// except in a backup of an older version, whose table may lack the columns
// later versions added. Returns the columns to copy.
QStringList checkRestorableTable(const QString &path, const data::TableDef &table);

// After a copy was brought to the program's version: every table with every
// column present (DbError(meNotOurs) otherwise).
void checkCompleteSchema(SqliteFile &db);

} // namespace tv
