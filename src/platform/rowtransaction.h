#pragma once
// A save of the current row of a recordset, with whatever else belongs to
// it, as one transaction: setColumns sets the row's values, the row is
// updated, then more runs. On any failure nothing is stored, the row is read
// afresh (an update already applied in memory is undone) and the error is
// thrown on; on success the row is re-read.
#include <functional>

namespace tv {

class Connection;
class Recordset;

void updateRowInTransaction(Connection &db, Recordset &rows, const std::function<void()> &setColumns,
                            const std::function<void()> &more = {});

} // namespace tv
