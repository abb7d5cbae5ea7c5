#pragma once
// The seed file shipped beside the program: the rows a new database starts
// with. An installer may edit it before the first start.
//
// Format (UTF-8): "#" starts a comment line; "[table]" starts a block; the
// next line names the block's columns, separated by tabs; every further line
// is one row with one tab-separated value per column. An empty value is Null;
// "\t", "\n" and "\\" stand for a tab, a line break and a backslash.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tv::data {

struct SeedBlock {
    QString table;
    QStringList columns;
    QList<QVariantList> rows; // values converted to their columns' kinds
    QList<int> lines;         // file line of each row, for messages
};

// Reads and checks the whole file: known tables and columns, one value per
// column, numbers and dates well formed. Throws DataError naming the line.
QList<SeedBlock> readSeedFile(const QString &path);

// Inserts every row of the blocks with prepared statements; throws DataError.
// The caller holds the transaction.
void insertSeedRows(QSqlDatabase &db, const QList<SeedBlock> &blocks);

} // namespace tv::data
