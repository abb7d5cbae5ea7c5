#pragma once
// Test and benchmark databases: a schema with seed rows and N generated cases
// with their parties, other casualties and document numbers, spread over
// several years. The same seed gives the same rows on every platform.
#include <QSqlDatabase>
#include <QString>

namespace tvtest {

struct FixtureOptions {
    int cases = 100;
    int firstYear = 2019;
    int years = 5;
    quint32 seed = 20240501;
};

struct FixtureCounts {
    int cases = 0;
    int parties = 0;
    int casualties = 0;
};

// The seed file of the source tree (dist/woktsg-seed.tsv).
QString seedFilePath();

// Adds the generated rows to a database that has the schema; one transaction.
FixtureCounts fillFixture(QSqlDatabase &db, const FixtureOptions &options = {});

// Creates the database file at path (schema and seed rows, as the program
// does) and fills it. Throws tv::data::DataError.
FixtureCounts makeFixtureDatabase(const QString &path, const FixtureOptions &options = {});

} // namespace tvtest
