/*
 * Creates and loads the case window, then shows it in one of two ways: modally, with a nested
 * event loop that returns once the window is destroyed, or modeless, returned for the caller to
 * keep. The menu item mnuVAX is bound to the modal path.
 */
#include "casefile/casewindowopener.h"

#include "casefile/frmvxlmcl.h"
#include "shell/menuregistry.h"

#include <QEventLoop>
#include <QPointer>

namespace tv {

Frmvxlmcl *createCaseWindow(QWidget *owner)
{
    auto *window = new Frmvxlmcl(owner);
    if (!window->Form_Load() || !window->Form_Resize()) {
        delete window;
        return nullptr;
    }
    // Set only after a successful load, because the failed path above deletes the window itself.
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

void openCaseWindowFromMenu(QWidget *mainWindow)
{
    Frmvxlmcl *window = createCaseWindow(mainWindow);
    if (!window)
        return;
    window->setWindowModality(Qt::ApplicationModal);
    // show() can already close and delete the window; without the guard the loop would wait for a
    // destroyed signal that was already sent.
    QPointer<Frmvxlmcl> guard(window);
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    if (guard)
        loop.exec();
}

Frmvxlmcl *openCaseWindowFromList(QWidget *owner)
{
    Frmvxlmcl *window = createCaseWindow(owner);
    if (window)
        window->show();
    return window;
}

void registerCaseWindowOpener()
{
    registerMenuOpener(QStringLiteral("mnuVAX"), [](QWidget *main) { openCaseWindowFromMenu(main); });
}

} // namespace tv
