/*
 * Carries out the title-panel menu. popUpTitleMenu records the target panel in TitlePanelTarget
 * and runs the title menu, whose items reach mnutitleClick with their array index. Each command
 * changes that panel's font or colour and writes the result to the kTitleLookSection settings.
 */
#include "grid/titlelook.h"

#include "grid/commondialogs.h"
#include "grid/gridmenus.h"
#include "platform/basic.h"
#include "platform/userstore.h"

#include <QCursor>
#include <QMenu>

namespace tv {

namespace {

// Boolean settings are stored as the texts True and False.
QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

void chooseTitleFont(QWidget *panel)
{
    if (!panel)
        return;
    const QFont current = panel->font();
    const FontChoice initial{current.family(), current.pointSizeF(), current.bold(),
                             current.italic()};
    // A cancelled dialog gives back the panel's own font, which is then stored.
    const FontChoice chosen = commonDialogs().showFont(initial, panel);
    // Starts from the current font, so properties the dialog does not return are kept.
    QFont f = current;
    f.setFamily(chosen.name);
    // A size of 0 or less keeps the current point size, but that size is still saved.
    if (chosen.size > 0)
        f.setPointSizeF(chosen.size);   // as chosen: the limit of 21 is for loading
    f.setBold(chosen.bold);
    f.setItalic(chosen.italic);
    panel->setFont(f);
    saveSetting(kTitleLookSection, QStringLiteral("FontName"), chosen.name);
    saveSetting(kTitleLookSection, QStringLiteral("FontSize"), numberToText(chosen.size));
    saveSetting(kTitleLookSection, QStringLiteral("FontBold"), boolText(chosen.bold));
    saveSetting(kTitleLookSection, QStringLiteral("FontItalic"), boolText(chosen.italic));
}

void chooseTitleColor(QWidget *panel)
{
    if (!panel)
        return;
    const QColor chosen = commonDialogs().showColor(titleColor(panel), panel);
    setTitleColor(panel, chosen);
    saveSetting(kTitleLookSection, QStringLiteral("ForeColor"),
                QString::number(colorToRgbValue(chosen)));
}

void mnutitleClick(int index)
{
    // Indices other than 0 and 1 do nothing. A destroyed target reads null, and the choose
    // functions then return at once.
    if (index == 0)
        chooseTitleFont(TitlePanelTarget);
    else if (index == 1)
        chooseTitleColor(TitlePanelTarget);
}

void popUpTitleMenu(QWidget *panel, QWidget *owner)
{
    TitlePanelTarget = panel;
    Q_UNUSED(owner);
    if (QMenu *m = titleMenu())
        m->exec(QCursor::pos());
}

} // namespace tv
