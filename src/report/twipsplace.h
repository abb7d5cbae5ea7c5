#pragma once
// placeTwips (grid/twipslayout.h) that hands the control back, so a control
// can be made, named and placed in one expression.
#include "grid/twipslayout.h"

namespace tv {

template <class W>
W *placedTwips(W *w, double left, double top, double width, double height)
{
    placeTwips(w, left, top, width, height);
    return w;
}

} // namespace tv
