#pragma once
// The main window: an MDI frame whose menus open every other window, with a
// status bar showing who is logged in, and two hidden pop-up menus that the
// list windows borrow. Closing it, by whatever means, is the shut-down.
#include <QMainWindow>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;

namespace tv {

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    QMdiArea *mdiArea() const { return m_mdi; }

    // Puts form, maximised, into the MDI area as a child window (frameless:
    // without title bar and control box). The frame closes with its form,
    // whatever closes the form (its 关闭, Esc, the code), so no empty frame
    // stays behind and the main title drops the form's name. The form is
    // deleted when it closes.
    QMdiSubWindow *showChildWindow(QWidget *form, bool frameless = false);

    // A menu item or separator by its object name (mnuVAX1, mnuFilebar1 ...),
    // the hidden menus included.
    QAction *menuItem(const QString &objectName) const;
    // The hidden pop-up menus: grid commands and list-title look.
    QMenu *mnudddd() const { return m_grid; }
    QMenu *mnucccc() const { return m_title; }

    // Status bar panels 1 to 4 (text, user, date, time).
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);
    // Re-reads the clock into the date and time panels.
    void refreshClockPanels();

    // Items whose window has no opener yet are disabled; called when an
    // opener is registered.
    void refreshMenuStates();
    // 用户编辑 is hidden for group 2.
    void applyUserEditRule();

    // Shows a new login window modally, unloads it and applies the 用户编辑
    // rule (the 登录 item).
    void loginFromMenu();

signals:
    // The shut-down has finished (every other window closed, the exit backup run).
    void shutDown();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *addItem(QMenu *menu, const QString &objectName, const QString &caption);
    QAction *addSeparator(QMenu *menu, const QString &objectName);
    void openItem(const QString &objectName);
    void fillWindowList();
    void runShutDown();
    // Closes every other loaded window, the child windows first; false as
    // soon as one stays open.
    bool closeOtherWindows();

    QMdiArea *m_mdi;
    QMenu *m_statMenu = nullptr;
    QMenu *m_grid = nullptr;
    QMenu *m_title = nullptr;
    QList<QAction *> m_windowListActions;
    QLabel *m_panels[4] = {};
    QTimer *m_clockTimer;
    bool m_shutDownDone = false;
};

} // namespace tv
