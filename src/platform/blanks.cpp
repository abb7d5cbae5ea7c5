#include "platform/blanks.h"

namespace tv {

namespace {

template <class Drop>
QString trimmed(const QString &text, Drop drop)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && drop(text.at(from)))
        ++from;
    while (to > from && drop(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

} // namespace

QString trimBlanks(const QString &text)
{
    return trimmed(text, [](QChar c) { return c == QLatin1Char(' '); });
}

QString trimWhiteSpace(const QString &text)
{
    return trimmed(text, [](QChar c) { return c.isSpace() || c == QChar(0x3000); });
}

} // namespace tv
