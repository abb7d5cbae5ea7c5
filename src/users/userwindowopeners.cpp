#include "users/userwindowopeners.h"

#include "shell/frmeditpass.h"
#include "users/frmnewpass1.h"
#include "shell/menuregistry.h"

#include <QPointer>

namespace tv {

namespace {
// One window object serves the whole run; it is made at the first opening
// and belongs to the main window.
template <class Window>
void openOnce(QPointer<Window> &window, QWidget *main)
{
    if (!window)
        window = new Window(main);
    window->exec();
}
} // namespace

void registerUserWindowOpeners()
{
    registerMenuOpener(QStringLiteral("mnuToolsEDIT"), [](QWidget *main) {
        static QPointer<FrmEditpass> window;
        openOnce(window, main);
    });
    registerMenuOpener(QStringLiteral("mnuToolsNEW"), [](QWidget *main) {
        static QPointer<FrmNewpass1> window;
        if (FrmNewpass1::mayOpen(main))
            openOnce(window, main);
    });
}

} // namespace tv
