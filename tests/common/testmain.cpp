#include "testregistry.h"

#include "platform/qtchinese.h"
#include "shell/guardedapplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tvtest {
std::vector<RegisteredTest> &registry()
{
    static std::vector<RegisteredTest> tests;
    return tests;
}
} // namespace tvtest

namespace {

// A message box nobody answers would hold its test in exec() for ever: after
// a while it fails the running test and is closed as with Esc, so the run
// goes on. The helpers that answer boxes do so long before this.
constexpr int kUnansweredMs = 15000;

void watchUnansweredBoxes(QApplication &app)
{
    auto *timer = new QTimer(&app);
    auto seen = std::make_shared<QPointer<QMessageBox>>();
    auto since = std::make_shared<QDeadlineTimer>();
    QObject::connect(timer, &QTimer::timeout, [seen, since] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            *seen = nullptr;
            return;
        }
        if (seen->data() != box) {
            *seen = box;
            *since = QDeadlineTimer(kUnansweredMs);
            return;
        }
        if (!since->hasExpired())
            return;
        *seen = nullptr;
        const QByteArray why = "A message box was left unanswered: " + box->text().toUtf8();
        QTest::qFail(why.constData(), __FILE__, __LINE__);
        if (QAbstractButton *esc = box->escapeButton())
            esc->click();
        else
            box->reject();
    });
    timer->start(500);
}

} // namespace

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
    watchUnansweredBoxes(app);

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
