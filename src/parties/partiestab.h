#pragma once
// Tab 人员 of the case window: the parties of the open case shown one at a
// time, their entry rules and commands, and the processing of a party's
// violations into penalties with decision and approval numbers.
#include "casefile/casetab.h"
#include "parties/factstext.h"
#include "parties/partystore.h"

#include "platform/controlarray.h"

#include <QMap>
#include <QObject>
#include <QWidget>
#include <QPointer>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tv {

inline constexpr int kPartiesTab = 1;
inline const QString kProcessCaption = QStringLiteral("处理");
inline const QString kLeaveProcessingCaption = QStringLiteral("退出处理");
inline const QString kFeeSaveCaption = QStringLiteral("保存调解费用");
inline const QString kProcessingSaveCaption = QStringLiteral("保存处理信息");

class PartiesTab : public QObject, public CaseTab {
    Q_OBJECT
public:
    explicit PartiesTab(Frmvxlmcl &window);

    QWidget *page() override;
    void load() override;

    // Public methods of the window on this tab.
    void GetDsr();
    void GetDsr1();
    void SetWzwa();

    // Party commands.
    void SSCommand6_Click();   // 新增(&A) / 恢复(&A)
    void SSCommand7_Click();   // 保存(&W)
    void SSCommand51_Click();  // 删除(&C)
    void SSCommand4_Click();   // 上一个
    void SSCommand5_Click();   // 下一个
    // Processing.
    void SSCommand15_Click();  // 处理 / 退出处理
    void SSCommand45_Click();  // 重新处理
    void SSCommand16_Click();  // 保存调解费用 / 保存处理信息
    void Combo10_Click();

    // Input rules of the party boxes: Enter, typed characters, leaving a box.
    // KeyPress returns true when the key is consumed.
    bool Text2_KeyPress(int index, int key, const QString &text);
    void Text2_Validate(int index);
    // The penalty text coupled to its fine box.
    void Combo3_Change(int index);
    // The number boxes: true when the focus must go back to the box.
    bool Text4_Validate();
    bool Text3_Validate(int index);

    // The default facts text of the current party.
    QString DefaultFactsText();

    bool inProcessingMode() const;

    // A party typed and not saved, or fees or processing typed and not
    // saved with 保存调解费用 / 保存处理信息.
    bool hasUnsavedEdits() const override;
    QString unsavedSubject() const override;
    void saveEdits() override;
    void discardEdits() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template <class T = QWidget>
    T *find(const QString &name) const;
    template <class T = QWidget>
    T *member(const char *array, int index) const;
    QLineEdit *text2(int index) const;
    QComboBox *combo2(int index) const;
    QLineEdit *text3(int index) const;
    QComboBox *combo3(int index) const;
    // What the program puts into a pick-list box (a stored or looked-up
    // phrase), listed or not: as for every pick list, leaving the box with
    // the text it had on entering neither picks nor asks.
    static void setComboText(QComboBox *c, const QString &text);
    static void clearCombo(QComboBox *c);
    QAbstractButton *command(const char *name) const;
    void enable(const char *name, bool on) const;
    void connectPage();

    bool hasParty() const;
    bool editPending() const;
    void hideReceiptPanel() const;
    void leaveProcessing() const;
    void setPartyLayout() const;
    void setProcessingLayout() const;
    void clearPartyBoxes() const;
    void lockPartyBoxes(bool locked) const;
    void showCounts() const;
    void setPrintButtons(bool on) const;
    void Combo2_Click();

    // Display helpers.
    void showFees(const QString &tjnr) const;
    void showViolationLabel(int codeBox) const;
    std::optional<QString> violationText(const QString &code) const;
    bool findViolation(const QString &code) const;
    QLabel *violationLabel(int codeBox) const;

    // Party save helpers.
    PartyValues partyValues() const;
    FilingSide filingSide() const;
    void reopenParties();
    bool moveToParty(qint64 id);
    void reshowAfterConflict();
    // The case's parties as the tab holds them, by id.
    QMap<qint64, QString> partyNames();
    void reloadAfterConflict();

    // Processing helpers.
    void fillViolation(int slot);
    void clearViolation(int slot) const;
    void setTodayDates() const;
    void clearProcessingBoxes() const;
    PartyValues processingValues() const;
    bool numberStep(bool decision, NumberToStore &out);
    void saveFees();
    void saveFacts(int slot);
    void saveProcessingRecord();
    QString caseYear() const;
    // The id of the party shown (0 for none): its own numbers never clash with it.
    qint64 shownPartyId() const;
    FactsParts factsParts() const;
    bool showDbFailure(const std::exception &e, bool keepTyping = false);
    bool anyPartyBoxFilled() const;
    bool partyEditUnsaved() const;
    bool feesUnsaved() const;
    bool processingUnsaved() const;
    // Asks about fees, processing or receipt typing before the party next
    // (another, or the one shown in another mode) replaces them; false when
    // the officer stays with them.
    bool settleFeesAndProcessing(const ShownPerson &next);
    // The party at position (from 1) of the party list; nobody outside it.
    ShownPerson partyAt(int position) const;
    ShownPerson shownParty() const;
    QStringList feeBoxes() const;
    QStringList processingBoxes() const;

    QWidget *m_page = nullptr;
    bool m_validating = false;
    // The numbers the save proposed, which it may replace when another
    // window takes them first.
    QString m_assignedDecision;
    QString m_assignedApproval;
};

template <class T>
T *PartiesTab::find(const QString &name) const
{
    // Before the window holds the page, its controls are found on the page.
    if (T *t = findNamed<T>(m_page, name))
        return t;
    return requiredChild<T>(m_page->window(), name);
}

template <class T>
T *PartiesTab::member(const char *array, int index) const
{
    return find<T>(arrayMemberName(QString::fromLatin1(array), index));
}

// Registers the tab with the case window.
void registerParties();

} // namespace tv
