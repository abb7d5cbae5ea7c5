#include "app/application.h"

#include "app/windowopeners.h"
#include "platform/qtchinese.h"
#include "shell/frmmain.h"
#include "shell/guardedapplication.h"
#include "shell/loadedforms.h"
#include "shell/startup.h"

#include <QIcon>

// The resources live in the core library: the linker keeps them only when
// named (outside any namespace).
static void initResources()
{
    Q_INIT_RESOURCE(tollvane);
}

namespace tv {

QIcon programIcon()
{
    initResources();
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/tollvane/icons/tollvane-%1.png").arg(size), QSize(size, size));
    return icon;
}

int runApplication(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tollvane"));
    // Every window, MDI child windows too, shows the program's own icon.
    QApplication::setWindowIcon(programIcon());
    installQtChineseTexts();
    installFormTracker();
    registerWindowOpeners();

    StartupSequence start;
    if (!start.run())
        return 0;   // no login: ends at once, nothing stored
    std::unique_ptr<frmMain> main = start.takeMainWindow();
    QObject::connect(main.get(), &frmMain::shutDown, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    return app.exec();
}

} // namespace tv
