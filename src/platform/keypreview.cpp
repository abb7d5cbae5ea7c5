#include "platform/keypreview.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace tv {

KeyPreview::KeyPreview(QWidget *window, std::function<bool(int key)> handler)
    : QObject(window), m_window(window), m_handler(std::move(handler))
{
    QCoreApplication::instance()->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_window || !watched->isWidgetType())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    // Only keys meant for the window or a control in it; popups (an open
    // combo list) are windows of their own and keep their keys.
    if (target != m_window && !m_window->isAncestorOf(target))
        return false;
    return m_handler(static_cast<QKeyEvent *>(event)->key());
}

} // namespace tv
