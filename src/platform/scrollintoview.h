#pragma once
// A control given the focus inside a scroll area (by Tab, Enter moving on or
// a click) scrolls into view whole when it fits the view. The scroll area's
// own ensureWidgetVisible follows a box's caret only, which can leave a
// sliver of the box in view.
class QScrollArea;
class QWidget;

namespace tv {

// Scrolls area so that control (a descendant of its widget) shows whole,
// with up to room pixels around it; a control larger than the view shows
// its caret and what is around it.
void scrollIntoView(QScrollArea *area, QWidget *control, int room = 12);

// From now on every control of area's widget that takes the focus scrolls
// into view; the area itself is no longer a Tab stop.
void scrollToFocus(QScrollArea *area);

} // namespace tv
