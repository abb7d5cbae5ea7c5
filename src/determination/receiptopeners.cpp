#include "determination/receiptopeners.h"

#include "casefile/caseformstate.h"
#include "casefile/frmvxlmcl.h"
#include "platform/multilinetext.h"
#include "shell/errorhelpers.h"

#include <QLabel>

namespace tv {

namespace {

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
    const QString kind = opener == 0 ? QStringLiteral("zrrd") : QStringLiteral("tjs");
    // Opener 3 serves the casualty chosen on tab 伤亡.
    if (opener == 3)
        return casualtyReceiptOpening(window, kind);
    ReceiptOpening o;
    o.kind = kind;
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
