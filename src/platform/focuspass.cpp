/*
 * Tells a focus change caused by another window or a popup apart from a user truly leaving or
 * entering a widget.
 */
#include "platform/focuspass.h"

#include <QFocusEvent>

namespace tv {

bool focusOnlyPasses(const QEvent *event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace tv
