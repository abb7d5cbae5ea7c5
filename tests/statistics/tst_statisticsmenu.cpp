// The menu 统计(&T): each item opens a new statistics window, maximised and
// modal over the main window, whose title goes to status panel 1; Esc and
// 关闭 close it.
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "statsenv.h"

#include "shell/frmmain.h"
#include "shell/menuregistry.h"
#include "statistics/statisticsopeners.h"
#include "statistics/statisticswindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace tv;
using tvtest::StatsEnv;

class StatisticsMenuTest : public QObject {
    Q_OBJECT
private slots:
    void newModalWindowPerClick_data();
    void newModalWindowPerClick();
};

void StatisticsMenuTest::newModalWindowPerClick_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("className");
    QTest::newRow("交通事故统计") << "mnubbEdit" << "Frmnhxjia" << "tv::Frmnhxjia";
    QTest::newRow("事故当事人统计") << "mnubbEdit1" << "Frmfueerb" << "tv::Frmfueerb";
    QTest::newRow("其它伤亡人员统计") << "mnubbEdit2" << "Frmfueerb2" << "tv::Frmfueerb2";
}

void StatisticsMenuTest::newModalWindowPerClick()
{
    QFETCH(QString, item);
    QFETCH(QString, formName);
    QFETCH(QString, className);
    StatsEnv env;
    frmMain main;
    MainForm = &main;
    main.show();
    clearMenuOpeners();
    registerStatisticsOpeners();
    QVERIFY(hasMenuOpener(item));

    QList<QPointer<StatisticsWindow>> opened;
    // The first window closes by Esc in a number box, the second by 关闭.
    for (int click = 0; click < 2; ++click) {
        bool checked = false;
        auto handler = tvtest::ModalWidgetHandler::forClass<StatisticsWindow>([&](StatisticsWindow *w) {
            opened << w;
            // A failed check leaves the lambda early; the window must still go.
            const auto closer = qScopeGuard([w] {
                if (w->isVisible())
                    w->reject();
            });
            QCOMPARE(w->objectName(), formName);
            QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
            QVERIFY(w->isModal());
            QVERIFY(w->isMaximized());
            QCOMPARE(w->parentWidget(), &main);
            QApplication::setActiveWindow(w);
            QTRY_COMPARE(main.panelText(1), w->SSPanel1()->text());
            if (click == 0)
                QTest::keyClick(w->Text1(0), Qt::Key_Escape);
            else
                w->SSCommand(1)->click();
            checked = true;
        });
        menuOpener(item)(&main);
        QVERIFY(handler->done());
        QVERIFY(checked);
    }
    // Each click made its own window, gone once closed.
    QCOMPARE(opened.size(), 2);
    QVERIFY(!opened.at(0) && !opened.at(1));

    main.setPanelText(1, QString());
    MainForm = nullptr;
    clearMenuOpeners();
}

TV_REGISTER_TEST(StatisticsMenuTest)
#include "tst_statisticsmenu.moc"
