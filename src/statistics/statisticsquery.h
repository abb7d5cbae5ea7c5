#pragma once
// The statement of one statistics run, free of widgets: the window's view,
// the chosen category and the criteria of the two check boxes give the
// select text and its bound values. Nothing typed reaches the SQL text.
#include "statistics/statisticsconfig.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace tv {

// The criteria as the left panel holds them. A ticked box switches its
// range off.
struct StatisticsCriteria {
    bool dateOff = false;     // SSCheck1(0) "日期" ticked
    bool numberOff = true;    // SSCheck1(1) "编号" ticked
    QDate fromDate;           // DTPicker1(0)
    QDate toDate;             // DTPicker1(1), taken through the whole day
    QString fromNumber;       // Text1(0)
    QString toNumber;         // Text1(1)
};

enum class StatisticsRequest {
    Skip,             // both boxes ticked: nothing happens
    MissingNumbers,   // "编号" clear and a number box exactly empty
    Run,
};

struct StatisticsQuery {
    StatisticsRequest request = StatisticsRequest::Run;
    QString sql;
    QVariantList values;
};

// The statement for option (an index into config.options). Dates bind as
// the from-day and the day after the to-day (upper bound exclusive);
// numbers bind as the leading number of each box (0 when there is none),
// both bounds inclusive.
StatisticsQuery statisticsQuery(const StatisticsConfig &config, int option,
                                const StatisticsCriteria &criteria);

} // namespace tv
