#include "data/database.h"

#include "data/dataerror.h"
#include "data/schema.h"
#include "data/seedfile.h"
#include "data/views.h"
#include "platform/connection.h"
#include "platform/filemodes.h"
#include "platform/filemove.h"
#include "platform/sqlitemessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace tv::data {

namespace {

void exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw DataError(sqlErrorText(query.lastError()));
}

// True when table's column id is its INTEGER PRIMARY KEY, the row number.
bool idIsRowNumber(QSqlDatabase &db, const QString &table)
{
    QSqlQuery info(db);
    if (!info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        throw DataError(sqlErrorText(info.lastError()));
    while (info.next())
        if (info.value(1).toString().compare(QLatin1String("id"), Qt::CaseInsensitive) == 0)
            return info.value(5).toInt() == 1
                   && info.value(2).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    return false;
}

// Every index the program's lookups need; those already there stay.
void addIndexes(QSqlDatabase &db)
{
    for (const QString &index : indexStatements())
        exec(db, index);
    for (const KeyedIndex &index : keyedIndexes())
        if (idIsRowNumber(db, index.table))
            exec(db, index.sql);
}

// A connection of our own to one file, closed again when done, so creating
// or upgrading never disturbs the program's connection. It is set up as the
// program's own (busy timeout, functions) but keeps the file's journal mode;
// its failures are DataErrors.
class ScopedConnection {
public:
    explicit ScopedConnection(const QString &path, OpenMode mode = OpenMode::KeepJournal)
    {
        try {
            // Read-only never creates the file when it has just gone.
            m_connection.open(Connection::dataSourceItem(path), mode);
        } catch (const DbError &e) {
            throw DataError(e.description());
        }
    }
    ~ScopedConnection()
    {
        QSqlDatabase db = m_connection.database();
        if (db.isOpen())
            db.rollback(); // no-op unless a failure left one open
    }
    QSqlDatabase db() const { return m_connection.database(); }
    Connection &connection() { return m_connection; }

private:
    Connection m_connection;
};

void begin(QSqlDatabase &db)
{
    if (!db.transaction())
        throw DataError(sqlErrorText(db.lastError()));
}

void commit(QSqlDatabase &db)
{
    if (!db.commit())
        throw DataError(sqlErrorText(db.lastError()));
}

void setUserVersion(QSqlDatabase &db, int version)
{
    exec(db, QStringLiteral("PRAGMA user_version = %1").arg(version));
}

void removeFileAndJournal(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// A file of this process's own beside path, its name reserved by creating it
// empty (process id and random letters), so two programs never share one.
// Removed with its journal when dropped, unless kept.
class OwnFile {
public:
    OwnFile(const QString &path, const QString &kind)
    {
        QTemporaryFile file(QStringLiteral("%1.%2-XXXXXX.%3")
                                .arg(path)
                                .arg(QCoreApplication::applicationPid())
                                .arg(kind));
        file.setAutoRemove(false);
        if (!file.open())
            throw DataError(QStringLiteral("无法在数据文件夹中建立临时文件 %1：\n%2")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
        m_path = file.fileName();
    }
    ~OwnFile()
    {
        if (!m_path.isEmpty())
            removeFileAndJournal(m_path);
    }
    OwnFile(const OwnFile &) = delete;
    OwnFile &operator=(const OwnFile &) = delete;

    const QString &path() const { return m_path; }
    // The file now lives on under another name.
    void keep() { m_path.clear(); }

private:
    QString m_path;
};

[[noreturn]] void cannotPlace(const QString &path, const QString &why)
{
    throw DataError(QStringLiteral("无法建立数据库文件 %1：\n%2").arg(QDir::toNativeSeparators(path), why));
}

// Takes away an empty file standing at path, never a database: it is renamed
// to a name of our own first and removed only when it is still empty there;
// a database another program put in place meanwhile goes back.
void dropEmptyFile(const QString &path)
{
    OwnFile aside(path, QStringLiteral("empty"));
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside.path()).constData()) != 0) {
        if (errno == ENOENT)
            return;   // someone else took it away
        cannotPlace(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    bool database = true;   // a file that cannot be read is kept as well
    try {
        database = holdsTables(aside.path());
    } catch (const DataError &) {
    }
    if (!database)
        return;   // removed with `aside`
    QString why;
    if (moveWithoutReplacing(aside.path(), path, &why) != MoveResult::Moved) {
        // Nothing is lost: the database keeps the name it has now.
        const QString kept = aside.path();
        aside.keep();
        cannotPlace(path, QStringLiteral("另一个程序的数据库已改名为 %1。%2")
                              .arg(QDir::toNativeSeparators(kept), why));
    }
    aside.keep();
}

// Moves the finished new database into place. False when another program's
// database is there: it won the race.
bool placeNewDatabase(OwnFile &built, const QString &path)
{
    // An empty file in the way is taken away; a few rounds cover another
    // program doing the same at the same moment.
    for (int round = 0; round < 5; ++round) {
        QString why;
        switch (moveWithoutReplacing(built.path(), path, &why)) {
        case MoveResult::Moved:
            built.keep();
            return true;
        case MoveResult::Failed:
            cannotPlace(path, why);
        case MoveResult::TargetExists:
            break;
        }
        if (holdsTables(path))
            return false;
        dropEmptyFile(path);
    }
    cannotPlace(path, QStringLiteral("数据文件夹中的文件一直在变化。"));
}

// Builds a new database beside path and moves it into place. False when
// another program's database took the place first; nothing of ours stays.
bool createDatabase(const QString &path, const QString &seedFile, int targetVersion,
                    const NewDatabaseHooks &hooks)
{
    // Read the seed file first: a broken file stops before anything is written.
    const QList<SeedBlock> seed = readSeedFile(seedFile);
    OwnFile built(path, QStringLiteral("new"));
    // Made owner-only, as every temporary file; the database is as shared
    // as the officer's umask shares new files (never with other users), so
    // that colleagues of the data folder's group can open it.
    setNewDatabaseMode(built.path());
    {
        ScopedConnection connection(built.path());
        QSqlDatabase db = connection.db();
        begin(db);
        createSchema(db, targetVersion);
        insertSeedRows(db, seed);
        if (hooks.fill)
            hooks.fill(connection.connection());
        commit(db);
    }
    if (hooks.beforePlacing)
        hooks.beforePlacing();
    return placeNewDatabase(built, path);
}

// The tables every database of this program has held since its first
// version: the accidents and their parties.
const char *const kCoreTables[] = {"sgxxzb", "sgdsrb"};

// How many of names the file's tables are (names in lower case).
int countTablesNamed(Connection &connection, const QVariantList &names)
{
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    try {
        return connection
            .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"
                                   " AND lower(name) IN (%1)")
                        .arg(marks.join(QLatin1Char(','))),
                    names)
            .toInt();
    } catch (const DbError &e) {
        throw DataError(e.description());
    }
}

// Another program's SQLite file under our name is left as it is: tables are
// added only to a file that holds our core tables (or none at all). A table
// named like one of ours beside another program's tables does not make the
// file ours.
void refuseForeignDatabase(const QString &path)
{
    QVariantList core;
    for (const char *name : kCoreTables)
        core << QString::fromLatin1(name);
    ScopedConnection connection(path, OpenMode::ReadOnly);
    if (countTablesNamed(connection.connection(), core) == core.size())
        return;
    QVariantList ours;
    for (const QString &name : tableNames())
        ours << name.toLower();
    const QString native = QDir::toNativeSeparators(path);
    if (countTablesNamed(connection.connection(), ours) == 0)
        throw ForeignDatabase(QStringLiteral("%1 不是本程序的数据库：其中的数据表都不是本程序的，"
                                             "可能是另一个程序的数据库。本程序没有改动它。")
                                  .arg(native));
    throw ForeignDatabase(QStringLiteral("%1 不是本程序的数据库：其中虽有与本程序同名的数据表，"
                                         "却没有本程序的事故表和当事人表（sgxxzb、sgdsrb），"
                                         "可能是另一个程序的数据库。本程序没有改动它。")
                              .arg(native));
}

} // namespace

int schemaVersion()
{
    return int(upgradeSteps().size());
}

const std::vector<UpgradeStep> &upgradeSteps()
{
    // Version 0 is a file without a version stamp (tables made before the
    // program numbered its schema); the first step completes it.
    static const std::vector<UpgradeStep> steps{
        {0, QStringLiteral("add the tables, columns and indexes of the first schema"),
         [](QSqlDatabase &db) { addMissingSchema(db); }},
        {1, QStringLiteral("add the index of the termination numbers"),
         [](QSqlDatabase &db) { addIndexes(db); }},
        // The views are rebuilt after every upgrade; nothing else changes.
        {2, QStringLiteral("let the statistics views read the accident date without its index"),
         [](QSqlDatabase &) {}},
        {3, QStringLiteral("add the mediation-agreement receipt of other casualties"),
         [](QSqlDatabase &db) { addMissingSchema(db); }},
        // The site record keeps its unprinted notes apart from the
        // mediation record's rest (qmbbzs), so neither destroys the other.
        {4, QStringLiteral("add the site record's own rest of notes"),
         [](QSqlDatabase &db) { addMissingSchema(db); }},
        {5, QStringLiteral("add the covering indexes of the party statistics and the code look-ups"),
         [](QSqlDatabase &db) { addIndexes(db); }},
        {6, QStringLiteral("let the party statistics read the cases by date from an index and give the stored codes"),
         [](QSqlDatabase &db) { addIndexes(db); }},
        // The views are rebuilt after every upgrade; nothing else changes.
        {7, QStringLiteral("give the casualty list its accident time as a date again"),
         [](QSqlDatabase &) {}},
    };
    return steps;
}

void createSchema(QSqlDatabase &db, int version)
{
    for (const TableDef &table : tables())
        exec(db, createTableSql(table));
    addIndexes(db);
    for (const ViewDef &view : views())
        exec(db, createViewSql(view));
    setUserVersion(db, version);
}

void addMissingSchema(QSqlDatabase &db)
{
    QSet<QString> existing;
    for (const QString &name : db.tables(QSql::Tables))
        existing.insert(name.toLower());
    for (const TableDef &table : tables()) {
        if (!existing.contains(table.name.toLower())) {
            exec(db, createTableSql(table));
            continue;
        }
        QSet<QString> have;
        QSqlQuery info(db);
        if (!info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table.name)))
            throw DataError(sqlErrorText(info.lastError()));
        while (info.next())
            have.insert(info.value(1).toString().toLower());
        for (const ColumnDef &column : table.columns) {
            if (have.contains(column.name.toLower()))
                continue;
            // An autonumber cannot be added to a table that exists; such a
            // table keeps SQLite's own rowid as its key.
            if (column.type == ColumnType::AutoId)
                continue;
            exec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                         .arg(table.name, column.name, declaredType(column.type)));
        }
    }
    addIndexes(db);
}

void rebuildViews(QSqlDatabase &db)
{
    for (const ViewDef &view : views()) {
        exec(db, QStringLiteral("DROP VIEW IF EXISTS %1").arg(view.name));
        exec(db, createViewSql(view));
    }
}

int userVersion(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        throw DataError(sqlErrorText(query.lastError()));
    return query.value(0).toInt();
}

void upgradeSchema(QSqlDatabase &db, const std::vector<UpgradeStep> &steps, int targetVersion)
{
    int version = userVersion(db);
    if (version > targetVersion)
        throw DataError(QStringLiteral("数据库文件的版本（%1）比本程序（%2）新，请使用新版程序。")
                            .arg(version)
                            .arg(targetVersion));
    if (version == targetVersion)
        return;
    begin(db);
    try {
        while (version < targetVersion) {
            auto step = std::find_if(steps.begin(), steps.end(),
                                     [version](const UpgradeStep &s) { return s.fromVersion == version; });
            if (step == steps.end())
                throw DataError(QStringLiteral("缺少从版本 %1 升级的步骤").arg(version));
            step->apply(db);
            ++version;
        }
        rebuildViews(db);
        setUserVersion(db, targetVersion);
        commit(db);
    } catch (...) {
        db.rollback();
        throw;
    }
}

bool holdsTables(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // An empty file without journals is no database; with one, SQLite decides.
    if (info.size() == 0 && !QFileInfo::exists(path + QStringLiteral("-wal"))
        && !QFileInfo::exists(path + QStringLiteral("-journal")))
        return false;
    ScopedConnection connection(path, OpenMode::ReadOnly);
    try {
        return connection.connection()
                   .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"))
                   .toInt()
               > 0;
    } catch (const DbError &e) {
        throw DataError(e.description());
    }
}

EnsureResult ensureDatabase(const QString &path, const QString &seedFile,
                            const NewDatabaseHooks &hooks)
{
    return ensureDatabase(path, seedFile, upgradeSteps(), schemaVersion(), hooks);
}

EnsureResult ensureDatabase(const QString &path, const QString &seedFile,
                            const std::vector<UpgradeStep> &steps, int targetVersion,
                            const NewDatabaseHooks &hooks)
{
    if (!holdsTables(path) && createDatabase(path, seedFile, targetVersion, hooks))
        return EnsureResult::Created;
    // An existing database, or the one another program has just made.
    refuseForeignDatabase(path);
    // Before the first connection that writes: journals a start on a
    // read-only file left read-only would refuse every save.
    grantDatabaseAccessToJournals(path);
    ScopedConnection connection(path);
    QSqlDatabase db = connection.db();
    const bool older = userVersion(db) < targetVersion;
    upgradeSchema(db, steps, targetVersion);
    return older ? EnsureResult::Upgraded : EnsureResult::Opened;
}

} // namespace tv::data
