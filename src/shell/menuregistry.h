#pragma once
// The windows that the main window's menu items open, by the item's object
// name. An item without an opener is shown disabled until the code of its
// window registers one (see app/windowopeners.cpp).
#include <QString>
#include <functional>

class QWidget;

namespace tv {

// Opens the item's window; the main window is passed as owner.
using MenuOpener = std::function<void(QWidget *mainWindow)>;

void registerMenuOpener(const QString &itemObjectName, MenuOpener opener);
MenuOpener menuOpener(const QString &itemObjectName);
bool hasMenuOpener(const QString &itemObjectName);
// Forgets every opener (tests).
void clearMenuOpeners();

} // namespace tv
