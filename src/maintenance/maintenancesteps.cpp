#include "maintenance/maintenancesteps.h"

namespace tv {

namespace {
MaintenanceStepHook &hook()
{
    static MaintenanceStepHook h;
    return h;
}
} // namespace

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

void setMaintenanceStepHook(MaintenanceStepHook h)
{
    hook() = std::move(h);
}

void reachStep(MaintenanceStep step)
{
    if (hook())
        hook()(step);
}

} // namespace tv
