#pragma once
// The accident time as the mediation forms print it after "事故时间":
// numbers without leading zeros, the hour 0 to 23, the units between blanks
// (the determination's papers print it without blanks, under another name).
#include <QDateTime>
#include <QString>

namespace tv {

inline QString spacedAccidentTimeText(const QDateTime &t)
{
    return QStringLiteral("%1  年  %2  月  %3  日  %4  时  %5  分")
        .arg(t.date().year())
        .arg(t.date().month())
        .arg(t.date().day())
        .arg(t.time().hour())
        .arg(t.time().minute());
}

} // namespace tv
