/*
 * Creates a case list window of a given kind and hooks the three main-menu entries to it; each
 * click opens a new window and never reuses one already open.
 */
#include "lists/caselistopeners.h"

#include "lists/caselistwindow.h"
#include "lists/frmvxlmcx.h"
#include "lists/frmvxlmcx1.h"
#include "lists/frmvxlmcx2.h"
#include "shell/frmmain.h"
#include "shell/menuregistry.h"

namespace tv {

CaseListWindow *showCaseList(CaseListKind kind, QWidget *mainWindow)
{
    CaseListWindow *list = nullptr;
    switch (kind) {
    case CaseListKind::Accidents:
        list = new Frmvxlmcx;
        break;
    case CaseListKind::Parties:
        list = new Frmvxlmcx1;
        break;
    case CaseListKind::Casualties:
        list = new Frmvxlmcx2;
        break;
    }
    // The window deletes itself once closed, so the returned pointer must not be kept beyond that.
    list->setAttribute(Qt::WA_DeleteOnClose);
    auto *main = qobject_cast<frmMain *>(mainWindow);
    // The party and casualty lists become child windows of the main window. The accident list, or
    // any list when mainWindow is not a frmMain, opens maximized on its own.
    if (kind != CaseListKind::Accidents && main)
        main->showChildWindow(list);
    else
        list->showMaximized();
    return list;
}

void registerCaseListOpeners()
{
    registerMenuOpener(QStringLiteral("mnuVAX1"),
                       [](QWidget *main) { showCaseList(CaseListKind::Accidents, main); });
    registerMenuOpener(QStringLiteral("mnuVAX2"),
                       [](QWidget *main) { showCaseList(CaseListKind::Parties, main); });
    registerMenuOpener(QStringLiteral("mnuVAX3"),
                       [](QWidget *main) { showCaseList(CaseListKind::Casualties, main); });
}

} // namespace tv
