/*
 * Shows a modal form for the first user's number, name, work group, password and confirmation, and
 * gives back the input only once checkFirstUser accepts it. ask builds the dialog on the stack,
 * runs it and reads input() before it is destroyed. OK either accepts or warns and keeps the form
 * open, so a returned FirstUserInput has always passed the check. Cancel or closing the window
 * gives no value.
 */
#include "shell/frmfirstuser.h"

#include "platform/blanks.h"
#include "platform/commandbutton.h"
#include "platform/controlarray.h"
#include "platform/entermovesfocus.h"
#include "platform/msgbox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tv {

FrmFirstUser::FrmFirstUser(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmFirstUser"));
    setWindowTitle(QStringLiteral("建立第一个用户"));

    auto *hint = new QLabel(QStringLiteral("数据库中还没有用户，请建立第一个用户。"), this);
    m_number = new QLineEdit(this);
    m_name = new QLineEdit(this);
    m_group = new QSpinBox(this);
    // Groups range from 0 to 32767. The form starts at 1, matching FirstUserInput's default,
    // because group 2 is refused.
    m_group->setRange(0, 32767);
    m_group->setValue(1);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    m_confirmation = new QLineEdit(this);
    m_confirmation->setEchoMode(QLineEdit::Password);
    const QList<QWidget *> fields{m_number, m_name, m_group, m_password, m_confirmation};
    // The fields get indexed names in form order: number 0, name 1, group 2, password 3,
    // confirmation 4.
    for (int i = 0; i < fields.size(); ++i)
        fields[i]->setObjectName(arrayMemberName(QStringLiteral("Text1"), i));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("编号(&N)"), m_number);
    form->addRow(QStringLiteral("姓名(&M)"), m_name);
    form->addRow(QStringLiteral("工作组(&G)"), m_group);
    form->addRow(QStringLiteral("密码(&S)"), m_password);
    form->addRow(QStringLiteral("验证(&V)"), m_confirmation);

    auto *ok = commandButton(QStringLiteral("确定(&D)"), QStringLiteral("SSCommand1"), this);
    auto *cancel = commandButton(QStringLiteral("取消(&C)"), QStringLiteral("SSCommand2"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addLayout(form);
    layout->addLayout(buttons);

    installEnterMovesFocus(this);
    connect(ok, &QPushButton::clicked, this, &FrmFirstUser::SSCommand1_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

FirstUserInput FrmFirstUser::input() const
{
    FirstUserInput in;
    // Number and name are trimmed before the check and the return, so the check sees what would be
    // stored. The passwords are kept exactly as typed, spaces included.
    in.iikg = trimUserKey(m_number->text());
    in.name = trimUserName(m_name->text());
    in.sgroup = m_group->value();
    in.password = m_password->text();
    in.confirmation = m_confirmation->text();
    return in;
}

void FrmFirstUser::SSCommand1_Click()
{
    const QString refusal = checkFirstUser(input());
    if (refusal.isEmpty()) {
        accept();
        return;
    }
    // On a refusal the form stays open with every entry intact.
    warn(this, refusal);
}

std::optional<FirstUserInput> FrmFirstUser::ask(QWidget *parent)
{
    FrmFirstUser dialog(parent);
    // The dialog still exists after exec returns, so its fields can be read.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.input();
}

} // namespace tv
