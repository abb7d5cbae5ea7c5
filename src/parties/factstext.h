#pragma once
// The facts sentences that processing proposes: the party's whole sentence
// ending in its share of responsibility, and one sentence per violation.
// Both share the accident time, the plate and the vehicle name.
#include <QString>
#include <QVariant>

namespace tv {

class Connection;

// "2005年3月4日14时30分左右，"; the date alone in the hour after midnight;
// a blank form when the case has no accident time.
QString accidentTimePhrase(const QVariant &accidentTime);

// The name cllxb gives the travel-mode code, or "车辆" for none or an
// unknown code.
QString vehicleName(Connection &db, const QVariant &travelMode);
// The plate ("无牌证" for none) and the vehicle name.
QString vehiclePhrase(const QVariant &plate, const QString &vehicleName);

struct FactsParts {
    QVariant accidentTime;   // sgsj of the case
    QString place;           // sgdd of the case
    QString vehicle;         // vehiclePhrase
    QString cause;           // the case's main cause, else the party's
    QString responsibility;  // zr of the party
};

// 于…驾驶…在…路段，因…，发生交通事故，负该事故的…责任。
QString defaultFactsText(const FactsParts &parts);
// 于…驾驶…在…路段发生交通事故，同时发现有…的违法行为。
QString violationFactsText(const FactsParts &parts, const QString &violationText);

} // namespace tv
