#pragma once
// The cost text of a mediation document: one numbered row for every person
// whose amounts do not add up to zero, the total line, and for the
// agreement the clause saying who bears how much. Free of widgets: tab 调解
// feeds it the persons and the agreement rows and shows what it returns.
#include "platform/money.h"

#include <QString>
#include <QVector>

namespace tv {

struct CostPerson {
    QString name;
    QString tjnr;
};

struct CostText {
    QString text;   // rows joined by CR LF, then the total line when above zero
    Money total;
};
// Parties first, then the other casualties, in the order given; each item
// written as the amount it reads. Throws AmountOutOfRange (naming the item
// or the total) when an amount or a sum leaves the money range.
CostText composeCostText(const QVector<CostPerson> &persons);

struct AgreementShare {
    QString name;     // Label43(i)
    QString amount;   // Text35(i) as typed
};
// What the officer calls the amount box of agreement row (from 0):
// "第1位当事人承担金额".
QString agreementShareLabel(int row);

// "，由" name "承担" amount "元" for each share above zero, the amount as
// read; the first share equal to the total makes it "，由" name "全部承担"
// alone. Throws AmountOutOfRange naming a share beyond the money range.
QString agreementClause(const Money &total, const QVector<AgreementShare> &shares);

// What the composer writes into the boxes of tab 调解.
struct AgreementTerms {
    QString terms;   // Text15
    QString total;   // Text40
};
// Throws as agreementClause.
AgreementTerms agreementTerms(const CostText &cost, const QVector<AgreementShare> &shares);

struct SimpleResult {
    QString mediation;   // Text14
    QString total;       // Label26(2)
};
SimpleResult simpleResult(const CostText &cost);

} // namespace tv
