#include "platform/panels.h"

#include "platform/twips.h"

#include <QWidget>

namespace tv {

void hidePanel(QWidget *w)
{
    w->move(twipsToPixels(kHiddenLeftTwips), w->y());
}

void showPanelAt(QWidget *w, double leftTwips)
{
    w->move(twipsToPixels(leftTwips), w->y());
    w->show();
    w->raise();
}

bool isPanelHidden(const QWidget *w)
{
    return w->x() <= twipsToPixels(kHiddenLeftTwips);
}

double leftTwips(const QWidget *w)
{
    return pixelsToTwips(w->x());
}

double topTwips(const QWidget *w)
{
    return pixelsToTwips(w->y());
}

void moveTwips(QWidget *w, double leftTwips, double topTwips)
{
    w->move(twipsToPixels(leftTwips), twipsToPixels(topTwips));
}

} // namespace tv
