#include "platform/transaction.h"

namespace tv {

void updateRowInTransaction(Connection &db, Recordset &rows, const std::function<void()> &setColumns,
                            const std::function<void()> &more)
{
    if (!rows.isOpen() || rows.eof() || rows.bof())
        throw DbError(QStringLiteral("要保存的记录已不在数据库中，可能已被其他用户删除。"), dbeNoCurrentRecord);
    try {
        runInTransaction(db, {&rows}, [&] {
            setColumns();
            rows.update();
            if (more)
                more();
        });
    } catch (...) {
        // An update already applied in memory is undone by reading the row.
        try {
            rows.resync();
        } catch (const DbError &) {
            // The first failure is the one to report.
        }
        throw;
    }
    rows.resync();
}

} // namespace tv
