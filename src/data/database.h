#pragma once
// Creating, versioning and upgrading the database file "woktsg.mdb".
#include "data/datafiles.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <vector>

namespace tv {
class Connection;
}

namespace tv::data {


// The schema version this program writes and expects (PRAGMA user_version).
int schemaVersion();

// One upgrade from version fromVersion to fromVersion + 1. A step keeps every
// row; it adds tables, columns or indexes. Views are rebuilt after the steps.
struct UpgradeStep {
    int fromVersion;
    QString description;
    std::function<void(QSqlDatabase &)> apply; // throws DataError
};

// The program's steps, one per version since the first.
const std::vector<UpgradeStep> &upgradeSteps();

// Creates every table, index and view on an empty database and stamps the
// version. The caller holds the transaction. Throws DataError.
void createSchema(QSqlDatabase &db, int version = schemaVersion());
// Adds whatever table, column or index of the schema the file lacks; keeps rows.
void addMissingSchema(QSqlDatabase &db);
// Drops and creates every view again.
void rebuildViews(QSqlDatabase &db);

int userVersion(QSqlDatabase &db);

// Runs the steps from the file's version up to targetVersion in one
// transaction; nothing changes when one fails. Throws DataError, also for a
// file newer than targetVersion or a version without a step.
void upgradeSchema(QSqlDatabase &db, const std::vector<UpgradeStep> &steps, int targetVersion);

enum class EnsureResult { Opened, Created, Upgraded };

// Whether the file at path holds any table. A missing or empty (0-byte) file
// and an SQLite file without a table hold none: such a file counts as no
// database at all. Reads without writing, but for rolling back a save
// another program left half done (as any writer would). Throws DataError
// for a file that is not a database or cannot be read.
bool holdsTables(const QString &path);

// What the creation of a new database does besides its tables and seed rows.
struct NewDatabaseHooks {
    // Adds rows of the caller's (the first user) in the creating transaction,
    // so the database appears complete with them or not at all. Throws.
    std::function<void(Connection &)> fill;
    // Runs just before the finished file is moved into place (tests use it to
    // let another program win the race).
    std::function<void()> beforePlacing;
};

// Makes sure the database at path exists and is current. A file without
// tables is built with every table, view and seed row in one transaction in
// a file of this process's own beside it, then moved into place by a rename
// that never replaces a database: when another program put one there first,
// that one is opened instead (Opened or Upgraded, not Created) and only our
// own files are removed. An older file is upgraded. A file with tables but
// without our core tables, the accidents and their parties (another
// program's database, even one with a table named like ours), is refused
// unchanged with ForeignDatabase. Throws DataError.
EnsureResult ensureDatabase(const QString &path, const QString &seedFile,
                            const NewDatabaseHooks &hooks = {});
EnsureResult ensureDatabase(const QString &path, const QString &seedFile,
                            const std::vector<UpgradeStep> &steps, int targetVersion,
                            const NewDatabaseHooks &hooks = {});

} // namespace tv::data
