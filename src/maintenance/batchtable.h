#pragma once
// The code-table grids edit a detached batch recordset; their save sends
// every pending edit in one transaction on DbConnection.
namespace tv {

class Recordset;

// Attaches rs to DbConnection (opened if closed) and sends its pending
// edits in one batch; on failure the table and the pending edits stay as
// they were and DbError is thrown.
void sendBatch(Recordset &rs);

// sendBatch, then the rows read again and rs detached. rs is detached
// again when the batch fails too.
void sendBatchAndReload(Recordset &rs);

} // namespace tv
