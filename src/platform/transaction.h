#pragma once
// One transaction around a save: the body's writes are committed together
// or not at all. On any failure the pending edits of the recordsets named
// are dropped, the transaction is rolled back and the failure thrown on. A
// body returning bool may refuse: false rolls back and is returned.
#include "platform/connection.h"
#include "platform/recordset.h"

#include <functional>
#include <initializer_list>
#include <type_traits>

namespace tv {

template <class Body>
bool runInTransaction(Connection &db, std::initializer_list<Recordset *> recordsets, Body body)
{
    db.beginTrans();
    try {
        if constexpr (std::is_same_v<decltype(body()), bool>) {
            if (!body()) {
                db.rollbackTrans();
                return false;
            }
        } else {
            body();
        }
        db.commitTrans();
    } catch (...) {
        for (Recordset *rs : recordsets)
            if (rs->isOpen() && rs->editMode() != EditMode::None)
                rs->cancelUpdate();
        if (db.inTransaction())
            db.rollbackTrans();
        throw;
    }
    return true;
}

// The save of the current row of rows with whatever else belongs to it:
// setColumns sets the row's values, the row is updated, then more runs, all
// in one transaction. On any failure nothing is stored, the row is read
// afresh and the failure thrown on; on success the row is read back.
void updateRowInTransaction(Connection &db, Recordset &rows, const std::function<void()> &setColumns,
                            const std::function<void()> &more = {});

} // namespace tv
