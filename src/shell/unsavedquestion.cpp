/*
 * Asks whether to keep typing that is not stored yet and acts on the answer. The grid version
 * first takes in a cell still being edited, then asks only while the grid's recordset holds
 * pending changes. It passes the general question a discard that cancels the batch and a
 * pending-change check.
 */
#include "shell/unsavedquestion.h"

#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/recordset.h"
#include "shell/errorhelpers.h"

namespace tv {

bool askAboutUnsavedTyping(QWidget *parent, const QString &subject, const std::function<void()> &save,
                           const std::function<void()> &discard,
                           const std::function<bool()> &stillUnsaved)
{
    const auto answer = msgBox(parent, subject + QStringLiteral("尚未保存，是否保存？"),
                               QMessageBox::Question,
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    try {
        if (answer == QMessageBox::Yes) {
            save();
            // A refused save leaves the changes pending, so this returns false.
            return !stillUnsaved();
        }
        // Cancel, or any answer other than Yes or No: false, nothing run.
        if (answer != QMessageBox::No)
            return false;
        discard();
    } catch (const std::exception &e) {
        ShowError(e);
        return false;
    }
    return true;
}

bool askAboutGridEdits(QWidget *parent, const QString &subject, DataGrid &grid,
                       const std::function<void()> &save)
{
    if (!grid.commitEdit())
        return false;
    const auto pending = [&grid] {
        const Recordset *rows = grid.dataSource();
        return rows && rows->isOpen() && rows->pendingChanges() > 0;
    };
    // No pending rows, or no open recordset: nothing asked, true.
    if (!pending())
        return true;
    return askAboutUnsavedTyping(
        parent, subject, save,
        [&grid] {
            if (Recordset *rows = grid.dataSource())
                rows->cancelBatch();
        },
        pending);
}

} // namespace tv
