#pragma once
// The dialog that asks for the first user of a new database: number, name,
// group and the password twice.
#include "shell/firstuser.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tv {

class FrmFirstUser : public QDialog {
    Q_OBJECT
public:
    explicit FrmFirstUser(QWidget *parent = nullptr);

    FirstUserInput input() const;

    // 确定: accepts when checkFirstUser has no objection, else shows it.
    void SSCommand1_Click();

    // Shows the dialog modally; the input when confirmed, nothing when cancelled.
    static std::optional<FirstUserInput> ask(QWidget *parent = nullptr);

private:
    QLineEdit *m_number;
    QLineEdit *m_name;
    QSpinBox *m_group;
    QLineEdit *m_password;
    QLineEdit *m_confirmation;
};

} // namespace tv
