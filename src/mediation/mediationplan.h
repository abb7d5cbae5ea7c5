#pragma once
// The buttons of the mediation plan: what each variant reads from the case
// window as it stands (the filing tab's accident and officers, the party
// list, the item frame of tab 人员 or 伤亡) before the page is printed.
#include <QString>

namespace tv {

class Frmvxlmcl;

// 打印调解方案 of SSFrame16: the all-parties plan while the frame shows the
// summary, otherwise the current party's. Hides the receipt panel first;
// the party list stands on the party numbered PartyIndex afterwards.
void printPartyPlan(Frmvxlmcl &window, bool summaryShown, const QString &shareText);

// 打印调解方案 of SSFrame17 for the casualty chosen with 编辑调解方案.
void printCasualtyPlan(Frmvxlmcl &window, const QString &casualtyName);

} // namespace tv
