/*
 * Chooses which party-list positions fill the plan's person rows, and turns a party row or a
 * casualty's cells into the cells the plan prints.
 */
#include "mediation/planpersons.h"

#include "platform/basic.h"
#include "platform/connection.h"
#include "platform/recordset.h"

#include <algorithm>

namespace tv {

namespace {

constexpr int kCurrentInLastRowUpTo = 6;

QString column(const Recordset &rs, const char *name)
{
    const QVariant v = rs.value(QString::fromLatin1(name));
    return v.isNull() ? QString() : v.toString();
}

QString travelName(Connection &db, const QString &code)
{
    // An empty code gives an empty name without a query; otherwise the result is the lowest-id
    // match in cllxb, or empty when there is none.
    if (code.isEmpty())
        return QString();
    const QVariant name =
        db.scalar(QStringLiteral("SELECT cllx FROM cllxb WHERE dm=? ORDER BY id LIMIT 1"), {code});
    return name.isNull() ? QString() : name.toString();
}

} // namespace

QList<int> planPartyPositions(PlanVariant variant, int partyCount, int partyIndex)
{
    QList<int> positions;
    // The casualty plan ignores the current party and takes the first positions up to
    // kPlanPartyRowsBesideCasualty; with no party the list is empty.
    if (variant == PlanVariant::Casualty) {
        for (int p = 1; p <= std::min(partyCount, kPlanPartyRowsBesideCasualty); ++p)
            positions << p;
        return positions;
    }
    if (partyCount <= 0 || partyCount < partyIndex)
        return positions;
    for (int p = 1; p <= std::min(partyCount, kPlanPartyRows); ++p)
        positions << p;
    // Example, if kPlanPartyRows is 3: with eight parties, a current party at 5 gives 1, 2, 5; at
    // 7 it gives 1, 2, 3; at 2 it also gives 1, 2, 3.
    if (positions.size() == kPlanPartyRows && partyIndex > kPlanPartyRows && partyIndex <= kCurrentInLastRowUpTo)
        positions.last() = partyIndex;
    return positions;
}

PlanPerson planParty(const Recordset &parties, Connection &db)
{
    PlanPerson p;
    p.name = column(parties, "xm");
    const QString sex = column(parties, "xb");
    // A sex whose numeric value is 0 prints 女, any other value prints 男; an empty one stays empty.
    if (!sex.isEmpty())
        p.sex = val(sex) == 0 ? QStringLiteral("女") : QStringLiteral("男");
    const QString age = column(parties, "nl");
    // An empty age, or one whose value is below 1, prints nothing.
    if (!age.isEmpty() && val(age) >= 1)
        p.age = age + QStringLiteral("岁");
    p.address = column(parties, "dwdz");
    p.travel = travelName(db, column(parties, "jtfs"));
    p.responsibility = column(parties, "zr");
    p.disability = column(parties, "hwsh");
    return p;
}

QList<PlanPerson> readPlanParties(Recordset &parties, Connection &db, const QList<int> &positions, int standOn)
{
    QList<PlanPerson> rows;
    if (!parties.isOpen())
        return rows;
    const int count = parties.recordCount();
    for (int position : positions) {
        // The first position past the list ends the reading, so fewer persons than positions may
        // come back.
        if (position > count)
            break;
        parties.setAbsolutePosition(position);
        rows << planParty(parties, db);
    }
    // When standOn is out of range, the list stays on whatever row the reading left it.
    if (standOn >= 1 && standOn <= count)
        parties.setAbsolutePosition(standOn);
    return rows;
}

PlanPerson planCasualty(const QString &name, const QString &sex, const QString &age, const QString &address,
                        const QString &travel)
{
    PlanPerson p;
    p.name = name;
    p.sex = sex;
    // Unlike planParty, an empty age still prints 岁.
    p.age = age + QStringLiteral("岁");
    p.address = address;
    p.travel = travel;
    return p;
}

} // namespace tv
