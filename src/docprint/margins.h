#pragma once
// Per-document print offsets. Each document's origin moves by the offsets of
// its row in table dworqmb (km = the document's margin code), which
// MarginRecordset holds for the whole run, so an office can line its own
// printer and forms up without touching the documents.
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace tv {

class Recordset;

// The margin code and the offsets (whole twips) of the document being
// printed; every document sets them before it uses them.
inline QString MarginCode;
inline qint16 PrintOffsetX = 0;
inline qint16 PrintOffsetY = 0;

struct PrintOffsets {
    qint16 x = 0;
    qint16 y = 0;
    bool operator==(const PrintOffsets &) const = default;
};

// One stored offset (units of 10 twips) as whole twips: ten times the value,
// halves to the even neighbour (12.25 gives 122). Null counts 0; a value
// beyond the 16-bit range is held at its nearest end.
qint16 offsetTwips(const QVariant &stored);

// The offsets of the first row of margins whose km is code (compared
// without regard to letter case, as the lookup always did): TXTZBJ left,
// TXTSBJ top. No such row, or no open recordset, gives 0, 0. The search
// starts at the first row and leaves margins on the row it found.
// Throws DbError when the table lacks a column it reads.
PrintOffsets lookupMargin(Recordset &margins, const QString &code);

// MarginCode = code; PrintOffsetX and PrintOffsetY from MarginRecordset.
void GetMargin(const QString &code);

} // namespace tv
