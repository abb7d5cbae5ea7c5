#pragma once
// Placing a control of a page laid out in twips, as the case window's tabs
// give their controls' left, top, width and height.
class QWidget;

namespace tv {

template <class W>
W *placeTwips(W *w, double left, double top, double width, double height);
void placeWidgetTwips(QWidget *w, double left, double top, double width, double height);

template <class W>
W *placeTwips(W *w, double left, double top, double width, double height)
{
    placeWidgetTwips(w, left, top, width, height);
    return w;
}

} // namespace tv
