#pragma once
// The body of main() for a benchmark program that builds windows: headless
// unless a platform is named; `prepare` builds the data outside the timings.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>

inline int runWidgetBenchmarks(int argc, char **argv, const std::function<void()> &prepare = {})
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (prepare)
        prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
