#pragma once
// The data layer's own refusals that several of its parts word alike.
#include "platform/tablewords.h"

#include <QString>

namespace tv {

inline QString noSuchFieldText(const QString &field)
{
    return QStringLiteral("记录集中没有字段“%1”。").arg(field);
}

inline QString valueDoesNotSuitText(const QString &value, const QString &field)
{
    return QStringLiteral("“%1”不符合字段“%2”的数据类型。").arg(value, field);
}

// A row of table, written, deleted or read again, that another window or
// user has removed or changed meanwhile; named by what the row is.
inline QString rowGoneText(const QString &table)
{
    return QStringLiteral("要写入的%1已不在数据库中，可能已被其他用户删除。").arg(recordOf(table));
}

inline QString rowChangedText(const QString &table)
{
    return QStringLiteral("这条%1在读出后已被其他窗口或其他用户修改，本次没有写入任何内容。").arg(recordOf(table));
}

inline QString rowToDeleteGoneText(const QString &table)
{
    return QStringLiteral("要删除的%1已不在数据库中，可能已被其他用户修改或删除。").arg(recordOf(table));
}

inline QString rowToReadGoneText(const QString &table)
{
    return QStringLiteral("该%1已不在数据库中，可能已被其他用户删除。").arg(recordOf(table));
}

} // namespace tv
