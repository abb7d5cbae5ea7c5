/*
 * Tests runBackup, which copies the live database, or one table of it, to the target of a slot
 * recorded in the settings ini, and the bookkeeping around it: the slot's Date key and the
 * BackupKey and BackupIndex schedule keys in DateBaseBackup. Rows check that a successful run
 * writes the target, sets the date and resets the schedule to 0. Refused targets and faults
 * injected at each step must leave the live database, the previous backup, the date and the
 * schedule as they were. runDueBackup must run only when the schedule matches the moment, and
 * threads recording targets at once must each get a slot.
 */
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "maintenance/backuppaths.h"
#include "maintenance/backupsettings.h"
#include "maintenance/maintenancecommands.h"
#include "maintenance/maintenancekit.h"
#include "maintenance/runbackup.h"
#include "platform/connection.h"
#include "platform/profile.h"
#include "shell/appstate.h"
#include "shell/backupschedule.h"
#include "shell/menuregistry.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <thread>
#include <vector>

using namespace tvtest;
using tv::MaintenanceStep;

namespace {
QString key(const QString &ini, const QString &section, const QString &name)
{
    return tv::getProfileString(ini, section, name, QStringLiteral("<none>"));
}

void schedule(const QString &ini, int backupKey, int slot)
{
    // A run that succeeds resets both keys to 0; the tests read them back to see whether the
    // schedule was cleared.
    tv::writeProfileString(ini, QStringLiteral("DateBaseBackup"), QStringLiteral("BackupKey"), QString::number(backupKey));
    tv::writeProfileString(ini, QStringLiteral("DateBaseBackup"), QStringLiteral("BackupIndex"), QString::number(slot));
}
} // namespace

class TestRunBackup : public QObject {
    Q_OBJECT
private slots:
    void wholeDatabaseBackup_data();
    void wholeDatabaseBackup();
    void tableBackupHoldsExactlyThatTable();
    void emptyPathChangesNothing();
    void otherKindClearsTheScheduleWithoutDate();
    void refusedTargets_data();
    void refusedTargets();
    void failureAtEveryStepKeepsThePreviousBackup_data();
    void failureAtEveryStepKeepsThePreviousBackup();
    void scheduledRunsThroughTheShell_data();
    void scheduledRunsThroughTheShell();
    void targetsRecordedAtOnceTakeSlotsOfTheirOwn();
};

void TestRunBackup::wholeDatabaseBackup_data()
{
    QTest::addColumn<bool>("previousBackup");
    QTest::addColumn<bool>("connectionOpen");
    QTest::addColumn<bool>("elsewhere");   // a folder outside the data folder: a USB drive, a share
    QTest::newRow("first backup") << false << false << false;
    QTest::newRow("replaces the previous backup") << true << false << false;
    QTest::newRow("program connection open") << true << true << false;
    QTest::newRow("to another drive") << false << false << true;
    QTest::newRow("replaces the previous backup on another drive") << true << false << true;
}

void TestRunBackup::wholeDatabaseBackup()
{
    QFETCH(bool, previousBackup);
    QFETCH(bool, connectionOpen);
    QFETCH(bool, elsewhere);
    DataFolderFixture f;
    QTemporaryDir drive;
    // The elsewhere rows put the target in a temporary directory outside the data folder.
    const QString target = (elsewhere ? drive.path() : f.backupFolder()) + QStringLiteral("/Bk2005.mdb");
    writeSlot(f.ini(), 3, target, tv::bkDatabase);
    // A schedule for slot 3 at exit, which the run must clear.
    schedule(f.ini(), tv::bsAtExit, 3);
    if (previousBackup)
        QVERIFY(QFile::copy(f.live(), target));
    if (connectionOpen)
        tv::openDbConnection().execute(QStringLiteral("DELETE FROM sgswryb"));
    const QByteArray live = databaseDigest(f.live());

    tv::runBackup(f.folder(), 3, tv::bkDatabase);

    QVERIFY(!tv::DbConnection().isOpen());
    QVERIFY(passesIntegrityCheck(target));
    QCOMPARE(databaseDigest(target), databaseDigest(f.live()));
    if (!connectionOpen)
        QCOMPARE(databaseDigest(f.live()), live);
    QCOMPARE(rowCount(target, QStringLiteral("sgswryb")) == 0, connectionOpen);
    // The Date key takes the time of the run in this format.
    QCOMPARE(key(f.ini(), QStringLiteral("DateBase3"), QStringLiteral("Date")), QStringLiteral("2005-3-7 14:05:09"));
    QCOMPARE(key(f.ini(), QStringLiteral("DateBaseBackup"), QStringLiteral("BackupKey")), QStringLiteral("0"));
    QCOMPARE(key(f.ini(), QStringLiteral("DateBaseBackup"), QStringLiteral("BackupIndex")), QStringLiteral("0"));
    // The run's temporary file next to the target is gone afterwards.
    QVERIFY(!QFile::exists(tv::backupTempPath(target)));
}

void TestRunBackup::tableBackupHoldsExactlyThatTable()
{
    DataFolderFixture f;
    const QString target = f.backupFolder() + QStringLiteral("/party.mdb");
    writeSlot(f.ini(), 1, target, tv::bkTable, QStringLiteral("sgdsrb"));
    QDir().mkpath(f.backupFolder());
    // A text file standing where the table backup goes must be replaced by a real database.
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older backup of another kind");
    old.close();

    tv::runBackup(f.folder(), 1, tv::bkTable);

    QVERIFY(passesIntegrityCheck(target));
    const qint64 parties = rowCount(f.live(), QStringLiteral("sgdsrb"));
    // More than 40 rows, so equal counts show a real copy of the table.
    QVERIFY(parties > 40);
    QCOMPARE(rowCount(target, QStringLiteral("sgdsrb")), parties);
    // -1 is what rowCount gives here for sgxxzb, a table the target does not have.
    QCOMPARE(rowCount(target, QStringLiteral("sgxxzb")), -1);
    QCOMPARE(tableDigest(target, QStringLiteral("sgdsrb")), tableDigest(f.live(), QStringLiteral("sgdsrb")));
    // Unlike a whole-database backup, a table backup leaves the program connection open.
    QVERIFY(tv::DbConnection().isOpen());
    QCOMPARE(key(f.ini(), QStringLiteral("DateBase1"), QStringLiteral("Date")), QStringLiteral("2005-3-7 14:05:09"));
}

void TestRunBackup::emptyPathChangesNothing()
{
    DataFolderFixture f;
    // Slot 2 with an empty Path, scheduled for the next start.
    writeSlot(f.ini(), 2, QString(), tv::bkDatabase);
    tv::writeProfileString(f.ini(), QStringLiteral("DateBase2"), QStringLiteral("Path"), QString());
    schedule(f.ini(), tv::bsAtNextStart, 2);
    QFile ini(f.ini());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // The ini bytes before the runs; they must stay byte-identical.
    const QByteArray before = ini.readAll();
    ini.close();
    tv::runBackup(f.folder(), 2, tv::bkDatabase);
    // Neither the empty path nor an unknown slot may write the date or touch the schedule.
    tv::runBackup(f.folder(), 9, tv::bkDatabase);   // a slot that was deleted
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll(), before);
}

void TestRunBackup::otherKindClearsTheScheduleWithoutDate()
{
    DataFolderFixture f;
    const QString target = f.backupFolder() + QStringLiteral("/odd.mdb");
    // Kind 1 is neither the database kind nor the table kind these tests use (0 and 2); the run
    // writes no file and no date but still resets BackupKey.
    writeSlot(f.ini(), 1, target, 1);
    schedule(f.ini(), tv::bsAtExit, 1);
    tv::runBackup(f.folder(), 1, 1);
    QVERIFY(!QFile::exists(target));
    QCOMPARE(key(f.ini(), QStringLiteral("DateBase1"), QStringLiteral("Date")), QStringLiteral("<none>"));
    QCOMPARE(key(f.ini(), QStringLiteral("DateBaseBackup"), QStringLiteral("BackupKey")), QStringLiteral("0"));
}

void TestRunBackup::refusedTargets_data()
{
    // A "=" prefix means the path is used as it stands, relative to the working directory.
    QTest::addColumn<QString>("path");     // relative to the data folder; "=" written as it stands
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("number");
    QTest::newRow("the live database") << QStringLiteral("woktsg.mdb") << 0 << QString() << 23;
    QTest::newRow("the live database by another way") << QStringLiteral("BackUp/../woktsg.mdb") << 0 << QString() << 23;
    // The live database's -wal file counts as the live database too.
    QTest::newRow("the live database's log") << QStringLiteral("woktsg.mdb-wal") << 0 << QString() << 23;
    QTest::newRow("the settings file") << QStringLiteral("BackUp/dwor.ini") << 0 << QString() << 23;
    QTest::newRow("compaction's temporary file") << QStringLiteral("woktsgs.mdb") << 0 << QString() << 23;
    QTest::newRow("a relative path") << QStringLiteral("=BackUp/Bk.mdb") << 0 << QString() << 23;
    QTest::newRow("a relative path with the live database's name") << QStringLiteral("=woktsg.mdb") << 0 << QString() << 23;
    QTest::newRow("unknown table") << QStringLiteral("BackUp/t.mdb") << 2 << QStringLiteral("sgxxzb; DROP TABLE sgdsrb") << 23;
    QTest::newRow("empty table name") << QStringLiteral("BackUp/t.mdb") << 2 << QString() << 23;
    // A target whose folder is missing throws 14; every other row throws 23.
    QTest::newRow("missing target folder") << QStringLiteral("BackUp/gone/t.mdb") << 0 << QString() << 14;
}

void TestRunBackup::refusedTargets()
{
    QFETCH(QString, path);
    QFETCH(int, kind);
    QFETCH(QString, source);
    QFETCH(int, number);
    DataFolderFixture f;
    // e.g. "=BackUp/Bk.mdb" gives "BackUp/Bk.mdb", while "woktsg.mdb" gives "<folder>/woktsg.mdb".
    const QString target = path.startsWith(QLatin1Char('=')) ? path.mid(1) : f.folder() + QLatin1Char('/') + path;
    writeSlot(f.ini(), 1, target, kind, source);
    // bsAtNextStart is written as 2, which the check below expects to find unchanged.
    schedule(f.ini(), tv::bsAtNextStart, 1);
    const QByteArray before = databaseDigest(f.live());
    const QString cwd = QDir::currentPath();
    // The working directory is restored in both branches because QFAIL and QCOMPARE end the test
    // function.
    QDir::setCurrent(f.folder());   // where a relative path would lead
    try {
        tv::runBackup(f.folder(), 1, kind);
        QDir::setCurrent(cwd);
        QFAIL("the run was not refused");
    } catch (const tv::DbError &e) {
        QDir::setCurrent(cwd);
        QCOMPARE(e.number(), number);
    }
    QVERIFY(passesIntegrityCheck(f.live()));
    QCOMPARE(databaseDigest(f.live()), before);
    QCOMPARE(key(f.ini(), QStringLiteral("DateBaseBackup"), QStringLiteral("BackupKey")), QStringLiteral("2"));
    QCOMPARE(key(f.ini(), QStringLiteral("DateBaseBackup"), QStringLiteral("BackupIndex")), QStringLiteral("1"));
    // A refused run writes no date.
    QCOMPARE(key(f.ini(), QStringLiteral("DateBase1"), QStringLiteral("Date")), QStringLiteral("<none>"));
}

void TestRunBackup::failureAtEveryStepKeepsThePreviousBackup_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("fault");
    const MaintenanceStep steps[] = {MaintenanceStep::CloseConnection, MaintenanceStep::ClearLeftovers,
                                     MaintenanceStep::CopyDatabase,    MaintenanceStep::FlushCopy,
                                     MaintenanceStep::CheckCopy,       MaintenanceStep::ReplaceFile,
                                     MaintenanceStep::RecordRun};
    for (int kind : {0, 2})
        for (MaintenanceStep s : steps) {
            // Kind 2 has no CloseConnection row, in line with a table backup leaving the
            // connection open.
            if (kind == 2 && s == MaintenanceStep::CloseConnection)
                continue;
            for (Fault fault : {Fault::Fail, Fault::Kill})
                QTest::addRow("kind %d %s %s", kind, tv::maintenanceStepName(s),
                              fault == Fault::Kill ? "killed" : "fails")
                    << kind << int(s) << int(fault);
        }
}

void TestRunBackup::failureAtEveryStepKeepsThePreviousBackup()
{
    QFETCH(int, kind);
    QFETCH(int, step);
    QFETCH(int, fault);
    DataFolderFixture f;
    const QString target = f.backupFolder() + QStringLiteral("/Bk.mdb");
    writeSlot(f.ini(), 4, target, kind, kind == 2 ? QStringLiteral("sgswryb") : QString());
    // A first run, without a fault, makes the previous backup that the faulty run must not spoil.
    tv::runBackup(f.folder(), 4, kind);
    const QByteArray previous = databaseDigest(target);
    QVERIFY(!previous.isEmpty());
    // The live data move on, so the next backup differs from the previous one.
    executeOn(f.live(), QStringLiteral("INSERT INTO sgswryb (sgbh, xm) VALUES ('200500001', '新增')"));
    const QByteArray live = databaseDigest(f.live());
    schedule(f.ini(), tv::bsAtExit, 4);
    // "earlier" marks the Date key so that any rewrite by the faulty run shows.
    tv::writeProfileString(f.ini(), QStringLiteral("DateBase4"), QStringLiteral("Date"), QStringLiteral("earlier"));

    injectFault(MaintenanceStep(step), Fault(fault));
    // stopped is true only if the exception matches the fault, and a Fail carries error number 13.
    bool stopped = false;
    try {
        tv::runBackup(f.folder(), 4, kind);
    } catch (const SimulatedKill &) {
        stopped = Fault(fault) == Fault::Kill;
    } catch (const tv::DbError &e) {
        stopped = Fault(fault) == Fault::Fail && e.number() == 13;
    }
    QVERIFY(stopped);
    clearFault();
    tv::DbConnection().close();

    QVERIFY(passesIntegrityCheck(f.live()));
    QCOMPARE(databaseDigest(f.live()), live);
    // The previous backup is whole until the new one has replaced it.
    QVERIFY(passesIntegrityCheck(target));
    const QByteArray now = databaseDigest(target);
    // A fault at RecordRun comes after the file was replaced, so the target is already new while
    // the date and schedule stay as they were.
    if (MaintenanceStep(step) == MaintenanceStep::RecordRun)
        QVERIFY(now != previous);
    else
        QCOMPARE(now, previous);
    QCOMPARE(key(f.ini(), QStringLiteral("DateBase4"), QStringLiteral("Date")), QStringLiteral("earlier"));
    // BackupKey stays "1", the bsAtExit value written above, so the backup is still due.
    QCOMPARE(key(f.ini(), QStringLiteral("DateBaseBackup"), QStringLiteral("BackupKey")), QStringLiteral("1"));
    // A failed run removes its temporary file; a killed one may leave it behind.
    if (Fault(fault) == Fault::Fail)
        QVERIFY(!QFile::exists(tv::backupTempPath(target)));

    // The schedule stays due and the next run succeeds.
    tv::runBackup(f.folder(), 4, kind);
    QVERIFY(passesIntegrityCheck(target));
    QVERIFY(databaseDigest(target) != previous);
    QCOMPARE(key(f.ini(), QStringLiteral("DateBaseBackup"), QStringLiteral("BackupKey")), QStringLiteral("0"));
    QVERIFY(!QFile::exists(tv::backupTempPath(target)));
}

void TestRunBackup::scheduledRunsThroughTheShell_data()
{
    QTest::addColumn<int>("backupKey");
    QTest::addColumn<int>("moment");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<bool>("runs");
    // BackupKey 1 is due at exit and 2 at start; a moment that does not match, or a missing
    // folder, means no run.
    QTest::newRow("due at exit, at exit") << 1 << int(tv::BackupMoment::AtExit) << true << true;
    QTest::newRow("due at start, at start") << 2 << int(tv::BackupMoment::AtStart) << true << true;
    QTest::newRow("due at exit, at start") << 1 << int(tv::BackupMoment::AtStart) << true << false;
    QTest::newRow("target folder missing") << 2 << int(tv::BackupMoment::AtStart) << false << false;
}

void TestRunBackup::scheduledRunsThroughTheShell()
{
    QFETCH(int, backupKey);
    QFETCH(int, moment);
    QFETCH(bool, folderExists);
    QFETCH(bool, runs);
    DataFolderFixture f;
    // Registers the maintenance commands, after which runDueBackup is called through the shell.
    tv::registerMaintenanceCommands();
    // folderExists false puts the target in a /gone subfolder that does not exist.
    const QString target = f.backupFolder() + (folderExists ? QString() : QStringLiteral("/gone"))
                           + QStringLiteral("/Bk.mdb");
    writeSlot(f.ini(), 3, target, tv::bkDatabase);
    schedule(f.ini(), backupKey, 3);

    MessageBoxAnswerer boxes;
    // A missing folder must bring up exactly one warning, answered Ok.
    if (!folderExists)
        boxes.answer(QMessageBox::Ok);
    // runDueBackup returns whether it ran the backup.
    QCOMPARE(tv::runDueBackup(f.folder(), tv::BackupMoment(moment)), runs);
    QVERIFY2(boxes.allAnswered(), qPrintable(boxes.failure()));
    QCOMPARE(QFile::exists(target), runs);
    // A run resets BackupKey to 0; otherwise it keeps its value, e.g. "2".
    QCOMPARE(key(f.ini(), QStringLiteral("DateBaseBackup"), QStringLiteral("BackupKey")),
             runs ? QStringLiteral("0") : QString::number(backupKey));
    if (runs)
        QCOMPARE(databaseDigest(target), databaseDigest(f.live()));
    if (!folderExists)
        QCOMPARE(boxes.last().icon, QMessageBox::Warning);
    // Clears the scheduled runner and the menu openers so later tests start without them.
    tv::setScheduledBackupRunner({});
    tv::clearMenuOpeners();
}

// Programs pressing 执行 at one moment, each with targets of its own (a
// thread holds the list as a program does: by a lock of its own open lock
// file): every target gets a slot of its own, none is lost to another's
// rewrite of the file, and BackupCount is the number of slots handed out.
void TestRunBackup::targetsRecordedAtOnceTakeSlotsOfTheirOwn()
{
    DataFolderFixture f;
    tv::BackupSettings(f.folder()).create();
    // 4 threads with 6 targets each give 24 records.
    constexpr int kPrograms = 4;
    constexpr int kTargets = 6;
    // One failure list per thread, so the threads never write to a shared list.
    QStringList failures[kPrograms];
    std::vector<std::thread> programs;
    for (int p = 0; p < kPrograms; ++p)
        programs.emplace_back([&f, &failures, p] {
            for (int t = 0; t < kTargets; ++t) {
                const QString name = QStringLiteral("Bk%1_%2").arg(p).arg(t);
                try {
                    tv::recordBackupTarget(f.folder(), 0, f.backupFolder() + QLatin1Char('/') + name + QStringLiteral(".mdb"),
                                           name, QStringLiteral("数据库"), tv::BackupWhen::AtExit);
                } catch (const std::exception &e) {
                    failures[p] << QString::fromUtf8(e.what());
                }
            }
        });
    for (std::thread &program : programs)
        program.join();
    for (const QStringList &failed : failures)
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(u'\n')));

    const int total = kPrograms * kTargets;
    QCOMPARE(key(f.ini(), QStringLiteral("DateBaseBackup"), QStringLiteral("BackupCount")), QString::number(total));
    QSet<QString> recorded;
    // Sections 1 to 24 must each hold a Name and the Path built from it.
    for (int n = 1; n <= total; ++n) {
        const QString section = tv::BackupSettings::sectionName(n);
        const QString name = key(f.ini(), section, QStringLiteral("Name"));
        QCOMPARE(key(f.ini(), section, QStringLiteral("Path")), f.backupFolder() + QLatin1Char('/') + name + QStringLiteral(".mdb"));
        recorded << name;
    }
    // 24 distinct names show that no record overwrote another.
    QCOMPARE(recorded.size(), total);
}

TV_REGISTER_TEST(TestRunBackup)
#include "tst_runbackup.moc"
