#pragma once
// Tab 通案: the case-conference card of the open case, its determination
// text (编辑认定) and number, stored by 保存; and the one Click handler of
// the SSCommand73 buttons, which sit on several tabs.
#include "determination/determinationdocs.h"
#include "casefile/determinationtab.h"

class QLineEdit;

namespace tv {

inline const QString kConferenceTitle = QStringLiteral("通  案  活  页  卡");
inline const QString kAskAllocate = QStringLiteral("你没有确定事故责任认定书编号，需要自动编号吗？");
inline constexpr int kConferenceTab = 6;
inline const QString kAskNumberFirst = QStringLiteral("请确定事故责任认定书编号！");
inline const QString kAskPartyCopy = QStringLiteral("开始打印责任认定书 《当事人》联吗？");
inline const QString kAskFileCopy = QStringLiteral("开始打印责任认定书 《附卷》 联吗？");

class ConferenceTab : public DeterminationTab {
public:
    using DeterminationTab::DeterminationTab;

    QWidget *page() override;
    void load() override;
    // Typing on the tab not yet saved.
    bool hasUnsavedEdits() const override { return boxesEdited(); }
    QString unsavedSubject() const override;
    void saveEdits() override;

    void SSCommand35_Click();              // 保存
    void SSCommand36_Click();              // 打印通案活页
    void SSCommand37_Click();              // 打印事故认定书
    void SSCommand73_Click(int index);     // 0, 3, 4 receipts; 1 编辑认定; 2 打印拟稿
    void Text41_GotFocus();
    // The number as Text41 held it when it last had the focus, or as 保存
    // last tested or allocated it.
    QString numberTag() const { return m_numberTag; }

    // The boxes the determination documents print, as they stand.
    DeterminationBoxes determinationBoxes() const;
    // Prints one copy of the determination by the procedure on tab 立案;
    // false when nothing was sent.
    bool printDetermination(int callMode);

private:
    // The boxes 保存 stores, as shown or saved.
    void rememberSaved();
    // The case's party rows for a document; none (told to the user) when
    // the case has none or they cannot be read.
    QList<DocumentParty> documentParties();
    void printDraftSheet();
    void composeDetermination();
    void composeGeneral();
    void composeSimple();
    void fillFirstParty();
    QLineEdit *numberBox() const;

    QWidget *m_page = nullptr;
    QString m_numberTag;
};

} // namespace tv

namespace tv {
// Registers tabs 审批 and 通案 and the SSCommand73 wiring.
void registerDetermination();
}
