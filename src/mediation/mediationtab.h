#pragma once
// Tab 调解: the simple-procedure mediation (SSFrame11) or the mediation
// agreement (SSFrame12) of the open case, the consenting parties and other
// casualties, the cost text composer qmbtjs and the two saves.
#include "casefile/determinationtab.h"

#include <QVector>

class QFrame;

namespace tv {

class DataGrid;

inline constexpr int kMediationTab = 7;
inline constexpr int kAgreementRows = 4;
inline const QString kSimpleMediationTitle = QStringLiteral("交通事故简易程序处理书");
inline const QString kAgreementTitle = QStringLiteral("道路交通事故损害赔偿调解书");

class MediationTab : public DeterminationTab {
public:
    using DeterminationTab::DeterminationTab;

    QWidget *page() override;
    void load() override;
    // Typing on the tab not yet saved.
    bool hasUnsavedEdits() const override { return boxesEdited(); }
    QString unsavedSubject() const override;
    void saveEdits() override;
    void discardEdits() override;

    // The cost text composer: CallMode 1 the agreement, else the simple
    // procedure.
    void qmbtjs();
    void SSCommand29_Click(int index);   // 0 保存, 1 编辑 of the simple frame
    void SSCommand31_Click();            // 编辑 of the agreement
    void SSCommand49_Click();            // 保存调解书
    void SSCommand48_Click();            // 打印调解书
    void SSCommand30_Click();            // 打印 of the simple frame
    // 0 opens or closes the termination panel, 1 prints it (打印终结), 2
    // saves it (保存终结).
    void SSCommand46_Click(int index);

private:
    // The boxes the frames' saves and the termination's save store.
    static QStringList frameBoxNames();
    static QStringList terminationBoxNames();
    // The frame's boxes as saved.
    void rememberSaved();
    void loadPersons();
    void fillFrames(bool simple);
    bool loadedForOpenCase() const;
    void buildTerminationPanel();
    void openTerminationPanel();
    // Raises the termination panel; fromStore fills it from the stored case
    // (the values its typing is then told from).
    void showTerminationPanel(bool fromStore);
    // The case's stored termination number, blanks dropped; empty when none.
    QString storedTerminationNumber() const;
    // The next free number of the case's year, also kept as the window's
    // proposal; empty, after saying so, once the year is used up.
    QString proposeTerminationNumber();
    // The next free number of the case's year, said nothing; nothing once
    // the year is used up. Throws DbError.
    std::optional<QString> nextTerminationOfCaseYear() const;
    void saveTermination();
    void printTerminationDocument();

    QWidget *m_page = nullptr;
    QFrame *m_simple = nullptr;
    QFrame *m_general = nullptr;
    QFrame *m_termination = nullptr;
    DataGrid *m_parties = nullptr;
    DataGrid *m_casualties = nullptr;
    // The party rows behind Label43/Text35, as the loader found them.
    QVector<qint64> m_shareIds;
    // The case the tab was last loaded for, and the names and packed items
    // of its consenting other casualties.
    QString m_loadedCase;
    QVector<std::pair<QString, QString>> m_casualtyItems;
    QString m_injured;
};

void registerMediation();

} // namespace tv
