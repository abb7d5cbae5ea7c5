#include "platform/asciidigits.h"

namespace tv {

QString asciiDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= 0xFF10 && u <= 0xFF19)
            c = QChar(u'0' + (u - 0xFF10));
        else if (u == 0xFF0C)
            c = u',';
        else if (u == 0xFF0E)
            c = u'.';
        else if (u == 0xFF0D)
            c = u'-';
    }
    return out;
}

bool isAsciiDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString trimWhiteSpace(const QString &text)
{
    const auto white = [](QChar c) { return c.isSpace() || c == QChar(0x3000); };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && white(text.at(from)))
        ++from;
    while (to > from && white(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

} // namespace tv
