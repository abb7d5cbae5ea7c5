/*
 * Supplies the 密码 column's editor: a password-echo line edit that starts blank and writes back
 * only a non-empty text.
 */
#include "users/passwordcelldelegate.h"

#include <QLineEdit>

namespace tv {

const QString PasswordCellDelegate::kMask = QStringLiteral("******");

QWidget *PasswordCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                            const QModelIndex &) const
{
    auto *edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    // Input methods are disabled, so typing goes straight into the hidden field.
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
}

void PasswordCellDelegate::setEditorData(QWidget *, const QModelIndex &) const
{
    // The editor starts empty: nothing of the stored password reaches it.
}

void PasswordCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                        const QModelIndex &index) const
{
    const auto *edit = qobject_cast<QLineEdit *>(editor);
    // An empty edit leaves the model untouched.
    if (edit && !edit->text().isEmpty())
        model->setData(index, edit->text(), Qt::EditRole);
}

} // namespace tv
