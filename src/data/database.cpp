#include "data/database.h"

#include "data/dataerror.h"
#include "data/schema.h"
#include "data/seedfile.h"
#include "data/views.h"

#include <QAtomicInt>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace tv::data {

namespace {

void exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw DataError(QStringLiteral("%1\n%2").arg(query.lastError().text(), sql));
}

// A connection of our own to one file, removed again when done, so creating
// or upgrading never disturbs the program's connection.
class ScopedConnection {
public:
    explicit ScopedConnection(const QString &path)
    {
        static QAtomicInt counter;
        m_name = QStringLiteral("tv-data-%1").arg(counter.fetchAndAddRelaxed(1));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (!db.open()) {
            const QString why = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw DataError(QStringLiteral("无法打开数据库 %1：%2").arg(path, why));
        }
    }
    ~ScopedConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen()) {
                db.rollback(); // no-op unless a failure left one open
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

void begin(QSqlDatabase &db)
{
    if (!db.transaction())
        throw DataError(db.lastError().text());
}

void commit(QSqlDatabase &db)
{
    if (!db.commit())
        throw DataError(db.lastError().text());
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
         [](QSqlDatabase &db) {
             for (const QString &index : indexStatements())
                 exec(db, index);
         }},
        // The site record keeps its unprinted notes apart from the
        // mediation record's rest (qmbbzs), so neither destroys the other.
        {2, QStringLiteral("add the site record's own rest of notes"),
         [](QSqlDatabase &db) {
             // A file completed by the first step has the column already.
             QSqlQuery info(db);
             if (!info.exec(QStringLiteral("PRAGMA table_info(sgxxzb)")))
                 throw DataError(info.lastError().text());
             while (info.next())
                 if (info.value(1).toString().compare(QLatin1String("kcqmbbzs"), Qt::CaseInsensitive) == 0)
                     return;
             exec(db, QStringLiteral("ALTER TABLE sgxxzb ADD COLUMN kcqmbbzs TEXT"));
         }},
    };
    return steps;
}

void createSchema(QSqlDatabase &db, int version)
{
    for (const TableDef &table : tables())
        exec(db, createTableSql(table));
    for (const QString &index : indexStatements())
        exec(db, index);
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
            throw DataError(info.lastError().text());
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
    for (const QString &index : indexStatements())
        exec(db, index);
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
        throw DataError(query.lastError().text());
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

EnsureResult ensureDatabase(const QString &path, const QString &seedFile)
{
    return ensureDatabase(path, seedFile, upgradeSteps(), schemaVersion());
}

EnsureResult ensureDatabase(const QString &path, const QString &seedFile,
                            const std::vector<UpgradeStep> &steps, int targetVersion)
{
    if (QFileInfo::exists(path)) {
        ScopedConnection connection(path);
        QSqlDatabase db = connection.db();
        const bool older = userVersion(db) < targetVersion;
        upgradeSchema(db, steps, targetVersion);
        return older ? EnsureResult::Upgraded : EnsureResult::Opened;
    }

    // Read the seed file first: a broken file stops before anything is written.
    const QList<SeedBlock> seed = readSeedFile(seedFile);

    const QString temporary = path + QStringLiteral(".new");
    removeFileAndJournal(temporary);
    try {
        {
            ScopedConnection connection(temporary);
            QSqlDatabase db = connection.db();
            begin(db);
            createSchema(db, targetVersion);
            insertSeedRows(db, seed);
            commit(db);
        }
        if (!QFile::rename(temporary, path))
            throw DataError(QStringLiteral("无法建立数据库文件 %1").arg(path));
    } catch (...) {
        removeFileAndJournal(temporary);
        throw;
    }
    return EnsureResult::Created;
}

} // namespace tv::data
