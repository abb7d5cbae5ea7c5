/*
 * Keeps a process-wide registry of case-window tab factories, per-tab named contributions and
 * named window hooks. CaseWindowPart gives tab parts the window's shared state and title, and
 * tracks which boxes were typed in since they were stored. Registering a name again replaces its
 * entry in place, and an empty function removes it.
 */
#include "casefile/casetab.h"

#include "casefile/casestore.h"
#include "casefile/frmvxlmcl.h"
#include "casefile/receiptopener.h"
#include "platform/msgbox.h"

#include <QMap>
#include <utility>

namespace tv {

namespace {

// Entries kept in the order their names were first registered.
template <class F>
class NamedList {
public:
    // A known name with a function is replaced in its first position, and with an empty one it is
    // erased. The loop returns right after erase, so the invalidated iterator is never used. An
    // empty function for an unknown name does nothing.
    void set(const QString &name, F f)
    {
        for (auto it = m_items.begin(); it != m_items.end(); ++it) {
            if (it->first == name) {
                if (f)
                    it->second = std::move(f);
                else
                    m_items.erase(it);
                return;
            }
        }
        if (f)
            m_items.append({name, std::move(f)});
    }
    QList<F> values() const
    {
        QList<F> out;
        for (const auto &item : m_items)
            out.append(item.second);
        return out;
    }
    void clear() { m_items.clear(); }

private:
    QList<std::pair<QString, F>> m_items;
};

struct Registry {
    QMap<int, CaseTabFactory> tabs;
    QMap<int, NamedList<CaseTabContributionFactory>> contributions;
    NamedList<CaseWindowHook> hooks;
};

Registry &registry()
{
    // A function-local static, created on first use.
    static Registry r;
    return r;
}

} // namespace

bool samePerson(const ShownPerson &a, const ShownPerson &b)
{
    // Ids arrive as int or long long: compared as text.
    return !a.key.isNull() && !b.key.isNull() && a.table == b.table && a.key.toString() == b.key.toString();
}

CaseWindowPart::CaseWindowPart(Frmvxlmcl &window)
    : m_window(window)
{
}

CaseWindowPart::~CaseWindowPart() = default;

CaseFormState &CaseWindowPart::state() const
{
    return m_window.state();
}

void CaseWindowPart::setTitle(const QString &title) const
{
    m_window.setTitleCaption(title);
}

void CaseWindowPart::rememberStoredBoxes(QWidget *container, const QStringList &names)
{
    m_trackedBoxes = container;
    m_trackedNames = names;
    // The snapshot that the later edited checks and restores compare against.
    m_storedBoxes = TypedBoxes::of(container, TypedBoxes::Which::All, names);
}

bool CaseWindowPart::boxesEdited() const
{
    // False until rememberStoredBoxes has been called.
    return m_trackedBoxes
           && !(TypedBoxes::of(m_trackedBoxes, TypedBoxes::Which::All, m_trackedNames)
                == m_storedBoxes);
}

bool CaseWindowPart::boxesEdited(const QStringList &names) const
{
    return m_trackedBoxes
           && !TypedBoxes::of(m_trackedBoxes, TypedBoxes::Which::All, names)
                   .changedFrom(m_storedBoxes)
                   .isEmpty();
}

void CaseWindowPart::rememberSavedBoxes(const QStringList &names)
{
    // Only the named boxes are refreshed, so unsaved edits in other boxes still count as edited.
    if (m_trackedBoxes)
        m_storedBoxes.update(TypedBoxes::of(m_trackedBoxes, TypedBoxes::Which::All, names));
}

void CaseWindowPart::restoreStoredBoxes()
{
    if (m_trackedBoxes)
        m_storedBoxes.restoreInto(m_trackedBoxes);
}

void CaseWindowPart::keepTypingOverStored(QWidget *parent, const std::function<void()> &showStored,
                                          const QString &savedElsewhere)
{
    // With no tracked boxes, typing cannot be kept, so only the warning and the stored content are
    // shown.
    if (!m_trackedBoxes) {
        warn(parent, kCaseChangedElsewhere);
        showStored();
        return;
    }
    tv::keepTypingOverStored(parent, m_trackedBoxes, m_storedBoxes, showStored, savedElsewhere);
}

QStringList CaseWindowPart::putTypingBackOverStored(const std::function<void()> &showStored)
{
    if (!m_trackedBoxes) {
        showStored();
        return {};
    }
    return tv::putTypingBack(m_trackedBoxes, m_storedBoxes, showStored);
}

void registerCaseTab(int index, CaseTabFactory factory)
{
    // An empty factory removes the tab index.
    if (factory)
        registry().tabs.insert(index, std::move(factory));
    else
        registry().tabs.remove(index);
}

CaseTabFactory caseTabFactory(int index)
{
    return registry().tabs.value(index);
}

void registerCaseTabContribution(int index, const QString &name,
                                 CaseTabContributionFactory factory)
{
    registry().contributions[index].set(name, std::move(factory));
}

QList<CaseTabContributionFactory> caseTabContributions(int index)
{
    // An index never registered gives an empty list.
    return registry().contributions.value(index).values();
}

void registerCaseWindowHook(const QString &name, CaseWindowHook hook)
{
    registry().hooks.set(name, std::move(hook));
}

QList<CaseWindowHook> caseWindowHooks()
{
    return registry().hooks.values();
}

void clearCaseTabs()
{
    registry().tabs.clear();
    registry().contributions.clear();
    registry().hooks.clear();
    // The receipt opener is cleared along with the registry.
    registerServiceReceiptOpener({});
}

} // namespace tv
