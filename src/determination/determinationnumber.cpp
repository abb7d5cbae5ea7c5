/*
 * Reads the leading integer of a text and passes number tests and allocation to the shared
 * year-number routines under the determination series.
 */
#include "determination/determinationnumber.h"

#include "data/yearnumbers.h"

#include <limits>

namespace tv {

qint64 leadingNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    qint64 value = 0;
    // QChar::isDigit accepts Unicode decimal digits, which digitValue turns into their values.
    for (; i < text.size() && text.at(i).isDigit(); ++i) {
        // Stops before value*10+9 could pass the qint64 maximum and returns the digits read so
        // far.
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            return value;   // longer than any stored number can be
        value = value * 10 + text.at(i).digitValue();
    }
    return value;
}

bool determinationNumberTaken(Connection &db, const QString &caseYear, const QString &number,
                              const QString &caseNumber)
{
    return numberTaken(db, kDeterminationSeries, caseYear, number, caseNumber);
}

std::optional<QString> allocateDeterminationNumber(Connection &db, const QString &caseYear,
                                                   const QString &caseNumber)
{
    return allocateNumber(db, kDeterminationSeries, caseYear, caseNumber);
}

} // namespace tv
