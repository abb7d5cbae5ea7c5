#pragma once
// The password window (修改密码): the logged-in user changes their own
// password. Its boxes unlock one after another: the right old password shows
// the user number, the number opens the new password, a new password opens
// its confirmation. Everything is read from the logged-in user's row as
// stored now (CurrentUserRow): the number it holds, its hash for the old
// password; the new password is stored hashed in that row alone.
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace tv {

class FrmEditpass : public QDialog {
    Q_OBJECT
public:
    explicit FrmEditpass(QWidget *parent = nullptr);

    // Text1(0) 原密码, Text1(1) 编号, Text1(2) 新密码, Text1(3) 验证.
    QLineEdit *Text1(int index) const;
    QLabel *SSPanel1() const { return m_banner; }
    QLabel *SSPanel2() const { return m_title; }
    QPushButton *SSCommand1() const { return m_confirm; }
    QPushButton *SSCommand2() const { return m_cancel; }

    // Whether a box shows white (open for entry) rather than grey.
    static bool isWhite(const QLineEdit *box);

    // 确认(&S) and 取消(&C).
    void SSCommand1_Click();
    void SSCommand2_Click();
    // Checks the old password and shows or hides the user number (Enter in
    // its box, leaving it, or the typing pause ending).
    void Text1_Change();
    // The old password was edited: the number hides at once, and the check
    // (a slow hash) waits for a pause in the typing.
    void Text1_Edited();
    // The pause after the last key in 原密码 before its check runs.
    QTimer *oldPasswordPause() const { return m_oldPasswordPause; }
    static constexpr int kOldPasswordPauseMs = 400;
    // The focus left Text1(1) or Text1(2).
    void Text1_LostFocus(int index);

    // Back to the start state: boxes empty, the last three locked and grey.
    void resetFields();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void setBoxColour(QLineEdit *box, bool white);

    QLabel *m_banner;
    QLabel *m_title;
    QLineEdit *m_boxes[4] = {};
    QPushButton *m_confirm;
    QPushButton *m_cancel;
    QTimer *m_oldPasswordPause;
    // The row's number while the old password is right.
    std::optional<QString> m_userNumber;
};

} // namespace tv
