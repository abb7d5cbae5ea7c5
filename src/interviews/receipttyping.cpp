/*
 * Gives each case tab a contribution that reports the receipt panel's typing, so the window's
 * unsaved-edit handling covers it. Every question goes to the panel found by ReceiptPanel::of.
 * With no panel there is nothing to save, store or drop.
 */
#include "interviews/receipttyping.h"

#include "casefile/frmvxlmcl.h"
#include "interviews/receiptpanel.h"

namespace tv {

ReceiptTyping::ReceiptTyping(Frmvxlmcl &window, int tab)
    : CaseTabContribution(window), m_tab(tab)
{
}

bool ReceiptTyping::hasUnsavedEdits() const
{
    const ReceiptPanel *panel = ReceiptPanel::of(window());
    // hasUnsavedTyping checks the tab itself, so only the tab the panel is shown on reports
    // typing.
    return panel && panel->hasUnsavedTyping(m_tab);
}

QString ReceiptTyping::unsavedSubject() const
{
    return QStringLiteral("送达回执");
}

void ReceiptTyping::saveEdits()
{
    // Goes through the panel's 保存 handler, with the same checks and messages as the button.
    if (ReceiptPanel *panel = ReceiptPanel::of(window()))
        panel->SSCommand75_Click();
}

void ReceiptTyping::discardEdits()
{
    if (ReceiptPanel *panel = ReceiptPanel::of(window()))
        panel->dropTyping();
}

bool ReceiptTyping::settleBeforeShowing(const ShownPerson &person)
{
    ReceiptPanel *panel = ReceiptPanel::of(window());
    if (!panel || !panel->servesAnotherThan(m_tab, person))
        return true;
    // A cancelled settle returns false, and the panel stays shown.
    if (!window().settlePartEdits(*this))
        return false;
    panel->hide();
    return true;
}

bool settleReceiptTyping(Frmvxlmcl &window)
{
    // The first ReceiptTyping on the tab decides. A tab without one has nothing to settle.
    for (CaseTabContribution *c : window.contributions(window.currentTab()))
        if (auto *typing = dynamic_cast<ReceiptTyping *>(c))
            return window.settlePartEdits(*typing);
    return true;
}

void registerReceiptTyping()
{
    // The panel opens over the tabs that serve documents; it is hidden on
    // every change of tab, so its typing is the tab's shown.
    for (int tab = 1; tab < kCaseTabCount; ++tab)
        registerCaseTabContribution(tab, QStringLiteral("receipttyping"), [tab](Frmvxlmcl &w) {
            return std::make_unique<ReceiptTyping>(w, tab);
        });
}

} // namespace tv
