#pragma once
// The login window: identifies the user against table `password` and sets
// the logged-in user's values. Both buttons only hide it; the caller reads
// Ok() and deletes it.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

class Frmlogina : public QDialog {
    Q_OBJECT
public:
    // Loading opens DbConnection when it is closed (a failure is shown with
    // ShowError; 确定 tries again).
    explicit Frmlogina(QWidget *parent = nullptr);

    bool Ok() const { return m_ok; }

    QLineEdit *Text1() const { return m_text1; }
    QLineEdit *txtPassword() const { return m_password; }
    QLabel *SSPanel1() const { return m_banner; }

    // 确定(&D) and 取消(&C).
    void SSCommand1_Click();
    void SSCommand2_Click();
    // Leaving the user box: a user number becomes the user's name, and the
    // row it names is the one 确定 checks.
    void Text1_LostFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refuse();
    void refuseClash(const QString &clash);

    QLabel *m_banner;
    QLineEdit *m_text1;
    QLineEdit *m_password;
    QPushButton *m_ok_button;
    QPushButton *m_cancel;
    bool m_ok = false;
    // The row the user box names since the focus left it (its rowid; 0 for
    // none), dropped as soon as the box changes. A number shown as the
    // name is its own row's, even where another row has that name.
    qint64 m_chosenRow = 0;
};

} // namespace tv
