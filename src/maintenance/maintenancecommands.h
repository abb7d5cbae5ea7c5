#pragma once
// Hooks the maintenance commands into the shell: the menu items 数据维护
// (compaction) and 数据备份 (the backup window), and the runner of the
// backups scheduled for the next start or for exit.
namespace tv {

void registerMaintenanceCommands();

} // namespace tv
