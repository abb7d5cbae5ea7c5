#include "maintenance/vehicletypes.h"

#include "platform/blanks.h"
#include "maintenance/batchtable.h"
#include "platform/basic.h"
#include "platform/recordset.h"

namespace tv {

bool isVehicleTypeCode(const QString &code)
{
    const double v = val(code);
    return v >= 11 && v <= 99;
}

NewVehicleType checkNewVehicleType(const QString &code, QString &name, const Recordset &listed)
{
    if (!isVehicleTypeCode(code))
        return NewVehicleType::BadCode;
    name = trimBlanks(name);
    if (name.isEmpty())
        return NewVehicleType::EmptyName;
    if (listed.isOpen()) {
        Recordset rows = listed.clone();
        for (; !rows.eof(); rows.moveNext())
            if (rows.value(QStringLiteral("dm")).toString() == code)
                return NewVehicleType::Duplicate;
    }
    return NewVehicleType::Accepted;
}

void insertVehicleType(Connection &db, const QString &code, const QString &name)
{
    db.execute(QStringLiteral("INSERT INTO cllxb (cllx,bz1,dm) VALUES (?,?,?)"),
               {name, qint64(val(code)), code});
}

bool assignNewRowGroups(Recordset &rs)
{
    // Listed rows all have a bz1 of 11 to 99; only rows typed into the
    // grid's new-row line have none.
    Recordset rows = rs.clone();
    QList<Bookmark> fresh;
    for (; !rows.eof(); rows.moveNext()) {
        if (!rows.isNull(QStringLiteral("bz1")))
            continue;
        if (!isVehicleTypeCode(rows.value(QStringLiteral("dm")).toString()))
            return false;
        fresh << rows.bookmark();
    }
    for (Bookmark mark : fresh) {
        rows.setBookmark(mark);
        rows.setValue(QStringLiteral("bz1"), qint64(val(rows.value(QStringLiteral("dm")).toString())));
        rows.update();
    }
    return true;
}

bool saveVehicleTypes(Recordset &rs)
{
    if (!assignNewRowGroups(rs))
        return false;
    sendBatch(rs);
    return true;
}

} // namespace tv
