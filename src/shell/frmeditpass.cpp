/*
 * Builds the change-password dialog and unlocks its boxes step by step. Each edit of the old
 * password hides the number and restarts a single-shot pause. When the pause ends, or on Enter or
 * leaving the box, Text1_Change asks userNumberIfPassword for the logged-in row's number, keeps it
 * in m_userNumber and shows it white. Leaving the number box whitens the new-password box only
 * when the number matches, and leaving that box whitens the confirmation once something is typed.
 * The confirm button runs every check again in changeOwnPassword, whatever the colours show, and
 * resetFields clears the boxes both when the dialog is shown and when it closes.
 */
#include "shell/frmeditpass.h"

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
#include "shell/userauth.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tv {

namespace {
// Marks locked boxes; isWhite treats any other Base colour as open.
const QColor kGrey(Qt::lightGray);

// The password boxes show "*" for each character, whatever the platform's
// own mask character is.
class StarMaskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Only the password-character hint is replaced; every other hint goes to the base style.
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QColor windowBackground()
{
    // "White" is the palette's Base colour, so open boxes look like ordinary edits under any
    // theme.
    return QApplication::palette().color(QPalette::Base);
}
} // namespace

FrmEditpass::FrmEditpass(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmEditpass"));
    setWindowTitle(QStringLiteral("修改密码"));
    setFixedSize(twipsToPixels(4335), twipsToPixels(2805));

    m_banner = makeBannerPanel(this, QStringLiteral("SSPanel1"), QString());

    m_title = new QLabel(QStringLiteral("修改密码"), this);
    m_title->setObjectName(QStringLiteral("SSPanel2"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    // One style object serves three boxes. Qt's setStyle does not take ownership, so the dialog is
    // made its parent and deletes it.
    auto *stars = new StarMaskStyle;
    stars->setParent(this);
    const QString labels[4] = {QStringLiteral("原密码"), QStringLiteral("编号"),
                               QStringLiteral("新密码"), QStringLiteral("验证")};
    auto *grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto *label = createArrayMember<QLabel>(this, QStringLiteral("Label1"), i);
        label->setText(labels[i]);
        QLineEdit *box = createArrayMember<QLineEdit>(this, QStringLiteral("Text1"), i);
        // Passwords and numbers are typed without a Chinese input method.
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
        // Every password box hides what is typed, the old password too.
        if (i != 1) {
            // Boxes 0, 2 and 3 hide their text; box 1, the number, stays readable.
            box->setEchoMode(QLineEdit::Password);
            box->setStyle(stars);
        }
        // The dialog's eventFilter sees Enter and focus-out for every box.
        box->installEventFilter(this);
        label->setBuddy(box);
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
        m_boxes[i] = box;
    }

    m_confirm = commandButton(QStringLiteral("确认(&S)"), QStringLiteral("SSCommand1"), this);
    m_cancel = commandButton(QStringLiteral("取消(&C)"), QStringLiteral("SSCommand2"), this);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_banner);
    layout->addWidget(m_title);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // The tab order follows the order in which the boxes unlock.
    setTabOrder(m_boxes[0], m_boxes[1]);
    setTabOrder(m_boxes[1], m_boxes[2]);
    setTabOrder(m_boxes[2], m_boxes[3]);
    setTabOrder(m_boxes[3], m_confirm);
    setTabOrder(m_confirm, m_cancel);

    // start() on a running single-shot timer restarts it, so the check runs 400 ms after the last
    // keystroke, not once per key.
    m_oldPasswordPause = new QTimer(this);
    m_oldPasswordPause->setSingleShot(true);
    m_oldPasswordPause->setInterval(kOldPasswordPauseMs);
    connect(m_oldPasswordPause, &QTimer::timeout, this, &FrmEditpass::Text1_Change);
    // Only edits of the old password hide the number again.
    connect(m_boxes[0], &QLineEdit::textChanged, this, &FrmEditpass::Text1_Edited);
    connect(m_confirm, &QPushButton::clicked, this, &FrmEditpass::SSCommand1_Click);
    connect(m_cancel, &QPushButton::clicked, this, &FrmEditpass::SSCommand2_Click);

    // The dialog starts in the reset state; showEvent resets it again on each show.
    resetFields();
}

QLineEdit *FrmEditpass::Text1(int index) const
{
    // An index outside 0..3 yields nullptr instead of reading past the array.
    return index >= 0 && index < 4 ? m_boxes[index] : nullptr;
}

bool FrmEditpass::isWhite(const QLineEdit *box)
{
    return box->palette().color(QPalette::Base) != kGrey;
}

void FrmEditpass::setBoxColour(QLineEdit *box, bool white)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, white ? windowBackground() : kGrey);
    box->setPalette(p);
}

void FrmEditpass::resetFields()
{
    m_oldPasswordPause->stop();
    m_userNumber.reset();
    // The banner is rebuilt on every reset, so it follows the clock's current year.
    m_banner->setText(QStringLiteral("KVF ") + QString::number(Clock::today().year()));
    for (int i = 0; i < 4; ++i) {
        // Without the blocker, clearing box 0 would emit textChanged, run Text1_Edited and restart
        // the pause that was just stopped.
        QSignalBlocker quiet(m_boxes[i]);
        m_boxes[i]->clear();
        // Only the old-password box is editable and white after a reset.
        m_boxes[i]->setReadOnly(i > 0);
        setBoxColour(m_boxes[i], i == 0);
    }
}

void FrmEditpass::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, such as restoring a minimized window. Only a
    // show by the program resets, centres and focuses, so restoring keeps what was typed.
    if (!event->spontaneous()) {
        resetFields();
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            // The window is centred on the primary screen's available area; with no screen it
            // stays where it was.
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
        m_boxes[0]->setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(event);
}

void FrmEditpass::done(int result)
{
    // No typed password stays behind in the hidden window.
    resetFields();
    // accept, reject and the close button all end here, so each of them wipes the typed passwords.
    QDialog::done(result);
}

bool FrmEditpass::eventFilter(QObject *watched, QEvent *event)
{
    // Objects that are not one of the four boxes go straight to the base filter.
    int index = -1;
    for (int i = 0; i < 4; ++i)
        if (watched == m_boxes[i])
            index = i;
    if (index < 0)
        return QDialog::eventFilter(watched, event);

    if (isEnterKey(event)) {
        // Enter in the old-password box checks at once instead of waiting for the pause. The key
        // is then consumed after the focus moves on.
        if (index == 0)
            Text1_Change();
        focusNext(m_boxes[index]);
        return true;
    }
    // Leaving the old password checks it at once if the pause has not.
    if (event->type() == QEvent::FocusOut && index == 0 && m_oldPasswordPause->isActive())
        Text1_Change();
    // Only leaving the number or new-password box unlocks the next box.
    if (event->type() == QEvent::FocusOut && (index == 1 || index == 2)) {
        // Only a move to another control counts, not the window losing focus.
        if (!focusOnlyPasses(event))
            Text1_LostFocus(index);
    }
    return QDialog::eventFilter(watched, event);
}

void FrmEditpass::Text1_Edited()
{
    // Any edit empties the number box and greys it until the delayed check decides again.
    m_boxes[1]->clear();
    setBoxColour(m_boxes[1], false);
    m_oldPasswordPause->start();
}

void FrmEditpass::Text1_Change()
{
    m_oldPasswordPause->stop();
    // The number is dropped first, so a failed or throwing lookup leaves it hidden.
    m_userNumber.reset();
    // With row 0 no lookup runs and the number stays hidden.
    if (CurrentUserRow != 0) {
        try {
            m_userNumber = userNumberIfPassword(openDbConnection(), CurrentUserRow, m_boxes[0]->text());
        } catch (const std::exception &) {
            // 确认 checks again and reports; typing only leaves the number hidden.
        }
    }
    // A right password shows the row's number on white; otherwise the box is empty and grey.
    m_boxes[1]->setText(m_userNumber.value_or(QString()));
    setBoxColour(m_boxes[1], m_userNumber.has_value());
}

void FrmEditpass::Text1_LostFocus(int index)
{
    if (index == 1) {
        // The text in the number box, after trimUserKey, must equal the number found for the old
        // password.
        const bool right = m_userNumber && trimUserKey(m_boxes[1]->text()) == *m_userNumber;
        // The new-password box becomes editable either way; only its colour and the focus jump
        // show whether the number matched.
        m_boxes[2]->setReadOnly(false);
        setBoxColour(m_boxes[2], right);
        if (right)
            m_boxes[2]->setFocus(Qt::OtherFocusReason);
    } else if (index == 2) {
        // Any non-empty text counts; this step sets no rule on the password's content.
        const bool typed = !m_boxes[2]->text().isEmpty();
        m_boxes[3]->setReadOnly(false);
        setBoxColour(m_boxes[3], typed);
        if (typed)
            m_boxes[3]->setFocus(Qt::OtherFocusReason);
    }
}

void FrmEditpass::SSCommand1_Click()
{
    // Alt+S right after typing leaves no pause: the number is shown first.
    if (m_oldPasswordPause->isActive())
        Text1_Change();
    // This default only matters if no exception occurs, because the catch returns.
    PasswordChange outcome = PasswordChange::WrongUser;
    try {
        // Every check again, whatever the colours show, against the
        // logged-in user's row as stored now.
        outcome = changeOwnPassword(openDbConnection(), CurrentUserRow, m_boxes[1]->text(), m_boxes[0]->text(),
                                    m_boxes[2]->text(), m_boxes[3]->text());
    } catch (const std::exception &) {
        // On any exception the dialog stays open and keeps what was typed.
        msgBox(this, QStringLiteral("密码修改未能成功，请重新确认！"), QMessageBox::Warning);
        return;
    }
    switch (outcome) {
    case PasswordChange::UserGone:
        // Nothing is left to change; another login is the way on.
        msgBox(this, QStringLiteral("当前登录的用户已被删除，不能修改密码！"), QMessageBox::Warning);
        // reject goes through done, which clears the boxes.
        reject();
        return;
    case PasswordChange::WrongUser:
        // WrongUser and NotVerified keep the dialog open so the entries can be corrected.
        msgBox(this, QStringLiteral("请输入用户密码和编号！"), QMessageBox::Warning);
        return;
    case PasswordChange::NotVerified:
        msgBox(this, QStringLiteral("密码验证无效，请重新验证！"), QMessageBox::Warning);
        return;
    case PasswordChange::Changed:
        break;
    }
    msgBox(this, QStringLiteral("密码已经修改，请切记！"), QMessageBox::Information);
    // accept also goes through done, so the new password does not stay in the boxes.
    accept();
}

void FrmEditpass::SSCommand2_Click()
{
    reject();
}

} // namespace tv
