#include "platform/digitbox.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace tv {

namespace {
bool allDigits(const QString &s)
{
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
} // namespace

DigitsOnlyFilter::DigitsOnlyFilter(QObject *parent) : QObject(parent) {}

bool DigitsOnlyFilter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste)) {
            const QClipboard *clip = QApplication::clipboard();
            return !clip || !allDigits(clip->text());
        }
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        switch (key->key()) {
        case Qt::Key_Backspace: case Qt::Key_Delete: case Qt::Key_Return: case Qt::Key_Enter:
        case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Escape:
            return false;
        default:
            return !key->text().isEmpty() && !allDigits(key->text());
        }
    }
    if (event->type() == QEvent::InputMethod) {
        // Characters an input method commits are kept only when they are digits.
        auto *im = static_cast<QInputMethodEvent *>(event);
        QString digits;
        for (const QChar c : im->commitString())
            if (c >= u'0' && c <= u'9')
                digits += c;
        if (digits != im->commitString())
            im->setCommitString(digits);
    }
    return false;
}

void makeDigitsOnly(QWidget *w)
{
    auto *filter = new DigitsOnlyFilter(w);
    w->installEventFilter(filter);
    const auto edits = w->findChildren<QLineEdit *>();
    for (QLineEdit *e : edits)
        e->installEventFilter(filter);
}

} // namespace tv
