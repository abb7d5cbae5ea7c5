/*
 * Builds and runs the SQL that writes a recordset's rows back to its table, locating each row
 * either by rowid or by the key fields listed in m_data. Statements come from the connection's
 * cache. Update texts are also remembered in m_data.writeTexts and, per writer, in m_updates, so a
 * batch that changes the same fields skips both building the text and looking it up. update and
 * remove judge their result by sqlite3_changes. insert and a failed optimistic update read the row
 * back through read, which shares its WHERE text and bind order with whereKey and bindKey.
 */
#include "platform/rowwriter.h"

#include "platform/datamessages.h"

#include <QStringList>
#include <algorithm>
#include <sqlite3.h>

namespace tv::detail {

RowWriter::RowWriter(Connection &connection, const RecordsetData &data)
    : m_connection(connection), m_db(connection.handle()), m_data(data)
{
}

SqliteStatement &RowWriter::statement(const QString &sql)
{
    return m_connection.cachedStatement(sql);
}

QString RowWriter::whereKey() const
{
    // With byRowid the key is the single rowid parameter. Otherwise there is one "=?" per entry of
    // keyFields, in that order, which bindKey must follow; two key fields a and b give " WHERE a=?
    // AND b=?".
    if (m_data.byRowid)
        return QStringLiteral(" WHERE _rowid_=?");
    QStringList parts;
    for (int f : m_data.keyFields)
        parts << quoteIdentifier(m_data.columns.at(f).originColumn) + QStringLiteral("=?");
    return QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

// Returns the next free parameter index, so that update can bind its checks after the key.
// Starting at index 3 with two key fields, it returns 5.
int RowWriter::bindKey(SqliteStatement &stmt, int index, const QVariant *keySource, qint64 rowid)
{
    if (m_data.byRowid) {
        stmt.bind(index++, QVariant(qlonglong(rowid)));
        return index;
    }
    // keySource is indexed by field number, not by position in the key, so it must hold a value at
    // every field named in keyFields.
    for (int f : m_data.keyFields)
        stmt.bind(index++, keySource[f]);
    return index;
}

QString RowWriter::selectList() const
{
    QStringList names;
    names << QStringLiteral("_rowid_");
    for (const Column &c : m_data.columns)
        names << quoteIdentifier(c.originColumn);
    // Column 0 of the result stays the rowid slot, so readOne can take field c from result column
    // c+1. A table without a rowid selects the constant 0 there, which keeps every position the
    // same.
    if (!m_data.tableHasRowid)
        names[0] = QStringLiteral("0");
    return names.join(u',');
}

StoredRow RowWriter::readOne(SqliteStatement &stmt)
{
    StoredRow row;
    row.rowid = stmt.columnValue(0).toLongLong();
    row.values.reserve(size_t(m_data.width));
    for (int c = 0; c < m_data.width; ++c)
        row.values.push_back(typedValue(stmt.columnValue(c + 1), m_data.columns.at(c).type));
    return row;
}

StoredRow RowWriter::insert(const QVariant *values)
{
    QStringList names;
    QStringList marks;
    std::vector<int> bound;
    for (int c = 0; c < m_data.width; ++c) {
        if (values[c].isNull())
            continue;   // left to the table's default (an autonumber gets its next value)
        names << quoteIdentifier(m_data.columns.at(c).originColumn);
        marks << QStringLiteral("?");
        bound.push_back(c);
    }
    const QString table = quoteIdentifier(m_data.table);
    const QString sql = names.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(table, names.join(u','), marks.join(u','));
    // Parameters are numbered from 1 in the same order as the column names, taken from bound.
    SqliteStatement &stmt = statement(sql);
    int i = 1;
    for (int c : bound)
        stmt.bind(i++, values[c]);
    stmt.step();
    stmt.reset();

    // Read the row back so autonumbers and defaults show.
    const qint64 rowid = sqlite3_last_insert_rowid(m_db);
    std::optional<StoredRow> stored;
    // A rowid table is read back by the last insert rowid. Otherwise read(values, 0) finds the row
    // by the key fields of the values just inserted.
    if (m_data.tableHasRowid) {
        SqliteStatement &read = statement(QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_=?")
                                              .arg(selectList(), table));
        read.bind(1, QVariant(qlonglong(rowid)));
        if (read.step())
            stored = readOne(read);
        read.reset();
    } else {
        stored = this->read(values, 0);
    }
    // When the read-back finds nothing, the values as given are returned with the last insert
    // rowid, so Null fields stay Null.
    if (!stored) {
        StoredRow fallback;
        fallback.rowid = rowid;
        fallback.values.assign(values, values + m_data.width);
        return fallback;
    }
    return *stored;
}

SqliteStatement &RowWriter::updateStatement(const std::vector<bool> &changed, bool checked)
{
    // A batch writes row after row with the same changed fields: the text
    // of its statement is built once per set of fields.
    for (const UpdateShape &shape : m_updates) {
        if (shape.checked == checked && shape.changed == changed) {
            // Found in this writer's own list, the statement is reset before it is handed out
            // again.
            sqlite3_reset(shape.statement->get());
            return *shape.statement;
        }
    }
    SqliteStatement &stmt = statement(updateText(changed, checked));
    m_updates.push_back({changed, checked, &stmt});
    return stmt;
}

const QString &RowWriter::updateText(const std::vector<bool> &changed, bool checked) const
{
    // The texts live in the recordset's data rather than in this writer, so later writers for the
    // same recordset reuse them.
    std::vector<WriteTexts::Update> &known = m_data.writeTexts.updates;
    for (const WriteTexts::Update &u : known) {
        if (u.checked == checked && u.changed == changed)
            return u.sql;
    }
    QStringList sets;
    QStringList checks;
    // changed must have at least width entries. With width 3, changed {false,true,true} and
    // checked, the result is "UPDATE t SET b=?,c=? WHERE _rowid_=? AND b IS ? AND c IS ?". IS is
    // used so that a Null original matches a stored Null.
    for (int c = 0; c < m_data.width; ++c) {
        if (!changed[size_t(c)])
            continue;
        const QString column = quoteIdentifier(m_data.columns.at(c).originColumn);
        sets << column + QStringLiteral("=?");
        if (checked)
            checks << column + QStringLiteral(" IS ?");
    }
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(quoteIdentifier(m_data.table), sets.join(u','))
        + whereKey();
    if (!checks.isEmpty())
        sql += QStringLiteral(" AND ") + checks.join(QStringLiteral(" AND "));
    known.push_back({changed, checked, sql});
    // This is a reference into the vector, so the caller must use it before another text is added.
    return known.back().sql;
}

void RowWriter::update(const QVariant *values, const std::vector<bool> &changed,
                       const QVariant *keySource, qint64 rowid, const QVariant *original)
{
    // With no changed field, nothing is written and no check is made.
    if (std::find(changed.begin(), changed.end(), true) == changed.end())
        return;
    // Optimistic: the statement itself checks that each changed field still
    // holds its original value, so a row nobody touched costs one UPDATE and
    // no read.
    SqliteStatement &stmt = updateStatement(changed, original != nullptr);
    // Binding follows the text: the SET values first, then the key, then the originals.
    int i = 1;
    for (int c = 0; c < m_data.width; ++c) {
        if (changed[size_t(c)])
            stmt.bind(i++, values[c]);
    }
    i = bindKey(stmt, i, keySource, rowid);
    if (original) {
        for (int c = 0; c < m_data.width; ++c) {
            if (changed[size_t(c)])
                stmt.bind(i++, original[c]);
        }
    }
    stmt.step();
    stmt.reset();
    const int written = sqlite3_changes(m_db);
    if (written == 1)
        return;
    if (written == 0 && original) {
        // Nothing matched: the row is gone, was changed, or holds a value
        // SQLite tells apart from the original where the stored value does
        // not (a date in another spelling, a true stored as -1). Tell which
        // the way a read compares, inside the same write lock.
        const std::optional<StoredRow> stored = read(keySource, rowid);
        // Neither the key nor the rowid finds a row any more.
        if (!stored)
            throw DbError(rowGoneText(m_data.table), dbeRowNotFound);
        for (int c = 0; c < m_data.width; ++c) {
            if (changed[size_t(c)] && !sameValue(stored->values[size_t(c)], original[c]))
                throw DbError(rowChangedText(m_data.table), dbeRowChanged);
        }
        // Every changed field still compares equal, so the write is repeated without checks. This
        // time nothing matching means the row is gone, and the call throws.
        update(values, changed, keySource, rowid, nullptr);
        return;
    }
    // Any count other than one ends here as well, including more than one row written.
    throw DbError(rowGoneText(m_data.table), dbeRowNotFound);
}

void RowWriter::remove(const QVariant *keySource, qint64 rowid)
{
    SqliteStatement &stmt =
        statement(QStringLiteral("DELETE FROM %1").arg(quoteIdentifier(m_data.table)) + whereKey());
    bindKey(stmt, 1, keySource, rowid);
    stmt.step();
    stmt.reset();
    // Anything but exactly one deleted row is reported as the row being gone.
    if (sqlite3_changes(m_db) != 1)
        throw DbError(rowToDeleteGoneText(m_data.table), dbeRowNotFound);
}

std::optional<StoredRow> RowWriter::read(const QVariant *keySource, qint64 rowid)
{
    // The select text is built on first use and kept in writeTexts.
    QString &sql = m_data.writeTexts.select;
    if (sql.isEmpty())
        sql = QStringLiteral("SELECT %1 FROM %2").arg(selectList(), quoteIdentifier(m_data.table))
            + whereKey();
    SqliteStatement &stmt = statement(sql);
    bindKey(stmt, 1, keySource, rowid);
    std::optional<StoredRow> row;
    // Only the first matching row is read.
    if (stmt.step())
        row = readOne(stmt);
    stmt.reset();
    return row;
}

} // namespace tv::detail
