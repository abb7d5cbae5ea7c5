/*
 * Reads, adds and removes the phrases of table dworwadc by list number km. It also maps a combo
 * array's name to its rules and capital-letter setting, and a typed text to an entry position.
 */
#include "shell/picklistdata.h"

#include "platform/basic.h"
#include "platform/recordset.h"

namespace tv {

QStringList pickListPhrases(Connection &db, int km)
{
    Recordset rs;
    rs.open(db, QStringLiteral("SELECT txt From dworwadc Where km=? Order By id"), {km},
            LockType::ReadOnly);
    QStringList phrases;
    for (; !rs.eof(); rs.moveNext())
        phrases.append(rs.isNull(0) ? QString() : rs.value(0).toString());
    return phrases;
}

void insertPickListPhrase(Connection &db, int km, const QString &text)
{
    // A phrase is stored as a text even when it is empty, so Delete finds it.
    db.execute(QStringLiteral("insert into dworwadc (txt,km) values (?,?)"),
               {text.isNull() ? QStringLiteral("") : text, km});
}

int deletePickListPhrase(Connection &db, int km, const QString &text)
{
    return db.execute(QStringLiteral("delete from dworwadc where km=? and txt=?"),
                      {km, text.isNull() ? QStringLiteral("") : text});
}

PickListRules pickListRules(const QString &arrayName)
{
    PickListRules r;
    auto floors = [&r](int deleteFloor, int validateFloor) {
        r.deleteFloor = deleteFloor;
        r.validateFloor = validateFloor;
    };
    // Arrays not matched here keep both floors at kNever, so Delete and validation never act for
    // them.
    if (arrayName == u"Combo1" || arrayName == u"Combo3") {
        floors(30, 30);
    } else if (arrayName == u"Combo2") {
        // Combo2 takes Delete from index 30 but validates only from 130: for Combo2(100), Delete
        // removes a phrase, but leaving the box neither picks nor asks.
        floors(30, 130);
        r.marksPartyEdited = true;
    } else if (arrayName == u"Combo5" || arrayName == u"Combo6" || arrayName == u"Combo7") {
        floors(30, 130);
    } else if (arrayName == u"Combo9") {
        floors(190, 190);
    } else if (arrayName == u"Combo13") {
        // Combo13 keeps both floors at kNever; it only refuses typing.
        r.pickOnly = true;
    }
    return r;
}

bool pickListUpperCase(const QString &arrayName, int index)
{
    return arrayName == u"Combo2" && index == 147;
}

std::optional<int> pickListNumberPick(const QString &text, int entryCount)
{
    const double n = val(text);
    // With 5 entries, "3.5" lies inside 0 < n ≤ 4 and rounds to 4. "0" and "5" fall outside and
    // pick nothing.
    if (n > 0 && n <= entryCount - 1)
        return int(roundToWhole(n));
    return std::nullopt;
}

} // namespace tv
