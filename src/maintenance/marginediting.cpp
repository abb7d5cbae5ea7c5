/*
 * Opens the margin table for batch editing, states its unit and range, and stores the pending
 * edits in one batch. Before storing, each row is checked, and the whole batch is dropped when any
 * row holds a margin the lookup cannot use or when the store fails.
 */
#include "maintenance/marginediting.h"

#include "platform/recordset.h"
#include "shell/appstate.h"

#include <QString>
#include <cmath>

namespace tv {

void openMarginsForEditing()
{
    Connection &db = openDbConnection();
    Recordset &rs = MarginRecordset();
    // Closed first, so the reopen loads fresh rows with the batch lock.
    if (rs.isOpen())
        rs.close();
    rs.open(db, QStringLiteral("SELECT * From dworqmb"), {}, LockType::BatchOptimistic);
}

const QList<NumberLimit> &marginLimits()
{
    static const QList<NumberLimit> limits{
        {QStringLiteral("txtsbj"), QStringLiteral("上边距"), -500, 500, false},
        {QStringLiteral("txtzbj"), QStringLiteral("左边距"), -500, 500, false},
    };
    return limits;
}

QString marginUnitText()
{
    // One unit is 10 twips; 567 twips make a centimetre, 1440 an inch.
    const NumberLimit &limit = marginLimits().first();
    // For example, with a maximum of 500: 500 × 10 / 567 ≈ 8.8 centimetres.
    const double centimetres = limit.maximum * 10.0 / 567.0;
    return QStringLiteral("边距单位：10缇（57约为1厘米，144为1英寸）。可填%1至%2（约±%3厘米），"
                          "正数使文书向下、向右移动。")
        .arg(limit.minimum)
        .arg(limit.maximum)
        .arg(centimetres, 0, 'f', 1);
}

bool isValidMargin(const QVariant &value)
{
    if (value.isNull())
        return true;
    bool ok = false;
    // The value is read as text, so "12.5" passes and becomes 125 twips.
    const double v = value.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    // Under the default rounding mode a half rounds to even: 0.25 becomes 2.5 and then 2 twips.
    const double twips = std::nearbyint(v * 10.0);   // halves to even, as the lookup rounds
    // 3276.7 gives 32767 and fits; 3276.8 gives 32768 and is refused.
    return twips >= -32768.0 && twips <= 32767.0;
}

bool storeMarginEdits(bool *invalid, QString *error)
{
    if (invalid)
        *invalid = false;
    Recordset &rs = MarginRecordset();
    // With nothing to store, or the table not opened for editing, this counts as success.
    if (!rs.isOpen() || rs.lockType() != LockType::BatchOptimistic || rs.pendingChanges() == 0)
        return true;
    // A margin the lookup cannot use would break every printout of that
    // document, so such an edit is not stored.
    Recordset check = rs.clone();
    for (check.moveFirst(); !check.eof(); check.moveNext()) {
        if (!isValidMargin(check.value(QStringLiteral("txtsbj")))
            || !isValidMargin(check.value(QStringLiteral("txtzbj")))) {
            // One bad row cancels the whole batch, valid edits included.
            rs.cancelBatch();
            if (invalid)
                *invalid = true;
            return false;
        }
    }
    try {
        // All pending edits are sent together; a DbError cancels them and passes its description
        // out.
        rs.updateBatch();
    } catch (const DbError &e) {
        rs.cancelBatch();
        if (error)
            *error = e.description();
        return false;
    }
    return true;
}

} // namespace tv
