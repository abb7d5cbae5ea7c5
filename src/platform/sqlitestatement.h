#pragma once
// A thin owner of one prepared SQLite statement, shared by the connection and
// the recordset so values are bound and read the same way everywhere.
#include "platform/sqlitemessages.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace tv {

class SqliteStatement {
public:
    SqliteStatement() = default;
    // Prepares the first statement of sql; throws DbError. When `tail` is
    // given it receives what follows the first statement.
    SqliteStatement(sqlite3 *db, const QString &sql, QString *tail = nullptr);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&other) noexcept;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    bool isNull() const { return m_stmt == nullptr; }
    sqlite3_stmt *get() const { return m_stmt; }

    // Binds values to the '?' marks in order (after toDbValue); the count must match.
    void bindAll(const QVariantList &values);
    void bind(int index, const QVariant &value);   // 1-based
    // Steps once: true while a row is ready, false when done; throws DbError.
    bool step();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    QString declaredType(int column) const;   // "" for computed columns
    QString originTable(int column) const;    // "" for computed columns
    QString originColumn(int column) const;
    // The stored value as SQLite holds it: qlonglong, double, QString,
    // QByteArray, or an invalid QVariant for Null.
    QVariant columnValue(int column) const;

private:
    void bindConverted(int index, const QVariant &value);

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace tv
