#pragma once
// The vehicle-type codes of table cllxb without widgets. Codes 11 to 99 are
// travel modes and vehicle types; 1 to 5 are injury degrees, which this
// editor never takes. A row's group is its bz1, the numeric value of dm.
#include "maintenance/codecheck.h"

#include <QString>

namespace tv {

class Connection;
class Recordset;

inline const QString kVehicleTypeSql =
    QStringLiteral("SELECT * From cllxb where bz1>10 and bz1<=99 order by bz1");
inline const QString kVehicleCodeRange = QStringLiteral("《代码》必须是11至99之间的数字，请重新输入！");

// A code this editor may add: its numeric value is 11 to 99.
bool isVehicleTypeCode(const QString &code);

enum class NewVehicleType { BadCode, EmptyName, Duplicate, Accepted };

// The checks of 新增 in their order; the name is trimmed in place. The
// duplicate search compares the code's value with the listed rows' dm
// (「011」 is the listed 11).
NewVehicleType checkNewVehicleType(const QString &code, QString &name, const Recordset &listed);

// Adds the row with dm and bz1 the code's value (「011」 is stored as 11),
// values bound; false, adding nothing, when a stored row holds that value
// (another program added it since the list was read).
bool insertVehicleType(Connection &db, const QString &code, const QString &name);

// The codes typed into the grid (new rows, and listed rows whose code was
// changed) are checked as 新增 checks a code: digits of 11 to 99
// (kVehicleCodeRange), no other row's code by value (kCodeTaken), and
// written as their values. Accepted,
// each such row gets bz1 from its code, so it stays in its group and the
// case window stores the code it looks the name up by. Returns the refusal
// (changing nothing) or nothing.
struct VehicleCodeRefusal {
    QString message;
    Bookmark row;
};
std::optional<VehicleCodeRefusal> groupTypedCodes(Recordset &rs);

// groupTypedCodes, then the pending edits sent in one batch; rs stays
// attached. The refusal when a typed code is refused (nothing sent); a
// database failure throws DbError.
std::optional<VehicleCodeRefusal> saveVehicleTypes(Recordset &rs);

} // namespace tv
