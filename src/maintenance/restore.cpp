#include "maintenance/restore.h"

#include "data/schema.h"
#include "maintenance/compaction.h"
#include "maintenance/databasecopy.h"
#include "maintenance/fileops.h"
#include "maintenance/maintenancesteps.h"
#include "shell/appstate.h"

#include <QDir>
#include <QFileInfo>

namespace tv {

namespace {
QString livePath(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/woktsg.mdb");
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

// Puts the kept database back in place; the restored one is dropped.
void putBack(const QString &safe, const QString &live)
{
    if (QFileInfo::exists(safe))
        replaceFile(safe, live);
}
} // namespace

QString restoreSafeCopyPath(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/woktsg-before-restore.mdb");
}

void recoverInterruptedMaintenance(const QString &dataFolder)
{
    const QString live = livePath(dataFolder);
    const QString safe = restoreSafeCopyPath(dataFolder);
    if (QFileInfo::exists(safe)) {
        if (!QFileInfo::exists(live) || (!passesCheck(live) && passesCheck(safe)))
            replaceFile(safe, live);
        else
            removeDatabaseFiles(safe);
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
    if (!QFileInfo::exists(backupPath))
        throw DbError(QStringLiteral("找不到备份文件《%1》。").arg(QDir::toNativeSeparators(backupPath)),
                      meCantOpen);

    // A damaged backup is refused before anything is touched.
    checkDatabaseFile(backupPath);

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
            copyDatabaseChecked(backup, temp);
        }
        reachStep(MaintenanceStep::KeepSafeCopy);
        keepCopy(live, safe);
        reachStep(MaintenanceStep::ReplaceFile);
        replaceFile(temp, live);
        replaced = true;
        lock.release();
        reachStep(MaintenanceStep::CheckReplaced);
        checkDatabaseFile(live);
        reachStep(MaintenanceStep::DropSafeCopy);
        removeDatabaseFiles(safe);
    } catch (const std::exception &) {
        lock.release();
        try {
            if (replaced)
                putBack(safe, live);
            else
                removeDatabaseFiles(safe);
            removeDatabaseFiles(temp);
        } catch (const std::exception &) {
            // recoverInterruptedMaintenance finishes this on the next run.
        }
        throw;
    }
}

void restoreTable(const QString &backupPath, const QString &table)
{
    const data::TableDef *def = data::findTable(table);
    if (!def)
        throw DbError(QStringLiteral("《%1》不是本系统的数据表，不能恢复。").arg(table), meRefused);
    if (!QFileInfo::exists(backupPath))
        throw DbError(QStringLiteral("找不到备份文件《%1》。").arg(QDir::toNativeSeparators(backupPath)),
                      meCantOpen);
    checkDatabaseFile(backupPath);
    // Every name in the statements comes from the program's own table list.
    QStringList columns;
    for (const data::ColumnDef &c : def->columns)
        columns << quotedIdentifier(c.name);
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

} // namespace tv
