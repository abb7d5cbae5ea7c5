/*
 * Makes the backup that one slot of the backup list describes: either the whole database, copied
 * and checked by copyDatabaseChecked, or one table, copied into a new database of its own. Either
 * copy is built under a temporary name taken from the target path. It is forced to disk and
 * checked, and only then replaces the target, so a failure leaves the earlier backup in place. The
 * run is then dated in the list. recordBackupTarget writes a slot's target and marks the slot as
 * the pending backup.
 */
#include "maintenance/runbackup.h"

#include "data/database.h"
#include "data/datafiles.h"
#include "data/schema.h"
#include "maintenance/backuppaths.h"
#include "maintenance/backupsettings.h"
#include "maintenance/databasecopy.h"
#include "maintenance/fileops.h"
#include "maintenance/maintenancesteps.h"
#include "platform/clock.h"
#include "platform/dateformats.h"
#include "platform/longwork.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace tv {

namespace {
// A new database holding one table with all its rows, read through its own
// connection so the program's connection and its transactions stay apart.
void copyTableChecked(const QString &livePath, const data::TableDef &def, const QString &tempPath)
{
    reachStep(MaintenanceStep::CopyDatabase);
    createEmptyLike(tempPath, livePath);
    {
        SqliteFile copy(tempPath, SqliteFile::Mode::ReadWrite);
        // No log file stays beside the copy, so the finished file alone is renamed into place.
        copy.execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
        // The version tells a later restore which columns the table had then.
        copy.execute(QStringLiteral("PRAGMA user_version=%1").arg(data::schemaVersion()));
        copy.execute(data::createTableSql(def));
        copy.execute(QStringLiteral("ATTACH DATABASE ? AS tvlive"), {livePath});
        QStringList columns;
        for (const data::ColumnDef &c : def.columns)
            columns << quotedIdentifier(c.name);
        const QString name = quotedIdentifier(def.name);
        // The insert and both counts run in one transaction, so all three read the live table as
        // it stood at one moment.
        copy.execute(QStringLiteral("BEGIN"));
        copy.execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM tvlive.%1")
                         .arg(name, columns.join(QLatin1Char(','))));
        const qint64 copied = copy.scalar(QStringLiteral("SELECT count(*) FROM main.%1").arg(name)).toLongLong();
        const qint64 live = copy.scalar(QStringLiteral("SELECT count(*) FROM tvlive.%1").arg(name)).toLongLong();
        copy.execute(QStringLiteral("COMMIT"));
        copy.execute(QStringLiteral("DETACH DATABASE tvlive"));
        // The check comes after DETACH. A mismatch throws, and the caller removes the temporary
        // file, so a short copy never reaches the target.
        if (copied != live)
            throw DbError(QStringLiteral("表《%1》的备份记录数与原表不符。").arg(def.name), meCorrupt);
    }
    reachStep(MaintenanceStep::FlushCopy);
    flushFile(tempPath);
    reachStep(MaintenanceStep::CheckCopy);
    checkDatabaseFile(tempPath);
}
} // namespace

void runBackup(const QString &dataFolder, int slotNumber, int kind)
{
    const BackupSettings settings(dataFolder);
    const BackupSlot slot = settings.slot(slotNumber);
    // A slot without a path does nothing at all: the pending backup index and key are left as they
    // were.
    if (slot.path.isEmpty())
        return;
    const QString live = data::databaseFileIn(dataFolder);

    // Any other kind copies nothing here and only clears the pending backup below.
    if (kind == bkDatabase || kind == bkTable) {
        checkBackupTarget(dataFolder, slot.path);
        const data::TableDef *def = nullptr;
        if (kind == bkTable) {
            def = data::findTable(slot.source);
            if (!def)
                throw DbError(QStringLiteral("备份设置中的表名《%1》不是本系统的数据表。").arg(slot.source),
                              meRefused);
        }
        const QString temp = backupTempPath(slot.path);
        if (kind == bkDatabase) {
            reachStep(MaintenanceStep::CloseConnection);
            // The whole database is copied with the program's own connection closed. A table copy
            // reads through a connection of its own, and the program's connection stays open.
            closeMainConnection();
        }
        reachStep(MaintenanceStep::ClearLeftovers);
        // Clears whatever an interrupted earlier run left under the temporary name before the new
        // copy is built.
        removeDatabaseFiles(temp);
        try {
            if (kind == bkDatabase) {
                if (!QFileInfo::exists(live))
                    throw DbError(QStringLiteral("找不到数据库文件《%1》。").arg(QDir::toNativeSeparators(live)),
                                  meCantOpen);
                SqliteFile source(live, SqliteFile::Mode::ReadWrite, 5000);
                copyDatabaseChecked(source, temp, live);
            } else {
                copyTableChecked(live, *def, temp);
            }
            reachStep(MaintenanceStep::ReplaceFile);
            // Only a complete, checked copy takes the target's name; until this point the earlier
            // backup stays untouched.
            replaceFile(temp, slot.path);
        } catch (const std::exception &) {
            try {
                // If this cleanup fails too, its error is swallowed so that the original error is
                // the one rethrown.
                removeDatabaseFiles(temp);
            } catch (const std::exception &) {
                // The next run removes it.
            }
            throw;
        }
        if (kind == bkTable)
            openDbConnection();
    }
    reachStep(MaintenanceStep::RecordRun);
    if (kind == bkDatabase || kind == bkTable) {
        const QDateTime now = Clock::now();
        // Only a copy that reached its target is dated, because any exception above skips this
        // line.
        settings.writeDate(slotNumber, formatShortDate(now.date()) + QLatin1Char(' ') + formatTime(now.time()));
    }
    // Index 0 and bsNone clear the pending run, so it is not started again.
    settings.setBackupIndex(0);
    settings.setBackupKey(bsNone);
}

namespace {
void runWithProgress(const QString &dataFolder, int slot, int kind)
{
    setHourglassPointer();
    try {
        LongWork work(QApplication::activeWindow(), QStringLiteral("正在进行数据备份..."), true);
        runBackup(dataFolder, slot, kind);
    } catch (const WorkCancelled &) {
        // Stopped before the swap: the partial copy is gone, nothing changed.
    }
    setNormalPointer();
}
} // namespace

void RunBackup(int slot, short kind)
{
    // Runs with the program-wide data folder; the short kind is widened to int.
    runWithProgress(DataFolder, slot, kind);
}

int recordBackupTarget(const QString &dataFolder, int slot, const QString &path, const QString &name,
                       const QString &kindCaption, BackupWhen when)
{
    checkBackupPath(dataFolder, path);
    const BackupSettings settings(dataFolder);
    int recorded = 0;
    // The check and the writes happen in one change of the list, so no other program can change
    // the slot between them.
    settings.changeAtOnce([&] {
        // If an existing slot no longer holds this name and path, another program has changed it:
        // nothing is written and 0 is returned.
        if (slot > 0 && !settings.holdsTarget(slot, name, path))
            return;
        // Slot 0 asks takeSlot for a fresh slot.
        recorded = slot > 0 ? slot : settings.takeSlot();
        settings.writeTarget(recorded, path, name, kindCaption, QString(), bkDatabase, slot == 0);
        settings.setBackupIndex(recorded);
        // Now leaves the key as it is; AtExit and AtNextStart set it.
        if (when != BackupWhen::Now)
            settings.setBackupKey(when == BackupWhen::AtExit ? bsAtExit : bsAtNextStart);
    });
    return recorded;
}

} // namespace tv
