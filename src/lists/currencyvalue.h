#pragma once
// The fixed-point total of the column statistic and the report summary: a
// signed 64-bit count of ten-thousandths; every value taken in is rounded to
// four decimals (halves to even). Leaving the range throws
// std::overflow_error, as the old currency type did.
#include <QtGlobal>

namespace tv {

class CurrencyValue {
public:
    CurrencyValue() = default;
    static CurrencyValue fromDouble(double value);

    CurrencyValue &operator+=(const CurrencyValue &other);
    double toDouble() const { return double(m_units) / 10000.0; }
    qint64 units() const { return m_units; }
    auto operator<=>(const CurrencyValue &other) const = default;

private:
    qint64 m_units = 0;
};

} // namespace tv
