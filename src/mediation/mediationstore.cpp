#include "mediation/mediationstore.h"

#include "platform/connection.h"
#include "platform/recordset.h"
#include "platform/rowtransaction.h"

namespace tv {


void saveSimpleMediation(Connection &db, Recordset &cases, const SimpleMediationEntry &entry)
{
    updateRowInTransaction(db, cases, [&] {
        cases.setValue(QStringLiteral("jasj"), entry.closingDate);
        cases.setValue(QStringLiteral("bzs2"), entry.mediation);
        cases.setValue(QStringLiteral("jytjhjfy"), entry.total.toVariant());
    });
}

QStringList saveAgreement(Connection &db, Recordset &cases, const QString &caseNumber,
                          const AgreementEntry &entry)
{
    QStringList gone;
    updateRowInTransaction(db, cases, [&] {
        cases.setValue(QStringLiteral("bzs2"), entry.terms);
        if (entry.total)
            cases.setValue(QStringLiteral("zjss"), entry.total->toVariant());
        cases.setValue(QStringLiteral("jasj"), entry.closingDate);
        cases.setValue(QStringLiteral("zffs"), entry.payment);
    }, [&] {
        for (const PartyShare &share : entry.shares) {
            const int rows = db.execute(QStringLiteral("UPDATE sgdsrb SET cdje=? WHERE rowid=? AND sgbh=?"),
                                        {share.amount.toVariant(), share.partyId, caseNumber});
            if (rows == 0)
                gone << share.name;
        }
    });
    return gone;
}

QString partiesGoneMessage(const QStringList &names)
{
    return QStringLiteral("当事人“") + names.join(QStringLiteral("、"))
           + QStringLiteral("”已不在本案中，其承担金额未保存。");
}

} // namespace tv
