#include "common/fixture.h"
#include "common/testregistry.h"
#include "data/database.h"
#include "data/dataerror.h"
#include "data/schema.h"
#include "platform/connection.h"
#include "platform/recordset.h"
#include "testdb.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tv::data;

namespace {

// A database of the current schema with a few generated cases.
QString currentDatabase(const QTemporaryDir &dir)
{
    // The file lives inside dir, which QTemporaryDir removes when it is destroyed, so the caller
    // must keep dir alive for as long as it uses the returned path.
    const QString path = dir.filePath(QStringLiteral("woktsg.mdb"));
    tvtest::FixtureOptions options;
    // Forty cases: laterStepAddsAColumnAndKeepsRows relies on this, expecting more than 40
    // snapshot rows and exactly 40 rows in sgcx2.
    options.cases = 40;
    tvtest::makeFixtureDatabase(path, options);
    return path;
}

// Concatenates selected columns of sgxxzb, sgdsrb and sgswryb, each in id order. Two snapshots
// compare equal only if no row in those tables was added, dropped, reordered or changed in these
// columns.
QStringList snapshot(const TestDb &t)
{
    return t.rows(QStringLiteral("SELECT sgbh, sgsj, sw, zjss FROM sgxxzb ORDER BY id"))
           + t.rows(QStringLiteral("SELECT sgbh, xm, jtfs, kg2 FROM sgdsrb ORDER BY id"))
           + t.rows(QStringLiteral("SELECT sgbh, xm, shcd FROM sgswryb ORDER BY id"));
}

// Makes an extra step that starts at version from and adds the TEXT column bzs30 to sgxxzb. With
// failAfterwards it throws DataError after the ALTER has already run, so failingStepChangesNothing
// can check that ensureDatabase leaves no trace of a half-done step.
UpgradeStep addColumnStep(int from, bool failAfterwards)
{
    // failAfterwards is captured by value, so the callable stays valid after this function returns
    // and ensureDatabase can call it later.
    return {from, QStringLiteral("add sgxxzb.bzs30"), [failAfterwards](QSqlDatabase &db) {
                QSqlQuery q(db);
                // A failing ALTER, for example when bzs30 already exists, is reported as DataError
                // carrying SQLite's message.
                if (!q.exec(QStringLiteral("ALTER TABLE sgxxzb ADD COLUMN bzs30 TEXT")))
                    throw DataError(q.lastError().text());
                if (failAfterwards)
                    throw DataError(QStringLiteral("step failed"));
            }};
}

} // namespace

// Each slot builds its own file in a fresh QTemporaryDir, so the tests share no database and can
// run in any order.
class UpgradeTest : public QObject {
    Q_OBJECT

private slots:
    // A file without a version stamp, holding only some of the tables and
    // columns, is completed; its rows stay as they were.
    void unversionedFileIsCompleted()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("woktsg.mdb"));
        {
            // The file is written by hand: sgxxzb has only some columns, and sgdsrb has no id
            // column. The inner block ends this TestDb before ensureDatabase opens the file.
            TestDb t(path);
            QCOMPARE(t.exec(QStringLiteral("CREATE TABLE sgxxzb (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                           " sgbh TEXT, sgsj DATETIME, sgdd TEXT, sw INTEGER)")), QString());
            QCOMPARE(t.exec(QStringLiteral("CREATE TABLE sgdsrb (sgbh TEXT, xm TEXT, zr1 INTEGER, jtfs INTEGER)")),
                     QString());
            QCOMPARE(t.exec(QStringLiteral("INSERT INTO sgxxzb (sgbh, sgsj, sgdd, sw) VALUES (?, ?, ?, ?)"),
                            {QStringLiteral("202300001"), QStringLiteral("2023-05-01 08:00:00"),
                             QString::fromUtf8("人民路"), 1}), QString());
            QCOMPARE(t.exec(QStringLiteral("INSERT INTO sgdsrb VALUES (?, ?, ?, ?)"),
                            {QStringLiteral("202300001"), QString::fromUtf8("张三"), 1, 13}), QString());
            // Causes without the key column, two texts under one code.
            QCOMPARE(t.exec(QStringLiteral("CREATE TABLE sgyy (dm TEXT, txt TEXT)")), QString());
            // Both rows carry code '5'. The text inserted first is the one expected to come back
            // through sgtj2 at the end of this test.
            QCOMPARE(t.exec(QStringLiteral("INSERT INTO sgyy VALUES ('5', ?), ('5', ?)"),
                            {QString::fromUtf8("乙原因"), QString::fromUtf8("甲原因")}), QString());
        }
        // No user_version was set, so the file still has SQLite's default of 0. ensureDatabase
        // must complete it and report Upgraded rather than refuse it.
        QVERIFY(ensureDatabase(path, tvtest::seedFilePath()) == EnsureResult::Upgraded);

        TestDb t(path);
        QCOMPARE(t.scalar(QStringLiteral("PRAGMA user_version")), QString::number(schemaVersion()));
        // Every column of every defined table must now exist, compared case-insensitively. The
        // only exception is the AutoId columns of sgdsrb and sgyy: those tables were created
        // without an id and are not expected to gain one.
        for (const TableDef &table : tables())
            for (const ColumnDef &c : table.columns)
                if (c.type != ColumnType::AutoId
                    || (table.name != QLatin1String("sgdsrb") && table.name != QLatin1String("sgyy")))
                    QVERIFY2(t.columns(table.name).contains(c.name, Qt::CaseInsensitive),
                             qPrintable(table.name + QLatin1Char('.') + c.name));
        // The case and party entered by hand must reach the sgcx2 list, which exists only because
        // the upgrade created it.
        QCOMPARE(t.rows(QStringLiteral("SELECT sgbh, sgdd, swrs, xm1, rc1 FROM sgcx2")),
                 QStringList{QString::fromUtf8("202300001|人民路|1|张三|1")});
        QCOMPARE(t.rows(QStringLiteral("SELECT xm, jtgj FROM sgspb3")),
                 QStringList{QString::fromUtf8("张三|<null>")}); // cllxb came without rows
        // The cause table keeps SQLite's row number as its key, so the index
        // naming id is not made; the first text of the code still counts.
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'ix_sgyy_lookup'")),
                 QStringLiteral("0"));
        // The hand-made sgdsrb had no zyyyy column, so this update succeeds only because the
        // upgrade added it. The integer 5 is expected to find the text code '5' in sgyy.
        QCOMPARE(t.exec(QStringLiteral("UPDATE sgdsrb SET zyyyy = 5")), QString());
        QCOMPARE(t.scalar(QStringLiteral("SELECT zyyy FROM sgtj2")), QString::fromUtf8("乙原因"));
    }

    // A file of the first version gains the index of the termination
    // numbers and keeps its rows.
    void firstVersionGainsTerminationIndex()
    {
        QTemporaryDir dir;
        // Starts from a current file and removes only the index that version 1 lacked.
        const QString path = currentDatabase(dir);
        QStringList before;
        {
            TestDb t(path);
            // Dropping the index and stamping version 1 makes the upgrade run from that step.
            // Afterwards exactly one index of this name must exist.
            QCOMPARE(t.exec(QStringLiteral("DROP INDEX ix_sgxxzb_tjzjkg")), QString());
            QCOMPARE(t.exec(QStringLiteral("PRAGMA user_version = 1")), QString());
            // The snapshot is taken after the changes, so it records the rows the upgrade must
            // keep.
            before = snapshot(t);
        }
        QVERIFY(ensureDatabase(path, tvtest::seedFilePath()) == EnsureResult::Upgraded);
        TestDb t(path);
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index'"
                                         " AND name = 'ix_sgxxzb_tjzjkg'")),
                 QStringLiteral("1"));
        QCOMPARE(snapshot(t), before);
    }

    // A file of the second version gets statistics views whose date
    // condition reads the rows in order instead of searching the date index.
    void secondVersionStatisticsViewsScanInOrder()
    {
        QTemporaryDir dir;
        const QString path = currentDatabase(dir);
        // Each of these views is rewritten below as a bare selection of sgbh and sgsj. The plan
        // checks after the upgrade therefore pass only if the upgrade replaced these definitions.
        const QStringList statisticsViews{QStringLiteral("sgtj1"), QStringLiteral("sgtj2"),
                                          QStringLiteral("sgcx3")};
        QStringList before;
        {
            TestDb t(path);
            for (const QString &view : statisticsViews) {
                QCOMPARE(t.exec(QStringLiteral("DROP VIEW %1").arg(view)), QString());
                QCOMPARE(t.exec(QStringLiteral("CREATE VIEW %1 AS SELECT sgbh, sgsj FROM sgxxzb").arg(view)),
                         QString());
            }
            QCOMPARE(t.exec(QStringLiteral("PRAGMA user_version = 2")), QString());
            before = snapshot(t);
        }
        QVERIFY(ensureDatabase(path, tvtest::seedFilePath()) == EnsureResult::Upgraded);
        TestDb t(path);
        for (const QString &view : statisticsViews) {
            // The casualty statistics name the date +sgsj themselves; their
            // view gives the list a plain date column.
            const QString date = view == QLatin1String("sgcx3") ? QStringLiteral("+sgsj") : QStringLiteral("sgsj");
            // The plan of a date-range count over each view is joined into one string. A fragment
            // such as "(sgsj>" means SQLite searched an index on sgsj; the check accepts that only
            // when the covering statistics index is the one used.
            const QString plan = t.rows(QStringLiteral("EXPLAIN QUERY PLAN SELECT count(*) FROM %1"
                                                       " WHERE %2 >= '2019-01-01' AND %2 < '2030-01-01'")
                                            .arg(view, date))
                                     .join(QLatin1Char(' '));
            // Only a date index that holds every case column the view reads
            // may be searched: it fetches no case row.
            QVERIFY2(!plan.contains(QStringLiteral("(sgsj>"))
                         || plan.contains(QStringLiteral("COVERING INDEX ix_sgxxzb_statistics")),
                     qPrintable(view + QLatin1Char(' ') + plan));
            // Each rebuilt view must still return rows from the 40-case fixture.
            QVERIFY(t.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(view)).toInt() > 0);
        }
        QCOMPARE(snapshot(t), before);
    }

    // A file of the third version gains the indexes that let the party
    // statistics read indexes alone: the party columns in case order and
    // the code look-ups.
    void thirdVersionGainsStatisticsIndexes()
    {
        QTemporaryDir dir;
        const QString path = currentDatabase(dir);
        // These are the indexes the upgrade from version 3 must create. They are dropped below and
        // counted afterwards.
        const QStringList added{QStringLiteral("ix_sgdsrb_statistics"), QStringLiteral("ix_sgyy_lookup"),
                                QStringLiteral("ix_cllxb_lookup")};
        QStringList before, statisticsBefore;
        // The party statistics are sorted before they are compared. The query has no ORDER BY, and
        // the new indexes may change the order in which SQLite returns rows.
        const QString statistics = QStringLiteral(
            "SELECT sgbh, sgdj, zr, cllx, clsd, thly, nll, zy, jl, sq, zyyy FROM sgtj2");
        {
            TestDb t(path);
            for (const QString &index : added)
                QCOMPARE(t.exec(QStringLiteral("DROP INDEX %1").arg(index)), QString());
            QCOMPARE(t.exec(QStringLiteral("PRAGMA user_version = 3")), QString());
            before = snapshot(t);
            statisticsBefore = t.rows(statistics);
            statisticsBefore.sort();
        }
        QVERIFY(ensureDatabase(path, tvtest::seedFilePath()) == EnsureResult::Upgraded);
        TestDb t(path);
        for (const QString &index : added)
            QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index'"
                                             " AND name = '%1'").arg(index)),
                     QStringLiteral("1"));
        // Grouping by zyyy over a date range must be answered from ix_sgdsrb_statistics and
        // ix_sgyy_lookup as covering indexes.
        const QString plan = t.rows(QStringLiteral("EXPLAIN QUERY PLAN SELECT zyyy, count(*) FROM sgtj2"
                                                   " WHERE sgsj >= '2019-01-01' AND sgsj < '2030-01-01'"
                                                   " GROUP BY zyyy"))
                                 .join(QLatin1Char(' '));
        QVERIFY2(plan.contains(QStringLiteral("COVERING INDEX ix_sgdsrb_statistics"))
                     && plan.contains(QStringLiteral("COVERING INDEX ix_sgyy_lookup")),
                 qPrintable(plan));
        QCOMPARE(snapshot(t), before);
        QStringList statisticsAfter = t.rows(statistics);
        statisticsAfter.sort();
        QCOMPARE(statisticsAfter, statisticsBefore);
    }

    // A file of the sixth version gains the date index of the party
    // statistics and the stored codes in sgtj2; its party rows read the same.
    void sixthVersionPartyStatisticsReadCasesByDate()
    {
        QTemporaryDir dir;
        const QString path = currentDatabase(dir);
        const QString statistics = QStringLiteral(
            "SELECT sgbh, sgsj, sgdj, zr, cllx, clsd, thly, nll, zy, jl, sq, zyyy FROM sgtj2");
        QStringList before, statisticsBefore;
        {
            TestDb t(path);
            // The statistics are read before sgtj2 is replaced, because the replacement below
            // returns only sgbh and sgsj.
            statisticsBefore = t.rows(statistics);
            statisticsBefore.sort();
            QCOMPARE(t.exec(QStringLiteral("DROP INDEX ix_sgxxzb_statistics")), QString());
            QCOMPARE(t.exec(QStringLiteral("DROP VIEW sgtj2")), QString());
            // In SQLite, the unary plus on c.sgsj keeps the date from using an index. Together
            // with the dropped index and user_version 6, this leaves the upgrade both the index
            // and the full sgtj2 to restore.
            QCOMPARE(t.exec(QStringLiteral("CREATE VIEW sgtj2 AS SELECT p.sgbh AS sgbh, +c.sgsj AS sgsj"
                                           " FROM sgdsrb p LEFT JOIN sgxxzb c ON c.sgbh = p.sgbh")),
                     QString());
            QCOMPARE(t.exec(QStringLiteral("PRAGMA user_version = 6")), QString());
            before = snapshot(t);
        }
        QVERIFY(ensureDatabase(path, tvtest::seedFilePath()) == EnsureResult::Upgraded);
        TestDb t(path);
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index'"
                                         " AND name = 'ix_sgxxzb_statistics'")),
                 QStringLiteral("1"));
        // The rewritten view has no zyyydm column, so this plan can be built only after the
        // upgrade restored sgtj2 with its stored codes.
        const QString plan = t.rows(QStringLiteral("EXPLAIN QUERY PLAN SELECT zyyydm, count(*) FROM sgtj2"
                                                   " WHERE sgsj >= '2019-01-01' AND sgsj < '2030-01-01'"
                                                   " GROUP BY zyyydm"))
                                 .join(QLatin1Char(' '));
        QVERIFY2(plan.contains(QStringLiteral("COVERING INDEX ix_sgxxzb_statistics"))
                     && plan.contains(QStringLiteral("COVERING INDEX ix_sgdsrb_statistics")),
                 qPrintable(plan));
        QCOMPARE(snapshot(t), before);
        QStringList statisticsAfter = t.rows(statistics);
        statisticsAfter.sort();
        QCOMPARE(statisticsAfter, statisticsBefore);
    }

    // A file of the seventh version, whose casualty list gave the accident
    // time without its type, gets it back as a date; every row stays.
    void seventhVersionCasualtyListTimeIsADate()
    {
        QTemporaryDir dir;
        const QString path = currentDatabase(dir);
        QStringList before, listBefore;
        const QString list = QStringLiteral("SELECT * FROM sgcx3 ORDER BY sgbh, xm");
        {
            TestDb t(path);
            // The list is read before sgcx3 is replaced, so the comparison at the end covers every
            // column of the current view.
            listBefore = t.rows(list);
            QCOMPARE(t.exec(QStringLiteral("DROP VIEW sgcx3")), QString());
            // The +c.sgsj expression gives the column no declared type, which is the state the
            // upgrade must repair.
            QCOMPARE(t.exec(QStringLiteral("CREATE VIEW sgcx3 AS SELECT o.sgbh AS sgbh, o.xm AS xm, +c.sgsj AS sgsj"
                                           " FROM sgswryb o LEFT JOIN sgxxzb c ON c.sgbh = o.sgbh")),
                     QString());
            QCOMPARE(t.exec(QStringLiteral("PRAGMA user_version = 7")), QString());
            before = snapshot(t);
        }
        QVERIFY(ensureDatabase(path, tvtest::seedFilePath()) == EnsureResult::Upgraded);
        TestDb t(path);
        // TestDb returns text only, so the column's type is read through tv::Connection and
        // tv::Recordset instead.
        tv::Connection c;
        c.open(QStringLiteral("Data Source=") + path);
        tv::Recordset rs;
        rs.open(c, QStringLiteral("SELECT * FROM sgcx3"));
        QCOMPARE(tv::fieldClassOf(rs.fieldType(QStringLiteral("sgsj"))), tv::FieldClass::Date);
        rs.close();
        c.close();
        QCOMPARE(snapshot(t), before);
        QCOMPARE(t.rows(list), listBefore);
    }

    // Appends a step from the current version and asks for schemaVersion() + 1. This shows that
    // ensureDatabase runs steps beyond the built-in list and stamps the new version.
    void laterStepAddsAColumnAndKeepsRows()
    {
        QTemporaryDir dir;
        const QString path = currentDatabase(dir);
        QStringList before;
        {
            TestDb t(path);
            before = snapshot(t);
        }
        // More than 40 rows means the snapshot holds the 40 case rows plus party or casualty rows,
        // so the comparison below covers more than the cases.
        QVERIFY(before.size() > 40);

        std::vector<UpgradeStep> steps = upgradeSteps();
        steps.push_back(addColumnStep(schemaVersion(), false));
        QVERIFY(ensureDatabase(path, tvtest::seedFilePath(), steps, schemaVersion() + 1) == EnsureResult::Upgraded);

        TestDb t(path);
        QCOMPARE(t.scalar(QStringLiteral("PRAGMA user_version")), QString::number(schemaVersion() + 1));
        QVERIFY(t.columns(QStringLiteral("sgxxzb")).contains(QStringLiteral("bzs30")));
        QCOMPARE(snapshot(t), before);
        // After the new column, sgcx2 still gives one row per case.
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM sgcx2")), QStringLiteral("40"));
    }

    // The appended step adds bzs30 and then throws. ensureDatabase must pass the DataError on and
    // leave the version, the columns and the rows as they were.
    void failingStepChangesNothing()
    {
        QTemporaryDir dir;
        const QString path = currentDatabase(dir);
        QStringList before;
        {
            TestDb t(path);
            before = snapshot(t);
        }
        std::vector<UpgradeStep> steps = upgradeSteps();
        steps.push_back(addColumnStep(schemaVersion(), true));
        QVERIFY_THROWS_EXCEPTION(DataError, ensureDatabase(path, tvtest::seedFilePath(), steps,
                                                           schemaVersion() + 1));
        TestDb t(path);
        QCOMPARE(t.scalar(QStringLiteral("PRAGMA user_version")), QString::number(schemaVersion()));
        QVERIFY(!t.columns(QStringLiteral("sgxxzb")).contains(QStringLiteral("bzs30")));
        QCOMPARE(snapshot(t), before);
    }

    // Two files ensureDatabase must refuse. One is stamped three versions above schemaVersion().
    // The other is at the current version and is asked to reach a version that no step leads to.
    void refusals_data()
    {
        QTest::addColumn<int>("fileVersion");
        QTest::addColumn<int>("target");
        QTest::newRow("file newer than the program") << schemaVersion() + 3 << schemaVersion();
        QTest::newRow("no step for a version") << schemaVersion() << schemaVersion() + 1;
    }
    // Each refusal throws DataError and leaves user_version at the value set below, so a refused
    // file is never re-stamped.
    void refusals()
    {
        QFETCH(int, fileVersion);
        QFETCH(int, target);
        QTemporaryDir dir;
        const QString path = currentDatabase(dir);
        {
            TestDb t(path);
            QCOMPARE(t.exec(QStringLiteral("PRAGMA user_version = %1").arg(fileVersion)), QString());
        }
        QVERIFY_THROWS_EXCEPTION(DataError,
                                 ensureDatabase(path, tvtest::seedFilePath(), upgradeSteps(), target));
        TestDb t(path);
        QCOMPARE(t.scalar(QStringLiteral("PRAGMA user_version")), QString::number(fileVersion));
    }
};

TV_REGISTER_TEST(UpgradeTest)
#include "tst_upgrade.moc"
