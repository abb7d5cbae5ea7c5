/*
 * Keeps one please-wait window in a function-local static QPointer. ShowWait creates the window on
 * demand, sets its text, places it with CenterWait and paints it. HideWait restores the pointer
 * and deletes the window, and the QPointer then reads null. waitWindow reports the current window.
 */
#include "shell/waithelpers.h"

#include "platform/basic.h"
#include "platform/twips.h"
#include "shell/errorhelpers.h"
#include "shell/frmmessage.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace tv {

namespace {
QPointer<frmMessage> &theWaitWindow()
{
    static QPointer<frmMessage> w;
    return w;
}
} // namespace

QPoint waitPlacementTwips(QSize screenTwips, QSize windowTwips)
{
    // The window is centred in the upper 85 per cent of the screen. For example, screen height
    // 12000 gives 10200, halved to 5100; take away half of an 1800-twip window (900) and top is
    // 4200.
    const qint64 top = intDiv(double(roundToWhole(screenTwips.height() * 0.85)), 2)
        - intDiv(double(windowTwips.height()), 2);
    const qint64 left = intDiv(double(screenTwips.width()), 2) - intDiv(double(windowTwips.width()), 2);
    return QPoint(int(left), int(top));
}

void CenterWait(QWidget *window)
{
    // With no screen at all the window stays where it is, but the hourglass is still set.
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        const QSize screenTwips(qRound(pixelsToTwips(area.width())), qRound(pixelsToTwips(area.height())));
        const QSize windowTwips(qRound(pixelsToTwips(window->width())),
                                qRound(pixelsToTwips(window->height())));
        const QPoint at = waitPlacementTwips(screenTwips, windowTwips);
        // The twip offset is converted back to pixels and added to the screen's top-left, so the
        // position holds on a screen that is not at the origin.
        window->move(area.topLeft() + QPoint(twipsToPixels(at.x()), twipsToPixels(at.y())));
    }
    setHourglassPointer();
}

void ShowWait(const QString &text)
{
    // After HideWait deletes the window the QPointer is null, so each ShowWait after a hide builds
    // a fresh frmMessage.
    if (!theWaitWindow())
        theWaitWindow() = new frmMessage;
    frmMessage *w = theWaitWindow();
    w->setMessage(text);
    CenterWait(w);
    w->show();
    // Painted now: the caller's work blocks the event loop right after.
    w->repaint();
}

void HideWait()
{
    setNormalPointer();
    if (frmMessage *w = theWaitWindow()) {
        w->hide();
        delete w;
    }
}

frmMessage *waitWindow()
{
    return theWaitWindow();
}

} // namespace tv
