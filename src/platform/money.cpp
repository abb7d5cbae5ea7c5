#include "platform/money.h"

#include "platform/basic.h"

#include <QLocale>

#include <cmath>
#include <stdexcept>

namespace tv {

namespace {

constexpr double kLimit = 922337203685477.5807;
constexpr qint64 kExactUnits = qint64(1) << 53;
[[noreturn]] void overflow() { throw std::overflow_error("溢出"); }

qint64 checkedAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        overflow();
    return sum;
}

// q rounded from q + r/d, halves to even (d > 0).
qint64 roundQuotient(qint64 q, qint64 r, qint64 d)
{
    const qint64 twice = 2 * (r < 0 ? -r : r);
    const bool up = twice > d || (twice == d && (q % 2 != 0));
    if (!up)
        return q;
    return checkedAdd(q, r < 0 ? -1 : 1);
}

} // namespace

Money Money::fromUnits(qint64 tenThousandths)
{
    Money m;
    m.m_units = tenThousandths;
    return m;
}

Money Money::fromWhole(qint64 yuan)
{
    return fromUnits(1).times(yuan).times(10000);
}

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > kLimit)
        overflow();
    // Beyond 2^53 ten-thousandths the scaled double is no longer exact: read
    // the shortest decimal that gives the stored double back, which is the
    // amount that was stored ("12345678902234.56").
    if (std::fabs(value) >= kExactUnits / 10000.0)
        return fromText(QString::number(value, 'f', QLocale::FloatingPointShortest)).value_or(Money());
    // Round the decimal text to four places, then count ten-thousandths.
    return fromUnits(qint64(std::llround(roundHalfEven(value, 4) * 10000.0)));
}

double Money::toDouble() const
{
    // Up to 2^53 the units and the division are exact to the last bit; past
    // it the decimal text is read, rounded once to the nearest double.
    if (m_units >= -kExactUnits && m_units <= kExactUnits)
        return double(m_units) / 10000.0;
    return toString().toDouble();
}

std::optional<Money> Money::fromText(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        negative = t.at(i++) == u'-';
    qint64 units = 0;
    int decimals = -1;   // digits after the point; -1 before it
    int digits = 0;
    qint64 rest = 0;     // digits beyond the fourth decimal, as a fraction of restScale
    qint64 restScale = 1;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == u'.') {
            if (decimals >= 0)
                return std::nullopt;
            decimals = 0;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int d = c.unicode() - u'0';
        ++digits;
        if (decimals >= 4) {
            if (restScale < 1000000000000000LL) {
                rest = rest * 10 + d;
                restScale *= 10;
            }
            continue;
        }
        if (__builtin_mul_overflow(units, qint64(10), &units))
            overflow();
        units = checkedAdd(units, d);
        if (decimals >= 0)
            ++decimals;
    }
    if (digits == 0)
        return std::nullopt;
    for (int k = qMax(decimals, 0); k < 4; ++k)
        if (__builtin_mul_overflow(units, qint64(10), &units))
            overflow();
    units = roundQuotient(units, rest, restScale);
    return fromUnits(negative ? -units : units);
}

std::optional<Money> Money::fromVariant(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return fromWhole(value.toLongLong());
    case QMetaType::QString:
        return fromText(value.toString());
    default:
        return fromDouble(value.toDouble());
    }
}

QString Money::toFixed(int places) const
{
    places = qBound(0, places, 4);
    qint64 scale = 1;
    for (int k = places; k < 4; ++k)
        scale *= 10;
    const qint64 v = roundQuotient(m_units / scale, m_units % scale, scale);
    // Digits of |v| without going through a negative minimum.
    const quint64 a = v < 0 ? quint64(0) - quint64(v) : quint64(v);
    quint64 pow = 1;
    for (int k = 0; k < places; ++k)
        pow *= 10;
    QString out = v < 0 ? QStringLiteral("-") : QString();
    out += QString::number(a / pow);
    if (places > 0)
        out += u'.' + QStringLiteral("%1").arg(a % pow, places, 10, QLatin1Char('0'));
    return out;
}

QString Money::toString() const
{
    QString s = toFixed(4);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

Money &Money::operator+=(const Money &other)
{
    m_units = checkedAdd(m_units, other.m_units);
    return *this;
}

Money &Money::operator-=(const Money &other)
{
    qint64 d = 0;
    if (__builtin_sub_overflow(m_units, other.m_units, &d))
        overflow();
    m_units = d;
    return *this;
}

Money Money::operator-() const
{
    return Money() - *this;
}

Money Money::times(qint64 factor) const
{
    qint64 p = 0;
    if (__builtin_mul_overflow(m_units, factor, &p))
        overflow();
    return fromUnits(p);
}

Money Money::dividedBy(qint64 divisor) const
{
    if (divisor == 0)
        throw std::domain_error("除数为零");
    if (divisor < 0)
        return (-*this).dividedBy(-divisor);
    return fromUnits(roundQuotient(m_units / divisor, m_units % divisor, divisor));
}

} // namespace tv
