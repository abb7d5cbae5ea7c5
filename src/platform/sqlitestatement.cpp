/*
 * Wraps one prepared SQLite statement. The constructor prepares the first statement of a UTF-16
 * text and throws DbError when preparing fails, when there is no statement, or when text follows
 * and the caller asked for no tail. Values go in through bindAll or bind: strings and numbers are
 * bound directly, and everything else passes through toDbValue to bindConverted. step advances,
 * reset rewinds and clears the bindings, and the column accessors read the row that the last step
 * produced. The handle has a single owner: a move hands it over and nulls the source, and the
 * destructor finalizes it.
 */
#include "platform/sqlitestatement.h"

#include "platform/connection.h"

#include <QByteArray>
#include <sqlite3.h>

namespace tv {

namespace {

// SQLite gives a null pointer for a name or type it has none for, and that becomes a null, empty
// QString.
QString fromUtf8(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// True when the text holds only whitespace and semicolons, so "SELECT 1; ;" counts as a single
// statement; an empty text is blank too.
bool isBlank(QStringView text)
{
    for (QChar c : text) {
        if (!c.isSpace() && c != u';')
            return false;
    }
    return true;
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3 *db, const QString &sql, QString *tail) : m_db(db)
{
    // A closed connection (null handle) is refused before SQLite is called.
    if (!db)
        throw DbError(QStringLiteral("数据库连接已关闭。"), dbeNotAllowedWhenClosed);
    const void *rest = nullptr;
    // The length is in bytes, so 10 UTF-16 units pass as 20; rest receives a pointer to the first
    // unit after the first statement.
    const int rc = sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * sizeof(char16_t)),
                                        &m_stmt, &rest);
    if (rc != SQLITE_OK) {
        m_stmt = nullptr;
        throw sqliteError(db, rc);
    }
    QStringView after;
    if (rest) {
        const auto *end = static_cast<const char16_t *>(rest);
        // The offset of rest in UTF-16 units from the start of sql: for "SELECT 1; SELECT 2", rest
        // lies at index 9, so after is " SELECT 2".
        after = QStringView(sql).mid(end - reinterpret_cast<const char16_t *>(sql.utf16()));
    }
    if (tail)
        *tail = after.toString();
    // SQLITE_OK with no handle means the text held no statement; tail has already been filled when
    // this throws.
    if (!m_stmt)   // only blanks or a comment
        throw DbError(QStringLiteral("程序出错：SQL 文本中没有语句。"), dbeInvalidArgument);
    // Without a tail pointer the caller expects exactly one statement, so anything but blanks
    // after it is refused. The handle is finalized here because a constructor that throws runs no
    // destructor.
    if (!tail && !isBlank(after)) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw DbError(QStringLiteral("程序出错：一次只能执行一条 SQL 语句。"), dbeInvalidArgument);
    }
}

SqliteStatement::~SqliteStatement()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt)
{
    // The source keeps m_db but no statement, so its destructor finalizes nothing and its isNull()
    // is true.
    other.m_stmt = nullptr;
}

SqliteStatement &SqliteStatement::operator=(SqliteStatement &&other) noexcept
{
    // A self-move would otherwise finalize the very statement it keeps.
    if (this != &other) {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        other.m_stmt = nullptr;
    }
    return *this;
}

void SqliteStatement::bindAll(const QVariantList &values)
{
    // SQLite reports the largest parameter index, and values are matched by position: values[0]
    // goes to index 1.
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    if (expected != values.size()) {
        throw DbError(QStringLiteral("程序出错：SQL 语句需要 %1 个值，却给出了 %2 个。")
                          .arg(expected).arg(values.size()),
                      dbeInvalidArgument);
    }
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
}

void SqliteStatement::bind(int index, const QVariant &raw)
{
    // A null QString is bound as the empty text from this buffer, so it stores '' and not Null.
    static const char16_t empty[] = u"";
    int rc = SQLITE_OK;
    // Texts and numbers, what a row is mostly made of, bound without a copy.
    switch (raw.isNull() ? QMetaType::UnknownType : raw.typeId()) {
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(raw.constData());
        const void *data = text.isNull() ? static_cast<const void *>(empty) : text.utf16();
        rc = sqlite3_bind_text16(m_stmt, index, data, int(text.size() * sizeof(char16_t)),
                                 SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::Int:
        // SQLite stores integers as 64-bit, so an int is widened.
        rc = sqlite3_bind_int64(m_stmt, index, *static_cast<const int *>(raw.constData()));
        break;
    case QMetaType::LongLong:
        rc = sqlite3_bind_int64(m_stmt, index, *static_cast<const qlonglong *>(raw.constData()));
        break;
    case QMetaType::Double:
        rc = sqlite3_bind_double(m_stmt, index, *static_cast<const double *>(raw.constData()));
        break;
    default:
        // bindConverted throws on its own failure, hence the return instead of the check below.
        bindConverted(index, toDbValue(raw));
        return;
    }
    // A failed bind, such as an index out of range, is reported as a bad argument carrying
    // SQLite's extended code.
    if (rc != SQLITE_OK)
        throw sqliteError(m_db, rc, dbeInvalidArgument);
}

void SqliteStatement::bindConverted(int index, const QVariant &value)
{
    static const char16_t empty[] = u"";
    int rc = SQLITE_OK;
    // Both an invalid variant and a null one of a non-string type bind Null.
    if (!value.isValid() || value.isNull()) {
        // A null QString is still the empty text, not Null.
        if (value.typeId() == QMetaType::QString)
            rc = sqlite3_bind_text16(m_stmt, index, empty, 0, SQLITE_STATIC);
        else
            rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::ULongLong:
        case QMetaType::ULong:
            // Values above the largest qint64 wrap to negative: 18446744073709551615 is stored as
            // -1.
            rc = sqlite3_bind_int64(m_stmt, index, qint64(value.toULongLong()));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `bytes` is a local
        // that ends at the break.
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        // Any other type is bound as its toString() text; a type with no text form gives a null
        // string and so binds ''.
        default: {
            const QString text = value.toString();
            const void *data = text.isNull() ? static_cast<const void *>(empty) : text.utf16();
            rc = sqlite3_bind_text16(m_stmt, index, data, int(text.size() * sizeof(char16_t)),
                                     SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        throw sqliteError(m_db, rc, dbeInvalidArgument);
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The error is read from the connection before the reset, so it describes the failed step; the
    // reset then leaves the statement ready to run again.
    const DbError error = sqliteError(m_db, rc);
    sqlite3_reset(m_stmt);
    throw error;
}

void SqliteStatement::reset()
{
    // clear_bindings sets every parameter to Null, so a reused statement needs all its values
    // bound again.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int SqliteStatement::columnCount() const
{
    // 0 for a statement that returns no rows, such as INSERT or UPDATE.
    return sqlite3_column_count(m_stmt);
}

QString SqliteStatement::columnName(int column) const
{
    return fromUtf8(sqlite3_column_name(m_stmt, column));
}

QString SqliteStatement::declaredType(int column) const
{
    return fromUtf8(sqlite3_column_decltype(m_stmt, column));
}

QString SqliteStatement::originTable(int column) const
{
    return fromUtf8(sqlite3_column_table_name(m_stmt, column));
}

QString SqliteStatement::originColumn(int column) const
{
    return fromUtf8(sqlite3_column_origin_name(m_stmt, column));
}

QVariant SqliteStatement::columnValue(int column) const
{
    // Only meaningful after step() has returned true; the value's stored type, not its declared
    // type, picks the branch.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT: {
        // The stored UTF-8 as it is: asking SQLite for UTF-16 costs a
        // conversion and a copy inside SQLite first.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        const int bytes = sqlite3_column_bytes(m_stmt, column);
        QString s = QString::fromUtf8(text, bytes);
        // A stored '' reads as an empty, non-null QString, which stays distinct from Null (an
        // invalid QVariant).
        if (s.isNull())
            s = QStringLiteral("");
        return QVariant(s);
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        // The blob is copied into the QByteArray because SQLite's pointer stays valid only until
        // the next step or reset.
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, column)));
    }
    default:
        // SQLITE_NULL arrives here and gives an invalid QVariant.
        return QVariant();
    }
}

} // namespace tv
