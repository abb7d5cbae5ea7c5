// The case window's question about typing not yet stored, asked before a
// tab is left and before the window closes (退出 closes it too): 是 saves
// through the tab's own save, 否 drops the typing, 取消 stays with it.
#include "casefile/frmvxlmcl.h"

#include "platform/msgbox.h"
#include "shell/errorhelpers.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QTabWidget>

namespace tv {

namespace {

const QString kFilingSubject = QStringLiteral("立案信息");

QString unsavedQuestion(const QString &subject)
{
    return subject + QStringLiteral("尚未保存，是否保存？");
}

} // namespace

bool Frmvxlmcl::hasUnsavedEdits(int index) const
{
    if (index == 0)
        return m_filingTyped && addCaption() == kUndoCaption;
    const CaseTab *t = tab(index);
    return t && t->hasUnsavedEdits();
}

bool Frmvxlmcl::settleUnsavedEdits(int index)
{
    if (!hasUnsavedEdits(index))
        return true;
    QString subject = index == 0 ? kFilingSubject : tab(index)->unsavedSubject();
    if (subject.isEmpty())
        subject = m_tabs->tabText(index) + QStringLiteral("信息");
    const auto answer = msgBox(this, unsavedQuestion(subject), QMessageBox::Question,
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                               QMessageBox::Yes);
    try {
        if (answer == QMessageBox::Yes) {
            if (index == 0)
                GetSave0();
            else
                tab(index)->saveEdits();
            // A refused save has said why; the typing stays for another try.
            return !hasUnsavedEdits(index);
        }
        if (answer != QMessageBox::No)
            return false;
        if (index == 0)
            m_filingTyped = false;
        else
            tab(index)->discardEdits();
    } catch (const std::exception &e) {
        ShowError(e);
        return false;
    }
    return true;
}

void Frmvxlmcl::showTabQuietly(int index)
{
    m_tabSignalsMuted = true;
    m_tabs->setCurrentIndex(index);
    m_tabSignalsMuted = false;
}

bool Frmvxlmcl::leaveTab(int from, int to)
{
    if (from == to || !hasUnsavedEdits(from))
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
