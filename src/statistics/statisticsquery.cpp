#include "statistics/statisticsquery.h"

#include "platform/basic.h"

namespace tv {

StatisticsQuery statisticsQuery(const StatisticsConfig &config, int option,
                                const StatisticsCriteria &criteria)
{
    StatisticsQuery q;
    if (criteria.dateOff && criteria.numberOff) {
        q.request = StatisticsRequest::Skip;
        return q;
    }
    if (!criteria.numberOff && (criteria.fromNumber.isEmpty() || criteria.toNumber.isEmpty())) {
        q.request = StatisticsRequest::MissingNumbers;
        return q;
    }

    QString where = QStringLiteral("where ");
    if (!criteria.dateOff) {
        where += QStringLiteral("%1>=? and %1<?").arg(config.dateColumn);
        q.values << criteria.fromDate << criteria.toDate.addDays(1);
    }
    if (!criteria.numberOff) {
        if (!criteria.dateOff)
            where += QStringLiteral(" and ");
        where += QStringLiteral("val(sgbh)>=? and val(sgbh)<=?");
        q.values << val(criteria.fromNumber) << val(criteria.toNumber);
    }
    where += QLatin1Char(' ');

    // The count of a group's category values is the group's row count, or
    // 0 for the group of missing values. Counting it that way lets SQLite
    // work out the category once per row, for the group key only: several
    // categories are per-row look-ups or text functions in the view.
    const StatisticsOption &o = config.options.at(option);
    if (o.codeText) {
        // Count by stored code first, then merge the codes by their text:
        // the same groups, counts and order as grouping by the text column,
        // with one look-up per code instead of one per row. Codes without a
        // text join the group of missing values.
        const QString text = o.codeText(QStringLiteral("g.code"));
        q.sql = QStringLiteral("select %1 as %2,case when %1 is null then 0 else sum(g.n) end as %3"
                               " from (select %4 as code,count(*) as n from %5 %6 group by %4) g"
                               " group by %1")
                    .arg(text, o.heading, o.countHeading, o.codeColumn, config.view, where);
        return q;
    }
    q.sql = QStringLiteral("select %1 as %2,case when %1 is null then 0 else count(*) end as %3%4"
                           " from %5 %6 group by %1")
                .arg(o.column, o.heading, o.countHeading, config.furtherColumns, config.view,
                     where);
    return q;
}

} // namespace tv
