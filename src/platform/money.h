#pragma once
// The one money type of the system: a signed 64-bit count of
// ten-thousandths, as the old currency type held it. Amounts are added,
// compared and shown exactly; binary floating point is only the form a
// CURRENCY column is stored in (every amount of four decimals or fewer
// below about 900 billion goes there and back unchanged). Leaving the
// range throws std::overflow_error.
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <compare>
#include <optional>

namespace tv {

class Money {
public:
    Money() = default;
    static Money fromUnits(qint64 tenThousandths);
    static Money fromWhole(qint64 yuan);
    // Rounded to four decimals, halves to even.
    static Money fromDouble(double value);
    // A decimal text as typed: optional blanks and sign, digits, at most one
    // point; more than four decimals round half to even. Nothing when the
    // text is anything else (empty included).
    static std::optional<Money> fromText(const QString &text);
    // A stored value: Null or empty gives nothing; a number or a decimal
    // text its amount.
    static std::optional<Money> fromVariant(const QVariant &value);

    qint64 units() const { return m_units; }
    // The double nearest to the amount (what a CURRENCY column stores).
    double toDouble() const;
    // For binding into a CURRENCY column.
    QVariant toVariant() const { return toDouble(); }
    // What a CURRENCY column gives back for the amount. Every amount of
    // fifteen significant digits or fewer comes back as it went in; a longer
    // one may come back as another (922337203685476.99 as 922337203685477),
    // so a save compares the two before it writes.
    Money asStored() const { return fromDouble(toDouble()); }
    // "1234.5", "0.5", "-3", "0": no trailing zeros, never ".5".
    QString toString() const;
    // Exactly places decimals (0 to 4), rounded half to even: "1234.50".
    QString toFixed(int places) const;

    Money &operator+=(const Money &other);
    Money &operator-=(const Money &other);
    friend Money operator+(Money a, const Money &b) { return a += b; }
    friend Money operator-(Money a, const Money &b) { return a -= b; }
    Money operator-() const;
    Money times(qint64 factor) const;
    // Divided by a whole number, rounded to ten-thousandths, halves to even.
    Money dividedBy(qint64 divisor) const;
    auto operator<=>(const Money &other) const = default;

private:
    qint64 m_units = 0;
};

} // namespace tv
