#pragma once
// The case window "交通事故处理": one accident case on the eleven tabs of
// SSTab1. This class owns the form state, the loading of the window, tab
// 立案 (the filing record: show, new, undo, save, delete) and the switching
// of tabs; the other tabs are CaseTab objects of their subsystems, built on
// the same form state.
#include "casefile/caseformstate.h"
#include "casefile/casetab.h"
#include "platform/controlarray.h"
#include "shell/loadedforms.h"
#include "shell/picklist.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>
#include <memory>

class QAbstractButton;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;
class QTabWidget;

namespace tv {

struct FilingBoxes;
struct FilingEntry;

inline const QString kCaseWindowCaption = QStringLiteral("交通事故处理");
inline const QString kAddCaption = QStringLiteral("新增(&A)");
inline const QString kUndoCaption = QStringLiteral("恢复(&A)");
inline const QString kSaveFilingFirst = QStringLiteral("请首先保存立案信息！");
inline const QString kNothingToDelete = QStringLiteral("正在录入的新案件还没有保存，没有可以删除的事故记录。");

class Frmvxlmcl : public QWidget, public PickListHost, public HoldsUnsavedWork {
    Q_OBJECT
public:
    // Builds the window with every tab's page; nothing is read until Form_Load.
    explicit Frmvxlmcl(QWidget *parent = nullptr);
    ~Frmvxlmcl() override;

    CaseFormState &state() { return m_state; }
    const CaseFormState &state() const { return m_state; }

    // Loads the window (proposals, the case, lists). False when the window
    // closed instead: the handed-over case does not exist, or loading failed.
    bool Form_Load();
    // Lays the window out for the screen; false when the screen is too low
    // (the message is shown and the window closes).
    bool Form_Resize();
    // The Part's rule for a screen pixels high; a window larger than room
    // (the screen's free area, when given) is made to fit it and scrolls.
    bool applyScreenHeight(int pixels, const QRect &room = QRect());
    // The scroll area holding the title panel, the tab strip and SSFrame18.
    QScrollArea *scrollArea() const { return m_scroll; }

    // Public methods of tab 立案.
    void GetForms();
    void GetAdd();
    void GetSave0();
    // The acceptance register (受案登记表).
    void Setpla();

    // Buttons of tab 立案.
    void SSCommand3_Click();   // 新增(&A) / 恢复(&A)
    void SSCommand2_Click();   // 保存(&V)
    void SSCommand8_Click();   // 删除(&C)
    void SSCommand1_Click();   // 退出(&Q)
    void SSCommand12_Click();  // 受案登记表
    void SSCommand23_Click();  // 报案立案表

    // The case-number box: on getting the focus, and on leaving it (true:
    // cancel, the focus stays in the box).
    void Textkg_GotFocus();
    bool Textkg_Validate();
    void Textnd_GotFocus();
    void Text1_GotFocus(int index);

    // The tab loader; runs on every change of the current tab.
    void SSTab1_Click(int previousTab);
    // The tab shown.
    int currentTab() const;
    void setCurrentTab(int index);

    // The tab object of index (null for tab 0 and tabs without one).
    CaseTab *tab(int index) const;
    template <class T>
    T *tabAs(int index) const { return dynamic_cast<T *>(tab(index)); }
    // The contributions built onto tab index, in their order.
    QList<CaseTabContribution *> contributions(int index) const;
    // The first contribution of type T on any tab (null when none).
    template <class T>
    T *contributionAs() const;

    // Reopens this window's PartyRecordset on the open case, "order by
    // zr1,jtfs" unless unordered; sets PartyCount to its rows.
    void reopenPartyRecordset(bool ordered = true);
    // The open case's number (empty when none is shown).
    QString openCaseNumber() const;

    // The title panel's caption.
    QString titleCaption() const;
    void setTitleCaption(const QString &caption);
    // The caption of 新增(&A)/恢复(&A): "恢复(&A)" while filing edits are unsaved.
    QString addCaption() const;
    bool isLoading() const { return m_state.Loading == -1; }
    // Typing on tab index not stored yet (tab 立案: a filing edit or a new
    // case typed into; other tabs say so themselves).
    bool hasUnsavedEdits(int index) const;
    // The shut-down asks about the typing of the tab shown before closing
    // any window.
    bool settleUnsavedWork() override { return settleUnsavedEdits(currentTab()); }
    // Asks about the typing of one tab object or contribution on the tab
    // shown, before a command replaces it; of every contribution on tab
    // index. True when it was saved, dropped or there was none.
    bool settlePartEdits(CaseWindowPart &part);
    bool settleContributionEdits(int index);
    // The tab shown is about to show person (a command moves to another
    // party, casualty or vehicle): what its contributions hold for someone
    // else is settled first. False when the officer stays with it; the
    // command then leaves the person shown as they were (or puts them back).
    bool settleBeforeShowing(const ShownPerson &person);

    // The pick-list combos ask the window's Loading flag, and a key in a
    // party combo marks the current party edited.
    int pickListLoading() const override { return m_state.Loading; }
    void markPartyEdited() override;

    // What the filing boxes hold, for the two filing documents.
    FilingBoxes filingBoxes() const;

    // Controls by name ("Text1", 3) anywhere in the window. A control the
    // window must have is asked with control (a missing one stops the
    // program, see requiredChild); one that only some tabs or modes place is
    // asked with findControl, null when absent. Both go through the window's
    // index of its controls by name.
    template <class T = QWidget>
    T *control(const QString &arrayName, int index) const
    {
        return requiredChild<T>(this, arrayMemberName(arrayName, index));
    }
    template <class T = QWidget>
    T *control(const QString &name) const { return requiredChild<T>(this, name); }
    template <class T = QWidget>
    T *findControl(const QString &arrayName, int index) const
    {
        return findArrayMember<T>(this, arrayName, index);
    }
    template <class T = QWidget>
    T *findControl(const QString &name) const { return findNamed<T>(this, name); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Closing (also by 退出) first asks about unsaved typing.
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    void connectFilingTab();
    void markEdited();
    // Sets the caption of 新增(&A)/恢复(&A) and whether it can be pressed.
    void setAddCaption(const QString &caption);
    void fillVehicleTypes();
    void fillPickLists();
    void openViolationCodes();
    bool askYesNoHere(const QString &question);
    FilingEntry readFilingEntry() const;
    void writeBackChecked(const FilingEntry &entry);
    void showCaseNumber(const QString &caseNumber);
    void selectSerial();
    void layoutPanels();
    void fitBody();
    void fitScreen(const QRect &room);
    // The year new cases are numbered in: the proposal's own year; without
    // a proposal, the year a new case gets.
    QString numberingYear() const;
    // The number 新增 proposes, after the highest stored one of the
    // proposal's year; empty once that year's serials are used up.
    QString caseNumberPastStored();
    void proposeNewCaseNumber();
    // A new case's number was stored by another user meanwhile: the next
    // free number goes into the number box, with a message.
    void proposeAfterTakenNumber(const QString &taken);
    // Asks about the unsaved typing of tab index: true when it was saved,
    // dropped or there was none; false when the officer stays with it.
    bool settleUnsavedEdits(int index);
    // The grid cells of tab index still open in their editors are written;
    // false when one refused its typing.
    bool takeInOpenCells(int index) const;
    bool settleEdits(CaseWindowPart &part, int index);
    // The question "<subject>尚未保存，是否保存？": 是 saves (false when the
    // typing is still unsaved afterwards), 否 discards, 取消 stays.
    bool askAboutTyping(const QString &subject, const std::function<void()> &save,
                        const std::function<void()> &discard,
                        const std::function<bool()> &stillUnsaved);
    // Leaving tab from for tab to: shows from again while asking.
    bool leaveTab(int from, int to);
    void showTabQuietly(int index);

    CaseFormState m_state;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_body = nullptr;
    QLabel *m_title = nullptr;
    QTabWidget *m_tabs = nullptr;
    QFrame *m_receiptPanel = nullptr;
    // The party commands markPartyEdited sets, found once: it runs on every
    // change of every party box while a party is shown.
    struct PartyCommands {
        QPointer<QAbstractButton> add;
        QPointer<QWidget> save;
        QPointer<QWidget> process;
    } m_partyCommands;
    void buildContributions();
    void loadContributions(int index);

    std::array<std::unique_ptr<CaseTab>, kCaseTabCount> m_tabObjects;
    std::array<std::vector<std::unique_ptr<CaseTabContribution>>, kCaseTabCount> m_contributions;
    int m_shownTab = 0;
    bool m_tabSignalsMuted = false;
    bool m_closingFromLoad = false;
    bool m_resizing = false;
    bool m_compactTitle = false;
    // Something was typed on tab 立案 since it was last filled.
    bool m_filingTyped = false;
    // The boxes of tab 立案 as last filled (what was typed since, a refused
    // save puts back).
    TypedBoxes m_filingShown;
    // False in a window opened from a list until a delete: 新增 stays off.
    bool m_newCaseAllowed = true;
};

template <class T>
T *Frmvxlmcl::contributionAs() const
{
    for (const auto &list : m_contributions)
        for (const auto &c : list)
            if (T *t = dynamic_cast<T *>(c.get()))
                return t;
    return nullptr;
}

} // namespace tv
