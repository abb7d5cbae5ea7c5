#pragma once
// Tab 记录: the record of the mediation meeting (three persons, the two
// opinion items and the free text, place, officers, start and end) and its
// save. The case-file buttons SSCommand44 of the report are contributed
// below the record.
#include "casefile/determinationtab.h"

#include <QStringList>

namespace tv {

struct MediationRecordBoxes;

inline constexpr int kRecordTab = 9;
inline const QString kRecordTitle = QStringLiteral("道路交通事故各种记录");

class RecordTab : public DeterminationTab {
public:
    using DeterminationTab::DeterminationTab;

    QWidget *page() override;
    void load() override;
    // Typing on the tab not yet saved.
    bool hasUnsavedEdits() const override { return boxesEdited(); }
    QString unsavedSubject() const override;
    void saveEdits() override;

    void SSCommand60_Click();   // 打印
    void SSCommand61_Click();   // 保存
    void SSCommand62_Click();   // 补打印

private:
    // The boxes 保存 stores, as shown or saved.
    void rememberSaved();
    QStringList proposal();
    MediationRecordBoxes shownRecord() const;
    void showRecord(const MediationRecordBoxes &record);
    void followRest(bool printed, bool restLeft);

    QWidget *m_page = nullptr;
};

} // namespace tv
