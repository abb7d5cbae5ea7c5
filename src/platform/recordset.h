#pragma once
// A client-side recordset: the rows of one query held in memory, with its
// own position, filter and sort. Clones share the rows (and their edits)
// but keep their own position, filter and sort.
//
// Lock types:
//   ReadOnly         every edit throws DbError(dbeNotSupported).
//   Optimistic       update() writes the row at once (INSERT, or UPDATE/DELETE
//                    by the table's primary key, or its rowid).
//   BatchOptimistic  edits collect in memory; updateBatch() sends new, changed
//                    and deleted rows in one transaction. The recordset may be
//                    detached from its connection meanwhile and attached again.
// Only a recordset that reads the columns of one table (not a view, not a
// join, no computed columns) is updatable; edits of any other throw.
//
// Field values: text QString, whole numbers int (qlonglong when large),
// DOUBLE/REAL/CURRENCY double, BOOLEAN bool, DATE columns QDate (QDateTime
// when a time is stored), Null a null QVariant (never the empty text).
// Writing a date field accepts QDate, QDateTime or a text "yyyy-M-d[ H:mm[:ss]]".
//
// Filter and Find take conditions like  xm = 'Zhang'  swrs > 3
// sgsj >= #2004-5-1#  xm LIKE 'Zh%'  (wildcards * and %), joined by And / Or,
// with parentheses. Quotes inside a text value are taken as they stand.
// Sort takes keys like "sgbh DESC,sgsj ASC " (first key most significant).
// Text compares without regard to letter case and orders by its GBK bytes
// (common Chinese characters in pinyin order); Null sorts first.
#include "platform/connection.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

namespace tv {

namespace detail {
struct RecordsetData;
struct RecordsetView;
} // namespace detail

enum class LockType { ReadOnly, Optimistic, BatchOptimistic };

// Field type codes of the old data layer, so grid and report code can class a
// column as numeric, date, text or boolean. Text columns report adVarChar.
enum FieldType : int {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBoolean = 11,
    adDecimal = 14,
    adTinyInt = 16,
    adUnsignedTinyInt = 17,
    adBigInt = 20,
    adNumeric = 131,
    adDBDate = 133,
    adDBTimeStamp = 135,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarBinary = 205,
};

enum class FieldClass { None, Numeric, Date, Text, Boolean };
FieldClass fieldClassOf(int fieldType);

// Declared SQLite column type ("VARCHAR(50)", "LONG", "DATETIME" ...) to its code.
int fieldTypeFromDeclared(const QString &declaredType);

// A bookmark names one row for as long as the recordset's rows live
// (until requery or close); clones share bookmarks.
using Bookmark = qint64;

enum class EditMode { None, InProgress, Add };

// Whole: open() reads every row. InSteps (read-only recordsets; others read
// whole): open() reads the first rows only and the rest as they are needed:
// by moving past them, by fetchMore, or at once by whatever needs every row
// (recordCount, moveLast, find, filter, sort, detach). The connection reads
// such a recordset to its end before it writes or closes.
enum class FetchMode { Whole, InSteps };

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset &&) noexcept;
    Recordset &operator=(Recordset &&) noexcept;
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    // Runs sql with values bound to its '?' marks and reads every row.
    // Opens the connection on demand. Stands on the first row. Throws DbError.
    void open(Connection &connection, const QString &sql,
              const QVariantList &values = {}, LockType lock = LockType::ReadOnly,
              FetchMode fetch = FetchMode::Whole);
    // Every row and column of one table.
    void openTable(Connection &connection, const QString &table,
                   LockType lock = LockType::ReadOnly);
    void close();
    bool isOpen() const;
    LockType lockType() const;
    QString source() const;
    bool isUpdatable() const;

    // Reading in steps: whether every row has been read; reading up to
    // maxRows more (the number read); the rows shown so far, which unlike
    // recordCount() reads nothing more.
    bool fetchComplete() const;
    int fetchMore(int maxRows);
    int rowsAvailable() const;

    // Navigation over the rows that pass the filter, in sort order.
    int recordCount() const;
    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveLast();
    void moveNext();       // at EOF stays there
    void movePrevious();   // at BOF stays there
    // 1-based position of the current row; -2 at BOF, -3 at EOF, -1 when
    // there are no rows or the current row was just deleted.
    int absolutePosition() const;
    void setAbsolutePosition(int position);   // throws dbeInvalidArgument when out of range
    Bookmark bookmark() const;                // throws dbeNoCurrentRecord at BOF/EOF
    void setBookmark(Bookmark bookmark);      // throws when the row is not visible
    // Shares the rows; its own position (first row), no filter, no sort.
    Recordset clone() const;
    // Shares the rows; its own position (first row), this one's filter and
    // sort with their order as it stands (nothing is sorted again).
    Recordset cloneInOrder() const;

    // Fields; names are matched without regard to letter case.
    int fieldCount() const;
    QString fieldName(int index) const;
    QStringList fieldNames() const;
    int fieldIndex(const QString &name) const;   // -1 when none
    int fieldType(int index) const;
    int fieldType(const QString &name) const;
    QString declaredType(int index) const;
    // Values of the current row (a pending edit shows its new values).
    // Throw dbeItemNotFound for an unknown field, dbeNoCurrentRecord at BOF/EOF.
    QVariant value(const QString &name) const;
    QVariant value(int index) const;
    bool isNull(const QString &name) const;
    // The current row's value as read from the table, before any pending
    // change of it; Null for a row not yet stored.
    QVariant originalValue(const QString &name) const;
    bool isNull(int index) const;

    // Searches from the current row forward (skip rows first) for the first
    // row meeting one condition; not found leaves the recordset at EOF.
    bool find(const QString &criteria, int skipRows = 0);
    // "" clears. Setting either moves to the first row.
    void setFilter(const QString &filter);
    QString filter() const;
    void setSort(const QString &sort);
    QString sort() const;

    // Editing. Moving away from a row with a pending edit updates it first.
    void addNew();
    void setValue(const QString &name, const QVariant &value);
    void setValue(int index, const QVariant &value);
    void update();
    void cancelUpdate();
    EditMode editMode() const;
    // Optimistic: deletes from the table at once. Batch: marks the row.
    // The recordset stays on the deleted row's place; moveNext goes on to
    // the row after it.
    void deleteCurrent();
    // Sends pending new, changed and deleted rows in one transaction (a
    // savepoint inside a transaction already open). On failure the table and
    // the pending changes stay as they were, and DbError is thrown. check,
    // when given, runs after the rows are written and before they are kept:
    // it sees the table as the batch leaves it, and when it throws, the
    // batch is undone, the changes stay pending and its exception passes on.
    // Nothing pending, nothing is sent or checked.
    void updateBatch(const std::function<void()> &check = {});
    // Drops every pending change.
    void cancelBatch();
    int pendingChanges() const;
    // The rowids of the rows the next updateBatch deletes: the batch's
    // other rows may take what they held (a code, a number).
    QList<qint64> pendingDeletions() const;
    // Reads the current row again from the table.
    void resync();
    // After updateBatch was refused because rows were changed or deleted
    // elsewhere meanwhile: the pending changes are laid over the rows as
    // stored now, so the next updateBatch stores them, and the changes of
    // rows no longer in the table are dropped (they have nothing left to
    // change). New rows stay pending. Needs the connection; the number of
    // changes dropped.
    int rebaseOnStored();

    // Clears the connection; rows stay readable and batch-editable.
    void detach();
    void attach(Connection &connection);
    bool isDetached() const;
    // Reads the rows again, whole, with the same SQL and values; pending
    // changes are lost.
    void requery();

private:
    detail::RecordsetView &view() const;   // throws when closed; follows clones' changes
    int currentRow() const;                // throws dbeNoCurrentRecord
    void readThrough(qsizetype pos) const; // reads until the view has row pos, or all
    void readAll() const;
    void requireEditable() const;
    void finishPendingEdit();
    void writeRow(int row);                // Optimistic: sends one row now

    std::shared_ptr<detail::RecordsetData> m_shared;
    std::unique_ptr<detail::RecordsetView> m_view;
};

} // namespace tv
