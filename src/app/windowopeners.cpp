/*
 * Gathers the start-up registrations into two calls: registerWindowOpeners runs the case window's
 * opener, then the case window's contents through registerCaseWindowContents, then the case-list,
 * user, reference-table, maintenance and statistics openers.
 */
#include "app/windowopeners.h"

#include "casefile/casewindowopener.h"
#include "casualties/casualtytabs.h"
#include "determination/conferencetab.h"
#include "interviews/interviewtab.h"
#include "mediation/mediationtab.h"
#include "lists/caselistopeners.h"
#include "maintenance/maintenancecommands.h"
#include "maintenance/referencetableopeners.h"
#include "parties/partiestab.h"
#include "penaltydocs/penaltypapers.h"
#include "report/reporttab.h"
#include "users/userwindowopeners.h"
#include "statistics/statisticsopeners.h"

namespace tv {

// Each window that a menu item opens adds its line here as it is built, e.g.
//   registerMenuOpener(QStringLiteral("mnuVAX1"), [](QWidget *main) { ... });
void registerCaseWindowContents()
{
    registerParties();
    registerCasualtyTabs();
    registerDetermination();
    registerMediation();
    registerInterviews();
    registerPenaltyDocs();
    registerReport();
}

void registerWindowOpeners()
{
    registerCaseWindowOpener();
    // The tab registrations are in their own function so that a caller can register the case
    // window's contents without the other openers.
    registerCaseWindowContents();
    registerCaseListOpeners();
    registerUserWindowOpeners();
    registerReferenceTableOpeners();
    registerMaintenanceCommands();
    registerStatisticsOpeners();
}

} // namespace tv
