#pragma once
// The saves of tab 调解, free of widgets: the simple-procedure result and the
// mediation agreement, each in one transaction (the case row through the
// window's recordset, so the optimistic check sees this window's saves).
#include "platform/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

namespace tv {

class Connection;
class Recordset;

struct SimpleMediationEntry {
    QDate closingDate;   // jasj
    QString mediation;   // bzs2, as typed
    Money total;         // jytjhjfy
};
void saveSimpleMediation(Connection &db, Recordset &cases, const SimpleMediationEntry &entry);

struct PartyShare {
    qint64 partyId = 0;   // the sgdsrb row shown on the tab
    QString name;
    Money amount;         // cdje
};
struct AgreementEntry {
    QDate closingDate;             // jasj
    QString terms;                 // bzs2, trimmed
    std::optional<Money> total;    // zjss; nothing keeps the stored value
    QString payment;               // zffs
    QVector<PartyShare> shares;
};
// Returns the names of the parties gone since the tab was loaded; their
// amounts are not stored, the rest are. Throws DbError (nothing stored).
QStringList saveAgreement(Connection &db, Recordset &cases, const QString &caseNumber,
                          const AgreementEntry &entry);

inline const QString kBadDate = QStringLiteral("日期格式错误！");
QString partiesGoneMessage(const QStringList &names);

} // namespace tv

namespace tv {

struct TerminationEntry {
    QDate date;           // tjzjsj
    QString reason;       // bzszj
    QString party;        // tjdsr
    QString otherSide;    // tjdx
    QString number;       // tjzjkg, stored only while the case has none
};
enum class TerminationResult { Stored, NumberStored, NumberTaken };
// The number is checked against the other cases and stored in the same
// transaction, so two windows cannot store one number; NumberTaken stores
// nothing.
TerminationResult saveTermination(Connection &db, Recordset &cases, const QString &caseNumber,
                                  const TerminationEntry &entry);
// The highest termination number stored for the year of number.
QVariant highestTerminationOfYear(Connection &db, const QString &number);
// Nine digits, blanks around them allowed.
bool isTerminationNumber(const QString &text);

inline const QString kBadNumber = QStringLiteral("《终结书编号》必须是9位数字，请重新输入！");
inline const QString kTerminationNumberFixed =
    QStringLiteral("本案的《终结书编号》已经确定为%1，不能更改！");
inline const QString kTerminationYearUsedUp =
    QStringLiteral("本年度的调解终结书编号已经用完（最大序号为99999），无法自动编号，请手工输入《终结书编号》！");
inline const QString kTerminationNumberTaken = QStringLiteral("该调解终结书编号已被其他案件使用，请重新输入！");

} // namespace tv

namespace tv {

struct MeetingRecordEntry {
    QString record;     // sgtjjl
    QString place;      // tjdd, ASCII blanks trimmed
    QString officer1;   // zctjr1, ASCII blanks trimmed
    QString officer2;   // zctjr2, ASCII blanks trimmed
};
void saveMeetingRecord(Connection &db, Recordset &cases, const MeetingRecordEntry &entry);

} // namespace tv

namespace tv {

// Stores a casualty's items into its own row (by id), if it still holds
// the items shown (the tjnr read when they were shown; Null and empty
// alike); otherwise nothing is stored: the row is gone, or its items were
// saved elsewhere meanwhile.
enum class FeesSaved { Stored, Gone, Changed };
FeesSaved saveCasualtyFees(Connection &db, const QString &caseNumber, qint64 casualtyId,
                           const QVariant &shown, const QString &tjnr, const Money &total);

} // namespace tv
