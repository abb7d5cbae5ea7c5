#pragma once
// The typing in the service-receipt panel belongs to the tab under it: a
// contribution on each tab declares it, so that leaving the tab, closing
// the window (退出 too), the panel's own 退出 and an opener that would
// refill the panel ask "送达回执尚未保存，是否保存？" while the panel holds
// typing its 保存 can store. A tab about to show another party, casualty
// or vehicle than the one the panel was opened for settles it the same way
// (是 stores for the person it was opened for), then hides it; so does any
// command that hides the panel (hideServiceReceipt: the panel then shows
// nobody), whichever tab it stands on.
#include "casefile/casetab.h"

namespace tv {

class ReceiptTyping : public CaseTabContribution {
public:
    ReceiptTyping(Frmvxlmcl &window, int tab);

    void build(QWidget *) override {}
    bool hasUnsavedEdits() const override;
    QString unsavedSubject() const override;
    void saveEdits() override;
    void discardEdits() override;
    // The panel opened for someone else than the person the tab is about
    // to show is settled: its typing asked about (是 stores it for the
    // person it was opened for), then it is hidden.
    bool settleBeforeShowing(const ShownPerson &person) override;

private:
    int m_tab;
};

// Asks about the panel's typing on the tab shown: true when it was stored,
// dropped or there was none.
bool settleReceiptTyping(Frmvxlmcl &window);

void registerReceiptTyping();

} // namespace tv
