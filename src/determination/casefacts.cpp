/*
 * Builds the approval form's case texts from the parties' grid rows. composeCaseFacts writes the
 * facts sentence from the first row, and from the second row when there are several. It then walks
 * up to four rows for injuries, responsibility, penalty sentences and shares, and adds vehicle
 * damage and the other casualties. Finally it derives the brief facts by cutting the cause clause
 * and the bracketed details out of the facts. The helpers each build one phrase from named cells,
 * read through cell() so that short rows give empty text.
 */
#include "determination/casefacts.h"

#include "platform/amounttext.h"
#include "platform/basic.h"
#include "platform/money.h"

namespace tv {

namespace {

const QString kFine = QStringLiteral("罚款");
const QString kYuan = QStringLiteral("元");
const QString kNone = QStringLiteral("无");
const QString kComma = QStringLiteral("，");
const QString kSemicolon = QStringLiteral("；");

// A cell of the row, empty when the row is short.
QString cell(const QStringList &row, int column)
{
    return column < row.size() ? row.at(column) : QString();
}

// An injury or damage counts when it is given and says nothing of 无.
bool counts(const QString &text)
{
    return !text.isEmpty() && !text.contains(kNone);
}

// A number counts only when val() reads it above zero; part, firstBasis, secondBasis and
// furtherArticle drop anything else.
bool positive(const QString &number)
{
    return val(number) > 0;
}

// "第n<unit>" when the number is above 0.
QString part(const QString &number, const QString &unit)
{
    // part("2", "款") gives "第2款"; part("0", "款") gives an empty text.
    return positive(number) ? QStringLiteral("第") + number + unit : QString();
}

QString clauseAndItem(const QString &clause, const QString &item)
{
    // Clause then item, each left out on its own: ("1", "3") gives "第1款第3项", and ("0", "3") gives
    // "第3项".
    return part(clause, QStringLiteral("款")) + part(item, QStringLiteral("项"));
}

// A further article joined with "、"; when its article number is not positive, its clause and item
// are ignored too.
QString furtherArticle(const QString &article, const QString &clause, const QString &item)
{
    if (!positive(article))
        return {};
    return QStringLiteral("、第") + article + QStringLiteral("条") + clauseAndItem(clause, item);
}

// Needs both a law name and a positive article. Law X with D1 "38", D2 "1", D3 "0" and D13 "0"
// gives "根据《X》第38条第1款".
QString firstBasis(const QStringList &r)
{
    const QString law = cell(r, pgTf);
    if (law.isEmpty() || !positive(cell(r, pgD1)))
        return {};
    return QStringLiteral("根据《") + law + QStringLiteral("》第") + cell(r, pgD1)
           + QStringLiteral("条") + clauseAndItem(cell(r, pgD2), cell(r, pgD3))
           + furtherArticle(cell(r, pgD13), cell(r, pgD23), cell(r, pgD33));
}

// A second law different from the first opens with "和《law》第"; the same law continues the first
// basis with "、第".
QString secondBasis(const QStringList &r)
{
    const QString law = cell(r, pgTf2);
    if (law.isEmpty() || !positive(cell(r, pgD12)))
        return {};
    // The article is always written, also when it repeats the first
    // violation's further article.
    const QString head = law != cell(r, pgTf) ? QStringLiteral("和《") + law + QStringLiteral("》第")
                                               : QStringLiteral("、第");
    return head + cell(r, pgD12) + QStringLiteral("条") + clauseAndItem(cell(r, pgD22), cell(r, pgD32))
           + furtherArticle(cell(r, pgD14), cell(r, pgD24), cell(r, pgD34));
}

// True only when 罚款 occurs before the first 元; with no 元, indexOf gives -1 and the test fails.
bool fineBeforeYuan(const QString &penalty)
{
    const qsizetype fine = penalty.indexOf(kFine);
    return fine >= 0 && fine < penalty.indexOf(kYuan);
}

// The fine of a penalty text: the amount between 罚款 and 元 when 罚款
// comes first, otherwise the amount just before 元 (or at the end of a text
// without 元): "2 000元罚款" 2000; 0 when what stands there is no amount.
Money fineAmount(const QString &penalty)
{
    const qsizetype yuan = penalty.indexOf(kYuan);
    QString typed;
    if (fineBeforeYuan(penalty)) {
        const qsizetype from = penalty.indexOf(kFine) + kFine.size();
        typed = penalty.mid(from, yuan - from);
    } else {
        typed = amountTextBefore(penalty, yuan < 0 ? penalty.size() : yuan);
    }
    return amountOf(typed).value_or(Money());
}

// "罚款200元" and "罚款100元" give "合并处以罚款", then the sum's text, then "元" and whatever followed the
// first text's 元. Only the amount of the second text is used.
QString mergedFine(const QString &first, const QString &second)
{
    const Money sum = fineAmount(first) + fineAmount(second);
    return QStringLiteral("合并处以") + (fineBeforeYuan(first) ? kFine : QString()) + sum.toString()
           + kYuan + first.mid(first.indexOf(kYuan) + 1);
}

QString orIfEmpty(const QString &text, const QString &fallback)
{
    return text.isEmpty() ? fallback : text;
}

// Sex and a non-blank birth date inside full-width brackets; nothing at all when both are empty,
// so no bare "（）" is written.
QString brackets(const QStringList &r)
{
    QString s = cell(r, pgXb1);
    if (!cell(r, pgCsrq).trimmed().isEmpty())
        s += QStringLiteral("，生于") + cell(r, pgCsrq);
    return s.isEmpty() ? QString() : QStringLiteral("（") + s + QStringLiteral("）");
}

// A party kind of "1" or "2" puts 驾驶员 between the unit or address and the name.
QString person(const QStringList &r)
{
    const QString kind = cell(r, pgJcrlx);
    const bool driver = kind == QLatin1String("1") || kind == QLatin1String("2");
    return cell(r, pgDwdz) + (driver ? QStringLiteral("驾驶员") : QString()) + cell(r, pgXm) + brackets(r);
}

QString plate(const QStringList &r)
{
    return orIfEmpty(cell(r, pgCphm), QStringLiteral("无牌证"));
}

// Falls back to 无牌证 for the plate and to 车辆 for the vehicle type.
QString vehicle(const QStringList &r)
{
    return plate(r) + orIfEmpty(cell(r, pgJtgj), QStringLiteral("车辆"));
}

bool hasRoute(const QStringList &r)
{
    return !cell(r, pgCfd).isEmpty() && !cell(r, pgMdd).isEmpty();
}

// With both ends given: direction, then 从 start 开往 end; with only a direction: direction plus 行驶;
// otherwise nothing.
QString firstRoute(const QStringList &r)
{
    if (hasRoute(r))
        return cell(r, pgXsfx) + QStringLiteral("从") + cell(r, pgCfd) + QStringLiteral("开往")
               + cell(r, pgMdd) + kComma;
    if (!cell(r, pgXsfx).isEmpty())
        return cell(r, pgXsfx) + QStringLiteral("行驶，");
    return {};
}

// Appends 路段 only when the place does not already contain it.
QString placeText(const QString &place)
{
    return QStringLiteral("在") + place + (place.contains(QStringLiteral("路段")) ? kComma : QStringLiteral("路段，"));
}

// The code is rounded before the 1 to 99 range test; out of range, with no lookup, or with an
// empty name, there is no clause. Names about 判断错误 or 措施不当 get the 因遇有情况 lead.
QString causeClause(const QStringList &r, const std::function<QString(int)> &causeName)
{
    const qint64 code = roundToWhole(val(cell(r, pgZyyyy)));
    if (code < 1 || code > 99 || !causeName)
        return {};
    const QString name = causeName(int(code));
    if (name.isEmpty())
        return {};
    if (name.contains(QStringLiteral("判断错误")) || name.contains(QStringLiteral("措施不当")))
        return QStringLiteral("因遇有情况") + name + kComma;
    return QStringLiteral("因") + name + kComma;
}

const QString kOnFoot = QStringLiteral("步行");
const QString kRiding = QStringLiteral("乘车");

// On foot and riding reduce to the bare word; composeCaseFacts tests for these words to write
// "步行的" plus the person instead of "由" person "驾驶的" vehicle.
QString secondMode(const QStringList &r)
{
    const QString travel = cell(r, pgJtgj);
    if (travel.isEmpty())
        return plate(r) + QStringLiteral("车辆");
    if (travel == kOnFoot)
        return kOnFoot;
    if (travel.contains(kRiding))
        return kRiding;
    return plate(r) + travel;
}

// On foot the route reads 从A前往B followed by the direction, with no 行驶; other modes follow
// firstRoute's wording.
QString secondRoute(const QStringList &r, const QString &mode)
{
    const QString direction = cell(r, pgXsfx);
    if (mode == kOnFoot)
        return hasRoute(r) ? QStringLiteral("从") + cell(r, pgCfd) + QStringLiteral("前往") + cell(r, pgMdd) + direction
                           : direction;
    QString route;
    if (hasRoute(r))
        route = QStringLiteral("从") + cell(r, pgCfd) + QStringLiteral("开往") + cell(r, pgMdd);
    if (!direction.isEmpty())
        route += direction + QStringLiteral("行驶，");
    return route;
}

// The last character replaced by "。", or empty.
QString closed(const QString &text)
{
    return text.isEmpty() ? QString() : text.chopped(1) + QStringLiteral("。");
}

// Every "（…）" group taken out; a "（" without a later "）" cuts the text.
QString withoutBrackets(QString text)
{
    for (;;) {
        const qsizetype open = text.indexOf(QStringLiteral("（"));
        if (open < 0)
            return text;
        const QString after = text.mid(open + 1);
        const qsizetype close = after.indexOf(QStringLiteral("）"));
        // A group that closes the text is dropped by cutting at its "（", which has the same
        // effect.
        if (close < 0 || close == after.size() - 1)
            return text.left(open);
        text = text.left(open) + after.mid(close + 1);
    }
}

} // namespace

// With no time, blanks are left for handwriting. Hour 0 prints the date alone. A single party gets
// the exact "8时5分，"; several get "8时5分左右，", or "8时左右，" when the minutes are 0.
QString accidentTimeText(const std::optional<QDateTime> &time, bool multi)
{
    if (!time)
        return QStringLiteral("    年   月   日   时   分，");
    const QDate d = time->date();
    const QString day = QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day());
    const int h = time->time().hour();
    const int n = time->time().minute();
    if (h == 0)
        return day + kComma;
    if (!multi)
        return day + QStringLiteral("%1时%2分，").arg(h).arg(n);
    return day + QStringLiteral("%1时").arg(h) + (n > 0 ? QStringLiteral("%1分").arg(n) : QString())
           + QStringLiteral("左右，");
}

// With several parties, two fines both in 元 are merged; a missing second basis gives "处以" and the
// first penalty. Otherwise the penalties are joined with 和 whenever a second basis and a second
// penalty exist.
QString penaltySentence(const QStringList &r, bool multi)
{
    const QString first = firstBasis(r);
    if (first.isEmpty())
        return {};
    const QString second = secondBasis(r);
    const QString thly = cell(r, pgThly);
    const QString thly2 = cell(r, pgThly2);
    QString penalty;
    if (multi && !second.isEmpty() && thly.contains(kYuan) && thly2.contains(kYuan))
        penalty = mergedFine(thly, thly2);
    else if (multi && second.isEmpty())
        penalty = QStringLiteral("处以") + thly;
    else
        penalty = QStringLiteral("处以") + thly
                  + (!second.isEmpty() && !thly2.isEmpty() ? QStringLiteral("和") + thly2 : QString());
    return first + second + QStringLiteral("之规定，对") + cell(r, pgXm) + penalty + QStringLiteral("的处罚；");
}

// shares and loss start as the boxes' own text, so with no rows they come back unchanged and names
// stays empty.
CaseFacts composeCaseFacts(const CaseFactsInput &input)
{
    CaseFacts out;
    out.shares = input.shares;
    out.loss = input.loss;
    if (input.rows.isEmpty())
        return out;
    out.composed = true;
    // Several parties compose from at most the first four rows; a single party composes from its
    // row only.
    const bool multi = input.rows.size() > 1;
    const qsizetype composedRows = multi ? std::min<qsizetype>(input.rows.size(), 4) : 1;
    const QStringList &first = input.rows.at(0);

    // The facts sentence; where its cause clause stands, for the brief facts.
    const QString lead = accidentTimeText(input.accidentTime, multi) + person(first) + QStringLiteral("驾驶的")
                         + vehicle(first) + firstRoute(first) + placeText(input.place);
    const QString cause = causeClause(first, input.causeName);
    QString facts = lead + cause;
    if (multi) {
        const QStringList &second = input.rows.at(1);
        const QString mode = secondMode(second);
        const QString other = mode != kOnFoot && mode != kRiding
                                  ? QStringLiteral("由") + person(second) + QStringLiteral("驾驶的") + mode
                                  : mode + QStringLiteral("的") + person(second);
        facts += QStringLiteral("与") + secondRoute(second, mode) + other + QStringLiteral("发生相撞事故，致使");
    } else {
        facts += QStringLiteral("发生交通事故，致使");
        // With several parties, the name list is built in the loop below instead.
        out.names = cell(first, pgXm) + QStringLiteral("  ");
    }

    QString injuries, sentences, responsibility, shareNames, shareValues;
    for (qsizetype r = 0; r < composedRows; ++r) {
        const QStringList &row = input.rows.at(r);
        const QString name = cell(row, pgXm);
        if (counts(cell(row, pgSwqk)))
            injuries += name + cell(row, pgSwqk) + kComma;
        if (multi)
            out.names += name + QStringLiteral("  ");
        sentences += penaltySentence(row, multi);
        const QString zr = cell(row, pgZr);
        // 无 gives "甲无责任，"; any other value gives "甲负" plus the value plus "责任，".
        if (!zr.isEmpty())
            responsibility += name + (zr == kNone ? kNone : QStringLiteral("负") + zr) + QStringLiteral("责任，");
        if (multi) {
            const QString share = cell(row, pgCdbl);
            const double v = val(share);
            // A share of 100 or 全部 replaces shares with that party bearing all. Parts strictly
            // between 0 and 100 are collected only from the first three rows.
            if (v == 100 || share == QStringLiteral("全部")) {
                out.shares = name + QStringLiteral("全部承担");
            } else if (v > 0 && v < 100 && r <= 2) {
                shareNames += name + QStringLiteral("：");
                shareValues += share + QStringLiteral("：");
            }
        }
    }

    // The parties' injuries end with a semicolon so that vehicle damage follows after it.
    if (!injuries.isEmpty())
        injuries = injuries.chopped(1) + kSemicolon;
    for (qsizetype r = 0; r < composedRows; ++r) {
        const QStringList &row = input.rows.at(r);
        // Here a missing plate reads 无牌照, unlike plate().
        if (counts(cell(row, pgClshcd)))
            injuries += orIfEmpty(cell(row, pgCphm), QStringLiteral("无牌照")) + cell(row, pgJtgj)
                        + cell(row, pgClshcd) + kComma;
    }
    // Collected parts "甲：乙：" and "70：30：" give "甲：乙=70：30". With shorter collections, a 全部承担 text
    // stays and anything else is cleared.
    if (multi) {
        if (shareNames.size() >= 3 && shareValues.size() >= 3)
            out.shares = shareNames.chopped(1) + QStringLiteral("=") + shareValues.chopped(1);
        else if (!out.shares.contains(QStringLiteral("全部承担")))
            out.shares.clear();
    }
    out.responsibility = closed(responsibility);
    out.penalties = closed(sentences);

    QString others;
    // A casualty is skipped when its injury is Null, empty or 无伤; its description is preferred
    // over its injury.
    for (const CasualtyFacts &c : input.casualties) {
        if (!c.injury || c.injury->isEmpty() || *c.injury == QStringLiteral("无伤"))
            continue;
        others += c.name + orIfEmpty(c.description, *c.injury) + kComma;
    }
    if (!others.isEmpty()) {
        others.chop(1);
        // Other casualties join the parties' injuries before the semicolon; without one, they lead
        // and bring their own semicolon.
        const qsizetype semicolon = injuries.indexOf(kSemicolon);
        if (semicolon < 0)
            injuries = others + kSemicolon + injuries;
        else
            injuries = injuries.left(semicolon) + kComma + others + kSemicolon + injuries.mid(semicolon + 1);
    }

    // The facts then end in "，致使", and chopped(3) removes exactly those three characters before
    // the full stop.
    if (injuries.isEmpty()) {
        out.facts = facts.size() >= 4 ? facts.chopped(3) + QStringLiteral("。") : QString();
    } else {
        // Drops the trailing comma or semicolon left by the last entry.
        injuries.chop(1);
        out.facts = facts + injuries + QStringLiteral("。");
    }
    // The injury text becomes the loss only when the loss box is blank.
    if (out.loss.trimmed().isEmpty())
        out.loss = injuries;

    // The brief facts leave out the personal details and exactly the cause
    // clause composed above (a "因" elsewhere, as in a unit's name, stays).
    const QString withoutCause = out.facts.left(lead.size()) + out.facts.mid(lead.size() + cause.size());
    out.brief = withoutBrackets(withoutCause);
    return out;
}

} // namespace tv
