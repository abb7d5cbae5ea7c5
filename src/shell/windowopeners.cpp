#include "shell/menuregistry.h"

#include "casefile/casewindowopener.h"
#include "lists/caselistopeners.h"
#include "maintenance/maintenancecommands.h"
#include "maintenance/referencetableopeners.h"
#include "report/reporttab.h"
#include "shell/userwindowopeners.h"
#include "statistics/statisticsopeners.h"

namespace tv {

// Each window that a menu item opens adds its line here as it is built, e.g.
//   registerMenuOpener(QStringLiteral("mnuVAX1"), [](QWidget *main) { ... });
void registerWindowOpeners()
{
    registerCaseWindowOpener();
    registerCaseListOpeners();
    registerUserWindowOpeners();
    registerReferenceTableOpeners();
    registerMaintenanceCommands();
    registerStatisticsOpeners();
    registerReport();
}

} // namespace tv
