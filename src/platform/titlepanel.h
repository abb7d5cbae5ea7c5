#pragma once
// The raised title panels of the windows and the one title look they share:
// font and text colour kept in the per-user store (section Settings:
// FontName, FontSize, FontBold, FontItalic, ForeColor).
#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace tv {

// The per-user store's section of the title look.
inline const QString kTitleLookSection = QStringLiteral("Settings");

// Applies the stored look to panel: each stored, non-empty key; a size above
// 21 as 21. A size or colour that is no number is left out.
void ApplyTitleFont(QWidget *panel);

// A list's raised, centred title panel; the caller sets its height and font.
QLabel *makeTitlePanel(QWidget *parent, const QString &objectName, const QString &caption);
// A title panel whose caption is bold and half as large again as the
// window's font: the banner of the log-in and password windows.
QLabel *makeBannerPanel(QWidget *parent, const QString &objectName, const QString &caption);

// The panel's text colour and its stored form red + 256 green + 65536 blue.
QColor titleColor(const QWidget *panel);
void setTitleColor(QWidget *panel, const QColor &color);
qint64 colorToRgbValue(const QColor &color);
QColor rgbValueToColor(qint64 value);

} // namespace tv
