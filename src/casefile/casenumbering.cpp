#include "casefile/casenumbering.h"

#include "platform/basic.h"

namespace tv {

QString nextNumber(const QString &number)
{
    // Adding 1000000001 and dropping the leading "1" keeps the leading
    // zeros of a nine-digit number without any padding logic.
    return mid(numberToText(val(number) + 1000000001.0), 2, 9);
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
} // namespace

QString proposeNumber(const QVariant &highest, const QDate &today, int cutoffDay,
                      const QString &question, const YesNoQuestion &ask)
{
    const int y = today.year();
    if (isEmptyNumber(highest))
        return yearStart(pastYearCutoff(today, cutoffDay) ? y + 1 : y);
    QString proposal = nextNumber(highest.toString());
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
    QString proposal = nextNumber(highest.toString());
    if (yearOf(proposal) < y && ask(kNewYearAfterDeleteQuestion))
        proposal = yearStart(y);
    return proposal;
}

QString proposalPastStored(const QString &proposal, const QVariant &highestOfYear)
{
    if (isEmptyNumber(highestOfYear))
        return proposal;
    const QString after = nextNumber(highestOfYear.toString());
    return val(after) > val(proposal) ? after : proposal;
}

} // namespace tv
