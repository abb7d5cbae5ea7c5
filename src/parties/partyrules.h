#pragma once
// The rules of tab 人员 that need no window: the identity number, the
// responsibility rank, violation texts and article codes, the fine coupling,
// the document numbers of a year and the amounts typed into boxes. The
// compensation items are casefile/compensationitems.h.
#include "platform/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace tv {

// ---- Amounts typed into boxes ----

// What an amount box stores: the amount its text is ("1,500元" 1500,
// "２ ０００" 2000), 0 when empty. A text that is no amount never gets here:
// the save's box check refuses it first.
Money amountInBox(const QString &text);

// ---- Identity number ----

// The birth date the display derives for an empty birth-date box: from 15
// characters "19yy-mm-dd", from 18 "yyyy-mm-dd", else empty. Not checked.
QString birthDateFromIdNumber(const QString &idNumber);

struct IdentityFacts {
    QString dashedDate;    // what the check reads (shown when invalid)
    bool valid = false;
    QString birthDate;     // "1975年3月8日"
    bool male = false;
    int age = 0;           // this year minus the birth year
};
// What Enter in the identity box derives from the trimmed number; nothing
// for a length other than 15 or 18.
std::optional<IdentityFacts> identityFacts(const QString &idNumber, const QDate &today);

// ---- Responsibility, violations, article codes ----

// 全部 0, 主要 1, 同等 2, 次要 3, 无 4, anything else 5.
int responsibilityRank(const QString &responsibility);

// A violation's text as labels and facts show it: without a final "的".
QString shortViolationText(const QString &txt);

struct ArticleParts {
    QString article;
    QString clause;
    QString item;
};
// dm2 as the penalty fill splits it: all but the last two characters, then
// the clause and item digits ("0" none). "710" is article 7, clause 1; a
// code of one or two characters is all article.
ArticleParts splitArticleCode(const QString &dm2);

// ---- Penalty text and fine ----

// The fine box for a penalty text: the amount written between "罚款" and
// "元", or just before "元" when it comes first ("罚款2 000元" and
// "处2,000元罚款" give "2000"); a text there that is no amount as typed;
// nothing when the text lacks either word.
std::optional<QString> coupledFine(const QString &penaltyText);

// ---- Saves refused ----

// A new party's save refused because the case was saved elsewhere meanwhile:
// the parties added meanwhile (by name; none when something else of the
// case was saved) and the name typed, which may be one of them.
QString partyAddedMeanwhileMessage(const QStringList &added, const QString &typed);

// ---- Document numbers ----

inline const QString kNoNumber = QStringLiteral("00000");

} // namespace tv
