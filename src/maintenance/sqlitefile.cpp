/*
 * Wraps one sqlite3 handle, opened in the constructor and released by close or the destructor; a
 * failed open closes the partial handle and throws meCantOpen. execute, scalar and column each
 * prepare a statement while a StatementProgress object lives, bind the values and step it. Any
 * DbError they raise goes through fail, which rethrows it with the handle's primary result code or
 * as WorkCancelled. rowCounts is built on column and scalar, and checkDatabaseFile opens a file
 * read-only and runs integrityCheck.
 */
#include "maintenance/sqlitefile.h"

#include "platform/interruptedsave.h"
#include "platform/longwork.h"
#include "platform/sqlitestatement.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace tv {

SqliteFile::SqliteFile(const QString &path, Mode mode, int busyTimeoutMs) : m_path(path)
{
    // Read-only, the file would be refused while a save cut off is pending.
    if (mode == Mode::ReadOnly)
        rollBackInterruptedSave(path);
    // ReadOnly keeps these flags, and only Create may make a file that does not exist yet.
    int flags = SQLITE_OPEN_READONLY;
    if (mode == Mode::ReadWrite)
        flags = SQLITE_OPEN_READWRITE;
    else if (mode == Mode::Create)
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // sqlite3_open_v2 usually returns a handle even when it fails, so the error text is read from
    // it before it is closed.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = sqliteErrorText(m_db, rc);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw DbError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), text), meCantOpen);
    }
    // With extended codes off, sqlite3_errcode gives primary codes such as 5 or 11, which match
    // MaintenanceErrorNumber.
    sqlite3_extended_result_codes(m_db, 0);
    // A locked file is retried for up to busyTimeoutMs (250 by default) before SQLITE_BUSY (5,
    // meBusy) is raised.
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
}

SqliteFile::~SqliteFile()
{
    close();
}

void SqliteFile::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void SqliteFile::fail(const DbError &error) const
{
    // The low byte is the primary code. With no handle the code is 0 and the thrown error keeps
    // its own number.
    const int code = m_db ? (sqlite3_errcode(m_db) & 0xff) : 0;
    if (cancelledStatement(code))
        throw WorkCancelled();
    throw DbError(error.description(), code != SQLITE_OK ? code : error.number(),
                  error.sqliteCode());
}

void SqliteFile::execute(const QString &sql, const QVariantList &values)
{
    try {
        const StatementProgress progress(m_db);
        SqliteStatement stmt(m_db, sql);
        stmt.bindAll(values);
        // The rows are thrown away; stepping to the end runs the statement through.
        while (stmt.step()) {
        }
    } catch (const DbError &e) {
        fail(e);
    }
}

QVariant SqliteFile::scalar(const QString &sql, const QVariantList &values)
{
    try {
        const StatementProgress progress(m_db);
        SqliteStatement stmt(m_db, sql);
        stmt.bindAll(values);
        // Only the first row is stepped.
        if (!stmt.step())
            return QVariant();
        return stmt.columnValue(0);
    } catch (const DbError &e) {
        fail(e);
    }
}

QStringList SqliteFile::column(const QString &sql, const QVariantList &values)
{
    QStringList result;
    try {
        const StatementProgress progress(m_db);
        SqliteStatement stmt(m_db, sql);
        stmt.bindAll(values);
        while (stmt.step())
            result << stmt.columnValue(0).toString();
    } catch (const DbError &e) {
        fail(e);
    }
    return result;
}

QMap<QString, qint64> SqliteFile::rowCounts(const QString &schema)
{
    QMap<QString, qint64> counts;
    // The schema is quoted as an identifier. ESCAPE makes the underscore literal, so only names
    // that begin with "sqlite_" are left out, not names such as "sqliteX".
    const QStringList names = column(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type='table'"
                                                    " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")
                                         .arg(quotedIdentifier(schema)));
    // Each table is counted with its own statement.
    for (const QString &name : names)
        counts.insert(name, scalar(QStringLiteral("SELECT count(*) FROM %1.%2")
                                       .arg(quotedIdentifier(schema), quotedIdentifier(name)))
                                .toLongLong());
    return counts;
}

QString SqliteFile::integrityCheck()
{
    // With the limit 1, the check stops at its first problem; a sound file gives the single row
    // "ok".
    return scalar(QStringLiteral("PRAGMA integrity_check(1)")).toString();
}

void checkDatabaseFile(const QString &path)
{
    QString result;
    try {
        SqliteFile db(path, SqliteFile::Mode::ReadOnly);
        result = db.integrityCheck();
    } catch (const DbError &e) {
        // An open failure still reaches the caller as meCantOpen. Any other error during the
        // check, such as 11 while reading damaged pages, becomes the result text and so counts as
        // damage.
        if (e.number() == meCantOpen)
            throw;
        result = e.description();
    }
    if (result != QLatin1String("ok"))
        throw DbError(QStringLiteral("数据库文件《%1》已损坏，未通过完整性检查。").arg(QDir::toNativeSeparators(path)),
                      meCorrupt);
}

bool hasSqliteHeader(const QString &path)
{
    QFile file(path);
    // The 16 bytes are the 15 letters of the text and its terminating zero. An unreadable file or
    // one shorter than 16 bytes gives false.
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
}

QString quotedIdentifier(const QString &name)
{
    QString inner = name;
    // Each inner quote is doubled so the name cannot close the identifier early.
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace tv
