#pragma once
// A small list table for the grid tests: one connection on a database in a
// temporary folder, rows given as value lists.
#include "platform/connection.h"
#include "platform/recordset.h"

#include <QTemporaryDir>
#include <QVariantList>
#include <memory>

namespace tvtest {

// Table lst: id INTEGER PRIMARY KEY, sgbh VARCHAR(9), xm VARCHAR(20),
// swrs INTEGER, zjss DOUBLE, sgsj DATETIME, nl INTEGER, nll INTEGER,
// hg BOOLEAN, dz BLOB.
class GridTestDb {
public:
    GridTestDb();
    // Adds rows: sgbh, xm, swrs, zjss, sgsj (each may be a null QVariant).
    void addRows(const QList<QVariantList> &rows);
    // Adds count rows numbered "0", "1", ... with name "x".
    void addNumberedRows(int count);
    // Opens "SELECT * FROM lst ORDER BY id".
    void open(tv::Recordset &rs, tv::LockType lock = tv::LockType::ReadOnly);
    tv::Connection &connection() { return *m_connection; }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<tv::Connection> m_connection;
};

} // namespace tvtest
