#include "casefile/casenumbering.h"

#include "platform/basic.h"

namespace tv {

QString nextNumber(const QString &number)
{
    // Adding 1000000001 and dropping the leading "1" keeps the leading
    // zeros of a nine-digit number without any padding logic.
    return mid(numberToText(val(number) + 1000000001.0), 2, 9);
}

QString nextInYear(const QString &number)
{
    if (number.isEmpty() || right(number, 5) == QLatin1String("99999"))
        return QString();
    return nextNumber(number);
}

QString yearStart(int year)
{
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')) + QStringLiteral("00001");
}

bool pastYearCutoff(const QDate &today, int cutoffDay)
{
    return today.month() == 12 && today.day() > cutoffDay;
}

QString newCaseYear(const QDate &today, int cutoffDay)
{
    const int year = pastYearCutoff(today, cutoffDay) ? today.year() + 1 : today.year();
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

namespace {
bool isEmptyNumber(const QVariant &v)
{
    return v.isNull() || !v.isValid() || v.toString().isEmpty();
}

int yearOf(const QString &number)
{
    return int(val(left(number, 4)));
}

// The number after highest; a used-up year goes on at the start of the
// next year when that is not beyond lastYear, else there is none (empty).
QString nextAfterHighest(const QString &highest, int lastYear)
{
    const QString next = nextNumber(highest);
    if (right(next, 5) != QLatin1String("00000"))
        return next;
    const int year = yearOf(highest);
    return year < lastYear ? yearStart(year + 1) : QString();
}
} // namespace

QString proposeNumber(const QVariant &highest, const QDate &today, int cutoffDay,
                      const QString &question, const YesNoQuestion &ask)
{
    const int y = today.year();
    if (isEmptyNumber(highest))
        return yearStart(pastYearCutoff(today, cutoffDay) ? y + 1 : y);
    QString proposal = nextAfterHighest(highest.toString(), pastYearCutoff(today, cutoffDay) ? y + 1 : y);
    if (proposal.isEmpty())
        return proposal;
    const int p = yearOf(proposal);
    if (p < y) {
        if (ask(question))
            proposal = yearStart(y);
    } else if (p == y && pastYearCutoff(today, cutoffDay)) {
        if (ask(question))
            proposal = yearStart(y + 1);
    }
    return proposal;
}

QString proposeAfterDelete(const QVariant &highest, const QDate &today, const YesNoQuestion &ask)
{
    const int y = today.year();
    if (isEmptyNumber(highest))
        return yearStart(y);
    QString proposal = nextAfterHighest(highest.toString(), y);
    if (!proposal.isEmpty() && yearOf(proposal) < y && ask(kNewYearAfterDeleteQuestion))
        proposal = yearStart(y);
    return proposal;
}

QString proposalPastStored(const QString &proposal, const QString &year, const QVariant &highestOfYear)
{
    QString next = proposal.isEmpty() ? yearStart(yearOf(year)) : proposal;
    if (!isEmptyNumber(highestOfYear)) {
        const QString after = nextNumber(highestOfYear.toString());
        if (val(after) > val(next))
            next = after;
    }
    // Past the year's last serial the number would belong to the next year.
    if (left(next, 4) != year || right(next, 5) == QLatin1String("00000"))
        return QString();
    return next;
}

} // namespace tv
