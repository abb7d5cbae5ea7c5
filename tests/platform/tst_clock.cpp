// The program's clock: fixed by tests, real otherwise.
#include "common/testregistry.h"
#include "platform/clock.h"

#include <QTest>

using namespace tv;

class ClockTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function, so a fixed time set by one test never reaches the next.
    void cleanup() { Clock::reset(); }
    void fixedTimeStandsStill();
    void resetReturnsToTheRealTime();
};

void ClockTest::fixedTimeStandsStill()
{
    const QDateTime t(QDate(2023, 12, 31), QTime(23, 59, 59));
    Clock::setFixed(t);
    QVERIFY(Clock::isFixed());
    QCOMPARE(Clock::now(), t);
    // A 20 ms wait must not move a fixed clock.
    QTest::qWait(20);
    QCOMPARE(Clock::now(), t);
    QCOMPARE(Clock::today(), QDate(2023, 12, 31));
    QCOMPARE(Clock::time(), QTime(23, 59, 59));

    // A second setFixed moves it, as a test stepping over midnight does.
    Clock::setFixed(t.addSecs(1));
    QCOMPARE(Clock::today(), QDate(2024, 1, 1));
}

void ClockTest::resetReturnsToTheRealTime()
{
    Clock::setFixed(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    Clock::reset();
    QVERIFY(!Clock::isFixed());
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime now = Clock::now();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    QVERIFY(now >= before && now <= after);
    // now() is expected to drop milliseconds even from the real time.
    QCOMPARE(now.time().msec(), 0);
}

TV_REGISTER_TEST(ClockTest)
#include "tst_clock.moc"
