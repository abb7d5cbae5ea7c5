/*
 * Pure rules for the party tab that need no database or widget: reading amounts typed into boxes,
 * deriving birth date, sex and age from a 15- or 18-character identity number, ranking
 * responsibility texts, trimming violation texts, splitting article codes, coupling a penalty text
 * to its fine, and composing the message for a party save refused because the case changed
 * meanwhile. Each function works only on its arguments and returns a new value; none keeps mutable
 * state, so they can be called in any order.
 */
#include "parties/partyrules.h"

#include "platform/amounttext.h"
#include "platform/basic.h"

#include <QRegularExpression>

namespace tv {

// An empty result from amountOf becomes a default-constructed Money, whatever the text was, so
// this never fails.
Money amountInBox(const QString &text)
{
    return amountOf(text).value_or(Money());
}

// The pieces are cut without checking that they are digits or a real date, so any 15-character
// text still yields a dashed string; identityFacts is where the date gets checked.
QString birthDateFromIdNumber(const QString &idNumber)
{
    // Trimming first keeps surrounding spaces from changing the length test.
    const QString s = idNumber.trimmed();
    if (s.size() == 15)
        return QStringLiteral("19") + mid(s, 7, 2) + QLatin1Char('-') + mid(s, 9, 2)
               + QLatin1Char('-') + mid(s, 11, 2);
    if (s.size() == 18)
        return mid(s, 7, 4) + QLatin1Char('-') + mid(s, 11, 2) + QLatin1Char('-') + mid(s, 13, 2);
    return QString();
}

std::optional<IdentityFacts> identityFacts(const QString &idNumber, const QDate &today)
{
    const QString n = idNumber.trimmed();
    QString year;
    QChar sexDigit;
    // The 15-character form carries a two-digit year read as 19yy and its sex digit last; the
    // 18-character form carries a four-digit year and its sex digit second to last.
    if (n.size() == 15) {
        year = QStringLiteral("19") + mid(n, 7, 2);
        sexDigit = n.at(14);
    } else if (n.size() == 18) {
        year = mid(n, 7, 4);
        sexDigit = n.at(16);
    } else {
        return std::nullopt;
    }
    // In the 18-character form the month sits two places further on because the year takes four
    // characters, not two; the day follows the month.
    const int monthAt = n.size() == 15 ? 9 : 11;
    const QString month = mid(n, monthAt, 2);
    const QString day = mid(n, monthAt + 2, 2);
    IdentityFacts f;
    f.dashedDate = year + QLatin1Char('-') + month + QLatin1Char('-') + day;
    QDate date;
    f.valid = isDashedDate(f.dashedDate, &date);
    // When the date fails the check, only dashedDate and valid=false are filled, so the caller can
    // show what was read; birthDate, male and age keep their defaults.
    if (!f.valid)
        return f;
    // Month and day come from the parsed QDate, so leading zeros drop: 1975-03-08 gives 1975年3月8日.
    f.birthDate = year + QStringLiteral("年") + QString::number(date.month()) + QStringLiteral("月")
                  + QString::number(date.day()) + QStringLiteral("日");
    f.male = QStringLiteral("13579").contains(sexDigit);
    // A plain year difference that ignores the birthday: born 1975-12-31, on 2020-01-01 it gives
    // 45.
    f.age = today.year() - int(val(year));
    return f;
}

int responsibilityRank(const QString &responsibility)
{
    static const QStringList ranks{QStringLiteral("全部"), QStringLiteral("主要"),
                                   QStringLiteral("同等"), QStringLiteral("次要"),
                                   QStringLiteral("无")};
    const qsizetype rank = ranks.indexOf(responsibility);
    // The position in the list is the rank, so 同等 gives 2; any text not in it, empty included,
    // ranks 5, after 无.
    return rank < 0 ? 5 : int(rank);
}

QString shortViolationText(const QString &txt)
{
    // Only one final 的 is removed: a text ending in 的的 keeps one.
    if (txt.endsWith(QStringLiteral("的")))
        return txt.chopped(1);
    return txt;
}

ArticleParts splitArticleCode(const QString &dm2)
{
    ArticleParts p;
    // Codes of one or two characters have no clause and item digits to split off.
    if (dm2.size() < 3) {
        p.article = dm2;
        return p;
    }
    p.article = dm2.chopped(2);
    const QChar clause = dm2.at(dm2.size() - 2);
    const QChar item = dm2.at(dm2.size() - 1);
    // A 0 in the clause or item place leaves that field empty: 1203 gives article 12, no clause,
    // item 3.
    if (clause != QLatin1Char('0'))
        p.clause = clause;
    if (item != QLatin1Char('0'))
        p.item = item;
    return p;
}

std::optional<QString> coupledFine(const QString &penaltyText)
{
    const QString fine = QStringLiteral("罚款");
    const QString yuan = QStringLiteral("元");
    // indexOf finds the first occurrence of each word, so the order test below uses the first 罚款
    // and the first 元.
    const qsizetype f = penaltyText.indexOf(fine);
    const qsizetype y = penaltyText.indexOf(yuan);
    if (f < 0 || y < 0)
        return std::nullopt;
    // 罚款200元: what lies between the two words; 处1000元罚款: the amount
    // written in front of 元.
    if (f > y && y == 0)
        return std::nullopt;
    // Trace 罚款200元: f=0, y=5, so mid(2, 3) gives 200. When 元 comes first, amountTextBefore reads
    // the text that ends at y.
    const QString typed = f < y ? penaltyText.mid(f + fine.size(), y - f - fine.size())
                                : amountTextBefore(penaltyText, y);
    // An amount goes into the fine box as its plain digits; anything else as
    // typed, for the save to refuse by the box's name.
    if (const std::optional<Money> amount = amountOf(typed))
        return amount->toString();
    return typed;
}

QString partyAddedMeanwhileMessage(const QStringList &added, const QString &typed)
{
    const QString notStored = QStringLiteral("本次保存没有写入任何内容。\n");
    // An empty added list means something else of the case was saved, so the message names nobody.
    if (added.isEmpty())
        return QStringLiteral("本案已在其他窗口或由其他用户修改并保存，") + notStored
               + QStringLiteral("你输入的当事人“%1”仍保留在框中，请核对后再保存。").arg(typed);
    QStringList quoted;
    for (const QString &name : added)
        quoted << QStringLiteral("“") + name + QStringLiteral("”");
    const QString head = QStringLiteral("在此期间，其他窗口或其他用户为本案新增了当事人")
                         + quoted.join(QStringLiteral("、")) + QStringLiteral("，") + notStored;
    // A typed name equal to one just added gets the advice to press 恢复 so that the same person is
    // not stored twice; any other name gets the generic advice after the list.
    if (added.contains(typed))
        return head + QStringLiteral("你输入的当事人“%1”与新增的同名，仍保留在框中。"
                                     "如果是同一个人，请按“恢复”放弃你的输入，以免重复；否则请核对后再保存。")
                          .arg(typed);
    return head + QStringLiteral("你输入的当事人“%1”仍保留在框中，请核对后再保存。").arg(typed);
}

} // namespace tv
