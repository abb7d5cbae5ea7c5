#pragma once
// The longest time the events waited for a turn while some long work ran.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

// The longest time between two turns of the events while it lives.
class TurnGaps {
public:
    TurnGaps()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_clock.restart());
        });
        m_clock.start();
        m_timer.start();
    }
    qint64 longestMs() { return std::max(m_longest, m_clock.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};
