#include "app/application.h"

#include "app/windowopeners.h"
#include "platform/qtchinese.h"
#include "shell/frmmain.h"
#include "shell/guardedapplication.h"
#include "shell/loadedforms.h"
#include "shell/startup.h"

namespace tv {

int runApplication(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tollvane"));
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
