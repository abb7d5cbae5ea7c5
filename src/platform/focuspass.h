#pragma once
// A box loses the focus for a while to another window (a message box, a
// dialog) or to a list's popup, and gets it back as it was: that is neither
// leaving the box nor entering it anew, and a box's checks on leaving and
// its memory of a visit let such a focus event pass.
class QEvent;

namespace tv {

// True for a FocusIn or FocusOut event whose reason is the window or a popup
// taking or giving back the focus.
bool focusOnlyPasses(const QEvent *event);

} // namespace tv
