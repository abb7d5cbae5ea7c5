/*
 * Builds the main MDI window: menus whose items are QActions identified by object name, two hidden
 * pop-up menus, and a four-panel status bar. Every item made by addItem calls openItem with its
 * name. openItem handles exit and login itself and otherwise runs the opener that menuOpener
 * returns for that name; refreshMenuStates disables items that have no opener. Closing the window
 * first settles unsaved work and closes the child windows, newest first. Only then does
 * runShutDown save a setting, run the exit backup, stop the clock and emit shutDown, guarded by
 * m_shutDownDone so it runs once.
 */
#include "shell/frmmain.h"

#include "platform/clock.h"
#include "platform/controlarray.h"
#include "platform/dateformats.h"
#include "platform/userstore.h"
#include "shell/appstate.h"
#include "shell/backupschedule.h"
#include "shell/frmlogina.h"
#include "shell/loadedforms.h"
#include "shell/menuregistry.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>

namespace tv {

namespace {
// Shown in panel 1 whenever the mouse moves over the MDI area.
const QString kCredit = QStringLiteral("     Parvex   ");

// Items that work without a registered opener.
bool isBuiltIn(const QString &name)
{
    // openItem handles these two names itself, so refreshMenuStates enables them even when no
    // opener is registered.
    return name == QLatin1String("mnuFileExit") || name == QLatin1String("mnuToolsWGVI");
}
} // namespace

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tollvane"));

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    // Mouse tracking makes the viewport send MouseMove without a button held, and the filter
    // installed next uses those events to refresh panels 1 and 2.
    m_mdi->viewport()->setMouseTracking(true);
    m_mdi->viewport()->installEventFilter(this);
    setCentralWidget(m_mdi);

    QMenuBar *bar = menuBar();
    QMenu *file = bar->addMenu(QStringLiteral("文件(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    addItem(file, QStringLiteral("mnuWaedit"), QStringLiteral("违章行为代码编辑"));
    addItem(file, QStringLiteral("mnuWaedit3"), QStringLiteral("事故主要原因编辑"));
    addItem(file, QStringLiteral("mnucllx"), QStringLiteral("事故车型代码编辑"));
    addSeparator(file, QStringLiteral("mnuFilebar1"));
    addItem(file, QStringLiteral("mnuFileaa"), QStringLiteral("数据维护"));
    addItem(file, QStringLiteral("mnuFilebb"), QStringLiteral("数据备份"));
    addSeparator(file, QStringLiteral("mnuFilebar3"));
    addItem(file, QStringLiteral("mnuFileExit"), QStringLiteral("退出(&X)"));

    QMenu *accident = bar->addMenu(QStringLiteral("事故(&S)"));
    accident->setObjectName(QStringLiteral("mnuAccident"));
    addItem(accident, QStringLiteral("mnuVAX"), QStringLiteral("交通事故处理"));

    QMenu *query = bar->addMenu(QStringLiteral("查询(&V)"));
    query->setObjectName(QStringLiteral("mnuQuery"));
    addItem(query, QStringLiteral("mnuVAX1"), QStringLiteral("交通事故查询"));
    addItem(query, QStringLiteral("mnuVAX2"), QStringLiteral("事故当事人查询"));
    addItem(query, QStringLiteral("mnuVAX3"), QStringLiteral("其它伤亡人员查询"));

    // 统计(&T) also lists the open child windows.
    m_statMenu = bar->addMenu(QStringLiteral("统计(&T)"));
    m_statMenu->setObjectName(QStringLiteral("mnubb"));
    addItem(m_statMenu, QStringLiteral("mnubbEdit"), QStringLiteral("交通事故统计"));
    addItem(m_statMenu, QStringLiteral("mnubbEdit1"), QStringLiteral("事故当事人统计"));
    addItem(m_statMenu, QStringLiteral("mnubbEdit2"), QStringLiteral("其它伤亡人员统计"));
    // The window list is rebuilt each time the menu opens, so it matches the child windows present
    // at that moment.
    connect(m_statMenu, &QMenu::aboutToShow, this, &frmMain::fillWindowList);

    QMenu *tools = bar->addMenu(QStringLiteral("维护(&T)"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    addItem(tools, QStringLiteral("mnuToolsWGVI"), QStringLiteral("登录"));
    addItem(tools, QStringLiteral("mnuToolsEDIT"), QStringLiteral("修改密码"));
    addItem(tools, QStringLiteral("mnuToolsNEW"), QStringLiteral("用户编辑"));
    addSeparator(tools, QStringLiteral("mnuTools11"));
    addItem(tools, QStringLiteral("mnudycs"), QStringLiteral("打印边距设置"));

    // Never in the menu bar: the list windows pop these up. Their items only
    // carry object names here; the grid machinery connects them.
    m_grid = new QMenu(QStringLiteral("dd"), this);
    // The items of both hidden menus are made with plain addAction rather than addItem, so
    // triggering them never reaches openItem.
    m_grid->setObjectName(QStringLiteral("mnudddd"));
    m_grid->addAction(QStringLiteral("筛选"))->setObjectName(QStringLiteral("mnuddwhere"));
    addSeparator(m_grid, QStringLiteral("mnuddstr1"));
    m_grid->addAction(QStringLiteral("查找"))->setObjectName(QStringLiteral("mnuddfindaa"));
    m_grid->addAction(QStringLiteral("查找下一个"))->setObjectName(QStringLiteral("mnuddfindbb"));
    addSeparator(m_grid, QStringLiteral("mnuddbar2"));
    m_grid->addAction(QStringLiteral("升序排序"))->setObjectName(QStringLiteral("mnuddSortaa"));
    m_grid->addAction(QStringLiteral("降序排序"))->setObjectName(QStringLiteral("mnuddSortbb"));
    addSeparator(m_grid, QStringLiteral("mnuddbar3"));
    m_grid->addAction(QStringLiteral("数据统计"))->setObjectName(QStringLiteral("mnuddSum"));
    m_grid->addAction(QStringLiteral("网格调整"))->setObjectName(QStringLiteral("mnuddGrid"));
    m_grid->addAction(QStringLiteral("打印设置"))->setObjectName(QStringLiteral("mnuddOdx"));
    m_grid->addAction(QStringLiteral("报表打印"))->setObjectName(QStringLiteral("mnuddPrint"));
    addSeparator(m_grid, QStringLiteral("mnuddbar4"));
    m_grid->addAction(QStringLiteral("取消筛选/排序"))->setObjectName(QStringLiteral("mnuddclose"));

    m_title = new QMenu(QStringLiteral("cc"), this);
    m_title->setObjectName(QStringLiteral("mnucccc"));
    m_title->addAction(QStringLiteral("标题字体"))->setObjectName(arrayMemberName(QStringLiteral("mnutitle"), 0));
    m_title->addAction(QStringLiteral("标题颜色"))->setObjectName(arrayMemberName(QStringLiteral("mnutitle"), 1));

    QStatusBar *status = statusBar();
    status->setObjectName(QStringLiteral("sbStatusBar"));
    // Panel 0 takes the spare width (stretch 1, at least 200 pixels); the others keep at least 90.
    // Object names run Panels1 to Panels4, the same one-based numbers that panelText uses.
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(arrayMemberName(QStringLiteral("Panels"), i + 1));
        m_panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_panels[i]->setMinimumWidth(i == 0 ? 200 : 90);
        status->addWidget(m_panels[i], i == 0 ? 1 : 0);
    }
    m_panels[0]->setText(QStringLiteral("状态"));

    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &frmMain::refreshClockPanels);
    m_clockTimer->start();
    // Called once directly so the date and time panels are filled before the first timeout, one
    // second later.
    refreshClockPanels();

    // Runs last, once every item exists.
    refreshMenuStates();
}

frmMain::~frmMain()
{
    // The global is cleared only when it points at this window, so another registered main window
    // is left alone.
    if (MainForm == this)
        MainForm = nullptr;
}

QAction *frmMain::addItem(QMenu *menu, const QString &objectName, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(objectName);
    // objectName is captured by value, so each action opens its own item.
    connect(a, &QAction::triggered, this, [this, objectName] { openItem(objectName); });
    return a;
}

QAction *frmMain::addSeparator(QMenu *menu, const QString &objectName)
{
    QAction *a = menu->addSeparator();
    a->setObjectName(objectName);
    return a;
}

QAction *frmMain::menuItem(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}

QString frmMain::panelText(int panel) const
{
    // Panels count from 1: panelText(3) reads m_panels[2], the date; 0, 5 and other out-of-range
    // numbers give an empty string.
    return (panel >= 1 && panel <= 4) ? m_panels[panel - 1]->text() : QString();
}

void frmMain::setPanelText(int panel, const QString &text)
{
    if (panel >= 1 && panel <= 4)
        m_panels[panel - 1]->setText(text);
}

void frmMain::refreshClockPanels()
{
    const QDateTime now = Clock::now();
    m_panels[2]->setText(formatShortDate(now.date()));
    // The hour has no leading zero, for example 9:05.
    m_panels[3]->setText(now.time().toString(QStringLiteral("H:mm")));
}

void frmMain::refreshMenuStates()
{
    // findChildren searches recursively, so the items of every menu in the bar are reached.
    for (QMenu *menu : menuBar()->findChildren<QMenu *>()) {
        if (menu == m_grid || menu == m_title)
            continue;
        for (QAction *a : menu->actions()) {
            // Separators, unnamed actions and the window-list entries keep their own state.
            if (a->isSeparator() || a->objectName().isEmpty() || m_windowListActions.contains(a))
                continue;
            a->setEnabled(isBuiltIn(a->objectName()) || hasMenuOpener(a->objectName()));
        }
    }
}

void frmMain::applyUserEditRule()
{
    // The item is hidden rather than disabled; loginFromMenu runs this again after every login,
    // with the group that login left behind.
    if (QAction *a = menuItem(QStringLiteral("mnuToolsNEW")))
        a->setVisible(CurrentUserGroup != 2);
}

void frmMain::openItem(const QString &name)
{
    if (name == QLatin1String("mnuFileExit")) {
        // Exit goes through close(), so the shut-down checks in closeEvent still apply.
        close();
        return;
    }
    if (name == QLatin1String("mnuToolsWGVI")) {
        loginFromMenu();
        return;
    }
    if (name == QLatin1String("mnuWaedit")) {
        // One violation-code list at a time: bring the open one forward.
        for (QWidget *w : loadedForms()) {
            if (w->objectName() == QLatin1String("FrmWaxylk")) {
                if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
                    m_mdi->setActiveSubWindow(sub);
                else
                    w->activateWindow();
                w->raise();
                w->setFocus();
                return;
            }
        }
    }
    // Compaction and restore need every other window closed; 取消 at a
    // window's unsaved-typing question (or a refused save) stops them, as it
    // stops 退出.
    if ((name == QLatin1String("mnuFileaa") || name == QLatin1String("mnuFilebb"))
        && (!settleUnsavedWork(this) || !unloadFormsAfter(this)))
        return;
    // A name with no registered opener does nothing.
    if (const MenuOpener open = menuOpener(name))
        open(this);
}

void frmMain::loginFromMenu()
{
    {
        // The scope destroys the dialog before the rule is applied; after 取消 the rule runs with
        // the group unchanged.
        Frmlogina login;
        login.exec();
    }
    applyUserEditRule();
}

void frmMain::fillWindowList()
{
    // The old entries are taken out of the menu now, and their deletion is deferred to the event
    // loop.
    for (QAction *a : m_windowListActions) {
        m_statMenu->removeAction(a);
        a->deleteLater();
    }
    m_windowListActions.clear();
    const QList<QMdiSubWindow *> subs = m_mdi->subWindowList(QMdiArea::CreationOrder);
    if (subs.isEmpty())
        return;
    m_windowListActions.append(m_statMenu->addSeparator());
    int n = 0;
    for (QMdiSubWindow *sub : subs) {
        // Numbering starts at 1, so &1 makes the digit the entry's mnemonic; the active window's
        // entry is checked.
        QAction *a = m_statMenu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == m_mdi->activeSubWindow());
        // The QPointer turns the entry into a no-op when its window closed after the list was
        // built.
        QPointer<QMdiSubWindow> target(sub);
        connect(a, &QAction::triggered, this, [this, target] {
            if (target)
                m_mdi->setActiveSubWindow(target);
        });
        m_windowListActions.append(a);
    }
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mdi->viewport() && event->type() == QEvent::MouseMove) {
        // Panel 2 picks up a new CurrentUserName only on the next mouse move after a login.
        m_panels[0]->setText(kCredit);
        m_panels[1]->setText(CurrentUserName);
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Typing not yet stored in any window is asked about first; 取消 there
    // stops the whole shut-down and every window stays open. A window that
    // stays open when closed (a cell it refuses, a save that failed) stops
    // it too, with the windows loaded before it.
    if (!m_shutDownDone && (!settleUnsavedWork(this) || !closeOtherWindows())) {
        event->ignore();
        return;
    }
    event->accept();
    runShutDown();
}

bool frmMain::closeOtherWindows()
{
    // The child windows first, the most recently opened first, each with
    // its own close handling; then the other loaded windows.
    const QList<QMdiSubWindow *> subs = m_mdi->subWindowList(QMdiArea::CreationOrder);
    // The loop runs backwards through creation order, newest window first. Each frame is held in a
    // QPointer because closing one window may delete others; a frame without a form is closed
    // itself.
    for (int i = subs.size() - 1; i >= 0; --i) {
        QPointer<QMdiSubWindow> sub(subs.at(i));
        if (sub && !unloadForm(sub->widget() ? sub->widget() : sub.data()))
            return false;
    }
    // Then every other loaded form that comes after the main window in load order.
    return unloadFormsAfter(this);
}

QMdiSubWindow *frmMain::showChildWindow(QWidget *form, bool frameless)
{
    // Both the form and its frame are deleted when they close.
    form->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_mdi->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (frameless)
        sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    // A form closed from inside leaves its frame holding nothing; the frame
    // follows once the form is gone (a frame being closed itself drops the
    // queued call along with its own deletion).
    connect(form, &QObject::destroyed, sub, &QMdiSubWindow::close, Qt::QueuedConnection);
    sub->showMaximized();
    return sub;
}

void frmMain::runShutDown()
{
    if (m_shutDownDone)
        return;
    // The other windows are closed already: the close only gets here once
    // each of them has.
    m_shutDownDone = true;
    saveSetting(kSettingsSection, kWadclongKey, QStringLiteral("0"));
    // Set to true before the setting, the backup and the signal, so a repeated call or a second
    // close skips them all.
    runDueBackup(DataFolder, BackupMoment::AtExit);
    m_clockTimer->stop();
    emit shutDown();
}

} // namespace tv
