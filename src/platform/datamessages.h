#pragma once
// The data layer's own refusals that several of its parts word alike.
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

inline QString rowGoneText(const QString &table)
{
    return QStringLiteral("要写入的记录已不在数据表“%1”中，可能已被其他用户删除。").arg(table);
}

} // namespace tv
