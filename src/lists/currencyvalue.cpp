/*
 * Builds CurrencyValue from a double and adds two of them, throwing std::overflow_error with the
 * message 溢出 instead of going out of range.
 */
#include "lists/currencyvalue.h"

#include "platform/basic.h"

#include <cmath>
#include <stdexcept>

namespace tv {

namespace {
// The largest magnitude whose count of ten-thousandths still fits in a qint64; NaN and infinities
// are refused with it.
constexpr double kLimit = 922337203685477.5807;
[[noreturn]] void overflow() { throw std::overflow_error("溢出"); }
} // namespace

CurrencyValue CurrencyValue::fromDouble(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > kLimit)
        overflow();
    CurrencyValue c;
    // Round the decimal text to four places, then count ten-thousandths.
    c.m_units = qint64(std::llround(roundHalfEven(value, 4) * 10000.0));
    return c;
}

CurrencyValue &CurrencyValue::operator+=(const CurrencyValue &other)
{
    qint64 sum = 0;
    // The sum is checked before m_units is changed.
    if (__builtin_add_overflow(m_units, other.m_units, &sum))
        overflow();
    m_units = sum;
    return *this;
}

} // namespace tv
