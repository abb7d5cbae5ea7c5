#pragma once
// The one rule for the document numbers that run per year: decision and
// approval numbers (a five-digit serial; the year is the case year),
// determination, inspection, termination and case numbers (the four-digit
// year and a five-digit serial). A number is held at most once: stored
// numbers are read as the digits they show (full-width digits as ASCII,
// blanks dropped) and compared as text, never through an integer that a long
// number would overflow. Only well-formed numbers count toward the highest
// serial of a year, so a stray "9" or "abcde" never steers the allocation.
// Call the tests and the allocation inside the transaction that stores the
// number: the transaction holds the write lock, so another program cannot
// take the number in between.
#include <QString>
#include <QVariant>
#include <optional>

namespace tv {

class Connection;

enum class NumberForm {
    Serial,       // "00042": unique among the parties of the cases of one case year
    YearSerial,   // "202400042": unique in its table; its year is its first four digits
};

struct NumberSeries {
    const char *table;    // sgdsrb or sgxxzb
    const char *column;
    const char *key;      // the row's own id, so that a row never clashes with itself
    NumberForm form;
};

extern const NumberSeries kDecisionSeries;        // sgdsrb.kg2
extern const NumberSeries kApprovalSeries;        // sgdsrb.spbh
extern const NumberSeries kInspectionSeries;      // sgdsrb.cljykg
extern const NumberSeries kDeterminationSeries;   // sgxxzb.rdsbh
extern const NumberSeries kTerminationSeries;     // sgxxzb.tjzjkg
extern const NumberSeries kCaseSeries;            // sgxxzb.sgbh

constexpr int kLastYearSerial = 99999;

// The length a number of the series has: 5 or 9.
int numberLength(const NumberSeries &series);
// A stored or typed value as the number it shows: full-width digits as
// ASCII, white space around it (blanks, tabs, line breaks, the full-width
// blank) dropped; an empty text for Null.
QString numberText(const QVariant &value);
// A number of the series: ASCII digits of the series' length.
bool wellFormedNumber(const NumberSeries &series, const QString &number);

// The GLOB pattern of a well-formed number, for SQL that reads the highest
// stored number through an index.
QString wellFormedPattern(const NumberSeries &series);
// The number of the year with the given serial: "00042" or "202400042".
QString numberWithSerial(const NumberSeries &series, const QString &year, int serial);

// Whether a row other than ownKey holds number (a Null ownKey: any row).
// year is the case year for Serial numbers and unused for YearSerial ones.
bool numberTaken(Connection &db, const NumberSeries &series, const QString &year,
                 const QString &number, const QVariant &ownKey);

// The highest well-formed serial of the year held by a row other than
// ownKey; 0 when there is none.
int highestSerial(Connection &db, const NumberSeries &series, const QString &year,
                  const QVariant &ownKey = QVariant());

// The highest well-formed number of the years up to lastYear (YearSerial
// numbers, any row; an empty lastYear: any year); null when there is none.
// A number typed with a later year never steers this year's proposals.
QVariant highestNumber(Connection &db, const NumberSeries &series, const QString &lastYear = QString());

// The number after the highest serial of the year, passing over any number
// another row holds; nothing once the serials of the year are used up.
std::optional<QString> allocateNumber(Connection &db, const NumberSeries &series, const QString &year,
                                      const QVariant &ownKey);

} // namespace tv
