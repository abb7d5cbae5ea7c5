/*
 * Formats and parses the vehicle chooser's entries, reads party codes, and packs and unpacks the
 * non-motor findings list, in which every field ends with "/". Splitting that list back is the
 * hard part: a "/" may sit inside some fields, so the party columns stored beside the list serve
 * as anchors, and any list they cannot place exactly is refused. The two save functions set the
 * inspection columns on the parties' current row through saveCurrentRow.
 */
#include "casualties/vehiclestore.h"

#include "casualties/rowsave.h"
#include "data/yearnumbers.h"
#include "platform/basic.h"
#include "platform/recordset.h"

namespace tv {

// For position 2, an empty plate and no type name, the result is "2、" + name + "，无牌照车辆".
QString vehicleListEntry(int position, const QString &name, const QString &plate,
                         const std::optional<QString> &typeName)
{
    return QString::number(position) + QStringLiteral("、") + name + QStringLiteral("，")
           + (plate.isEmpty() ? QStringLiteral("无牌照") : plate)
           + (typeName ? *typeName : QStringLiteral("车辆"));
}

// Reverses vehicleListEntry: from "2、N，…" it keeps the text between "、" and the first "，", giving
// N; text with no "，" names nobody.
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

// On a match the recordset stays on that row; otherwise it ends past the last row.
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

// The code must parse as an integer: "85" is non-motor, while "90" and a non-numeric text are not.
bool isNonMotorVehicle(const QVariant &jtfs)
{
    bool ok = false;
    const int code = jtfs.toString().toInt(&ok);
    return ok && code >= 81 && code <= 89;
}

// An empty box, or one whose val is below 1 such as "0", asks for a new number.
bool needsInspectionNumber(const QString &numberBox)
{
    return numberBox.isEmpty() || val(numberBox) < 1;
}

// Fields "a" and "b" give "a/b/": every field, the last included, ends with "/".
QString inspectionList(const QStringList &fields)
{
    QString list;
    for (const QString &f : fields)
        list += f + QLatin1Char('/');
    return list;
}

namespace {

// The fields of a text of "/"-ended fields.
QStringList endedFields(const QString &text)
{
    // "a/b/" splits into "a", "b" and a trailing empty piece, and that piece is dropped.
    QStringList pieces = text.split(QLatin1Char('/'));
    pieces.removeLast();
    return pieces;
}

// Where fields 12 to 14 stand in rest (the list after fields 1 and 2):
// fields 3 to 11 in front, 15 and 16 behind.
struct AnchoredTail {
    qsizetype at = 0;
    qsizetype length = 0;
    QString photographer;
};

// Fields 12 to 14 as their columns hold them, after nine fields without
// "/". Nullopt unless exactly one place fits.
std::optional<AnchoredTail> anchoredTail(const QString &rest, const InspectionAnchors &a)
{
    // The nine fields 3 to 11 lie between the head and the photographer.
    constexpr int kFrontFields = 9;
    QStringList photographers{a.jysxr};
    // An empty photographer box stored the first inspector in jysxr.
    if (a.jysxr == a.jyr1 && !a.jysxr.isEmpty())
        photographers << QString();
    // front ends just past the ninth "/", which is where the photographer starts when none of
    // fields 3 to 11 holds a "/".
    qsizetype front = 0;
    for (int i = 0; i < kFrontFields; ++i) {
        front = rest.indexOf(QLatin1Char('/'), front);
        if (front < 0)
            return std::nullopt;
        ++front;
    }
    std::optional<AnchoredTail> found;
    int places = 0;
    // A "/" inside fields 3 to 11 would put the anchored fields further on:
    // every later place is tried, and a second one that fits makes the
    // split unsure.
    for (qsizetype at = front;;) {
        for (const QString &photographer : photographers) {
            const QString tail = photographer + QLatin1Char('/') + a.lxxg + QLatin1Char('/') + a.zdxg
                                 + QLatin1Char('/');
            // Two more "/" must follow, to end the size and the stamp.
            if (QStringView(rest).mid(at).startsWith(tail)
                && QStringView(rest).mid(at + tail.size()).count(QLatin1Char('/')) >= 2) {
                ++places;
                found = AnchoredTail{at, tail.size(), photographer};
            }
        }
        const qsizetype next = rest.indexOf(QLatin1Char('/'), at);
        if (next < 0)
            break;
        at = next + 1;
    }
    // A match found only later means a front field held a "/", and two matches leave the place
    // unsure; in either case the split is refused.
    if (places != 1 || found->at != front)
        return std::nullopt;
    return found;
}

} // namespace

std::optional<QStringList> inspectionListFields(const QString &list, const InspectionAnchors &anchors)
{
    // The stored list must end with "/", as inspectionList writes it.
    if (!list.endsWith(QLatin1Char('/')))
        return std::nullopt;
    const qsizetype slashes = list.count(QLatin1Char('/'));
    if (slashes < kInspectionListFields)
        return std::nullopt;
    // With exactly kInspectionListFields slashes, no field held a "/", so a plain split is exact.
    if (slashes == kInspectionListFields)
        return endedFields(list);
    // Fields 1 and 2 must equal the stored jyr2 and jyr1, which fixes where rest begins even if
    // they contain "/".
    const QString head = anchors.jyr2 + QLatin1Char('/') + anchors.jyr1 + QLatin1Char('/');
    if (!list.startsWith(head))
        return std::nullopt;
    const QString rest = list.mid(head.size());
    const std::optional<AnchoredTail> tail = anchoredTail(rest, anchors);
    if (!tail)
        return std::nullopt;
    QStringList fields{anchors.jyr2, anchors.jyr1};
    fields << endedFields(rest.left(tail->at));
    fields << tail->photographer << anchors.lxxg << anchors.zdxg;
    // The stamp number holds no "/": the size takes what lies before it.
    const QString back = rest.mid(tail->at + tail->length);
    // For back "1/2m/A9/" the search starts before the final "/" and finds the one at 4, so the
    // size is "1/2m" and the stamp "A9".
    const qsizetype stamp = back.lastIndexOf(QLatin1Char('/'), back.size() - 2);
    fields << back.left(stamp) << back.mid(stamp + 1, back.size() - stamp - 2);
    return fields;
}

bool slashRefused(int field)
{
    // Fields 1, 2 and 12 to 14 have their columns; 15 is the size.
    return (field >= 2 && field <= 10) || field == 15;
}

// Refused leaves the lambda before any column is set and becomes the result; m.cljykg changes only
// on Stored.
InspectionSaved saveMotorInspection(Connection &db, Recordset &parties, MotorInspection &m)
{
    struct Refused {
        InspectionSaved why;
    };
    // A typed number is checked for being taken only when it is well formed; any other text is
    // stored as it is.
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

// Unlike the motor save, it checks nothing and returns nothing; errors reach the caller only
// through saveCurrentRow.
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
