#pragma once
// Places a control of the designed dialogs by twips.
#include <QWidget>

namespace tv {

void placeTwips(QWidget *w, double left, double top, double width = -1, double height = -1);
void resizeClientTwips(QWidget *w, double width, double height);

} // namespace tv
