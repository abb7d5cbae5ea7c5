#pragma once
// The tabs of the case window beyond tab 立案 are built by the subsystems
// that own them, each in its own files: a CaseTab subclass builds the tab's
// page once and fills it when the tab is entered (its piece of the tab
// loader), working on the window's shared form state and public methods.
//
// A subsystem registers a factory for its tab index, at start-up, from
// registerWindowOpeners() (shell/windowopeners.cpp); casefile/ itself never
// includes another subsystem. A tab without a factory shows an empty page.
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace tv {

class Frmvxlmcl;
struct CaseFormState;

inline constexpr int kCaseTabCount = 11;

class CaseTab {
public:
    explicit CaseTab(Frmvxlmcl &window);
    virtual ~CaseTab();
    CaseTab(const CaseTab &) = delete;
    CaseTab &operator=(const CaseTab &) = delete;

    // The tab's page with every control named as the window's texts name
    // it; built once, before the window loads (its pick lists and key
    // conventions are attached to the controls found on it). The tab strip
    // takes ownership of the widget.
    virtual QWidget *page() = 0;
    // The tab's piece of the tab loader: sets the title panel, fills the
    // page from the open case or its own queries; writes nothing.
    virtual void load() = 0;

protected:
    Frmvxlmcl &window() const { return m_window; }
    CaseFormState &state() const;
    // The caption of the window's title panel SSPanel1.
    void setTitle(const QString &title) const;

private:
    Frmvxlmcl &m_window;
};

using CaseTabFactory = std::function<std::unique_ptr<CaseTab>(Frmvxlmcl &window)>;

// Registers the factory of tab index (1 to 10); a later registration
// replaces an earlier one. An empty factory removes it.
void registerCaseTab(int index, CaseTabFactory factory);
CaseTabFactory caseTabFactory(int index);
// Forgets every factory (tests).
void clearCaseTabs();

} // namespace tv
