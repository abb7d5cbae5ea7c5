#pragma once
// The compensation items of an other casualty, frame SSFrame17 beside the
// casualty grid of tab 伤亡: choosing the casualty (编辑调解方案, DeleteRows),
// storing its items (保存调解费用), printing its mediation plan (打印调解方案)
// and opening the receipt of its disability assessment (伤残评定书回执).
#include "casefile/casetab.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class QFrame;

class QWidget;

namespace tv {

inline constexpr int kCasualtiesTab = 2;

// "《name》事故调解费用编辑"; four blanks between the brackets for nobody.
QString casualtyFeesCaption(const QString &name);

class CasualtyFees : public CaseTabContribution {
public:
    using CaseTabContribution::CaseTabContribution;

    void build(QWidget *page) override;
    void load() override;
    // The items of the casualty shown, typed and not yet stored.
    bool hasUnsavedEdits() const override;
    QString unsavedSubject() const override;
    void saveEdits() override { SSCommand54_Click(0); }

    // The name of the casualty selected in DataGrid1, empty when none.
    QString DeleteRows();
    void SSCommand55_Click();            // 编辑调解方案
    void SSCommand54_Click(int index);   // 0 保存调解费用, 1 打印调解方案, 2 伤残评定书回执

    QString CasualtyName;

private:
    void adopt(QFrame *frame);
    void buildFrame(QWidget *page);
    void setButtonsEnabled(bool enabled);
    void clearItems();
    // Shows the chosen casualty's items as stored; false when they cannot
    // be read (said).
    bool showStoredItems();
    QStringList itemBoxNames() const;
    // The grid row DeleteRows takes (from 1): the first selected, 0 when
    // none is.
    int selectedPosition() const;

    QWidget *m_frame = nullptr;
    // The chosen casualty's row: its items are stored there, whatever row
    // the grid shows meanwhile.
    qint64 m_chosenId = 0;
    // The chosen casualty's items are shown (and may be saved); tjnr as it
    // was stored then, which a save expects to find still stored.
    bool m_itemsShown = false;
    QVariant m_shownItems;
};

void registerCasualtyFees();

} // namespace tv
