#include "platform/compactcells.h"

#include "platform/recordset.h"
#include "platform/recordsetdata.h"
#include "platform/sqlitestatement.h"

#include <QDate>
#include <QTime>
#include <optional>
#include <bit>
#include <climits>
#include <cstring>
#include <new>
#include <sqlite3.h>

namespace tv::detail {

namespace {

bool isFloatType(int type)
{
    return type == adDouble || type == adSingle || type == adCurrency || type == adDecimal
        || type == adNumeric;
}

bool digitsAt(const char *s, std::initializer_list<int> at)
{
    for (int i : at)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

uint64_t digitsOf(const char *s, int from, int count)
{
    uint64_t v = 0;
    for (int i = from; i < from + count; ++i)
        v = v * 10 + uint64_t(s[i] - '0');
    return v;
}

// "yyyy-MM-dd HH:mm:ss" exactly, as the digits yyyyMMddHHmmss: written out
// again it is the same text.
bool packDateTime(const char *s, size_t bytes, uint64_t &packed)
{
    if (bytes != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':'
        || !digitsAt(s, {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18}))
        return false;
    packed = digitsOf(s, 0, 4);
    for (int at : {5, 8, 11, 14, 17})
        packed = packed * 100 + digitsOf(s, at, 2);
    return true;
}

QString unpackDateTime(uint64_t packed)
{
    char text[20];
    int parts[6];
    for (int i = 5; i > 0; --i) {
        parts[i] = int(packed % 100);
        packed /= 100;
    }
    parts[0] = int(packed);
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts[0], parts[1],
                  parts[2], parts[3], parts[4], parts[5]);
    return QString::fromLatin1(text, 19);
}

// The key of a packed date and time, as its text would give it; none when
// the digits are no valid date or time (their text then sorts as a value).
std::optional<qint64> timeKeyOfPacked(uint64_t packed)
{
    int parts[6];
    for (int i = 5; i > 0; --i) {
        parts[i] = int(packed % 100);
        packed /= 100;
    }
    parts[0] = int(packed);
    const QDate date(parts[0], parts[1], parts[2]);
    const QTime time(parts[3], parts[4], parts[5]);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return jet::sortTimeKey(date, time);
}

// The bytes of a text shorter than eight, as one word (the first byte
// lowest): two loads that overlap, or three single bytes, cover them all.
uint64_t shortWord(const char *s, size_t bytes)
{
    if (bytes >= 4) {
        uint32_t first, last;
        std::memcpy(&first, s, 4);
        std::memcpy(&last, s + bytes - 4, 4);
        return uint64_t(first) | uint64_t(last) << (8 * (bytes - 4));
    }
    if (bytes == 0)
        return 0;
    return uint64_t(uint8_t(s[0])) | uint64_t(uint8_t(s[bytes / 2])) << (8 * (bytes / 2))
        | uint64_t(uint8_t(s[bytes - 1])) << (8 * (bytes - 1));
}

// A text's key in a column's table. A text of up to seven bytes (a sex, a
// grade, a degree of injury: most of a list's repeated texts) is its own
// key, its bytes and its length in one word, so it is found without
// reading the stored copy. A longer text's key is a hash of it, eight bytes
// at a time, marked in the top byte so it never equals a short text's key.
constexpr size_t kLongestKeyText = 7;

uint64_t textKey(const char *s, size_t bytes)
{
    if (bytes <= kLongestKeyText)
        return shortWord(s, bytes) | uint64_t(bytes) << 56;
    uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes;
    for (; bytes >= 8; s += 8, bytes -= 8) {
        uint64_t word;
        std::memcpy(&word, s, 8);
        h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    if (bytes > 0)
        h = (h ^ shortWord(s, bytes)) * 0xBF58476D1CE4E5B9ull;
    return h | uint64_t(0xFF) << 56;
}

// Where a key starts looking in a table: its bits mixed, as the table
// takes the low ones.
size_t slotOf(uint64_t key)
{
    key = (key ^ (key >> 29)) * 0x94D049BB133111EBull;
    return size_t(key ^ (key >> 32));
}

// Whether two texts of `bytes` bytes each are the same, a word at a time:
// a library call costs more than comparing the short texts of a list.
bool sameText(const char *a, const char *b, size_t bytes)
{
    for (; bytes >= 8; a += 8, b += 8, bytes -= 8) {
        uint64_t x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y)
            return false;
    }
    return shortWord(a, bytes) == shortWord(b, bytes);
}

} // namespace

void CompactCells::reset(int width)
{
    m_width = size_t(width);
    m_rows = 0;
    m_blocks.clear();
    m_firstKinds.reset();
    m_firstValues.reset();
    m_pages.clear();
    m_textBlocks.clear();
    m_textAt = nullptr;
    m_textFree = 0;
    m_interned.assign(m_width, Interned());
    m_others.clear();
}

void CompactCells::appendRow()
{
    if (m_rows % kRowsPerBlock == 0) {
        const size_t cells = kRowsPerBlock * std::max<size_t>(m_width, 1);
        Block b;
        if (m_blocks.empty()) {
            m_firstKinds.reset(static_cast<uint8_t *>(std::calloc(cells, 1)));
            m_firstValues.reset(static_cast<uint64_t *>(std::malloc(cells * sizeof(uint64_t))));
            if (!m_firstKinds || !m_firstValues)
                throw std::bad_alloc();
            b = {m_firstKinds.get(), m_firstValues.get()};
        } else {
            b.kinds = static_cast<uint8_t *>(m_pages.take(cells));
            b.values = static_cast<uint64_t *>(m_pages.take(cells * sizeof(uint64_t)));
        }
        m_blocks.push_back(b);
    }
    ++m_rows;
}

void CompactCells::put(size_t row, int column, Kind kind, uint64_t value)
{
    // Each cell is written once, into a block made all Null: a Null is
    // already there, and writing it would touch the page.
    if (kind == Kind::Null)
        return;
    Block &b = m_blocks[row / kRowsPerBlock];
    const size_t at = cellAt(row, column);
    b.kinds[at] = uint8_t(kind);
    b.values[at] = value;
}

const char *CompactCells::storeText(const char *utf8, size_t bytes)
{
    const size_t need = sizeof(uint32_t) + bytes;
    char *at;
    if (need > kTextBlock / 4) {
        auto own = std::make_unique_for_overwrite<char[]>(need);
        at = own.get();
        m_textBlocks.push_back(std::move(own));
    } else {
        if (need > m_textFree) {
            // The texts of a list past its first block go with its rows.
            if (m_blocks.size() > 1) {
                m_textAt = static_cast<char *>(m_pages.take(kTextBlock));
            } else {
                m_textBlocks.push_back(std::make_unique_for_overwrite<char[]>(kTextBlock));
                m_textAt = m_textBlocks.back().get();
            }
            m_textFree = kTextBlock;
        }
        at = m_textAt;
        m_textAt += need;
        m_textFree -= need;
    }
    const uint32_t size = uint32_t(bytes);
    std::memcpy(at, &size, sizeof size);
    std::memcpy(at + sizeof size, utf8, bytes);
    return at;
}

const char *CompactCells::internText(Interned &in, const char *utf8, size_t bytes)
{
    const uint64_t key = textKey(utf8, bytes);
    if ((in.texts + 1) * 2 > in.table.size()) {
        std::vector<Interned::Slot> old(std::max<size_t>(64, in.table.size() * 2));
        old.swap(in.table);
        const size_t mask = in.table.size() - 1;
        for (const Interned::Slot &slot : old) {
            if (!slot.stored)
                continue;
            size_t at = slotOf(slot.key) & mask;
            while (in.table[at].stored)
                at = (at + 1) & mask;
            in.table[at] = slot;
        }
    }
    const size_t mask = in.table.size() - 1;
    size_t at = slotOf(key) & mask;
    for (; in.table[at].stored; at = (at + 1) & mask) {
        const Interned::Slot &slot = in.table[at];
        if (slot.key != key)
            continue;
        if (bytes <= kLongestKeyText)
            return slot.stored;
        uint32_t size;
        std::memcpy(&size, slot.stored, sizeof size);
        if (size == bytes && sameText(slot.stored + sizeof size, utf8, bytes))
            return slot.stored;
    }
    const char *stored = storeText(utf8, bytes);
    in.table[at] = {stored, key};
    ++in.texts;
    return stored;
}

void CompactCells::putText(size_t row, int column, const char *utf8, size_t bytes)
{
    Interned &in = m_interned[size_t(column)];
    const char *stored = nullptr;
    if (in.on) {
        stored = internText(in, utf8, bytes);
        if (++in.seen % kInternTrial == 0) {
            // Mostly new texts of late (numbers, names, free text): the
            // look-up only costs.
            if (in.texts - in.distinctBefore > kInternTrial / 4) {
                in.on = false;
                std::vector<Interned::Slot>().swap(in.table);
            }
            in.distinctBefore = in.texts;
        }
    } else {
        stored = storeText(utf8, bytes);
    }
    put(row, column, Kind::Text, uint64_t(reinterpret_cast<uintptr_t>(stored)));
}

void CompactCells::appendFromStatement(const SqliteStatement &statement, int first,
                                       const ColumnTypes &types)
{
    const size_t row = m_rows;
    appendRow();
    sqlite3_stmt *stmt = statement.get();
    for (size_t c = 0; c < types.size(); ++c) {
        const auto [type, cls] = types[c];
        if (type == adEmpty)
            continue;
        const int column = int(c);
        const int from = first + column;
        // One look-up of the cell, then its type, text and size read from
        // the value itself: each sqlite3_column_* call enters and leaves the
        // connection (its mutex, checks and error state), which cost more
        // than the reading. The value is read at once on this thread, before
        // the statement steps again.
        sqlite3_value *cell = sqlite3_column_value(stmt, from);
        switch (sqlite3_value_type(cell)) {
        case SQLITE_NULL:
            continue;   // the block is made all Null
        case SQLITE_INTEGER: {
            const qint64 v = sqlite3_value_int64(cell);
            if (cls == FieldClass::Numeric && isFloatType(type))
                put(row, column, Kind::Double, std::bit_cast<uint64_t>(double(v)));
            else if (cls == FieldClass::Numeric && type != adBigInt && v >= INT_MIN
                     && v <= INT_MAX)
                put(row, column, Kind::Int, uint64_t(v));
            else if (cls == FieldClass::Boolean)
                put(row, column, Kind::Bool, v != 0);
            else
                put(row, column, Kind::Long, uint64_t(v));
            continue;
        }
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(cell);
            if (cls == FieldClass::Boolean)
                put(row, column, Kind::Bool, d != 0);
            else
                put(row, column, Kind::Double, std::bit_cast<uint64_t>(d));
            continue;
        }
        case SQLITE_TEXT: {
            const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(cell));
            const size_t bytes = size_t(sqlite3_value_bytes(cell));
            if (cls == FieldClass::Text || cls == FieldClass::None
                || cls == FieldClass::Numeric) {
                putText(row, column, text, bytes);
                continue;
            }
            uint64_t packed = 0;
            if (cls == FieldClass::Date && packDateTime(text, bytes, packed)) {
                put(row, column, Kind::DateTime, packed);
                continue;
            }
            if (cls == FieldClass::Date && bytes == 10 && text[4] == '-' && text[7] == '-'
                && digitsAt(text, {0, 1, 2, 3, 5, 6, 8, 9})) {
                const QDate d(int(digitsOf(text, 0, 4)), int(digitsOf(text, 5, 2)),
                              int(digitsOf(text, 8, 2)));
                if (d.isValid()) {
                    put(row, column, Kind::Date, uint64_t(d.toJulianDay()));
                    continue;
                }
            }
            break;   // other dates and truth values as the typed reading has them
        }
        default:
            break;
        }
        set(row, column, typedValue(statement.columnValue(from), type));
    }
}

void CompactCells::set(size_t row, int column, const QVariant &typed)
{
    if (typed.isNull()) {
        put(row, column, Kind::Null, 0);
        return;
    }
    switch (typed.typeId()) {
    case QMetaType::Int:
        put(row, column, Kind::Int, uint64_t(qint64(typed.toInt())));
        return;
    case QMetaType::LongLong:
        put(row, column, Kind::Long, uint64_t(typed.toLongLong()));
        return;
    case QMetaType::Double:
        put(row, column, Kind::Double, std::bit_cast<uint64_t>(typed.toDouble()));
        return;
    case QMetaType::Bool:
        put(row, column, Kind::Bool, typed.toBool());
        return;
    case QMetaType::QDate:
        put(row, column, Kind::Date, uint64_t(typed.toDate().toJulianDay()));
        return;
    case QMetaType::QString: {
        const QByteArray utf8 = typed.toString().toUtf8();
        putText(row, column, utf8.constData(), size_t(utf8.size()));
        return;
    }
    default:
        put(row, column, Kind::Other, m_others.size());
        m_others.push_back(typed);
        return;
    }
}

QVariant CompactCells::value(size_t row, int column) const
{
    const Block &b = m_blocks[row / kRowsPerBlock];
    const size_t at = cellAt(row, column);
    const Kind kind = Kind(b.kinds[at]);
    if (kind == Kind::Null)
        return QVariant();
    const uint64_t v = b.values[at];
    switch (kind) {
    case Kind::Null:
        return QVariant();
    case Kind::Int:
        return QVariant(int(qint64(v)));
    case Kind::Long:
        return QVariant(qlonglong(v));
    case Kind::Double:
        return QVariant(std::bit_cast<double>(v));
    case Kind::Bool:
        return QVariant(v != 0);
    case Kind::Date:
        return QVariant(QDate::fromJulianDay(qint64(v)));
    case Kind::DateTime:
        return QVariant(unpackDateTime(v));
    case Kind::Text: {
        const char *stored = reinterpret_cast<const char *>(uintptr_t(v));
        uint32_t size;
        std::memcpy(&size, stored, sizeof size);
        if (size == 0)
            return QVariant(QStringLiteral(""));
        return QVariant(QString::fromUtf8(stored + sizeof size, qsizetype(size)));
    }
    case Kind::Other:
        return m_others[size_t(v)];
    }
    return QVariant();
}

jet::SortValue CompactCells::sortValue(size_t row, int column, FieldClass cls) const
{
    using Kind = jet::SortValue::Kind;
    const Block &b = m_blocks[row / kRowsPerBlock];
    const size_t at = cellAt(row, column);
    if (CompactCells::Kind(b.kinds[at]) == CompactCells::Kind::Null)
        return {};
    const uint64_t v = b.values[at];
    const bool numeric = cls == (FieldClass::Numeric) || cls == (FieldClass::Boolean);
    jet::SortValue out;
    switch (CompactCells::Kind(b.kinds[at])) {
    case CompactCells::Kind::Null:
        return out;
    case CompactCells::Kind::Int:
    case CompactCells::Kind::Long:
    case CompactCells::Kind::Double:
    case CompactCells::Kind::Bool:
        if (numeric) {
            const CompactCells::Kind k = CompactCells::Kind(b.kinds[at]);
            out.kind = Kind::Number;
            out.number = k == CompactCells::Kind::Double ? std::bit_cast<double>(v)
                         : k == CompactCells::Kind::Bool ? (v ? -1.0 : 0.0)
                         : k == CompactCells::Kind::Int  ? double(int(qint64(v)))
                                                         : double(qint64(v));
            return out;
        }
        break;
    case CompactCells::Kind::Date:
        if (cls == (FieldClass::Date)) {
            out.kind = Kind::Time;
            out.number = double(jet::sortTimeKey(QDate::fromJulianDay(qint64(v)), QTime(0, 0)));
            return out;
        }
        break;
    case CompactCells::Kind::DateTime:
        if (cls == (FieldClass::Date)) {
            if (const auto key = timeKeyOfPacked(v)) {
                out.kind = Kind::Time;
                out.number = double(*key);
                return out;
            }
        }
        break;
    case CompactCells::Kind::Text:
        if (cls == (FieldClass::Text) || cls == (FieldClass::None)) {
            const char *stored = reinterpret_cast<const char *>(uintptr_t(v));
            uint32_t size;
            std::memcpy(&size, stored, sizeof size);
            out.kind = Kind::Text;
            out.utf8 = stored + sizeof size;
            out.bytes = size;
            out.shared = m_interned[size_t(column)].on;
            return out;
        }
        break;
    case CompactCells::Kind::Other:
        break;
    }
    out.kind = Kind::Value;
    out.value = value(row, column);
    return out;
}

} // namespace tv::detail
