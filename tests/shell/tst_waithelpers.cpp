/*
 * Checks the wait-window helpers. It covers where the wait window is placed, in twips, and that
 * ShowWait reuses a single frmMessage and sets the hourglass while HideWait removes both. It also
 * checks that long text wraps yet stays vertically centred in a fixed-size window, that ShowError
 * shows a warning box and restores the pointer, and that SetTopMost toggles the stay-on-top flag
 * without resizing. Message boxes are answered through tvtest::MessageBoxAnswerer, so no box waits
 * for a user.
 */
#include "common/msgboxhelper.h"
#include "common/testregistry.h"

#include "platform/connection.h"
#include "platform/twips.h"
#include "shell/errorhelpers.h"
#include "shell/frmmessage.h"
#include "shell/waithelpers.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace tv;

class WaitHelpersTest : public QObject {
    Q_OBJECT
private slots:
    // QTest runs cleanup after every test function, so a test that fails part-way still leaves no
    // wait window or override cursor for the next one.
    void cleanup()
    {
        HideWait();
        setNormalPointer();
    }

    // The x coordinate centres the window across the screen width, and the y coordinate centres it
    // within the top 85% of the screen height. For example, (15360 - 5340) / 2 = 5010, and 11520 *
    // 0.85 = 9792, then (9792 - 900) / 2 = 4446.
    void placement_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("topLeft");
        // 1024 x 768 at 15 twips a pixel.
        QTest::newRow("example screen") << QSize(15360, 11520) << QSize(5340, 900) << QPoint(5010, 4446);
        QTest::newRow("1280 x 1024") << QSize(19200, 15360) << QSize(5340, 900) << QPoint(6930, 6078);
        // 1130 x 0.85 = 960.5 rounds to the even 960; odd sizes drop the half.
        QTest::newRow("odd sizes") << QSize(1001, 1130) << QSize(301, 901) << QPoint(350, 30);
        QTest::newRow("1150 x 0.85 = 977.5 -> 978") << QSize(100, 1150) << QSize(100, 100) << QPoint(0, 439);
        // No clamping to the screen: (3000 - 5340) / 2 gives x = -1170, while 2000 * 0.85 = 1700
        // and (1700 - 900) / 2 gives y = 400.
        QTest::newRow("window larger than screen") << QSize(3000, 2000) << QSize(5340, 900) << QPoint(-1170, 400);
    }
    void placement()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, window);
        QFETCH(QPoint, topLeft);
        QCOMPARE(waitPlacementTwips(screen, window), topLeft);
    }

    // One wait window at a time, its text replaced; the hourglass goes with it.
    void showAndHide()
    {
        ShowWait(QStringLiteral("正在导入系统数据,请稍候..."));
        frmMessage *w = waitWindow();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(isHourglassPointer());
        QCOMPARE(w->lblMsg()->text(), QStringLiteral("正在导入系统数据,请稍候..."));
        // The window size is fixed at 5340 by 900 twips, converted to pixels, whatever the
        // message.
        QCOMPARE(w->size(), QSize(twipsToPixels(5340), twipsToPixels(900)));

        ShowWait(QStringLiteral("正在进行数据库压缩与整理..."));
        QCOMPARE(waitWindow(), w);
        QCOMPARE(w->lblMsg()->text(), QStringLiteral("正在进行数据库压缩与整理..."));
        // Counts every top-level frmMessage to prove the second ShowWait did not open another
        // window beside the reused one.
        int waitWindows = 0;
        for (QWidget *t : QApplication::topLevelWidgets())
            waitWindows += qobject_cast<frmMessage *>(t) ? 1 : 0;
        QCOMPARE(waitWindows, 1);

        HideWait();
        QVERIFY(!waitWindow());
        QVERIFY(!isHourglassPointer());
        QVERIFY(!QApplication::overrideCursor());
        // HideWait with no window shown must be harmless and still leave no override cursor.
        HideWait();   // nothing loaded: only the pointer
        QVERIFY(!QApplication::overrideCursor());
    }

    void longTextStaysCentred()
    {
        ShowWait(QStringLiteral("正在导入市直驾驶员市区违章详细信息,请稍候...正在导入市直驾驶员市区违章详细信息,"
                                "请稍候...正在导入市直驾驶员市区违章详细信息,请稍候..."));
        frmMessage *w = waitWindow();
        QLabel *lbl = w->lblMsg();
        QLabel *img = w->imgMsg();
        // The label keeps a fixed width of 4110 twips, so the long text wraps to more than two
        // lines. Label and image are each centred by halving the window's leftover height.
        QCOMPARE(lbl->width(), twipsToPixels(4110));
        QVERIFY(lbl->height() > 2 * lbl->fontMetrics().height());
        QCOMPARE(lbl->y(), (w->height() - lbl->height()) / 2);
        QCOMPARE(img->y(), (w->height() - img->height()) / 2);
        QCOMPARE(w->size(), QSize(twipsToPixels(5340), twipsToPixels(900)));
    }

    // The error box restores the pointer and shows even an empty description.
    void showError_data()
    {
        QTest::addColumn<QString>("description");
        QTest::newRow("text") << QStringLiteral("数据库已损坏");
        QTest::newRow("empty") << QString();
    }
    void showError()
    {
        QFETCH(QString, description);
        // A wait is shown first so the test can see ShowError clear the hourglass.
        ShowWait(QStringLiteral("*"));
        // The answer is queued before ShowError because the box is modal; allAnswered then proves
        // the box really appeared.
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        ShowError(DbError(description));
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        const auto box = answers.last();
        QCOMPARE(box.text, description);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.caption, QStringLiteral("Tollvane"));
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(!QApplication::overrideCursor());
    }

    void topMostKeepsGeometry()
    {
        QWidget w;
        w.setGeometry(40, 50, 300, 200);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect before = w.geometry();
        // Changing window flags in Qt hides a widget, so the test also checks that the widget is
        // still visible. Only the size is compared, since the position may move.
        SetTopMost(1, &w);
        QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(w.isVisible());
        QCOMPARE(w.geometry().size(), before.size());
        SetTopMost(0, &w);
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(w.geometry().size(), before.size());
    }
};

TV_REGISTER_TEST(WaitHelpersTest)
#include "tst_waithelpers.moc"
