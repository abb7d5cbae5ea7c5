/*
 * Builds the login dialog and runs identification in two steps. Leaving the user box resolves the
 * typed text to a row with identifyLoginUser and keeps its rowid in m_chosenRow. 确定 then checks
 * the password against that row with checkLogin, or resolves the text itself when no row is kept.
 * Any edit to the user box resets m_chosenRow to 0, so a kept row always belongs to the text now
 * shown. On success the current-user globals are set and the dialog hides with m_ok true; 取消 hides
 * it with m_ok false.
 */
#include "shell/frmlogina.h"

#include "platform/blanks.h"
#include "platform/clock.h"
#include "platform/commandbutton.h"
#include "platform/controlarray.h"
#include "platform/entermovesfocus.h"
#include "platform/focuspass.h"
#include "platform/msgbox.h"
#include "platform/titlepanel.h"
#include "platform/twips.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"
#include "shell/userauth.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

namespace {
// Works on copies of the box's font and palette, so only boldness and text colour change and the
// box's other settings stay.
void styleEntry(QLineEdit *e)
{
    QFont f = e->font();
    f.setBold(true);
    e->setFont(f);
    QPalette p = e->palette();
    p.setColor(QPalette::Text, Qt::blue);
    e->setPalette(p);
}
} // namespace

Frmlogina::Frmlogina(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Frmlogina"));
    setWindowTitle(QStringLiteral("登录"));
    // The design size in twips is converted to pixels and fixed, so the window cannot be resized.
    setFixedSize(twipsToPixels(4380), twipsToPixels(2790));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);
    setAutoFillBackground(true);

    // The year is read from Clock once, when the dialog is built.
    m_banner = makeBannerPanel(this, QStringLiteral("SSPanel1"),
                               QStringLiteral("KVF ") + QString::number(Clock::today().year()));

    auto *userLabel = new QLabel(QStringLiteral("工号(&N)"), this);
    userLabel->setObjectName(arrayMemberName(QStringLiteral("Label1"), 0));
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    styleEntry(m_text1);
    // The buddy makes the &N mnemonic put the focus in the user box; the password label does the
    // same at its own buddy line.
    userLabel->setBuddy(m_text1);

    auto *passLabel = new QLabel(QStringLiteral("密码(&S)"), this);
    passLabel->setObjectName(arrayMemberName(QStringLiteral("Label1"), 1));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    // Typed without a Chinese input method.
    m_password->setAttribute(Qt::WA_InputMethodEnabled, false);
    styleEntry(m_password);
    passLabel->setBuddy(m_password);

    m_ok_button = commandButton(QStringLiteral("确定(&D)"), QStringLiteral("SSCommand1"), this);
    m_cancel = commandButton(QStringLiteral("取消(&C)"), QStringLiteral("SSCommand2"), this);

    auto *credit = new QLabel(QStringLiteral("Parvex"), this);
    credit->setObjectName(QStringLiteral("SSPanel5"));
    credit->setAlignment(Qt::AlignCenter);
    credit->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto *grid = new QGridLayout;
    grid->addWidget(userLabel, 0, 0);
    grid->addWidget(m_text1, 0, 1);
    grid->addWidget(passLabel, 1, 0);
    grid->addWidget(m_password, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok_button);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_banner);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(credit);

    setTabOrder(m_text1, m_password);
    setTabOrder(m_password, m_ok_button);
    setTabOrder(m_ok_button, m_cancel);

    (new EnterMovesFocus(MultiLineEnter::NewLine, this))->watch(m_text1);
    m_text1->installEventFilter(this);
    m_password->installEventFilter(this);
    // Clearing here also fires on Text1_LostFocus's own setText, which is why that method stores
    // the row after setting the text.
    connect(m_text1, &QLineEdit::textChanged, this, [this] { m_chosenRow = 0; });
    connect(m_ok_button, &QPushButton::clicked, this, &Frmlogina::SSCommand1_Click);
    connect(m_cancel, &QPushButton::clicked, this, &Frmlogina::SSCommand2_Click);

    // A failure here is only shown; the dialog still opens, and 确定 opens the connection again
    // itself.
    if (!DbConnection().isOpen()) {
        try {
            openDbConnection();
        } catch (const std::exception &e) {
            ShowError(e);
        }
    }
}

bool Frmlogina::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text1 && event->type() == QEvent::FocusOut) {
        // Only a move to another control counts, not the window losing focus.
        if (!focusOnlyPasses(event))
            Text1_LostFocus();
    } else if (watched == m_password && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The key is consumed by returning true, so it goes no further once 确定 has run.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SSCommand1_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Frmlogina::Text1_LostFocus()
{
    // A row already kept for the unchanged text is not looked up again.
    if (m_chosenRow != 0)
        return;
    try {
        Connection &db = openDbConnection();
        // An empty box or an empty user table leaves the box exactly as typed.
        if (m_text1->text().isEmpty() || userCount(db) == 0)
            return;
        const LoginUser user = identifyLoginUser(db, m_text1->text());
        if (user.row) {
            // The name is set before the row is stored: setText emits textChanged, which resets
            // m_chosenRow to 0, so the opposite order would lose the row.
            if (user.byNumber)
                m_text1->setText(trimUserName(user.row->name));
            m_chosenRow = user.row->rowid;
        } else if (user.clash.isEmpty()) {
            // Text that matches no row and no clash is wiped, so 确定 then finds an empty key and
            // does nothing.
            m_text1->clear();
        }
        // A text two rows hold stays as typed; 确定 says why it names nobody.
    } catch (const std::exception &e) {
        ShowError(e);
    }
}

void Frmlogina::SSCommand1_Click()
{
    // 确定 pressed by its key leaves the focus in the user box: the box is
    // read as leaving it by a click on 确定 reads it (a number becomes the name).
    if (m_text1->hasFocus())
        Text1_LostFocus();
    // An empty or blank key ends 确定 silently, without a message.
    if (trimUserKey(m_text1->text()).isEmpty())
        return;
    Connection *db = nullptr;
    try {
        db = &openDbConnection();
    } catch (const std::exception &) {
        // A connection failure gets this network message instead of ShowError, and the dialog
        // stays open for another try.
        msgBox(this,
               QStringLiteral("网络服务器联接未能成功！\n请检查网络密码是否正确，或通知电脑中心！"),
               QMessageBox::Warning);
        return;
    }
    try {
        // With no users in the table, 确定 does nothing and the dialog stays open.
        if (userCount(*db) == 0)
            return;
        qint64 row = m_chosenRow;
        if (row == 0) {
            const LoginUser named = identifyLoginUser(*db, m_text1->text());
            if (!named.clash.isEmpty()) {
                refuseClash(named.clash);
                return;
            }
            if (named.row)
                row = named.row->rowid;
        }
        // Checked and kept by its row: the name may be another row's too.
        const LoginCheck check = row != 0 ? checkLogin(*db, row, m_password->text()) : LoginCheck{};
        if (!check.clash.isEmpty()) {
            refuseClash(check.clash);
            return;
        }
        const std::optional<UserRow> &user = check.user;
        // A name matching no row and a wrong password end in the same refusal.
        if (!user) {
            refuse();
            return;
        }
        // The globals come from the checked row; then m_ok is set and the dialog only hides,
        // leaving the caller to read Ok().
        CurrentUserName = trimUserName(user->name);
        CurrentUserGroup = user->sgroup;
        CurrentUserId = user->iikg;
        CurrentUserRow = user->rowid;
        m_ok = true;
        hide();
    } catch (const std::exception &e) {
        ShowError(e);
    }
}

void Frmlogina::SSCommand2_Click()
{
    // 取消 leaves the current-user globals untouched.
    m_ok = false;
    hide();
}

void Frmlogina::refuse()
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("登录"),
                    QStringLiteral("无效的密码，再试一次！"), QMessageBox::Ok, this);
    box.exec();
    // The password is selected after the box closes, so typing again replaces it.
    m_password->setFocus(Qt::OtherFocusReason);
    m_password->selectAll();
}

void Frmlogina::refuseClash(const QString &clash)
{
    warn(this, clash);
    // A clash sends the focus back to the user box, with its text selected, since the name must
    // change.
    m_text1->setFocus(Qt::OtherFocusReason);
    m_text1->selectAll();
}

} // namespace tv
