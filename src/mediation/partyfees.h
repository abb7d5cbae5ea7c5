#pragma once
// The compensation items of tab 人员 that mediation adds to the parties'
// frame SSFrame16: the summary toggle SSCommand50 over every party and other
// casualty of the case, the share text it fixes for the mediation plan, and
// the plan's button 打印调解方案 (SSCommand56). One per window, so ShareText
// lives as long as the window.
#include "casefile/casetab.h"

#include <QString>

namespace tv {

class PartyFees : public CaseTabContribution {
public:
    using CaseTabContribution::CaseTabContribution;

    void build(QWidget *page) override;
    void load() override;

    void SSCommand50_Click();
    // The party plan, or the all-parties plan while the summary is shown.
    void SSCommand56_Click();
    QString ShareText;

private:
    void showSummary();
    void showParty();
    void setOpenersEnabled(bool enabled);

    QWidget *m_page = nullptr;
};

void registerPartyFees();

} // namespace tv
