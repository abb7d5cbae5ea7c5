/*
 * Keeps codes typed into a code-table grid unique before the batch is sent, comparing codes by
 * codeValue. spellTypedCodesAsValues first rewrites typed codes in that form. typedCodeTaken then
 * looks for clashes among the grid's own rows. Inside the sending transaction,
 * typedCodeStoredElsewhere looks for clashes with the rows the table stores now. sendTypedCodes
 * runs these in that order and sends only when none clashes; otherwise it returns the clashing row
 * and a message.
 */
#include "maintenance/codecheck.h"

#include "maintenance/batchtable.h"
#include "platform/asciidigits.h"
#include "shell/appstate.h"

#include <QHash>
#include <QSet>

namespace tv {

namespace {
const QString kKey = QStringLiteral("id");
}

QString codeValue(const QString &code)
{
    if (!isAsciiDigits(code))
        return code;
    // Stops one short of the end so a code of zeros keeps its last: 「000」 gives 「0」, 「012」 gives
    // 「12」.
    qsizetype zeros = 0;
    while (zeros < code.size() - 1 && code.at(zeros) == u'0')
        ++zeros;
    return code.mid(zeros);
}

void spellTypedCodesAsValues(Recordset &rs, const QString &field)
{
    for (Recordset rows = rs.clone(); !rows.eof(); rows.moveNext()) {
        if (rows.isNull(field))
            continue;
        const QString code = rows.value(field).toString();
        // Codes left as read, and codes already spelled as their value, are not touched, so rows
        // the officer did not retype get no new edit.
        if (code == rows.originalValue(field).toString() || codeValue(code) == code)
            continue;
        rows.setValue(field, codeValue(code));
        rows.update();
    }
}

bool codeTyped(const Recordset &row, const QString &field)
{
    // A row not yet stored has nothing as read.
    if (row.originalValue(kKey).isNull())
        return true;
    const QVariant read = row.originalValue(field);
    const QVariant now = row.value(field);
    // When either side is Null the code counts as typed only if one is Null and the other is not;
    // otherwise the texts are compared.
    if (read.isNull() || now.isNull())
        return read.isNull() != now.isNull();
    return read.toString() != now.toString();
}

std::optional<Bookmark> typedCodeTaken(const Recordset &rs, const QString &field)
{
    // Counts every row's code value, typed or not: rows 「012」 and 「12」 both count under 「12」,
    // giving 2.
    QHash<QString, int> uses;
    for (Recordset rows = rs.clone(); !rows.eof(); rows.moveNext())
        if (!rows.isNull(field))
            ++uses[codeValue(rows.value(field).toString())];
    // Only typed codes are reported, so two clashing codes both left as read give nothing.
    for (Recordset rows = rs.cloneInOrder(); !rows.eof(); rows.moveNext())
        if (codeTyped(rows, field) && !rows.isNull(field)
            && uses.value(codeValue(rows.value(field).toString())) > 1)
            return rows.bookmark();
    return std::nullopt;
}

QMultiHash<QString, qint64> storedCodeHolders(Connection &db, const QString &table, const QString &field)
{
    QMultiHash<QString, qint64> holders;
    Recordset stored;
    stored.open(db, QStringLiteral("SELECT %1, %2 FROM %3").arg(kKey, field, table));
    for (; !stored.eof(); stored.moveNext())
        if (!stored.isNull(1))
            holders.insert(codeValue(stored.value(1).toString()), stored.value(0).toLongLong());
    return holders;
}

std::optional<Bookmark> typedCodeStoredElsewhere(Connection &db, const QString &table,
                                                 const Recordset &rs, const QString &field)
{
    // Each listed row by its key: the code this batch leaves it, and
    // whether the officer typed that code.
    QHash<qint64, QString> leftWith;
    QSet<qint64> retyped;
    for (Recordset rows = rs.clone(); !rows.eof(); rows.moveNext()) {
        // Rows not yet stored have no key and so can be no stored holder.
        if (rows.originalValue(kKey).isNull())
            continue;
        const qint64 id = rows.originalValue(kKey).toLongLong();
        leftWith.insert(id, codeValue(rows.value(field).toString()));
        if (codeTyped(rows, field))
            retyped.insert(id);
    }
    const QList<qint64> deleted = rs.pendingDeletions();
    const QSet<qint64> deleting(deleted.begin(), deleted.end());
    const QMultiHash<QString, qint64> holders = storedCodeHolders(db, table, field);
    for (Recordset rows = rs.cloneInOrder(); !rows.eof(); rows.moveNext()) {
        if (!codeTyped(rows, field) || rows.isNull(field))
            continue;
        const QString code = codeValue(rows.value(field).toString());
        const QVariant own = rows.originalValue(kKey);
        for (const qint64 id : holders.values(code)) {
            // The row's own stored code is no clash.
            if (!own.isNull() && id == own.toLongLong())
                continue;
            // A row this batch deletes gives up its code.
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
    spellTypedCodesAsValues(rs, field);
    // The grid's own clashes are found before any transaction is opened.
    if (const std::optional<Bookmark> taken = typedCodeTaken(rs, field))
        return TypedCodeTaken{*taken, kCodeTaken};
    Connection &db = openDbConnection();
    // The stored codes are read inside the same transaction the batch is sent in.
    db.beginTrans();
    try {
        if (const std::optional<Bookmark> taken = typedCodeStoredElsewhere(db, table, rs, field)) {
            db.rollbackTrans();
            Recordset row = rs.clone();
            // A clone is set on the clashing row to read its code for the message.
            row.setBookmark(*taken);
            return TypedCodeTaken{*taken, kCodeStoredMeanwhile.arg(row.value(field).toString())};
        }
        sendBatch(rs);   // a savepoint of this transaction
        db.commitTrans();
    } catch (...) {
        // Rolls back only a transaction still open, then rethrows.
        if (db.inTransaction())
            db.rollbackTrans();
        throw;
    }
    return std::nullopt;
}

} // namespace tv
