#pragma once
// Writes a recordset's rows back to their table: INSERT, UPDATE and DELETE
// by the table's key or rowid, each statement prepared once per shape and
// kept by the connection.
#include "platform/recordsetdata.h"
#include "platform/sqlitestatement.h"

#include <optional>
#include <vector>

struct sqlite3;

namespace tv::detail {

struct StoredRow {
    qint64 rowid = 0;
    std::vector<QVariant> values;   // typed, one per field
};

class RowWriter {
public:
    RowWriter(Connection &connection, const RecordsetData &data);

    // Inserts the non-Null values; returns the row as the table now holds it
    // (autonumber and default values filled in).
    StoredRow insert(const QVariant *values);
    // Sets the changed fields of the row that keySource/rowid locate; throws
    // DbError(dbeRowNotFound) when no row is there any more. With original
    // (the values as read) the write is optimistic: when a changed field no
    // longer holds its original value, someone else wrote the row since it
    // was read, and DbError(dbeRowChanged) is thrown with nothing written.
    // The caller holds the write lock (a transaction) across the call.
    void update(const QVariant *values, const std::vector<bool> &changed,
                const QVariant *keySource, qint64 rowid, const QVariant *original = nullptr);
    void remove(const QVariant *keySource, qint64 rowid);
    // The row as the table holds it, or nothing when it is gone.
    std::optional<StoredRow> read(const QVariant *keySource, qint64 rowid);

private:
    SqliteStatement &statement(const QString &sql);
    SqliteStatement &updateStatement(const std::vector<bool> &changed, bool checked);
    const QString &updateText(const std::vector<bool> &changed, bool checked) const;
    QString whereKey() const;
    int bindKey(SqliteStatement &stmt, int index, const QVariant *keySource, qint64 rowid);
    StoredRow readOne(SqliteStatement &stmt);
    QString selectList() const;

    Connection &m_connection;
    sqlite3 *m_db;
    const RecordsetData &m_data;
    struct UpdateShape {
        std::vector<bool> changed;
        bool checked;
        SqliteStatement *statement;   // kept by the connection
    };
    std::vector<UpdateShape> m_updates;
};

} // namespace tv::detail
