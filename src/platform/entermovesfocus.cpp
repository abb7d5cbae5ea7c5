/*
 * Turns Return or Enter into a Tab-like move through a window's fields. EnterMovesFocus filters
 * key presses on the widgets it watches. Under NewLine it leaves editable multi-line boxes alone,
 * clicks a focused push button, and otherwise consumes the key and calls focusNext. focusNext
 * walks the focus chain to the next widget of the same window that takes Tab focus.
 * installEnterMovesFocus creates one filter owned by root and watches root and the focusable
 * widgets inside it at that moment.
 */
#include "platform/entermovesfocus.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace tv {

namespace {
bool takesTabFocus(const QWidget *w)
{
    // A widget with a focus proxy is skipped; the walk stops only on one that takes the focus
    // itself.
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()
           && !w->focusProxy();
}

bool isMultiLine(const QObject *o)
{
    // A read-only text box does not count as multi-line, so Enter moves on from it even under
    // NewLine.
    if (const auto *te = qobject_cast<const QTextEdit *>(o))
        return !te->isReadOnly();
    if (const auto *pe = qobject_cast<const QPlainTextEdit *>(o))
        return !pe->isReadOnly();
    return false;
}
} // namespace

bool focusNext(QWidget *from)
{
    if (!from)
        return false;
    QWidget *window = from->window();
    // Stopping on reaching from again ends the walk after one round; the window check skips chain
    // members of other windows.
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w->window() == window && takesTabFocus(w)) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

EnterMovesFocus::EnterMovesFocus(MultiLineEnter multiLine, QObject *parent)
    : QObject(parent), m_multiLine(multiLine)
{
}

void EnterMovesFocus::watch(QWidget *w)
{
    w->installEventFilter(this);
}

void EnterMovesFocus::unwatch(QWidget *w)
{
    w->removeEventFilter(this);
}

void EnterMovesFocus::watchAll(QWidget *root)
{
    watch(root);
    // This is a snapshot: widgets added to root afterwards are not watched until watchAll runs
    // again.
    const auto children = root->findChildren<QWidget *>();
    for (QWidget *w : children)
        if (w->focusPolicy() != Qt::NoFocus)
            watch(w);
}

bool isEnterKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool EnterMovesFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (!isEnterKey(event))
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    // An Enter that reaches a watched widget without the focus is ignored, so no second move
    // happens.
    if (!w || !w->hasFocus())
        return false;
    if (m_multiLine == MultiLineEnter::NewLine && isMultiLine(watched))
        return false;
    // A command button with the focus is pressed by Enter, as officers expect;
    // moving on from it would make a dialog impossible to confirm by keyboard.
    if (auto *button = qobject_cast<QPushButton *>(w)) {
        button->click();
        return true;
    }
    focusNext(w);
    // The key is consumed even when focusNext finds no target, so the widget never receives this
    // Enter.
    return true;
}

EnterMovesFocus *installEnterMovesFocus(QWidget *root, MultiLineEnter multiLine)
{
    auto *filter = new EnterMovesFocus(multiLine, root);
    filter->watchAll(root);
    return filter;
}

} // namespace tv
