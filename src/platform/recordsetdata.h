#pragma once
// Inside of a recordset: the rows shared by a recordset and its clones, and
// each one's own view (filter, sort, position, pending edit).
#include "platform/compactcells.h"
#include "platform/jetexpr.h"
#include "platform/recordset.h"
#include "platform/sqlitestatement.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <utility>
#include <vector>

namespace tv {

class Connection;

namespace detail {

enum class RowState : unsigned char { Unchanged, New, Modified, Deleted, Discarded };

// Kept for every row, so as small as it goes: a list of a million cases
// has a million of them.
struct RowMeta {
    qint64 rowid = 0;
    // The values as read (the recordset's width of them), kept from a row's
    // first change until it is sent; none while the row is unchanged.
    std::unique_ptr<QVariant[]> original;
    RowState state = RowState::Unchanged;
};

struct Column {
    QString name;
    int type = adEmpty;
    QString declared;
    QString originTable;
    QString originColumn;
};

// The values of the rows, row after row, in blocks of rows: growing never
// moves a value already read, however many rows come. The first block is
// small: most recordsets hold a few rows of a wide table, and a full block
// of those costs more to make than reading them.
class CellStore {
public:
    void reset(int width)
    {
        m_width = size_t(width);
        m_rows = 0;
        m_capacity = 0;
        m_blocks.clear();
    }
    // A new row of Null values, to be filled.
    QVariant *appendRow()
    {
        if (m_rows == m_capacity) {
            const size_t rows = m_blocks.empty() ? kFirstBlockRows : kRowsPerBlock;
            m_blocks.push_back(std::make_unique<QVariant[]>(rows * m_width));
            m_capacity += rows;
        }
        return row(m_rows++);
    }
    QVariant *row(size_t r)
    {
        return const_cast<QVariant *>(std::as_const(*this).row(r));
    }
    const QVariant *row(size_t r) const
    {
        if (r < kFirstBlockRows)
            return m_blocks[0].get() + r * m_width;
        r -= kFirstBlockRows;
        return m_blocks[1 + r / kRowsPerBlock].get() + (r % kRowsPerBlock) * m_width;
    }

private:
    static constexpr size_t kFirstBlockRows = 32;
    static constexpr size_t kRowsPerBlock = 4096;
    size_t m_width = 0;
    size_t m_rows = 0;
    size_t m_capacity = 0;
    std::vector<std::unique_ptr<QVariant[]>> m_blocks;
};

// The texts of the statements that write a recordset's rows back, built
// once per open recordset: a wide row's column list costs more to build
// than to run.
struct WriteTexts {
    QString select;   // the whole row by its key or rowid
    struct Update {
        std::vector<bool> changed;
        bool checked = false;
        QString sql;
    };
    std::vector<Update> updates;
};

struct RecordsetData final : StepReader {
    RecordsetData() = default;
    RecordsetData(RecordsetData &&) = default;
    RecordsetData &operator=(RecordsetData &&) = default;
    ~RecordsetData();

    Connection *connection = nullptr;
    QString sql;
    QVariantList values;
    LockType lock = LockType::ReadOnly;

    QVector<Column> columns;
    QVector<jet::FieldInfo> fields;
    int width = 0;
    // A read-only recordset keeps its rows compact; the others keep values
    // they can change in place.
    bool compact = false;
    CellStore cells;
    CompactCells compactCells;
    // Compact rows are never changed, so they keep no bookkeeping: for a
    // list of a quarter of a million rows it cost megabytes and its
    // growing copies.
    std::vector<RowMeta> rows;
    size_t rowCount() const { return compact ? compactCells.rowCount() : rows.size(); }

    // Writing back: the table, and its key columns (field indexes) or its rowid.
    bool updatable = false;
    QString notUpdatableReason;
    QString table;
    QVector<int> keyFields;
    bool byRowid = false;
    bool tableHasRowid = false;
    int rowidAliasField = -1;   // the INTEGER PRIMARY KEY column, when read
    mutable WriteTexts writeTexts;

    // A read-only recordset read in steps: the statement with the rows not
    // yet read, registered with the connection until it reaches its end.
    std::unique_ptr<SqliteStatement> pending;
    int pendingFirstColumn = 0;
    bool complete() const { return !pending; }
    // Reads up to maxRows more rows; the number read.
    int readMore(int maxRows);
    void readToEnd() override;
    // Drops the rows not yet read (the recordset is read again or closed).
    void stopReading();

    quint64 generation = 0;   // bumped when rows appear or disappear
    quint64 epoch = 0;        // bumped when every row is read again

    // The value of one cell, either store.
    QVariant cellValue(int r, int c) const
    {
        return compact ? compactCells.value(size_t(r), c) : cells.row(size_t(r))[c];
    }
    // The values of row r for a condition that reads `fields`: the held
    // row, or those fields of the compact row made into values in `scratch`.
    const QVariant *valuesForMatch(int r, const std::vector<int> &fields,
                                   std::vector<QVariant> &scratch) const
    {
        if (!compact)
            return cells.row(size_t(r));
        scratch.resize(size_t(width));
        for (int c : fields)
            scratch[size_t(c)] = compactCells.value(size_t(r), c);
        return scratch.data();
    }
    // Values held as they can change (not compact).
    const QVariant *rowValues(int r) const { return cells.row(size_t(r)); }
    QVariant *rowValues(int r) { return cells.row(size_t(r)); }
    bool isLive(int r) const
    {
        if (compact)
            return true;
        const RowState s = rows[size_t(r)].state;
        return s != RowState::Deleted && s != RowState::Discarded;
    }
    // The values that locate row r in the table (as read, before any change).
    const QVariant *keySource(int r) const
    {
        const RowMeta &m = rows[size_t(r)];
        return m.original ? m.original.get() : rowValues(r);
    }
};

struct RecordsetView {
    QString filter;
    QString sort;
    jet::Expression filterExpr;
    QVector<jet::SortKey> sortKeys;
    std::vector<int> order;   // the visible rows, in order
    size_t seen = 0;          // rows of the data looked at (rows read in steps come later)
    qsizetype pos = 0;        // -1 BOF, order.size() EOF
    bool onDeleted = false;   // stands where a just deleted row was
    quint64 generation = 0;
    quint64 epoch = 0;

    EditMode mode = EditMode::None;
    int editRow = -1;
    std::vector<QVariant> editValues;
    std::vector<bool> dirty;
    Bookmark beforeAdd = -1;
};

// The stored value as a cell holds it: whole numbers as int, booleans as
// bool, dates as QDate; a date with a time stays its ISO text (presentedValue
// turns it into a QDateTime when it is read).
QVariant typedValue(const QVariant &raw, int type);
// What value() gives for a held cell: a date-and-time text as QDateTime.
QVariant presentedValue(const QVariant &cell, int type);
// The type of a computed column, from a value it holds.
int typeOfComputed(const QVariant &sample);
// A value written to a field, converted to what the field holds; throws
// DbError(dbeInvalidArgument) for what cannot be converted.
QVariant coerceForField(const QVariant &value, const Column &column);
QString quoteIdentifier(const QString &name);
// Whether two cells hold the same stored value (Null only equals Null; a
// value of another type is compared as it would be stored).
bool sameValue(const QVariant &a, const QVariant &b);

} // namespace detail
} // namespace tv
