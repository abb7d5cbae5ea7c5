/*
 * Tests whole-database and single-table restore. Each test builds a data folder fixture and makes
 * a backup through makeBackup, so the live data then differ from it, before calling
 * restoreWholeDatabase or restoreTable and checking what is left on disk. Injected faults (fail or
 * kill) at named maintenance steps, and a step hook that runs a second program mid-restore, probe
 * that the live database passes the integrity check and holds either the old or the restored data.
 * They also check that the replaced database ends up under a dated name in the backup folder.
 * Recovery after a kill is checked through recoverInterruptedMaintenance and through the startup
 * sequence. Every test that sets a fault or hook clears it again, so it cannot reach the next data
 * row.
 */
#include "common/interruptedsave.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "maintenance/backupsettings.h"
#include "maintenance/compaction.h"
#include "maintenance/maintenancekit.h"
#include "maintenance/restore.h"
#include "maintenance/runbackup.h"
#include "maintenance/sqlitefile.h"
#include "data/database.h"
#include "platform/connection.h"
#include "shell/appstate.h"
#include "shell/startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tvtest;
using tv::MaintenanceStep;

namespace {
// A whole-database backup in slot 1 (in folder, BackUp when none is given),
// after which the live data move on.
QString makeBackup(const DataFolderFixture &f, int kind = tv::bkDatabase,
                   const QString &source = QString(), const QString &folder = QString())
{
    // With no folder given, the backup goes to the fixture's backup folder, e.g.
    // <backupFolder>/Bk.mdb.
    const QString target = (folder.isEmpty() ? f.backupFolder() : folder) + QStringLiteral("/Bk.mdb");
    // Records slot 1 in the settings ini with the target, kind and source table, which runBackup
    // then reads.
    writeSlot(f.ini(), 1, target, kind, source);
    tv::runBackup(f.folder(), 1, kind);
    // Leaves the program connection closed whatever runBackup left behind; a table backup, for
    // instance, leaves it open.
    tv::DbConnection().close();
    // Deleting every third row and adding one row make the live digest differ from the backup,
    // which failureAtEveryStepOfWholeRestore asserts before it can tell old data from restored
    // data.
    executeOn(f.live(), QStringLiteral("DELETE FROM sgdsrb WHERE id % 3 = 0"));
    executeOn(f.live(), QStringLiteral("INSERT INTO sgswryb (sgbh, xm) VALUES ('200500001', '备份后')"));
    return target;
}

int userVersion(const QString &path)
{
    // Opened read-only so that reading the version cannot change the file being checked.
    tv::SqliteFile db(path, tv::SqliteFile::Mode::ReadOnly);
    // The tests compare this value with tv::data::schemaVersion() to see whether a restored
    // database was brought to the current schema.
    return db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

// The databases a whole restore kept in the backup folder.
QStringList keptCopies(const DataFolderFixture &f)
{
    // Sorted by name so that first() is deterministic when a test expects exactly one kept copy.
    return QDir(f.backupFolder()).entryList({QStringLiteral("恢复前的数据库-*.mdb")}, QDir::Files, QDir::Name);
}

// Replaces the file with what a careless or wrong choice would give.
void spoil(const QString &path, const QString &how)
{
    // Each branch damages the file in its own way and returns; a name matching no branch fails the
    // test.
    if (how == QLatin1String("damaged")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Writing 8192 bytes from the middle leaves the header at the start untouched, so the file
        // still looks like a database but its inner pages are overwritten.
        file.seek(file.size() / 2);
        file.write(QByteArray(8192, '\x5a'));
        return;
    }
    if (how == QLatin1String("empty") || how == QLatin1String("text")) {
        QFile file(path);
        // Truncate leaves a zero-byte file for "empty"; "text" then adds a line of plain text.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (how == QLatin1String("text"))
            file.write("not a database at all");
        return;
    }
    if (how == QLatin1String("foreign")) {
        // Another program's SQLite database, in the backup's place.
        QVERIFY(QFile::remove(path));
        // Because the backup was removed first, the file now holds only the notes table and none
        // of the program's tables.
        executeOn(path, QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"));
        executeOn(path, QStringLiteral("INSERT INTO notes (body) VALUES ('购物清单')"));
        return;
    }
    if (how == QLatin1String("newer")) {
        // One past the program's schema version, e.g. 5 when schemaVersion() is 4.
        executeOn(path, QStringLiteral("PRAGMA user_version = %1").arg(tv::data::schemaVersion() + 1));
        return;
    }
    if (how == QLatin1String("table missing")) {
        executeOn(path, QStringLiteral("DROP TABLE sgswryb"));
        return;
    }
    if (how == QLatin1String("column missing")) {
        // Renaming sfzh leaves the table present but with a column the program expects missing.
        executeOn(path, QStringLiteral("ALTER TABLE sgdsrb RENAME COLUMN sfzh TO sfzh_old"));
        return;
    }
    QFAIL("unknown spoiling");
}
} // namespace

// Each slot ending in _data fills rows that QTest feeds, one run per row, to the slot of the same
// name.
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
    void secondProgramDuringRestore_data();
    void secondProgramDuringRestore();
    void keptDatabaseGoneIsSaid();
    void startAfterAKilledRestore_data();
    void startAfterAKilledRestore();
    void tableRestore();
    void olderTableBackupLacksLaterColumns();
    void tableRestoreFailuresLeaveTheTable_data();
    void tableRestoreFailuresLeaveTheTable();
};

void TestRestore::wholeRestore_data()
{
    // leftoverCopy puts a copy of the live database at compaction's temporary path, which the
    // restore must remove (checked at the end).
    QTest::addColumn<bool>("leftoverCopy");
    QTest::addColumn<bool>("elsewhere");   // the backup on another drive, outside DataFolder/BackUp
    QTest::addColumn<bool>("older");       // the backup made by an older version of the program
    QTest::newRow("clean folder") << false << false << false;
    QTest::newRow("copy left by a crash") << true << false << false;
    QTest::newRow("backup outside the backup folder") << false << true << false;
    QTest::newRow("backup of an older version") << false << false << true;
}

void TestRestore::wholeRestore()
{
    QFETCH(bool, leftoverCopy);
    QFETCH(bool, elsewhere);
    QFETCH(bool, older);
    DataFolderFixture f;
    QTemporaryDir drive;
    // For the elsewhere row the backup goes into a temporary directory outside the data folder.
    const QString backup = makeBackup(f, tv::bkDatabase, QString(), elsewhere ? drive.path() : QString());
    if (older)
        executeOn(backup, QStringLiteral("PRAGMA user_version = %1").arg(tv::data::schemaVersion() - 1));
    if (leftoverCopy)
        QVERIFY(QFile::copy(f.live(), tv::compactionTempPath(f.folder())));
    // Taken before the restore, this digest must match the kept copy of the replaced database
    // afterwards.
    const QByteArray replaced = databaseDigest(f.live());
    // Opening the program connection first makes the restore close it, as checked right after.
    tv::openDbConnection();
    tv::restoreWholeDatabase(f.folder(), backup);
    QVERIFY(!tv::DbConnection().isOpen());
    QVERIFY(passesIntegrityCheck(f.live()));
    QCOMPARE(databaseDigest(f.live()), databaseDigest(backup));
    QCOMPARE(userVersion(f.live()), tv::data::schemaVersion());
    // After success neither the safe copy nor the compaction temporary file may remain.
    QVERIFY(!QFile::exists(tv::restoreSafeCopyPath(f.folder())));
    QVERIFY(!QFile::exists(tv::compactionTempPath(f.folder())));
    QVERIFY(passesIntegrityCheck(backup));   // the backup itself stays
    // The replaced database stays in the backup folder, dated by the clock.
    QCOMPARE(keptCopies(f), QStringList{QStringLiteral("恢复前的数据库-20050307-140509.mdb")});
    // The single kept copy is the database that was live before the restore.
    QCOMPARE(databaseDigest(f.backupFolder() + QLatin1Char('/') + keptCopies(f).first()), replaced);

    // A second restore in the same second keeps its own copy.
    tv::restoreWholeDatabase(f.folder(), backup);
    // Two kept copies show that the second name did not overwrite the first, although both
    // restores carry the same clock time.
    QCOMPARE(keptCopies(f).size(), 2);
}

void TestRestore::wholeRestoreRefusals_data()
{
    QTest::addColumn<QString>("problem");
    // number is the DbError number that restoreWholeDatabase must throw for that problem.
    QTest::addColumn<int>("number");
    QTest::newRow("empty file") << QStringLiteral("empty") << 26;
    QTest::newRow("not a database") << QStringLiteral("text") << 26;
    QTest::newRow("another program's database") << QStringLiteral("foreign") << 26;
    QTest::newRow("a table missing") << QStringLiteral("table missing") << 26;
    QTest::newRow("made by a newer version") << QStringLiteral("newer") << 23;
    QTest::newRow("damaged backup") << QStringLiteral("damaged") << 11;
    QTest::newRow("database in use") << QStringLiteral("in use") << 5;
    // On a share the database runs in rollback-journal mode, where an idle
    // program holds no lock of the engine's.
    QTest::newRow("database in use on a share") << QStringLiteral("in use on a share") << 5;
    // Restoring the live database onto itself must be refused.
    QTest::newRow("backup is the live database") << QStringLiteral("live") << 23;
    // The relative path would reach the real backup from the working directory set below, so the
    // refusal comes from the path being relative and not from a missing file.
    QTest::newRow("relative path") << QStringLiteral("relative") << 23;
}

void TestRestore::wholeRestoreRefusals()
{
    QFETCH(QString, problem);
    QFETCH(int, number);
    DataFolderFixture f;
    QString backup = makeBackup(f);
    // The live and relative rows only change the path; the in-use rows keep a sound backup and
    // hold the live database open instead.
    if (problem == QLatin1String("live"))
        backup = f.live();
    else if (problem == QLatin1String("relative"))
        backup = QStringLiteral("BackUp/Bk.mdb");
    else if (!problem.startsWith(QLatin1String("in use")))
        spoil(backup, problem);
    const QByteArray before = databaseDigest(f.live());
    // other stands for a second program with its own connection to the live database.
    tv::Connection other;
    if (problem.startsWith(QLatin1String("in use"))) {
        other.open(f.live());
        if (problem.endsWith(QLatin1String("share")))
            other.executeScript(QStringLiteral("PRAGMA journal_mode=DELETE"));
        // Reading a table makes the second connection actually use the database before the restore
        // starts.
        other.scalar(QStringLiteral("SELECT count(*) FROM sgxxzb"));
    }
    const QString cwd = QDir::currentPath();
    // The working directory is restored in both branches before QFAIL or QCOMPARE, since either
    // can end the test function early.
    QDir::setCurrent(f.folder());   // where the relative path would lead
    try {
        tv::restoreWholeDatabase(f.folder(), backup);
        QDir::setCurrent(cwd);
        QFAIL("the restore was not refused");
    } catch (const tv::DbError &e) {
        QDir::setCurrent(cwd);
        QCOMPARE(e.number(), number);
        QVERIFY(e.description().at(0).unicode() >= 0x3000);   // a message of the program's, in Chinese
    }
    // Closes the second program before the checks, which then show that the refusal changed
    // nothing on disk.
    other.close();
    QVERIFY(passesIntegrityCheck(f.live()));
    QCOMPARE(databaseDigest(f.live()), before);
    QVERIFY(!QFile::exists(tv::restoreSafeCopyPath(f.folder())));
    QVERIFY(!QFile::exists(tv::compactionTempPath(f.folder())));
    // A refused restore leaves no safe copy, no temporary file and no kept copy.
    QVERIFY(keptCopies(f).isEmpty());
}

void TestRestore::failureAtEveryStepOfWholeRestore_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("fault");
    // The whole-restore steps, in the order the list gives them; each yields a "fails" row and a
    // "killed" row named after maintenanceStepName.
    const MaintenanceStep steps[] = {
        MaintenanceStep::CloseConnection, MaintenanceStep::ClearLeftovers, MaintenanceStep::LockDatabase,
        MaintenanceStep::CopyDatabase,    MaintenanceStep::FlushCopy,      MaintenanceStep::CheckCopy,
        MaintenanceStep::UpgradeCopy,     MaintenanceStep::KeepSafeCopy,   MaintenanceStep::ReplaceFile,
        MaintenanceStep::CheckReplaced,   MaintenanceStep::OpenRestored,   MaintenanceStep::DateSafeCopy};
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
    // Precondition: without a difference the checks below could not tell old data from restored
    // data.
    QVERIFY(current != restored);

    // The chosen step then throws: Fail as a DbError, Kill as a SimulatedKill, which the code
    // under test does not catch as a DbError, much like a process that dies without cleaning up.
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
    // Cleared before the checks so that the recovery below runs without the fault.
    clearFault();

    QVERIFY(passesIntegrityCheck(f.live()));
    const QByteArray after = databaseDigest(f.live());
    if (Fault(fault) == Fault::Fail) {
        // A failed restore leaves the database as it was, with nothing aside.
        QVERIFY(!tv::DbConnection().isOpen());
        QCOMPARE(after, current);
        QVERIFY(!QFile::exists(tv::restoreSafeCopyPath(f.folder())));
        QVERIFY(keptCopies(f).isEmpty());
    } else {
        // A kill may strike before or after the file swap, so either digest is accepted.
        QVERIFY(after == current || after == restored);
        // The next start of a maintenance run tidies up and keeps what is
        // live; a database that was replaced stays in the backup folder.
        tv::DbConnection().close();
        // Recovery must not change what is live, only tidy up around it.
        tv::recoverInterruptedMaintenance(f.folder());
        QVERIFY(passesIntegrityCheck(f.live()));
        QCOMPARE(databaseDigest(f.live()), after);
        QVERIFY(!QFile::exists(tv::restoreSafeCopyPath(f.folder())));
        // When the restored data are live, recovery keeps the replaced database dated in the
        // backup folder, as a finished restore does.
        if (after == restored) {
            QCOMPARE(keptCopies(f).size(), 1);
            QCOMPARE(databaseDigest(f.backupFolder() + QLatin1Char('/') + keptCopies(f).first()), current);
        }
    }
    // The compaction temporary file may remain only after a kill.
    QVERIFY(!QFile::exists(tv::compactionTempPath(f.folder())) || Fault(fault) == Fault::Kill);
}

void TestRestore::recoveryAfterInterruption_data()
{
    QTest::addColumn<bool>("liveExists");
    QTest::addColumn<bool>("liveDamaged");
    QTest::addColumn<bool>("safeKept");
    // Rows: the safe copy goes live only when the live database is missing or damaged; beside a
    // sound database or one with a rolled-back save, the live one stays.
    QTest::addColumn<bool>("liveIsSafe");   // expected: the kept database is live afterwards
    QTest::addColumn<bool>("saveCutOff");   // a colleague died in a save on the live database
    QTest::newRow("kept copy beside a sound database") << true << false << true << false << false;
    QTest::newRow("kept copy and no database") << false << false << true << true << false;
    QTest::newRow("kept copy beside a damaged database") << true << true << true << true << false;
    QTest::newRow("nothing kept") << true << false << false << false << false;
    // The save is rolled back; the database is no damaged one.
    QTest::newRow("kept copy beside a database with a save cut off") << true << false << true << false << true;
}

void TestRestore::recoveryAfterInterruption()
{
    QFETCH(bool, liveExists);
    QFETCH(bool, liveDamaged);
    QFETCH(bool, safeKept);
    QFETCH(bool, liveIsSafe);
    QFETCH(bool, saveCutOff);
    DataFolderFixture f;
    // The safe copy is the database a whole restore keeps aside before replacing the live one.
    const QString safe = tv::restoreSafeCopyPath(f.folder());
    // keptCopies reads this folder, so it must exist for that check.
    QDir().mkpath(f.backupFolder());
    if (safeKept) {
        QVERIFY(QFile::copy(f.live(), safe));
        // One extra row makes the safe copy's digest differ from the live one.
        executeOn(safe, QStringLiteral("INSERT INTO sgswryb (sgbh, xm) VALUES ('200500002', '保留')"));
    }
    // Read even when no safe copy was made; it is compared only in rows where liveIsSafe is true,
    // and those all have safeKept.
    const QByteArray safeDigest = databaseDigest(safe);
    if (!liveExists)
        QVERIFY(QFile::remove(f.live()));
    if (liveDamaged) {
        QFile file(f.live());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // 16384 bytes from offset 4096 damage pages past the header.
        file.seek(4096);
        file.write(QByteArray(16384, '\x11'));
    }
    // Taken before the save is cut off; the rolled-back save must leave exactly this digest.
    const QByteArray liveDigest = databaseDigest(f.live());
    // The helper's result must be empty for the row to go on.
    if (saveCutOff)
        QCOMPARE(cutOffASave(f.live(), QStringLiteral("DELETE FROM sgdsrb; UPDATE sgxxzb SET sgdd = '半途'")), QString());
    // A 3000-byte file at the compaction temporary path plays the part of an interrupted copy;
    // recovery must remove it.
    QFile partial(tv::compactionTempPath(f.folder()));   // a copy cut short
    QVERIFY(partial.open(QIODevice::WriteOnly));
    partial.write(QByteArray(3000, '\x07'));
    partial.close();

    tv::recoverInterruptedMaintenance(f.folder());

    // The interrupted save must no longer be pending once recovery has run.
    QVERIFY(!saveCutOffPending(f.live()));
    QVERIFY(passesIntegrityCheck(f.live()));
    QCOMPARE(databaseDigest(f.live()), liveIsSafe ? safeDigest : liveDigest);
    QVERIFY(!QFile::exists(safe));
    QVERIFY(!QFile::exists(tv::compactionTempPath(f.folder())));
    // A kept database that did not have to go back stays, dated.
    QCOMPARE(keptCopies(f).size(), safeKept && !liveIsSafe ? 1 : 0);
    if (!keptCopies(f).isEmpty())
        QCOMPARE(databaseDigest(f.backupFolder() + QLatin1Char('/') + keptCopies(f).first()), safeDigest);
}

void TestRestore::secondProgramDuringRestore_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("second");
    // Steps from closing the connection to dating the kept copy, including the moment between
    // keeping it aside and replacing the file.
    const MaintenanceStep steps[] = {MaintenanceStep::CloseConnection, MaintenanceStep::LockDatabase,
                                     MaintenanceStep::ReplaceFile,     MaintenanceStep::CheckReplaced,
                                     MaintenanceStep::OpenRestored,    MaintenanceStep::DateSafeCopy};
    for (MaintenanceStep s : steps)
        for (const char *second : {"start", "compaction"})
            QTest::addRow("%s at %s", second, tv::maintenanceStepName(s)) << int(s) << QString::fromLatin1(second);
}

// Another workstation's program starting (or compacting) while a whole
// restore runs, also at the moment the database is kept aside and not yet
// replaced: it stops with a message and touches nothing; the restore
// completes and keeps the replaced database.
void TestRestore::secondProgramDuringRestore()
{
    QFETCH(int, step);
    QFETCH(QString, second);
    DataFolderFixture f;
    const QString backup = makeBackup(f);
    const QByteArray current = databaseDigest(f.live());
    const QByteArray restored = databaseDigest(backup);

    QStringList said;
    bool secondWentOn = true;
    // The hook runs at every step the restore reaches, but acts only at the chosen one.
    tv::setMaintenanceStepHook([&](MaintenanceStep reached) {
        if (reached != MaintenanceStep(step))
            return;
        if (second == QLatin1String("start")) {
            tv::StartupDialogs dialogs;
            // fatal collects the startup's messages; askFirstUser answers with an empty optional.
            dialogs.fatal = [&said](const QString &m) { said << m; };
            dialogs.askFirstUser = [] { return std::optional<tv::FirstUserInput>(); };
            tv::StartupSequence start(dialogs);
            // prepareDatabase returns whether the start would go on.
            secondWentOn = start.prepareDatabase();
            return;
        }
        try {
            tv::compactDatabase(f.folder());
        } catch (const tv::DbError &e) {
            said << e.description();
            // The compacting program counts as stopped only when its error number is meBusy.
            secondWentOn = e.number() != tv::meBusy;
        }
    });
    try {
        tv::restoreWholeDatabase(f.folder(), backup);
    } catch (const std::exception &e) {
        // The hook is cleared before QFAIL because QFAIL ends the test function.
        tv::setMaintenanceStepHook({});
        QFAIL(e.what());
    }
    tv::setMaintenanceStepHook({});

    // The second program stopped and said exactly one message containing this text, and the
    // restore still completed.
    QVERIFY(!secondWentOn);
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().contains(QStringLiteral("另一个程序正在压缩或恢复数据库")), qPrintable(said.first()));
    QVERIFY(passesIntegrityCheck(f.live()));
    QCOMPARE(databaseDigest(f.live()), restored);
    QVERIFY(!QFile::exists(tv::restoreSafeCopyPath(f.folder())));
    QCOMPARE(keptCopies(f).size(), 1);
    QCOMPARE(databaseDigest(f.backupFolder() + QLatin1Char('/') + keptCopies(f).first()), current);
    // Once the restore is over, a program starts as usual.
    QCOMPARE(tv::data::settleUnfinishedRestore(f.folder()), tv::data::UnfinishedRestore::None);
}

// When the kept database has gone by the time it is to be dated, the
// restored database cannot go back: the message says so instead of a bare
// failure that would read as "nothing was restored".
void TestRestore::keptDatabaseGoneIsSaid()
{
    DataFolderFixture f;
    const QString backup = makeBackup(f);
    const QByteArray restored = databaseDigest(backup);
    const QString kept = tv::restoreSafeCopyPath(f.folder());
    // At DateSafeCopy the hook deletes the kept database and throws, so dating fails with nothing
    // left to put back.
    tv::setMaintenanceStepHook([&kept](MaintenanceStep reached) {
        if (reached != MaintenanceStep::DateSafeCopy)
            return;
        QFile::remove(kept);
        throw tv::DbError(QStringLiteral("更名失败"), tv::meIoError);
    });
    QString message;
    try {
        tv::restoreWholeDatabase(f.folder(), backup);
    } catch (const tv::DbError &e) {
        message = e.description();
    }
    tv::setMaintenanceStepHook({});
    // The message must start with this text, saying that the data were replaced and that the
    // previous database no longer exists.
    QVERIFY2(message.startsWith(QStringLiteral("数据库已换成备份中的数据，但恢复以前的数据库已不存在")),
             qPrintable(message));
    QCOMPARE(databaseDigest(f.live()), restored);
}

void TestRestore::startAfterAKilledRestore_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("applied");
    // Killed at ReplaceFile counts as not applied; killed at any of the three later steps counts
    // as applied.
    QTest::addRow("killed at the swap") << int(MaintenanceStep::ReplaceFile) << false;
    for (MaintenanceStep s :
         {MaintenanceStep::CheckReplaced, MaintenanceStep::OpenRestored, MaintenanceStep::DateSafeCopy})
        QTest::addRow("killed after the swap, at %s", tv::maintenanceStepName(s)) << int(s) << true;
}

// The next start after a whole restore was killed tells the officer which
// data the database holds. Once the restored database is in place, the
// replaced one gets its dated name as a finished restore gives it.
void TestRestore::startAfterAKilledRestore()
{
    QFETCH(int, step);
    QFETCH(bool, applied);
    DataFolderFixture f;
    // Someone who can log in: the start goes on to the login.
    executeOn(f.live(), QStringLiteral("INSERT INTO password (iikg, name) VALUES ('1', '管理员')"));
    const QString backup = makeBackup(f);
    const QByteArray current = databaseDigest(f.live());
    const QByteArray restored = databaseDigest(backup);
    // Only a kill is injected; the catch below expects nothing else.
    injectFault(MaintenanceStep(step), Fault::Kill);
    try {
        tv::restoreWholeDatabase(f.folder(), backup);
        QFAIL("the restore was not stopped");
    } catch (const SimulatedKill &) {
    }
    clearFault();
    // Closes the connection the killed run may have left, as a new process would start without it.
    tv::DbConnection().close();

    MessageBoxAnswerer answers;
    // One Ok answer is queued for the one message box the start is expected to show.
    answers.answer(QMessageBox::Ok);
    tv::StartupDialogs dialogs;
    QStringList fatal;
    dialogs.fatal = [&fatal](const QString &m) { fatal << m; };
    {
        // The block ends the StartupSequence before the connection is closed and the results are
        // checked.
        tv::StartupSequence start(dialogs);
        QVERIFY(start.prepareDatabase());
    }
    tv::DbConnection().close();
    // Every queued answer was used, so the message box did appear.
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    QCOMPARE(fatal, QStringList());
    QVERIFY(!QFile::exists(tv::restoreSafeCopyPath(f.folder())));
    QVERIFY(passesIntegrityCheck(f.live()));
    // Killed at the swap: the live data are the ones before, no kept copy exists, and the start
    // says the restore did not complete.
    if (!applied) {
        QCOMPARE(answers.last().text, QStringLiteral("上次的数据恢复没有完成，数据库仍是恢复以前的数据。"));
        QCOMPARE(databaseDigest(f.live()), current);
        QCOMPARE(keptCopies(f), QStringList());
        return;
    }
    // The same dated name a finished restore gives, built from the clock time 2005-03-07 14:05:09.
    const QString dated = f.backupFolder() + QStringLiteral("/恢复前的数据库-20050307-140509.mdb");
    QCOMPARE(answers.last().icon, QMessageBox::Information);
    QCOMPARE(answers.last().text, QStringLiteral("上次的数据恢复已经完成：数据库已换成备份中的数据。\n"
                                                 "恢复以前的数据库保存为：%1")
                                      .arg(dated));
    QCOMPARE(databaseDigest(f.live()), restored);
    QCOMPARE(keptCopies(f), QStringList{QFileInfo(dated).fileName()});
    QCOMPARE(databaseDigest(dated), current);
}

void TestRestore::tableRestore()
{
    DataFolderFixture f;
    // A table backup of sgdsrb made through slot 1 before the live data move on.
    const QString backup = makeBackup(f, tv::bkTable, QStringLiteral("sgdsrb"));
    // sgswryb must not be touched by restoring sgdsrb.
    const QByteArray others = tableDigest(f.live(), QStringLiteral("sgswryb"));
    QVERIFY(tableDigest(f.live(), QStringLiteral("sgdsrb")) != tableDigest(backup, QStringLiteral("sgdsrb")));
    tv::restoreTable(backup, QStringLiteral("sgdsrb"));
    QCOMPARE(tableDigest(f.live(), QStringLiteral("sgdsrb")), tableDigest(backup, QStringLiteral("sgdsrb")));
    QCOMPARE(tableDigest(f.live(), QStringLiteral("sgswryb")), others);
    // As with a whole restore, the program connection ends up closed.
    QVERIFY(!tv::DbConnection().isOpen());
    QVERIFY(passesIntegrityCheck(f.live()));
}

void TestRestore::tableRestoreFailuresLeaveTheTable_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("problem");   // how the backup file is spoilt; "" sound
    const QString parties = QStringLiteral("sgdsrb");
    // Each table step yields a "fails" and a "killed" row; all expect error number 13 and a sound
    // backup.
    for (MaintenanceStep s : {MaintenanceStep::DeleteRows, MaintenanceStep::InsertRows, MaintenanceStep::CommitRows})
        for (Fault fault : {Fault::Fail, Fault::Kill})
            QTest::addRow("%s %s", tv::maintenanceStepName(s), fault == Fault::Kill ? "killed" : "fails")
                << parties << int(s) << int(fault) << 13 << QString();
    // The backup holds only sgdsrb, so asking it for sgswryb must be refused.
    QTest::newRow("table missing from the backup") << QStringLiteral("sgswryb") << -1 << 0 << 26 << QString();
    QTest::newRow("a column missing from the backup")
        << parties << -1 << 0 << 26 << QStringLiteral("column missing");
    QTest::newRow("empty backup file") << parties << -1 << 0 << 26 << QStringLiteral("empty");
    QTest::newRow("another program's database") << parties << -1 << 0 << 26 << QStringLiteral("foreign");
    QTest::newRow("damaged backup") << parties << -1 << 0 << 11 << QStringLiteral("damaged");
    QTest::newRow("unknown table") << QStringLiteral("sgdsrb2") << -1 << 0 << 23 << QString();
    // A name with SQL in it must be refused like an unknown table, not run.
    QTest::newRow("table name with SQL") << QStringLiteral("sgdsrb; DELETE FROM sgxxzb") << -1 << 0 << 23 << QString();
}

void TestRestore::tableRestoreFailuresLeaveTheTable()
{
    QFETCH(QString, table);
    QFETCH(int, step);
    QFETCH(int, fault);
    QFETCH(int, number);
    QFETCH(QString, problem);
    DataFolderFixture f;
    const QString backup = makeBackup(f, tv::bkTable, QStringLiteral("sgdsrb"));
    if (!problem.isEmpty())
        spoil(backup, problem);
    const QByteArray before = databaseDigest(f.live());
    // Rows with step -1 inject no fault; the problem lies in the table name or the file.
    if (step >= 0)
        injectFault(MaintenanceStep(step), Fault(fault));
    try {
        tv::restoreTable(backup, table);
        QFAIL("the restore did not stop");
    } catch (const SimulatedKill &) {
        QCOMPARE(Fault(fault), Fault::Kill);
    } catch (const tv::DbError &e) {
        QCOMPARE(e.number(), number);
    }
    clearFault();
    tv::DbConnection().close();   // a killed program's transaction is rolled back
    QVERIFY(passesIntegrityCheck(f.live()));
    // The whole live database, not just the one table, is unchanged after any of these failures.
    QCOMPARE(databaseDigest(f.live()), before);
}

// A one-table backup of an older version has the columns of its day: the
// ones added since stay empty, every other value comes back.
void TestRestore::olderTableBackupLacksLaterColumns()
{
    DataFolderFixture f;
    const QString backup = makeBackup(f, tv::bkTable, QStringLiteral("sgswryb"));
    // Dropping tjshz and setting user_version 3 make the backup look like one made by an older
    // version.
    executeOn(backup, QStringLiteral("ALTER TABLE sgswryb DROP COLUMN tjshz"));
    executeOn(backup, QStringLiteral("PRAGMA user_version = 3"));
    // A value in every live tjshz shows whether the restore empties that column.
    executeOn(f.live(), QStringLiteral("UPDATE sgswryb SET tjshz='$回执'"));
    tv::restoreTable(backup, QStringLiteral("sgswryb"));
    QCOMPARE(rowCount(f.live(), QStringLiteral("sgswryb")), rowCount(backup, QStringLiteral("sgswryb")));
    // Adding tjshz back to the backup gives it NULLs there, so equal table digests show that live
    // tjshz was emptied and every other value came back.
    executeOn(backup, QStringLiteral("ALTER TABLE sgswryb ADD COLUMN tjshz TEXT"));
    QCOMPARE(tableDigest(f.live(), QStringLiteral("sgswryb")), tableDigest(backup, QStringLiteral("sgswryb")));

    // The same lack in a backup of this version is another table: refused.
    executeOn(backup, QStringLiteral("ALTER TABLE sgswryb DROP COLUMN tjshz"));
    executeOn(backup, QStringLiteral("PRAGMA user_version = %1").arg(tv::data::schemaVersion()));
    // At the current schema version the same missing column is refused.
    QVERIFY_THROWS_EXCEPTION(tv::DbError, tv::restoreTable(backup, QStringLiteral("sgswryb")));
}

// Registers the test class with the shared registry; the moc include supplies the Q_OBJECT code
// for a class declared in a .cpp file.
TV_REGISTER_TEST(TestRestore)
#include "tst_restore.moc"
