/*
 * Checks compaction of the main database through tv::CompactMainDatabase and tv::compactDatabase.
 * Each test builds a fresh DataFolderFixture, sets the compaction counter setting to "7", and
 * records what the user is shown through a MessageBoxAnswerer. A successful run must leave the
 * same content, an integrity-checked file, no temporary copy, a closed program connection and the
 * counter at "21". A refusal, a missing file, or a failure or kill injected at any MaintenanceStep
 * must instead leave the file's digest and the counter as they were.
 */
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "maintenance/compaction.h"
#include "maintenance/maintenancekit.h"
#include "maintenance/restore.h"
#include "platform/connection.h"
#include "platform/userstore.h"
#include "shell/appstate.h"
#include "shell/waithelpers.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace tvtest;
using tv::MaintenanceStep;

// Each slot named with _data feeds rows to the slot of the same name, which QFETCHes its columns.
class TestCompaction : public QObject {
    Q_OBJECT
private slots:
    void compactsInPlace_data();
    void compactsInPlace();
    void refusesWhileAnotherProgramHasTheDatabase_data();
    void refusesWhileAnotherProgramHasTheDatabase();
    void missingDatabaseIsReported();
    void failureAtEveryStepKeepsTheDatabase_data();
    void failureAtEveryStepKeepsTheDatabase();
};

void TestCompaction::compactsInPlace_data()
{
    QTest::addColumn<bool>("leftoverCopy");
    QTest::addColumn<bool>("connectionOpen");
    // The four rows cross both flags, so a leftover copy and an open connection are tested alone
    // and together.
    QTest::newRow("clean folder") << false << false;
    QTest::newRow("leftover copy of a crash") << true << false;
    QTest::newRow("program connection open with log") << false << true;
    QTest::newRow("both") << true << true;
}

void TestCompaction::compactsInPlace()
{
    QFETCH(bool, leftoverCopy);
    QFETCH(bool, connectionOpen);
    DataFolderFixture f;
    tv::saveSetting(tv::kSettingsSection, tv::kCompactsKey, QStringLiteral("7"));
    if (connectionOpen) {
        // Rows that still sit in the write-ahead log must reach the copy.
        tv::openDbConnection().execute(QStringLiteral("DELETE FROM sgswryb"));
        tv::DbConnection().execute(QStringLiteral("INSERT INTO dworwadc (txt, km) VALUES (?, ?)"),
                                   {QStringLiteral("仍在日志中"), 999});
    }
    // With a connection open the content changes on purpose, so no digest is taken and the row
    // counts at the end are checked instead.
    const QByteArray before = connectionOpen ? QByteArray() : databaseDigest(f.live());
    if (leftoverCopy) {
        // A 5000-byte junk file at the temporary path must not block the run, and it must be gone
        // afterwards.
        QFile half(tv::compactionTempPath(f.folder()));
        QVERIFY(half.open(QIODevice::WriteOnly));
        half.write(QByteArray(5000, 'x'));
    }

    // No answers are queued, so any box the compaction shows would be unanswered; seen() being
    // empty checks that none appeared.
    MessageBoxAnswerer boxes;
    tv::CompactMainDatabase();

    QVERIFY2(boxes.allAnswered(), qPrintable(boxes.failure()));
    QVERIFY(boxes.seen().isEmpty());
    QVERIFY(passesIntegrityCheck(f.live()));
    if (connectionOpen) {
        QCOMPARE(rowCount(f.live(), QStringLiteral("sgswryb")), 0);
        QCOMPARE(rowCount(f.live(), QStringLiteral("sgxxzb")), 40);
    } else {
        QCOMPARE(databaseDigest(f.live()), before);
    }
    QVERIFY(!QFile::exists(tv::compactionTempPath(f.folder())));
    QCOMPARE(tv::getSetting(tv::kSettingsSection, tv::kCompactsKey), QStringLiteral("21"));
    // The compaction closes the program's own connection, and the next read below must reopen it.
    QVERIFY(!tv::DbConnection().isOpen());
    // The next user reopens the connection without an error.
    QCOMPARE(tv::openDbConnection().scalar(QStringLiteral("SELECT count(*) FROM sgxxzb")).toInt(), 40);
}

void TestCompaction::refusesWhileAnotherProgramHasTheDatabase_data()
{
    QTest::addColumn<QString>("journalMode");
    QTest::newRow("local disk") << QStringLiteral("wal");
    // On a share: an idle program holds no lock of the engine's there.
    QTest::newRow("share") << QStringLiteral("delete");
}

void TestCompaction::refusesWhileAnotherProgramHasTheDatabase()
{
    QFETCH(QString, journalMode);
    DataFolderFixture f;
    tv::saveSetting(tv::kSettingsSection, tv::kCompactsKey, QStringLiteral("7"));
    const QByteArray before = databaseDigest(f.live());
    {
        tv::Connection other;   // another program, idle but with the file open
        other.open(f.live());
        QCOMPARE(other.scalar(QStringLiteral("PRAGMA journal_mode=") + journalMode).toString(), journalMode);
        // The read makes the idle connection actually use the file before the compaction tries.
        other.scalar(QStringLiteral("SELECT count(*) FROM sgxxzb"));

        MessageBoxAnswerer boxes;
        // Exactly one Ok is queued, for the warning the refusal is expected to show.
        boxes.answer(QMessageBox::Ok);
        tv::CompactMainDatabase();
        QVERIFY2(boxes.allAnswered(), qPrintable(boxes.failure()));
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("错误：5，")));
        QVERIFY(boxes.last().text.contains(QStringLiteral("其他程序")));
        QVERIFY(boxes.last().text.endsWith(QLatin1Char('\r')));
        QCOMPARE(boxes.last().icon, QMessageBox::Warning);
        QCOMPARE(boxes.last().caption, QStringLiteral("Tollvane"));
        // The other program still reads its file.
        QCOMPARE(other.scalar(QStringLiteral("SELECT count(*) FROM sgxxzb")).toInt(), 40);
    }
    // Once the other connection is gone, the file, the counter and the temporary path must all be
    // untouched.
    QCOMPARE(databaseDigest(f.live()), before);
    QCOMPARE(tv::getSetting(tv::kSettingsSection, tv::kCompactsKey), QStringLiteral("7"));
    QVERIFY(!QFile::exists(tv::compactionTempPath(f.folder())));
}

void TestCompaction::missingDatabaseIsReported()
{
    DataFolderFixture f;
    // The file is removed so the compaction has nothing to open; the last check shows it does not
    // create one.
    QVERIFY(QFile::remove(f.live()));
    MessageBoxAnswerer boxes;
    boxes.answer(QMessageBox::Ok);
    tv::CompactMainDatabase();
    QVERIFY2(boxes.allAnswered(), qPrintable(boxes.failure()));
    QVERIFY(boxes.last().text.startsWith(QStringLiteral("错误：14，")));
    QVERIFY(!QFile::exists(f.live()));
}

void TestCompaction::failureAtEveryStepKeepsTheDatabase_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("fault");
    // Eight steps times two faults give sixteen rows, each named after the step and whether it
    // fails or is killed.
    const MaintenanceStep steps[] = {MaintenanceStep::CloseConnection, MaintenanceStep::ClearLeftovers,
                                     MaintenanceStep::LockDatabase,    MaintenanceStep::CopyDatabase,
                                     MaintenanceStep::FlushCopy,       MaintenanceStep::CheckCopy,
                                     MaintenanceStep::ReplaceFile,     MaintenanceStep::RecordRun};
    for (MaintenanceStep s : steps)
        for (Fault fault : {Fault::Fail, Fault::Kill})
            QTest::addRow("%s %s", tv::maintenanceStepName(s), fault == Fault::Kill ? "killed" : "fails")
                << int(s) << int(fault);
}

void TestCompaction::failureAtEveryStepKeepsTheDatabase()
{
    QFETCH(int, step);
    QFETCH(int, fault);
    DataFolderFixture f;
    const QByteArray before = databaseDigest(f.live());
    injectFault(MaintenanceStep(step), Fault(fault));
    tv::saveSetting(tv::kSettingsSection, tv::kCompactsKey, QStringLiteral("7"));
    MessageBoxAnswerer boxes;
    // A Kill throws SimulatedKill out of the compaction with no box shown, so the test itself does
    // the cleanup a dead process leaves undone.
    if (Fault(fault) == Fault::Kill) {
        bool killed = false;
        try {
            tv::CompactMainDatabase();
        } catch (const SimulatedKill &) {
            killed = true;
        }
        QVERIFY(killed);
        QVERIFY(boxes.seen().isEmpty());
        // The wait window and the connection would otherwise stay from the killed run and disturb
        // the checks below.
        tv::HideWait();
        tv::DbConnection().close();   // the process is gone
    } else {
        boxes.answer(QMessageBox::Ok);
        tv::CompactMainDatabase();
        QVERIFY2(boxes.allAnswered(), qPrintable(boxes.failure()));
        // A Fail is reported as error 13 with the disk-full text, and the wait window must already
        // be closed.
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("错误：13，database or disk is full")));
        QVERIFY(!tv::waitWindow());
    }
    // Compacts is written only after a finished compaction.
    QCOMPARE(tv::getSetting(tv::kSettingsSection, tv::kCompactsKey), QStringLiteral("7"));
    // The fault is cleared first, so the checks and the compaction that follow run without it.
    clearFault();
    QVERIFY(passesIntegrityCheck(f.live()));
    QCOMPARE(databaseDigest(f.live()), before);

    // The next compaction is not blocked by what the interrupted one left.
    tv::compactDatabase(f.folder());
    QVERIFY(passesIntegrityCheck(f.live()));
    QCOMPARE(databaseDigest(f.live()), before);
    // Whatever temporary copy the interrupted run left is removed by this complete run.
    QVERIFY(!QFile::exists(tv::compactionTempPath(f.folder())));
}

// Registers the class with the test registry; the moc include is needed because Q_OBJECT is
// declared in this .cpp file.
TV_REGISTER_TEST(TestCompaction)
#include "tst_compaction.moc"
