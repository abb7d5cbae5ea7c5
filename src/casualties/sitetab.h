#pragma once
// Tab 勘查 (index 4): the site investigation of the open case, its notes
// template, its save and the site record with its continuation pages.
#include "casefile/casetab.h"
#include "casualties/siterecord.h"
#include "casualties/sitestore.h"

#include <QObject>

namespace tv {

class SiteTab : public QObject, public CaseTab {
public:
    explicit SiteTab(Frmvxlmcl &window);

    QWidget *page() override;
    void load() override;
    // Typing on the tab not yet saved.
    bool hasUnsavedEdits() const override { return boxesEdited(); }
    QString unsavedSubject() const override;
    void saveEdits() override { SSCommand33_Click(); }

    void SSCommand32_Click();   // 勘查编辑
    void SSCommand33_Click();   // 保存
    void SSCommand34_Click();   // 打印
    void SSCommand42_Click();   // 补充打印

    // Continuation pages printed since the last 打印.
    int SitePageNo = 0;

    SiteEntry entry() const;
    SiteBoxes boxes() const;

private:
    void showStored();

    QWidget *m_page = nullptr;
};

void registerSiteTab();

} // namespace tv
