#include "determination/receiptopeners.h"

#include "casefile/caseformstate.h"
#include "casefile/frmvxlmcl.h"
#include "platform/multilinetext.h"
#include "shell/errorhelpers.h"

#include <QLabel>

namespace tv {

namespace {

// Opener 3 serves the casualty chosen on tab 伤亡: its row of the tab's grid.
void casualtyOpening(Frmvxlmcl &window, ReceiptOpening &o)
{
    CaseFormState &s = window.state();
    Recordset &rows = s.GridRecordset;
    o.n = s.CasualtyRow + 1;
    if (!rows.isOpen() || s.CasualtyRow < 0 || s.CasualtyRow >= rows.recordCount())
        return;
    rows.setAbsolutePosition(s.CasualtyRow + 1);
    o.source = &rows;
    o.recipient = rows.value(QStringLiteral("xm")).toString();
}

// Openers 0 and 4 serve the current party of tab 人员: its name as the tab
// shows it, its number from the tab's index label.
void partyOpening(Frmvxlmcl &window, ReceiptOpening &o)
{
    Recordset &parties = window.state().PartyRecordset;
    if (!parties.isOpen())
        window.reopenPartyRecordset();
    o.source = &parties;
    if (parties.eof() || parties.bof())
        return;
    const QWidget *name = window.findControl<QWidget>(QStringLiteral("Text2"), 0);
    o.recipient = name ? storedTextOf(name) : parties.value(QStringLiteral("xm")).toString();
    const auto *index = window.findControl<QLabel>(QStringLiteral("Label8"));
    o.n = index ? index->text().toInt() : parties.absolutePosition();
}

} // namespace

ReceiptOpening receiptOpeningFor(Frmvxlmcl &window, int opener)
{
    ReceiptOpening o;
    o.kind = opener == 0 ? QStringLiteral("zrrd") : QStringLiteral("tjs");
    if (opener == 3)
        casualtyOpening(window, o);
    else
        partyOpening(window, o);
    return o;
}

void openReceiptPanel(Frmvxlmcl &window, int opener)
{
    try {
        openServiceReceipt(window, receiptOpeningFor(window, opener));
    } catch (const DbError &e) {
        ShowError(e);
    }
}

} // namespace tv
