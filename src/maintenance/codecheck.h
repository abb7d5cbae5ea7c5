#pragma once
// The codes of the code-table grids (vehicle types, accident causes): other
// tables store a code and look its row up by it, so a code typed into the
// grid, on a new row or over a listed one, must name one row alone.
#include "platform/recordset.h"

#include <QMultiHash>
#include <QString>
#include <optional>

namespace tv {

inline const QString kCodeTaken = QStringLiteral(" 你输入的《代码》已经存在,请重新输入《代码》！");
// The list on screen was read before another program stored the code.
inline const QString kCodeStoredMeanwhile =
    QStringLiteral("你输入的《代码》“%1”已被其他窗口或其他用户在此期间保存的记录使用，本次保存没有写入任何内容。"
                   "你的修改仍在表格中，请重新输入《代码》！");

// The value a code is compared and stored by: digits alone are the number
// they spell, written without leading zeros (「012」 is 12), as the case
// window and the documents write a code when they look its row up; any
// other text is itself.
QString codeValue(const QString &code);

// Codes typed with leading zeros (on a new row, or over a listed row's
// code) are written as their value, so the row stores what its lookups
// find. A code read with them and left alone stays as read.
void spellTypedCodesAsValues(Recordset &rs, const QString &field);

// Whether the current row's code (field) was typed since the rows were read:
// a new row, or a listed row whose code differs from the one read (a code
// read as Null and still Null was not typed).
bool codeTyped(const Recordset &row, const QString &field);

// The first row (in the grid's order) whose typed code has the value of
// another row's code; nothing when none. Rows without a code hold none.
std::optional<Bookmark> typedCodeTaken(const Recordset &rs, const QString &field);

// The rows of table (by id) holding each code, keyed by the code's value.
QMultiHash<QString, qint64> storedCodeHolders(Connection &db, const QString &table, const QString &field);

// Another program may have stored a code in table since rs was read: the
// first row (in the grid's order) whose typed code's value a stored row
// holds that this batch neither deletes nor gives another code; nothing
// when none.
// Run inside the transaction that sends the batch.
std::optional<Bookmark> typedCodeStoredElsewhere(Connection &db, const QString &table,
                                                 const Recordset &rs, const QString &field);

// The pending edits of rs sent in one transaction (batchtable.h's
// sendBatch) unless a typed code is taken, by a listed row or one stored
// elsewhere meanwhile: then nothing is sent, and the row and the message
// that says which are returned. Typed codes are written as their values
// first (spellTypedCodesAsValues).
struct TypedCodeTaken {
    Bookmark row;
    QString message;
};
std::optional<TypedCodeTaken> sendTypedCodes(Recordset &rs, const QString &table, const QString &field);

} // namespace tv
