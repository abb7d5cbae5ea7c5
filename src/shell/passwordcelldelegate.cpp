/*
 * Paints every cell of its column as a mask, and edits through an empty password field whose text
 * goes to the setter with the cell's row. The model's value is never read for display or editing,
 * and is never written back.
 */
#include "shell/passwordcelldelegate.h"

#include "platform/datagrid.h"

#include <QLineEdit>

namespace tv {

const QString PasswordCellDelegate::kMask = QStringLiteral("******");

PasswordCellDelegate::PasswordCellDelegate(const DataGrid *grid, PasswordSetter setPassword,
                                           QObject *parent)
    : QStyledItemDelegate(parent), m_grid(grid), m_setPassword(std::move(setPassword))
{
}

QString PasswordCellDelegate::shownText(const QModelIndex &index) const
{
    // An invalid index, or a row at or past the grid's rowCount, gets an empty text instead of the
    // mask.
    return index.isValid() && index.row() < m_grid->rowCount() ? kMask : QString();
}

void PasswordCellDelegate::initStyleOption(QStyleOptionViewItem *option,
                                           const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Overwriting the text after the base class fills the option keeps the model's value for the
    // cell from ever being painted.
    option->text = shownText(index);
}

QWidget *PasswordCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                            const QModelIndex &) const
{
    auto *edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
}

void PasswordCellDelegate::setEditorData(QWidget *, const QModelIndex &) const
{
    // The editor starts empty: the stored hash is never handed to it.
}

void PasswordCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *,
                                        const QModelIndex &index) const
{
    const auto *edit = qobject_cast<QLineEdit *>(editor);
    // An empty field calls nothing, so the stored password stays as it was; the setter's bool
    // result is not used here.
    if (edit && !edit->text().isEmpty() && m_setPassword)
        m_setPassword(index.row(), edit->text());
}

} // namespace tv
