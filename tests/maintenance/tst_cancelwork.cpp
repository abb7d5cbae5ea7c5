// 取消 in the progress of a backup, a compaction and a restore: before the
// swap it leaves every file and setting as it was and says nothing; from the
// swap on it is no longer offered and the work is seen through. 取消 is
// pressed at a counted point: when a step is reached, or at a turn inside
// its long statement.
#include "common/cancelhook.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "maintenance/backuppaths.h"
#include "maintenance/backupsettings.h"
#include "maintenance/compaction.h"
#include "maintenance/maintenancekit.h"
#include "maintenance/restore.h"
#include "maintenance/runbackup.h"
#include "platform/longwork.h"
#include "platform/profile.h"
#include "platform/userstore.h"
#include "shell/appstate.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace tvtest;
using tv::MaintenanceStep;

namespace {
// The four kinds of work under test; TableRestore makes and restores a table backup (bkTable) of
// sgswryb, and the restore call is told false for its whole-database flag, while Restore uses a
// whole-database backup.
enum class Work { Backup, Compaction, Restore, TableRestore };

QString key(const QString &ini, const QString &section, const QString &name)
{
    return tv::getProfileString(ini, section, name, QStringLiteral("<none>"));
}

// The files of a folder but the maintenance lock file, which stays once
// a compaction or restore has made it.
QStringList filesIn(const QString &folder)
{
    // Sorted by name, so two listings of the same folder compare equal whatever order the file
    // system returns them in.
    QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    // Lock files stay once made; they hold nothing.
    files.removeAll(QStringLiteral("woktsg-maintenance.lock"));
    files.removeAll(QStringLiteral("woktsg.mdb-inuse"));
    return files;
}
} // namespace

class TestCancelWork : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void cancelBeforeTheSwapChangesNothing_data();
    void cancelBeforeTheSwapChangesNothing();
    void noCancelAfterTheSwap_data();
    void noCancelAfterTheSwap();
};

// Each row builds its own DataFolderFixture, so only the long-work hook and the shared connection
// can carry over; both are reset here so a later row's work is not cancelled by an old hook.
void TestCancelWork::cleanup()
{
    tv::LongWork::setTestHook({});
    tv::DbConnection().close();
}

void TestCancelWork::cancelBeforeTheSwapChangesNothing_data()
{
    QTest::addColumn<int>("work");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("call");
    // call counts the times the hook meets the step: 1 presses 取消 when the step is reached, 2 at a
    // turn inside its long statement.
    const struct {
        const char *name;
        Work work;
        MaintenanceStep step;
        int call;
    } cases[] = {
        {"backup: at the copy", Work::Backup, MaintenanceStep::CopyDatabase, 1},
        {"backup: inside the copy statement", Work::Backup, MaintenanceStep::CopyDatabase, 2},
        {"backup: at the check", Work::Backup, MaintenanceStep::CheckCopy, 1},
        {"backup: inside the check", Work::Backup, MaintenanceStep::CheckCopy, 2},
        {"compaction: inside the copy statement", Work::Compaction, MaintenanceStep::CopyDatabase, 2},
        {"compaction: at the flush", Work::Compaction, MaintenanceStep::FlushCopy, 1},
        {"restore: inside the copy statement", Work::Restore, MaintenanceStep::CopyDatabase, 2},
        {"restore: with the current database kept aside", Work::Restore, MaintenanceStep::KeepSafeCopy, 1},
        {"table restore: rows inserted, not committed", Work::TableRestore, MaintenanceStep::InsertRows, 1},
    };
    for (const auto &c : cases)
        QTest::newRow(c.name) << int(c.work) << int(c.step) << c.call;
}

void TestCancelWork::cancelBeforeTheSwapChangesNothing()
{
    QFETCH(int, work);
    QFETCH(int, step);
    QFETCH(int, call);
    DataFolderFixture f;
    const QString target = f.backupFolder() + QStringLiteral("/Bk.mdb");
    // The same slot 4 is first filled by a plain runBackup, so the target holds a good earlier
    // backup that a cancelled run must leave byte for byte.
    const int kind = Work(work) == Work::TableRestore ? tv::bkTable : tv::bkDatabase;
    writeSlot(f.ini(), 4, target, kind, kind == tv::bkTable ? QStringLiteral("sgswryb") : QString());
    tv::runBackup(f.folder(), 4, kind);
    // Closed before hashing, so the digests read the files with no connection of the program still
    // holding them.
    tv::DbConnection().close();
    const QByteArray previous = databaseDigest(target);
    QVERIFY(!previous.isEmpty());
    // The live data move on, so a run that went through would show.
    executeOn(f.live(), QStringLiteral("INSERT INTO sgswryb (sgbh, xm) VALUES ('200500001', '新增')"));
    const QByteArray live = databaseDigest(f.live());
    // Marker values for the slot's date and the compaction count; a cancelled run must leave both
    // untouched, which the last two checks prove.
    tv::writeProfileString(f.ini(), QStringLiteral("DateBase4"), QStringLiteral("Date"), QStringLiteral("earlier"));
    tv::saveSetting(tv::kSettingsSection, tv::kCompactsKey, QStringLiteral("7"));
    const QStringList liveFolder = filesIn(f.folder());
    const QStringList backupFolder = filesIn(f.backupFolder());

    // Armed with the step's label and the row's call number; pressed() afterwards tells whether it
    // fired.
    const CancelAtCall cancel(tv::maintenanceStepText(MaintenanceStep(step)), call);
    // No answer is queued: a cancel before the swap must show no message at all, as seen() being
    // empty checks.
    MessageBoxAnswerer boxes;
    switch (Work(work)) {
    case Work::Backup:
        // A backup runs only on a recorded target; recordBackupTarget returns the slot it wrote,
        // here 4.
        QCOMPARE(tv::recordBackupTarget(f.folder(), 4, target, QStringLiteral("Bk"), QStringLiteral("数据库"),
                                        tv::BackupWhen::Now),
                 4);
        tv::RunBackup(4, tv::bkDatabase);
        break;
    case Work::Compaction:
        tv::CompactMainDatabase();
        break;
    case Work::Restore:
    case Work::TableRestore:
        // Both restores must end as Cancelled, not as a failure.
        QCOMPARE(tv::restoreFromBackup(f.folder(), 4, target, kind == tv::bkDatabase, QStringLiteral("sgswryb")),
                 tv::RestoreOutcome::Cancelled);
        break;
    }
    // Without this a row whose step is never reached would pass without testing anything.
    QVERIFY2(cancel.pressed(), "the hook never reached its call");
    QVERIFY2(boxes.allAnswered(), qPrintable(boxes.failure()));
    QVERIFY(boxes.seen().isEmpty());
    tv::DbConnection().close();

    // Everything as it was: the database, the previous backup, no partial
    // or kept file, the settings.
    QCOMPARE(databaseDigest(f.live()), live);
    QCOMPARE(databaseDigest(target), previous);
    QCOMPARE(filesIn(f.folder()), liveFolder);
    QCOMPARE(filesIn(f.backupFolder()), backupFolder);
    // No half-written file of the backup or of the compaction is left beside the real ones.
    QVERIFY(!QFile::exists(tv::backupTempPath(target)));
    QVERIFY(!QFile::exists(tv::compactionTempPath(f.folder())));
    QCOMPARE(key(f.ini(), QStringLiteral("DateBase4"), QStringLiteral("Date")), QStringLiteral("earlier"));
    QCOMPARE(tv::getSetting(tv::kSettingsSection, tv::kCompactsKey), QStringLiteral("7"));
}

void TestCancelWork::noCancelAfterTheSwap_data()
{
    QTest::addColumn<int>("work");
    QTest::addColumn<int>("step");
    // Steps from the swap on; the hook cancels there anyway, so each work must still run to its
    // end.
    QTest::newRow("backup: settings recorded") << int(Work::Backup) << int(MaintenanceStep::RecordRun);
    QTest::newRow("restore: restored database checked") << int(Work::Restore) << int(MaintenanceStep::CheckReplaced);
    QTest::newRow("table restore: commit") << int(Work::TableRestore) << int(MaintenanceStep::CommitRows);
}

void TestCancelWork::noCancelAfterTheSwap()
{
    QFETCH(int, work);
    QFETCH(int, step);
    DataFolderFixture f;
    const QString target = f.backupFolder() + QStringLiteral("/Bk.mdb");
    const int kind = Work(work) == Work::TableRestore ? tv::bkTable : tv::bkDatabase;
    writeSlot(f.ini(), 4, target, kind, kind == tv::bkTable ? QStringLiteral("sgswryb") : QString());
    tv::runBackup(f.folder(), 4, kind);
    tv::DbConnection().close();
    executeOn(f.live(), QStringLiteral("INSERT INTO sgswryb (sgbh, xm) VALUES ('200500001', '新增')"));
    const QByteArray liveBefore = databaseDigest(f.live());

    bool withdrawn = false;
    // Called for every long work; only the one labelled with the row's step is checked and
    // cancelled, and withdrawn records that 取消 was no longer offered there.
    tv::LongWork::setTestHook([&](tv::LongWork &w) {
        if (w.label() == tv::maintenanceStepText(MaintenanceStep(step))) {
            withdrawn = !w.cancellable();
            w.cancel();
        }
    });
    MessageBoxAnswerer boxes;
    if (Work(work) == Work::Backup) {
        QCOMPARE(tv::recordBackupTarget(f.folder(), 4, target, QStringLiteral("Bk"), QStringLiteral("数据库"),
                                        tv::BackupWhen::Now),
                 4);
        tv::RunBackup(4, tv::bkDatabase);
        // The backup went through despite the cancel: the target now equals the live data,
        // including the row inserted after the first backup.
        QCOMPARE(databaseDigest(target), liveBefore);
        // The run was recorded: the slot's date key now exists.
        QVERIFY(key(f.ini(), QStringLiteral("DateBase4"), QStringLiteral("Date")) != QStringLiteral("<none>"));
    } else {
        QCOMPARE(tv::restoreFromBackup(f.folder(), 4, target, kind == tv::bkDatabase, QStringLiteral("sgswryb")),
                 tv::RestoreOutcome::Restored);
        tv::DbConnection().close();
        // The restore went through: the live table has the backup's row count again, so the row
        // inserted since is gone.
        QCOMPARE(rowCount(f.live(), QStringLiteral("sgswryb")), rowCount(target, QStringLiteral("sgswryb")));
    }
    QVERIFY(withdrawn);
    QVERIFY2(boxes.allAnswered(), qPrintable(boxes.failure()));
    QVERIFY(boxes.seen().isEmpty());
}

TV_REGISTER_TEST(TestCancelWork)
#include "tst_cancelwork.moc"
