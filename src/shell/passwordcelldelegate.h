#pragma once
// The 密码 column of the user editor: a stored user shows a fixed mask, never
// the password or its hash; the cell's editor starts empty, hides what is
// typed, and hands a typed text on as the user's new password. Leaving it
// empty keeps the old password.
#include <QStyledItemDelegate>
#include <functional>

namespace tv {

class DataGrid;

class PasswordCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static const QString kMask;

    // setPassword(row, text) stores the new password of the grid row.
    using PasswordSetter = std::function<bool(int row, const QString &password)>;
    PasswordCellDelegate(const DataGrid *grid, PasswordSetter setPassword, QObject *parent = nullptr);

    // What the cell shows: the mask for a stored row, nothing on the empty
    // row that adds one.
    QString shownText(const QModelIndex &index) const;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    const DataGrid *m_grid;
    PasswordSetter m_setPassword;
};

} // namespace tv
