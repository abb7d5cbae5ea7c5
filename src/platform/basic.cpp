/*
 * Implements the number, rounding, division, text-slicing and date helpers as independent free
 * functions. roundHalfEven and roundHalfAway share roundDecimal, which works on the 15-digit
 * decimal text of a value; roundToWhole builds on roundHalfEven, and intDiv builds on
 * roundToWhole. dateFromBoxes joins the three boxes and reuses isDashedDate.
 */
#include "platform/basic.h"

#include "platform/codepoints.h"
#include "platform/cp936.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace tv {

double val(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only the ASCII blank, tab, carriage return and line feed are skipped; any other leading
    // character that is not a sign, digit or point ends the number at once, giving 0.
    while (i < n && (text.at(i) == u' ' || text.at(i) == u'\t' || text.at(i) == u'\r'
                     || text.at(i) == u'\n'))
        ++i;
    QString number;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+'))
        number += text.at(i++);
    bool point = false, digits = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') {
            digits = true;
            number += c;
        } else if (c == u'.' && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
    }
    if (!digits)
        return 0.0;
    const double v = number.toDouble();
    // A text such as "-0" would read as negative zero; plain 0 is returned instead.
    return v == 0.0 ? 0.0 : v;
}

namespace {

// Rounds on the value's decimal digits (15 significant, as the old number
// type showed them), so 2.675 is a half at two decimals as it reads.
double roundDecimal(double value, int decimals, bool halfEven)
{
    if (!std::isfinite(value) || value == 0.0)
        return value;
    decimals = qBound(0, decimals, 15);
    // Fourteen decimals in exponent form give 15 significant digits. For 2.675 at 2 decimals the
    // digits are "267500000000000", the exponent is 0, keep is 3, kept is 267 and first is 5 with
    // a zero rest, so half-even rounds the odd 267 up to 268, giving 2.68.
    const QString e = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde±x
    const qsizetype ePos = e.indexOf(u'e');
    const QString digits = e.left(1) + e.mid(2, ePos - 2);
    const int exponent = e.mid(ePos + 1).toInt();
    const int keep = exponent + decimals + 1; // digits before the rounding place
    // When nothing lies past the 15 digits, the value is returned as is; this also keeps kept
    // within 15 digits and inside qint64.
    if (keep >= digits.size())
        return value;
    // The rounding place lies above the first significant digit, e.g. 0.0004 at 2 decimals
    // (exponent -4, keep -1) gives 0. With keep 0, as for 0.006 at 2 decimals, kept starts at 0
    // and the first digit alone decides.
    if (keep < 0)
        return 0.0;
    qint64 kept = keep == 0 ? 0 : digits.left(keep).toLongLong();
    const int first = digits.at(keep).unicode() - u'0';
    bool restNonZero = false;
    for (qsizetype i = keep + 1; i < digits.size(); ++i)
        restNonZero |= digits.at(i) != u'0';
    bool up = false;
    if (first > 5 || (first == 5 && restNonZero))
        up = true;
    else if (first == 5)
        up = halfEven ? (kept % 2 != 0) : true;
    if (up)
        ++kept;
    // The last kept digit stands for 10^-decimals, so kept counts those units.
    const double result = double(kept) / std::pow(10.0, decimals);
    if (result == 0.0)
        return 0.0;
    return value < 0 ? -result : result;
}

} // namespace

double roundHalfEven(double value, int decimals)
{
    return roundDecimal(value, decimals, true);
}

double roundHalfAway(double value, int decimals)
{
    return roundDecimal(value, decimals, false);
}

qint64 roundToWhole(double value)
{
    if (std::isnan(value))
        return 0;
    const double r = roundHalfEven(value, 0);
    // Results at or beyond the qint64 limits are clamped rather than converted; this includes
    // infinities, which roundDecimal passes through unchanged.
    if (r >= 9.2233720368547758e18)
        return std::numeric_limits<qint64>::max();
    if (r <= -9.2233720368547758e18)
        return std::numeric_limits<qint64>::min();
    return qint64(r);
}

qint64 intDiv(double dividend, double divisor)
{
    const qint64 a = roundToWhole(dividend);
    const qint64 b = roundToWhole(divisor);
    if (b == 0)
        throw std::domain_error("除数为零。");
    // The smallest qint64 divided by -1 would overflow, so the result is clamped to the largest.
    // E.g. intDiv(7.5, 2.5) rounds the operands to 8 and 2 (2.5 goes to the even 2) and gives 4.
    if (b == -1)
        return a == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -a;
    return a / b;
}

int lenB(const QString &text)
{
    return cp936Length(text);
}

QString left(const QString &text, int count)
{
    return leftChars(text, count);
}

QString mid(const QString &text, int start, int length)
{
    // Mid's 1-based start becomes 0-based, with a start below 1 counted as 1; a zero length gives
    // an empty text directly.
    return length == 0 ? QString() : midChars(text, qMax(start, 1) - 1, length);
}

QString right(const QString &text, int count)
{
    return rightChars(text, count);
}

QString joinDateBoxes(const QString &year, const QString &month, const QString &day)
{
    return year + u'-' + month + u'-' + day;
}

namespace {
// A part of a dashed date: blanks around it allowed, then 1 to maxDigits
// ASCII digits; -1 when it is anything else.
int datePart(const QString &part, int maxDigits, int *digitCount = nullptr)
{
    const QString t = part.trimmed();
    if (t.isEmpty() || t.size() > maxDigits)
        return -1;
    int v = 0;
    for (const QChar c : t) {
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c.unicode() - u'0');
    }
    if (digitCount)
        *digitCount = int(t.size());
    return v;
}
} // namespace

bool isDashedDate(const QString &text, QDate *date)
{
    const QStringList parts = text.split(u'-');
    if (parts.size() != 3)
        return false;
    int yearDigits = 0;
    int year = datePart(parts.at(0), 4, &yearDigits);
    const int month = datePart(parts.at(1), 2);
    const int day = datePart(parts.at(2), 2);
    if (year < 0 || month < 0 || day < 0)
        return false;
    // Only one- or two-digit years take a century, so "24-2-29" becomes 2024-02-29. A three- or
    // four-digit year below 100, such as "0099", is refused.
    if (yearDigits <= 2)
        year += year < 30 ? 2000 : 1900;
    else if (year < 100)
        return false;
    if (!QDate::isValid(year, month, day))
        return false;
    if (date)
        *date = QDate(year, month, day);
    return true;
}

bool dateFromBoxes(const QString &year, const QString &month, const QString &day, QDate *date)
{
    return isDashedDate(joinDateBoxes(year, month, day), date);
}

QString numberToText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Zero is caught first, so negative zero also prints as "0".
    if (value == 0.0)
        return QStringLiteral("0");
    const QString s = QString::number(value, 'g', 15);
    const qsizetype e = s.indexOf(u'e');
    if (e >= 0) {
        // 1e+16 -> 1E+16, 1.5e-07 -> 1.5E-07
        QString exponent = s.mid(e + 2);
        while (exponent.size() < 2)
            exponent.prepend(u'0');
        return s.left(e) + u'E' + s.at(e + 1) + exponent;
    }
    return s;
}

} // namespace tv
