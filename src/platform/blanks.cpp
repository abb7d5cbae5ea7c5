#include "platform/blanks.h"

#include "platform/asciidigits.h"

namespace tv {

QString trimBlanks(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

QString trimUserKey(const QString &text)
{
    QString key = trimWhiteSpace(text);
    // Only the digits: a full-width point or comma is part of a name.
    for (QChar &c : key)
        if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)
            c = QChar(u'0' + (c.unicode() - 0xFF10));
    return key;
}

QString trimUserName(const QString &text)
{
    return trimWhiteSpace(text);
}

} // namespace tv
