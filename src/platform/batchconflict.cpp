/*
 * Runs a batch send, and when it is refused because rows were changed or deleted meanwhile, lays
 * the recordset over the stored rows and rethrows the refusal with a note on what became of the
 * edits.
 */
#include "platform/batchconflict.h"

#include "platform/connection.h"
#include "platform/recordset.h"

namespace tv {

void settlingRowConflicts(Recordset &rs, const std::function<void()> &send)
{
    try {
        send();
    } catch (const DbError &e) {
        if (e.number() != dbeRowNotFound && e.number() != dbeRowChanged)
            throw;
        // dropped counts the edits lost with deleted rows and decides whether the note says so.
        const int dropped = rs.rebaseOnStored();
        QString note = QStringLiteral("表格已按数据表现在的内容重新显示");
        if (dropped > 0)
            note += QStringLiteral("，已被删除的记录上的修改已经取消");
        if (rs.pendingChanges() > 0)
            note += QStringLiteral("；你的其他修改仍在表格中，尚未保存，请核对后再按“保存”");
        throw DbError(e.description() + u'\n' + note + QStringLiteral("。"), e.number(), e.sqliteCode());
    }
}

} // namespace tv
