#pragma once
// Opening the case window: from the main menu (交通事故处理) it is shown
// modally over the main window on the case with the highest number; from a
// list it is shown modeless on the case in SelectedCaseNumber, and not at
// all when that case no longer exists.
class QWidget;

namespace tv {

class Frmvxlmcl;

// Creates and loads a window; null when it closed while loading (nothing
// is shown then). The window deletes itself when closed.
Frmvxlmcl *createCaseWindow(QWidget *owner);

// The menu item: a new window, modal over mainWindow; returns when it closes.
void openCaseWindowFromMenu(QWidget *mainWindow);
// A list's 事故详细信息: a new modeless window on SelectedCaseNumber; null
// when not shown. The caller empties SelectedCaseNumber afterwards.
Frmvxlmcl *openCaseWindowFromList(QWidget *owner);

// Registers the opener of the menu item mnuVAX (交通事故处理).
void registerCaseWindowOpener();

} // namespace tv
