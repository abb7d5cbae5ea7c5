#pragma once
// The body of main() for a benchmark program that builds windows: headless
// unless a platform is named; `prepare` builds the data outside the timings.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

// A benchmark measures the work, never a question: a message box that stays
// open with nobody to answer it would wait for good, so the program says
// which one it is and ends as failed. A benchmark that answers its own
// questions (with a timer of its own) closes them long before; a modal
// progress window of long work is not a question.
inline void endAtAnyQuestion()
{
    constexpr qint64 kUnansweredMs = 30000;
    auto *watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, [] {
        static QPointer<QMessageBox> seen;
        static QElapsedTimer open;
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box != seen) {
            seen = box;
            open.start();
            return;
        }
        if (!box || open.elapsed() < kUnansweredMs)
            return;
        std::fprintf(stderr, "A benchmark stopped at a question nobody answers: %s\n", qPrintable(box->text()));
        std::fflush(stderr);
        std::_Exit(1);
    });
    watch->start(1000);
}

inline int runWidgetBenchmarks(int argc, char **argv, const std::function<void()> &prepare = {})
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    endAtAnyQuestion();
    if (prepare)
        prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
