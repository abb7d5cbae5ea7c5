// The progress of long work: the dialog's look, 取消 only while stopping is
// safe, the events turning during the work, and a long statement stopped by
// the cancel. Cancels are pressed by the test hook at counted points.
#include "common/testregistry.h"
#include "platform/apptitle.h"
#include "platform/longwork.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <sqlite3.h>

using namespace tv;

namespace {
// The progress dialog is found as a top-level widget by its object name. Returns null if no
// LongWork has created one.
QProgressDialog *progressDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("LongWorkProgress"))
            return qobject_cast<QProgressDialog *>(w);
    return nullptr;
}

// Returns true only for WorkCancelled. Other exceptions pass through to the test.
bool throwsCancelled(const std::function<void()> &f)
{
    // f is run at once, inside the try.
    try {
        f();
    } catch (const WorkCancelled &) {
        return true;
    }
    return false;
}
} // namespace

class LongWorkTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void dialogLook();
    void cancelOnlyWhileSafe();
    void closeBoxFollowsTheRule();
    void nestingAndNoWork();
    void eventsTurnDuringTheWork();
    void longStatementStopsOnCancel();
};

// The hook is cleared after every test, so the hook in longStatementStopsOnCancel cannot reach
// later tests.
void LongWorkTest::cleanup()
{
    LongWork::setTestHook({});
}

// The dialog is built when the LongWork is constructed, but it is not shown yet.
void LongWorkTest::dialogLook()
{
    // A true third argument starts the work with 取消 allowed, which gives the dialog its one
    // button.
    LongWork work(nullptr, QStringLiteral("正在进行数据备份..."), true);
    QProgressDialog *d = progressDialog();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), appTitle());
    QCOMPARE(d->windowModality(), Qt::ApplicationModal);
    QCOMPARE(d->labelText(), QStringLiteral("正在进行数据备份..."));
    QList<QPushButton *> buttons = d->findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.first()->text(), QStringLiteral("取消"));
    // Not shown for work that ends at once.
    QVERIFY(!work.dialogShown());

    // Turning cancelling off removes the button, and turning it back on restores exactly one.
    work.setCancellable(false);
    QVERIFY(d->findChildren<QPushButton *>().isEmpty());
    work.setCancellable(true);
    QCOMPARE(d->findChildren<QPushButton *>().size(), 1);
}

// A cancel asked for while cancelling is off is dropped, not stored for later.
void LongWorkTest::cancelOnlyWhileSafe()
{
    // The work starts with cancelling off, so the cancel() below does nothing.
    LongWork work(nullptr, QStringLiteral("工作"), false);
    work.cancel();
    QVERIFY(!work.cancelRequested());
    QVERIFY(!throwsCancelled([&] { work.progress(1, 10); }));

    // Once cancelling is on, a cancel is recorded. The next progress or step report throws
    // WorkCancelled.
    work.setCancellable(true);
    work.cancel();
    QVERIFY(throwsCancelled([&] { work.progress(2, 10); }));
    QVERIFY(throwsCancelled([&] { work.step(QStringLiteral("下一步")); }));
    // Withdrawing 取消 first honours the cancel already asked for.
    QVERIFY(throwsCancelled([&] { work.setCancellable(false); }));
}

// Closing the dialog or pressing Escape counts as a cancel only while cancelling is allowed.
void LongWorkTest::closeBoxFollowsTheRule()
{
    LongWork work(nullptr, QStringLiteral("工作"), false);
    QProgressDialog *d = progressDialog();
    QVERIFY(d);
    // A close and an Escape while cancelling is off leave no cancel request behind.
    d->close();
    QTest::keyClick(d, Qt::Key_Escape);
    QVERIFY(!work.cancelRequested());
    // After cancelling is switched on, the same close records a cancel request.
    work.setCancellable(true);
    d->close();
    QVERIFY(work.cancelRequested());
}

// current() follows the innermost live LongWork and goes back to the outer one when the inner one
// is destroyed.
void LongWorkTest::nestingAndNoWork()
{
    // With no LongWork alive, current() is null and the free report functions must be harmless.
    QCOMPARE(LongWork::current(), nullptr);
    // Without work the reports do nothing.
    workStep(QStringLiteral("x"));
    workProgress(1, 2);
    checkWorkCancelled();
    {
        // Both LongWork objects live on the stack, so the inner one is destroyed first, and
        // current() goes back to outer.
        LongWork outer(nullptr, QStringLiteral("外"), true);
        {
            // The free functions workStep and workProgress report to current(), which here is
            // inner.
            LongWork inner(nullptr, QStringLiteral("内"), true);
            QCOMPARE(LongWork::current(), &inner);
            workStep(QStringLiteral("第 1 页"));
            workProgress(3, 7);
            QCOMPARE(inner.label(), QStringLiteral("第 1 页"));
            // The outer work's count stays 0, because reports go only to the innermost work.
            QCOMPARE(inner.done(), 3);
            QCOMPARE(inner.total(), 7);
            QCOMPARE(outer.done(), 0);
        }
        QCOMPARE(LongWork::current(), &outer);
    }
    QCOMPARE(LongWork::current(), nullptr);
}

// Events are turned from inside progress reports only after a set interval has passed since the
// last turn.
void LongWorkTest::eventsTurnDuringTheWork()
{
    LongWork work(nullptr, QStringLiteral("工作"), true);
    bool turned = false;
    // The zero-delay timer can fire only when the event loop runs. Nothing here runs it except the
    // progress report.
    QTimer::singleShot(0, this, [&] { turned = true; });
    // Once an interval has passed, the next report turns the events.
    QThread::msleep(LongWork::kPumpIntervalMs + 10);
    // This report is the only point that can run the queued timer, so turned proves that events
    // were turned.
    work.progress(2, 3);
    QVERIFY(turned);
}

// A long SQLite statement is stopped by a cancel made from the test hook, while StatementProgress
// watches it.
void LongWorkTest::longStatementStopsOnCancel()
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(":memory:", &db), SQLITE_OK);
    // The recursive count to five million takes long enough for the hook to be called several
    // times.
    const char *longQuery = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000000)"
                            " SELECT count(*) FROM n";
    int turns = 0;
    // The hook runs each time the work turns. It cancels on the third turn, so the statement is
    // stopped partway.
    LongWork::setTestHook([&](LongWork &w) {
        if (++turns == 3)
            w.cancel();
    });
    // The work must allow cancelling, because a cancel() made while cancelling is off is dropped.
    LongWork work(nullptr, QStringLiteral("统计"), true);
    int rc;
    {
        // The guard is in force only inside this block. When it is destroyed, the statement is no
        // longer watched.
        const StatementProgress progress(db);
        rc = sqlite3_exec(db, longQuery, nullptr, nullptr, nullptr);
    }
    // The cancel stops sqlite3_exec with SQLITE_INTERRUPT, and cancelledStatement recognises that
    // code.
    QCOMPARE(rc, SQLITE_INTERRUPT);
    QVERIFY(cancelledStatement(rc));
    // At least three turns happened, so the stop came from the hook's cancel.
    QVERIFY(turns >= 3);
    // Without the guard the statement runs to its end.
    QCOMPARE(sqlite3_exec(db, longQuery, nullptr, nullptr, nullptr), SQLITE_OK);
    // The in-memory database is closed by hand, since nothing else owns it.
    sqlite3_close(db);
}

TV_REGISTER_TEST(LongWorkTest)
#include "tst_longwork.moc"
