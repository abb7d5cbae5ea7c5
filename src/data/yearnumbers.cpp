/*
 * Allocates and checks the per-year document numbers by pairing SQL over well-formed stored values
 * with a C++ pass over the irregular ones. Every query starts from otherRows, which leaves out the
 * caller's own row and, for Serial numbers, joins the case table to keep only one case year.
 * Well-formed numbers are matched with GLOB on a fixed-length digit pattern, so SQL can read them
 * through the column's index. The remaining texts are read back, normalized by storedNumber and
 * compared as text. allocateNumber climbs from highestSerial and stops at the first number that
 * numberTaken reports free.
 */
#include "data/yearnumbers.h"

#include "platform/asciidigits.h"
#include "platform/connection.h"
#include "platform/sqlitestatement.h"

namespace tv {

// Decision, approval and inspection numbers sit in party rows keyed by id. The other three sit in
// case rows keyed by the case number sgbh, which is itself the case series.
const NumberSeries kDecisionSeries{"sgdsrb", "kg2", "id", NumberForm::Serial};
const NumberSeries kApprovalSeries{"sgdsrb", "spbh", "id", NumberForm::Serial};
const NumberSeries kInspectionSeries{"sgdsrb", "cljykg", "id", NumberForm::YearSerial};
const NumberSeries kDeterminationSeries{"sgxxzb", "rdsbh", "sgbh", NumberForm::YearSerial};
const NumberSeries kTerminationSeries{"sgxxzb", "tjzjkg", "sgbh", NumberForm::YearSerial};
const NumberSeries kCaseSeries{"sgxxzb", "sgbh", "sgbh", NumberForm::YearSerial};

namespace {

// A serial is always padded to five digits; a YearSerial number puts the four-digit year in front,
// giving nine.
constexpr int kSerialLength = 5;
constexpr int kYearLength = 4;

// A stored value as the number it stands for: a digits-only serial shorter
// than five digits, as an earlier version stored it ("9"), is the serial it
// shows (00009).
QString storedNumber(const NumberSeries &series, const QVariant &value)
{
    // Only Serial texts are padded: "9" becomes "00009". A short YearSerial text such as "12"
    // stays as it is, so it never equals a nine-digit number. Non-digit text like "abc" is
    // returned unchanged.
    const QString text = numberText(value);
    if (series.form == NumberForm::Serial && text.size() < kSerialLength && isAsciiDigits(text))
        return text.rightJustified(kSerialLength, u'0');
    return text;
}

// The FROM and WHERE of the rows other than ownKey (of the case year for
// Serial numbers), with their values; callers add their own conditions.
struct OtherRows {
    QString from;
    QVariantList values;
};
// For Serial, %2 takes the table and %3 the key, and the values bind as year, then ownKey. IS NOT
// is used instead of <> so that a Null ownKey excludes no row with a key.
OtherRows otherRows(const NumberSeries &series, const QString &year, const QVariant &ownKey)
{
    const QString column = QLatin1String(series.column);
    const QString table = QLatin1String(series.table);
    const QString key = QLatin1String(series.key);
    if (series.form == NumberForm::Serial)
        return {QStringLiteral(" FROM %2 p JOIN sgxxzb c ON c.sgbh=p.sgbh WHERE c.textnd=? AND p.%3 IS NOT ?")
                    .arg(table, key),
                {year, ownKey}};
    return {QStringLiteral(" FROM %1 p WHERE p.%2 IS NOT ?").arg(table, key), {ownKey}};
}

// The stored texts of the other rows that are not well formed, as
// storedNumber gives them: a blank or a line break around a number, a short
// serial. Well-formed numbers are left to SQL, which reads them through the
// column's index.
QStringList otherIrregularNumbers(Connection &db, const NumberSeries &series, const QString &year,
                                  const QVariant &ownKey)
{
    // Keeps only values that are non-empty and fail the GLOB pattern. Null and empty values are
    // skipped, so they never count as taken.
    OtherRows rows = otherRows(series, year, ownKey);
    const QString sql = QStringLiteral("SELECT p.%1").arg(QLatin1String(series.column)) + rows.from
                        + QStringLiteral(" AND IFNULL(p.%1,'')<>'' AND p.%1 NOT GLOB ?")
                              .arg(QLatin1String(series.column));
    rows.values << wellFormedPattern(series);
    // The connection is opened, and pending stepped reads are finished, before a raw statement is
    // prepared on its handle.
    db.ensureOpen();
    db.finishStepReads();
    SqliteStatement statement(db.handle(), sql);
    statement.bindAll(rows.values);
    QStringList numbers;
    while (statement.step())
        numbers << storedNumber(series, statement.columnValue(0));
    return numbers;
}

// The highest well-formed number of the year stored as it is; null when none.
QVariant highestWellFormed(Connection &db, const NumberSeries &series, const QString &year,
                           const QVariant &ownKey)
{
    // max() over equal-length digit texts gives the numeric maximum, because such texts sort like
    // numbers.
    OtherRows rows = otherRows(series, year, ownKey);
    QString sql = QStringLiteral("SELECT max(p.%1)").arg(QLatin1String(series.column)) + rows.from
                  + QStringLiteral(" AND p.%1 GLOB ?").arg(QLatin1String(series.column));
    rows.values << wellFormedPattern(series);
    // Serial numbers are already limited to the case year by the join. YearSerial numbers are
    // limited by range instead: year 2024 gives 202400000 to 202499999.
    if (series.form == NumberForm::YearSerial) {
        sql += QStringLiteral(" AND p.%1 BETWEEN ? AND ?").arg(QLatin1String(series.column));
        rows.values << year + QStringLiteral("00000") << year + QStringLiteral("99999");
    }
    return db.scalar(sql, rows.values);
}

// The serial of a well-formed number of the year; nothing for any other.
std::optional<int> serialOf(const NumberSeries &series, const QString &year, const QString &number)
{
    // The serial is the last five digits: 202400042 and 00042 both give 42. A YearSerial number of
    // another year gives nothing.
    if (!wellFormedNumber(series, number))
        return std::nullopt;
    if (series.form == NumberForm::YearSerial && !number.startsWith(year))
        return std::nullopt;
    return number.right(kSerialLength).toInt();
}

// Numbers without a serial count as 0, so a list holding only unusable texts gives 0.
int highestOf(const NumberSeries &series, const QString &year, const QStringList &numbers)
{
    int highest = 0;
    for (const QString &n : numbers)
        highest = qMax(highest, serialOf(series, year, n).value_or(0));
    return highest;
}

} // namespace

int numberLength(const NumberSeries &series)
{
    // Gives 5 for Serial and 9 for YearSerial.
    return series.form == NumberForm::Serial ? kSerialLength : kYearLength + kSerialLength;
}

QString numberText(const QVariant &value)
{
    // Null and invalid values both give an empty text, which numberTaken treats as never taken.
    if (!value.isValid() || value.isNull())
        return QString();
    return trimWhiteSpace(asciiDigits(value.toString()));
}

bool wellFormedNumber(const NumberSeries &series, const QString &number)
{
    return number.size() == numberLength(series) && isAsciiDigits(number);
}

QString wellFormedPattern(const NumberSeries &series)
{
    // Produces five or nine [0-9] classes, so GLOB matches exactly that many ASCII digits and
    // nothing else.
    return QStringLiteral("[0-9]").repeated(numberLength(series));
}

QString numberWithSerial(const NumberSeries &series, const QString &year, int serial)
{
    // Serial 42 gives "00042". With year 2024, a YearSerial number gives "202400042".
    const QString digits = QString::number(serial).rightJustified(kSerialLength, u'0');
    return series.form == NumberForm::Serial ? digits : year + digits;
}

bool numberTaken(Connection &db, const NumberSeries &series, const QString &year,
                 const QString &number, const QVariant &ownKey)
{
    // The wanted number is normalized the same way as stored values, so full-width or padded input
    // still matches. The irregular scan runs only when the indexed equality query finds nothing,
    // because of the ||.
    const QString wanted = numberText(number);
    if (wanted.isEmpty())
        return false;
    OtherRows rows = otherRows(series, year, ownKey);
    rows.values << wanted;
    const QString sql = QStringLiteral("SELECT 1") + rows.from
                        + QStringLiteral(" AND p.%1=? LIMIT 1").arg(QLatin1String(series.column));
    return db.scalar(sql, rows.values).isValid()
           || otherIrregularNumbers(db, series, year, ownKey).contains(wanted);
}

int highestSerial(Connection &db, const NumberSeries &series, const QString &year, const QVariant &ownKey)
{
    // The indexed maximum is combined with the irregular texts. If SQL's max is 202400040 but a
    // row holds " 202400050", the trimmed text yields 50, and that wins.
    const QVariant stored = highestWellFormed(db, series, year, ownKey);
    const int wellFormed = stored.isNull() ? 0 : serialOf(series, year, stored.toString()).value_or(0);
    return qMax(wellFormed, highestOf(series, year, otherIrregularNumbers(db, series, year, ownKey)));
}

QVariant highestNumber(Connection &db, const NumberSeries &series, const QString &lastYear)
{
    const QString column = QLatin1String(series.column);
    // Well-formed numbers compare as text in year order.
    const QString bound = lastYear.isEmpty() ? QString() : lastYear + QStringLiteral("99999");
    // No year and a Null ownKey take every row of the table.
    OtherRows rows = otherRows(series, QString(), QVariant());
    QString sql = QStringLiteral("SELECT max(p.%1)").arg(column) + rows.from
                  + QStringLiteral(" AND p.%1 GLOB ?").arg(column);
    rows.values << wellFormedPattern(series);
    // The bound keeps typed later years out: lastYear 2024 gives 202499999, so 202500001 is
    // ignored.
    if (!bound.isEmpty()) {
        sql += QStringLiteral(" AND p.%1 <= ?").arg(column);
        rows.values << bound;
    }
    QVariant highest = db.scalar(sql, rows.values);
    // An irregular text that trims to a well-formed number within the bound can still be the
    // highest, by text comparison.
    for (const QString &n : otherIrregularNumbers(db, series, QString(), QVariant()))
        if (wellFormedNumber(series, n) && (bound.isEmpty() || n <= bound)
            && (highest.isNull() || n > highest.toString()))
            highest = n;
    return highest;
}

std::optional<QString> allocateNumber(Connection &db, const NumberSeries &series, const QString &year,
                                      const QVariant &ownKey)
{
    // Steps past any number another row already holds, including one normalized from an irregular
    // text. Gives nothing once serial 99999 is passed.
    for (int serial = highestSerial(db, series, year, ownKey) + 1; serial <= kLastYearSerial; ++serial) {
        const QString number = numberWithSerial(series, year, serial);
        if (!numberTaken(db, series, year, number, ownKey))
            return number;
    }
    return std::nullopt;
}

} // namespace tv
