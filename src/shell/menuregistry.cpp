/*
 * Keeps one process-wide map from a menu item's object name to the function that opens its window.
 * Each change to the map makes every top-level main window refresh its menu states, so an item's
 * enabled state follows whether it has an opener.
 */
#include "shell/menuregistry.h"

#include "shell/frmmain.h"

#include <QApplication>
#include <QMap>

namespace tv {

namespace {
QMap<QString, MenuOpener> &openers()
{
    static QMap<QString, MenuOpener> map;
    return map;
}

void refreshMainWindows()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<frmMain *>(w))
            main->refreshMenuStates();
}
} // namespace

void registerMenuOpener(const QString &itemObjectName, MenuOpener opener)
{
    // An empty opener removes the item's entry, so hasMenuOpener turns false for it.
    if (opener)
        openers().insert(itemObjectName, std::move(opener));
    else
        openers().remove(itemObjectName);
    refreshMainWindows();
}

MenuOpener menuOpener(const QString &itemObjectName)
{
    return openers().value(itemObjectName);
}

bool hasMenuOpener(const QString &itemObjectName)
{
    return openers().contains(itemObjectName);
}

void clearMenuOpeners()
{
    openers().clear();
    refreshMainWindows();
}

} // namespace tv
