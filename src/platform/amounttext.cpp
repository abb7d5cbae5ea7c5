#include "platform/amounttext.h"

#include "platform/asciidigits.h"

#include <QStringList>
#include <stdexcept>

namespace tv {

namespace {

constexpr char16_t kFullWidthBlank = 0x3000;
// The whole yuan a money column holds: 922337203685477 has fifteen digits.
constexpr qsizetype kMostWholeDigits = 15;
const QString kLargestWhole = QStringLiteral("922337203685477");

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool allDigits(QStringView s)
{
    for (const QChar c : s)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

// The whole part in plain digits: digits alone, or groups of three after a
// first group of one to three, all split by the same separator. Nothing
// when it is neither. A first group that starts with 0 is no thousands
// group: "0,500" is an officer's decimal comma for 0.5, never 500.
std::optional<QString> wholeDigits(const QString &whole)
{
    if (allDigits(whole))
        return whole;
    const QChar separator = whole.contains(u',') ? QChar(u',') : QChar(u' ');
    const QStringList groups = whole.split(separator);
    if (groups.first().isEmpty() || groups.first().size() > 3 || groups.first().startsWith(u'0'))
        return std::nullopt;
    for (qsizetype i = 0; i < groups.size(); ++i)
        if (!allDigits(groups.at(i)) || (i > 0 && groups.at(i).size() != 3))
            return std::nullopt;
    return groups.join(QString());
}

} // namespace

AmountReading readAmount(const QString &text)
{
    // White space around the amount is no part of it, as around a number:
    // a spreadsheet cell copies with a line break or tab at its edge.
    QString t = asciiDigits(trimWhiteSpace(text));
    t.replace(QChar(kFullWidthBlank), QChar(u' '));
    const auto trimmed = [](const QString &s) {
        qsizetype from = 0, to = s.size();
        while (from < to && s.at(from) == u' ')
            ++from;
        while (to > from && s.at(to - 1) == u' ')
            --to;
        return s.mid(from, to - from);
    };
    t = trimmed(t);
    if (t.isEmpty())
        return {};
    if (t.endsWith(QStringLiteral("元")))
        t = trimmed(t.chopped(1));
    const AmountReading none{AmountReading::NotAnAmount, Money()};
    // A minus makes an amount the boxes' ranges refuse, not a text that is
    // no amount.
    const bool negative = t.startsWith(u'-');
    if (negative)
        t = t.mid(1);
    const qsizetype point = t.indexOf(u'.');
    const QString whole = point < 0 ? t : t.left(point);
    const QString decimals = point < 0 ? QString() : t.mid(point + 1);
    if (decimals.size() > 2 || !allDigits(decimals) || (whole.isEmpty() && decimals.isEmpty()))
        return none;
    std::optional<QString> digits = whole.isEmpty() ? std::optional<QString>(QStringLiteral("0"))
                                                    : wholeDigits(whole);
    if (!digits)
        return none;
    while (digits->size() > 1 && digits->startsWith(u'0'))
        digits->remove(0, 1);
    if (digits->size() > kMostWholeDigits
        || (digits->size() == kMostWholeDigits && *digits > kLargestWhole))
        return {AmountReading::BeyondRange, Money()};
    try {
        const std::optional<Money> m = Money::fromText(*digits + u'.' + decimals + u'0');
        if (!m)
            return none;
        return {AmountReading::Amount, negative ? -*m : *m};
    } catch (const std::overflow_error &) {
        return {AmountReading::BeyondRange, Money()};
    }
}

std::optional<Money> amountOf(const QString &text)
{
    const AmountReading r = readAmount(text);
    if (r.form != AmountReading::Amount)
        return std::nullopt;
    return r.value;
}

QString notAnAmountMessage(const QString &label)
{
    return QStringLiteral("《%1》不是金额：只能输入数字，整数部分可每三位用逗号或空格分开，"
                          "小数点后最多两位，请重新输入！")
        .arg(label);
}

QString notStoredExactlyMessage(const QString &label, const Money &stored)
{
    return QStringLiteral("《%1》的金额位数太多，保存后会变成%2：整数部分超过13位时不能带角分，请重新输入！")
        .arg(label, stored.toString());
}

QString amountTextBefore(const QString &text, qsizetype end)
{
    const QString ascii = asciiDigits(text);
    qsizetype start = qMin(end, ascii.size());
    while (start > 0) {
        const QChar c = ascii.at(start - 1);
        if (!isAsciiDigit(c) && c != u'.' && c != u',' && c != u' ' && c != QChar(kFullWidthBlank))
            break;
        --start;
    }
    return text.mid(start, end - start);
}

} // namespace tv
