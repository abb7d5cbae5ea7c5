#pragma once
// Presses 取消 of the current long work at a counted point: the n-th time
// the work reports while showing a given step (1: on reaching the step;
// 2 and on: its progress reports and the turns of its long statement).
// Never timed, so the point is the same on every run.
#include "platform/longwork.h"

#include <QString>

namespace tvtest {

class CancelAtCall {
public:
    CancelAtCall(const QString &step, int call) : m_step(step), m_call(call)
    {
        tv::LongWork::setTestHook([this](tv::LongWork &work) {
            if (work.label() == m_step && ++m_seen == m_call) {
                work.cancel();
                m_pressed = true;
            }
        });
    }
    ~CancelAtCall() { tv::LongWork::setTestHook({}); }
    CancelAtCall(const CancelAtCall &) = delete;
    CancelAtCall &operator=(const CancelAtCall &) = delete;

    // Whether the point was reached and 取消 pressed.
    bool pressed() const { return m_pressed; }

private:
    QString m_step;
    int m_call;
    int m_seen = 0;
    bool m_pressed = false;
};

} // namespace tvtest
