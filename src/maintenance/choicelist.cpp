#include "maintenance/choicelist.h"

#include <QPainter>
#include <QPen>

namespace tv {

ChoiceList::ChoiceList(QWidget *parent) : QTreeWidget(parent) {}

QModelIndex ChoiceList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Without a current row the tree answers every key with its first row.
    const QModelIndex reached = QTreeWidget::moveCursor(action, modifiers);
    if (currentIndex().isValid() || !reached.isValid())
        return reached;
    switch (action) {
    case MoveEnd:
    case MoveUp:
        return lastRowLike(reached);
    case MovePageDown:
        return pageEndFromTheTop(reached);
    default:
        return reached;
    }
}

// The last row a key may reach, in the column of the first.
QModelIndex ChoiceList::lastRowLike(const QModelIndex &first) const
{
    for (int row = model()->rowCount(first.parent()) - 1; row > first.row(); --row) {
        const QModelIndex index = first.siblingAtRow(row);
        if (!isRowHidden(row, first.parent()) && (index.flags() & Qt::ItemIsEnabled))
            return index;
    }
    return first;
}

// PageDown from a row goes to the row a viewport's height below it; from
// before the first row, that is the last row the list's first page shows
// whole, or the last row of a shorter list.
QModelIndex ChoiceList::pageEndFromTheTop(const QModelIndex &first) const
{
    const int below = viewport()->height() - rowHeight(first);
    int top = 0;
    for (int row = first.row(); row < model()->rowCount(first.parent()); ++row) {
        if (isRowHidden(row, first.parent()))
            continue;
        const QModelIndex index = first.siblingAtRow(row);
        top += rowHeight(index);
        if (top > below && (index.flags() & Qt::ItemIsEnabled))
            return index;
    }
    return lastRowLike(first);
}

// The style marks the focus on the current row; while there is none, the
// list marks it around all its rows, in the colour of a chosen row and
// plain enough to see at a glance, so a list reached with Tab shows that it
// has the focus without a row being chosen by it.
void ChoiceList::paintEvent(QPaintEvent *event)
{
    QTreeWidget::paintEvent(event);
    if (!hasFocus() || currentIndex().isValid())
        return;
    QPainter painter(viewport());
    QPen pen(palette().color(QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(viewport()->rect().adjusted(1, 1, -1, -1));
}

void ChoiceList::focusInEvent(QFocusEvent *event)
{
    QTreeWidget::focusInEvent(event);
    viewport()->update();
}

void ChoiceList::focusOutEvent(QFocusEvent *event)
{
    QTreeWidget::focusOutEvent(event);
    viewport()->update();
}

void ChoiceList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeWidget::currentChanged(current, previous);
    if (current.isValid() != previous.isValid())
        viewport()->update();
}

} // namespace tv
