/*
 * Builds the mediation cost texts from each person's stored tjnr. composeCostText writes every
 * non-zero item as name and amount, numbers only the persons whose items add up to something other
 * than zero, and keeps a running total. agreementTerms adds agreementClause's list of who bears
 * what, and simpleResult closes the text and prices the total.
 */
#include "mediation/costtext.h"

#include "casefile/compensationitems.h"

namespace tv {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString itemName(int item, const CostItems &items)
{
    // Items 1 to 12 take their fixed name; 13 and 14 the free name typed with the items, plus a
    // colon.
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
            const Money amount = itemAmount(items.amounts, i);
            if (amount == Money())
                continue;
            // The amount as read ("1,234.50" 1234.5), never the typing with a
            // second 元 or a bare point.
            row += itemName(i + 1, items) + amount.toString() + QStringLiteral("元，");
            sum = added(sum, amount, kTotalBox);
        }
        out.total = added(out.total, sum, kTotalBox);
        // Items that cancel to zero also drop the row; numbering by rows.size() + 1 leaves no gap,
        // so sums 0 and 300 give one row, 1、.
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

QString agreementShareLabel(int row)
{
    return QStringLiteral("第%1位当事人承担金额").arg(row + 1);
}

QString agreementClause(const Money &total, const QVector<AgreementShare> &shares)
{
    QString clause;
    for (int i = 0; i < shares.size(); ++i) {
        const AgreementShare &share = shares.at(i);
        const Money amount = amountFor(share.amount, agreementShareLabel(i));
        if (amount <= Money())
            continue;
        // The first share equal to the total returns alone, dropping earlier shares: total 500
        // with shares 200 and 500 gives only the second's 全部承担.
        if (amount == total)
            return QStringLiteral("，由") + share.name + QStringLiteral("全部承担");
        clause += QStringLiteral("，由") + share.name + QStringLiteral("承担") + amount.toString()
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
