/*
 * Checks and stores the vehicle-type codes of cllxb. isVehicleTypeCode bounds a code's value to 11
 * to 99, and checkNewVehicleType and insertVehicleType serve adding one code. saveVehicleTypes
 * runs groupTypedCodes over the grid's recordset and then hands the pending edits to
 * sendTypedCodes. groupTypedCodes rewrites typed codes as values and refuses the first bad or
 * taken one. Otherwise it sets each typed row's bz1 to its code's value and gives untyped rows
 * their stored bz1 back.
 */
#include "maintenance/vehicletypes.h"

#include "platform/blanks.h"
#include "maintenance/batchtable.h"
#include "platform/asciidigits.h"
#include "platform/basic.h"
#include "platform/recordset.h"
#include "platform/transaction.h"

namespace tv {

bool isVehicleTypeCode(const QString &code)
{
    const double v = val(code);
    // Both bounds are included: 11 and 99 pass, while 10 and 100 do not.
    return v >= 11 && v <= 99;
}

NewVehicleType checkNewVehicleType(const QString &code, QString &name, const Recordset &listed)
{
    if (!isVehicleTypeCode(code))
        return NewVehicleType::BadCode;
    // The name is trimmed before the empty test, so a name of only blanks gives EmptyName, and the
    // caller gets the trimmed name back.
    name = trimBlanks(name);
    if (name.isEmpty())
        return NewVehicleType::EmptyName;
    if (listed.isOpen()) {
        // listed is const, so the search walks a clone of it.
        Recordset rows = listed.clone();
        for (; !rows.eof(); rows.moveNext())
            if (codeValue(rows.value(QStringLiteral("dm")).toString()) == codeValue(code))
                return NewVehicleType::Duplicate;
    }
    return NewVehicleType::Accepted;
}

bool insertVehicleType(Connection &db, const QString &code, const QString &name)
{
    const QString dm = codeValue(code);
    // The write lock is held from the search to the insert, so no other
    // program stores the code in between.
    return runInTransaction(db, {}, [&] {
        // The search covers every stored dm, not only the rows listed, and a match ends the
        // transaction with false before the insert.
        if (storedCodeHolders(db, QStringLiteral("cllxb"), QStringLiteral("dm")).contains(dm))
            return false;
        // bz1 is the code's numeric value, which places the row in the 11 to 99 group that
        // kVehicleTypeSql reads.
        db.execute(QStringLiteral("INSERT INTO cllxb (cllx,bz1,dm) VALUES (?,?,?)"), {name, qint64(val(dm)), dm});
        return true;
    });
}

std::optional<VehicleCodeRefusal> groupTypedCodes(Recordset &rs)
{
    const QString dm = QStringLiteral("dm");
    // The codes are spelled as values first, so the checks and the groups below see "11" where
    // "011" was typed.
    spellTypedCodesAsValues(rs, dm);
    Recordset rows = rs.cloneInOrder();
    QList<Bookmark> typed;
    for (; !rows.eof(); rows.moveNext()) {
        if (!codeTyped(rows, dm))
            continue;
        const QString code = rows.value(dm).toString();
        // The grid turns full-width digits into ASCII ones; anything else
        // is no code.
        if (!isAsciiDigits(code) || !isVehicleTypeCode(code))
            return VehicleCodeRefusal{kVehicleCodeRange, rows.bookmark()};
        typed << rows.bookmark();
    }
    // The taken check runs only after every typed code has passed the range check, so a range
    // refusal is reported first.
    if (const std::optional<Bookmark> taken = typedCodeTaken(rs, dm))
        return VehicleCodeRefusal{kCodeTaken, *taken};
    const QString bz1 = QStringLiteral("bz1");
    for (Bookmark mark : typed) {
        rows.setBookmark(mark);
        const qint64 group = qint64(val(rows.value(dm).toString()));
        // A row that already holds its group in a non-Null bz1 is left unedited.
        if (rows.value(bz1).toLongLong() == group && !rows.isNull(bz1))
            continue;
        rows.setValue(bz1, group);
        rows.update();
    }
    // A code typed back to the one stored (after a refused save had given
    // the row the typed code's group) takes its stored group back.
    for (Recordset all = rs.clone(); !all.eof(); all.moveNext()) {
        // Typed rows, rows with no stored bz1 and rows whose bz1 is unchanged are skipped.
        if (codeTyped(all, dm) || all.originalValue(bz1).isNull() || all.value(bz1) == all.originalValue(bz1))
            continue;
        all.setValue(bz1, all.originalValue(bz1));
        all.update();
    }
    return std::nullopt;
}

std::optional<VehicleCodeRefusal> saveVehicleTypes(Recordset &rs)
{
    // A refusal returns before anything is sent.
    if (std::optional<VehicleCodeRefusal> refused = groupTypedCodes(rs))
        return refused;
    if (const std::optional<TypedCodeTaken> taken = sendTypedCodes(rs, QStringLiteral("cllxb"), QStringLiteral("dm")))
        return VehicleCodeRefusal{taken->message, taken->row};
    return std::nullopt;
}

} // namespace tv
