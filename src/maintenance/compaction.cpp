#include "maintenance/compaction.h"

#include "data/datafiles.h"
#include "maintenance/databasecopy.h"
#include "maintenance/fileops.h"
#include "maintenance/maintenancesteps.h"
#include "maintenance/restore.h"
#include "platform/longwork.h"
#include "platform/msgbox.h"
#include "platform/userstore.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <QApplication>

namespace tv {

namespace {
// The error number a cancelled common dialog reports; it ends silently.
constexpr int kCancelError = 32755;
} // namespace

QString compactionTempPath(const QString &dataFolder)
{
    return data::maintenanceCopyPathIn(data::databaseFolderIn(dataFolder));
}

void compactDatabase(const QString &dataFolder)
{
    // The file itself, where a link leads: the link stays a link, and every
    // program on the database is seen, from whatever folder it started.
    const QString source = data::databaseFileIn(dataFolder);
    const QString temp = compactionTempPath(dataFolder);
    data::MaintenanceLock maintenance(dataFolder, data::MaintenanceLock::Kind::Maintain);
    requireMaintenanceLock(maintenance);

    reachStep(MaintenanceStep::CloseConnection);
    closeMainConnection();
    reachStep(MaintenanceStep::ClearLeftovers);
    // The live file is only ever replaced by a rename, so what an interrupted
    // run left behind is never the only copy of anything.
    recoverInterruptedMaintenance(dataFolder);
    reachStep(MaintenanceStep::LockDatabase);
    ExclusiveDatabaseLock lock(source);
    try {
        const QMap<QString, qint64> counts = lock.database().rowCounts();
        copyDatabaseChecked(lock.database(), temp, source, &counts);
        reachStep(MaintenanceStep::ReplaceFile);
        replaceFile(temp, source);
    } catch (const std::exception &) {
        lock.release();
        try {
            removeDatabaseFiles(temp);
        } catch (const std::exception &) {
            // The next run removes it.
        }
        throw;
    }
    lock.release();
}

QString compactionErrorText(int number, const QString &description)
{
    return QStringLiteral("错误：") + QString::number(number) + QStringLiteral("，") + description
           + QLatin1Char('\r');
}

void CompactMainDatabase()
{
    int number = 0;
    QString description;
    try {
        setHourglassPointer();
        {
            // The progress dialog is the wait window of this work.
            LongWork work(QApplication::activeWindow(), QStringLiteral("正在进行数据库压缩与整理..."),
                          true);
            compactDatabase(DataFolder);
            reachStep(MaintenanceStep::RecordRun);
            saveSetting(kSettingsSection, kCompactsKey, QStringLiteral("21"));
        }
        setNormalPointer();
        return;
    } catch (const WorkCancelled &) {
        // Stopped before the swap: the database is as it was.
        setNormalPointer();
        return;
    } catch (const DbError &e) {
        number = e.number();
        description = e.description();
    } catch (const std::exception &e) {
        description = errorText(e);
    }
    setNormalPointer();
    if (number == kCancelError)
        return;
    msgBox(nullptr, compactionErrorText(number, description), QMessageBox::Warning);
}

} // namespace tv
