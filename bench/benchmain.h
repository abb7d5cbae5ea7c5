#pragma once
// The body of main() for a benchmark program without windows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

inline int runBenchmarks(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
