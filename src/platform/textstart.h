#pragma once
// A box too narrow for its text shows the text's start whenever the officer
// is not working in it: a line edit or an editable list shows the caret, and
// both a text set from a record and the focus passing through (Tab selects
// the whole text and puts the caret at its end) would leave its tail shown.
class QCoreApplication;

namespace tv {

// Every line edit and editable list of every window shows the start of its
// text when it is given a text while it has no focus (a typed text keeps its
// caret) and when the focus leaves it for another control. The focus going
// to a message box or the box's own list keeps the caret where it was.
// Installed once, by the application object.
void showStartOfTexts(QCoreApplication *app);

} // namespace tv
