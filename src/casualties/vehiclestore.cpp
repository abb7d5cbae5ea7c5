#include "casualties/vehiclestore.h"

#include "casualties/rowsave.h"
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

std::optional<QString> proposeInspectionNumber(Connection &db, const QString &year)
{
    const QVariant highest =
        db.scalar(QStringLiteral("SELECT max(cljykgch) From sgdsrbh where textnd=?"), {year});
    const qint64 serial = highest.isValid() && !highest.isNull() ? highest.toLongLong() : 0;
    if (serial >= kLastInspectionSerial)
        return std::nullopt;
    return year + QString::number(100001 + serial).right(5);
}

bool inspectionNumberTaken(Connection &db, const QString &caseYear, const QString &number,
                           const QString &caseNumber, const QString &partyName)
{
    const QVariant n = db.scalar(
        QStringLiteral("SELECT count(*) From sgdsrbh where ((cljykgcn=? and cljykgch=?) or cljykgc=?)"
                       " and not (sgbh=? and ifnull(xm,'')=?)"),
        {val(caseYear), val(mid(number, 5)), val(number), caseNumber, partyName});
    return n.toInt() > 0;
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

void saveMotorInspection(Connection &db, Recordset &parties, const MotorInspection &m)
{
    saveCurrentRow(db, parties, [&] {
        const std::pair<const char *, const QString *> texts[] = {
            {"jydd", &m.jydd}, {"zdx1", &m.zdx1}, {"zdx2", &m.zdx2}, {"zdx3", &m.zdx3},
            {"qtsb", &m.qtsb}, {"jyr1", &m.jyr1}, {"jysxr", &m.jysxr}, {"zxx", &m.zxx},
            {"dgx", &m.dgx},   {"cphm", &m.cphm}, {"cjhm", &m.cjhm}, {"fdjhm", &m.fdjhm},
            {"cljykg", &m.cljykg},
        };
        for (const auto &[column, value] : texts)
            parties.setValue(QString::fromLatin1(column), *value);
        parties.setValue(QStringLiteral("jysj"), m.jysj);
    });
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
