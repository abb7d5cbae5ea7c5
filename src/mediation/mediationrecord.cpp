/*
 * Splits the meeting-record column into its 21 fields and joins them back, proposes person fields
 * from parties and casualties, and formats sex and age cells. The reader and writer are inverses.
 * The writer opens each of the 21 fields with the separator. The reader takes each of the first 20
 * from after one opener up to the next separator, and keeps the remainder as free text.
 * recordBoxWithSeparator names a listed field that holds a separator of its own, which would shift
 * every later field on reading.
 */
#include "mediation/mediationrecord.h"

#include "casefile/compensationitems.h"

namespace tv {

namespace {

// The 18 person fields and the two items; the free text, field 21, is not counted here.
constexpr int kListedFields = kRecordPersonBoxes + 2;   // fields 1 to 20

// Person fields are named by person number and column: field 9 gives （2）单位、住址, and fields 18 and
// 19 give 1） and 2）.
QString recordBoxName(int field)
{
    if (field >= kRecordPersonBoxes)
        return field == kRecordPersonBoxes ? QStringLiteral("1）") : QStringLiteral("2）");
    static const char *const names[] = {"姓名", "性别", "年龄", "单位、住址", "身份证号", "联系方式"};
    return QStringLiteral("（%1）").arg(field / kRecordPersonFields + 1)
           + QString::fromUtf8(names[field % kRecordPersonFields]);
}

} // namespace

MediationRecordBoxes readMediationRecord(const QString &sgtjjl)
{
    MediationRecordBoxes out;
    QStringList fields;
    QString rest = sgtjjl;
    bool complete = true;
    // Each pass drops one character, the field's opener, then reads up to the next separator,
    // which stays at the front of rest. A missing separator ends the reading: the unclosed field
    // is dropped, later boxes keep their empty defaults and the free text stays empty.
    for (int i = 0; i < kListedFields; ++i) {
        rest = rest.mid(1);
        const qsizetype next = rest.indexOf(kFieldSeparator);
        if (next < 0) {
            complete = false;
            break;
        }
        fields << rest.left(next);
        rest = rest.mid(next);
    }
    for (int i = 0; i < fields.size(); ++i) {
        if (i < kRecordPersonBoxes)
            out.persons[i] = fields.at(i);
        else if (i == kRecordPersonBoxes)
            out.item1 = fields.at(i);
        else
            out.item2 = fields.at(i);
    }
    if (complete)
        out.freeText = rest.mid(1);
    return out;
}

QString writeMediationRecord(const MediationRecordBoxes &boxes)
{
    QString text;
    for (const QString &field : boxes.persons + QStringList{boxes.item1, boxes.item2, boxes.freeText})
        text += kFieldSeparator + field;
    return text;
}

bool holdsPersons(const QString &sgtjjl)
{
    // A text starting with "$$" has an empty first field, which is the first person's name.
    return sgtjjl.contains(kFieldSeparator) && !sgtjjl.startsWith(QStringLiteral("$$"));
}

QString partySex(const QVariant &xb)
{
    return xb.toString() == QStringLiteral("0") ? QStringLiteral("女") : QStringLiteral("男");
}

QString recordAge(const QVariant &nl)
{
    const QString age = nl.toString();
    return age.isEmpty() || age == QStringLiteral("0") ? QString() : age + QStringLiteral("岁");
}

QStringList proposedPersons(const QVector<RecordPerson> &parties, const QVector<RecordPerson> &casualties)
{
    QStringList boxes(kRecordPersonBoxes);
    const qsizetype fromParties = std::min<qsizetype>(parties.size(), kRecordPersons);
    // Casualties fill only the persons the parties leave, and two at most. One party and four
    // casualties fill all three persons; three casualties alone leave the third empty. The contact
    // field is never filled.
    const qsizetype fromCasualties =
        std::min<qsizetype>({casualties.size(), kRecordPersons - fromParties, 2});
    for (qsizetype p = 0; p < fromParties + fromCasualties; ++p) {
        const RecordPerson &person = p < fromParties ? parties.at(p) : casualties.at(p - fromParties);
        const qsizetype at = p * kRecordPersonFields;
        boxes[at] = person.name;
        boxes[at + 1] = person.sex;
        boxes[at + 2] = person.age;
        boxes[at + 3] = person.address;
        boxes[at + 4] = person.idNumber;
    }
    return boxes;
}

QString recordBoxWithSeparator(const MediationRecordBoxes &boxes)
{
    const QStringList listed = boxes.persons + QStringList{boxes.item1, boxes.item2};
    for (int i = 0; i < listed.size(); ++i)
        if (listed.at(i).contains(kFieldSeparator))
            return recordBoxName(i);
    return QString();
}

} // namespace tv
