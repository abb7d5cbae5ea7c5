/*
 * Checks the main window frmMain: menu captions and their placement, two popup menus kept off the
 * menu bar, items enabled by registered openers, the status bar panels, the login rule for 用户编辑,
 * and how child windows open, close and are listed. LoggingWindow appends its name to a shared
 * QStringList on every close request, so the tests can compare the exact order in which windows
 * are asked to close. showMainWithExitBackup builds a heap main window that deletes itself on
 * close, plus a backup runner that writes into the same log. initTestCase installs the form
 * tracker once so loadedForms() sees every window, and cleanup drops registered openers after each
 * test so one test's openers never enable items in the next.
 */
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "shellenv.h"

#include "app/application.h"

#include "shell/backupschedule.h"
#include "shell/frmlogina.h"
#include "shell/frmmain.h"
#include "shell/loadedforms.h"
#include "shell/menuregistry.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace tv;

namespace {
// A window that notes its own close handling.
class LoggingWindow : public QWidget {
public:
    // The object name is both the name written to the log and the window title.
    LoggingWindow(const QString &name, QStringList *log, QWidget *parent = nullptr)
        : QWidget(parent), m_log(log)
    {
        setObjectName(name);
        setWindowTitle(name);
    }
    // The window stays open when asked to close (a cell it refuses, a save
    // that failed).
    bool refusesToClose = false;

protected:
    // Every close request is logged, refused ones included, and accepting the event only when
    // refusesToClose is false is what keeps the window open.
    void closeEvent(QCloseEvent *e) override
    {
        m_log->append(objectName());
        e->setAccepted(!refusesToClose);
    }

private:
    // Not owned; each test declares its log before any window that writes to it, so the log
    // outlives them.
    QStringList *m_log;
};

// WA_DeleteOnClose lets closing the frame delete both the frame and its widget. show() is needed
// because a subwindow added to an area that is already visible stays hidden until shown.
QMdiSubWindow *addChild(frmMain &main, QWidget *w)
{
    QMdiSubWindow *sub = main.mdiArea()->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    return sub;
}

// The main window, shown, with a backup due at exit that notes itself in
// log (the runner stays until the test sets another), and one child window
// ListA.
frmMain *showMainWithExitBackup(tvtest::ShellEnv &env, QStringList &log)
{
    LoadSettings();
    env.writeFile(QStringLiteral("BackUp/dwor.ini"),
                  QStringLiteral("[DateBaseBackup]\nBackupKey=1\nBackupIndex=2\n[DateBase2]\nIndex=2\n"));
    // The runner captures log by reference. Tests replace it with an empty runner right after
    // triggering exit, so the lambda never outlives log. The expected entry at exit is "backup 2
    // 2".
    setScheduledBackupRunner([&log](int slot, int kind) {
        log << QStringLiteral("backup %1 %2").arg(slot).arg(kind);
    });
    // Created on the heap with WA_DeleteOnClose because a finished shut-down closes the main
    // window and deletes it; a stack object would be destroyed twice.
    auto *main = new frmMain;
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->show();
    addChild(*main, new LoggingWindow(QStringLiteral("ListA"), &log));
    return main;
}

QString menuTitleOf(QAction *item)
{
    // Returns the title of the first QMenu the action sits in, or an empty string if it belongs to
    // none.
    for (QObject *w : item->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(w))
            return menu->title();
    return QString();
}
} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFormTracker(); }
    void cleanup() { clearMenuOpeners(); }

    // The program's own icon, in every size it is drawn in, is what a
    // maximised child window of the main window shows.
    void programIconOnChildWindows()
    {
        const QIcon icon = programIcon();
        // The icon must carry exactly these four sizes in this order, and the 32×32 pixmap must
        // render.
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
        QVERIFY(!icon.pixmap(32, 32).toImage().isNull());
        // A child frame with no icon of its own shows the application icon, so matching cacheKey
        // shows the icon is the same one. The icon is reset afterwards so later tests do not
        // inherit it.
        QApplication::setWindowIcon(icon);
        QMdiArea area;
        QMdiSubWindow *child = area.addSubWindow(new QWidget);
        area.show();
        child->showMaximized();
        QCOMPARE(child->windowIcon().cacheKey(), icon.cacheKey());
        QApplication::setWindowIcon(QIcon());
    }

    void menuItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("menu");
        const QString file = QStringLiteral("文件(&F)");
        const QString stat = QStringLiteral("统计(&T)");
        // Both 统计 and 维护 use &T; rows compare the menu's title, never the mnemonic.
        const QString tools = QStringLiteral("维护(&T)");
        QTest::newRow("mnuWaedit") << "mnuWaedit" << "违章行为代码编辑" << file;
        QTest::newRow("mnuWaedit3") << "mnuWaedit3" << "事故主要原因编辑" << file;
        QTest::newRow("mnucllx") << "mnucllx" << "事故车型代码编辑" << file;
        QTest::newRow("mnuFileaa") << "mnuFileaa" << "数据维护" << file;
        QTest::newRow("mnuFilebb") << "mnuFilebb" << "数据备份" << file;
        QTest::newRow("mnuFileExit") << "mnuFileExit" << "退出(&X)" << file;
        QTest::newRow("mnuVAX") << "mnuVAX" << "交通事故处理" << "事故(&S)";
        QTest::newRow("mnuVAX1") << "mnuVAX1" << "交通事故查询" << "查询(&V)";
        QTest::newRow("mnuVAX2") << "mnuVAX2" << "事故当事人查询" << "查询(&V)";
        QTest::newRow("mnuVAX3") << "mnuVAX3" << "其它伤亡人员查询" << "查询(&V)";
        QTest::newRow("mnubbEdit") << "mnubbEdit" << "交通事故统计" << stat;
        QTest::newRow("mnubbEdit1") << "mnubbEdit1" << "事故当事人统计" << stat;
        QTest::newRow("mnubbEdit2") << "mnubbEdit2" << "其它伤亡人员统计" << stat;
        QTest::newRow("mnuToolsWGVI") << "mnuToolsWGVI" << "登录" << tools;
        QTest::newRow("mnuToolsEDIT") << "mnuToolsEDIT" << "修改密码" << tools;
        QTest::newRow("mnuToolsNEW") << "mnuToolsNEW" << "用户编辑" << tools;
        QTest::newRow("mnudycs") << "mnudycs" << "打印边距设置" << tools;
        QTest::newRow("mnuFilebar1") << "mnuFilebar1" << "" << file;
        QTest::newRow("mnuFilebar3") << "mnuFilebar3" << "" << file;
        QTest::newRow("mnuTools11") << "mnuTools11" << "" << tools;
    }
    void menuItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QString, menu);
        frmMain main;
        QCOMPARE(main.windowTitle(), QStringLiteral("Tollvane"));
        QAction *a = main.menuItem(item);
        QVERIFY(a);
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->isSeparator(), caption.isEmpty());
        QCOMPARE(menuTitleOf(a), menu);
        QVERIFY(a->isVisible());
    }

    void menuBarOrder()
    {
        frmMain main;
        QStringList titles;
        for (QAction *a : main.menuBar()->actions())
            titles << a->text();
        // The top-level menus must appear in exactly this order.
        QCOMPARE(titles, (QStringList{"文件(&F)", "事故(&S)", "查询(&V)", "统计(&T)", "维护(&T)"}));
    }

    void hiddenMenus()
    {
        frmMain main;
        QStringList grid;
        for (QAction *a : main.mnudddd()->actions())
            grid << a->objectName() + QLatin1Char('=') + (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(grid, (QStringList{"mnuddwhere=筛选", "mnuddstr1=-", "mnuddfindaa=查找",
                                    "mnuddfindbb=查找下一个", "mnuddbar2=-", "mnuddSortaa=升序排序",
                                    "mnuddSortbb=降序排序", "mnuddbar3=-", "mnuddSum=数据统计",
                                    "mnuddGrid=网格调整", "mnuddOdx=打印设置", "mnuddPrint=报表打印",
                                    "mnuddbar4=-", "mnuddclose=取消筛选/排序"}));
        QStringList title;
        for (QAction *a : main.mnucccc()->actions())
            title << a->objectName() + QLatin1Char('=') + a->text();
        QCOMPARE(title, (QStringList{"mnutitle(0)=标题字体", "mnutitle(1)=标题颜色"}));
        QCOMPARE(main.mnudddd()->title(), QStringLiteral("dd"));
        QCOMPARE(main.mnucccc()->title(), QStringLiteral("cc"));
        // Neither popup menu may hang from a menu bar entry.
        for (QAction *a : main.menuBar()->actions())
            QVERIFY(a->menu() != main.mnudddd() && a->menu() != main.mnucccc());
    }

    // An item is usable once its window registered an opener.
    void openerRegistry()
    {
        frmMain main;
        // MainForm points at the stack window only for this test and is reset to nullptr before
        // main is destroyed, so it never dangles.
        MainForm = &main;
        // Items with no opener are disabled, while 退出 and 登录 stay enabled without one.
        QVERIFY(!main.menuItem(QStringLiteral("mnuVAX1"))->isEnabled());
        QVERIFY(!main.menuItem(QStringLiteral("mnuToolsEDIT"))->isEnabled());
        QVERIFY(main.menuItem(QStringLiteral("mnuFileExit"))->isEnabled());
        QVERIFY(main.menuItem(QStringLiteral("mnuToolsWGVI"))->isEnabled());

        QList<QWidget *> owners;
        // The opener runs once per trigger and gets the main window as owner, so two triggers
        // record &main twice.
        registerMenuOpener(QStringLiteral("mnuVAX1"), [&](QWidget *owner) { owners << owner; });
        QVERIFY(main.menuItem(QStringLiteral("mnuVAX1"))->isEnabled());
        main.menuItem(QStringLiteral("mnuVAX1"))->trigger();
        main.menuItem(QStringLiteral("mnuVAX1"))->trigger();
        QCOMPARE(owners, (QList<QWidget *>{&main, &main}));
        // Clearing the openers disables the item again.
        clearMenuOpeners();
        QVERIFY(!main.menuItem(QStringLiteral("mnuVAX1"))->isEnabled());
        MainForm = nullptr;
    }

    void statusBar()
    {
        tvtest::ShellEnv env;
        frmMain main;
        main.show();
        QCOMPARE(main.panelText(1), QStringLiteral("状态"));
        QCOMPARE(main.panelText(3), QStringLiteral("2023-12-20"));
        QCOMPARE(main.panelText(4), QStringLiteral("9:05"));
        // After fixing the clock and refreshing, the date shows without zero padding (2024-1-2)
        // and the time drops its seconds (17:30:59 becomes 17:30).
        Clock::setFixed(QDateTime(QDate(2024, 1, 2), QTime(17, 30, 59)));
        main.refreshClockPanels();
        QCOMPARE(main.panelText(3), QStringLiteral("2024-1-2"));
        QCOMPARE(main.panelText(4), QStringLiteral("17:30"));

        // A list wrote its title; moving over the empty frame puts the credit back.
        main.setPanelText(1, QStringLiteral("事故当事人查询"));
        CurrentUserName = QStringLiteral("张三");
        QWidget *frame = main.mdiArea()->viewport();
        // A mouse move over the MDI viewport, the empty frame, restores panel 1 to the credit text
        // and puts the current user name into panel 2.
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), frame->mapToGlobal(QPointF(10, 10)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &move);
        QCOMPARE(main.panelText(1), QStringLiteral("     Parvex   "));
        QCOMPARE(main.panelText(2), QStringLiteral("张三"));
    }

    // 登录 from the menu: the 用户编辑 rule follows the logged-in group, and a
    // cancelled login keeps the user and applies the rule to that group.
    void userEditRule_data()
    {
        QTest::addColumn<QString>("name");   // empty: cancel
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("groupBefore");
        QTest::addColumn<QString>("userAfter");
        QTest::addColumn<bool>("visible");
        // A group 2 login hides 用户编辑, and a group 1 login shows it, whatever group was current
        // before.
        QTest::newRow("group 2 logs in") << "李四" << "b" << 1 << "李四" << false;
        QTest::newRow("group 1 logs in") << "张三" << "a" << 2 << "张三" << true;
        QTest::newRow("cancel as group 2") << "" << "" << 2 << "前任" << false;
        QTest::newRow("cancel as group 1") << "" << "" << 1 << "前任" << true;
        // A wrong password raises one warning box; the dialog is then cancelled, so the previous
        // user stays and group 2's rule still applies.
        QTest::newRow("wrong password keeps group 2") << "张三" << "A" << 2 << "前任" << false;
    }
    void userEditRule()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(int, groupBefore);
        QFETCH(QString, userAfter);
        QFETCH(bool, visible);
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        addUser(db, QStringLiteral("1"), QStringLiteral("张三"), 1, QStringLiteral("a"));
        addUser(db, QStringLiteral("2"), QStringLiteral("李四"), 2, QStringLiteral("b"));
        CurrentUserName = QStringLiteral("前任");
        CurrentUserGroup = groupBefore;
        frmMain main;

        tvtest::MessageBoxAnswerer answers;
        // Only the wrong-password row queues an answer, so allAnswered fails there if the warning
        // box never appeared.
        const bool wrong = name == QStringLiteral("张三") && password == QStringLiteral("A");
        if (wrong)
            answers.answer(QMessageBox::Ok);
        auto handler = tvtest::ModalWidgetHandler::forClass<Frmlogina>([&](Frmlogina *login) {
            if (name.isEmpty()) {
                // An empty name stands for cancelling with the dialog's SSCommand2 button.
                login->findChild<QPushButton *>(QStringLiteral("SSCommand2"))->click();
                return;
            }
            login->Text1()->setText(name);
            login->txtPassword()->setText(password);
            login->SSCommand1_Click();
            // After a failed attempt the dialog is cancelled as well, so its modal loop ends and
            // trigger() returns.
            if (!login->Ok())
                login->SSCommand2_Click();
        });
        main.menuItem(QStringLiteral("mnuToolsWGVI"))->trigger();
        // Confirms the login dialog was actually opened and handled.
        QVERIFY(handler->done());
        // The failure message adds every box text seen, to show which box was unexpected or
        // missing.
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure() + answers.texts().join(QLatin1Char('|'))));
        QCOMPARE(CurrentUserName, userAfter);
        QCOMPARE(main.menuItem(QStringLiteral("mnuToolsNEW"))->isVisible(), visible);
    }

    // The child windows close first, then the other loaded windows from the
    // most recent one, then the backup due at exit runs.
    void shutDownOrder()
    {
        tvtest::ShellEnv env;
        QStringList log;
        frmMain *main = showMainWithExitBackup(env, log);
        auto *dialog = new LoggingWindow(QStringLiteral("HiddenDialog"), &log);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        dialog->hide();
        addChild(*main, new LoggingWindow(QStringLiteral("ListB"), &log));
        auto *floating = new LoggingWindow(QStringLiteral("Floating"), &log);
        floating->setAttribute(Qt::WA_DeleteOnClose);
        floating->show();
        QVERIFY(loadedForms().contains(dialog));

        QSignalSpy done(main, &frmMain::shutDown);
        main->menuItem(QStringLiteral("mnuFileExit"))->trigger();
        // Runs right after the exit trigger so the runner holding a reference to log is dropped
        // before log goes out of scope.
        setScheduledBackupRunner({});
        QCOMPARE(done.count(), 1);
        // Child windows close newest first (ListB before ListA), then the other loaded windows
        // newest first (Floating before HiddenDialog), and the backup runs last.
        QCOMPARE(log, (QStringList{"ListB", "ListA", "Floating", "HiddenDialog", "backup 2 2"}));
        QCOMPARE(getSetting(kSettingsSection, kWadclongKey), QStringLiteral("0"));
        QVERIFY(loadedForms().isEmpty());
    }

    // A window that stays open when 退出 closes it stops the shut-down, as
    // 取消 at a question does: the program and that window stay, and no
    // backup runs.
    void shutDownStopsAtAWindowThatStays_data()
    {
        QTest::addColumn<bool>("child");
        QTest::newRow("a child window") << true;
        QTest::newRow("a window of its own") << false;
    }
    void shutDownStopsAtAWindowThatStays()
    {
        QFETCH(bool, child);
        tvtest::ShellEnv env;
        QStringList log;
        frmMain *main = showMainWithExitBackup(env, log);
        auto *staying = new LoggingWindow(QStringLiteral("Staying"), &log);
        staying->refusesToClose = true;
        if (child) {
            addChild(*main, staying);
        } else {
            staying->setAttribute(Qt::WA_DeleteOnClose);
            staying->show();
        }
        // The QPointers let the scope guard touch only windows that still exist if a check fails
        // halfway. The staying window is released first so that closing the main window can
        // finish.
        QPointer<LoggingWindow> stays(staying);
        QPointer<frmMain> program(main);
        const auto closeAll = qScopeGuard([&] {
            if (stays) {
                stays->refusesToClose = false;
                stays->close();
            }
            if (program)
                program->close();
        });
        QSignalSpy done(main, &frmMain::shutDown);
        main->menuItem(QStringLiteral("mnuFileExit"))->trigger();
        setScheduledBackupRunner({});
        QCOMPARE(done.count(), 0);
        QVERIFY(main->isVisible());
        QVERIFY(staying->isVisible());
        QVERIFY(loadedForms().contains(staying));
        QVERIFY(!log.contains(QStringLiteral("backup 2 2")));
        // Asked to close, in the order of the shut-down: the child windows
        // come before the windows of their own.
        QCOMPARE(log, child ? QStringList{"Staying"} : QStringList({"ListA", "Staying"}));
        staying->refusesToClose = false;
        // Once the window allows closing, a second close completes the shut-down: shutDown fires
        // once and no loaded form remains.
        main->close();
        QCOMPARE(done.count(), 1);
        QVERIFY(loadedForms().isEmpty());
    }

    // 数据维护 and 数据备份 first close every window but the main one.
    void maintenanceClosesOtherWindows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("数据维护") << "mnuFileaa";
        QTest::newRow("数据备份") << "mnuFilebb";
    }
    void maintenanceClosesOtherWindows()
    {
        QFETCH(QString, item);
        QStringList log;
        frmMain main;
        main.show();
        addChild(main, new LoggingWindow(QStringLiteral("List1"), &log));
        addChild(main, new LoggingWindow(QStringLiteral("List2"), &log));
        // The opener only logs, so the order shows both lists closed, newest first, before the
        // action ran.
        registerMenuOpener(item, [&](QWidget *) { log << QStringLiteral("action"); });
        main.menuItem(item)->trigger();
        QCOMPARE(log, (QStringList{"List2", "List1", "action"}));
        QVERIFY(main.isVisible());
        // The main window survives as the only loaded form.
        QCOMPARE(loadedForms(), (QList<QWidget *>{&main}));
    }

    // 违章行为代码编辑 brings the one open list forward instead of a second one.
    void violationListOnce()
    {
        QStringList log;
        frmMain main;
        main.show();
        int opened = 0;
        registerMenuOpener(QStringLiteral("mnuWaedit"), [&](QWidget *owner) {
            ++opened;
            // The owner passed to openers is the main window (as openerRegistry shows), so the
            // cast holds here.
            addChild(*static_cast<frmMain *>(owner), new LoggingWindow(QStringLiteral("FrmWaxylk"), &log));
        });
        main.menuItem(QStringLiteral("mnuWaedit"))->trigger();
        QMdiSubWindow *list = main.mdiArea()->activeSubWindow();
        addChild(main, new LoggingWindow(QStringLiteral("Other"), &log));
        QVERIFY(main.mdiArea()->activeSubWindow() != list);
        // The second trigger does not call the opener again; it makes the first list active once
        // more.
        main.menuItem(QStringLiteral("mnuWaedit"))->trigger();
        QCOMPARE(opened, 1);
        QCOMPARE(main.mdiArea()->activeSubWindow(), list);
    }

    // A child window closed from inside (its 关闭 or Esc call close()) takes
    // its frame along and the main title drops its name; the frame's own
    // close still runs the window's close handling once. Opening and
    // closing again leaves no frame behind either.
    void childWindowClosesWithItsFrame_data()
    {
        QTest::addColumn<bool>("frameless");
        QTest::addColumn<bool>("fromInside");
        QTest::newRow("framed, closed from inside") << false << true;
        QTest::newRow("frameless, closed from inside") << true << true;
        QTest::newRow("framed, frame closed") << false << false;
    }
    void childWindowClosesWithItsFrame()
    {
        QFETCH(bool, frameless);
        QFETCH(bool, fromInside);
        QStringList log;
        frmMain main;
        main.show();
        const QString title = main.windowTitle();
        // A second round shows that the first round left no frame behind to disturb the counts.
        for (int round = 1; round <= 2; ++round) {
            QPointer<LoggingWindow> form = new LoggingWindow(QStringLiteral("事故当事人查询"), &log);
            // The window opens maximised in a frame of its own.
            QPointer<QMdiSubWindow> sub = main.showChildWindow(form, frameless);
            QVERIFY(sub->isMaximized());
            QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
            // Only a framed window adds its name to the main title.
            QCOMPARE(main.windowTitle().contains(QStringLiteral("事故当事人查询")), !frameless);
            QVERIFY(fromInside ? form->close() : sub->close());
            // Waits while events are processed, because the frame and the window may be deleted
            // after close() returns.
            QTRY_VERIFY(!sub && !form);
            QVERIFY(main.mdiArea()->subWindowList().isEmpty());
            QCOMPARE(main.windowTitle(), title);
            // The log grows by one per round, so the close handling ran exactly once each time.
            QCOMPARE(log.size(), round);
        }
    }

    void windowList()
    {
        QStringList log;
        frmMain main;
        main.show();
        addChild(main, new LoggingWindow(QStringLiteral("交通事故查询"), &log));
        addChild(main, new LoggingWindow(QStringLiteral("事故当事人查询"), &log));
        QMenu *stat = main.findChild<QMenu *>(QStringLiteral("mnubb"));
        // Emitting aboutToShow rebuilds the window list without opening the menu.
        QMetaObject::invokeMethod(stat, "aboutToShow");
        QStringList texts;
        for (QAction *a : stat->actions())
            if (!a->isSeparator())
                texts << a->text();
        // Open child windows follow the fixed items as "&n title", numbered from 1 in the order
        // they were added; separators are skipped.
        QCOMPARE(texts, (QStringList{"交通事故统计", "事故当事人统计", "其它伤亡人员统计",
                                     "&1 交通事故查询", "&2 事故当事人查询"}));
    }
};

TV_REGISTER_TEST(MainWindowTest)
#include "tst_frmmain.moc"
