/*
 * Gives each maintenance step a name, a progress text and a point-of-no-return mark, and provides
 * reachStep, called before each step runs. reachStep first withdraws cancelling at a point of no
 * return, then reports the step to the current long work, then runs the test hook. The hook is one
 * function-local static, replaced by setMaintenanceStepHook.
 */
#include "maintenance/maintenancesteps.h"

#include "platform/longwork.h"

#include <QString>

namespace tv {

namespace {
// Built on first use, so a hook can be set before any other static is ready.
MaintenanceStepHook &hook()
{
    static MaintenanceStepHook h;
    return h;
}
} // namespace

// The enum's own spelling of the step; "?" for a value outside the listed cases.
const char *maintenanceStepName(MaintenanceStep step)
{
    switch (step) {
    case MaintenanceStep::CloseConnection: return "CloseConnection";
    case MaintenanceStep::ClearLeftovers: return "ClearLeftovers";
    case MaintenanceStep::LockDatabase: return "LockDatabase";
    case MaintenanceStep::CopyDatabase: return "CopyDatabase";
    case MaintenanceStep::FlushCopy: return "FlushCopy";
    case MaintenanceStep::CheckCopy: return "CheckCopy";
    case MaintenanceStep::UpgradeCopy: return "UpgradeCopy";
    case MaintenanceStep::KeepSafeCopy: return "KeepSafeCopy";
    case MaintenanceStep::ReplaceFile: return "ReplaceFile";
    case MaintenanceStep::CheckReplaced: return "CheckReplaced";
    case MaintenanceStep::OpenRestored: return "OpenRestored";
    case MaintenanceStep::DateSafeCopy: return "DateSafeCopy";
    case MaintenanceStep::RecordRun: return "RecordRun";
    case MaintenanceStep::DeleteRows: return "DeleteRows";
    case MaintenanceStep::InsertRows: return "InsertRows";
    case MaintenanceStep::CommitRows: return "CommitRows";
    }
    return "?";
}

QString maintenanceStepText(MaintenanceStep step)
{
    switch (step) {
    case MaintenanceStep::CloseConnection: return QStringLiteral("正在关闭数据库连接...");
    case MaintenanceStep::ClearLeftovers: return QStringLiteral("正在清理上次未完成的临时文件...");
    case MaintenanceStep::LockDatabase: return QStringLiteral("正在独占数据库...");
    case MaintenanceStep::CopyDatabase: return QStringLiteral("正在复制数据...");
    case MaintenanceStep::FlushCopy: return QStringLiteral("正在把副本写入磁盘...");
    case MaintenanceStep::CheckCopy: return QStringLiteral("正在检查副本的完整性...");
    case MaintenanceStep::UpgradeCopy: return QStringLiteral("正在升级备份数据...");
    case MaintenanceStep::KeepSafeCopy: return QStringLiteral("正在保留当前的数据库...");
    case MaintenanceStep::ReplaceFile: return QStringLiteral("正在换入新文件...");
    case MaintenanceStep::CheckReplaced: return QStringLiteral("正在检查恢复后的数据库...");
    case MaintenanceStep::OpenRestored: return QStringLiteral("正在打开恢复后的数据库...");
    case MaintenanceStep::DateSafeCopy: return QStringLiteral("正在保存恢复前的数据库...");
    case MaintenanceStep::RecordRun: return QStringLiteral("正在记录本次运行...");
    case MaintenanceStep::DeleteRows: return QStringLiteral("正在清空数据表...");
    case MaintenanceStep::InsertRows: return QStringLiteral("正在恢复数据表的记录...");
    case MaintenanceStep::CommitRows: return QStringLiteral("正在提交恢复的数据...");
    }
    // An empty text for a value outside the listed cases.
    return {};
}

bool isPointOfNoReturn(MaintenanceStep step)
{
    // Only the file swap and the table commit count as points of no return.
    return step == MaintenanceStep::ReplaceFile || step == MaintenanceStep::CommitRows;
}

void setMaintenanceStepHook(MaintenanceStepHook h)
{
    // Moved in; an empty std::function clears the hook, and reachStep's test then skips the call.
    hook() = std::move(h);
}

void reachStep(MaintenanceStep step)
{
    // A cancel asked for so far stops the work here; from the swap (or the
    // commit) on, the work is seen through.
    if (isPointOfNoReturn(step))
        workCancellable(false);
    // Shows the step's text in the progress dialog; if the work has been stopped it throws, and
    // then the hook does not run.
    workStep(maintenanceStepText(step));
    // The hook runs after the step is shown, so a failure a test injects happens with this step on
    // screen.
    if (hook())
        hook()(step);
}

} // namespace tv
