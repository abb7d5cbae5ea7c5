#include "docprint/textwrap.h"

#include "platform/cp936.h"

namespace tv {

namespace {
// Characters in the next code point at position i (2 for a surrogate pair),
// so a pair is never split between two rows.
int codePointSize(const QString &text, int i)
{
    return (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
               ? 2
               : 1;
}
} // namespace

TextSplit WrapUnits(const QString &text, int limit)
{
    int units = 0;
    int taken = 0;
    while (taken < text.size() && units <= limit) {
        const int n = codePointSize(text, taken);
        const char32_t ch = n == 2 ? QChar::surrogateToUcs4(text.at(taken), text.at(taken + 1))
                                   : char32_t(text.at(taken).unicode());
        units += cp936CharLength(ch) == 2 ? 2 : 1;
        taken += n;
    }
    return {text.left(taken), text.mid(taken)};
}

TextSplit nextParagraph(const QString &text)
{
    const int cr = text.indexOf(QLatin1Char('\r'), 1);
    if (cr < 0)
        return {text, QString()};
    return {text.left(cr), text.mid(cr + 2)};
}

TextSplit WrapWidth(const QString &rest, qreal threshold, qreal minWidth, bool orphanRule,
                    const TextWidthFn &width)
{
    if (width(rest) < threshold)
        return {rest, QString()};
    for (int n = kMinWrapChars; n <= rest.size(); ++n) {
        if (width(rest.left(n)) < minWidth)
            continue;
        if (orphanRule && rest.size() - n == 1)
            return {rest, QString()};
        return {rest.left(n), rest.mid(n)};
    }
    return {rest, QString()};
}

QStringList wrapWidthLines(const QString &paragraph, qreal threshold, qreal minWidth,
                           bool orphanRule, const TextWidthFn &width, int maxLines, QString *left)
{
    QStringList lines;
    QString rest = paragraph;
    while (!rest.isEmpty() && (maxLines < 0 || lines.size() < maxLines)) {
        TextSplit s = WrapWidth(rest, threshold, minWidth, orphanRule, width);
        lines << s.line;
        rest = s.rest;
    }
    if (left)
        *left = rest;
    return lines;
}

TextSplit CutChars(const QString &text, int n)
{
    if (text.size() <= n)
        return {text, QString()};
    return {text.left(n), text.mid(n)};
}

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

qreal sizeForLength(int length, std::initializer_list<SizeStep> steps, qreal otherwise)
{
    for (const SizeStep &step : steps)
        if (length <= step.maxLength)
            return step.size;
    return otherwise;
}

} // namespace tv
