#pragma once
// The mediation plan "交通事故损害赔偿调解方案" (打印调解方案 on tabs 人员
// and 伤亡): one ruled page with the accident, up to three persons, the
// fourteen compensation items, the responsibility shares, the total and the
// officers in charge. Printed in three variants from the boxes as they
// stand; nothing is stored.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace tv {

class DocPrinter;

inline const QString kMediationPlanTitle = QStringLiteral("交通事故损害赔偿调解方案");
// The person table's rows for parties: three, or two above the casualty.
inline constexpr int kPlanPartyRows = 3;
inline constexpr int kPlanPartyRowsBesideCasualty = 2;

enum class PlanVariant {
    Party,      // the current party's items (SSFrame16)
    AllParties, // the summary over the whole case (SSFrame16 after 调解汇总)
    Casualty,   // the chosen other casualty's items (SSFrame17)
};

// One row of the person table, cells as printed.
struct PlanPerson {
    QString name;
    QString sex;
    QString age; // with "岁", or empty
    QString address;
    QString travel;
    QString responsibility;
    QString disability;
};

struct PlanBoxes {
    PlanVariant variant = PlanVariant::Party;
    QDateTime accidentTime; // DTPicker1(1)
    QString place;          // Text1(5)
    QString officer1;       // Combo1(135)
    QString officer2;       // Combo1(136)
    // The party rows in print order; empty prints nothing at all.
    QList<PlanPerson> parties;
    PlanPerson casualty;    // the casualty plan's last row
    QStringList items;      // the sixteen boxes of Text36 or Text39
    QString total;          // Text37 or Text38
    QString person;         // Text2(0) or CasualtyName
    QString shares;         // ShareText, or Text11 when that is empty
};

// The printed amount of a box: a blank, the value and "元" when it is above
// 0, otherwise "/". Throws std::overflow_error beyond the money range.
QString planAmountText(const QString &box);

// Prints the page (margin code c41) after a Yes to the printer question.
// True when the page was sent.
bool printMediationPlan(DocPrinter &printer, const PlanBoxes &boxes);

} // namespace tv
