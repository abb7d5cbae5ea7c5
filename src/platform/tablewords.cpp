/*
 * Keeps a process-wide map from lower-cased table names to the words for their rows, filled by
 * registerTableWords and read by recordOf when a message names one row.
 */
#include "platform/tablewords.h"

#include <QHash>

namespace tv {

namespace {
QHash<QString, QString> &registry()
{
    static QHash<QString, QString> words;
    return words;
}
} // namespace

void registerTableWords(const QString &table, const QString &words)
{
    registry().insert(table.toLower(), words);
}

QString recordOf(const QString &table)
{
    const QString words = registry().value(table.toLower());
    return words.isEmpty() ? QStringLiteral("数据表“%1”中的记录").arg(table) : words + QStringLiteral("记录");
}

} // namespace tv
