/*
 * Builds the report's texts from plain column-to-value rows, with no widgets or database.
 * composeReportTexts walks the parties first and then the other casualties, numbering them in one
 * sequence. Each party line is built from partyIdentity, partyTravelText and partyInjury.
 * partyInjury and the loss amount fill a shared PartyLists, whose damage, death and injury runs
 * later become the consequence sentences. reportTitle, reportIntroduction and reportSections each
 * work from their own values alone, and sentenceEnd gives the clauses their closing mark.
 */
#include "report/reportcomposer.h"

#include "platform/blanks.h"
#include "platform/basic.h"
#include "platform/money.h"

#include <QSet>

namespace tv {

namespace {

// A value counts as absent when it is invalid (a key the row lacks) or null; either reads as empty
// text through textOf.
bool isNullValue(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

QString textOf(const QVariant &v)
{
    return isNullValue(v) ? QString() : v.toString();
}

bool nullOrEmpty(const QVariant &v)
{
    return textOf(v).isEmpty();
}

// Drops the last character, which removes a trailing separator such as "，" or "、". On empty text,
// Qt's left with a negative count returns the whole string, which here is empty.
QString chopLast(const QString &text)
{
    return text.left(text.size() - 1);
}

// The vehicle word of a driver: the name of the type code, "车辆" when the
// code is missing or unknown.
QString vehicleWord(const QVariant &code, const QHash<QString, QString> &vehicleTypes)
{
    if (nullOrEmpty(code))
        return QStringLiteral("车辆");
    return vehicleTypes.value(code.toString(), QStringLiteral("车辆"));
}

QString partyTravelText(const ReportRow &row, const QHash<QString, QString> &vehicleTypes)
{
    // Codes 91 and 92 print as on foot and passenger. Any other code, or none, is taken as
    // driving: plate 甲123 with a code mapped to 小型轿车 gives 驾驶甲123小型轿车, and no plate gives 驾驶无牌证
    // followed by the vehicle word.
    const QVariant mode = row.value(QStringLiteral("jtfs"));
    if (!nullOrEmpty(mode) && mode.toInt() == 91)
        return QStringLiteral("交通方式：步行");
    if (!nullOrEmpty(mode) && mode.toInt() == 92)
        return QStringLiteral("交通方式：乘车人");
    const QString plate = textOf(row.value(QStringLiteral("cphm")));
    return (plate.isEmpty() ? QStringLiteral("驾驶无牌证") : QStringLiteral("驾驶") + plate)
           + vehicleWord(mode, vehicleTypes);
}

bool isOnFootOrPassenger(const ReportRow &row)
{
    // Makes the same test as the first two branches of partyTravelText; composeReportTexts uses it
    // to decide whether the damage clause names the person or the vehicle.
    const QVariant mode = row.value(QStringLiteral("jtfs"));
    return !nullOrEmpty(mode) && (mode.toInt() == 91 || mode.toInt() == 92);
}

QString partyIdentity(const ReportRow &row)
{
    QString line;
    const QVariant sex = row.value(QStringLiteral("xb"));
    // Sex code 1 prints 男, and any other non-null value prints 女. Each present item adds its text
    // and a trailing "，", so the line is either empty or ends with a comma.
    if (!isNullValue(sex))
        line += (sex.toInt() == 1 ? QStringLiteral("男") : QStringLiteral("女")) + QStringLiteral("，");
    const QVariant birth = row.value(QStringLiteral("csrq"));
    if (!isNullValue(birth))
        line += QStringLiteral("生于") + textOf(birth) + QStringLiteral("，");
    const QString nation = textOf(row.value(QStringLiteral("mz")));
    if (!nation.isEmpty())
        // The pick list offers 「汉族」, older rows hold 「汉」.
        line += nation + (nation.contains(QStringLiteral("族")) ? QString() : QStringLiteral("族"))
                + QStringLiteral("，");
    const QString education = textOf(row.value(QStringLiteral("wh")));
    if (!education.isEmpty())
        line += QStringLiteral("文化程度：") + education + QStringLiteral("，");
    const QString address = textOf(row.value(QStringLiteral("dwdz")));
    if (!address.isEmpty())
        line += QStringLiteral("住址：") + address + QStringLiteral("，");
    const QString licence = textOf(row.value(QStringLiteral("zl")));
    // The ID and file numbers are printed only together with a licence type; without one they are
    // left out even when stored.
    if (!licence.isEmpty()) {
        line += QStringLiteral("持") + licence + QStringLiteral("证，");
        const QString id = textOf(row.value(QStringLiteral("sfzh")));
        if (!id.isEmpty())
            line += QStringLiteral("证号：") + id + QStringLiteral("，");
        const QString file = textOf(row.value(QStringLiteral("dah")));
        if (!file.isEmpty())
            line += QStringLiteral("档案号：") + file + QStringLiteral("，");
    }
    return line;
}

QString numberedLine(int n, const QString &line)
{
    // Each entry is indented by four spaces and ends with \r\n. Every line passed in ends with
    // "；", so the last entry ends in the three characters that composeReportTexts replaces with
    // the final full stop.
    return QStringLiteral("    %1、当事人：").arg(n) + line + QStringLiteral("\r\n");
}

// Holds runs collected over all parties: damage clauses, death or missing clauses, and the injury
// list together with the hospitals already opened in it. Each run ends with "，" until
// composeReportTexts chops it.
struct PartyLists {
    QString damage;
    QString deaths;
    QString injuries;
    QSet<QString> openedHospitals;
};

// The injury clause of a party's line; the death and injury lists grow.
QString partyInjury(const ReportRow &row, const QString &name, PartyLists &lists)
{
    const QVariant degreeValue = row.value(QStringLiteral("shcd"));
    // A missing degree counts as 0. Like any code other than 1, 2, 3 and 5, it adds no clause and
    // nothing to the lists.
    const int degree = nullOrEmpty(degreeValue) ? 0 : degreeValue.toInt();
    switch (degree) {
    case 1:
        lists.deaths += name + QStringLiteral("现已死亡，");
        return QStringLiteral("现已死亡；");
    case 5:
        lists.deaths += name + QStringLiteral("现人已失踪，");
        return QStringLiteral("现人已失踪；");
    case 2:
    case 3: {
        const QString hospitalName = textOf(row.value(QStringLiteral("zddw")));
        // A missing hospital name prints as 医院, and all such persons share the one opening of that
        // word.
        const QString hospital = hospitalName.isEmpty() ? QStringLiteral("医院") : hospitalName;
        const QString description = textOf(row.value(QStringLiteral("ssqk")));
        const QString grade = degree == 2 ? QStringLiteral("重伤") : QStringLiteral("轻伤");
        // Consecutive persons of one hospital share its opening; only the
        // same hospital counts, never one whose name merely contains it.
        if (!lists.openedHospitals.contains(hospital)) {
            // The set spans every party, so a person of a hospital opened earlier is appended
            // without a new opening. For example, hospital A for P1, B for P2 and A for P3 gives
            // 经A诊断P1为重伤，经B诊断P2为轻伤，P3为重伤，.
            lists.openedHospitals.insert(hospital);
            lists.injuries += QStringLiteral("经") + hospital + QStringLiteral("诊断");
        }
        // A description replaces the grade in both texts; without one, the list reads 为重伤 or 为轻伤
        // after the name.
        lists.injuries += name + (description.isEmpty() ? QStringLiteral("为") + grade : description)
                          + QStringLiteral("，");
        return QStringLiteral("经") + hospital + QStringLiteral("疾病诊断为：")
               + (description.isEmpty() ? grade : description) + QStringLiteral("；");
    }
    default:
        return QString();
    }
}

bool isUninjured(const QString &degree)
{
    // Casualty rows store the degree as text, not a code. Empty or 无伤 means no diagnosis clause
    // and no entry in the casualty injuries.
    return degree.isEmpty() || degree == QStringLiteral("无伤");
}

QString casualtyTravelText(const QString &mode)
{
    if (mode.isEmpty())
        return QString();
    if (mode == QStringLiteral("步行"))
        return QStringLiteral("交通方式：步行，");
    if (mode == QStringLiteral("乘车"))
        return QStringLiteral("交通方式：乘车人，");
    return QStringLiteral("交通方式：") + mode + QStringLiteral("，");
}

QString casualtyLine(const ReportRow &row)
{
    QString line = textOf(row.value(QStringLiteral("xm"))) + QStringLiteral("，");
    // Unlike party rows, sex and travel mode are printed as stored text, not translated from
    // codes. The name is always written, even when empty.
    const QVariant sex = row.value(QStringLiteral("xb"));
    if (!isNullValue(sex))
        line += textOf(sex) + QStringLiteral("，");
    const QVariant birth = row.value(QStringLiteral("csrq"));
    if (!isNullValue(birth))
        line += QStringLiteral("生于") + textOf(birth) + QStringLiteral("，");
    const QString education = textOf(row.value(QStringLiteral("wh")));
    if (!education.isEmpty())
        line += QStringLiteral("文化程度：") + education + QStringLiteral("，");
    const QString address = textOf(row.value(QStringLiteral("dwdz")));
    if (!address.isEmpty())
        line += QStringLiteral("住址：") + address + QStringLiteral("，");
    line += casualtyTravelText(textOf(row.value(QStringLiteral("jtfs"))));
    const QString description = textOf(row.value(QStringLiteral("ssqk")));
    const QString degree = textOf(row.value(QStringLiteral("shcd")));
    if (!description.isEmpty())
        line += QStringLiteral("经医院疾病诊断为：") + description;
    else if (!isUninjured(degree))
        line += QStringLiteral("经医院疾病诊断为：") + degree;
    return line + QStringLiteral("；");
}

} // namespace

const QStringList &reportPartyColumns()
{
    // The composer functions read only these keys. A row missing one yields an invalid QVariant,
    // which reads as empty.
    static const QStringList columns{
        QStringLiteral("xm"),   QStringLiteral("xb"),   QStringLiteral("csrq"), QStringLiteral("mz"),
        QStringLiteral("wh"),   QStringLiteral("dwdz"), QStringLiteral("zl"),   QStringLiteral("sfzh"),
        QStringLiteral("dah"),  QStringLiteral("jtfs"), QStringLiteral("cphm"), QStringLiteral("csje"),
        QStringLiteral("shcd"), QStringLiteral("zddw"), QStringLiteral("ssqk")};
    return columns;
}

const QStringList &reportCasualtyColumns()
{
    static const QStringList columns{QStringLiteral("xm"),   QStringLiteral("xb"),
                                     QStringLiteral("csrq"), QStringLiteral("wh"),
                                     QStringLiteral("dwdz"), QStringLiteral("jtfs"),
                                     QStringLiteral("shcd"), QStringLiteral("ssqk")};
    return columns;
}

QString sentenceEnd(const QString &text)
{
    // For example, 死亡， becomes 死亡。, 完毕 becomes 完毕。, and an empty text becomes 。 alone.
    if (text.endsWith(QStringLiteral("。")))
        return text;
    for (const QString &end : {QStringLiteral("，"), QStringLiteral("；"), QStringLiteral(","),
                               QStringLiteral(";")})
        if (text.endsWith(end))
            return chopLast(text) + QStringLiteral("。");
    return text + QStringLiteral("。");
}

ReportTexts composeReportTexts(const QList<ReportRow> &parties, const QList<ReportRow> &casualties,
                               const QHash<QString, QString> &vehicleTypes,
                               const QString &countyName)
{
    QString lines;
    PartyLists lists;
    // n numbers parties and casualties in one sequence and also counts nameless parties, so a
    // skipped party leaves its number unused.
    int n = 0;
    for (const ReportRow &row : parties) {
        ++n;
        const QString name = textOf(row.value(QStringLiteral("xm")));
        if (name.isEmpty())
            continue;
        const QString travel = partyTravelText(row, vehicleTypes);
        const std::optional<Money> loss = Money::fromVariant(row.value(QStringLiteral("csje")));
        // Only a positive loss adds a damage clause. A driver's clause drops the leading 驾驶 of the
        // travel text, so 驾驶甲123小型轿车 becomes 甲123小型轿车材料费为<amount>元，.
        if (loss && *loss > Money()) {
            // A party on foot or riding as a passenger has no vehicle to name.
            lists.damage += (isOnFootOrPassenger(row) ? name : travel.mid(2))
                            + QStringLiteral("材料费为") + loss->toString() + QStringLiteral("元，");
        }
        QString line = name + QStringLiteral("，") + partyIdentity(row);
        line += (travel.endsWith(QStringLiteral("，")) ? chopLast(travel) : travel) + QStringLiteral("；");
        line += partyInjury(row, name, lists);
        lines += numberedLine(n, line);
    }

    ReportTexts texts;
    // Consequences are built in a fixed order: the price assessment, then deaths and missing
    // persons, then party injuries, then casualty injuries. An empty run adds nothing.
    if (!lists.damage.isEmpty())
        texts.consequences += QStringLiteral("经") + countyName
                              + QStringLiteral("物价局价格认证中心鉴定：") + chopLast(lists.damage)
                              + QStringLiteral("。");
    if (!lists.deaths.isEmpty())
        texts.consequences += sentenceEnd(chopLast(lists.deaths));
    if (!lists.injuries.isEmpty())
        texts.consequences += sentenceEnd(chopLast(lists.injuries));

    QString casualtyInjuries;
    for (const ReportRow &row : casualties) {
        // Casualties continue the party numbering; after three parties, the first casualty entry
        // is numbered 4.
        ++n;
        lines += numberedLine(n, casualtyLine(row));
        const QString degree = textOf(row.value(QStringLiteral("shcd")));
        if (isUninjured(degree))
            continue;
        const QString description = textOf(row.value(QStringLiteral("ssqk")));
        casualtyInjuries += textOf(row.value(QStringLiteral("xm"))) + QStringLiteral("为")
                            + (description.isEmpty() ? degree : description) + QStringLiteral("，");
    }
    if (!casualtyInjuries.isEmpty())
        texts.consequences += QStringLiteral("经医院疾病诊断，乘车人：")
                              + sentenceEnd(chopLast(casualtyInjuries));

    texts.parties = lines;
    // Replaces the last entry's "；\r\n" with "。", so …小型轿车；\r\n becomes …小型轿车。. With no rows, the
    // text stays empty.
    if (lines.size() > 3)
        texts.parties = sentenceEnd(lines.left(lines.size() - 3));
    return texts;
}

QString reportTitle(const QList<ReportRow> &parties)
{
    QString names;
    for (const ReportRow &row : parties) {
        const QString name = textOf(row.value(QStringLiteral("xm")));
        if (!name.isEmpty())
            names += name + QStringLiteral("、");
    }
    // names is empty here exactly when no party has a name, since each name adds at least two
    // characters.
    if (names.size() < 2)
        return QString();
    return chopLast(names) + kReportTitleEnd;
}

QString reportIntroduction(const QVariant &accidentTime, const QVariant &place,
                           const QVariant &officer, const QVariant &secondOfficer)
{
    QString text;
    if (!isNullValue(accidentTime)) {
        // A date-only value is read as midnight, so it prints no hour.
        const QDateTime t = accidentTime.typeId() == QMetaType::QDate
                                ? QDateTime(accidentTime.toDate(), QTime(0, 0))
                                : accidentTime.toDateTime();
        text += QStringLiteral("%1年%2月%3日").arg(t.date().year()).arg(t.date().month()).arg(t.date().day());
        // Hour and minute print only when non-zero, and the minute only with an hour: 14:30 gives
        // 14时30分左右, 14:00 gives 14时左右, and 0:30 gives the date alone.
        if (t.time().hour() > 0) {
            text += QStringLiteral("%1时").arg(t.time().hour());
            if (t.time().minute() > 0)
                text += QStringLiteral("%1分").arg(t.time().minute());
            text += QStringLiteral("左右");
        }
    }
    const QString where = textOf(place);
    // A place that already contains 路段 does not get a second one; an empty place prints ，在路段，.
    text += QStringLiteral("，在") + where
            + (where.contains(QStringLiteral("路段")) ? QStringLiteral("，") : QStringLiteral("路段，"));
    text += QStringLiteral("发生一起交通事故，经办案人") + textOf(officer);
    // The filing save stores a missing second officer as empty text.
    const QString second = trimBlanks(textOf(secondOfficer));
    // The blank test uses the trimmed text, while the untrimmed text is what gets printed.
    if (!second.isEmpty())
        text += QStringLiteral("、") + textOf(secondOfficer);
    return text + QStringLiteral("现场勘查，调查取证，现将查证结果汇报如下：");
}

namespace {

struct SectionSplit {
    QString section;
    QString rest;
};

// The text before the first "**" (empty when that stands at the first or
// second character) and what follows it; without a separator the whole.
SectionSplit takeSection(const QString &text)
{
    const int at = text.indexOf(QStringLiteral("**"));
    if (at < 0)
        return {text, QString()};
    // For example, A**B gives section A and rest B, while **B or x**B gives an empty section and
    // rest B.
    return {at <= 1 ? QString() : text.left(at), text.mid(at + 2)};
}

} // namespace

ReportSections reportSections(const QVariant &sectionsText, const QVariant &determination)
{
    ReportSections s;
    const QString text = textOf(sectionsText);
    if (!text.isEmpty()) {
        // A**B**C fills course A, responsibility B and opinion C. A third ** stays inside the
        // opinion, and text without ** is all course.
        const SectionSplit first = takeSection(text);
        s.course = first.section;
        if (!first.rest.isEmpty()) {
            const SectionSplit second = takeSection(first.rest);
            s.responsibility = second.section;
            s.opinion = second.rest;
        }
    }
    // A non-empty determination replaces the responsibility taken from the sections text.
    const QString r = textOf(determination);
    if (!r.isEmpty())
        s.responsibility = r;
    // The responsibility always gets its prefix, even when empty; the opinion gets one only when
    // it has non-blank text.
    s.responsibility = kResponsibilityPrefix + s.responsibility;
    if (!trimBlanks(s.opinion).isEmpty())
        s.opinion = kOpinionPrefix + s.opinion;
    return s;
}

int reportRebuildFlag(const QVariant &stored)
{
    if (isNullValue(stored))
        return 0;
    // Null gives 0. Otherwise the trimmed text is read as a number and rounded to a whole one,
    // which is the flag that composeReportBoxes compares with 0.
    return int(roundToWhole(val(trimBlanks(stored.toString()))));
}

} // namespace tv
