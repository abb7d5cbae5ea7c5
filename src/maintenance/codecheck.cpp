#include "maintenance/codecheck.h"

#include <QHash>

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

} // namespace tv
