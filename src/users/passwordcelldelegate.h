#pragma once
// The editor of the 密码 column of the user editor: it starts empty, hides
// what is typed and hands a typed text to the grid, which stores its hash
// (the grid's secret field shows a fixed mask, never the password or its
// hash). Leaving it empty keeps the old password.
#include <QStyledItemDelegate>

namespace tv {

class PasswordCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static const QString kMask;

    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
};

} // namespace tv
