#pragma once
// The record of the mediation meeting (column sgtjjl): 21 fields, each
// opened by "$": three persons of six fields (name, sex, age, work unit or
// address, identity number, contact), the two opinion items and the free
// text, which takes the whole rest.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace tv {

inline constexpr int kRecordPersons = 3;
inline constexpr int kRecordPersonFields = 6;
inline constexpr int kRecordPersonBoxes = kRecordPersons * kRecordPersonFields;

struct MediationRecordBoxes {
    QStringList persons = QStringList(kRecordPersonBoxes);   // Text42(0) to Text42(17)
    QString item1;      // Combo9(190)
    QString item2;      // Combo9(191)
    QString freeText;   // Text43
};

// Reads fields 1 to 20 up to the first one no "$" closes, and field 21 as
// the rest after the 21st "$".
MediationRecordBoxes readMediationRecord(const QString &sgtjjl);
QString writeMediationRecord(const MediationRecordBoxes &boxes);
// A text with a "$" whose first person has a name.
bool holdsPersons(const QString &sgtjjl);

// A person proposed from a party or an other casualty.
struct RecordPerson {
    QString name;
    QString sex;
    QString age;
    QString address;
    QString idNumber;
};
// "女" for sex code 0, else "男".
QString partySex(const QVariant &xb);
// nl followed by "岁"; empty for nothing or "0".
QString recordAge(const QVariant &nl);
// Up to three parties, then casualties into the persons the parties leave
// free (at most two).
QStringList proposedPersons(const QVector<RecordPerson> &parties, const QVector<RecordPerson> &casualties);

// The first of fields 1 to 20 holding "$": its box name, empty when none.
QString recordBoxWithSeparator(const MediationRecordBoxes &boxes);

} // namespace tv
