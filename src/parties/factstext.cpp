/*
 * Builds the facts sentences from FactsParts. opening joins the accident-time phrase, the vehicle
 * and the place, and defaultFactsText and violationFactsText each add their own tail to that
 * opening. vehicleName looks the vehicle name up through the Connection, and vehiclePhrase puts
 * the plate in front of it; callers store that result in FactsParts::vehicle.
 */
#include "parties/factstext.h"

#include "parties/partyrules.h"
#include "platform/connection.h"

#include <QDateTime>

namespace tv {

namespace {

const QString kRoadSection = QStringLiteral("路段");

QString opening(const FactsParts &p)
{
    return QStringLiteral("于") + accidentTimePhrase(p.accidentTime) + QStringLiteral("驾驶")
           + p.vehicle + QStringLiteral("在") + p.place;
}

} // namespace

QString accidentTimePhrase(const QVariant &accidentTime)
{
    // A null or invalid variant gives the blank form, with spaces where the numbers would go.
    if (accidentTime.isNull() || !accidentTime.isValid())
        return QStringLiteral("    年   月   日   时   分，");
    QDateTime t;
    // There are three input kinds: a QDate counts as midnight, a QDateTime is taken as it is, and
    // anything else is parsed as ISO text.
    if (accidentTime.typeId() == QMetaType::QDate)
        t = QDateTime(accidentTime.toDate(), QTime(0, 0));
    else if (accidentTime.typeId() == QMetaType::QDateTime)
        t = accidentTime.toDateTime();
    else
        t = QDateTime::fromString(accidentTime.toString(), Qt::ISODate);
    const QDate d = t.date();
    QString phrase = QString::number(d.year()) + QStringLiteral("年") + QString::number(d.month())
                     + QStringLiteral("月") + QString::number(d.day()) + QStringLiteral("日");
    const QTime time = t.time();
    // Hour 0 leaves the date alone. A QDate, or 00:45, gives "2005年3月4日" with no time words. At
    // 14:00 zero minutes are skipped, giving "…14时左右，", and 14:30 gives "…14时30分左右，".
    if (time.hour() > 0) {
        phrase += QString::number(time.hour()) + QStringLiteral("时");
        if (time.minute() > 0)
            phrase += QString::number(time.minute()) + QStringLiteral("分");
        phrase += QStringLiteral("左右，");
    }
    return phrase;
}

QString vehicleName(Connection &db, const QVariant &travelMode)
{
    // A null or empty code skips the query and gives the generic name.
    const QString code = travelMode.isNull() ? QString() : travelMode.toString();
    if (code.isEmpty())
        return QStringLiteral("车辆");
    const QVariant name =
        db.scalar(QStringLiteral("SELECT cllx FROM cllxb WHERE dm=? ORDER BY id LIMIT 1"), {code});
    // When scalar returns an invalid variant, the generic name is used.
    return name.isValid() ? name.toString() : QStringLiteral("车辆");
}

QString vehiclePhrase(const QVariant &plate, const QString &vehicleName)
{
    const QString p = plate.isNull() ? QString() : plate.toString();
    return (p.isEmpty() ? QStringLiteral("无牌证") : p) + vehicleName;
}

QString defaultFactsText(const FactsParts &parts)
{
    QString text = opening(parts);
    // "路段" is added only when the place lacks it, so a place already ending in it is not doubled.
    text += parts.place.contains(kRoadSection) ? QStringLiteral("，") : QStringLiteral("路段，");
    // A cause naming a wrong measure or a misjudgement reads "因遇有情况…". Any other non-empty cause
    // reads "因…", and an empty cause adds no clause.
    if (parts.cause.contains(QStringLiteral("措施不当")) || parts.cause.contains(QStringLiteral("判断错误")))
        text += QStringLiteral("因遇有情况") + parts.cause + QStringLiteral("，");
    else if (!parts.cause.isEmpty())
        text += QStringLiteral("因") + parts.cause + QStringLiteral("，");
    return text + QStringLiteral("发生交通事故，负该事故的") + parts.responsibility
           + QStringLiteral("责任。");
}

QString violationFactsText(const FactsParts &parts, const QString &violationText)
{
    QString text = opening(parts);
    // The same rule as defaultFactsText keeps "路段" from being doubled.
    text += parts.place.contains(kRoadSection) ? QStringLiteral("发生交通事故，")
                                               : QStringLiteral("路段发生交通事故，");
    return text + QStringLiteral("同时发现有") + shortViolationText(violationText)
           + QStringLiteral("的违法行为。");
}

} // namespace tv
