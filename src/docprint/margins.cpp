/*
 * Finds a document's row in the margin table by its code and turns the stored offsets into whole
 * twips. GetMargin keeps them in MarginCode, PrintOffsetX and PrintOffsetY, which setOrigin adds
 * to the origin.
 */
#include "docprint/margins.h"

#include "platform/basic.h"
#include "platform/recordset.h"
#include "shell/appstate.h"

#include <QVariant>
#include <limits>

namespace tv {

qint16 offsetTwips(const QVariant &stored)
{
    if (stored.isNull() || !stored.isValid())
        return 0;
    const qint64 twips = roundToWhole(stored.toDouble() * 10);
    constexpr qint64 lo = std::numeric_limits<qint16>::min();
    constexpr qint64 hi = std::numeric_limits<qint16>::max();
    // Clamped while still 64-bit, so a stored 4000 (40000 twips) gives 32767 instead of wrapping
    // negative.
    return qint16(qBound(lo, twips, hi));
}

PrintOffsets lookupMargin(Recordset &margins, const QString &code)
{
    // An empty or closed recordset returns without moving its cursor.
    if (!margins.isOpen() || margins.recordCount() == 0)
        return {};
    for (margins.moveFirst(); !margins.eof(); margins.moveNext()) {
        if (margins.value(QStringLiteral("km")).toString().compare(code, Qt::CaseInsensitive) == 0)
            return {offsetTwips(margins.value(QStringLiteral("TXTZBJ"))),
                    offsetTwips(margins.value(QStringLiteral("TXTSBJ")))};
    }
    return {};
}

void GetMargin(const QString &code)
{
    // Set before the lookup, so MarginCode holds the code even when lookupMargin throws.
    MarginCode = code;
    const PrintOffsets offsets = lookupMargin(MarginRecordset(), code);
    PrintOffsetX = offsets.x;
    PrintOffsetY = offsets.y;
}

} // namespace tv
