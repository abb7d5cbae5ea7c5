/*
 * Registers the interview subsystem with the case window. Tab 10 is built as an InterviewTab, and
 * tab 1 gets a contribution that adds the 讯问询问笔录 button. A window hook creates the receipt panel
 * and connects that button to the tab's click handler. Receipt typing is registered, and every
 * receipt opening is passed to the window's panel when it has one.
 */
#include "interviews/interviewtab.h"

#include "casefile/frmvxlmcl.h"
#include "casefile/receiptopener.h"
#include "interviews/receiptpanel.h"
#include "interviews/receipttyping.h"
#include "platform/commandbutton.h"
#include "platform/panels.h"

#include <QAbstractButton>
#include <QPushButton>

namespace tv {

namespace {

// 讯问询问笔录 on tab 人员, unless the parties' page has laid it out itself.
class InterviewButtonContribution : public CaseTabContribution {
public:
    using CaseTabContribution::CaseTabContribution;
    void build(QWidget *page) override
    {
        // A page that already holds a control of this name keeps it, so the button is never made
        // twice.
        if (page->findChild<QWidget *>(QStringLiteral("SSCommand63")))
            return;
        auto *b = commandButton(QStringLiteral("讯问询问笔录"), QStringLiteral("SSCommand63"), page);
        b->adjustSize();
        moveTwips(b, 120, 120);
    }
};

void wireWindow(Frmvxlmcl &window)
{
    new ReceiptPanel(window);
    auto *tab = window.tabAs<InterviewTab>(10);
    auto *button = window.findControl<QAbstractButton>(QStringLiteral("SSCommand63"));
    // When there is no tab 10 or no such button, nothing is connected and the button does nothing.
    if (tab && button)
        QObject::connect(button, &QAbstractButton::clicked, tab, &InterviewTab::SSCommand63_Click);
}

} // namespace

void registerInterviews()
{
    registerCaseTab(10, [](Frmvxlmcl &w) { return std::make_unique<InterviewTab>(w); });
    registerCaseTabContribution(1, QStringLiteral("interviews"), [](Frmvxlmcl &w) {
        return std::make_unique<InterviewButtonContribution>(w);
    });
    registerCaseWindowHook(QStringLiteral("interviews"), wireWindow);
    registerReceiptTyping();
    // The panel's controls are this subsystem's: every tab opens it here.
    registerServiceReceiptOpener([](Frmvxlmcl &w, const ReceiptOpening &opening) {
        if (ReceiptPanel *panel = ReceiptPanel::of(w))
            panel->open(opening);
    });
}

} // namespace tv
