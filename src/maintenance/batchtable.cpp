/*
 * Sends a code-table grid's detached recordset edits over the main connection, then reloads the
 * rows and detaches it again.
 */
#include "maintenance/batchtable.h"

#include "platform/batchconflict.h"
#include "platform/recordset.h"
#include "shell/appstate.h"

namespace tv {

void sendBatch(Recordset &rs)
{
    rs.attach(openDbConnection());
    settlingRowConflicts(rs, [&rs] { rs.updateBatch(); });
}

void sendBatchAndReload(Recordset &rs)
{
    try {
        sendBatch(rs);
        rs.requery();
    } catch (...) {
        // A failed batch may leave rs closed or already detached; it is detached only when still
        // open and attached.
        if (rs.isOpen() && !rs.isDetached())
            rs.detach();
        throw;
    }
    rs.detach();
}

} // namespace tv
