#include "docprint/textwrap.h"

#include "platform/codepoints.h"
#include "platform/cp936.h"

namespace tv {

TextSplit WrapUnits(const QString &text, int limit)
{
    int units = 0;
    int taken = 0;
    while (taken < text.size() && units <= limit) {
        units += cp936CharLength(codePointAt(text, taken)) == 2 ? 2 : 1;
        taken += codePointUnits(text, taken);
    }
    return {text.left(taken), text.mid(taken)};
}

TextSplit nextParagraph(const QString &text)
{
    const int cr = text.indexOf(QLatin1Char('\r'), 1);
    if (cr < 0)
        return {text, QString()};
    // The character after the CR goes, whole even when it is a surrogate pair.
    const qsizetype next = cr + 1;
    return {text.left(cr), text.mid(next < text.size() ? next + codePointUnits(text, next) : next)};
}

TextSplit WrapWidth(const QString &rest, qreal threshold, qreal minWidth, bool orphanRule,
                    const TextWidthFn &width)
{
    if (width(rest) < threshold)
        return {rest, QString()};
    qsizetype cut = unitIndexOfChar(rest, kMinWrapChars - 1);
    while (cut < rest.size()) {
        cut += codePointUnits(rest, cut);
        if (width(rest.left(cut)) < minWidth)
            continue;
        if (orphanRule && cut < rest.size() && cut + codePointUnits(rest, cut) == rest.size())
            return {rest, QString()};
        return {rest.left(cut), rest.mid(cut)};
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
    const qsizetype cut = unitIndexOfChar(text, n);
    return {text.left(cut), text.mid(cut)};
}

TextSplit FitWidth(const QString &text, qreal room, const TextWidthFn &width)
{
    qsizetype cut = 0;
    while (cut < text.size()) {
        const qsizetype next = cut + codePointUnits(text, cut);
        if (width(text.left(next)) > room)
            break;
        cut = next;
    }
    return {text.left(cut), text.mid(cut)};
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
