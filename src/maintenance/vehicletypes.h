#pragma once
// The vehicle-type codes of table cllxb without widgets. Codes 11 to 99 are
// travel modes and vehicle types; 1 to 5 are injury degrees, which this
// editor never takes. A row's group is its bz1, the numeric value of dm.
#include <QString>

namespace tv {

class Connection;
class Recordset;

inline const QString kVehicleTypeSql =
    QStringLiteral("SELECT * From cllxb where bz1>10 and bz1<=99 order by bz1");
inline const QString kVehicleCodeTaken = QStringLiteral(" 你输入的《代码》已经存在,请重新输入《代码》！");
inline const QString kVehicleCodeRange = QStringLiteral("《代码》必须是11至99之间的数字，请重新输入！");

// A code this editor may add: its numeric value is 11 to 99.
bool isVehicleTypeCode(const QString &code);

enum class NewVehicleType { BadCode, EmptyName, Duplicate, Accepted };

// The checks of 新增 in their order; the name is trimmed in place. The
// duplicate search compares the code as text with the listed rows' dm.
NewVehicleType checkNewVehicleType(const QString &code, QString &name, const Recordset &listed);

// Adds the row (bz1 = the code's value), values bound.
void insertVehicleType(Connection &db, const QString &code, const QString &name);

// Gives rows added in the grid their bz1 from their code, so they stay in
// their group. False, changing nothing, when such a row's code is not a
// vehicle-type code.
bool assignNewRowGroups(Recordset &rs);

// assignNewRowGroups, then the pending edits sent in one batch; rs stays
// attached. False (nothing sent) when a new row's code is refused; a
// database failure throws DbError.
bool saveVehicleTypes(Recordset &rs);

} // namespace tv
