/*
 * Maps full-width characters typed by an input method to their ASCII forms, one UTF-16 unit at a
 * time, and trims white space off number texts. asciiDigits and asciiDateText share one pass and
 * differ only in whether the date marks are mapped as well.
 */
#include "platform/asciidigits.h"

namespace tv {

namespace {

// Full-width marks an input method types and their ASCII forms.
struct Mark {
    char16_t wide;
    char16_t ascii;
};
constexpr Mark kNumberMarks[] = {{0xFF0C, u','}, {0xFF0E, u'.'}, {0xFF0D, u'-'}};
constexpr Mark kDateMarks[] = {{0xFF0F, u'/'}, {0xFF1A, u':'}, {0x3000, u' '}};

QChar narrowed(QChar c, bool dateMarks)
{
    const char16_t u = c.unicode();
    // The ten full-width digits are contiguous, so the offset from the first one gives the ASCII
    // digit.
    if (u >= 0xFF10 && u <= 0xFF19)
        return QChar(u'0' + (u - 0xFF10));
    for (const Mark &m : kNumberMarks)
        if (u == m.wide)
            return QChar(m.ascii);
    if (dateMarks)
        for (const Mark &m : kDateMarks)
            if (u == m.wide)
                return QChar(m.ascii);
    return c;
}

QString narrowedText(const QString &text, bool dateMarks)
{
    QString out = text;
    for (QChar &c : out)
        c = narrowed(c, dateMarks);
    return out;
}

} // namespace

QString asciiDigits(const QString &text)
{
    return narrowedText(text, false);
}

QString asciiDateText(const QString &text)
{
    return narrowedText(text, true);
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
    // This loop stops at from, so an all-white text gives an empty string rather than a negative
    // length.
    while (to > from && white(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

} // namespace tv
