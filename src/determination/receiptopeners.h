#pragma once
// The openers of the service receipts of the determination (SSCommand73(0))
// and of the mediation agreement (SSCommand73(4) on tab 人员, (3) on tab
// 伤亡): they gather the case, the person served and the stored receipt, set
// DocKind and ReceiptBase, and hand the panel's contents to the receipt
// panel through ReceiptPanelSeam.
#include "determination/receiptopening.h"

#include <functional>

namespace tv {

class Frmvxlmcl;

// Shows an opening in the receipt panel SSFrame18. Until the panel's owner
// registers its own, the boxes are filled by their names (Text46(0) to
// Text46(11), Text47, Text48; 保存 SSCommand75, 打印 SSCommand76, 附加
// SSCommand10) where the window has them, and the panel is moved into view.
using ReceiptPanelSeam = std::function<void(Frmvxlmcl &window, const ReceiptOpening &opening)>;
void registerReceiptPanelSeam(ReceiptPanelSeam seam);

// What the opener of that index would show for the window's current party
// or chosen casualty (reads the database; throws DbError).
ReceiptOpening receiptOpeningFor(Frmvxlmcl &window, int opener);
// Opens the panel: the opening, DocKind and ReceiptBase, then the seam.
void openReceiptPanel(Frmvxlmcl &window, int opener);

} // namespace tv
