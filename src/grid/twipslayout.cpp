/*
 * Converts twips to pixels to place and size widgets. If either width or height is negative,
 * placeTwips lets adjustSize pick the size instead.
 */
#include "grid/twipslayout.h"

#include "platform/twips.h"

namespace tv {

void placeTwips(QWidget *w, double left, double top, double width, double height)
{
    w->move(twipsToPixels(left), twipsToPixels(top));
    if (width >= 0 && height >= 0)
        w->resize(twipsToPixels(width), twipsToPixels(height));
    else
        w->adjustSize();
}

void resizeClientTwips(QWidget *w, double width, double height)
{
    w->setFixedSize(twipsToPixels(width), twipsToPixels(height));
}

} // namespace tv
