/*
 * Loads, shows and saves the title panels' font and text colour. ApplyTitleFont reads each
 * Settings key through getSetting and applies only what is present and valid. chooseTitleFont and
 * chooseTitleColor open the common dialogs, apply the result at once and store it with
 * saveSetting. The pop-up menu reaches a panel only through TitlePanelTarget, which popUpTitleMenu
 * sets before the menu runs and mnutitleClick reads afterwards. A colour is kept as one integer,
 * with red in the lowest byte.
 */
#include "lists/titlelook.h"

#include <QLabel>

#include "lists/commondialogs.h"
#include "lists/gridmenus.h"
#include "platform/basic.h"
#include "platform/userstore.h"

#include <QCursor>
#include <QMenu>

namespace tv {

namespace {

// The per-user store section for every key of the title look.
const QString kSection = QStringLiteral("Settings");

// An empty result is taken by the callers as a key that is not stored, and that key is then left
// alone.
QString stored(const QString &key) { return getSetting(kSection, key); }

// True when the trimmed text parses as a double; " 12 " passes, while "12pt" and an empty text do
// not.
bool isNumberText(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// Written in the same spelling that ApplyTitleFont compares against, without regard to case.
QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

// For example, red 255, green 128 and blue 0 give 255 + 32768 = 33023.
qint64 colorToRgbValue(const QColor &c)
{
    return qint64(c.red()) + 256 * qint64(c.green()) + 65536 * qint64(c.blue());
}

QColor rgbValueToColor(qint64 v)
{
    // This reverses colorToRgbValue: red is taken from the lowest byte, green from the next and
    // blue from the third, and any higher bits are ignored.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QColor titleColor(const QWidget *panel) { return panel->palette().color(QPalette::WindowText); }

// Three roles are set so that the text takes the colour whichever palette role the panel's widget
// type draws with.
void setTitleColor(QWidget *panel, const QColor &color)
{
    QPalette p = panel->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    p.setColor(QPalette::Text, color);
    panel->setPalette(p);
}

void ApplyTitleFont(QWidget *panel)
{
    if (!panel)
        return;
    // Starts from the panel's own font, so that any key not stored keeps what the panel already
    // has.
    QFont f = panel->font();
    const QString name = stored(QStringLiteral("FontName"));
    if (!name.isEmpty())
        f.setFamily(name);
    const QString bold = stored(QStringLiteral("FontBold"));
    if (!bold.isEmpty())
        f.setBold(bold.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0);
    const QString italic = stored(QStringLiteral("FontItalic"));
    if (!italic.isEmpty())
        f.setItalic(italic.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0);
    const QString size = stored(QStringLiteral("FontSize"));
    // A stored "30" becomes 21 points, while "0", "-3" or "abc" leave the size unchanged.
    if (!size.isEmpty() && isNumberText(size)) {
        const double points = size.trimmed().toDouble();
        if (points > 0)
            f.setPointSizeF(points > 21 ? 21 : points);
    }
    panel->setFont(f);
    const QString color = stored(QStringLiteral("ForeColor"));
    // The colour is parsed as a double and truncated to an integer before its bytes are split.
    if (!color.isEmpty() && isNumberText(color))
        setTitleColor(panel, rgbValueToColor(qint64(color.trimmed().toDouble())));
}

void chooseTitleFont(QWidget *panel)
{
    if (!panel)
        return;
    const QFont current = panel->font();
    const FontChoice initial{current.family(), current.pointSizeF(), current.bold(),
                             current.italic()};
    // A cancelled dialog gives back the panel's own font, which is then stored.
    const FontChoice chosen = commonDialogs().showFont(initial, panel);
    QFont f = current;
    f.setFamily(chosen.name);
    // A size of zero or less keeps the current size, but it is still stored below, where the next
    // ApplyTitleFont skips it because it is not above 0.
    if (chosen.size > 0)
        f.setPointSizeF(chosen.size);   // as chosen: the limit of 21 is for loading
    f.setBold(chosen.bold);
    f.setItalic(chosen.italic);
    panel->setFont(f);
    saveSetting(kSection, QStringLiteral("FontName"), chosen.name);
    saveSetting(kSection, QStringLiteral("FontSize"), numberToText(chosen.size));
    saveSetting(kSection, QStringLiteral("FontBold"), boolText(chosen.bold));
    saveSetting(kSection, QStringLiteral("FontItalic"), boolText(chosen.italic));
}

void chooseTitleColor(QWidget *panel)
{
    if (!panel)
        return;
    // The dialog starts from the panel's present text colour, and its result is applied and stored
    // without any further check.
    const QColor chosen = commonDialogs().showColor(titleColor(panel), panel);
    setTitleColor(panel, chosen);
    saveSetting(kSection, QStringLiteral("ForeColor"), QString::number(colorToRgbValue(chosen)));
}

void mnutitleClick(int index)
{
    // Any index other than 0 or 1 does nothing; a panel that has since been destroyed leaves the
    // QPointer null, and the choose functions then return.
    if (index == 0)
        chooseTitleFont(TitlePanelTarget);
    else if (index == 1)
        chooseTitleColor(TitlePanelTarget);
}

void popUpTitleMenu(QWidget *panel, QWidget *owner)
{
    // The target has to be set before exec, because the menu's items act on TitlePanelTarget
    // rather than on a parameter.
    TitlePanelTarget = panel;
    Q_UNUSED(owner);
    // exec blocks at the cursor position until an item is chosen or the menu is dismissed; if
    // there is no menu, nothing happens.
    if (QMenu *m = titleMenu())
        m->exec(QCursor::pos());
}

QLabel *makeTitlePanel(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *panel = new QLabel(caption, parent);
    panel->setObjectName(objectName);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    return panel;
}

QLabel *makeBannerPanel(QWidget *parent, const QString &objectName, const QString &caption)
{
    QLabel *panel = makeTitlePanel(parent, objectName, caption);
    QFont big = panel->font();
    // For example, a 9-point font becomes 13.5 points.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    panel->setFont(big);
    return panel;
}

} // namespace tv
