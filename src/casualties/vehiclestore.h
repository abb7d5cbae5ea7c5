#pragma once
// The inspection of a damaged vehicle without any window: the entries of
// the vehicle list, the party an entry names, the inspection numbers and
// the packed findings of a non-motor vehicle.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace tv {

class Connection;
class Recordset;

// "2、李四，无牌照车辆": position, name, plate or 无牌照, type name or 车辆.
QString vehicleListEntry(int position, const QString &name, const QString &plate,
                         const std::optional<QString> &typeName);
// The party name an entry names: the text before the first "，", after the
// first "、" in it. Nullopt when the trimmed text holds no "，".
std::optional<QString> partyNameOfEntry(const QString &entry);
// Moves parties to the first row whose xm equals name; false (and parties
// past its end) when none does.
bool findParty(Recordset &parties, const QString &name);

// The sex box: "男" for 1, "女" for 0, else empty.
QString vehiclePartySexText(const QVariant &xb);
// Travel modes 81 to 89 are the non-motor vehicles.
bool isNonMotorVehicle(const QVariant &jtfs);

// The last serial of a year; numbers run from year & "00001" to year & "99999".
inline constexpr int kLastInspectionSerial = 99999;
inline const QString kInspectionNumbersUsedUp =
    QStringLiteral("本年度的车辆检验编号已经用到99999号，无法自动编号，请手工输入编号！");
inline const QString kInspectionNumberTaken =
    QStringLiteral("你输入的车辆检验编号已经存在，请重新输入其他编号！");
inline const QString kMalformedInspectionNumber =
    QStringLiteral("《车辆检验编号》必须是9位数字，请重新输入！");
inline const QString kAskInspectionNumber =
    QStringLiteral("你没有确定车辆检验编号，需要自动编号吗？");

// An empty number box, or one whose leading number is below 1.
bool needsInspectionNumber(const QString &numberBox);

// InspectionList: the sixteen fields each followed by "/".
QString inspectionList(const QStringList &fields);
inline constexpr int kInspectionListFields = 16;
// The columns the non-motor save writes beside the list: fields 1, 2, 13
// and 14, and field 12 (or the first inspector, when the photographer was
// left empty).
struct InspectionAnchors {
    QString jyr2, jyr1, jysxr, lxxg, zdxg;
};
// The sixteen fields of a stored list, or nullopt when they cannot be told
// apart for sure. A "/" typed inside a field is not escaped: a list of
// exactly sixteen "/" splits plainly; a longer one only where the fields
// written in their own columns stand at their places and the rest holds
// no "/" but the size (field 15).
std::optional<QStringList> inspectionListFields(const QString &list, const InspectionAnchors &anchors);
// The fields (0-based) that may not hold a "/": those with no column of
// their own beside the list, but the size.
bool slashRefused(int field);

// The motor-vehicle columns of the current party.
struct MotorInspection {
    QString jydd, zdx1, zdx2, zdx3, qtsb, jyr1, jysxr;   // untrimmed combo texts
    QString zxx, dgx, cphm, cjhm, fdjhm, cljykg;         // trimmed
    QDateTime jysj;
    QString caseYear;        // the year an allocated number belongs to
    bool allocate = false;   // cljykg is given the next free number of caseYear
};
enum class InspectionSaved { Stored, NumberTaken, NumbersUsedUp };
// Saves the current party's motor-vehicle columns in one transaction, inside
// which a number is allocated, or a typed one is tested against every other
// party (by id). Nothing is stored unless Stored; m.cljykg then holds the
// stored number.
InspectionSaved saveMotorInspection(Connection &db, Recordset &parties, MotorInspection &m);

struct NonMotorInspection {
    QString jd2, jyr1, jyr2, lxxg, zdxg, jydd, jysxr;
    QDateTime jysj;
};
void saveNonMotorInspection(Connection &db, Recordset &parties, const NonMotorInspection &n);

} // namespace tv
