#pragma once
// The tables of "woktsg.mdb" as data: every table with every column and the
// declared type that tells our recordset layer the kind of a column.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace tv::data {

enum class ColumnType { AutoId, Text, Integer, Double, Currency, Date, DateTime, Boolean };

struct ColumnDef {
    QString name;
    ColumnType type;
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
    const ColumnDef *column(const QString &name) const; // case-insensitive; nullptr when absent
};

// The declared SQL type of a column kind ("TEXT", "CURRENCY", "DATE" …).
QString declaredType(ColumnType type);
// The kind of a declared type, as PRAGMA table_info reports it; Text when unknown.
ColumnType typeFromDeclared(const QString &declared);

// Every table of the database, in creation order.
const std::vector<TableDef> &tables();
// Known table names (maintenance checks names read from a file against them).
QStringList tableNames();
// Case-insensitive lookup; nullptr for an unknown name.
const TableDef *findTable(const QString &name);

// CREATE TABLE text of one table.
QString createTableSql(const TableDef &table);
// CREATE INDEX statements for the lookups the windows make (IF NOT EXISTS).
QStringList indexStatements();

// An index that names a table's key column id after other columns; it keeps
// the table's row order only where id is the row number itself, which a
// table made before the key was added lacks.
struct KeyedIndex {
    QString table;
    QString sql;   // CREATE INDEX … IF NOT EXISTS
};
std::vector<KeyedIndex> keyedIndexes();

} // namespace tv::data
