/*
 * A process-wide optional fixed time overrides the system clock. Every reading goes through now(),
 * which cuts the milliseconds off the live time, so today() and time() agree with it and with a
 * fixed clock.
 */
#include "platform/clock.h"

#include <optional>

namespace tv {

namespace {
std::optional<QDateTime> &fixedTime()
{
    static std::optional<QDateTime> t;
    return t;
}

QDateTime wholeSeconds(QDateTime t)
{
    const QTime time = t.time();
    t.setTime(QTime(time.hour(), time.minute(), time.second()));
    return t;
}
} // namespace

QDateTime Clock::now()
{
    // A fixed time is returned exactly as set, without being cut to whole seconds.
    if (fixedTime())
        return *fixedTime();
    return wholeSeconds(QDateTime::currentDateTime());
}

QDateTime Clock::nowToTheMinute()
{
    QDateTime t = now();
    // QTime(hour, minute) leaves seconds and milliseconds at zero, whether now() gave a live or a
    // fixed time.
    t.setTime(QTime(t.time().hour(), t.time().minute()));
    return t;
}

QDate Clock::today()
{
    return now().date();
}

QTime Clock::time()
{
    return now().time();
}

void Clock::setFixed(const QDateTime &t)
{
    fixedTime() = t;
}

void Clock::reset()
{
    fixedTime().reset();
}

bool Clock::isFixed()
{
    return fixedTime().has_value();
}

} // namespace tv
