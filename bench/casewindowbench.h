#pragma once
// A case window on the 100,000-case fixture, loaded once, and the timing of
// entering one of its tabs; the tabs' registration is the caller's.
#include <benchmark/benchmark.h>

#include "programdatabase.h"

#include "casefile/frmvxlmcl.h"
#include "platform/clock.h"
#include "shell/appstate.h"

#include <functional>

// The window on the last case, which has parties in the fixture. Never
// destroyed: it would outlive the application object.
inline tv::Frmvxlmcl &loadedCaseWindow(const std::function<void()> &registerTabs)
{
    static tv::Frmvxlmcl *w = [&registerTabs] {
        programDatabase();
        // Before December of the fixture's last year: no new-year question.
        tv::Clock::setFixed(QDateTime(QDate(2023, 6, 1), QTime(9, 0)));
        tv::YearCutoffDay = 31;
        registerTabs();
        auto *window = new tv::Frmvxlmcl;
        window->Form_Load();
        return window;
    }();
    return *w;
}

// Entering tab state.range(0) from tab 立案, the whole tab switch timed.
inline void enterTab(benchmark::State &state, tv::Frmvxlmcl &w)
{
    const int tab = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        w.setCurrentTab(0);
        state.ResumeTiming();
        w.setCurrentTab(tab);
    }
    state.counters["parties"] = w.state().PartyCount;
}
