#pragma once
// The openers of the service receipts of the determination (SSCommand73(0)
// on tab 人员) and of the mediation agreement (SSCommand73(4) on tab 人员,
// (3) on tab 伤亡): they name the kind of the served document, the person
// served and the default number, and open the receipt panel on them.
#include "casefile/receiptopener.h"

namespace tv {

class Frmvxlmcl;

// What the opener of that index hands the panel for the window's current
// party or chosen casualty (reads the database; throws DbError).
ReceiptOpening receiptOpeningFor(Frmvxlmcl &window, int opener);
// Opens the panel on it.
void openReceiptPanel(Frmvxlmcl &window, int opener);

} // namespace tv
