#pragma once
// The code-table grids edit a detached batch recordset; their save sends
// every pending edit in one transaction on DbConnection.
namespace tv {

class Recordset;

// Attaches rs to DbConnection (opened if closed) and sends its pending
// edits in one batch; on failure the table stays as it was and DbError is
// thrown: the pending edits stay as they were, but when rows were changed or
// deleted elsewhere they are laid over the stored rows (batchconflict.h).
void sendBatch(Recordset &rs);

// sendBatch, then the rows read again and rs detached. rs is detached
// again when the batch fails too.
void sendBatchAndReload(Recordset &rs);

} // namespace tv
