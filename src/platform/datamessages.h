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

} // namespace tv
