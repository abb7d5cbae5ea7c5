#include "testregistry.h"

#include "platform/qtchinese.h"
#include "shell/guardedapplication.h"

#include <QStringList>
#include <QTest>
#include <cstdio>
#include <cstring>

namespace tvtest {
std::vector<RegisteredTest> &registry()
{
    static std::vector<RegisteredTest> tests;
    return tests;
}
} // namespace tvtest

// Runs every registered test class. A class name given as the first argument
// runs only that class; further arguments go to QTest (test functions, -v2 …).
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program runs: an escaped exception is shown, not fatal.
    tv::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tollvane"));
    // Qt's own texts as the program shows them.
    tv::installQtChineseTexts();

    const char *only = nullptr;
    std::vector<char *> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        bool isClass = false;
        for (const auto &t : tvtest::registry())
            if (std::strcmp(t.name, argv[i]) == 0)
                isClass = true;
        if (isClass && !only)
            only = argv[i];
        else
            args.push_back(argv[i]);
    }

    int failed = 0, run = 0;
    for (const auto &t : tvtest::registry()) {
        if (only && std::strcmp(only, t.name) != 0)
            continue;
        auto obj = t.make();
        const int rc = QTest::qExec(obj.get(), int(args.size()), args.data());
        ++run;
        if (rc != 0) {
            ++failed;
            std::fprintf(stderr, "FAILED: %s (%d)\n", t.name, rc);
        }
    }
    std::printf("%d classes run, %d failed\n", run, failed);
    return failed == 0 && run > 0 ? 0 : 1;
}
