#pragma once
// The body of main() for a benchmark program that builds windows: headless
// unless a platform is named; `prepare` builds the data outside the timings.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>

// A benchmark measures the work, never a question: a message box or dialog
// that opens during a run would wait for good for an answer nobody gives, so
// the program says which one came and ends as failed.
inline void endAtAnyQuestion()
{
    auto *watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, [] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        const auto *box = qobject_cast<QMessageBox *>(modal);
        const QString what = box ? box->text() : modal->windowTitle();
        std::fprintf(stderr, "A benchmark stopped at a question it cannot answer: %s\n", qPrintable(what));
        std::fflush(stderr);
        std::_Exit(1);
    });
    watch->start(500);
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
