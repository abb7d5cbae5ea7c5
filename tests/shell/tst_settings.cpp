/*
 * Tests two settings readers against files written into a fresh test folder. LoadSettings turns
 * the [Server] section of QRNJDC.ini into the data folder, the year cutoff day and the main
 * connection string. The BackUp/dwor.ini schedule is read by dueBackup for the start and exit
 * moments, and runDueBackup hands the due backup to a replaceable runner. Each test function
 * builds its own ShellEnv, so no file carries over between rows.
 */
#include "common/testregistry.h"
#include "shellenv.h"

#include "shell/backupschedule.h"
#include "shell/settings.h"
#include "platform/printjob.h"

#include "common/msgboxhelper.h"

#include <QTest>

using namespace tv;

class LoadSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void dataFolderAndCutoff_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("folder");   // "@" is the program folder
        QTest::addColumn<int>("cutoff");

        QTest::newRow("no file") << false << "" << "@" << 0;
        // With a file present, a missing QmbRQ gives a cutoff of 31. Having no file, an empty
        // value or a non-numeric one all give 0.
        QTest::newRow("file without keys") << true << "[Server]\n" << "@" << 31;
        QTest::newRow("QmbRQ empty") << true << "[Server]\nQmbRQ=\n" << "@" << 0;
        QTest::newRow("QmbRQ not a number") << true << "[Server]\nQmbRQ=abc\n" << "@" << 0;
        QTest::newRow("QmbRQ 25") << true << "[Server]\nQmbRQ=25\n" << "@" << 25;
        QTest::newRow("network folder") << true << "[Server]\nQmbPath=/srv/share/tv\n"
                                        << "/srv/share/tv" << 31;
        QTest::newRow("network folder, Qmbyh 0")
            << true << "[Server]\nQmbPath=/srv/share/tv\nQmbyh=0\n" << "@" << 31;
        QTest::newRow("network folder, Qmbyh 1")
            << true << "[Server]\nQmbPath=/srv/share/tv\nQmbyh=1\nQmbRQ=28\n" << "/srv/share/tv" << 28;
        // A QmbPath falls back to the program folder when it does not start with '/' or is only
        // four characters long, as "/srv" is.
        QTest::newRow("drive letter path") << true << "[Server]\nQmbPath=C:\\data\\tv\n" << "@" << 31;
        QTest::newRow("relative path") << true << "[Server]\nQmbPath=data/share\n" << "@" << 31;
        QTest::newRow("four characters") << true << "[Server]\nQmbPath=/srv\n" << "@" << 31;
        QTest::newRow("trailing slash kept") << true << "[Server]\nQmbPath=/srv/tv/\n" << "/srv/tv/" << 31;
        // Only keys under [Server] count; the same keys under another section change nothing.
        QTest::newRow("other section ignored") << true << "[Client]\nQmbPath=/srv/share/tv\nQmbRQ=5\n"
                                               << "@" << 31;
    }
    void dataFolderAndCutoff()
    {
        QFETCH(bool, withFile);
        QFETCH(QString, ini);
        QFETCH(QString, folder);
        QFETCH(int, cutoff);
        tvtest::ShellEnv env;
        if (withFile)
            env.writeFile(QStringLiteral("QRNJDC.ini"), ini);
        // Turns the "@" marker into this row's own folder, so every row compares against a real
        // path.
        const QString expected = folder == QLatin1String("@") ? env.dir.path() : folder;

        LoadSettings();
        QCOMPARE(DataFolder, expected);
        // PDF files without a printer go beside the database, not to the
        // folder the program was started from.
        QCOMPARE(printDatabaseFolder(), expected);
        QCOMPARE(YearCutoffDay, cutoff);
        // The database file name is appended to whichever folder won. The next check reads the
        // path back out of that string, so the two must stay in step.
        QCOMPARE(MainConnectionString,
                 QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.3.51;Data Source=") + expected
                     + QStringLiteral("/woktsg.mdb;"));
        QCOMPARE(Connection::pathFromConnectionString(MainConnectionString),
                 expected + QStringLiteral("/woktsg.mdb"));
    }
};

class BackupScheduleTest : public QObject {
    Q_OBJECT
private slots:
    void due_data()
    {
        QTest::addColumn<QString>("ini");   // empty: no file
        QTest::addColumn<int>("startSlot"); // 0: nothing due
        QTest::addColumn<int>("exitSlot");
        QTest::addColumn<int>("kind");

        QTest::newRow("no file") << "" << 0 << 0 << 0;
        // BackupKey picks the moment: 2 means at start, 1 at exit, and 0 never. BackupIndex 0
        // means no slot, so nothing is due.
        QTest::newRow("key 2, slot 0") << "[DateBaseBackup]\nBackupKey=2\nBackupIndex=0\n" << 0 << 0 << 0;
        QTest::newRow("key 2, slot 3 whole database")
            << "[DateBaseBackup]\nBackupKey=2\nBackupIndex=3\n[DateBase3]\nIndex=0\n" << 3 << 0 << 0;
        QTest::newRow("key 1, slot 2 one table")
            << "[DateBaseBackup]\nBackupKey=1\nBackupIndex=2\n[DateBase2]\nIndex=2\n" << 0 << 2 << 2;
        QTest::newRow("key 0") << "[DateBaseBackup]\nBackupKey=0\nBackupIndex=2\n" << 0 << 0 << 0;
        // Without a [DateBase<slot>] section the kind falls back to 0, and the slot is still due.
        QTest::newRow("kind missing") << "[DateBaseBackup]\nBackupKey=2\nBackupIndex=4\n" << 4 << 0 << 0;
    }
    void due()
    {
        QFETCH(QString, ini);
        QFETCH(int, startSlot);
        QFETCH(int, exitSlot);
        QFETCH(int, kind);
        tvtest::ShellEnv env;
        if (!ini.isEmpty())
            env.writeFile(QStringLiteral("BackUp/dwor.ini"), ini);

        const auto atStart = dueBackup(env.dir.path(), BackupMoment::AtStart);
        const auto atExit = dueBackup(env.dir.path(), BackupMoment::AtExit);
        QCOMPARE(atStart ? atStart->slot : 0, startSlot);
        QCOMPARE(atExit ? atExit->slot : 0, exitSlot);
        // In these rows at most one moment is due, so its kind is the one checked.
        if (atStart || atExit)
            QCOMPARE((atStart ? atStart : atExit)->kind, kind);
    }

    // A failing backup is reported and goes no further; the file stays due.
    void failingRunnerIsReported()
    {
        tvtest::ShellEnv env;
        const QString ini = QStringLiteral("[DateBaseBackup]\nBackupKey=1\nBackupIndex=1\n[DateBase1]\nIndex=0\n");
        env.writeFile(QStringLiteral("BackUp/dwor.ini"), ini);
        QList<QPair<int, int>> calls;
        // The runner records each call and then throws, so the failure path is taken on the first
        // call.
        setScheduledBackupRunner([&](int slot, int kind) {
            calls.append({slot, kind});
            throw DbError(QStringLiteral("磁盘已满"));
        });
        // Pre-answers the single warning box the failure raises, so the run does not wait on it.
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        QVERIFY(!runDueBackup(env.dir.path(), BackupMoment::AtExit));
        // Cleared before the next test, since the runner captures this function's local list by
        // reference.
        setScheduledBackupRunner({});
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(calls, (QList<QPair<int, int>>{{1, 0}}));
        QCOMPARE(answers.last().text, QStringLiteral("磁盘已满"));
        QCOMPARE(answers.last().icon, QMessageBox::Warning);
        QCOMPARE(answers.last().caption, QStringLiteral("Tollvane"));
        // A failed run leaves the schedule unchanged, so the same backup is still due at the next
        // exit.
        QVERIFY(dueBackup(env.dir.path(), BackupMoment::AtExit).has_value());
    }
};

TV_REGISTER_TEST(LoadSettingsTest)
TV_REGISTER_TEST(BackupScheduleTest)
#include "tst_settings.moc"
