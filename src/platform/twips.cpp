/*
 * Converts twips to pixels and back at a given DPI, or at screenDpi() when the DPI given is zero
 * or less.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace tv {

double screenDpi()
{
    if (qGuiApp) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const double dpi = screen->logicalDotsPerInch();
            if (dpi > 0)
                return dpi;
        }
    }
    return 96.0;
}

int twipsToPixels(double twips, double dpi)
{
    if (dpi <= 0)
        dpi = screenDpi();
    // At 96 DPI, 1440 twips is 96 pixels and 15 twips is one pixel; 7 twips (0.47 px) rounds to 0.
    return int(std::lround(twips * dpi / kTwipsPerInch));
}

double pixelsToTwips(int pixels, double dpi)
{
    if (dpi <= 0)
        dpi = screenDpi();
    return pixels * kTwipsPerInch / dpi;
}

} // namespace tv
