#include "determination/determinationnumber.h"

#include "platform/connection.h"

#include <limits>

namespace tv {

namespace {

constexpr qint64 kLastSerial = 99999;

QString numberOf(const QString &caseYear, qint64 serial)
{
    return caseYear + QString::number(serial).rightJustified(5, u'0');
}

} // namespace

qint64 leadingNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    qint64 value = 0;
    for (; i < text.size() && text.at(i).isDigit(); ++i) {
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            return value;   // longer than any stored number can be
        value = value * 10 + text.at(i).digitValue();
    }
    return value;
}

bool determinationNumberTaken(Connection &db, const QString &caseYear, const QString &number,
                              const QString &caseNumber)
{
    const QVariant found = db.scalar(
        QStringLiteral("SELECT 1 FROM sgxxzb WHERE sgbh<>? AND IFNULL(rdsbh,'')<>''"
                       " AND ((CAST(substr(rdsbh,1,4) AS INTEGER)=? AND CAST(substr(rdsbh,5) AS INTEGER)=?)"
                       " OR CAST(rdsbh AS INTEGER)=?) LIMIT 1"),
        {caseNumber, leadingNumber(caseYear), leadingNumber(number.mid(4)), leadingNumber(number)});
    return found.isValid();
}

std::optional<QString> allocateDeterminationNumber(Connection &db, const QString &caseYear,
                                                   const QString &caseNumber)
{
    const QVariant highest = db.scalar(
        QStringLiteral("SELECT max(CAST(substr(rdsbh,5) AS INTEGER)) FROM sgxxzb"
                       " WHERE textnd=? AND IFNULL(rdsbh,'')<>''"),
        {caseYear});
    // A number typed by hand may hold the next serial of the year under
    // another form; such numbers are passed over.
    for (qint64 serial = highest.toLongLong() + 1; serial <= kLastSerial; ++serial) {
        const QString number = numberOf(caseYear, serial);
        if (!determinationNumberTaken(db, caseYear, number, caseNumber))
            return number;
    }
    return std::nullopt;
}

} // namespace tv
