#pragma once
// The one call by which any tab opens the service-receipt panel SSFrame18
// for one served document and one person (认定书回执, 调解书回执,
// 伤残评定书回执 and the receipt panel's own openers alike). It empties the
// panel, sets DocKind and ReceiptBase, fills the panel from the person's
// stored receipt of that kind or with the kind's defaults, and shows it.
//
// casefile/ defines both calls; the subsystem that owns the panel's
// controls registers how it opens (registerServiceReceiptOpener, at
// start-up like the tabs' contributions). Without one, opening does nothing.
#include <QString>

#include <functional>

namespace tv {

class Frmvxlmcl;
class Recordset;

struct ReceiptOpening {
    // The ReceiptKind code: "cfjds", "scpds", "jd", "gj", "zrrd" or "tjs".
    QString kind;
    // Its current row is the person's row: PartyRecordset for a party or a
    // vehicle, GridRecordset for another casualty, CaseRecordset on tab
    // 通案. Null or at its end: the panel opens empty, its buttons off.
    Recordset *source = nullptr;
    // The recipient of a new receipt.
    QString recipient;
    // Added to the kind's number base: the party's position, the vehicle's
    // number, the casualty's row (from 1).
    int n = 0;
};

using ServiceReceiptOpener = std::function<void(Frmvxlmcl &window, const ReceiptOpening &opening)>;
// A later registration replaces an earlier one; an empty one removes it.
void registerServiceReceiptOpener(ServiceReceiptOpener opener);

void openServiceReceipt(Frmvxlmcl &window, const ReceiptOpening &opening);
// Moves the panel out of view; its boxes keep their texts. Typing its 保存
// can store is settled first, as before another person is shown (是 stores
// it for the person the panel was opened for, 否 drops it): false when the
// officer stays with it, the panel still shown, and the command that would
// hide it must not go on.
[[nodiscard]] bool hideServiceReceipt(Frmvxlmcl &window);

// The opening for the casualty chosen on tab 伤亡 (编辑调解方案, CasualtyRow):
// its row of the tab's grid, which the grid is moved to, so that the tab
// shows the person the panel is opened for. No source when none is chosen.
ReceiptOpening casualtyReceiptOpening(Frmvxlmcl &window, const QString &kind);

} // namespace tv
