#include "data/yearnumbers.h"

#include "platform/asciidigits.h"
#include "platform/connection.h"
#include "platform/sqlitestatement.h"

#include <QSet>

namespace tv {

const NumberSeries kDecisionSeries{"sgdsrb", "kg2", "id", NumberForm::Serial};
const NumberSeries kApprovalSeries{"sgdsrb", "spbh", "id", NumberForm::Serial};
const NumberSeries kInspectionSeries{"sgdsrb", "cljykg", "id", NumberForm::YearSerial};
const NumberSeries kDeterminationSeries{"sgxxzb", "rdsbh", "sgbh", NumberForm::YearSerial};
const NumberSeries kTerminationSeries{"sgxxzb", "tjzjkg", "sgbh", NumberForm::YearSerial};
const NumberSeries kCaseSeries{"sgxxzb", "sgbh", "sgbh", NumberForm::YearSerial};

namespace {

constexpr int kSerialLength = 5;
constexpr int kYearLength = 4;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The numbers the other rows of the year hold, as numberText gives them.
QStringList otherNumbers(Connection &db, const NumberSeries &series, const QString &year,
                         const QVariant &ownKey)
{
    const QString column = QLatin1String(series.column);
    const QString key = QLatin1String(series.key);
    QString sql;
    QVariantList values;
    if (series.form == NumberForm::Serial) {
        sql = QStringLiteral("SELECT p.%1 FROM %2 p JOIN sgxxzb c ON c.sgbh=p.sgbh"
                             " WHERE c.textnd=? AND p.%3 IS NOT ? AND IFNULL(p.%1,'')<>''")
                  .arg(column, QLatin1String(series.table), key);
        values = {year, ownKey};
    } else {
        sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 IS NOT ? AND IFNULL(%1,'')<>''")
                  .arg(column, QLatin1String(series.table), key);
        values = {ownKey};
    }
    db.ensureOpen();
    db.finishStepReads();
    SqliteStatement statement(db.handle(), sql);
    statement.bindAll(values);
    QStringList numbers;
    while (statement.step())
        numbers << numberText(statement.columnValue(0));
    return numbers;
}

// The serial of a well-formed number of the year; nothing for any other.
std::optional<int> serialOf(const NumberSeries &series, const QString &year, const QString &number)
{
    if (!wellFormedNumber(series, number))
        return std::nullopt;
    if (series.form == NumberForm::YearSerial && !number.startsWith(year))
        return std::nullopt;
    return number.right(kSerialLength).toInt();
}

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
    return series.form == NumberForm::Serial ? kSerialLength : kYearLength + kSerialLength;
}

QString numberText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    QString text = asciiDigits(value.toString());
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text.at(from)))
        ++from;
    while (to > from && isBlank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

bool wellFormedNumber(const NumberSeries &series, const QString &number)
{
    return number.size() == numberLength(series) && isAsciiDigits(number);
}

QString wellFormedPattern(const NumberSeries &series)
{
    return QStringLiteral("[0-9]").repeated(numberLength(series));
}

QString numberWithSerial(const NumberSeries &series, const QString &year, int serial)
{
    const QString digits = QString::number(serial).rightJustified(kSerialLength, u'0');
    return series.form == NumberForm::Serial ? digits : year + digits;
}

bool numberTaken(Connection &db, const NumberSeries &series, const QString &year,
                 const QString &number, const QVariant &ownKey)
{
    const QString wanted = numberText(number);
    return !wanted.isEmpty() && otherNumbers(db, series, year, ownKey).contains(wanted);
}

int highestSerial(Connection &db, const NumberSeries &series, const QString &year, const QVariant &ownKey)
{
    return highestOf(series, year, otherNumbers(db, series, year, ownKey));
}

std::optional<QString> allocateNumber(Connection &db, const NumberSeries &series, const QString &year,
                                      const QVariant &ownKey)
{
    const QStringList numbers = otherNumbers(db, series, year, ownKey);
    const QSet<QString> taken(numbers.begin(), numbers.end());
    for (int serial = highestOf(series, year, numbers) + 1; serial <= kLastYearSerial; ++serial) {
        const QString number = numberWithSerial(series, year, serial);
        if (!taken.contains(number))
            return number;
    }
    return std::nullopt;
}

} // namespace tv
