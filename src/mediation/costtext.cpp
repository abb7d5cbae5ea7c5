#include "mediation/costtext.h"

#include "casefile/compensationitems.h"

namespace tv {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString itemName(int item, const CostItems &items)
{
    if (item <= 12)
        return compensationItemName(item);
    return (item == 13 ? items.name13 : items.name14) + QStringLiteral("：");
}

} // namespace

CostText composeCostText(const QVector<CostPerson> &persons)
{
    CostText out;
    QStringList rows;
    for (const CostPerson &person : persons) {
        const CostItems items = costItems(person.tjnr);
        QString row;
        Money sum;
        for (int i = 0; i < items.amounts.size(); ++i) {
            const Money amount = amountValue(items.amounts.at(i));
            if (amount == Money())
                continue;
            row += itemName(i + 1, items) + items.amounts.at(i) + QStringLiteral("元，");
            sum += amount;
        }
        out.total += sum;
        if (sum == Money())
            continue;
        row.chop(1);
        rows << QString::number(rows.size() + 1) + QStringLiteral("、") + person.name + QStringLiteral("：")
                    + row + QStringLiteral("；");
    }
    out.text = rows.join(kCrLf);
    if (out.total > Money())
        out.text += kCrLf + QStringLiteral("以上费用合计人民币") + out.total.toString() + QStringLiteral("元");
    return out;
}

QString agreementClause(const Money &total, const QVector<AgreementShare> &shares)
{
    QString clause;
    for (const AgreementShare &share : shares) {
        const Money amount = amountValue(share.amount);
        if (amount <= Money())
            continue;
        if (amount == total)
            return QStringLiteral("，由") + share.name + QStringLiteral("全部承担");
        clause += QStringLiteral("，由") + share.name + QStringLiteral("承担") + share.amount.trimmed()
                  + QStringLiteral("元");
    }
    return clause;
}

AgreementTerms agreementTerms(const CostText &cost, const QVector<AgreementShare> &shares)
{
    const QString total = cost.total.toString();
    return {cost.text + agreementClause(cost.total, shares) + QStringLiteral("。"),
            cost.total < Money() ? total : QLatin1Char(' ') + total};
}

SimpleResult simpleResult(const CostText &cost)
{
    return {cost.text + QStringLiteral("。"), cost.total.toString() + QStringLiteral("元")};
}

} // namespace tv
