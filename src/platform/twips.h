#pragma once
// Positions and sizes of windows are given in twips (1440 per inch), as the
// old forms were laid out; the screen's logical DPI (96 when there is no
// screen) converts them.
#include <QtGlobal>

namespace tv {

inline constexpr double kTwipsPerInch = 1440.0;

// The logical DPI used for twips conversions: the primary screen's, or 96.
double screenDpi();

int twipsToPixels(double twips, double dpi = 0);      // dpi 0: screenDpi()
double pixelsToTwips(int pixels, double dpi = 0);

} // namespace tv
