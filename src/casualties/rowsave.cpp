/*
 * Wraps a save of the current row in one transaction; if anything throws, it cancels the row's
 * pending edit and rolls back before rethrowing. reopenCaseRow re-reads the case row and swallows
 * its own DbError.
 */
#include "casualties/rowsave.h"

#include "casefile/casestore.h"
#include "platform/recordset.h"

namespace tv {

void saveCurrentRow(Connection &db, Recordset &rows, const std::function<void()> &writes)
{
    bool begun = false;
    try {
        if (!rows.isOpen() || rows.eof() || rows.bof())
            throw DbError(QStringLiteral("没有当前记录，无法保存。"), dbeNoCurrentRecord);
        db.beginTrans();
        begun = true;
        writes();
        rows.update();
        db.commitTrans();
        // Cleared after commit, so a failing resync is not followed by a rollback of work already
        // committed.
        begun = false;
        rows.resync();
    } catch (...) {
        if (rows.isOpen() && rows.editMode() != EditMode::None)
            rows.cancelUpdate();
        if (begun && db.inTransaction())
            db.rollbackTrans();
        throw;
    }
}

void reopenCaseRow(Connection &db, Recordset &cases, const QString &caseNumber)
{
    try {
        openCase(cases, db, caseNumber);
    } catch (const DbError &) {
        // The caller reports the save's own failure.
    }
}

} // namespace tv
