#include "common/testregistry.h"
#include "maintenance/backupsettings.h"
#include "maintenance/compaction.h"
#include "maintenance/maintenancekit.h"
#include "maintenance/restore.h"
#include "maintenance/runbackup.h"
#include "platform/connection.h"
#include "shell/appstate.h"

#include <QFile>
#include <QTest>

using namespace tvtest;
using tv::MaintenanceStep;

namespace {
// A whole-database backup in slot 1, after which the live data move on.
QString makeBackup(const DataFolderFixture &f, int kind = tv::bkDatabase,
                   const QString &source = QString())
{
    const QString target = f.backupFolder() + QStringLiteral("/Bk.mdb");
    writeSlot(f.ini(), 1, target, kind, source);
    tv::runBackup(f.folder(), 1, kind);
    tv::DbConnection().close();
    executeOn(f.live(), QStringLiteral("DELETE FROM sgdsrb WHERE id % 3 = 0"));
    executeOn(f.live(), QStringLiteral("INSERT INTO sgswryb (sgbh, xm) VALUES ('200500001', '备份后')"));
    return target;
}
} // namespace

class TestRestore : public QObject {
    Q_OBJECT
private slots:
    void wholeRestore_data();
    void wholeRestore();
    void wholeRestoreRefusals_data();
    void wholeRestoreRefusals();
    void failureAtEveryStepOfWholeRestore_data();
    void failureAtEveryStepOfWholeRestore();
    void recoveryAfterInterruption_data();
    void recoveryAfterInterruption();
    void tableRestore();
    void tableRestoreFailuresLeaveTheTable_data();
    void tableRestoreFailuresLeaveTheTable();
};

void TestRestore::wholeRestore_data()
{
    QTest::addColumn<bool>("leftoverCopy");
    QTest::newRow("clean folder") << false;
    QTest::newRow("copy left by a crash") << true;
}

void TestRestore::wholeRestore()
{
    QFETCH(bool, leftoverCopy);
    DataFolderFixture f;
    const QString backup = makeBackup(f);
    if (leftoverCopy)
        QVERIFY(QFile::copy(f.live(), tv::compactionTempPath(f.folder())));
    tv::openDbConnection();
    tv::restoreWholeDatabase(f.folder(), backup);
    QVERIFY(!tv::DbConnection().isOpen());
    QVERIFY(passesIntegrityCheck(f.live()));
    QCOMPARE(databaseDigest(f.live()), databaseDigest(backup));
    QVERIFY(!QFile::exists(tv::restoreSafeCopyPath(f.folder())));
    QVERIFY(!QFile::exists(tv::compactionTempPath(f.folder())));
    QVERIFY(passesIntegrityCheck(backup));   // the backup itself stays
}

void TestRestore::wholeRestoreRefusals_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<int>("number");
    QTest::newRow("damaged backup") << QStringLiteral("damaged") << 11;
    QTest::newRow("not a database") << QStringLiteral("text") << 11;
    QTest::newRow("database in use") << QStringLiteral("in use") << 5;
    QTest::newRow("backup is the live database") << QStringLiteral("live") << 23;
}

void TestRestore::wholeRestoreRefusals()
{
    QFETCH(QString, problem);
    QFETCH(int, number);
    DataFolderFixture f;
    QString backup = makeBackup(f);
    if (problem == QLatin1String("damaged")) {
        QFile file(backup);
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.seek(file.size() / 2);
        file.write(QByteArray(8192, '\x5a'));
    } else if (problem == QLatin1String("text")) {
        QFile file(backup);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not a database at all");
    } else if (problem == QLatin1String("live")) {
        backup = f.live();
    }
    const QByteArray before = databaseDigest(f.live());
    tv::Connection other;
    if (problem == QLatin1String("in use")) {
        other.open(f.live());
        other.scalar(QStringLiteral("SELECT count(*) FROM sgxxzb"));
    }
    try {
        tv::restoreWholeDatabase(f.folder(), backup);
        QFAIL("the restore was not refused");
    } catch (const tv::DbError &e) {
        QCOMPARE(e.number(), number);
    }
    other.close();
    QVERIFY(passesIntegrityCheck(f.live()));
    QCOMPARE(databaseDigest(f.live()), before);
    QVERIFY(!QFile::exists(tv::restoreSafeCopyPath(f.folder())));
    QVERIFY(!QFile::exists(tv::compactionTempPath(f.folder())));
}

void TestRestore::failureAtEveryStepOfWholeRestore_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("fault");
    const MaintenanceStep steps[] = {
        MaintenanceStep::CloseConnection, MaintenanceStep::ClearLeftovers, MaintenanceStep::LockDatabase,
        MaintenanceStep::CopyDatabase,    MaintenanceStep::FlushCopy,      MaintenanceStep::CheckCopy,
        MaintenanceStep::KeepSafeCopy,    MaintenanceStep::ReplaceFile,    MaintenanceStep::CheckReplaced,
        MaintenanceStep::DropSafeCopy};
    for (MaintenanceStep s : steps)
        for (Fault fault : {Fault::Fail, Fault::Kill})
            QTest::addRow("%s %s", tv::maintenanceStepName(s), fault == Fault::Kill ? "killed" : "fails")
                << int(s) << int(fault);
}

void TestRestore::failureAtEveryStepOfWholeRestore()
{
    QFETCH(int, step);
    QFETCH(int, fault);
    DataFolderFixture f;
    const QString backup = makeBackup(f);
    const QByteArray current = databaseDigest(f.live());
    const QByteArray restored = databaseDigest(backup);
    QVERIFY(current != restored);

    injectFault(MaintenanceStep(step), Fault(fault));
    try {
        tv::restoreWholeDatabase(f.folder(), backup);
        QFAIL("the fault did not stop the restore");
    } catch (const SimulatedKill &) {
        QCOMPARE(Fault(fault), Fault::Kill);
    } catch (const tv::DbError &e) {
        QCOMPARE(Fault(fault), Fault::Fail);
        QCOMPARE(e.number(), 13);
    }
    clearFault();

    QVERIFY(passesIntegrityCheck(f.live()));
    const QByteArray after = databaseDigest(f.live());
    if (Fault(fault) == Fault::Fail) {
        // A failed restore leaves the database as it was, with nothing aside.
        QCOMPARE(after, current);
        QVERIFY(!QFile::exists(tv::restoreSafeCopyPath(f.folder())));
    } else {
        QVERIFY(after == current || after == restored);
        // The next start of a maintenance run tidies up and keeps what is live.
        tv::recoverInterruptedMaintenance(f.folder());
        QVERIFY(passesIntegrityCheck(f.live()));
        QCOMPARE(databaseDigest(f.live()), after);
    }
    QVERIFY(!QFile::exists(tv::compactionTempPath(f.folder())) || Fault(fault) == Fault::Kill);
}

void TestRestore::recoveryAfterInterruption_data()
{
    QTest::addColumn<bool>("liveExists");
    QTest::addColumn<bool>("liveDamaged");
    QTest::addColumn<bool>("safeKept");
    QTest::addColumn<bool>("liveIsSafe");   // expected: the kept database is live afterwards
    QTest::newRow("kept copy beside a sound database") << true << false << true << false;
    QTest::newRow("kept copy and no database") << false << false << true << true;
    QTest::newRow("kept copy beside a damaged database") << true << true << true << true;
    QTest::newRow("nothing kept") << true << false << false << false;
}

void TestRestore::recoveryAfterInterruption()
{
    QFETCH(bool, liveExists);
    QFETCH(bool, liveDamaged);
    QFETCH(bool, safeKept);
    QFETCH(bool, liveIsSafe);
    DataFolderFixture f;
    const QString safe = tv::restoreSafeCopyPath(f.folder());
    if (safeKept) {
        QVERIFY(QFile::copy(f.live(), safe));
        executeOn(safe, QStringLiteral("INSERT INTO sgswryb (sgbh, xm) VALUES ('200500002', '保留')"));
    }
    const QByteArray safeDigest = databaseDigest(safe);
    if (!liveExists)
        QVERIFY(QFile::remove(f.live()));
    if (liveDamaged) {
        QFile file(f.live());
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.seek(4096);
        file.write(QByteArray(16384, '\x11'));
    }
    const QByteArray liveDigest = databaseDigest(f.live());
    QFile partial(tv::compactionTempPath(f.folder()));   // a copy cut short
    QVERIFY(partial.open(QIODevice::WriteOnly));
    partial.write(QByteArray(3000, '\x07'));
    partial.close();

    tv::recoverInterruptedMaintenance(f.folder());

    QVERIFY(passesIntegrityCheck(f.live()));
    QCOMPARE(databaseDigest(f.live()), liveIsSafe ? safeDigest : liveDigest);
    QVERIFY(!QFile::exists(safe));
    QVERIFY(!QFile::exists(tv::compactionTempPath(f.folder())));
}

void TestRestore::tableRestore()
{
    DataFolderFixture f;
    const QString backup = makeBackup(f, tv::bkTable, QStringLiteral("sgdsrb"));
    const QByteArray others = tableDigest(f.live(), QStringLiteral("sgswryb"));
    QVERIFY(tableDigest(f.live(), QStringLiteral("sgdsrb")) != tableDigest(backup, QStringLiteral("sgdsrb")));
    tv::restoreTable(backup, QStringLiteral("sgdsrb"));
    QCOMPARE(tableDigest(f.live(), QStringLiteral("sgdsrb")), tableDigest(backup, QStringLiteral("sgdsrb")));
    QCOMPARE(tableDigest(f.live(), QStringLiteral("sgswryb")), others);
    QVERIFY(!tv::DbConnection().isOpen());
    QVERIFY(passesIntegrityCheck(f.live()));
}

void TestRestore::tableRestoreFailuresLeaveTheTable_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("number");
    const QString parties = QStringLiteral("sgdsrb");
    for (MaintenanceStep s : {MaintenanceStep::DeleteRows, MaintenanceStep::InsertRows, MaintenanceStep::CommitRows})
        for (Fault fault : {Fault::Fail, Fault::Kill})
            QTest::addRow("%s %s", tv::maintenanceStepName(s), fault == Fault::Kill ? "killed" : "fails")
                << parties << int(s) << int(fault) << 13;
    QTest::newRow("table missing from the backup") << QStringLiteral("sgswryb") << -1 << 0 << 0;
    QTest::newRow("unknown table") << QStringLiteral("sgdsrb2") << -1 << 0 << 23;
    QTest::newRow("table name with SQL") << QStringLiteral("sgdsrb; DELETE FROM sgxxzb") << -1 << 0 << 23;
}

void TestRestore::tableRestoreFailuresLeaveTheTable()
{
    QFETCH(QString, table);
    QFETCH(int, step);
    QFETCH(int, fault);
    QFETCH(int, number);
    DataFolderFixture f;
    const QString backup = makeBackup(f, tv::bkTable, QStringLiteral("sgdsrb"));
    const QByteArray before = databaseDigest(f.live());
    if (step >= 0)
        injectFault(MaintenanceStep(step), Fault(fault));
    try {
        tv::restoreTable(backup, table);
        QFAIL("the restore did not stop");
    } catch (const SimulatedKill &) {
        QCOMPARE(Fault(fault), Fault::Kill);
    } catch (const tv::DbError &e) {
        if (number)
            QCOMPARE(e.number(), number);
    }
    clearFault();
    tv::DbConnection().close();   // a killed program's transaction is rolled back
    QVERIFY(passesIntegrityCheck(f.live()));
    QCOMPARE(databaseDigest(f.live()), before);
}

TV_REGISTER_TEST(TestRestore)
#include "tst_restore.moc"
