/*
 * Helpers over the penalty boxes: the violation selector, the legal ground check, the legal basis
 * phrase, the evidence list from stored flags, and the year, suffix and date forms used in the
 * papers' numbers and dates.
 */
#include "penaltydocs/penaltyboxes.h"

#include "platform/basic.h"
#include "platform/clock.h"

#include <array>

namespace tv {

std::optional<int> chosenViolation(const QString &selectorText)
{
    static const std::array<QString, 3> names = {
        QStringLiteral("第一条"), QStringLiteral("第二条"), QStringLiteral("第三条")};
    // Only an exact match of 第一条, 第二条 or 第三条 gives 1 to 3.
    for (int i = 0; i < 3; ++i) {
        if (selectorText == names[size_t(i)])
            return i + 1;
    }
    return std::nullopt;
}

bool hasLegalGround(const PenaltyBoxes &boxes)
{
    return !boxes.law.isEmpty() && val(boxes.article) != 0;
}

QString legalBasis(const PenaltyBoxes &b, ArticleRule rule)
{
    QString basis = QStringLiteral("根据《") + b.law + QStringLiteral("》");
    // With ArticleRule::Always or the third violation any non-empty article prints; otherwise its
    // value must be above 0. Clause and item print only above 0.
    const bool article = rule == ArticleRule::Always || b.violation == 3
                             ? !b.article.isEmpty()
                             : !b.article.isEmpty() && val(b.article) > 0;
    if (article)
        basis += QStringLiteral("第") + b.article + QStringLiteral("条");
    if (val(b.clause) > 0)
        basis += QStringLiteral("第") + b.clause + QStringLiteral("款");
    if (val(b.item) > 0)
        basis += QStringLiteral("第") + b.item + QStringLiteral("项");
    // Only the first violation adds the further parts: article 47, clause 1 and further item 3
    // without a further clause give 第47条第1款和第3项.
    if (b.violation != 1)
        return basis;
    const bool furtherClause = val(b.furtherClause) > 0;
    if (furtherClause)
        basis += QStringLiteral("和第") + b.furtherClause + QStringLiteral("款");
    if (val(b.furtherItem) > 0)
        basis += (furtherClause ? QStringLiteral("第") : QStringLiteral("和第")) + b.furtherItem
                 + QStringLiteral("项");
    return basis;
}

QString evidenceList(const QVariant &gg)
{
    struct Word {
        int flag;
        const char *text;
    };
    static constexpr std::array<Word, 7> words = {{
        {7, "书证"},
        {2, "视听资料、电子数据"},
        {3, "证人证言"},
        {1, "被害人陈述"},
        {4, "违法嫌疑人的陈述和申辩"},
        {5, "鉴定、检测结论"},
        {6, "勘验、检查笔录"},
    }};
    const QString flags = gg.isNull() ? QString() : gg.toString();
    QStringList list;
    // A word's flag is its 1-based position in the stored string, where '1' marks it present; the
    // list keeps the array's order, so "1000001" gives 书证，被害人陈述. A shorter string leaves the later
    // positions unmarked.
    for (const Word &w : words) {
        if (flags.size() >= w.flag && flags.at(w.flag - 1) == QLatin1Char('1'))
            list << QString::fromUtf8(w.text);
    }
    return list.join(QStringLiteral("，"));
}

QString paperYear(const QString &caseYear)
{
    // A year from 2004 on is kept as typed; an earlier or empty one gives today's year.
    return val(caseYear) >= 2004 ? caseYear : QString::number(Clock::today().year());
}

QString violationSuffix(int violation)
{
    if (violation == 2)
        return QStringLiteral("-2");
    if (violation == 3)
        return QStringLiteral("-3");
    return QString();
}

QString chineseDate(const QDate &date)
{
    // Month and day print without leading zeros.
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

} // namespace tv
