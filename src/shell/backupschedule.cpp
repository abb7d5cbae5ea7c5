/*
 * Reads the backup schedule file in the data folder and, when it names the given moment, hands its
 * slot and kind to a runner installed from outside. dueBackup needs the file to exist, BackupKey
 * to equal the moment's enum value and BackupIndex to be above 0; the kind comes from section
 * "DateBase<slot>". runDueBackup joins the two. It does nothing until setScheduledBackupRunner has
 * stored a non-empty runner in the shared static, and it shows and swallows anything the runner
 * throws.
 */
#include "shell/backupschedule.h"

#include "data/datafiles.h"
#include "platform/profile.h"
#include "shell/errorhelpers.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

namespace tv {

namespace {
ScheduledBackupRunner &runner()
{
    // One runner for the process, made empty on first call and shared by setScheduledBackupRunner
    // and runDueBackup.
    static ScheduledBackupRunner r;
    return r;
}

// Integer keys read as 16-bit integers do: out of range counts as missing.
int readShort(const QString &file, const QString &section, const QString &key)
{
    const int v = getProfileInt(file, section, key, 0);
    // A stored 40000 gives 0, the same as a missing key; -5 stays -5.
    return (v < -32768 || v > 32767) ? 0 : v;
}
} // namespace

QString backupSchedulePath(const QString &dataFolder)
{
    return data::backupSettingsPathIn(dataFolder);
}

std::optional<DueBackup> dueBackup(const QString &dataFolder, BackupMoment moment)
{
    const QString file = backupSchedulePath(dataFolder);
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    const QString section = QStringLiteral("DateBaseBackup");
    // AtStart is 2 and AtExit 1, so a key read as the default 0 matches neither moment.
    if (getProfileInt(file, section, QStringLiteral("BackupKey"), 0) != int(moment))
        return std::nullopt;
    const int slot = getProfileInt(file, section, QStringLiteral("BackupIndex"), 0);
    if (slot <= 0)
        return std::nullopt;
    DueBackup due;
    due.slot = slot;
    // Slot 3 reads key Index of section "DateBase3".
    due.kind = readShort(file, QStringLiteral("DateBase") + QString::number(slot),
                         QStringLiteral("Index"));
    return due;
}

void setScheduledBackupRunner(ScheduledBackupRunner r)
{
    runner() = std::move(r);
}

bool runDueBackup(const QString &dataFolder, BackupMoment moment)
{
    const std::optional<DueBackup> due = dueBackup(dataFolder, moment);
    // An empty std::function tests false, so it is never called.
    if (!due || !runner())
        return false;
    try {
        runner()(due->slot, due->kind);
        return true;
    } catch (const std::exception &e) {
        // The schedule stays due and the database stays where it is; the
        // start or the shut-down carries on.
        ShowError(e);
    } catch (...) {
        ShowError(QString());
    }
    return false;
}

} // namespace tv
