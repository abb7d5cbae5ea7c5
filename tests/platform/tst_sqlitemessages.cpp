// The engine's failures as the user reads them: a Chinese sentence, then the
// engine's own text for support (not for a refused value nor a file that
// refuses writing: the sentence says all).
#include "common/testregistry.h"
#include "platform/connection.h"
#include "platform/sqlitemessages.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sqlite3.h>

using namespace tv;

namespace {

const char kBusy[] = "数据库正被其他用户或程序使用，请稍后再试。";
const char kDuplicate[] = "所填内容与已有的记录重复，未能保存。";

QStringList linesOf(const DbError &e)
{
    return e.description().split(u'\n');
}

// A table with a unique and a required column, holding the row ('a', 'x').
void createTable(Connection &c, const QString &file)
{
    c.open(file);
    c.execute(QStringLiteral("CREATE TABLE u (k TEXT UNIQUE, n TEXT NOT NULL, b BLOB)"));
    c.execute(QStringLiteral("INSERT INTO u (k, n) VALUES ('a', 'x')"));
}

void insertRow(Connection &c, const QVariant &k, const QVariant &n, const QVariant &b = {})
{
    c.execute(QStringLiteral("INSERT INTO u (k, n, b) VALUES (?, ?, ?)"), {k, n, b});
}

} // namespace

// Makes the engine fail on the file: c is the connection that fails, other
// a second program on the same file.
using Scenario = std::function<void(const QString &file, Connection &c, Connection &other)>;
Q_DECLARE_METATYPE(Scenario)

class SqliteMessagesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    // The table of SQLite's result codes: each gives its sentence as the
    // first line and SQLite's own text for the code as the second.
    void codesGiveChineseFirstLine_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("not a database") << SQLITE_NOTADB << "该文件不是本系统能读取的数据库，或已损坏。";
        QTest::newRow("busy") << SQLITE_BUSY << kBusy;
        QTest::newRow("locked") << SQLITE_LOCKED << kBusy;
        QTest::newRow("busy snapshot") << SQLITE_BUSY_SNAPSHOT << kBusy;
        QTest::newRow("read-only") << SQLITE_READONLY << "数据库文件是只读的，不能保存修改。";
        QTest::newRow("read-only, file moved")
            << SQLITE_READONLY_DBMOVED << "数据库文件已被移走或删除，不能保存修改。";
        QTest::newRow("cannot open") << SQLITE_CANTOPEN << "无法打开数据库文件。";
        QTest::newRow("disk i/o") << SQLITE_IOERR << "读写数据库文件时出错（磁盘读写错误），请检查磁盘或网络连接。";
        QTest::newRow("disk i/o on write")
            << SQLITE_IOERR_WRITE << "读写数据库文件时出错（磁盘读写错误），请检查磁盘或网络连接。";
        QTest::newRow("disk full") << SQLITE_FULL << "磁盘已满，数据未能保存。";
        QTest::newRow("corrupt") << SQLITE_CORRUPT << "数据库文件已损坏。";
        QTest::newRow("no permission") << SQLITE_PERM << "没有访问数据库文件的权限。";
        QTest::newRow("unique key") << SQLITE_CONSTRAINT_UNIQUE << kDuplicate;
        QTest::newRow("primary key") << SQLITE_CONSTRAINT_PRIMARYKEY << kDuplicate;
        QTest::newRow("not null") << SQLITE_CONSTRAINT_NOTNULL << "有必须填写的内容没有填写，未能保存。";
        QTest::newRow("other constraint") << SQLITE_CONSTRAINT << "所填内容不符合数据库的规定，未能保存。";
        QTest::newRow("out of memory") << SQLITE_NOMEM << "内存不足，数据库操作未能完成。";
        QTest::newRow("general") << SQLITE_ERROR << "数据库操作出错。";
        QTest::newRow("unknown code") << 0x7777 << "数据库操作出错。";
    }
    void codesGiveChineseFirstLine()
    {
        QFETCH(int, code);
        QFETCH(QString, sentence);
        const DbError e = sqliteError(nullptr, code, dbeRowNotFound);
        if (isConstraintFailure(code) || (code & 0xff) == SQLITE_READONLY)
            QCOMPARE(linesOf(e), (QStringList{sentence}));
        else
            QCOMPARE(linesOf(e), (QStringList{sentence, QString::fromUtf8(sqlite3_errstr(code))}));
        QCOMPARE(e.sqliteCode(), code);
        QCOMPARE(e.number(), int(dbeRowNotFound));
    }

    // Real failures of the engine, through the connection: the sentence, the
    // engine's message of the failing statement and its extended code.
    void failuresReadInChinese_data()
    {
        QTest::addColumn<Scenario>("failing");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("engineText");
        QTest::addColumn<int>("code");
        QTest::newRow("not a database")
            << Scenario([](const QString &file, Connection &c, Connection &) {
                   QFile f(file);
                   if (f.open(QIODevice::WriteOnly))
                       f.write(QByteArray(4096, 'x'));
                   f.close();
                   c.open(file);
               })
            << "该文件不是本系统能读取的数据库，或已损坏。" << "file is not a database" << SQLITE_NOTADB;
        QTest::newRow("busy")
            << Scenario([](const QString &file, Connection &c, Connection &other) {
                   createTable(c, file);
                   other.open(file);
                   other.beginTrans();   // holds the write lock
                   c.execute(QStringLiteral("PRAGMA busy_timeout=0"));
                   insertRow(c, QStringLiteral("b"), QStringLiteral("y"));
               })
            << kBusy << "database is locked" << SQLITE_BUSY;
        QTest::newRow("read-only")
            << Scenario([](const QString &file, Connection &c, Connection &) {
                   createTable(c, file);
                   c.execute(QStringLiteral("PRAGMA query_only=1"));
                   insertRow(c, QStringLiteral("b"), QStringLiteral("y"));
               })
            << "数据库文件“%1”是只读的，不能保存修改。" << "" << SQLITE_READONLY;
        // A file that turned read-only meanwhile opens read-only when the
        // program connects again, and the save is refused.
        QTest::newRow("reopened read-only")
            << Scenario([](const QString &file, Connection &c, Connection &) {
                   createTable(c, file);
                   c.close();
                   c.open(file, OpenMode::ReadOnly);
                   insertRow(c, QStringLiteral("b"), QStringLiteral("y"));
               })
            << "数据库文件“%1”是只读的，不能保存修改。" << "" << SQLITE_READONLY;
        QTest::newRow("disk full")
            << Scenario([](const QString &file, Connection &c, Connection &) {
                   createTable(c, file);
                   c.execute(QStringLiteral("PRAGMA max_page_count=%1")
                                 .arg(c.scalar(QStringLiteral("PRAGMA page_count")).toInt()));
                   insertRow(c, QStringLiteral("b"), QStringLiteral("y"), QByteArray(64 * 1024, 'z'));
               })
            << "磁盘已满，数据未能保存。" << "database or disk is full" << SQLITE_FULL;
        QTest::newRow("unique key")
            << Scenario([](const QString &file, Connection &c, Connection &) {
                   createTable(c, file);
                   insertRow(c, QStringLiteral("a"), QStringLiteral("y"));
               })
            << kDuplicate << "" << SQLITE_CONSTRAINT_UNIQUE;
        QTest::newRow("not null")
            << Scenario([](const QString &file, Connection &c, Connection &) {
                   createTable(c, file);
                   insertRow(c, QStringLiteral("b"), QVariant());
               })
            << "有必须填写的内容没有填写，未能保存。" << "" << SQLITE_CONSTRAINT_NOTNULL;
        QTest::newRow("no table")
            << Scenario([](const QString &file, Connection &c, Connection &) {
                   createTable(c, file);
                   c.scalar(QStringLiteral("SELECT * FROM nosuch"));
               })
            << "数据库操作出错。" << "no such table: nosuch" << SQLITE_ERROR;
    }
    void failuresReadInChinese()
    {
        QFETCH(Scenario, failing);
        QFETCH(QString, sentence);
        QFETCH(QString, engineText);
        QFETCH(int, code);
        Connection other;
        Connection c;
        const QString file = path(QStringLiteral("%1.db").arg(QTest::currentDataTag()));
        sentence.replace(QStringLiteral("%1"), QDir::toNativeSeparators(file));
        try {
            failing(file, c, other);
            QFAIL("no error");
        } catch (const DbError &e) {
            // A refused value and a file refusing writing read as the
            // sentence alone, without the engine's English.
            QCOMPARE(linesOf(e), engineText.isEmpty() ? (QStringList{sentence}) : (QStringList{sentence, engineText}));
            QCOMPARE(e.sqliteCode(), code);
        }
        if (other.inTransaction())
            other.rollbackTrans();
    }

    // A file that is no database at all cannot even be opened.
    void unopenableFileNamesThePath()
    {
        try {
            Connection c;
            c.open(m_dir.path());   // a folder
            c.scalar(QStringLiteral("SELECT 1"));
            QFAIL("opened");
        } catch (const DbError &e) {
            const QStringList lines = linesOf(e);
            QCOMPARE(lines.size(), 2);
            QCOMPARE(lines.first(),
                     QStringLiteral("无法打开数据库文件：%1").arg(QDir::toNativeSeparators(m_dir.path())));
            QCOMPARE(e.sqliteCode() & 0xff, SQLITE_CANTOPEN);
        }
    }

    // A data folder that cannot be written makes SQLite call the database
    // read-only (it cannot make its journal there). The sentence names the
    // folder of the file that failed, not the file; a read-only file keeps
    // its own sentence. (Permission bits do not bind the tests' superuser,
    // so the connection's real handle is given the code the engine returns.)
    void readOnlyFolderIsNamed_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("sentence");   // %1: the folder
        QTest::newRow("folder not writable")
            << SQLITE_READONLY_DIRECTORY
            << "数据库所在的文件夹“%1”不能写入，数据库无法读取或保存修改。请让系统管理员开放该文件夹的写入权限。";
        QTest::newRow("file not writable") << SQLITE_READONLY << "数据库文件“%1/woktsg.mdb”是只读的，不能保存修改。";
    }
    void readOnlyFolderIsNamed()
    {
        QFETCH(int, code);
        QFETCH(QString, sentence);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("数据"));
        QVERIFY(QDir().mkpath(folder));
        Connection c;
        c.open(folder + QStringLiteral("/woktsg.mdb"));
        c.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        // The sentence alone: the engine's English says less.
        QCOMPARE(sqliteErrorText(c.handle(), code), sentence.arg(QDir::toNativeSeparators(folder)));
        // Without a file to name, the folder is still what is said.
        if (code == SQLITE_READONLY_DIRECTORY)
            QCOMPARE(linesOf(sqliteError(nullptr, code)).first(),
                     QStringLiteral("数据库所在的文件夹不能写入，数据库无法读取或保存修改。"
                                    "请让系统管理员开放该文件夹的写入权限。"));
    }

    // Failures Qt's SQL layer reports read the same way.
    void qtSqlFailuresReadInChinese()
    {
        const QSqlError error(QStringLiteral("Unable to fetch row"),
                              QStringLiteral("file is not a database"),
                              QSqlError::StatementError, QString::number(SQLITE_NOTADB));
        const DbError e = sqlError(error);
        QCOMPARE(linesOf(e), (QStringList{"该文件不是本系统能读取的数据库，或已损坏。",
                                          "file is not a database"}));
        QCOMPARE(e.sqliteCode(), SQLITE_NOTADB);
        const QSqlError duplicate(QStringLiteral("Unable to fetch row"),
                                  QStringLiteral("UNIQUE constraint failed: sgxxzb.sgbh"),
                                  QSqlError::StatementError, QString::number(SQLITE_CONSTRAINT_UNIQUE));
        QCOMPARE(linesOf(sqlError(duplicate)), (QStringList{QString::fromUtf8(kDuplicate)}));
        // Without a code of the engine only the general sentence is true.
        QCOMPARE(sqlErrorText(QSqlError(QStringLiteral("Driver not loaded"), QString(),
                                        QSqlError::ConnectionError)),
                 QStringLiteral("数据库操作出错。\nDriver not loaded"));
    }
};

TV_REGISTER_TEST(SqliteMessagesTest)
#include "tst_sqlitemessages.moc"
