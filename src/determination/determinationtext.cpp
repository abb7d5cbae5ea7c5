/*
 * Builds the determination text. For each party that carries a responsibility, a sentence joins
 * role, name, travel words, the cause and the law article found in the cause rows, followed by a
 * responsibility clause; equal-responsibility and no-responsibility summaries come after. The
 * simple procedure gets only a head line chosen by party count.
 */
#include "determination/determinationtext.h"

#include "platform/basic.h"

namespace tv {

namespace {

QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QString role(const DeterminationParty &p)
{
    const QString kind = text(p.driverKind);
    // jcrlx "1" or "2" reads as driver and "3" as non-driver; any other value adds no role word.
    if (kind == QLatin1String("1") || kind == QLatin1String("2"))
        return QStringLiteral("驾驶员");
    if (kind == QLatin1String("3"))
        return QStringLiteral("非驾驶员");
    return {};
}

QString travelWords(const DeterminationParty &p)
{
    const QString mode = text(p.travelMode);
    const double v = val(mode);
    // Modes 91, 92 and any whose val lies in 81..89 read as riding; every other mode reads as
    // driving.
    if (mode != QLatin1String("91") && mode != QLatin1String("92") && (v < 81 || v > 89))
        return QStringLiteral("驾驶车辆，");
    return QStringLiteral("骑车因");
}

// A Null column of a found cause reads as one blank.
QString orBlank(const QVariant &v)
{
    return v.isNull() ? QStringLiteral(" ") : v.toString();
}

QString causeSentence(const DeterminationParty &p, const QList<CauseRow> &causes)
{
    const QString code = text(p.causeCode);
    QString cause = code, article, clause, item;
    // The first matching cause row wins. An unmatched code is printed as the cause itself, with an
    // empty clause and two blanks for the article and the item.
    for (const CauseRow &row : causes) {
        if (text(row.code) == code) {
            cause = orBlank(row.text);
            article = orBlank(row.article);
            clause = orBlank(row.clause);
            item = orBlank(row.item);
            break;
        }
    }
    if (article.isEmpty())
        article = QStringLiteral("  ");
    if (item.isEmpty())
        item = QStringLiteral("  ");
    QString phrase = cause;
    // Causes of one or two characters are used bare, with no comma after them.
    if (cause.size() > 2) {
        phrase = cause.contains(QStringLiteral("措施不当")) || cause.contains(QStringLiteral("判断错误"))
                     ? QStringLiteral("遇有情况采取") + cause + QStringLiteral("，")
                     : cause + QStringLiteral("，");
    }
    return role(p) + p.name + travelWords(p) + phrase
           + QStringLiteral("其行为违反了《中华人民共和国道路交通安全法》第") + article + QStringLiteral("条第")
           + clause + QStringLiteral("款第") + item + QStringLiteral("项之规定，");
}

QString responsibilityClause(const QString &zr)
{
    // 同等 and any other text return empty here; 同等 parties are summed up together after the loop.
    if (zr == QStringLiteral("主要"))
        return QStringLiteral("是造成本事故的") + zr + QStringLiteral("原因，应负该事故的") + zr + QStringLiteral("责任。");
    if (zr == QStringLiteral("次要"))
        return QStringLiteral("应负该事故的") + zr + QStringLiteral("责任。");
    if (zr == QStringLiteral("全部"))
        return QStringLiteral("是造成本事故的直接原因，应负该事故的") + zr + QStringLiteral("责任。");
    return {};
}

} // namespace

QString composeGeneralDetermination(const QList<DeterminationParty> &parties,
                                    const QList<CauseRow> &causes)
{
    const QString none = QStringLiteral("无");
    QString result, equal, free;
    for (const DeterminationParty &p : parties) {
        const QString zr = text(p.zr);
        // Null, empty and "无" parties get no sentence; "无" parties are listed in the second loop.
        if (zr.isEmpty() || zr == none)
            continue;
        result += causeSentence(p, causes) + responsibilityClause(zr);
        if (zr == QStringLiteral("同等"))
            equal += p.name + QStringLiteral("、");
    }
    // Size above 1 means at least one non-empty name; chopped(1) drops the last "、", so 张三、李四
    // becomes "…张三、李四均应负该事故的同等责任。".
    if (equal.size() > 1)
        result += QStringLiteral("双方的违章行为与事故的发生均有因果关系，且作用基本相当，") + equal.chopped(1)
                  + QStringLiteral("均应负该事故的同等责任。");
    for (const DeterminationParty &p : parties) {
        if (text(p.zr) == none)
            free += role(p) + p.name + QStringLiteral("、");
    }
    if (free.size() > 1)
        result += free.chopped(1) + QStringLiteral("对该事故无任何责任。");
    return result;
}

QString simpleDeterminationHead(const QString &responsibilitySection, int partyCount)
{
    const QString crlf = QStringLiteral("\r\n");
    // Section "X" with two parties gives "X\r\n经双方协商达成如下协议：\r\n"; zero or three or more parties
    // use 各方.
    QString head = responsibilitySection.isEmpty() ? QString() : responsibilitySection + crlf;
    head += QStringLiteral("经");
    if (partyCount == 1)
        head += QStringLiteral("协商达成如下协议：");
    else if (partyCount == 2)
        head += QStringLiteral("双方协商达成如下协议：");
    else
        head += QStringLiteral("各方协商达成如下协议：");
    return head + crlf;
}

} // namespace tv
