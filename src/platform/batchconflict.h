#pragma once
// A batch of grid edits the database refused because rows were changed or
// deleted elsewhere meanwhile must not stay refused for good: the edits are
// laid over the rows as stored now (the edits of deleted rows dropped), so
// the officer sees what happened and the next save stores the rest.
#include <functional>

namespace tv {

class Recordset;

// Runs send, which sends rs's pending changes over rs's connection (rs
// attached). When it throws DbError for rows changed or deleted meanwhile,
// rs is laid over the stored rows and the error is thrown again with what
// became of the edits added to its message. Other failures pass unchanged
// (the edits stay pending as they were).
void settlingRowConflicts(Recordset &rs, const std::function<void()> &send);

} // namespace tv
