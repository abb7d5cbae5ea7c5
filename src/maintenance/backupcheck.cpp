/*
 * Vets a chosen file as a restore source, opening it read-only and throwing DbError with a user
 * message at the first failure. openCandidate settles what the file system alone can show, and
 * every later query runs inside readCandidate, which turns a SQLite failure into either "not ours"
 * or "damaged". The whole-database check looks at the tables, then the version, then integrity;
 * the one-table check adds the columns and hands back those to copy. checkCompleteSchema works on
 * a database that is already open, and its query errors pass through unchanged.
 */
#include "maintenance/backupcheck.h"

#include "data/database.h"
#include "data/schema.h"
#include "maintenance/sqlitefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <memory>

namespace tv {

namespace {
// SQLite's result code for a file that is not a database.
constexpr int kSqliteNotADatabase = 26;

// Paths in messages use the platform's own separators.
QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// why is appended right after the standard sentence, and is empty unless a reason is given.
[[noreturn]] void notOurs(const QString &path, const QString &why = QString())
{
    throw DbError(QStringLiteral("《%1》不是本系统的数据库备份文件%2，不能用它恢复。").arg(shown(path), why),
                  meNotOurs);
}

// Opens a file someone chose, refusing what is plainly no database before
// SQLite is asked: missing, unreadable, empty, or without SQLite's header.
std::unique_ptr<SqliteFile> openCandidate(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw DbError(QStringLiteral("找不到备份文件《%1》。").arg(shown(path)), meCantOpen);
    if (!info.isFile() || !info.isReadable())
        throw DbError(QStringLiteral("不能读取备份文件《%1》。").arg(shown(path)), meCantOpen);
    // An empty file is reported as holding no data rather than as damaged, with the code
    // meNotOurs.
    if (info.size() == 0)
        throw DbError(QStringLiteral("备份文件《%1》是空文件，其中没有任何数据，不能用它恢复。").arg(shown(path)),
                      meNotOurs);
    if (!hasSqliteHeader(path))
        notOurs(path);
    try {
        // When opening fails, the error is rethrown as meCantOpen, with SQLite's description on a
        // second line.
        return std::make_unique<SqliteFile>(path, SqliteFile::Mode::ReadOnly);
    } catch (const DbError &e) {
        throw DbError(QStringLiteral("不能打开备份文件《%1》。\n%2").arg(shown(path), e.description()),
                      meCantOpen);
    }
}

// One read of the candidate: a file SQLite cannot read as a database is
// refused as not ours, any other failure as damaged.
template <class Fn>
auto readCandidate(const QString &path, Fn fn)
{
    try {
        return fn();
    } catch (const DbError &e) {
        // Only this code counts as another kind of file; every other error, such as an I/O error
        // or a malformed page, is reported as damage with meCorrupt.
        if (e.number() == kSqliteNotADatabase)
            notOurs(path);
        throw DbError(QStringLiteral("备份文件《%1》已损坏，不能用它恢复。\n%2").arg(shown(path), e.description()),
                      meCorrupt);
    }
}

// Names are folded to lower case so that a table or column spelt in different case still counts as
// present.
QSet<QString> lowerNames(const QStringList &names)
{
    QSet<QString> set;
    for (const QString &n : names)
        set.insert(n.toLower());
    return set;
}

QSet<QString> tablesOf(SqliteFile &db)
{
    // Only tables of the main schema are listed; views and indexes do not count.
    return lowerNames(db.column(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type='table'")));
}

QStringList missingColumns(SqliteFile &db, const data::TableDef &table)
{
    // The table name is bound as a parameter, and a table that does not exist yields no rows, so
    // every column is reported missing.
    const QSet<QString> have =
        lowerNames(db.column(QStringLiteral("SELECT name FROM pragma_table_info(?, 'main')"), {table.name}));
    QStringList missing;
    for (const data::ColumnDef &c : table.columns)
        if (!have.contains(c.name.toLower()))
            missing << c.name;
    return missing;
}

QStringList missingTables(SqliteFile &db)
{
    const QSet<QString> have = tablesOf(db);
    QStringList missing;
    for (const data::TableDef &t : data::tables())
        if (!have.contains(t.name.toLower()))
            missing << t.name;
    return missing;
}

// "a、b、c" with at most a few names, so the message stays short.
QString nameList(const QStringList &names)
{
    constexpr int kShown = 5;
    // For example, seven names give the first five joined by 、 followed by "等 7 个".
    QString text = names.mid(0, kShown).join(QStringLiteral("、"));
    if (names.size() > kShown)
        text += QStringLiteral("等 %1 个").arg(names.size());
    return text;
}

// The backup's schema version; a newer one than the program's is refused.
int checkVersion(SqliteFile &db, const QString &path)
{
    const int version =
        readCandidate(path, [&] { return db.scalar(QStringLiteral("PRAGMA user_version")).toInt(); });
    // A version equal to or older than the program's passes, and it is returned so the one-table
    // check can judge missing columns.
    if (version > data::schemaVersion())
        throw DbError(QStringLiteral("备份文件《%1》由较新版本的程序建立（数据库版本 %2，本程序为 %3），"
                                     "本程序不能用它恢复，请使用新版程序。")
                          .arg(shown(path))
                          .arg(version)
                          .arg(data::schemaVersion()),
                      meRefused);
    return version;
}

void checkIntegrity(SqliteFile &db, const QString &path)
{
    const QString result = readCandidate(path, [&] { return db.integrityCheck(); });
    // Anything other than the exact text "ok" is taken as failing the check.
    if (result != QLatin1String("ok"))
        throw DbError(QStringLiteral("备份文件《%1》已损坏，未通过完整性检查，不能用它恢复。").arg(shown(path)),
                      meCorrupt);
}
} // namespace

void checkRestorableDatabase(const QString &path)
{
    const std::unique_ptr<SqliteFile> db = openCandidate(path);
    // The tables first: another program's database is named as such,
    // whatever its version stamp says.
    const QStringList missing = readCandidate(path, [&] { return missingTables(*db); });
    // A file with none of the program's tables is refused without a list; one with some of them
    // missing, say 3 of 10, names the missing ones.
    if (missing.size() == int(data::tables().size()))
        notOurs(path);
    if (!missing.isEmpty())
        notOurs(path, QStringLiteral("（缺少数据表 %1）").arg(nameList(missing)));
    // Version and integrity are checked only after the tables have shown the file to be this
    // program's.
    checkVersion(*db, path);
    checkIntegrity(*db, path);
}

QStringList checkRestorableTable(const QString &path, const data::TableDef &table)
{
    const std::unique_ptr<SqliteFile> db = openCandidate(path);
    // The table is looked up by its lower-cased name among the file's tables.
    if (!readCandidate(path, [&] { return tablesOf(*db); }).contains(table.name.toLower()))
        throw DbError(QStringLiteral("备份文件《%1》中没有数据表《%2》，不能用它恢复。").arg(shown(path), table.name),
                      meNotOurs);
    const int version = checkVersion(*db, path);
    // With a schema version of 5 and a table of 8 columns: a version-3 backup missing 2 columns
    // passes and gives 6 to copy; missing all 8 is refused; a version-5 backup missing 1 is
    // refused.
    const QStringList missing = readCandidate(path, [&] { return missingColumns(*db, table); });
    // A backup of an older version lacks the columns added since: they stay
    // empty. In a backup of this version a missing column means another table.
    if (!missing.isEmpty() && (version >= data::schemaVersion() || size_t(missing.size()) == table.columns.size()))
        throw DbError(QStringLiteral("备份文件《%1》中的数据表《%2》缺少本系统的字段 %3，不能用它恢复。")
                          .arg(shown(path), table.name, nameList(missing)),
                      meNotOurs);
    checkIntegrity(*db, path);
    // The columns come back in the program's order, leaving out only those missing from the
    // backup.
    QStringList columns;
    for (const data::ColumnDef &c : table.columns)
        if (!missing.contains(c.name))
            columns << c.name;
    return columns;
}

void checkCompleteSchema(SqliteFile &db)
{
    // A missing table is listed by its name alone; its columns are not queried.
    QStringList missing = missingTables(db);
    for (const data::TableDef &t : data::tables())
        if (!missing.contains(t.name))
            for (const QString &c : missingColumns(db, t))
                missing << t.name + QLatin1Char('.') + c;
    // Each missing column is reported as table.column in the same short list.
    if (!missing.isEmpty())
        throw DbError(QStringLiteral("数据库《%1》缺少本系统的数据表或字段 %2。")
                          .arg(shown(db.path()), nameList(missing)),
                      meNotOurs);
}

} // namespace tv
