#pragma once
// The one title look of the grid windows' title panels: font and text colour
// kept in the per-user store (section Settings: FontName, FontSize,
// FontBold, FontItalic, ForeColor) and changed from the pop-up menu mnucccc.
#include <QPointer>
#include <QWidget>

class QLabel;

namespace tv {

// The title panel on which mnucccc was last opened.
inline QPointer<QWidget> TitlePanelTarget;

// Applies the stored look to panel: each stored, non-empty key; a size above
// 21 as 21. A size or colour that is no number is left out.
void ApplyTitleFont(QWidget *panel);

// A list's raised, centred title panel; the caller sets its height and font.
QLabel *makeTitlePanel(QWidget *parent, const QString &objectName, const QString &caption);
// A title panel whose caption is bold and half as large again as the
// window's font: the banner of the log-in and password windows.
QLabel *makeBannerPanel(QWidget *parent, const QString &objectName, const QString &caption);

// The menu items: index 0 标题字体, index 1 标题颜色, on TitlePanelTarget.
void mnutitleClick(int index);
void chooseTitleFont(QWidget *panel);
void chooseTitleColor(QWidget *panel);

// Right mouse button alone on a title panel: TitlePanelTarget = panel and
// mnucccc pops up over owner.
void popUpTitleMenu(QWidget *panel, QWidget *owner);

// The panel's text colour and its stored form red + 256 green + 65536 blue.
QColor titleColor(const QWidget *panel);
void setTitleColor(QWidget *panel, const QColor &color);
qint64 colorToRgbValue(const QColor &color);
QColor rgbValueToColor(qint64 value);

} // namespace tv
