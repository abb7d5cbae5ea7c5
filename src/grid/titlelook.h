#pragma once
// The title-look commands of the grid windows' title panels, changed from
// the pop-up menu mnucccc (the look itself: platform/titlepanel.h).
#include <QPointer>
#include <QWidget>

#include "platform/titlepanel.h"

namespace tv {

// The height of a grid window's title panel.
inline constexpr double kTitlePanelTwips = 735;

// The title panel on which mnucccc was last opened.
inline QPointer<QWidget> TitlePanelTarget;

// The menu items: index 0 标题字体, index 1 标题颜色, on TitlePanelTarget.
void mnutitleClick(int index);
void chooseTitleFont(QWidget *panel);
void chooseTitleColor(QWidget *panel);

// Right mouse button alone on a title panel: TitlePanelTarget = panel and
// mnucccc pops up over owner.
void popUpTitleMenu(QWidget *panel, QWidget *owner);

} // namespace tv
