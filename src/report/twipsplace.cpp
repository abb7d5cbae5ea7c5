/*
 * Places a widget in twips: moveTwips sets its position, then width and height are converted to
 * pixels.
 */
#include "report/twipsplace.h"

#include "platform/panels.h"
#include "platform/twips.h"

#include <QWidget>

namespace tv {

void placeWidgetTwips(QWidget *w, double left, double top, double width, double height)
{
    moveTwips(w, left, top);
    w->resize(twipsToPixels(width), twipsToPixels(height));
}

} // namespace tv
