#include "common/interruptedsave.h"
#include "common/testregistry.h"
#include "platform/connection.h"
#include "platform/databasefiles.h"
#include "platform/filelock.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <thread>

using namespace tv;

class ConnectionTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Every database lives in the test case's temporary folder, which QTemporaryDir removes when
    // it is destroyed.
    QString dbPath(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void pathComesFromConnectionString_data()
    {
        QTest::addColumn<QString>("connectionString");
        QTest::addColumn<QString>("path");
        // The path is the value of the Data Source item, its key matched in any case and the value
        // trimmed; quotes let it hold ';', and a doubled quote inside stands for one.
        QTest::newRow("provider and source")
            << "PROVIDER=Microsoft.Jet.OLEDB.3.51;Data Source=/data/woktsg.mdb" << "/data/woktsg.mdb";
        QTest::newRow("key in any case, blanks")
            << "Provider=x; data source = /d/a b.mdb ;" << "/d/a b.mdb";
        QTest::newRow("quoted path") << "Data Source=\"/d/x;y.mdb\"" << "/d/x;y.mdb";
        // Text with no key=value item is taken whole and trimmed as a bare path, even when it
        // holds '=' or ';' as in the last row.
        QTest::newRow("bare path") << "  /data/woktsg.mdb " << "/data/woktsg.mdb";
        // Items without a Data Source give an empty path.
        QTest::newRow("no source") << "PROVIDER=Microsoft.Jet.OLEDB.3.51" << "";
        // A single quote is not a quoting character here and stays in the path.
        QTest::newRow("quote inside a path") << "Data Source=/home/o'brien/woktsg.mdb;" << "/home/o'brien/woktsg.mdb";
        QTest::newRow("doubled quotes") << "Data Source=\"/a/\"\"x\"\";'y'.mdb\";Mode=1" << "/a/\"x\";'y'.mdb";
        QTest::newRow("bare path holding '=' and ';'") << "/a=b;c/woktsg.mdb" << "/a=b;c/woktsg.mdb";
    }
    void pathComesFromConnectionString()
    {
        QFETCH(QString, connectionString);
        QFETCH(QString, path);
        QCOMPARE(Connection::pathFromConnectionString(connectionString), path);
    }

    // The item the program writes for a database gives back its path as it
    // is, whatever characters the folders' names hold.
    void dataSourceItemKeepsThePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "/home/警官/tollvane/woktsg.mdb";
        QTest::newRow("';'") << "/home/a;b/woktsg.mdb";
        QTest::newRow("single quote") << "/home/o'brien/woktsg.mdb";
        QTest::newRow("leading quote") << "'/x/woktsg.mdb";
        QTest::newRow("double quotes and '='") << "/srv/\"共享\"=1;'x'/woktsg.mdb";
        // Blanks at the ends must survive, although an unquoted value is trimmed when read.
        QTest::newRow("blanks at the ends") << " /srv/交通 事故 ";
    }
    void dataSourceItemKeepsThePath()
    {
        QFETCH(QString, path);
        // The item must read back to the same path both amid other items and alone, whatever
        // quotes, ';', '=' or Chinese the folders hold.
        const QString item = Connection::dataSourceItem(path);
        QCOMPARE(Connection::pathFromConnectionString(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.3.51;") + item
                                                      + QStringLiteral(";")),
                 path);
        QCOMPARE(Connection::pathFromConnectionString(item), path);
    }

    void networkFileSystemsAreKnown_data()
    {
        QTest::addColumn<qulonglong>("fsType");
        QTest::addColumn<bool>("network");
        // isNetworkFsType decides from the type number alone, so it is tested without any mount;
        // the rows pair shares that must count as network with local file systems that must not.
        QTest::newRow("nfs") << qulonglong(0x6969) << true;
        QTest::newRow("cifs") << qulonglong(0xFF534D42) << true;
        QTest::newRow("smb2") << qulonglong(0xFE534D42) << true;
        QTest::newRow("smb") << qulonglong(0x517B) << true;
        QTest::newRow("ext4") << qulonglong(0xEF53) << false;
        QTest::newRow("tmpfs") << qulonglong(0x01021994) << false;
        QTest::newRow("btrfs") << qulonglong(0x9123683E) << false;
    }
    void networkFileSystemsAreKnown()
    {
        QFETCH(qulonglong, fsType);
        QFETCH(bool, network);
        QCOMPARE(Connection::isNetworkFsType(static_cast<unsigned long>(fsType)), network);
    }

    void localFileUsesWalAndWaitsWhenBusy()
    {
        QVERIFY(!Connection::isOnNetworkFileSystem(dbPath("wal.db")));
        Connection c;
        // The provider item plays no part; databasePath must be the Data Source path.
        c.open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.3.51;Data Source=") + dbPath("wal.db"));
        QVERIFY(c.isOpen());
        QCOMPARE(c.databasePath(), dbPath("wal.db"));
        // A local file gets WAL journaling, a 5000 ms busy timeout and enforced foreign keys.
        QCOMPARE(c.journalMode(), QStringLiteral("wal"));
        QCOMPARE(c.scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), 5000);
        QCOMPARE(c.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    }

    void openFailsReadably()
    {
        Connection c;
        try {
            c.open(m_dir.filePath(QStringLiteral("no/such/folder/x.mdb")));
            QFAIL("opened");
        } catch (const DbError &e) {
            // The description is in Chinese and begins by saying the folder holding the database
            // file cannot be found.
            QVERIFY(e.description().startsWith(QStringLiteral("找不到数据库文件所在的文件夹")));
        }
        QVERIFY(!c.isOpen());
        // A connection string with no Data Source cannot be opened and throws DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, c.open(QStringLiteral("PROVIDER=x")));
        // Never opened: on-demand opening has nothing to open.
        QVERIFY_THROWS_EXCEPTION(DbError, c.execute(QStringLiteral("SELECT 1")));
    }

    void closedConnectionOpensOnDemand()
    {
        Connection c;
        c.open(dbPath("demand.db"));
        c.execute(QStringLiteral("CREATE TABLE t (a TEXT)"));
        c.close();
        QVERIFY(!c.isOpen());
        // execute on a closed connection reopens the same file with the same WAL setup, then
        // returns the number of rows changed.
        QCOMPARE(c.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {QStringLiteral("x")}), 1);
        QVERIFY(c.isOpen());
        QCOMPARE(c.journalMode(), QStringLiteral("wal"));
    }

    void valuesAreBoundNotSpliced()
    {
        Connection c;
        c.open(dbPath("bind.db"));
        c.execute(QStringLiteral("CREATE TABLE t (a TEXT, d DATE, n INTEGER, b BOOLEAN)"));
        // Text shaped to break out of a quoted literal must be stored and matched as it is, which
        // holds only when values are bound as parameters.
        const QString nasty = QStringLiteral("x' OR '1'='1");
        c.execute(QStringLiteral("INSERT INTO t VALUES (?,?,?,?)"),
                  {nasty, QDate(2024, 1, 5), 7, true});
        c.execute(QStringLiteral("INSERT INTO t VALUES (?,?,?,?)"),
                  {QStringLiteral(""), QDateTime(QDate(2024, 2, 1), QTime(9, 5, 0)), QVariant(), false});
        c.execute(QStringLiteral("INSERT INTO t VALUES (?,?,?,?)"),
                  {QVariant(), QVariant(), 1, QVariant()});
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM t WHERE a=?"), {nasty}).toInt(), 1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM t WHERE a=?"), {QStringLiteral("x")}).toInt(), 0);
        // Null and the empty text stay apart.
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM t WHERE a=''")).toInt(), 1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM t WHERE a IS NULL")).toInt(), 1);
        // A null QString binds as the empty text, not NULL: a = NULL matches nothing, yet one row
        // is found.
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM t WHERE a=?"), {QString()}).toInt(), 1);
        // Dates are ISO text, booleans 1/0.
        QCOMPARE(c.scalar(QStringLiteral("SELECT d FROM t WHERE n=7")).toString(), QStringLiteral("2024-01-05"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT d FROM t WHERE a=''")).toString(),
                 QStringLiteral("2024-02-01 09:05:00"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT b FROM t WHERE n=7")).toInt(), 1);
        // A range with the next day exclusive catches a time on the last day.
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM t WHERE d>=? AND d<?"),
                          {QDate(2024, 1, 5), QDate(2024, 2, 1).addDays(1)}).toInt(), 2);
        // With the bare last day as upper bound, '2024-02-01 09:05:00' sorts after '2024-02-01'
        // and is left out.
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM t WHERE d>=? AND d<?"),
                          {QDate(2024, 1, 6), QDate(2024, 2, 1)}).toInt(), 0);
    }

    void scalarTellsNoRowFromNull()
    {
        Connection c;
        c.open(dbPath("scalar.db"));
        c.execute(QStringLiteral("CREATE TABLE t (sgbh TEXT)"));
        const QVariant none = c.scalar(QStringLiteral("SELECT sgbh FROM t"));
        // scalar gives an invalid QVariant when the query yields no row and a valid null QVariant
        // when the row's value is NULL.
        QVERIFY(!none.isValid());
        const QVariant null = c.scalar(QStringLiteral("SELECT max(sgbh) FROM t"));
        QVERIFY(null.isValid());
        QVERIFY(null.isNull());
        c.execute(QStringLiteral("INSERT INTO t VALUES ('200400009'),('200400010')"));
        // max over text compares as text, which matches numeric order here only because both case
        // numbers have nine digits.
        QCOMPARE(c.scalar(QStringLiteral("SELECT max(sgbh) FROM t")).toString(), QStringLiteral("200400010"));
    }

    void deleteStarAndValFunction()
    {
        Connection c;
        c.open(dbPath("jet.db"));
        c.execute(QStringLiteral("CREATE TABLE t (sgbh TEXT)"));
        // The SQL val() reads a leading number as the Basic val does: ' 200400015x' gives
        // 200400015 and 'abc' gives 0.
        for (const char *k : {"200400001", "200400020", "200500001", "abc", " 200400015x"})
            c.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {QString::fromLatin1(k)});
        // Three keys fall in the range: 200400001, 200400020 and 200400015x.
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM t WHERE val(sgbh) BETWEEN ? AND ?"),
                          {200400001, 200499999}).toInt(), 3);
        QCOMPARE(c.scalar(QStringLiteral("SELECT val(?)"), {QStringLiteral("-2.5x")}).toDouble(), -2.5);
        QCOMPARE(c.scalar(QStringLiteral("SELECT val(?)"), {QStringLiteral("none")}).toInt(), 0);
        // val(NULL) stays NULL instead of becoming 0.
        QVERIFY(c.scalar(QStringLiteral("SELECT val(NULL)")).isNull());
        // DELETE * FROM is accepted in any case and spacing and runs as a plain DELETE that
        // returns the rows deleted; only 'abc' has val 0.
        QCOMPARE(c.execute(QStringLiteral("DELETE * FROM t WHERE val(sgbh) = 0")), 1);
        QCOMPARE(c.execute(QStringLiteral("delete  *  from t WHERE sgbh=?"), {QStringLiteral("200500001")}), 1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 3);
    }

    void statementErrorsThrow_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("valueCount");
        QTest::addColumn<QString>("words");
        // Each row names a word the error description must contain; the texts for two statements
        // and for a duplicate key are in Chinese.
        QTest::newRow("syntax") << "SELEC 1" << 0 << "syntax";
        QTest::newRow("no table") << "SELECT * FROM nosuch" << 0 << "nosuch";
        // A count mismatch between placeholders and values is an error whose text holds the
        // placeholder count.
        QTest::newRow("too few values") << "SELECT ?, ?" << 1 << "2";
        QTest::newRow("too many values") << "SELECT ?" << 2 << "1";
        QTest::newRow("two statements") << "SELECT 1; SELECT 2" << 0 << "一条";
        QTest::newRow("unique key") << "INSERT INTO u VALUES ('a')" << 0 << "重复";
    }
    void statementErrorsThrow()
    {
        QFETCH(QString, sql);
        QFETCH(int, valueCount);
        QFETCH(QString, words);
        Connection c;
        c.open(dbPath("errors.db"));
        // IF NOT EXISTS and INSERT OR IGNORE let every data row reuse the same file without
        // failing before the statement under test.
        c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS u (k TEXT UNIQUE)"));
        c.execute(QStringLiteral("INSERT OR IGNORE INTO u VALUES ('a')"));
        QVariantList values;
        for (int i = 0; i < valueCount; ++i)
            values << i;
        try {
            c.execute(sql, values);
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY2(e.description().contains(words, Qt::CaseInsensitive), qPrintable(e.description()));
        }
    }

    void transactionsCommitAndRollBack()
    {
        Connection c;
        c.open(dbPath("trans.db"));
        c.execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
        c.beginTrans();
        QVERIFY(c.inTransaction());
        c.execute(QStringLiteral("INSERT INTO t VALUES (1)"));
        // Transactions do not nest: a second beginTrans throws, as commitTrans does with none
        // open.
        QVERIFY_THROWS_EXCEPTION(DbError, c.beginTrans());
        c.rollbackTrans();
        QVERIFY(!c.inTransaction());
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);

        c.beginTrans();
        c.execute(QStringLiteral("INSERT INTO t VALUES (2)"));
        c.commitTrans();
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
        QVERIFY_THROWS_EXCEPTION(DbError, c.commitTrans());

        // Seen from a second connection on the same file.
        Connection other;
        other.open(dbPath("trans.db"));
        // The committed row is visible to a separate connection on the same file.
        QCOMPARE(other.scalar(QStringLiteral("SELECT a FROM t")).toInt(), 2);

        // Closing with a transaction open drops it.
        c.beginTrans();
        c.execute(QStringLiteral("INSERT INTO t VALUES (3)"));
        // close rolls back the open transaction, so the other connection still counts one row.
        c.close();
        QCOMPARE(other.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
        QVERIFY(!c.inTransaction());
    }

    // A program killed in the middle of a save in rollback-journal mode (on
    // a network share) left part of it in the file and its journal beside
    // it. A read-only look lets the engine roll the save back, as any writer
    // would, where it used to be refused as if the file were read-only; a
    // journal whose database is gone never makes the database again.
    void readOnlyLookAfterASaveCutOff_data()
    {
        QTest::addColumn<bool>("databaseGone");
        QTest::newRow("database and its journal") << false;
        QTest::newRow("journal without its database") << true;
    }
    void readOnlyLookAfterASaveCutOff()
    {
        QFETCH(bool, databaseGone);
        const QString path = dbPath(databaseGone ? "cutgone.db" : "cut.db");
        {
            Connection c;
            c.open(path);
            c.execute(QStringLiteral("CREATE TABLE t (a TEXT)"));
            c.execute(QStringLiteral("INSERT INTO t VALUES ('saved before')"));
        }
        // The cut-off save updates the one row and adds 500 rows of 600 hex characters each, so it
        // spans many pages and leaves a journal behind; the helper must return an empty text
        // before the test goes on.
        QCOMPARE(tvtest::cutOffASave(path, QStringLiteral("UPDATE t SET a = 'half done';"
                                                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
                                                          " INSERT INTO t SELECT hex(randomblob(300)) FROM n")),
                 QString());
        if (databaseGone)
            QVERIFY(QFile::remove(path));
        Connection look;
        if (databaseGone) {
            // With the database gone, either the read-only open or its first query must throw, and
            // the journal must not create a new database file.
            QVERIFY_THROWS_EXCEPTION(DbError, {
                look.open(path, OpenMode::ReadOnly);
                look.scalar(QStringLiteral("SELECT count(*) FROM t"));
            });
            QVERIFY(!QFile::exists(path));
            return;
        }
        // A read-only open still lets the first read roll the cut-off save back: only the row
        // saved before remains, the file passes integrity_check and the journal is gone.
        look.open(path, OpenMode::ReadOnly);
        QCOMPARE(look.scalar(QStringLiteral("SELECT group_concat(a) FROM t")).toString(), QStringLiteral("saved before"));
        QCOMPARE(look.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
    }

    void lastInsertIdIsTheNewRowid()
    {
        Connection c;
        c.open(dbPath("ids.db"));
        c.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, a TEXT)"));
        c.execute(QStringLiteral("INSERT INTO t (a) VALUES ('x')"));
        c.execute(QStringLiteral("INSERT INTO t (a) VALUES ('y')"));
        // lastInsertId gives the rowid of the latest insert on this connection, 2 after two
        // inserts into a fresh table.
        QCOMPARE(c.lastInsertId(), qint64(2));
    }

    // A program keeps its place on the database while its connection is
    // closed and opened again, and gives it up only for another file, when
    // it leaves or when it ends: until then nobody takes the file alone.
    void placeKeptUntilTheProgramLeaves_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("kept");
        QTest::newRow("closed") << QStringLiteral("close") << true;
        QTest::newRow("closed and opened on demand") << QStringLiteral("ensure") << true;
        QTest::newRow("opened on another file") << QStringLiteral("other") << false;
        QTest::newRow("left") << QStringLiteral("leave") << false;
        QTest::newRow("ended") << QStringLiteral("end") << false;
    }
    void placeKeptUntilTheProgramLeaves()
    {
        QFETCH(QString, step);
        QFETCH(bool, kept);
        const QString path = dbPath(QStringLiteral("place-%1.db").arg(step));
        // A unique_ptr lets the "end" row destroy the connection with reset.
        auto program = std::make_unique<Connection>();
        program->open(path);
        // Every row starts from close, which must keep the place; the step then decides whether it
        // is given up.
        program->close();
        if (step == QLatin1String("ensure"))
            program->ensureOpen();
        else if (step == QLatin1String("other"))
            program->open(dbPath(QStringLiteral("elsewhere-%1.db").arg(step)));
        else if (step == QLatin1String("leave"))
            program->leave();
        else if (step == QLatin1String("end"))
            program.reset();
        // An exclusive FileLock on the file's use lock measures the place: Busy means the program
        // still holds it, Held means nobody does.
        FileLock alone(useLockPath(path), FileLock::Kind::Exclusive, false, 0600);
        QCOMPARE(alone.state(), kept ? FileLock::State::Busy : FileLock::State::Held);
    }

    // A connection taken anew while another program holds the database
    // alone (compacting or restoring it) waits for that to finish and then
    // opens the file put in place; when it does not finish in time, the
    // connection refuses in Chinese and never opens the file being replaced.
    void newConnectionWaitsForAReplacement_data()
    {
        QTest::addColumn<bool>("finishes");
        QTest::newRow("the replacement finishes meanwhile") << true;
        QTest::newRow("the replacement goes on") << false;
    }
    void newConnectionWaitsForAReplacement()
    {
        QFETCH(bool, finishes);
        const QString path = dbPath(finishes ? QStringLiteral("waits.db") : QStringLiteral("refused.db"));
        {
            Connection before;
            before.open(path);
            before.execute(QStringLiteral("CREATE TABLE t (a TEXT)"));
        }
        // What the replacement puts in its place: the same table, one row.
        const QString replacement = path + QStringLiteral(".new");
        {
            Connection made;
            made.open(replacement);
            made.execute(QStringLiteral("CREATE TABLE t (a TEXT)"));
            made.execute(QStringLiteral("INSERT INTO t VALUES ('restored')"));
            made.leave();
        }
        // Holding the use lock exclusively plays another program compacting or restoring the file.
        FileLock replacing(useLockPath(path), FileLock::Kind::Exclusive, false, 0600);
        QVERIFY(replacing.held());
        std::atomic<bool> finished{false};
        std::thread other;
        if (finishes)
            other = std::thread([&] {
                QThread::msleep(200);
                QFile::remove(path);
                QFile::rename(replacement, path);
                finished = true;
                replacing.release();
            });
        Connection c;
        QString refusal;
        bool finishedWhenOpened = false;
        try {
            // open waits on the lock; in the row where the replacement goes on, nothing releases
            // it, so open must give up by itself and throw.
            c.open(path);
            finishedWhenOpened = finished;
        } catch (const DbError &e) {
            refusal = e.description();
        }
        if (other.joinable())
            other.join();
        if (finishes) {
            QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
            QVERIFY(finishedWhenOpened);
            // The file in place now, never the one replaced while it waited.
            QCOMPARE(c.scalar(QStringLiteral("SELECT group_concat(a) FROM t")).toString(), QStringLiteral("restored"));
        } else {
            // The refusal, in Chinese, names the path and asks the user to try again once the
            // other program has finished compacting or restoring.
            QCOMPARE(refusal, QStringLiteral("另一个程序（可能在其他工作站上）正在压缩或恢复数据库：%1\n请等它完成后再试。")
                                  .arg(path));
            QVERIFY(!c.isOpen());
        }
    }
};

TV_REGISTER_TEST(ConnectionTest)
#include "tst_connection.moc"
