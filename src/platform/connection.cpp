#include "platform/connection.h"

#include "platform/databasefiles.h"
#include "platform/filelock.h"
#include "platform/filemodes.h"
#include "platform/interruptedsave.h"
#include "platform/jetexpr.h"
#include "platform/sqlitestatement.h"

#include <QAtomicInt>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <cerrno>
#include <sqlite3.h>
#include <sys/vfs.h>

namespace tv {

// ---- DbError ---------------------------------------------------------------

DbError::DbError(const QString &description, int number, int sqliteCode)
    : std::runtime_error(description.toStdString()), m_number(number), m_sqliteCode(sqliteCode)
{
}

QString DbError::description() const
{
    return QString::fromStdString(what());
}

// ---- values ----------------------------------------------------------------

QString isoDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString isoDateTime(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant toDbValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.isNull() ? QVariant() : QVariant(isoDate(value.toDate()));
    case QMetaType::QDateTime:
        return value.isNull() ? QVariant() : QVariant(isoDateTime(value.toDateTime()));
    case QMetaType::Bool:
        return value.isNull() ? QVariant() : QVariant(qlonglong(value.toBool() ? 1 : 0));
    default:
        return value;
    }
}

QString normalizeJetSql(const QString &sql)
{
    static const QRegularExpression deleteStar(
        QStringLiteral("^(\\s*DELETE)\\s+\\*\\s+(FROM\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    out.replace(deleteStar, QStringLiteral("\\1 \\2"));
    return out;
}

// ---- SQL functions of the old dialect ---------------------------------------

namespace {

void sqlVal(sqlite3_context *context, int, sqlite3_value **argv)
{
    sqlite3_value *arg = argv[0];
    switch (sqlite3_value_type(arg)) {
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return;
    case SQLITE_INTEGER:
        sqlite3_result_int64(context, sqlite3_value_int64(arg));
        return;
    case SQLITE_FLOAT:
        sqlite3_result_double(context, sqlite3_value_double(arg));
        return;
    default: {
        const auto *text = static_cast<const char16_t *>(sqlite3_value_text16(arg));
        const int bytes = sqlite3_value_bytes16(arg);
        const QVariant number =
            jet::val(QStringView(text, bytes / int(sizeof(char16_t))));
        if (number.typeId() == QMetaType::Double)
            sqlite3_result_double(context, number.toDouble());
        else
            sqlite3_result_int64(context, number.toLongLong());
    }
    }
}

QAtomicInt connectionCounter;

} // namespace

// ---- Connection ------------------------------------------------------------

Connection::Connection()
    : m_name(QStringLiteral("tv_connection_%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

Connection::~Connection()
{
    try {
        leave();
    } catch (...) {
        // Nothing sensible to report from a destructor.
    }
}

// Connection strings follow the old data layer's rules: items
// "key=value" split at ';'; a value that begins with a quote (" or ') runs
// to the matching quote, a doubled quote standing for one, so it may hold
// any character; a quote elsewhere in a value is part of it.
QString Connection::pathFromConnectionString(const QString &connectionString)
{
    // A path of its own: an absolute path never begins a connection string,
    // and it may hold '=', ';' or quotes like any folder name.
    if (connectionString.startsWith(u'/'))
        return connectionString;
    const QString text = connectionString.trimmed();
    if (!text.contains(u'='))
        return text;
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        const qsizetype eq = text.indexOf(u'=', i);
        const qsizetype semicolon = text.indexOf(u';', i);
        if (eq < 0)
            break;
        if (semicolon >= 0 && semicolon < eq) {   // an item without a value
            i = semicolon + 1;
            continue;
        }
        const QString key = text.mid(i, eq - i).trimmed();
        i = eq + 1;
        while (i < size && text.at(i).isSpace())
            ++i;
        QString value;
        if (i < size && (text.at(i) == u'"' || text.at(i) == u'\'')) {
            const QChar quote = text.at(i++);
            for (; i < size; ++i) {
                if (text.at(i) != quote) {
                    value.append(text.at(i));
                } else if (i + 1 < size && text.at(i + 1) == quote) {
                    value.append(quote);
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            const qsizetype next = text.indexOf(u';', i);
            i = next < 0 ? size : next + 1;
        } else {
            const qsizetype next = text.indexOf(u';', i);
            value = text.mid(i, (next < 0 ? size : next) - i).trimmed();
            i = next < 0 ? size : next + 1;
        }
        if (key.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0)
            return value;
    }
    return QString();
}

QString Connection::dataSourceItem(const QString &path)
{
    // Quoted where the path could be read otherwise: a ';' would end it,
    // a leading quote or blank would be taken as the string's own.
    static const QRegularExpression plain(QStringLiteral("^[^;\"'\\s](?:[^;]*[^;\\s])?$"));
    if (plain.match(path).hasMatch())
        return QStringLiteral("Data Source=") + path;
    QString quoted = path;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return QStringLiteral("Data Source=\"") + quoted + u'"';
}

bool Connection::isNetworkFsType(unsigned long fsType)
{
    switch (fsType) {
    case 0x6969UL:       // NFS
    case 0x517BUL:       // SMB
    case 0xFF534D42UL:   // CIFS
    case 0xFE534D42UL:   // SMB2
    case 0x73757245UL:   // Coda
    case 0x5346414FUL:   // AFS
    case 0x6B414653UL:   // kAFS
    case 0x01021997UL:   // 9P
    case 0x65735546UL:   // FUSE (sshfs, gvfs shares)
    case 0x00C36400UL:   // Ceph
    case 0x01161970UL:   // GFS2
    case 0x7461636FUL:   // OCFS2
    case 0x0BD00BD0UL:   // Lustre
    case 0x564C0000UL:   // NCP
    case 0x47504653UL:   // GPFS
        return true;
    default:
        return false;
    }
}

bool Connection::isOnNetworkFileSystem(const QString &path)
{
    QFileInfo info(path);
    const QString probe = info.exists() ? info.absoluteFilePath() : info.absolutePath();
    struct statfs fs {};
    if (statfs(QFile::encodeName(probe).constData(), &fs) != 0)
        return false;
    return isNetworkFsType(static_cast<unsigned long>(fs.f_type));
}

void Connection::open(const QString &connectionString, OpenMode mode)
{
    close();
    // Journals and lock files lie beside the file itself, wherever a link
    // puts it: two folders linked to one database share them.
    const QString path = databaseFileBehind(pathFromConnectionString(connectionString));
    if (path.isEmpty())
        throw DbError(QStringLiteral("连接字符串中没有指定数据库文件。"),
                      dbeInvalidArgument);
    if (path != QLatin1String(":memory:") && !QFileInfo(path).absoluteDir().exists())
        throw DbError(QStringLiteral("找不到数据库文件所在的文件夹：%1")
                          .arg(QDir::toNativeSeparators(path)));
    m_connectionString = connectionString;
    m_mode = mode;
    if (m_useLock && !useLockOn(path))
        m_useLock.reset();   // another database: the last one is left
    const bool placed = mode == OpenMode::ReadWrite && path != QLatin1String(":memory:");
    const bool existed = QFileInfo::exists(path);
    // Before the file is opened: never the one another program is replacing.
    if (placed && existed)
        takeUseLock(path);
    // A read-only connection cannot roll back a save another program left
    // half done, and would be refused until someone who may write does.
    if (mode == OpenMode::ReadOnly && path != QLatin1String(":memory:"))
        rollBackInterruptedSave(path);
    QSqlError error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (mode == OpenMode::ReadOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            error = db.lastError();
    }
    if (error.isValid()) {
        QSqlDatabase::removeDatabase(m_name);
        const QString cannot = QStringLiteral("无法打开数据库文件：%1").arg(QDir::toNativeSeparators(path));
        // A file this user may not read (its access withdrawn meanwhile):
        // who may, in place of the engine's "unable to open".
        const QString refused = databaseAccessRefusal(path);
        throw DbError(withEngineText(cannot, refused.isEmpty() ? sqlEngineText(error) : refused), dbeGeneral,
                      sqlErrorCode(error));
    }
    m_path = path;
    try {
        configure();
        if (placed && !existed)
            takeUseLock(path);
    } catch (...) {
        close();
        throw;
    }
    // A lock file made before the administrator opened the database to the
    // group would keep the group from taking it alone for a compaction.
    if (m_useLock)
        followDatabaseAccess(useLockPath(path), path);
}

void Connection::takeUseLock(const QString &path)
{
    if (m_useLock && m_useLock->held())
        return;
    auto lock = std::make_unique<FileLock>(useLockPath(path), FileLock::Kind::Shared, true, privateModeLike(path),
                                           useLockWaitMs);
    if (lock->state() == FileLock::State::Busy)
        throw DbError(QStringLiteral("另一个程序（可能在其他工作站上）正在压缩或恢复数据库：%1\n"
                                     "请等它完成后再试。")
                          .arg(QDir::toNativeSeparators(path)),
                      dbeGeneral, SQLITE_BUSY);
    // A program that cannot take its place works unseen: another program
    // would compact or restore the database beneath it, and its officer's
    // later saves would go nowhere. A lock file it may not open, or one
    // that is a link, is said as a database it may not write is.
    if (!lock->held() && lock->error() != 0 && lock->error() != ENOLCK && lock->error() != EOPNOTSUPP
        && lock->error() != EINVAL) {
        QString refused = databaseAccessRefusal(path);
        if (refused.isEmpty())
            refused = lock->reason();
        throw DbError(QStringLiteral("本程序无法在数据库“%1”上登记自己正在使用它。\n%2")
                          .arg(QDir::toNativeSeparators(path), refused),
                      dbeGeneral, SQLITE_CANTOPEN);
    }
    // Where the folder gives no lock, the engine's own check is all there
    // is; the next opening tries again.
    m_useLock = std::move(lock);
    m_useLockDatabase = path;
}

FileLock *Connection::useLockOn(const QString &databasePath) const
{
    if (!m_useLock || !m_useLock->held())
        return nullptr;
    if (databasePath == m_useLockDatabase || QFileInfo(databasePath) == QFileInfo(m_useLockDatabase))
        return m_useLock.get();
    return nullptr;
}

void Connection::configure()
{
    sqlite3 *db = handle();
    if (!db)
        throw DbError(QStringLiteral("数据库驱动程序没有提供 SQLite 连接。"));
    // A second program on the same file waits for its turn instead of failing.
    sqlite3_busy_timeout(db, 5000);
    // WAL needs shared memory that network file systems do not provide safely.
    if (m_mode == OpenMode::ReadWrite) {
        const bool network = m_path != QLatin1String(":memory:") && isOnNetworkFileSystem(m_path);
        executeScript(network ? QStringLiteral("PRAGMA journal_mode=DELETE")
                              : QStringLiteral("PRAGMA journal_mode=WAL"));
    }
    executeScript(QStringLiteral("PRAGMA foreign_keys=ON"));
    // 16 MB of page cache: the statistics group a quarter of a million rows,
    // and with the default 2 MB their sort spills to temporary files.
    executeScript(QStringLiteral("PRAGMA cache_size=-16000"));
    const int rc = sqlite3_create_function_v2(db, "val", 1,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                              &sqlVal, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw sqliteError(db, rc);
}

void Connection::ensureOpen()
{
    if (isOpen())
        return;
    if (m_connectionString.isEmpty())
        throw DbError(QStringLiteral("数据库连接尚未打开。"),
                      dbeNotAllowedWhenClosed);
    open(m_connectionString, m_mode);
}

void Connection::leave()
{
    close();
    m_useLock.reset();
}

void Connection::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    try {
        finishStepReads();
    } catch (const DbError &) {
        // A reader that fails now keeps the rows it has; the close goes on.
    }
    // Prepared statements must go before the handle they belong to.
    m_statements.clear();
    if (m_inTransaction) {
        // An open transaction is dropped, never half committed.
        if (sqlite3 *db = handle())
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        m_inTransaction = false;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QString Connection::databasePath() const
{
    return m_path;
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

sqlite3 *Connection::handle() const
{
    if (!isOpen())
        return nullptr;
    const QVariant v = database().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

QString Connection::journalMode()
{
    return scalar(QStringLiteral("PRAGMA journal_mode")).toString().toLower();
}

SqliteStatement &Connection::cachedStatement(const QString &sql)
{
    ensureOpen();
    auto it = m_statements.find(sql);
    if (it == m_statements.end())
        it = m_statements.emplace(sql, std::make_unique<SqliteStatement>(handle(), sql)).first;
    it->second->reset();
    return *it->second;
}

int Connection::execute(const QString &sql, const QVariantList &values)
{
    ensureOpen();
    sqlite3 *db = handle();
    SqliteStatement stmt(db, normalizeJetSql(sql));
    if (!sqlite3_stmt_readonly(stmt.get()))
        finishStepReads();
    stmt.bindAll(values);
    const qint64 before = sqlite3_total_changes64(db);
    while (stmt.step()) {
    }
    return sqlite3_total_changes64(db) != before ? sqlite3_changes(db) : 0;
}

QVariant Connection::scalar(const QString &sql, const QVariantList &values)
{
    ensureOpen();
    SqliteStatement stmt(handle(), normalizeJetSql(sql));
    stmt.bindAll(values);
    if (!stmt.step())
        return QVariant();
    const QVariant v = stmt.columnValue(0);
    return v.isValid() ? v : QVariant(QMetaType::fromType<QString>());
}

QVariantList Connection::firstRow(const QString &sql, const QVariantList &values)
{
    ensureOpen();
    SqliteStatement stmt(handle(), normalizeJetSql(sql));
    stmt.bindAll(values);
    QVariantList row;
    if (stmt.step())
        for (int column = 0; column < stmt.columnCount(); ++column)
            row.append(stmt.columnValue(column));
    return row;
}

void Connection::executeScript(const QString &sql)
{
    ensureOpen();
    finishStepReads();
    sqlite3 *db = handle();
    // The connection keeps the failing statement's message for sqliteError.
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw sqliteError(db, rc);
}

qint64 Connection::lastInsertId() const
{
    sqlite3 *db = handle();
    return db ? sqlite3_last_insert_rowid(db) : 0;
}

void Connection::beginTrans()
{
    ensureOpen();
    if (m_inTransaction)
        throw DbError(QStringLiteral("程序出错：该数据库连接上已有一个未结束的事务。"));
    // IMMEDIATE takes the write lock now (waiting out the busy timeout), so
    // a save cannot fail half way because another program wrote meanwhile.
    executeScript(QStringLiteral("BEGIN IMMEDIATE"));
    m_inTransaction = true;
}

void Connection::commitTrans()
{
    if (!m_inTransaction)
        throw DbError(QStringLiteral("程序出错：该数据库连接上没有未结束的事务。"));
    executeScript(QStringLiteral("COMMIT"));
    m_inTransaction = false;
}

void Connection::rollbackTrans()
{
    if (!m_inTransaction)
        throw DbError(QStringLiteral("程序出错：该数据库连接上没有未结束的事务。"));
    m_inTransaction = false;
    sqlite3 *db = handle();
    if (db && !sqlite3_get_autocommit(db))
        executeScript(QStringLiteral("ROLLBACK"));
}

bool Connection::inTransaction() const
{
    return m_inTransaction;
}

void Connection::addStepReader(StepReader *reader)
{
    m_stepReaders.push_back(reader);
}

void Connection::removeStepReader(StepReader *reader)
{
    std::erase(m_stepReaders, reader);
}

void Connection::finishStepReads()
{
    // Each reader removes itself when it reaches its end.
    while (!m_stepReaders.empty()) {
        StepReader *reader = m_stepReaders.back();
        try {
            reader->readToEnd();
        } catch (...) {
            removeStepReader(reader);
            throw;
        }
        removeStepReader(reader);
    }
}

} // namespace tv
