#pragma once
// Tab 审批: the approval form of the open case, simple procedure (SSFrame9)
// or general procedure (SSFrame10) under the shared frame SSFrame8, with
// 案情编辑 (GetDspb) and the two saves.
#include "casefile/determinationtab.h"

class QFrame;

namespace tv {

class DataGrid;

inline const QString kSimpleApprovalTitle = QStringLiteral("交通事故简易程序处理审批表");
inline const QString kGeneralApprovalTitle = QStringLiteral("交通事故处理审批表");
inline constexpr int kApprovalTab = 5;

class ApprovalTab : public DeterminationTab {
public:
    using DeterminationTab::DeterminationTab;

    QWidget *page() override;
    void load() override;
    // Typing on the tab not yet saved.
    bool hasUnsavedEdits() const override { return boxesEdited(); }
    QString unsavedSubject() const override;
    void saveEdits() override;

    // The case-facts composer.
    void GetDspb();
    void SSCommand24_Click();   // 案情编辑, simple frame
    void SSCommand28_Click();   // 案情编辑, general frame
    void SSCommand26_Click();   // 保存, simple frame
    void SSCommand9_Click();    // 保存, general frame
    void SSCommand25_Click();   // 打印, simple frame: the values on the pre-printed form
    void SSCommand27_Click();   // 打印, general frame: the approval form
    void SSCommand53_Click();   // 反面, general frame

private:
    // Stores the shown frame's boxes; true when stored.
    bool save(bool general);
    bool simpleProcedure() const;
    // The boxes the saves store, as shown or saved.
    void rememberSaved();
    void loadPartyGrid();
    void composeDamageSummary();
    QList<QStringList> gridRows() const;

    QWidget *m_page = nullptr;
    QFrame *m_simple = nullptr;
    QFrame *m_general = nullptr;
    DataGrid *m_grid = nullptr;
    // The case whose damage summary Text10(3) shows.
    QString m_summaryCase;
};

} // namespace tv
