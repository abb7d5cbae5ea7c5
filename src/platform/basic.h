#pragma once
// The small Basic-language behaviours the system's texts rely on, each in one
// place: reading a number from the start of a text, rounding halves to the
// even neighbour, whole-number division, byte lengths in code page 936,
// 1-based Left/Mid/Right, strict dates from year, month and day boxes, and
// numbers written back as text.
#include <QDate>
#include <QString>
#include <QtGlobal>

namespace tv {

// The number the text begins with: leading blanks skipped, an optional sign,
// digits with at most one decimal point; 0 when there is none ("12ab" 12,
// " -3.5.1" -3.5, ".5" 0.5, "abc" 0).
double val(const QString &text);

// Rounds to the given number of decimals, a half going to the even neighbour
// (2.5 -> 2, 3.5 -> 4, 2.675 at 2 decimals -> 2.68 because the decimal text is
// what counts, not its binary rounding error).
double roundHalfEven(double value, int decimals = 0);
// Rounds half away from zero, as Format does (2.5 -> 3, -2.5 -> -3).
double roundHalfAway(double value, int decimals = 0);
// Whole number with halves to even (CInt/CLng). Values beyond the range of
// qint64 are clamped.
qint64 roundToWhole(double value);

// Whole-number division (Basic "\"): both operands rounded to whole numbers
// first, halves to even, then the quotient truncated toward zero.
// Throws std::domain_error when the rounded divisor is 0.
qint64 intDiv(double dividend, double divisor);

// Byte length in code page 936 (LenB of the old texts).
int lenB(const QString &text);

// Left, Mid and Right in characters, a surrogate pair being one (Mid's start
// is 1-based; a length below 0 means "to the end"). Out-of-range arguments give what fits, never a fault.
QString left(const QString &text, int count);
QString mid(const QString &text, int start, int length = -1);
QString right(const QString &text, int count);

// Year, month and day box texts joined with "-", as the windows build a date.
QString joinDateBoxes(const QString &year, const QString &month, const QString &day);
// Strict: true only for a real calendar date written as year-month-day with
// decimal parts (blanks around a part allowed; 2024-2-30 and month 13 are
// not dates). A year of one or two digits takes the century as Basic did
// (0-29 -> 2000s, 30-99 -> 1900s); otherwise years 100 to 9999. *date gets the
// date when given.
bool isDashedDate(const QString &text, QDate *date = nullptr);
bool dateFromBoxes(const QString &year, const QString &month, const QString &day,
                   QDate *date = nullptr);

// A number written back as text: up to 15 significant digits, no thousands
// separator, a 0 before the decimal point ("0.5", "-0.5"), whole numbers
// without a point ("12"); exponent form ("1E+16", "1E-07") only for very large
// or very small values.
QString numberToText(double value);

} // namespace tv
