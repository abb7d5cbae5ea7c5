#pragma once
// The tabs of the case window beyond tab 立案 are built by the subsystems
// that own them, each in its own files: a CaseTab subclass builds the tab's
// page once and fills it when the tab is entered (its piece of the tab
// loader), working on the window's shared form state and public methods.
//
// A subsystem may also place controls on a tab another one owns (or on tab
// 立案): a CaseTabContribution builds them onto the owner's page and is told
// each time that tab loads. Window hooks run once every page and every
// contribution exists, to wire controls across tabs (and to fill the
// receipt panel SSFrame18, which lies outside the tab strip).
//
// Subsystems register their factories at start-up, from
// registerWindowOpeners() (app/windowopeners.cpp); casefile/ itself never
// includes another subsystem. A tab without a factory shows an empty page.
//
// Order in a new window: every owner's page, then the contributions of each
// tab in registration order, then the hooks, then the window's key
// conventions; pick lists are attached when the window loads. So controls
// added by any of them are found by name like the window's own.
#include "casefile/typedboxes.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QWidget;

namespace tv {

class Frmvxlmcl;
struct CaseFormState;

inline constexpr int kCaseTabCount = 11;

// The width of the tab strip, twips: a page's frames end within it. Wide
// enough that the boxes show their typical values whole, narrow enough for
// a 1366-pixel screen.
inline constexpr double kCaseTabsWidth = 17400;

// The person a tab shows, by the row that keeps their papers: a party
// (sgdsrb) or another casualty (sgswryb) by its id. A null key: nobody
// stored (a new party being entered, a grid row not saved yet).
struct ShownPerson {
    QString table;
    QVariant key;
};
// The same stored row; nobody is never the same as anybody.
bool samePerson(const ShownPerson &a, const ShownPerson &b);

// What the tab objects and contributions share: the window and its state.
class CaseWindowPart {
public:
    explicit CaseWindowPart(Frmvxlmcl &window);
    virtual ~CaseWindowPart();
    CaseWindowPart(const CaseWindowPart &) = delete;
    CaseWindowPart &operator=(const CaseWindowPart &) = delete;

    // Typing not yet stored. Before the tab is left or the window closes,
    // the window asks "<subject>尚未保存，是否保存？" while hasUnsavedEdits()
    // holds (for the tab's contributions first, then the tab): 是 runs
    // saveEdits() (the part's own save; edits still pending afterwards mean
    // it refused, and the officer stays on the tab), 否 discardEdits(). A
    // part that keeps nothing unsaved answers false.
    virtual bool hasUnsavedEdits() const { return false; }
    virtual QString unsavedSubject() const { return QString(); }
    virtual void saveEdits() {}
    virtual void discardEdits() {}

protected:
    Frmvxlmcl &window() const { return m_window; }
    CaseFormState &state() const;
    // The caption of the window's title panel SSPanel1.
    void setTitle(const QString &title) const;

    // For boxes that keep no edited flag of their own: what the boxes under
    // container (only those named, when names are given: the boxes the
    // part's save stores) hold once shown from the store or saved; they
    // count as edited while they hold anything else.
    void rememberStoredBoxes(QWidget *container, const QStringList &names = {});
    bool boxesEdited() const;
    // The same for the named boxes only, and a save that stored only those.
    bool boxesEdited(const QStringList &names) const;
    void rememberSavedBoxes(const QStringList &names);
    // Drops the typing: the remembered boxes show what they held again.
    void restoreStoredBoxes();
    // After a save refused because the row was saved elsewhere meanwhile:
    // shows the stored row through showStored, puts back what was typed
    // since the boxes were remembered and names the stored values. The
    // message says what was saved elsewhere (the case, unless told).
    void keepTypingOverStored(QWidget *parent, const std::function<void()> &showStored,
                              const QString &savedElsewhere = QString());
    // The same without a word, for a message of the caller's own: the
    // stored values that differ from the typing put back.
    QStringList putTypingBackOverStored(const std::function<void()> &showStored);

private:
    Frmvxlmcl &m_window;
    QWidget *m_trackedBoxes = nullptr;
    QStringList m_trackedNames;
    TypedBoxes m_storedBoxes;
};

class CaseTab : public CaseWindowPart {
public:
    using CaseWindowPart::CaseWindowPart;

    // The tab's page with every control named as the window's texts name
    // it; built once, before the window loads (its pick lists and key
    // conventions are attached to the controls found on it). The tab strip
    // takes ownership of the widget.
    virtual QWidget *page() = 0;
    // The tab's piece of the tab loader: sets the title panel, fills the
    // page from the open case or its own queries; writes nothing.
    virtual void load() = 0;

    // Unsaved typing dropped: by default the tab is shown from the store again.
    void discardEdits() override { load(); }
};

class CaseTabContribution : public CaseWindowPart {
public:
    using CaseWindowPart::CaseWindowPart;

    // Adds the controls to the page of the tab (children of page, placed in
    // twips like the owner's; the owner's controls already exist).
    virtual void build(QWidget *page) = 0;
    // Runs each time the tab loads, after the owner's load.
    virtual void load() {}
    // Unsaved typing dropped: the contribution is loaded again.
    void discardEdits() override { load(); }
    // The tab is about to show person (or has just moved to them, and puts
    // the one before back on false). A contribution that belongs to one
    // person settles what it holds for another first: false when the
    // officer stays with it.
    virtual bool settleBeforeShowing(const ShownPerson &) { return true; }
};

using CaseTabFactory = std::function<std::unique_ptr<CaseTab>(Frmvxlmcl &window)>;
using CaseTabContributionFactory =
    std::function<std::unique_ptr<CaseTabContribution>(Frmvxlmcl &window)>;
using CaseWindowHook = std::function<void(Frmvxlmcl &window)>;

// Registers the factory of tab index (1 to 10); a later registration
// replaces an earlier one. An empty factory removes it.
void registerCaseTab(int index, CaseTabFactory factory);
CaseTabFactory caseTabFactory(int index);

// Registers a contribution to tab index (0 to 10) under a name of the
// contributing subsystem; registering a name again replaces its factory,
// an empty factory removes it. Built in the order first registered.
void registerCaseTabContribution(int index, const QString &name,
                                 CaseTabContributionFactory factory);
QList<CaseTabContributionFactory> caseTabContributions(int index);

// Registers a hook run on each new window after its pages and
// contributions exist; the same rules for names as contributions.
void registerCaseWindowHook(const QString &name, CaseWindowHook hook);
QList<CaseWindowHook> caseWindowHooks();

// Forgets every factory, contribution and hook (tests).
void clearCaseTabs();

} // namespace tv
