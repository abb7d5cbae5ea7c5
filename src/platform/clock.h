#pragma once
// The program's one clock: every "now" and "today" of the system reads it, so
// tests can fix the time.
#include <QDate>
#include <QDateTime>

namespace tv {

class Clock {
public:
    static QDateTime now();   // local time, whole seconds
    // Now without its seconds: the time a box showing hours and minutes
    // takes from the clock, so a time saved as shown holds no seconds
    // nobody saw.
    static QDateTime nowToTheMinute();
    static QDate today();
    static QTime time();

    // Tests: the clock stands still at t until reset().
    static void setFixed(const QDateTime &t);
    static void reset();
    static bool isFixed();
};

} // namespace tv
