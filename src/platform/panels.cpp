#include "platform/panels.h"

#include "platform/twips.h"

#include <QVariant>
#include <QWidget>

namespace tv {

namespace {

// Set on a widget hidden because it was moved out of view, so that moving
// it back shows it and nothing else is shown by a move.
const char *const kOutOfView = "tvOutOfView";

// A panel wider than the distance it is moved out would still show its
// right end: out of view it is hidden as well.
void followLeft(QWidget *w)
{
    if (w->x() <= twipsToPixels(kHiddenLeftTwips)) {
        if (!w->isHidden()) {
            w->setProperty(kOutOfView, true);
            w->hide();
        }
    } else if (w->property(kOutOfView).toBool()) {
        w->setProperty(kOutOfView, QVariant());
        w->show();
    }
}

} // namespace

void hidePanel(QWidget *w)
{
    w->move(twipsToPixels(kHiddenLeftTwips), w->y());
    followLeft(w);
}

void showPanelAt(QWidget *w, double leftTwips)
{
    w->move(twipsToPixels(leftTwips), w->y());
    w->setProperty(kOutOfView, QVariant());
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
    followLeft(w);
}

} // namespace tv
