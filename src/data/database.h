#pragma once
// Creating, versioning and upgrading the database file "woktsg.mdb".
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <vector>

namespace tv::data {

inline constexpr char kDatabaseFileName[] = "woktsg.mdb";
inline constexpr char kSeedFileName[] = "woktsg-seed.tsv";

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

// Makes sure the database at path exists and is current. A missing file is
// built with every table, view and seed row in one transaction into a
// temporary file beside it and renamed into place only when complete, so a
// half-built file never remains. An older file is upgraded. Throws DataError.
EnsureResult ensureDatabase(const QString &path, const QString &seedFile);
EnsureResult ensureDatabase(const QString &path, const QString &seedFile,
                            const std::vector<UpgradeStep> &steps, int targetVersion);

} // namespace tv::data
