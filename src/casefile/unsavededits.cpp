// The case window's question about typing not yet stored, asked before a
// tab is left and before the window closes (退出 closes it too): 是 saves
// through the tab's own save, 否 drops the typing, 取消 stays with it.
#include "casefile/frmvxlmcl.h"

#include "platform/datagrid.h"
#include "shell/unsavedquestion.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QTabWidget>

namespace tv {

namespace {

const QString kFilingSubject = QStringLiteral("立案信息");

} // namespace

bool Frmvxlmcl::hasUnsavedEdits(int index) const
{
    for (const auto &c : m_contributions[size_t(index)])
        if (c->hasUnsavedEdits())
            return true;
    if (index == 0)
        return m_filingTyped && addCaption() == kUndoCaption;
    const CaseTab *t = tab(index);
    return t && t->hasUnsavedEdits();
}

bool Frmvxlmcl::askAboutTyping(const QString &subject, const std::function<void()> &save,
                               const std::function<void()> &discard,
                               const std::function<bool()> &stillUnsaved)
{
    return askAboutUnsavedTyping(this, subject, save, discard, stillUnsaved);
}

bool Frmvxlmcl::settleEdits(CaseWindowPart &part, int index)
{
    if (!part.hasUnsavedEdits())
        return true;
    QString subject = part.unsavedSubject();
    if (subject.isEmpty())
        subject = m_tabs->tabText(index) + QStringLiteral("信息");
    return askAboutTyping(
        subject, [&] { part.saveEdits(); }, [&] { part.discardEdits(); },
        [&] { return part.hasUnsavedEdits(); });
}

bool Frmvxlmcl::settlePartEdits(CaseWindowPart &part)
{
    return settleEdits(part, currentTab());
}

bool Frmvxlmcl::settleContributionEdits(int index)
{
    for (const auto &c : m_contributions[size_t(index)])
        if (!settleEdits(*c, index))
            return false;
    return true;
}

bool Frmvxlmcl::settleBeforeShowing(const ShownPerson &person)
{
    for (const auto &c : m_contributions[size_t(currentTab())])
        if (!c->settleBeforeShowing(person))
            return false;
    return true;
}

bool Frmvxlmcl::takeInOpenCells(int index) const
{
    // A grid cell still open in its editor is typing like any other.
    const QWidget *page = m_tabs->widget(index);
    return !page || DataGrid::commitEditsWithin(page);
}

bool Frmvxlmcl::settleUnsavedEdits(int index)
{
    if (!takeInOpenCells(index))
        return false;
    // The contributions first: the owner's save may show its page afresh,
    // their boxes with it.
    if (!settleContributionEdits(index))
        return false;
    if (index != 0) {
        CaseTab *t = tab(index);
        return !t || settleEdits(*t, index);
    }
    if (!hasUnsavedEdits(0))
        return true;
    return askAboutTyping(
        kFilingSubject, [this] { GetSave0(); }, [this] { m_filingTyped = false; },
        [this] { return hasUnsavedEdits(0); });
}

void Frmvxlmcl::showTabQuietly(int index)
{
    m_tabSignalsMuted = true;
    m_tabs->setCurrentIndex(index);
    m_tabSignalsMuted = false;
}

bool Frmvxlmcl::leaveTab(int from, int to)
{
    if (from == to)
        return true;
    if (!takeInOpenCells(from))
        return false;
    if (!hasUnsavedEdits(from))
        return true;
    // The officer sees the typing asked about, and a refused save points
    // into it.
    showTabQuietly(from);
    if (!settleUnsavedEdits(from))
        return false;
    showTabQuietly(to);
    return true;
}

void Frmvxlmcl::closeEvent(QCloseEvent *event)
{
    // Only the tab shown can hold typing: leaving a tab has asked already,
    // and the loader fills a tab afresh on entering it.
    if (!settleUnsavedEdits(currentTab())) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace tv
