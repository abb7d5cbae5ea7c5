#pragma once
// The person table of the mediation plan, composed from the case's party
// list without any window: which parties fill its rows, and the cells of a
// party or casualty as the plan prints them.
#include "mediation/mediationplandocument.h"

#include <QList>
#include <QStringList>

namespace tv {

class Connection;
class Recordset;

// The 1-based list positions of the parties in the plan's rows. A party
// plan shows the first three, except that a current party at 4, 5 or 6
// takes row 3; the casualty plan shows the first two beside its casualty.
// Empty when there is no party, or when the current party lies beyond the
// list (a party plan then prints nothing).
QList<int> planPartyPositions(PlanVariant variant, int partyCount, int partyIndex);

// The cells of the current row of parties; the travel mode is named from
// cllxb.
PlanPerson planParty(const Recordset &parties, Connection &db);

// The parties at the positions, read from the list, which afterwards
// stands on position standOn again (none when that is out of range).
QList<PlanPerson> readPlanParties(Recordset &parties, Connection &db, const QList<int> &positions,
                                  int standOn);

// The casualty row from the cells of DataGrid1 (姓名, 性别, 年龄, 家庭住址,
// 交通方式): the age always followed by "岁".
PlanPerson planCasualty(const QString &name, const QString &sex, const QString &age, const QString &address,
                        const QString &travel);

} // namespace tv
