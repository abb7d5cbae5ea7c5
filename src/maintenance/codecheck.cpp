#include "maintenance/codecheck.h"

#include "maintenance/batchtable.h"
#include "shell/appstate.h"

#include <QHash>
#include <QSet>

namespace tv {

bool codeTyped(const Recordset &row, const QString &field)
{
    const QVariant original = row.originalValue(field);
    return original.isNull() || original.toString() != row.value(field).toString();
}

std::optional<Bookmark> typedCodeTaken(const Recordset &rs, const QString &field)
{
    QHash<QString, int> uses;
    for (Recordset rows = rs.clone(); !rows.eof(); rows.moveNext())
        ++uses[rows.value(field).toString()];
    for (Recordset rows = rs.cloneInOrder(); !rows.eof(); rows.moveNext())
        if (codeTyped(rows, field) && uses.value(rows.value(field).toString()) > 1)
            return rows.bookmark();
    return std::nullopt;
}

std::optional<Bookmark> typedCodeStoredElsewhere(Connection &db, const QString &table,
                                                 const Recordset &rs, const QString &field)
{
    // Each listed row by its key: the code this batch leaves it, and
    // whether the officer typed that code.
    const QString key = QStringLiteral("id");
    QHash<qint64, QString> leftWith;
    QSet<qint64> retyped;
    for (Recordset rows = rs.clone(); !rows.eof(); rows.moveNext()) {
        if (rows.originalValue(key).isNull())
            continue;
        const qint64 id = rows.originalValue(key).toLongLong();
        leftWith.insert(id, rows.value(field).toString());
        if (codeTyped(rows, field))
            retyped.insert(id);
    }
    const QList<qint64> deleted = rs.pendingDeletions();
    const QSet<qint64> deleting(deleted.begin(), deleted.end());
    const QString holders = QStringLiteral("SELECT %1 FROM %2 WHERE CAST(%3 AS TEXT) = ?").arg(key, table, field);
    for (Recordset rows = rs.cloneInOrder(); !rows.eof(); rows.moveNext()) {
        if (!codeTyped(rows, field))
            continue;
        const QString code = rows.value(field).toString();
        const QVariant own = rows.originalValue(key);
        Recordset stored;
        stored.open(db, holders, {code});
        for (; !stored.eof(); stored.moveNext()) {
            const qint64 id = stored.value(0).toLongLong();
            if (!own.isNull() && id == own.toLongLong())
                continue;
            if (deleting.contains(id))
                continue;
            // The officer moved that row to another code in this batch; a
            // row another program moved onto this code meanwhile holds it.
            if (retyped.contains(id) && leftWith.value(id) != code)
                continue;
            return rows.bookmark();
        }
    }
    return std::nullopt;
}

std::optional<TypedCodeTaken> sendTypedCodes(Recordset &rs, const QString &table, const QString &field)
{
    if (const std::optional<Bookmark> taken = typedCodeTaken(rs, field))
        return TypedCodeTaken{*taken, kCodeTaken};
    Connection &db = openDbConnection();
    db.beginTrans();
    try {
        if (const std::optional<Bookmark> taken = typedCodeStoredElsewhere(db, table, rs, field)) {
            db.rollbackTrans();
            Recordset row = rs.clone();
            row.setBookmark(*taken);
            return TypedCodeTaken{*taken, kCodeStoredMeanwhile.arg(row.value(field).toString())};
        }
        sendBatch(rs);   // a savepoint of this transaction
        db.commitTrans();
    } catch (...) {
        if (db.inTransaction())
            db.rollbackTrans();
        throw;
    }
    return std::nullopt;
}

} // namespace tv
