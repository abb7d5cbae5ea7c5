/*
 * Reads the rows of an SQL statement through SQLite into a RecordsetData shared by every Recordset
 * cloned from one another, while each Recordset keeps its own RecordsetView with the order of
 * visible rows, the position, the filter, the sort and the edit buffer. readRows prepares the
 * statement, records the columns and lets planWriteBack decide whether and how rows can be written
 * back, by key or by rowid. Nearly every method calls view() first, which throws on a closed
 * recordset and brings the view up to date through the epoch and generation counters that requery
 * and row changes raise. Edits go into the view's buffer; update writes them at once under
 * optimistic locking, or otherwise marks the row for updateBatch, which sends every pending row
 * inside a transaction or savepoint. A read-only recordset may read in steps, keeping its
 * statement pending and registered with the connection until every row is read.
 */
#include "platform/recordset.h"

#include "platform/datamessages.h"
#include "platform/longwork.h"
#include "platform/recordsetdata.h"
#include "platform/rowwriter.h"
#include "platform/slicedsort.h"
#include "platform/sqlitestatement.h"

#include <QRegularExpression>
#include <QSet>
#include <optional>
#include <sqlite3.h>

namespace tv {

using detail::RecordsetData;
using detail::RecordsetView;
using detail::RowState;
using detail::sameValue;

namespace {

// Marked noreturn so callers can use it as a guard, with no return after it; the number defaults
// to dbeGeneral.
[[noreturn]] void fail(const QString &text, int number = dbeGeneral)
{
    throw DbError(text, number);
}

// Collects what a statement reads while it is prepared: the tables, and
// whether any of them is reached through a view.
struct ReadTables {
    QSet<QString> tables;
    bool throughView = false;
};

// SQLite authorizer callback: each SQLITE_READ records its table name in lower case, and a
// non-null last argument (the view or trigger responsible for the access) marks the read as
// indirect. Returning SQLITE_OK never refuses anything.
int collectReads(void *data, int action, const char *table, const char *, const char *,
                 const char *view)
{
    if (action == SQLITE_READ && table) {
        auto *reads = static_cast<ReadTables *>(data);
        reads->tables.insert(QString::fromUtf8(table).toLower());
        if (view)
            reads->throughView = true;
    }
    return SQLITE_OK;
}

// The authorizer is consulted while the statement is prepared, so it is installed only for that,
// and removed on both the success and the throwing path; left in place, later statements on this
// handle would write into reads, a caller's local that is gone by then.
SqliteStatement prepareCollecting(sqlite3 *db, const QString &sql, ReadTables *reads)
{
    sqlite3_set_authorizer(db, &collectReads, reads);
    try {
        SqliteStatement stmt(db, sql);
        sqlite3_set_authorizer(db, nullptr, nullptr);
        return stmt;
    } catch (...) {
        sqlite3_set_authorizer(db, nullptr, nullptr);
        throw;
    }
}

struct TableInfo {
    QVector<QString> pkColumns;   // in key order
    QString rowidAlias;           // the INTEGER PRIMARY KEY column, if any
    bool hasRowid = true;
};

TableInfo tableInfo(sqlite3 *db, const QString &table)
{
    TableInfo info;
    SqliteStatement stmt(db, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) "
                                            "WHERE pk > 0 ORDER BY pk"));
    stmt.bindAll({table});
    QString firstType;
    while (stmt.step()) {
        info.pkColumns.append(stmt.columnValue(0).toString());
        // Only the first key column's type is kept; it matters only when the key has a single
        // column.
        if (firstType.isNull())
            firstType = stmt.columnValue(1).toString();
    }
    if (info.pkColumns.size() == 1
        && firstType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
        info.rowidAlias = info.pkColumns.first();
    // Preparing a select of _rowid_ is only a probe: if it throws DbError, the table is taken to
    // have no rowid, and the statement is never stepped.
    try {
        SqliteStatement probe(db, QStringLiteral("SELECT _rowid_ FROM %1 LIMIT 0")
                                      .arg(detail::quoteIdentifier(table)));
    } catch (const DbError &) {
        info.hasRowid = false;
    }
    return info;
}

// Decides how rows of `s` are written back; may replace `stmt` by one that
// reads the rowid first. Returns the column where the fields begin.
int planWriteBack(RecordsetData &s, sqlite3 *db, const QString &sql, const ReadTables &reads,
                  SqliteStatement &stmt)
{
    // A read-only recordset gets no write plan, and its fields start at column 0.
    if (s.lock == LockType::ReadOnly) {
        s.notUpdatableReason = QStringLiteral("该记录集是只读的，不能修改。");
        return 0;
    }
    QSet<QString> origins;
    // Rows are writable only when every column comes straight from a table column, all from one
    // table, the statement read exactly that table and not through a view. Example: SELECT a.x,
    // b.y FROM a JOIN b has two origins and fails; SELECT x, x + 1 FROM a fails because the second
    // column has no origin table; a width of 0 fails at once.
    bool allFromTables = s.width > 0;
    for (const detail::Column &c : s.columns) {
        if (c.originTable.isEmpty())
            allFromTables = false;
        else
            origins.insert(c.originTable.toLower());
    }
    if (!allFromTables || origins.size() != 1 || reads.tables.size() != 1 || reads.throughView
        || !reads.tables.contains(*origins.begin())) {
        s.notUpdatableReason =
            QStringLiteral("视图、多表连接或计算列中的记录不能修改。");
        return 0;
    }
    // The table name is kept as the first column reports it, not in lower case.
    s.table = s.columns.first().originTable;
    const TableInfo info = tableInfo(db, s.table);
    s.tableHasRowid = info.hasRowid;
    QVector<int> keys;
    // Remembers which field holds the rowid alias, so appendRows can take each row's rowid from
    // that field.
    for (int c = 0; c < s.width; ++c) {
        if (!info.rowidAlias.isEmpty()
            && s.columns[c].originColumn.compare(info.rowidAlias, Qt::CaseInsensitive) == 0)
            s.rowidAliasField = c;
    }
    // Each key column is matched to the first field with that origin column; a key column not
    // selected leaves keys shorter than the key.
    for (const QString &pk : info.pkColumns) {
        for (int c = 0; c < s.width; ++c) {
            if (s.columns[c].originColumn.compare(pk, Qt::CaseInsensitive) == 0) {
                keys.append(c);
                break;
            }
        }
    }
    // Every key column is selected: rows are found again by their key values, with no extra
    // column.
    if (!info.pkColumns.isEmpty() && keys.size() == info.pkColumns.size()) {
        s.keyFields = keys;
        s.updatable = true;
        return 0;
    }
    // Without its key among the columns, a row is found again by its rowid,
    // read beside the columns.
    static const QRegularExpression selectHead(QStringLiteral("^\\s*select\\s+(?!distinct\\b)"),
                                               QRegularExpression::CaseInsensitiveOption);
    // The pattern matches a leading SELECT not followed by DISTINCT; the rewrite puts the rowid
    // first. Example: SELECT name FROM t becomes SELECT _rowid_ AS __tv_rowid, name FROM t, which
    // has 1 + 1 columns and is kept, so the fields start at column 1.
    const QRegularExpressionMatch m = selectHead.match(sql);
    if (info.hasRowid && m.hasMatch()) {
        try {
            SqliteStatement second(db, QStringLiteral("SELECT _rowid_ AS __tv_rowid, ")
                                           + sql.mid(m.capturedEnd()));
            // The rewritten statement is taken only when it has exactly one more column than the
            // original; otherwise the rows stay read-only.
            if (second.columnCount() == s.width + 1) {
                // The column names and types were read from the first statement; they still hold
                // because the fields keep their order behind the rowid.
                stmt = std::move(second);
                s.byRowid = true;
                s.updatable = true;
                return 1;
            }
        } catch (const DbError &) {
            // A compound select and the like: the rows stay read-only.
        }
    }
    s.notUpdatableReason = QStringLiteral("这些记录没有可据以写回的键，不能修改。");
    return 0;
}

// Appends up to maxRows rows (all when negative) from stmt; the number read.
// A computed column takes its type from its first value that is not Null.
int appendRows(RecordsetData &s, SqliteStatement &stmt, int firstColumn, int maxRows)
{
    // Returns early without stepping when maxRows is 0. In the compact store (only read-only
    // recordsets, whose fields start at column 0) no rowid is kept.
    const int width = s.width;
    int read = 0;
    // Each column's type and class, looked up once rather than per cell.
    detail::CompactCells::ColumnTypes types;
    bool computed = false;   // a column whose type its first value tells
    // The column types are gathered only for the compact store, and computed is set when any
    // column still has type adEmpty.
    if (s.compact) {
        types.reserve(size_t(width));
        for (const detail::Column &c : std::as_const(s.columns)) {
            types.emplace_back(c.type, fieldClassOf(c.type));
            computed = computed || c.type == adEmpty;
        }
    }
    // The limit is tested before stepping, so a step never reads a row past maxRows that would be
    // lost; the statement keeps its next row for readMore.
    while ((maxRows < 0 || read < maxRows) && stmt.step()) {
        if (s.compact) {
            const size_t r = s.compactCells.rowCount();
            // A computed column's cell is first stored as the compact store converts it, then set
            // again below with the type worked out so far. Once a column has a type, its entry in
            // types no longer says adEmpty, and later rows skip it. Example: the values Null, 3:
            // the first row keeps the column adEmpty, the second fixes its type from 3.
            s.compactCells.appendFromStatement(stmt, firstColumn, types);
            for (int c = 0; computed && c < width; ++c) {
                if (types[size_t(c)].first != adEmpty)
                    continue;
                const QVariant raw = stmt.columnValue(c + firstColumn);
                if (raw.isValid()) {
                    s.columns[c].type = detail::typeOfComputed(raw);
                    s.fields[c].type = s.columns[c].type;
                    types[size_t(c)] = {s.columns[c].type, fieldClassOf(s.columns[c].type)};
                }
                s.compactCells.set(r, c, detail::typedValue(raw, s.columns[c].type));
            }
        } else {
            detail::RowMeta meta;
            // With a rowid plan, column 0 of the statement is the rowid, and the fields follow it.
            if (firstColumn > 0)
                meta.rowid = stmt.columnValue(0).toLongLong();
            QVariant *row = s.cells.appendRow();
            for (int c = 0; c < width; ++c) {
                const QVariant raw = stmt.columnValue(c + firstColumn);
                if (s.columns[c].type == adEmpty && raw.isValid()) {
                    s.columns[c].type = detail::typeOfComputed(raw);
                    s.fields[c].type = s.columns[c].type;
                }
                row[c] = detail::typedValue(raw, s.columns[c].type);
            }
            // A selected rowid alias gives the rowid directly from the row.
            if (s.rowidAliasField >= 0)
                meta.rowid = row[s.rowidAliasField].toLongLong();
            s.rows.push_back(std::move(meta));
        }
        ++read;
    }
    return read;
}

// After the last row: a computed column that only ever held Null is text.
void finishColumns(RecordsetData &s)
{
    // Called once reading ends, so a column typed adEmpty never held a non-Null value.
    for (int c = 0; c < s.width; ++c) {
        if (s.columns[c].type == adEmpty) {
            s.columns[c].type = adVarChar;
            s.fields[c].type = adVarChar;
        }
    }
}

// Rows a recordset read in steps reads before it is first shown: more than
// any grid shows at once.
constexpr int kFirstStep = 200;
// Rows read between two reports to the long-work dialog when every row is
// needed at once: a few milliseconds' work.
constexpr int kRowsPerReport = 2000;
// Heading and step texts for the long-work dialog while every row is read, or while rows are
// sorted.
const QString kReadAllHeading = QStringLiteral("正在读取列表的全部记录...");
const QString kReadAllStep = QStringLiteral("正在读取其余的记录...");
const QString kSortHeading = QStringLiteral("正在排序列表的记录...");
const QString kSortStep = QStringLiteral("正在排列记录...");
// Rows read at a time when navigation reaches the end of the rows read so far.
constexpr int kReadStep = 1000;

void readRows(RecordsetData &s, Connection &connection, FetchMode fetch = FetchMode::Whole)
{
    // The SQL passes through normalizeJetSql before it is prepared, and the tables it reads are
    // collected as it is.
    connection.ensureOpen();
    sqlite3 *db = connection.handle();
    const QString sql = normalizeJetSql(s.sql);
    ReadTables reads;
    SqliteStatement stmt = prepareCollecting(db, sql, &reads);
    s.width = stmt.columnCount();
    s.columns.clear();
    s.fields.clear();
    // The write plan is cleared first, so a requery decides it afresh for the new columns.
    s.updatable = false;
    s.byRowid = false;
    s.keyFields.clear();
    s.rowidAliasField = -1;
    for (int c = 0; c < s.width; ++c) {
        detail::Column col;
        col.name = stmt.columnName(c);
        col.declared = stmt.declaredType(c);
        // A declared type that maps to adEmpty makes the column computed: appendRows types it from
        // its first non-Null value.
        col.type = fieldTypeFromDeclared(col.declared);
        col.originTable = stmt.originTable(c);
        col.originColumn = stmt.originColumn(c);
        s.columns.append(col);
        s.fields.append({col.name, col.type});
    }
    // planWriteBack may replace stmt by the rowid version, so the values are bound only after it;
    // bound earlier, they would stay on the discarded statement.
    const int firstColumn = planWriteBack(s, db, sql, reads, stmt);
    stmt.bindAll(s.values);
    // Only read-only rows use the compact store; the other store is reset to width 0, so only one
    // of them holds cells.
    s.compact = s.lock == LockType::ReadOnly;
    s.cells.reset(s.compact ? 0 : s.width);
    s.compactCells.reset(s.compact ? s.width : 0);
    s.rows.clear();
    // Only a read-only recordset reads in steps: rows that can be edited
    // are all read before the first edit.
    if (fetch == FetchMode::InSteps && s.lock == LockType::ReadOnly) {
        // Fewer than kFirstStep rows means the statement is exhausted. Exactly kFirstStep means
        // more may follow, so the statement is kept and the connection is told of this reader;
        // when the table held exactly that many, the next readMore reads 0 and ends the reading.
        if (appendRows(s, stmt, firstColumn, kFirstStep) == kFirstStep) {
            s.pending = std::make_unique<SqliteStatement>(std::move(stmt));
            s.pendingFirstColumn = firstColumn;
            connection.addStepReader(&s);
            // finishColumns waits until readMore ends the reading, since later rows may still type
            // a computed column.
            return;
        }
    } else {
        appendRows(s, stmt, firstColumn, -1);
    }
    finishColumns(s);
}

// The visible rows under a filter and sort. Whatever it throws (a cancel
// of a long sort) leaves every view as it was.
std::vector<int> orderedRows(const RecordsetData &s, const jet::Expression &filterExpr,
                             const QVector<jet::SortKey> &sortKeys)
{
    // The order is built in a local vector that callers swap in only when it is complete, which is
    // why a throw leaves the views as they were.
    std::vector<int> order;
    order.reserve(s.rowCount());
    const bool filtered = !filterExpr.isEmpty();
    const std::vector<int> read = filterExpr.fieldsRead();
    std::vector<QVariant> scratch;
    for (int r = 0; r < int(s.rowCount()); ++r) {
        // Rows that isLive rejects are skipped before the filter runs.
        if (!s.isLive(r))
            continue;
        // The filter is given only the fields it reads, gathered into the same scratch vector for
        // each row.
        if (filtered && !filterExpr.matches(s.valuesForMatch(r, read, scratch)))
            continue;
        order.push_back(r);
    }
    if (sortKeys.isEmpty())
        return order;
    // Compact rows sort through each field's class and the store's sort values; other rows sort
    // through cellValue.
    if (s.compact) {
        std::vector<FieldClass> classes;
        for (const jet::FieldInfo &f : s.fields)
            classes.push_back(fieldClassOf(f.type));
        jet::sortHeldRows(order, sortKeys, s.fields, [&s, &classes](int r, int field) {
            return s.compactCells.sortValue(size_t(r), field, classes[size_t(field)]);
        });
    } else {
        jet::sortRows(order, sortKeys, s.fields,
                      [&s](int r, int field) { return s.cellValue(r, field); });
    }
    return order;
}

void rebuildOrder(const RecordsetData &s, RecordsetView &v)
{
    v.order = orderedRows(s, v.filterExpr, v.sortKeys);
    // seen is the number of rows this order accounts for; view() appends rows read in steps beyond
    // it.
    v.seen = s.rowCount();
}

// Sorting a long list takes a while: it shows the long-work dialog, where
// 取消 keeps the list as it was.
void sortingWork(const RecordsetData &s, const QVector<jet::SortKey> &keys,
                 std::optional<LongWork> &own)
{
    // No dialog when there is no sort, when every row is read and there are at most kSortSlice of
    // them, or when long work is already running, whose dialog the steps then report to. own keeps
    // the dialog alive for the caller's scope.
    if (keys.isEmpty() || (s.complete() && s.rowCount() <= kSortSlice) || LongWork::current())
        return;
    // A list still being read is mostly reading: it says so.
    own.emplace(nullptr, s.complete() ? kSortHeading : kReadAllHeading, true);
}

qsizetype indexInOrder(const RecordsetView &v, int row)
{
    // A linear search through the order; -1 when the row is not visible in this view.
    const auto it = std::find(v.order.begin(), v.order.end(), row);
    return it == v.order.end() ? -1 : qsizetype(it - v.order.begin());
}

} // namespace

// ---- reading in steps ----------------------------------------------------------------

detail::RecordsetData::~RecordsetData()
{
    // Stops the step reading so the connection is no longer told about this data once it is
    // destroyed.
    stopReading();
}

int detail::RecordsetData::readMore(int maxRows)
{
    if (!pending)
        return 0;
    int read = 0;
    try {
        // With no pending statement this returns 0. maxRows < 0 reads every row left.
        read = appendRows(*this, *pending, pendingFirstColumn, maxRows);
    } catch (...) {
        // A failed step ends the reading: the rows read so far stay.
        stopReading();
        finishColumns(*this);
        throw;
    }
    // Fewer rows than asked for means the statement is exhausted. Example: asked for 1000 and got
    // 1000: the reading goes on; got 640: it ends and computed columns are typed.
    if (maxRows < 0 || read < maxRows) {
        stopReading();
        finishColumns(*this);
    }
    return read;
}

void detail::RecordsetData::readToEnd()
{
    readMore(-1);
}

void detail::RecordsetData::stopReading()
{
    if (!pending)
        return;
    // The statement is released before the connection forgets this reader; a second call does
    // nothing.
    pending.reset();
    if (connection)
        connection->removeStepReader(this);
}

// ---- life --------------------------------------------------------------------------

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset &&) noexcept = default;
Recordset &Recordset::operator=(Recordset &&) noexcept = default;

// The rows are read into new data before m_shared is replaced, so a failing read leaves an open
// recordset as it was. The new view starts from the read order.
void Recordset::open(Connection &connection, const QString &sql, const QVariantList &values,
                     LockType lock, FetchMode fetch)
{
    auto s = std::make_shared<RecordsetData>();
    s->connection = &connection;
    s->sql = sql;
    s->values = values;
    s->lock = lock;
    readRows(*s, connection, fetch);
    m_shared = std::move(s);
    m_view = std::make_unique<RecordsetView>();
    rebuildOrder(*m_shared, *m_view);
}

void Recordset::openTable(Connection &connection, const QString &table, LockType lock)
{
    // The table name is quoted, there are no parameters, and the fetch mode is the default one.
    open(connection, QStringLiteral("SELECT * FROM ") + detail::quoteIdentifier(table), {}, lock);
}

void Recordset::close()
{
    // The view goes first; the shared data lives on while a clone still holds it.
    m_view.reset();
    m_shared.reset();
}

bool Recordset::isOpen() const
{
    return m_shared != nullptr;
}

LockType Recordset::lockType() const
{
    return m_shared ? m_shared->lock : LockType::ReadOnly;
}

QString Recordset::source() const
{
    return m_shared ? m_shared->sql : QString();
}

bool Recordset::isUpdatable() const
{
    return m_shared && m_shared->updatable;
}

bool Recordset::fetchComplete() const
{
    // A closed recordset counts as completely read.
    return !m_shared || m_shared->complete();
}

int Recordset::fetchMore(int maxRows)
{
    // view() throws on a closed recordset. A maxRows of 0 or less reads nothing here, although
    // readMore takes a negative count to mean every row.
    view();
    return maxRows > 0 ? m_shared->readMore(maxRows) : 0;
}

int Recordset::rowsAvailable() const
{
    // Counts the rows read so far that pass this view's filter, not every row of the statement.
    return int(view().order.size());
}

RecordsetView &Recordset::view() const
{
    // Every operation that goes through view() fails here once the recordset is closed.
    if (!m_shared)
        fail(QStringLiteral("记录集已关闭，不能进行此操作。"),
             dbeNotAllowedWhenClosed);
    RecordsetView &v = *m_view;
    // requery raises epoch, so after it every view starts again at the first row, with its edit
    // dropped.
    if (v.epoch != m_shared->epoch) {
        // Every row was read again: the old position means nothing.
        rebuildOrder(*m_shared, v);
        v.epoch = m_shared->epoch;
        v.generation = m_shared->generation;
        v.mode = EditMode::None;
        v.onDeleted = false;
        v.pos = 0;
    } else if (v.generation != m_shared->generation) {
        // A clone added or removed rows: keep standing on the same row.
        const int current = (!v.onDeleted && v.pos >= 0 && v.pos < qsizetype(v.order.size()))
            ? v.order[size_t(v.pos)] : -1;
        const qsizetype oldPos = v.pos;
        rebuildOrder(*m_shared, v);
        v.generation = m_shared->generation;
        const qsizetype at = current >= 0 ? indexInOrder(v, current) : -1;
        v.pos = at >= 0 ? at : std::clamp<qsizetype>(oldPos, -1, qsizetype(v.order.size()));
        if (at < 0 && current >= 0)
            v.onDeleted = true;
    } else if (m_shared->lock == LockType::ReadOnly && v.seen < m_shared->rowCount()) {
        // Rows read in steps since this view last looked. A view with a
        // filter or sort read every row when it got them, so these only
        // reach a view in plain reading order.
        const RecordsetData &s = *m_shared;
        // A view with a filter or sort is rebuilt whole; only a plain view can append the new row
        // indexes in reading order.
        if (!v.filterExpr.isEmpty() || !v.sortKeys.isEmpty()) {
            rebuildOrder(s, v);
        } else {
            for (size_t r = v.seen; r < s.rowCount(); ++r)
                v.order.push_back(int(r));
            v.seen = s.rowCount();
        }
    }
    return v;
}

void Recordset::readThrough(qsizetype pos) const
{
    view();
    RecordsetData &s = *m_shared;
    // Reads kReadStep rows at a time until the view holds position pos or every row is read;
    // view() runs again on each pass to take in the rows just read. Example: 200 rows read and pos
    // 1500: one step gives 1200, which is not enough, and a second gives 2200.
    while (!s.complete() && qsizetype(view().order.size()) <= pos)
        s.readMore(kReadStep);
}

void Recordset::readAll() const
{
    view();
    if (m_shared->complete())
        return;
    // The rest of a long list can take seconds to read: it is read in steps
    // that report to the long-work dialog, so the window keeps painting and
    // the user may stop. A stop throws WorkCancelled between two steps; the
    // rows read so far stay and the reading in steps goes on as before.
    std::optional<LongWork> own;
    // When long work is already running, its dialog is used and no new one is opened.
    if (!LongWork::current())
        own.emplace(nullptr, kReadAllHeading, true);
    workStep(kReadAllStep);
    // The events may read on as well (the grid's idle reading).
    const std::shared_ptr<RecordsetData> keep = m_shared;
    while (!keep->complete()) {
        keep->readMore(kRowsPerReport);
        // Reports the number of rows read so far.
        workProgress(qint64(keep->rowCount()), 0);
    }
}

int Recordset::currentRow() const
{
    const RecordsetView &v = view();
    if (v.onDeleted || v.pos < 0 || v.pos >= qsizetype(v.order.size()))
        fail(QStringLiteral("没有当前记录：已在第一条记录之前或最后一条记录之后，或当前记录已被删除。"),
             dbeNoCurrentRecord);
    // The result is an index into the shared rows, not a position in this view.
    return v.order[size_t(v.pos)];
}

// ---- navigation ----------------------------------------------------------------------

int Recordset::recordCount() const
{
    // Reads every row first, so the count covers the whole filtered list and not only what is read
    // so far.
    readAll();
    return int(view().order.size());
}

bool Recordset::bof() const
{
    // Reading through position 0 is enough to tell whether the list is empty.
    readThrough(0);
    const RecordsetView &v = view();
    // An empty list is both at BOF and at EOF.
    return v.order.empty() || (!v.onDeleted && v.pos < 0);
}

bool Recordset::eof() const
{
    // Reads through the current position first, so a list read in steps is not at EOF merely
    // because later rows are still unread. Example: 200 rows read and position 200: a step is read
    // before the test.
    readThrough(std::max<qsizetype>(view().pos, 0));
    const RecordsetView &v = view();
    return v.order.empty() || (!v.onDeleted && v.pos >= qsizetype(v.order.size()));
}

void Recordset::moveFirst()
{
    // Every move first sends the pending edit through update(); a failed write throws before the
    // position changes.
    finishPendingEdit();
    readThrough(0);
    RecordsetView &v = view();
    v.onDeleted = false;
    v.pos = 0;
}

void Recordset::moveLast()
{
    finishPendingEdit();
    readAll();
    RecordsetView &v = view();
    v.onDeleted = false;
    // An empty list stands at 0, which equals its size, so both bof and eof hold.
    v.pos = v.order.empty() ? 0 : qsizetype(v.order.size()) - 1;
}

void Recordset::moveNext()
{
    finishPendingEdit();
    RecordsetView &v = view();
    // deleteCurrent erased the row at pos, so pos already names the following row.
    if (v.onDeleted)
        v.onDeleted = false;   // already on the row after the deleted one
    else if (v.pos < qsizetype(v.order.size()))
        ++v.pos;
    // The position stops at size (EOF); reading on afterwards lets a list read in steps grow
    // before EOF is judged.
    readThrough(v.pos);
}

void Recordset::movePrevious()
{
    finishPendingEdit();
    RecordsetView &v = view();
    // pos names the row after the deleted one, so one step back reaches the row before it.
    if (v.onDeleted) {
        v.onDeleted = false;
        --v.pos;
    } else if (v.pos >= 0) {
        // Stops at -1 (BOF).
        --v.pos;
    }
}

int Recordset::absolutePosition() const
{
    readThrough(std::max<qsizetype>(view().pos, 0));
    const RecordsetView &v = view();
    // Returns -1 for an empty list or a deleted current row, -2 before the first row, -3 after the
    // last, otherwise a position counted from 1.
    if (v.order.empty() || v.onDeleted)
        return -1;
    if (v.pos < 0)
        return -2;
    if (v.pos >= qsizetype(v.order.size()))
        return -3;
    return int(v.pos) + 1;
}

void Recordset::setAbsolutePosition(int position)
{
    finishPendingEdit();
    // Positions count from 1, so position n needs index n - 1 read. Example: 1 asks for index 0.
    readThrough(qsizetype(position) - 1);
    RecordsetView &v = view();
    if (position < 1 || position > int(v.order.size()))
        fail(QStringLiteral("位置 %1 超出了记录集的 %2 条记录。")
                 .arg(position).arg(v.order.size()),
             dbeInvalidArgument);
    v.onDeleted = false;
    v.pos = position - 1;
}

Bookmark Recordset::bookmark() const
{
    // A bookmark is the row's index in the shared rows, so it also holds in a clone of this
    // recordset.
    return currentRow();
}

void Recordset::setBookmark(Bookmark bookmark)
{
    finishPendingEdit();
    RecordsetView &v = view();
    // Out-of-range bookmarks are refused before the search; a row that this view's filter hides
    // also fails.
    const qsizetype at = (bookmark >= 0 && bookmark < qint64(m_shared->rowCount()))
        ? indexInOrder(v, int(bookmark)) : -1;
    if (at < 0)
        fail(QStringLiteral("书签所指的记录不在该记录集中。"), dbeInvalidArgument);
    v.onDeleted = false;
    v.pos = at;
}

Recordset Recordset::clone() const
{
    // Fails on a closed recordset. The clone's view starts with no filter or sort over the same
    // rows; its counters are set to the current ones so its first view() does not rebuild it
    // again.
    view();
    Recordset copy;
    copy.m_shared = m_shared;
    copy.m_view = std::make_unique<RecordsetView>();
    copy.m_view->generation = m_shared->generation;
    copy.m_view->epoch = m_shared->epoch;
    rebuildOrder(*m_shared, *copy.m_view);
    return copy;
}

Recordset Recordset::cloneInOrder() const
{
    // The copy starts with the same filter, sort, order and counters, but not the position or the
    // edit buffer of this view.
    const RecordsetView &v = view();
    Recordset copy;
    copy.m_shared = m_shared;
    copy.m_view = std::make_unique<RecordsetView>();
    RecordsetView &c = *copy.m_view;
    c.filter = v.filter;
    c.sort = v.sort;
    if (!v.filterExpr.isEmpty())
        c.filterExpr = jet::Expression::compile(v.filter, m_shared->fields);
    c.sortKeys = v.sortKeys;
    c.order = v.order;
    c.seen = v.seen;
    c.generation = v.generation;
    c.epoch = v.epoch;
    return copy;
}

// ---- fields ----------------------------------------------------------------------------

int Recordset::fieldCount() const
{
    // Called only so that a closed recordset throws.
    view();
    return m_shared->width;
}

QString Recordset::fieldName(int index) const
{
    view();
    if (index < 0 || index >= m_shared->width)
        fail(QStringLiteral("没有第 %1 号字段。").arg(index), dbeItemNotFound);
    return m_shared->columns.at(index).name;
}

QStringList Recordset::fieldNames() const
{
    view();
    QStringList names;
    for (const detail::Column &c : m_shared->columns)
        names << c.name;
    return names;
}

int Recordset::fieldIndex(const QString &name) const
{
    view();
    for (int i = 0; i < m_shared->width; ++i) {
        if (m_shared->columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int Recordset::fieldType(int index) const
{
    view();
    if (index < 0 || index >= m_shared->width)
        fail(QStringLiteral("没有第 %1 号字段。").arg(index), dbeItemNotFound);
    return m_shared->columns.at(index).type;
}

int Recordset::fieldType(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        fail(noSuchFieldText(name), dbeItemNotFound);
    return fieldType(index);
}

QString Recordset::declaredType(int index) const
{
    // Called for its index check and the error it throws.
    fieldType(index);
    return m_shared->columns.at(index).declared;
}

QVariant Recordset::value(int index) const
{
    fieldType(index);
    const int row = currentRow();
    const RecordsetView &v = *m_view;
    // In the view that is editing this row the buffered value wins, so an edit shows before
    // update(). Other views see the stored value.
    const QVariant &cell = (v.mode != EditMode::None && v.editRow == row)
        ? v.editValues[size_t(index)] : m_shared->cellValue(row, index);
    return detail::presentedValue(cell, m_shared->columns.at(index).type);
}

QVariant Recordset::originalValue(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        fail(noSuchFieldText(name), dbeItemNotFound);
    const int row = currentRow();
    const detail::RowMeta &meta = m_shared->rows[size_t(row)];
    // A row not yet in the table has no original value and gives Null.
    if (meta.state == RowState::New)
        return QVariant();
    // Only a row changed while batching keeps an original copy; for any other row the stored value
    // is the original. The edit buffer is not consulted.
    const QVariant &cell = meta.original ? meta.original[size_t(index)] : m_shared->cellValue(row, index);
    return detail::presentedValue(cell, m_shared->columns.at(index).type);
}

QVariant Recordset::value(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        fail(noSuchFieldText(name), dbeItemNotFound);
    return value(index);
}

bool Recordset::isNull(const QString &name) const
{
    return value(name).isNull();
}

bool Recordset::isNull(int index) const
{
    return value(index).isNull();
}

// ---- find, filter, sort -------------------------------------------------------------

bool Recordset::find(const QString &criteria, int skipRows)
{
    finishPendingEdit();
    // Every row is read first. The criteria are compiled before the position changes, so invalid
    // criteria leave it as it was.
    readAll();
    RecordsetView &v = view();
    const jet::Expression condition = jet::Expression::compile(criteria, m_shared->fields);
    const qsizetype size = qsizetype(v.order.size());
    // The search starts skipRows positions after the current one. Example: position 4 and skipRows
    // 1 start at 5; a position before the first starts at 0.
    qsizetype i = std::max<qsizetype>(v.pos, 0) + skipRows;
    v.onDeleted = false;
    const std::vector<int> read = condition.fieldsRead();
    std::vector<QVariant> scratch;
    for (; i < size; ++i) {
        if (condition.matches(m_shared->valuesForMatch(v.order[size_t(i)], read, scratch))) {
            v.pos = i;
            return true;
        }
    }
    // Without a match the view stands after the last row (EOF).
    v.pos = size;
    return false;
}

void Recordset::setFilter(const QString &filter)
{
    finishPendingEdit();
    std::optional<LongWork> work;
    // Whether a dialog appears is judged from the sort already in force, since that sort is
    // applied again to the filtered rows.
    sortingWork(*m_shared, view().sortKeys, work);
    readAll();
    RecordsetView &v = view();
    // Compiled first, so a refused filter leaves the old one in force.
    jet::Expression expr = jet::Expression::compile(filter, m_shared->fields);
    // Inside other long work (a report) the sort keeps that work's step.
    if (work && !v.sortKeys.isEmpty())
        workStep(kSortStep);
    // The new order is computed before the view changes, so a cancelled sort keeps the old filter,
    // order and position.
    std::vector<int> order = orderedRows(*m_shared, expr, v.sortKeys);
    v.filterExpr = std::move(expr);
    // A filter text that compiles to an empty expression is stored as no filter.
    v.filter = v.filterExpr.isEmpty() ? QString() : filter;
    v.order.swap(order);
    v.seen = m_shared->rowCount();
    v.onDeleted = false;
    v.pos = 0;
}

QString Recordset::filter() const
{
    return view().filter;
}

void Recordset::setSort(const QString &sort)
{
    finishPendingEdit();
    // view() here is the closed check, as parseSort uses the shared fields; an invalid sort text
    // then throws before any long read.
    view();
    QVector<jet::SortKey> keys = jet::parseSort(sort, m_shared->fields);
    std::optional<LongWork> work;
    sortingWork(*m_shared, keys, work);
    readAll();
    RecordsetView &v = view();
    if (work && !keys.isEmpty())
        workStep(kSortStep);
    std::vector<int> order = orderedRows(*m_shared, v.filterExpr, keys);
    v.sortKeys = std::move(keys);
    // As with the filter, a sort text that yields no keys is stored as no sort.
    v.sort = v.sortKeys.isEmpty() ? QString() : sort;
    v.order.swap(order);
    v.seen = m_shared->rowCount();
    v.onDeleted = false;
    v.pos = 0;
}

QString Recordset::sort() const
{
    return view().sort;
}

// ---- editing -------------------------------------------------------------------------

void Recordset::requireEditable() const
{
    view();
    // The message is the reason planWriteBack recorded for these rows.
    if (!m_shared->updatable)
        fail(m_shared->notUpdatableReason, dbeNotSupported);
}

void Recordset::finishPendingEdit()
{
    // A closed recordset has no view and nothing to finish.
    if (m_view && m_view->mode != EditMode::None)
        update();
}

void Recordset::addNew()
{
    // Checked before the pending edit is sent, so a read-only recordset never writes that edit.
    requireEditable();
    finishPendingEdit();
    RecordsetView &v = view();
    RecordsetData &s = *m_shared;
    // Remembers the current row so cancelUpdate can return to it.
    v.beforeAdd = (!v.onDeleted && v.pos >= 0 && v.pos < qsizetype(v.order.size()))
        ? v.order[size_t(v.pos)] : -1;
    const int row = int(s.rows.size());
    detail::RowMeta meta;
    meta.state = RowState::New;
    s.rows.push_back(std::move(meta));
    // Editable recordsets never use the compact store, so the new row goes into cells, and into no
    // other store.
    s.cells.appendRow();
    // Raising generation makes other views rebuild on their next view(); this view takes the new
    // number itself and places the row last even under a sort or filter.
    ++s.generation;
    v.generation = s.generation;
    v.seen = s.rows.size();
    v.order.push_back(row);
    v.pos = qsizetype(v.order.size()) - 1;
    v.onDeleted = false;
    v.mode = EditMode::Add;
    v.editRow = row;
    // An added row starts all Null, with no field marked changed.
    v.editValues.assign(size_t(s.width), QVariant());
    v.dirty.assign(size_t(s.width), false);
}

void Recordset::setValue(int index, const QVariant &value)
{
    requireEditable();
    fieldType(index);
    const int row = currentRow();
    RecordsetView &v = *m_view;
    RecordsetData &s = *m_shared;
    // The value is coerced before the edit begins, so a refused value leaves the edit state as it
    // was.
    const QVariant coerced = detail::coerceForField(value, s.columns.at(index));
    // The first change to a row copies the whole row into the buffer; in Add mode the buffer
    // already exists.
    if (v.mode == EditMode::None) {
        v.mode = EditMode::InProgress;
        v.editRow = row;
        v.editValues.assign(s.rowValues(row), s.rowValues(row) + s.width);
        v.dirty.assign(size_t(s.width), false);
    }
    v.editValues[size_t(index)] = coerced;
    v.dirty[size_t(index)] = true;
}

void Recordset::setValue(const QString &name, const QVariant &value)
{
    const int index = fieldIndex(name);
    if (index < 0)
        fail(noSuchFieldText(name), dbeItemNotFound);
    setValue(index, value);
}

EditMode Recordset::editMode() const
{
    return view().mode;
}

void Recordset::writeRow(int row)
{
    RecordsetData &s = *m_shared;
    RecordsetView &v = *m_view;
    if (!s.connection)
        fail(QStringLiteral("记录集没有数据库连接，不能写入记录。"),
             dbeNotAllowedWhenClosed);
    s.connection->ensureOpen();
    // Step readers on the connection are finished before writing.
    s.connection->finishStepReads();
    detail::RowWriter writer(*s.connection, s);
    if (v.mode == EditMode::Add) {
        // The values returned by the insert, as the table holds them, replace the buffered ones,
        // and the row takes its new rowid.
        detail::StoredRow stored = writer.insert(v.editValues.data());
        std::move(stored.values.begin(), stored.values.end(), s.rowValues(row));
        s.rows[size_t(row)].rowid = stored.rowid;
        s.rows[size_t(row)].state = RowState::Unchanged;
    } else {
        // The check and the write must see the same row: hold the write lock
        // across both unless the caller's transaction already does.
        Connection &conn = *s.connection;
        // Inside the caller's transaction no transaction of its own is begun, and nothing is
        // committed or rolled back here.
        const bool own = !conn.inTransaction();
        if (own)
            conn.beginTrans();
        try {
            // The writer gets the buffer, the changed flags, the key source, the rowid and the
            // row's values from before the edit.
            writer.update(v.editValues.data(), v.dirty, s.keySource(row), s.rows[size_t(row)].rowid,
                          s.rowValues(row));
            if (own)
                conn.commitTrans();
        } catch (...) {
            if (own && conn.inTransaction())
                conn.rollbackTrans();
            throw;
        }
        // Only after a successful write does the row take the edited values; the rowid is taken
        // again from its alias in case the edit changed it.
        std::copy(v.editValues.begin(), v.editValues.end(), s.rowValues(row));
        if (s.rowidAliasField >= 0)
            s.rows[size_t(row)].rowid = s.rowValues(row)[s.rowidAliasField].toLongLong();
    }
}

void Recordset::update()
{
    RecordsetView &v = view();
    if (v.mode == EditMode::None)
        return;
    RecordsetData &s = *m_shared;
    const int row = v.editRow;
    // Under optimistic locking the row is written now. Otherwise the change is only recorded for
    // updateBatch.
    if (s.lock == LockType::Optimistic) {
        // A failed write leaves the edit pending, as it was.
        writeRow(row);
    } else {
        detail::RowMeta &meta = s.rows[size_t(row)];
        // An added row always counts as changed; an edited one only where a changed field's value
        // really differs.
        bool changed = v.mode == EditMode::Add;
        for (int c = 0; c < s.width; ++c)
            changed = changed || (v.dirty[size_t(c)]
                                  && !sameValue(v.editValues[size_t(c)], s.rowValues(row)[c]));
        // The original is copied only on the first change to an unchanged row, so it keeps the
        // table's values across edits. Example: a field edited from 5 to 6 and later to 7 keeps 5
        // as its original. A row still New stays New.
        if (changed && meta.state == RowState::Unchanged) {
            meta.original = std::make_unique<QVariant[]>(size_t(s.width));
            std::copy(s.rowValues(row), s.rowValues(row) + s.width, meta.original.get());
            meta.state = RowState::Modified;
        }
        std::copy(v.editValues.begin(), v.editValues.end(), s.rowValues(row));
    }
    // The edit ends only after the write; a throw from writeRow skips this.
    v.mode = EditMode::None;
    v.editRow = -1;
    v.editValues.clear();
    v.dirty.clear();
}

void Recordset::cancelUpdate()
{
    RecordsetView &v = view();
    // An added row is marked discarded rather than removed, so the indexes and bookmarks of later
    // rows stay valid; the view returns to the row it stood on before addNew, or to EOF when that
    // row is no longer in it.
    if (v.mode == EditMode::Add) {
        RecordsetData &s = *m_shared;
        s.rows[size_t(v.editRow)].state = RowState::Discarded;
        ++s.generation;
        v.generation = s.generation;
        v.order.erase(std::remove(v.order.begin(), v.order.end(), v.editRow), v.order.end());
        const qsizetype back = v.beforeAdd >= 0 ? indexInOrder(v, int(v.beforeAdd)) : -1;
        v.pos = back >= 0 ? back : qsizetype(v.order.size());
        v.onDeleted = false;
    }
    // An edit in progress is simply dropped; the row never took the buffered values.
    v.mode = EditMode::None;
    v.editRow = -1;
    v.editValues.clear();
    v.dirty.clear();
}

void Recordset::deleteCurrent()
{
    requireEditable();
    const int row = currentRow();
    RecordsetView &v = *m_view;
    RecordsetData &s = *m_shared;
    // Deleting a row still being added only cancels the add.
    if (v.mode == EditMode::Add) {
        cancelUpdate();
        return;
    }
    // Any edit in progress on the row is dropped, not written.
    v.mode = EditMode::None;
    v.editValues.clear();
    v.dirty.clear();
    detail::RowMeta &meta = s.rows[size_t(row)];
    // Under optimistic locking the row is removed from the table now and marked discarded.
    if (s.lock == LockType::Optimistic) {
        if (!s.connection)
            fail(QStringLiteral("记录集没有数据库连接，不能删除记录。"),
                 dbeNotAllowedWhenClosed);
        s.connection->ensureOpen();
        s.connection->finishStepReads();
        detail::RowWriter writer(*s.connection, s);
        writer.remove(s.keySource(row), meta.rowid);
        meta.state = RowState::Discarded;
    } else {
        // In batch mode a row never written is just discarded; any other row waits as Deleted for
        // updateBatch.
        meta.state = meta.state == RowState::New ? RowState::Discarded : RowState::Deleted;
    }
    ++s.generation;
    v.generation = s.generation;
    // The erased row's position now names the next row, and onDeleted records that no row is
    // current.
    v.order.erase(v.order.begin() + v.pos);
    v.onDeleted = true;
}

int Recordset::pendingChanges() const
{
    view();
    // Counts over the shared rows, so edits made through any clone are included.
    int n = 0;
    for (const detail::RowMeta &m : m_shared->rows) {
        if (m.state == RowState::New || m.state == RowState::Modified || m.state == RowState::Deleted)
            ++n;
    }
    if (m_view->mode == EditMode::Add)
        --n;   // the row being added is not pending until it is updated
    return n;
}

QList<qint64> Recordset::pendingDeletions() const
{
    view();
    QList<qint64> rowids;
    for (const detail::RowMeta &m : m_shared->rows)
        if (m.state == RowState::Deleted)
            rowids << m.rowid;
    return rowids;
}

void Recordset::updateBatch(const std::function<void()> &check)
{
    finishPendingEdit();
    view();
    RecordsetData &s = *m_shared;
    std::vector<int> pending;
    // Pending rows are sent in row order.
    for (int r = 0; r < int(s.rows.size()); ++r) {
        const RowState st = s.rows[size_t(r)].state;
        if (st == RowState::New || st == RowState::Modified || st == RowState::Deleted)
            pending.push_back(r);
    }
    if (pending.empty())
        return;
    if (!s.connection)
        fail(QStringLiteral("记录集没有数据库连接，不能提交修改。"),
             dbeNotAllowedWhenClosed);
    Connection &conn = *s.connection;
    conn.ensureOpen();
    // Inside a caller's transaction the batch is a savepoint of it, so a
    // failure undoes the batch alone and the caller decides about the rest.
    const bool nested = conn.inTransaction();
    if (nested)
        conn.executeScript(QStringLiteral("SAVEPOINT tv_batch"));
    else
        conn.beginTrans();

    // Insert results are kept aside until the commit, so after a rollback the new rows keep their
    // values and stay New.
    std::vector<std::pair<int, detail::StoredRow>> inserted;
    try {
        detail::RowWriter writer(conn, s);
        std::vector<bool> changed(static_cast<size_t>(s.width));
        for (int r : pending) {
            detail::RowMeta &meta = s.rows[size_t(r)];
            switch (meta.state) {
            case RowState::New:
                inserted.emplace_back(r, writer.insert(s.rowValues(r)));
                break;
            case RowState::Modified:
                for (int c = 0; c < s.width; ++c)
                    changed[size_t(c)] = !sameValue(s.rowValues(r)[c], meta.original[size_t(c)]);
                writer.update(s.rowValues(r), changed, s.keySource(r), meta.rowid,
                              meta.original.get());
                break;
            case RowState::Deleted:
                writer.remove(s.keySource(r), meta.rowid);
                break;
            default:
                break;
            }
        }
        // check runs inside the transaction after every write; if it throws, the whole batch is
        // undone.
        if (check)
            check();
    } catch (...) {
        if (nested) {
            // ROLLBACK TO undoes the batch but leaves the savepoint open, so RELEASE follows to
            // end it.
            conn.executeScript(QStringLiteral("ROLLBACK TO tv_batch; RELEASE tv_batch"));
        } else {
            conn.rollbackTrans();
        }
        throw;
    }
    try {
        if (nested)
            conn.executeScript(QStringLiteral("RELEASE tv_batch"));
        else
            conn.commitTrans();
    } catch (...) {
        if (nested)
            conn.executeScript(QStringLiteral("ROLLBACK TO tv_batch; RELEASE tv_batch"));
        else if (conn.inTransaction())
            conn.rollbackTrans();
        throw;
    }

    // Sent: the rows are as the table holds them now.
    for (auto &[r, stored] : inserted) {
        std::move(stored.values.begin(), stored.values.end(), s.rowValues(r));
        s.rows[size_t(r)].rowid = stored.rowid;
    }
    for (int r : pending) {
        detail::RowMeta &meta = s.rows[size_t(r)];
        // Deleted rows become Discarded; the originals are dropped, since the table now matches
        // the rows.
        meta.state = meta.state == RowState::Deleted ? RowState::Discarded : RowState::Unchanged;
        meta.original.reset();
    }
}

void Recordset::cancelBatch()
{
    // The current add or edit is dropped first.
    cancelUpdate();
    RecordsetData &s = *m_shared;
    for (int r = 0; r < int(s.rows.size()); ++r) {
        detail::RowMeta &meta = s.rows[size_t(r)];
        switch (meta.state) {
        case RowState::New:
            meta.state = RowState::Discarded;
            break;
        case RowState::Modified:
        case RowState::Deleted:
            // A row deleted without ever being changed has no original and keeps its values.
            if (meta.original)
                std::move(meta.original.get(), meta.original.get() + s.width, s.rowValues(r));
            meta.original.reset();
            meta.state = RowState::Unchanged;
            break;
        default:
            break;
        }
    }
    // Raising generation makes this and every other view rebuild, which brings restored rows back
    // and drops discarded ones.
    ++s.generation;
    view();
}

void Recordset::resync()
{
    requireEditable();
    const int row = currentRow();
    RecordsetData &s = *m_shared;
    detail::RowMeta &meta = s.rows[size_t(row)];
    // A row never written has no stored version to read.
    if (meta.state == RowState::New)
        fail(QStringLiteral("尚未保存到数据表的记录不能重新读取。"),
             dbeRowNotFound);
    if (!s.connection)
        fail(QStringLiteral("记录集没有数据库连接，不能重新读取记录。"),
             dbeNotAllowedWhenClosed);
    s.connection->ensureOpen();
    detail::RowWriter reader(*s.connection, s);
    // The row is read before the edit is cancelled, so a failing read keeps the edit.
    std::optional<detail::StoredRow> stored = reader.read(s.keySource(row), meta.rowid);
    if (!stored)
        fail(rowToReadGoneText(s.table), dbeRowNotFound);
    cancelUpdate();
    // The stored values replace the row, and any change pending on it is dropped.
    std::move(stored->values.begin(), stored->values.end(), s.rowValues(row));
    meta.original.reset();
    meta.state = RowState::Unchanged;
}

int Recordset::rebaseOnStored()
{
    requireEditable();
    // Any add or edit in progress is dropped before the rows are compared.
    cancelUpdate();
    RecordsetData &s = *m_shared;
    if (!s.connection)
        fail(QStringLiteral("记录集没有数据库连接，不能重新读取记录。"),
             dbeNotAllowedWhenClosed);
    s.connection->ensureOpen();
    detail::RowWriter reader(*s.connection, s);
    int dropped = 0;
    for (int r = 0; r < int(s.rows.size()); ++r) {
        detail::RowMeta &meta = s.rows[size_t(r)];
        if (meta.state != RowState::Modified && meta.state != RowState::Deleted)
            continue;
        // Only changed or deleted rows are read again.
        std::optional<detail::StoredRow> stored = reader.read(s.keySource(r), meta.rowid);
        if (!stored) {
            // Gone: neither its change nor its deletion has a row to go to.
            meta.state = RowState::Discarded;
            meta.original.reset();
            ++dropped;
            continue;
        }
        QVariant *values = s.rowValues(r);
        for (int c = 0; c < s.width; ++c) {
            // A column whose value differs from its original keeps the user's value; every other
            // column takes the stored one. Example: original 5, edited to 6, table now 8: it stays
            // 6 with original 8. A column left at 1 whose table value is now 2 becomes 2. A
            // deleted row with no original takes every stored value and stays Deleted.
            const bool changed = meta.original && !sameValue(values[c], meta.original[size_t(c)]);
            // The stored value becomes what the change was made against.
            if (meta.original)
                meta.original[size_t(c)] = stored->values[size_t(c)];
            if (!changed)
                values[c] = stored->values[size_t(c)];
        }
    }
    ++s.generation;
    view();
    // Returns the number of rows that were no longer in the table.
    return dropped;
}

// ---- connection --------------------------------------------------------------------

void Recordset::detach()
{
    // Every row is read first, since reading on needs the connection; afterwards writes, resync
    // and requery fail until attach.
    readAll();
    m_shared->connection = nullptr;
}

void Recordset::attach(Connection &connection)
{
    view();
    // Any open connection can be attached, not only the one the rows came from.
    m_shared->connection = &connection;
}

bool Recordset::isDetached() const
{
    view();
    return m_shared->connection == nullptr;
}

void Recordset::requery()
{
    RecordsetView &v = view();
    RecordsetData &s = *m_shared;
    if (!s.connection)
        fail(QStringLiteral("记录集没有数据库连接，不能读取记录。"),
             dbeNotAllowedWhenClosed);
    // Read into a fresh copy first, so a failure leaves the rows as they were.
    // The copy is read whole.
    RecordsetData fresh;
    fresh.connection = s.connection;
    fresh.sql = s.sql;
    fresh.values = s.values;
    fresh.lock = s.lock;
    readRows(fresh, *s.connection);
    // Both counters move past the old ones, so any clone's next view() rebuilds and starts again
    // at the first row.
    fresh.generation = s.generation + 1;
    fresh.epoch = s.epoch + 1;
    // The old pending statement is released and deregistered before the move overwrites it.
    s.stopReading();
    s = std::move(fresh);
    // An edit in progress is dropped, not written.
    v.mode = EditMode::None;
    v.epoch = s.epoch;
    v.generation = s.generation;
    // Filter and sort stay when the columns still have them.
    try {
        // If either the filter or the sort no longer fits the new columns, both are dropped
        // together.
        v.filterExpr = jet::Expression::compile(v.filter, s.fields);
        v.sortKeys = jet::parseSort(v.sort, s.fields);
    } catch (const DbError &) {
        v.filterExpr = jet::Expression();
        v.sortKeys.clear();
        v.filter.clear();
        v.sort.clear();
    }
    rebuildOrder(s, v);
    v.onDeleted = false;
    v.pos = 0;
}

} // namespace tv
