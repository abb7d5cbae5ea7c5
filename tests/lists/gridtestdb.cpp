/*
 * Gives the grid tests a throwaway list table in a database file inside a temporary folder. The
 * constructor creates table lst, the add methods insert rows in one transaction, and open() reads
 * the whole table in insertion order.
 */
#include "gridtestdb.h"

#include "platform/transaction.h"

namespace tvtest {

GridTestDb::GridTestDb() : m_connection(std::make_unique<tv::Connection>())
{
    m_connection->open(m_dir.filePath(QStringLiteral("grid.db")));
    m_connection->execute(QStringLiteral(
        "CREATE TABLE lst (id INTEGER PRIMARY KEY, sgbh VARCHAR(9), xm VARCHAR(20), "
        "swrs INTEGER, zjss DOUBLE, sgsj DATETIME, nl INTEGER, nll INTEGER, hg BOOLEAN, dz BLOB)"));
}

void GridTestDb::addNumberedRows(int count)
{
    QList<QVariantList> rows;
    for (int i = 0; i < count; ++i)
        rows.append({QString::number(i), "x"});
    addRows(rows);
}

void GridTestDb::addRows(const QList<QVariantList> &rows)
{
    // One transaction: a report's hundreds of rows go in at once.
    tv::runInTransaction(*m_connection, {}, [&] {
        // Each row is copied, so padding leaves the caller's list unchanged. Short rows get
        // trailing nulls up to the eight inserted columns, and mid(0, 8) drops anything past them.
        // As a result, id is assigned by the table and dz stays null.
        for (QVariantList r : rows) {
            while (r.size() < 8)
                r.append(QVariant());
            m_connection->execute(QStringLiteral("INSERT INTO lst (sgbh, xm, swrs, zjss, sgsj, nl, nll, hg) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                  r.mid(0, 8));
        }
    });
}

void GridTestDb::open(tv::Recordset &rs, tv::LockType lock)
{
    rs.open(*m_connection, QStringLiteral("SELECT * FROM lst ORDER BY id"), {}, lock);
}

} // namespace tvtest
