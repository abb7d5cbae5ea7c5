#pragma once
// Packed compensation texts for the mediation tests.
#include "mediation/compensationitems.h"

#include <QMap>

namespace tvtest {

// Sixteen fields, the given ones filled: {{0, "100"}, {15, "名"}}.
inline QString packedItems(const QMap<int, QString> &fields)
{
    QStringList boxes(tv::kCompensationFields);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        boxes[it.key()] = it.value();
    return tv::writeCompensationItems(boxes).tjnr;
}

} // namespace tvtest
