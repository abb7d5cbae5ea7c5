/*
 * Registers the two maintenance menu items and the runner of scheduled backups with the shell.
 */
#include "maintenance/maintenancecommands.h"

#include "maintenance/compaction.h"
#include "maintenance/frmbackup.h"
#include "maintenance/runbackup.h"
#include "shell/backupschedule.h"
#include "shell/menuregistry.h"

namespace tv {

void registerMaintenanceCommands()
{
    // The shell closes every other window before either item runs.
    registerMenuOpener(QStringLiteral("mnuFileaa"), [](QWidget *) { CompactMainDatabase(); });
    registerMenuOpener(QStringLiteral("mnuFilebb"), [](QWidget *mainWindow) {
        FrmBackup window(mainWindow);
        window.exec();
    });
    // The scheduler's kind is narrowed to short for RunBackup.
    setScheduledBackupRunner([](int slot, int kind) { RunBackup(slot, short(kind)); });
}

} // namespace tv
