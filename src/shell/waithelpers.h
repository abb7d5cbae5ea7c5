#pragma once
// ShowWait, CenterWait and HideWait: the modeless please-wait window and the
// hourglass pointer around a long operation on the user-interface thread.
#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

namespace tv {

class frmMessage;

// Where CenterWait puts a window, in twips: centred across the screen and in
// the middle of the screen's upper 85 per cent.
QPoint waitPlacementTwips(QSize screenTwips, QSize windowTwips);

// Shows frmMessage with the text (replacing the text of one already shown),
// paints it at once and sets the hourglass pointer.
void ShowWait(const QString &text);
// Places the window by waitPlacementTwips on its screen and sets the hourglass.
void CenterWait(QWidget *window);
// Normal pointer; unloads frmMessage when there is one.
void HideWait();

// The wait window while it is loaded, else null.
frmMessage *waitWindow();

} // namespace tv
