#pragma once
// A plain SQLite handle on one database file for the maintenance work, which
// needs what the program's connection hides: its own locking mode, VACUUM
// INTO, ATTACH and integrity checks. Failures throw DbError whose number is
// SQLite's primary result code (5 busy, 11 damaged, 13 disk full, 14 cannot
// open), so a report names the engine's error.
#include "platform/connection.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;

namespace tv {

// Error numbers of the maintenance failures (SQLite's result codes).
enum MaintenanceErrorNumber : int {
    meBusy = 5,        // the database is held by another program
    meCorrupt = 11,    // a copy or backup failed its integrity check
    meFull = 13,
    meCantOpen = 14,   // a file is missing or cannot be opened
    meIoError = 10,    // flush, rename or delete of a file failed
    meRefused = 23,    // a path or table name that may not be used
    meNotOurs = 26,    // not a database of this program (empty, another format, another program's)
};

class SqliteFile {
public:
    enum class Mode { ReadOnly, ReadWrite, Create };

    // Opens the file; throws DbError(meCantOpen) when it cannot. ReadOnly
    // first rolls back a save left half done, where this user may write.
    SqliteFile(const QString &path, Mode mode, int busyTimeoutMs = 250);
    ~SqliteFile();
    SqliteFile(const SqliteFile &) = delete;
    SqliteFile &operator=(const SqliteFile &) = delete;

    QString path() const { return m_path; }
    sqlite3 *handle() const { return m_db; }

    // One statement with its values bound to '?' marks; the rows are stepped through.
    void execute(const QString &sql, const QVariantList &values = {});
    // First column of the first row; invalid when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    // First column of every row.
    QStringList column(const QString &sql, const QVariantList &values = {});

    // The user tables and their row counts (sqlite_ tables left out).
    QMap<QString, qint64> rowCounts(const QString &schema = QStringLiteral("main"));
    // "ok", or the first problem PRAGMA integrity_check reports.
    QString integrityCheck();

    void close();

private:
    [[noreturn]] void fail(const DbError &error) const;

    QString m_path;
    sqlite3 *m_db = nullptr;
};

// Opens the file read-only and throws DbError(meCorrupt) unless it passes
// the integrity check (a missing or unreadable file throws meCantOpen).
void checkDatabaseFile(const QString &path);

// Whether the file begins with SQLite's header (a database file of any program).
bool hasSqliteHeader(const QString &path);

// A name of SQLite's quoted as an identifier ("a""b").
QString quotedIdentifier(const QString &name);

} // namespace tv
