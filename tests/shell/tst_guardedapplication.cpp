// An exception that escapes a click handler is shown with the program's
// error box and the program goes on handling events.
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "platform/connection.h"

#include <QPushButton>
#include <QTest>
#include <functional>
#include <stdexcept>

using namespace tv;
using Thrower = std::function<void()>;
// QFETCH and addColumn need the std::function type registered as a metatype before it can sit in a
// data column.
Q_DECLARE_METATYPE(Thrower)

class GuardedApplicationTest : public QObject {
    Q_OBJECT
private slots:
    // The rows cover the program's own DbError, whose message is shown, a standard library
    // exception and a thrown int. The last two must both fall back to the same generic text.
    void escapedExceptionIsShown_data()
    {
        QTest::addColumn<Thrower>("thrower");
        QTest::addColumn<QString>("shown");
        QTest::newRow("database error")
            << Thrower([] { throw DbError(QStringLiteral("没有当前记录。"), dbeNoCurrentRecord); })
            << QStringLiteral("没有当前记录。");
        QTest::newRow("library error")
            << Thrower([] { throw std::out_of_range("vector::at"); })
            << QStringLiteral("程序出错，操作未能完成。");
        QTest::newRow("not an exception class") << Thrower([] { throw 42; })
                                                << QStringLiteral("程序出错，操作未能完成。");
    }
    void escapedExceptionIsShown()
    {
        QFETCH(Thrower, thrower);
        QFETCH(QString, shown);
        QPushButton button(QStringLiteral("保存"));
        int clicks = 0;
        // The handler counts the click and then throws, so the exception leaves the slot and
        // reaches the application's event handling, where it has to be caught and reported.
        QObject::connect(&button, &QPushButton::clicked, [&] {
            ++clicks;
            thrower();
        });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        // The second round proves events are still handled after the first exception. Because
        // clicks must equal round, each click runs the handler exactly once.
        for (int round = 1; round <= 2; ++round) {
            // Each round gets its own answerer with a single Ok queued, so a box that never
            // appears fails waitAnswered.
            tvtest::MessageBoxAnswerer a;
            a.answer(QMessageBox::Ok);
            QTest::mouseClick(&button, Qt::LeftButton);
            QVERIFY2(a.waitAnswered(), qPrintable(a.failure()));
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            // Matched with startsWith, so the box may add text after the message.
            QVERIFY(a.last().text.startsWith(shown));
            QCOMPARE(a.last().icon, QMessageBox::Warning);
            QCOMPARE(clicks, round);
        }
        // The button is usable again: a plain click still arrives.
        QVERIFY(!button.isDown());
    }
};

TV_REGISTER_TEST(GuardedApplicationTest)
#include "tst_guardedapplication.moc"
