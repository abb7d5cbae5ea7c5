/*
 * Writes the mediation tab's entries to the database: the simple-procedure result, the agreement
 * with each party's share, the termination, the meeting record and a casualty's fee items. The
 * case-row saves set columns on the window's case recordset inside updateRowInTransaction. Some of
 * them run further statements in a second callback, and the termination leaves its transaction by
 * throwing. The casualty fee save does not use the recordset; it runs a conditional UPDATE on the
 * casualty's own row.
 */
#include "mediation/mediationstore.h"

#include "data/yearnumbers.h"
#include "platform/blanks.h"
#include "platform/connection.h"
#include "platform/recordset.h"
#include "platform/transaction.h"

#include <algorithm>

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
            // Each share is written by the row id read when the tab was loaded, and only while
            // that row still belongs to this case.
            const int rows = db.execute(QStringLiteral("UPDATE sgdsrb SET cdje=? WHERE rowid=? AND sgbh=?"),
                                        {share.amount.toVariant(), share.partyId, caseNumber});
            // A share that updates no row is taken as gone and its name is collected; the other
            // shares are still written.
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

namespace tv {

TerminationResult saveTermination(Connection &db, Recordset &cases, const QString &caseNumber,
                                  const TerminationEntry &entry)
{
    auto result = TerminationResult::Stored;
    // Taken is thrown out of the callback to leave the transaction, so the fields set before the
    // check are not kept. It is caught below and returned as NumberTaken.
    struct Taken {};
    try {
        updateRowInTransaction(db, cases, [&] {
            cases.setValue(QStringLiteral("bzszj"), entry.reason);
            cases.setValue(QStringLiteral("tjdsr"), entry.party);
            cases.setValue(QStringLiteral("tjdx"), entry.otherSide);
            // A number is checked and stored only while the case row has none. Otherwise
            // entry.number is ignored and the result stays Stored.
            if (numberText(cases.value(QStringLiteral("tjzjkg"))).isEmpty()) {
                if (numberTaken(db, kTerminationSeries, QString(), entry.number, caseNumber))
                    throw Taken{};
                cases.setValue(QStringLiteral("tjzjkg"), entry.number);
                result = TerminationResult::NumberStored;
            }
            cases.setValue(QStringLiteral("tjzjsj"), entry.date);
        });
    } catch (const Taken &) {
        return TerminationResult::NumberTaken;
    }
    return result;
}

QVariant highestTerminationOfYear(Connection &db, const QString &number)
{
    // The year is the number's first four characters; a serial not above 0 gives a null QVariant.
    const QString year = number.left(4);
    const int serial = highestSerial(db, kTerminationSeries, year);
    return serial > 0 ? QVariant(numberWithSerial(kTerminationSeries, year, serial)) : QVariant();
}

bool isTerminationNumber(const QString &text)
{
    return wellFormedNumber(kTerminationSeries, numberText(text));
}

} // namespace tv

namespace tv {

void saveMeetingRecord(Connection &db, Recordset &cases, const MeetingRecordEntry &entry)
{
    updateRowInTransaction(db, cases, [&] {
        cases.setValue(QStringLiteral("sgtjjl"), entry.record);
        // Place and officers are trimmed of blanks; the record text is stored as given.
        cases.setValue(QStringLiteral("tjdd"), trimBlanks(entry.place));
        cases.setValue(QStringLiteral("zctjr1"), trimBlanks(entry.officer1));
        cases.setValue(QStringLiteral("zctjr2"), trimBlanks(entry.officer2));
    });
}

} // namespace tv

namespace tv {

FeesSaved saveCasualtyFees(Connection &db, const QString &caseNumber, qint64 casualtyId,
                           const QVariant &shown, const QString &tjnr, const Money &total)
{
    // The WHERE clause is the optimistic check: ifnull makes a Null tjnr match an empty shown
    // value, and a changed tjnr matches nothing.
    if (db.execute(QStringLiteral("UPDATE sgswryb SET tjnr=?, jjss=? WHERE id=? AND sgbh=?"
                                  " AND ifnull(tjnr,'')=ifnull(?,'')"),
                   {tjnr, total.toVariant(), casualtyId, caseNumber, shown})
        > 0)
        return FeesSaved::Stored;
    // When no row was updated, a count on id and case tells a deleted row (Gone) from one whose
    // items differ (Changed).
    const bool there = db.scalar(QStringLiteral("SELECT count(*) FROM sgswryb WHERE id=? AND sgbh=?"),
                                 {casualtyId, caseNumber})
                           .toInt()
                       > 0;
    return there ? FeesSaved::Changed : FeesSaved::Gone;
}

} // namespace tv
