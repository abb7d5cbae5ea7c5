#pragma once
// Tab 伤亡 (index 2): the other casualties of the case in the grid DataGrid1,
// the entry boxes of a new casualty, 保存人员信息 with the case totals, and
// the fee panel of the mediation subsystem (laid out here; its handlers
// belong to that subsystem).
#include "casefile/casetab.h"
#include "casualties/casualtystore.h"

namespace tv {

class DataGrid;

inline const QString kCasualtiesTitle = QStringLiteral("事故其它伤亡人员信息处理");

class CasualtiesTab : public CaseTab {
public:
    using CaseTab::CaseTab;

    QWidget *page() override;
    void load() override;
    // Grid edits not sent, or a new casualty typed into the entry boxes.
    bool hasUnsavedEdits() const override;
    QString unsavedSubject() const override;
    void saveEdits() override { SSCommand52_Click(); }
    void discardEdits() override;

    // 保存人员信息.
    void SSCommand52_Click();
    // The code translation of a finished cell edit, on the grid's current row.
    void DataGrid1_AfterColEdit(int column);
    // The grid moved from previousRow to another casualty: what the tab's
    // contributions hold for the one before (the receipt panel) is settled;
    // the officer staying with it puts the grid back.
    void DataGrid1_RowColChange(int previousRow);

    DataGrid *grid() const { return m_grid; }

private:
    // Reads the case's rows afresh; typed goes back over them as the
    // grid's pending edits.
    void openGrid(const CasualtyEdits &typed = {});
    void resetFeePanel();
    NewCasualty readEntry();
    void clearEntry();

    QWidget *m_page = nullptr;
    DataGrid *m_grid = nullptr;
    CasualtySnapshot m_loaded;
};

void registerCasualtiesTab();

} // namespace tv
