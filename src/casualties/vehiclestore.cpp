#include "casualties/vehiclestore.h"

#include "casualties/rowsave.h"
#include "data/yearnumbers.h"
#include "platform/basic.h"
#include "platform/recordset.h"

namespace tv {

QString vehicleListEntry(int position, const QString &name, const QString &plate,
                         const std::optional<QString> &typeName)
{
    return QString::number(position) + QStringLiteral("、") + name + QStringLiteral("，")
           + (plate.isEmpty() ? QStringLiteral("无牌照") : plate)
           + (typeName ? *typeName : QStringLiteral("车辆"));
}

std::optional<QString> partyNameOfEntry(const QString &entry)
{
    const QString text = entry.trimmed();
    const int comma = text.indexOf(QStringLiteral("，"));
    if (comma < 0)
        return std::nullopt;
    QString name = text.left(comma);
    const int mark = name.indexOf(QStringLiteral("、"));
    if (mark >= 0)
        name = name.mid(mark + 1);
    return name;
}

bool findParty(Recordset &parties, const QString &name)
{
    if (!parties.isOpen())
        return false;
    for (parties.moveFirst(); !parties.eof(); parties.moveNext())
        if (!parties.isNull(QStringLiteral("xm"))
            && parties.value(QStringLiteral("xm")).toString() == name)
            return true;
    return false;
}

QString vehiclePartySexText(const QVariant &xb)
{
    const QString s = xb.isNull() ? QString() : xb.toString();
    if (s == QLatin1String("1"))
        return QStringLiteral("男");
    if (s == QLatin1String("0"))
        return QStringLiteral("女");
    return QString();
}

bool isNonMotorVehicle(const QVariant &jtfs)
{
    bool ok = false;
    const int code = jtfs.toString().toInt(&ok);
    return ok && code >= 81 && code <= 89;
}

bool needsInspectionNumber(const QString &numberBox)
{
    return numberBox.isEmpty() || val(numberBox) < 1;
}

QString inspectionList(const QStringList &fields)
{
    QString list;
    for (const QString &f : fields)
        list += f + QLatin1Char('/');
    return list;
}

QStringList inspectionListFields(const QString &list)
{
    QStringList pieces = list.split(QLatin1Char('/'));
    // Every field ends with "/": the text after the last one is no field.
    if (pieces.last().isEmpty())
        pieces.removeLast();
    if (pieces.size() > kInspectionListFields) {
        const QString last = pieces.takeLast();
        const QString size = pieces.mid(kInspectionListFields - 2).join(QLatin1Char('/'));
        pieces = pieces.mid(0, kInspectionListFields - 2);
        pieces << size << last;
    }
    while (pieces.size() < kInspectionListFields)
        pieces << QString();
    return pieces;
}

InspectionSaved saveMotorInspection(Connection &db, Recordset &parties, MotorInspection &m)
{
    struct Refused {
        InspectionSaved why;
    };
    QString number = m.cljykg;
    try {
        saveCurrentRow(db, parties, [&] {
            const QVariant id = parties.value(QStringLiteral("id"));
            if (m.allocate) {
                const std::optional<QString> next = allocateNumber(db, kInspectionSeries, m.caseYear, id);
                if (!next)
                    throw Refused{InspectionSaved::NumbersUsedUp};
                number = *next;
            } else if (wellFormedNumber(kInspectionSeries, number)
                       && numberTaken(db, kInspectionSeries, m.caseYear, number, id)) {
                throw Refused{InspectionSaved::NumberTaken};
            }
            const std::pair<const char *, const QString *> texts[] = {
                {"jydd", &m.jydd}, {"zdx1", &m.zdx1}, {"zdx2", &m.zdx2}, {"zdx3", &m.zdx3},
                {"qtsb", &m.qtsb}, {"jyr1", &m.jyr1}, {"jysxr", &m.jysxr}, {"zxx", &m.zxx},
                {"dgx", &m.dgx},   {"cphm", &m.cphm}, {"cjhm", &m.cjhm}, {"fdjhm", &m.fdjhm},
                {"cljykg", &number},
            };
            for (const auto &[column, value] : texts)
                parties.setValue(QString::fromLatin1(column), *value);
            parties.setValue(QStringLiteral("jysj"), m.jysj);
        });
    } catch (const Refused &r) {
        return r.why;
    }
    m.cljykg = number;
    return InspectionSaved::Stored;
}

void saveNonMotorInspection(Connection &db, Recordset &parties, const NonMotorInspection &n)
{
    saveCurrentRow(db, parties, [&] {
        const std::pair<const char *, const QString *> texts[] = {
            {"jd2", &n.jd2},   {"jyr1", &n.jyr1}, {"jyr2", &n.jyr2},  {"lxxg", &n.lxxg},
            {"zdxg", &n.zdxg}, {"jydd", &n.jydd}, {"jysxr", &n.jysxr},
        };
        for (const auto &[column, value] : texts)
            parties.setValue(QString::fromLatin1(column), *value);
        parties.setValue(QStringLiteral("jysj"), n.jysj);
    });
}

} // namespace tv
