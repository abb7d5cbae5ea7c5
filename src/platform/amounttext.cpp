#include "platform/amounttext.h"

#include "platform/asciidigits.h"

#include <stdexcept>

namespace tv {

namespace {
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

QString plainAmountText(const QString &text)
{
    const QString ascii = asciiDigits(text);
    QString out;
    out.reserve(ascii.size());
    for (qsizetype i = 0; i < ascii.size(); ++i) {
        const QChar c = ascii.at(i);
        if (c == u',' && i > 0 && i + 1 < ascii.size() && isAsciiDigit(ascii.at(i - 1))
            && isAsciiDigit(ascii.at(i + 1)))
            continue;
        out += c;
    }
    return out;
}

std::optional<Money> leadingAmountOf(const QString &text)
{
    const QString t = plainAmountText(text);
    qsizetype i = 0;
    while (i < t.size() && t.at(i).isSpace())
        ++i;
    const qsizetype start = i;
    if (i < t.size() && (t.at(i) == u'+' || t.at(i) == u'-'))
        ++i;
    bool point = false;
    bool digit = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (isAsciiDigit(c)) {
            digit = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digit)
        return std::nullopt;
    try {
        return Money::fromText(t.mid(start, i - start));
    } catch (const std::overflow_error &) {
        return std::nullopt;
    }
}

} // namespace tv
