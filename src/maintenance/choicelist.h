#pragma once
// A list on which no row is current until the officer chooses one, as the
// backup window's lists are: whatever the keys reach from there is the row
// chosen, and the list shows that it has the focus while none is.
#include <QTreeWidget>

namespace tv {

class ChoiceList : public QTreeWidget {
    Q_OBJECT
public:
    explicit ChoiceList(QWidget *parent = nullptr);

protected:
    // From no current row every cursor key would reach the first row. End
    // and PageDown go towards the end instead (PageDown a page on from
    // before the first row), Up to the last row; Home, PageUp and Down to
    // the first. From a current row the keys move as on any list.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    QModelIndex lastRowLike(const QModelIndex &first) const;
    QModelIndex pageEndFromTheTop(const QModelIndex &first) const;
};

} // namespace tv
