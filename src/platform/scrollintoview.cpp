#include "platform/scrollintoview.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollArea>

namespace tv {

void scrollIntoView(QScrollArea *area, QWidget *control, int room)
{
    QWidget *body = area->widget();
    if (!body || !body->isAncestorOf(control))
        return;
    // The box as a whole: the line edit inside a list or a spin box is only
    // a part of it.
    for (QWidget *up = control->parentWidget(); up && up != body; up = up->parentWidget())
        if (qobject_cast<QComboBox *>(up) || qobject_cast<QAbstractSpinBox *>(up))
            control = up;
    const QRect box(control->mapTo(body, QPoint(0, 0)), control->size());
    const QSize view = area->viewport()->size();
    if (box.width() > view.width() || box.height() > view.height()) {
        area->ensureWidgetVisible(control);
        return;
    }
    const int xMargin = qMin(box.width() / 2 + room, view.width() / 2);
    const int yMargin = qMin(box.height() / 2 + room, view.height() / 2);
    area->ensureVisible(box.center().x(), box.center().y(), xMargin, yMargin);
}

void scrollToFocus(QScrollArea *area)
{
    // The area follows the focus, so it needs none of its own: as a Tab stop
    // it would take a key press that shows no focus anywhere, and a window
    // opening would give it the focus instead of a control.
    area->setFocusPolicy(Qt::NoFocus);
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget *, QWidget *now) {
        if (now)
            scrollIntoView(area, now);
    });
}

} // namespace tv
