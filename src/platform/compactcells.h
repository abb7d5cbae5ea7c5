#pragma once
// The rows of a read-only recordset in little memory: a list of a million
// cases must fit where a value object per cell would take gigabytes. Each
// cell is a one-byte kind and eight bytes of value; texts are kept as their
// stored UTF-8 in blocks that never move, a column's repeated texts once; a
// date with a time as its digits. A value read back is the same value the
// recordset's typed reading gives (see typedValue).
#include "platform/bigpages.h"
#include "platform/jetexpr.h"

#include <QVariant>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tv {
class SqliteStatement;
enum class FieldClass;
}

namespace tv::detail {

class CompactCells {
public:
    void reset(int width);
    size_t rowCount() const { return m_rows; }
    // A new row of Null values, to be filled: each cell at most once.
    void appendRow();
    // Each column's field type and class.
    using ColumnTypes = std::vector<std::pair<int, FieldClass>>;
    // A new row from the statement's current row, its columns from column
    // `first` on, each typed as a field of its type holds it. A column of
    // no known type yet (adEmpty) is left Null, for the caller to set.
    void appendFromStatement(const SqliteStatement &stmt, int first, const ColumnTypes &types);
    // Cell (row, column) as the typed value given.
    void set(size_t row, int column, const QVariant &typed);
    QVariant value(size_t row, int column) const;
    // The cell as a sort key of a field of class cls reads it: numbers,
    // dates and texts as held, only what needs converting as a value.
    jet::SortValue sortValue(size_t row, int column, FieldClass cls) const;
    bool isNull(size_t row, int column) const { return kindAt(row, column) == Kind::Null; }

private:
    enum class Kind : uint8_t { Null, Int, Long, Double, Bool, Date, DateTime, Text, Other };

    static constexpr size_t kRowsPerBlock = 4096;
    static constexpr size_t kTextBlock = 1 << 20;
    // A column shares its repeated texts while, in each stretch of this many,
    // at most a quarter are new.
    static constexpr size_t kInternTrial = 4096;

    // A block keeps its cells column after column: a column that is Null
    // throughout a block never touches the memory of its values or kinds
    // (fresh memory comes zeroed). The first block is the heap's, where
    // such a column costs neither page faults nor resident memory; the
    // blocks of a longer list come from its big pages.
    struct Free {
        void operator()(void *p) const { std::free(p); }
    };
    struct Block {
        uint8_t *kinds;     // all Null (zero) when made
        uint64_t *values;   // read only where the kind is not Null
    };
    static size_t cellAt(size_t row, int column)
    {
        return size_t(column) * kRowsPerBlock + row % kRowsPerBlock;
    }
    // A column's different texts, by key in an open table of the stored
    // texts themselves: no copy of a text is made to look it up.
    struct Interned {
        struct Slot {
            const char *stored = nullptr;
            uint64_t key = 0;
        };
        std::vector<Slot> table;
        size_t texts = 0;
        size_t seen = 0;
        size_t distinctBefore = 0;   // at the last look at the share of new texts
        bool on = true;
    };
    // The stored copy of the text, shared with its earlier cells.
    const char *internText(Interned &in, const char *utf8, size_t bytes);

    Kind kindAt(size_t row, int column) const
    {
        const Block &b = m_blocks[row / kRowsPerBlock];
        return Kind(b.kinds[cellAt(row, column)]);
    }
    void put(size_t row, int column, Kind kind, uint64_t value);
    void putText(size_t row, int column, const char *utf8, size_t bytes);
    const char *storeText(const char *utf8, size_t bytes);

    size_t m_width = 0;
    size_t m_rows = 0;
    std::vector<Block> m_blocks;
    std::unique_ptr<uint8_t[], Free> m_firstKinds;
    std::unique_ptr<uint64_t[], Free> m_firstValues;
    BigPages m_pages;
    // Texts are written one after the other into blocks; a long text gets
    // a block of its own.
    std::vector<std::unique_ptr<char[]>> m_textBlocks;
    char *m_textAt = nullptr;
    size_t m_textFree = 0;   // bytes left at m_textAt
    std::vector<Interned> m_interned;
    std::vector<QVariant> m_others;   // values of no compact kind (blobs)
};

} // namespace tv::detail
