#include "shell/menuregistry.h"

#include "casefile/casewindowopener.h"
#include "casualties/casualtytabs.h"
#include "lists/caselistopeners.h"
#include "maintenance/maintenancecommands.h"
#include "maintenance/referencetableopeners.h"
#include "shell/userwindowopeners.h"

namespace tv {

// Each window that a menu item opens adds its line here as it is built, e.g.
//   registerMenuOpener(QStringLiteral("mnuVAX1"), [](QWidget *main) { ... });
void registerWindowOpeners()
{
    registerCaseWindowOpener();
    registerCasualtyTabs();
    registerCaseListOpeners();
    registerUserWindowOpeners();
    registerReferenceTableOpeners();
    registerMaintenanceCommands();
}

} // namespace tv
