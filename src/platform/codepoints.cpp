/*
 * Walks texts one code point at a time. codePointUnits decides whether a high surrogate pairs with
 * the next unit, and every count, index and cut steps by it, so no cut splits a pair. Width counts
 * two units for a double-byte character of code page 936 or one outside the basic plane, and one
 * otherwise.
 */
#include "platform/codepoints.h"

#include "platform/cp936.h"

namespace tv {

int codePointUnits(const QString &text, qsizetype i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
               ? 2
               : 1;
}

char32_t codePointAt(const QString &text, qsizetype i)
{
    return codePointUnits(text, i) == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                        : char32_t(text.at(i).unicode());
}

int charCount(const QString &text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); i += codePointUnits(text, i))
        ++n;
    return n;
}

qsizetype unitIndexOfChar(const QString &text, int n)
{
    qsizetype i = 0;
    for (int k = 0; k < n && i < text.size(); ++k)
        i += codePointUnits(text, i);
    return i;
}

int widthUnits(char32_t ch)
{
    return ch >= 0x10000 || cp936CharLength(ch) == 2 ? 2 : 1;
}

int widthUnits(const QString &text)
{
    int units = 0;
    for (qsizetype i = 0; i < text.size(); i += codePointUnits(text, i))
        units += widthUnits(codePointAt(text, i));
    return units;
}

QString leftChars(const QString &text, int n)
{
    return n <= 0 ? QString() : text.left(unitIndexOfChar(text, n));
}

QString midChars(const QString &text, int from, int count)
{
    // A negative from starts at the first character.
    const qsizetype start = unitIndexOfChar(text, qMax(from, 0));
    if (count < 0)
        return text.mid(start);
    const QString rest = text.mid(start);
    return leftChars(rest, count);
}

QString rightChars(const QString &text, int n)
{
    // For 「a𠀀b」 (four units, three characters), rightChars(text, 2) starts at character 1, which
    // is unit 1, and gives 「𠀀b」.
    const int total = charCount(text);
    return n <= 0 ? QString() : midChars(text, qMax(total - n, 0));
}

} // namespace tv
