#include "common/fixture.h"
#include "common/testregistry.h"
#include "data/database.h"
#include "data/dataerror.h"
#include "platform/connection.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>

using namespace tv::data;

namespace {

const QString kSeedCounts = QStringLiteral(
    "SELECT (SELECT count(*) FROM dworqmb), (SELECT count(*) FROM dworwadc WHERE km BETWEEN 101 AND 104),"
    " (SELECT count(*) > 0 FROM cllxb), (SELECT count(*) > 0 FROM sgyy), (SELECT count(*) > 0 FROM wzxx)");
const QString kSeeded = QStringLiteral("29|4|1|1|1");

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A database of another program run: our core tables, a user table and
// one row of its own.
void makeOthersDatabase(const QString &path, const QString &marker)
{
    TestDb t(path);
    QCOMPARE(t.exec(QStringLiteral("CREATE TABLE sgxxzb (sgbh TEXT)")), QString());
    QCOMPARE(t.exec(QStringLiteral("CREATE TABLE sgdsrb (sgbh TEXT, xm TEXT)")), QString());
    QCOMPARE(t.exec(QStringLiteral("CREATE TABLE password (iikg TEXT, name TEXT)")), QString());
    QCOMPARE(t.exec(QStringLiteral("INSERT INTO password VALUES ('1', ?)"), {marker}), QString());
}

// Adds a user row named `name` to the database being created.
NewDatabaseHooks withUser(const QString &name)
{
    NewDatabaseHooks hooks;
    hooks.fill = [name](tv::Connection &db) {
        db.execute(QStringLiteral("INSERT INTO password (iikg, name) VALUES ('1', ?)"), {name});
    };
    return hooks;
}

QStringList folderFiles(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class FirstCreationTest : public QObject {
    Q_OBJECT

private slots:
    // A file without tables is no database: it is built anew with its seed
    // rows, so the margins, start-up texts and codes are there.
    void fileWithoutTablesIsCreated_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("0 bytes") << "empty";
        QTest::newRow("SQLite file without tables") << "no tables";
        QTest::newRow("SQLite file with only a view") << "view";
    }
    void fileWithoutTablesIsCreated()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("woktsg.mdb"));
        if (kind == QLatin1String("empty")) {
            writeBytes(path, QByteArray());
        } else {
            TestDb t(path);
            QCOMPARE(t.exec(QStringLiteral("PRAGMA user_version = 7")), QString());
            if (kind == QLatin1String("view"))
                QCOMPARE(t.exec(QStringLiteral("CREATE VIEW v AS SELECT 1 AS x")), QString());
        }
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!holdsTables(path));

        QVERIFY(ensureDatabase(path, tvtest::seedFilePath()) == EnsureResult::Created);
        TestDb t(path);
        QCOMPARE(t.rows(kSeedCounts), QStringList{kSeeded});
        QCOMPARE(t.scalar(QStringLiteral("PRAGMA user_version")), QString::number(schemaVersion()));
        QCOMPARE(folderFiles(dir), QStringList{QStringLiteral("woktsg.mdb")});
    }

    // A file with tables is never replaced, however few rows it holds; one
    // that is not a database is refused and left as it is.
    void fileWithTablesIsKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("woktsg.mdb"));
        makeOthersDatabase(path, QStringLiteral("ours"));
        QVERIFY(holdsTables(path));
        QVERIFY(ensureDatabase(path, tvtest::seedFilePath(), withUser(QStringLiteral("new")))
                == EnsureResult::Upgraded);
        TestDb t(path);
        QCOMPARE(t.rows(QStringLiteral("SELECT name FROM password")), QStringList{QStringLiteral("ours")});
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM dworqmb")), QStringLiteral("0"));

        const QString garbage = dir.filePath(QStringLiteral("garbage.mdb"));
        writeBytes(garbage, QByteArray("this is not a database file, but long enough to be read\n"));
        QVERIFY_THROWS_EXCEPTION(DataError, ensureDatabase(garbage, tvtest::seedFilePath()));
        QFile f(garbage);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("this is not a database file, but long enough to be read\n"));
    }

    // Another program puts its file in place while ours is being finished:
    // its database wins and is opened, an empty file is taken away; only
    // our own files are removed.
    void otherProgramFinishesFirst_data()
    {
        QTest::addColumn<bool>("othersIsEmpty");
        QTest::newRow("its database") << false;
        QTest::newRow("an empty file") << true;
    }
    void otherProgramFinishesFirst()
    {
        QFETCH(bool, othersIsEmpty);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("woktsg.mdb"));
        NewDatabaseHooks hooks = withUser(QStringLiteral("ours"));
        hooks.beforePlacing = [&] {
            if (othersIsEmpty)
                writeBytes(path, QByteArray());
            else
                makeOthersDatabase(path, QStringLiteral("theirs"));
        };
        const EnsureResult result = ensureDatabase(path, tvtest::seedFilePath(), hooks);
        QCOMPARE(result == EnsureResult::Created, othersIsEmpty);
        TestDb t(path);
        QCOMPARE(t.rows(QStringLiteral("SELECT name FROM password")),
                 QStringList{othersIsEmpty ? QStringLiteral("ours") : QStringLiteral("theirs")});
        QCOMPARE(folderFiles(dir), QStringList{QStringLiteral("woktsg.mdb")});
    }

    // A temporary file of another program, even one named like ours once
    // were, is neither used nor removed.
    void othersTemporaryFileIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("woktsg.mdb"));
        writeBytes(path + QStringLiteral(".new"), QByteArray("half a database"));
        QVERIFY(ensureDatabase(path, tvtest::seedFilePath()) == EnsureResult::Created);
        QCOMPARE(folderFiles(dir), (QStringList{QStringLiteral("woktsg.mdb"), QStringLiteral("woktsg.mdb.new")}));
    }

    // Two programs starting at once on an empty folder, or on a 0-byte file:
    // exactly one creates the database, the other opens it; neither fails
    // and nothing else remains in the folder.
    void twoCreatorsRace_data()
    {
        QTest::addColumn<bool>("emptyFileFirst");
        QTest::newRow("no file") << false;
        QTest::newRow("0-byte file") << true;
    }
    void twoCreatorsRace()
    {
        QFETCH(bool, emptyFileFirst);
        for (int round = 0; round < 6; ++round) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("woktsg.mdb"));
            if (emptyFileFirst)
                writeBytes(path, QByteArray());
            std::atomic<int> ready{0};
            EnsureResult results[2] = {EnsureResult::Opened, EnsureResult::Opened};
            QString failures[2];
            auto creator = [&](int who) {
                return QThread::create([&, who] {
                    ++ready;
                    while (ready.load() < 2)
                        QThread::yieldCurrentThread();
                    try {
                        results[who] = ensureDatabase(path, tvtest::seedFilePath(),
                                                      withUser(QStringLiteral("creator%1").arg(who)));
                    } catch (const DataError &e) {
                        failures[who] = e.description();
                    }
                });
            };
            std::unique_ptr<QThread> a(creator(0)), b(creator(1));
            a->start();
            b->start();
            QVERIFY(a->wait(60000) && b->wait(60000));
            QVERIFY2(failures[0].isEmpty() && failures[1].isEmpty(),
                     qPrintable(failures[0] + QLatin1Char('/') + failures[1]));
            const int created = int(results[0] == EnsureResult::Created) + int(results[1] == EnsureResult::Created);
            QCOMPARE(created, 1);
            const QString winner = QStringLiteral("creator%1").arg(results[0] == EnsureResult::Created ? 0 : 1);
            TestDb t(path);
            QCOMPARE(t.rows(QStringLiteral("SELECT name FROM password")), QStringList{winner});
            QCOMPARE(t.rows(kSeedCounts), QStringList{kSeeded});
            QCOMPARE(folderFiles(dir), QStringList{QStringLiteral("woktsg.mdb")});
        }
    }
};

TV_REGISTER_TEST(FirstCreationTest)
#include "tst_firstcreation.moc"
