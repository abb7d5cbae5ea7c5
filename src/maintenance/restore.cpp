#include "maintenance/restore.h"

#include "data/database.h"
#include "data/dataerror.h"
#include "data/datafiles.h"
#include "data/schema.h"
#include "maintenance/backupcheck.h"
#include "maintenance/backuppaths.h"
#include "maintenance/backupsettings.h"
#include "maintenance/compaction.h"
#include "maintenance/databasecopy.h"
#include "maintenance/fileops.h"
#include "maintenance/maintenancesteps.h"
#include "platform/clock.h"
#include "platform/databasefiles.h"
#include "platform/longwork.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <QApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tv {

namespace {
// The database file itself, where a link leads: the restored one is
// renamed over it there, and the link stays a link.
QString livePath(const QString &dataFolder)
{
    return data::databaseFileIn(dataFolder);
}

bool passesCheck(const QString &path)
{
    try {
        checkDatabaseFile(path);
        return true;
    } catch (const DbError &) {
        return false;
    }
}

// Puts the kept database back in place; the restored one is dropped with
// its journal files, which must not be read as the kept one's. The copy goes
// through a name beside the live file, so the rename stays on one disk
// when the backup folder lies on another.
void putBack(const QString &dataFolder, const QString &safe, const QString &live)
{
    if (!QFileInfo::exists(safe))
        return;
    const QString temp = compactionTempPath(dataFolder);
    removeDatabaseFiles(temp);
    keepCopy(safe, temp);
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(live + QLatin1String(suffix));
    replaceFile(temp, live);
    removeDatabaseFiles(safe);
}

// Brings a copy of an older backup to the program's schema version, the way
// a start of the program brings an older database, and makes sure every
// table and column is there. The copy is left without a log beside it, as
// it replaces the live file by a rename.
void bringToCurrentSchema(const QString &path)
{
    int version = 0;
    {
        SqliteFile file(path, SqliteFile::Mode::ReadOnly);
        version = file.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    }
    if (version < data::schemaVersion()) {
        Connection copy;
        copy.open(path);
        try {
            QSqlDatabase db = copy.database();
            data::upgradeSchema(db, data::upgradeSteps(), data::schemaVersion());
            copy.executeScript(QStringLiteral("PRAGMA journal_mode=DELETE"));
        } catch (const data::DataError &e) {
            throw DbError(QStringLiteral("不能把备份数据升级为本程序的数据库版本。\n%1").arg(e.description()),
                          meNotOurs);
        }
        copy.leave();
        // Nobody else ever opens the copy: its lock file need not stay.
        QFile::remove(useLockPath(path));
        flushFile(path);
    }
    SqliteFile file(path, SqliteFile::Mode::ReadOnly);
    checkCompleteSchema(file);
}

// The restored database as the program uses it: its own connection opens
// the file and reads its schema and version.
void openRestored()
{
    Connection &c = openDbConnection();
    c.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    const int version = c.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    closeMainConnection();
    if (version != data::schemaVersion())
        throw DbError(QStringLiteral("恢复后的数据库版本（%1）与本程序（%2）不符。").arg(version).arg(data::schemaVersion()),
                      meCorrupt);
}
} // namespace

QString restoreSafeCopyPath(const QString &dataFolder)
{
    return data::restoreSafeCopyPathIn(dataFolder);
}

void recoverInterruptedMaintenance(const QString &dataFolder)
{
    const QString live = livePath(dataFolder);
    const QString safe = restoreSafeCopyPath(dataFolder);
    // A kept name of the live file itself is no copy of anything.
    data::dropUnfinishedRestore(dataFolder);
    if (QFileInfo::exists(safe)) {
        if (!QFileInfo::exists(live) || (!passesCheck(live) && passesCheck(safe)))
            putBack(dataFolder, safe, live);
        else
            replaceFile(safe, data::datedRestoreCopyPathIn(dataFolder, Clock::now()));
    }
    removeDatabaseFiles(compactionTempPath(dataFolder));
}

void restoreWholeDatabase(const QString &dataFolder, const QString &backupPath)
{
    const QString live = livePath(dataFolder);
    const QString temp = compactionTempPath(dataFolder);
    const QString safe = restoreSafeCopyPath(dataFolder);
    if (samePath(backupPath, live))
        throw DbError(QStringLiteral("不能用正在使用的数据库恢复自身。"), meRefused);
    checkBackupPath(dataFolder, backupPath);
    // Nothing is touched before the file proves a sound database of ours.
    checkRestorableDatabase(backupPath);
    // Held to the end: a program starting meanwhile must not take the
    // database kept aside below for one an interrupted restore left.
    data::MaintenanceLock maintenance(dataFolder, data::MaintenanceLock::Kind::Maintain);
    requireMaintenanceLock(maintenance);

    reachStep(MaintenanceStep::CloseConnection);
    closeMainConnection();
    reachStep(MaintenanceStep::ClearLeftovers);
    recoverInterruptedMaintenance(dataFolder);
    reachStep(MaintenanceStep::LockDatabase);
    ExclusiveDatabaseLock lock(live);
    bool replaced = false;
    try {
        {
            SqliteFile backup(backupPath, SqliteFile::Mode::ReadOnly);
            copyDatabaseChecked(backup, temp, live);
        }
        reachStep(MaintenanceStep::UpgradeCopy);
        bringToCurrentSchema(temp);
        reachStep(MaintenanceStep::KeepSafeCopy);
        BackupSettings(dataFolder).createFolder();
        keepCopy(live, safe);
        reachStep(MaintenanceStep::ReplaceFile);
        replaceFile(temp, live);
        replaced = true;
        lock.release();
        reachStep(MaintenanceStep::CheckReplaced);
        checkDatabaseFile(live);
        reachStep(MaintenanceStep::OpenRestored);
        openRestored();
        // The replaced database stays: an officer who restored the wrong
        // backup can still go back to it.
        reachStep(MaintenanceStep::DateSafeCopy);
        replaceFile(safe, data::datedRestoreCopyPathIn(dataFolder, Clock::now()));
    } catch (const std::exception &e) {
        lock.release();
        // Said as it is: without the kept database the restored one stays.
        const bool keptGone = replaced && !QFileInfo::exists(safe);
        try {
            DbConnection().close();
            if (replaced)
                putBack(dataFolder, safe, live);
            else
                removeDatabaseFiles(safe);
            removeDatabaseFiles(temp);
        } catch (const std::exception &) {
            // recoverInterruptedMaintenance finishes this on the next run.
        }
        if (keptGone)
            throw DbError(QStringLiteral("数据库已换成备份中的数据，但恢复以前的数据库已不存在，无法换回。\n%1")
                              .arg(errorText(e)),
                          meIoError);
        throw;
    }
}

void restoreTable(const QString &backupPath, const QString &table)
{
    const data::TableDef *def = data::findTable(table);
    if (!def)
        throw DbError(QStringLiteral("《%1》不是本系统的数据表，不能恢复。").arg(table), meRefused);
    // Every name in the statements comes from the program's own table list.
    QStringList columns;
    for (const QString &c : checkRestorableTable(backupPath, *def))
        columns << quotedIdentifier(c);
    const QString name = quotedIdentifier(def->name);
    const QString columnList = columns.join(QLatin1Char(','));

    Connection &db = openDbConnection();
    db.execute(QStringLiteral("ATTACH DATABASE ? AS tvbackup"), {backupPath});
    try {
        db.beginTrans();
        try {
            reachStep(MaintenanceStep::DeleteRows);
            db.execute(QStringLiteral("DELETE FROM main.%1").arg(name));
            reachStep(MaintenanceStep::InsertRows);
            db.execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM tvbackup.%1")
                           .arg(name, columnList));
            reachStep(MaintenanceStep::CommitRows);
            db.commitTrans();
        } catch (const std::exception &) {
            if (db.inTransaction())
                db.rollbackTrans();
            throw;
        }
    } catch (const std::exception &) {
        db.close();
        throw;
    }
    db.close();
}

RestoreOutcome restoreFromBackup(const QString &dataFolder, int slot, const QString &path,
                                 bool wholeDatabase, const QString &table)
{
    // A relative path read from the file is refused, never looked up from
    // wherever the program happens to run.
    if (!path.isEmpty())
        checkBackupPath(dataFolder, path);
    if (!QFileInfo::exists(path)) {
        // Unless another program has changed the slot meanwhile.
        BackupSettings(dataFolder).deleteSlotOf(slot, path);
        return RestoreOutcome::BackupMissing;
    }
    if (!wholeDatabase && table.isEmpty())
        return RestoreOutcome::Restored;
    setHourglassPointer();
    try {
        LongWork work(QApplication::activeWindow(), QStringLiteral("正在进行数据库恢复..."), true);
        if (wholeDatabase)
            restoreWholeDatabase(dataFolder, path);
        else
            restoreTable(path, table);
    } catch (const WorkCancelled &) {
        setNormalPointer();
        return RestoreOutcome::Cancelled;
    }
    setNormalPointer();
    return RestoreOutcome::Restored;
}

} // namespace tv
