#include "maintenance/databasecopy.h"

#include "maintenance/fileops.h"
#include "maintenance/maintenancesteps.h"
#include "platform/connection.h"
#include "platform/databasefiles.h"
#include "platform/filemodes.h"
#include "shell/appstate.h"

#include <QDir>
#include <QFileInfo>

namespace tv {

void closeMainConnection()
{
    Connection &c = DbConnection();
    if (!c.isOpen())
        return;
    try {
        // Best effort: taking the exclusive lock later folds the log anyway
        // and refuses while anyone still uses it.
        c.executeScript(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    } catch (const DbError &) {
    }
    c.close();
}

namespace {
const QString kInUse = QStringLiteral("数据库正被其他程序使用，请先关闭使用该数据库的其他程序"
                                      "（包括其他工作站），然后再试。");

// Why the use lock could not be had alone. Only a lock had alone shows that
// no other program has the file open: a lock that cannot be tried is no
// free one.
DbError useLockRefusal(const QString &path, FileLock::State state)
{
    if (state == FileLock::State::Busy)
        return DbError(kInUse, meBusy);
    const QString lockFile = useLockPath(path);
    const QString shown = QDir::toNativeSeparators(lockFile);
    const QString unknown = QStringLiteral("无法确认其他程序（包括其他工作站）都已关闭数据库，现在不能压缩或恢复数据库。\n");
    const QString refused = fileWriteRefusal(lockFile, QStringLiteral("无法用它锁定数据库"));
    if (!refused.isEmpty())
        return DbError(unknown + refused, meCantOpen);
    if (!QFileInfo::exists(lockFile))
        return DbError(unknown + QStringLiteral("无法在数据文件夹中建立锁文件“%1”。请让系统管理员开放数据文件夹的写入权限。")
                                     .arg(shown),
                       meCantOpen);
    return DbError(unknown + QStringLiteral("无法锁定文件“%1”：数据文件夹所在的网络共享可能不支持文件锁定，"
                                            "请让系统管理员开启网络文件的锁定功能。")
                                 .arg(shown),
                   meIoError);
}
} // namespace

ExclusiveDatabaseLock::ExclusiveDatabaseLock(const QString &path) : m_path(path)
{
    if (!QFileInfo::exists(path))
        throw DbError(QStringLiteral("找不到数据库文件《%1》。").arg(QDir::toNativeSeparators(path)),
                      meCantOpen);
    // An idle program on a share holds no lock of the engine's in rollback
    // mode; its connection's own lock shows it is there. This program's own
    // is made exclusive where it stands, never let go of.
    FileLock::State state = FileLock::State::Unavailable;
    if (FileLock *place = DbConnection().useLockOn(path)) {
        state = place->change(FileLock::Kind::Exclusive);
        m_ownPlace = state == FileLock::State::Held;
    } else {
        m_inUse = std::make_unique<FileLock>(useLockPath(path), FileLock::Kind::Exclusive, true,
                                             privateModeLike(path));
        state = m_inUse->state();
    }
    if (state != FileLock::State::Held) {
        m_inUse.reset();
        throw useLockRefusal(path, state);
    }
    try {
        m_db = std::make_unique<SqliteFile>(path, SqliteFile::Mode::ReadWrite);
        // Leaving WAL mode is refused while any other connection has the
        // file open, even one that is idle; in rollback mode with an
        // exclusive locking mode the first write lock is then kept until
        // release, so no one can read a file that is about to be replaced.
        const QString mode = m_db->scalar(QStringLiteral("PRAGMA journal_mode=DELETE")).toString();
        if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            throw DbError(kInUse, meBusy);
        m_db->execute(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
        m_db->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        m_db->execute(QStringLiteral("COMMIT"));
    } catch (const DbError &e) {
        release();
        if (e.number() == meBusy || e.number() == 6 /* SQLITE_LOCKED */)
            throw DbError(kInUse, meBusy);
        throw;
    } catch (...) {
        release();
        throw;
    }
}

ExclusiveDatabaseLock::~ExclusiveDatabaseLock()
{
    release();
}

void ExclusiveDatabaseLock::release()
{
    m_db.reset();
    m_inUse.reset();
    if (m_ownPlace) {
        m_ownPlace = false;
        if (FileLock *place = DbConnection().useLockOn(m_path))
            place->change(FileLock::Kind::Shared);
    }
}

void requireMaintenanceLock(const data::MaintenanceLock &lock)
{
    switch (lock.state()) {
    case data::MaintenanceLock::State::Held:
        return;
    case data::MaintenanceLock::State::Busy:
        throw DbError(QStringLiteral("另一个程序正在压缩或恢复数据库，请等它完成后再试。"), meBusy);
    case data::MaintenanceLock::State::Unavailable:
        break;
    }
    throw DbError(QStringLiteral("无法在数据文件夹中建立维护锁文件。\n%1").arg(lock.reason()), meIoError);
}

void copyDatabaseChecked(SqliteFile &source, const QString &tempPath, const QString &modeOf,
                         const QMap<QString, qint64> *expectedCounts)
{
    reachStep(MaintenanceStep::CopyDatabase);
    // VACUUM INTO fills an empty file as it finds it.
    createEmptyLike(tempPath, modeOf);
    source.execute(QStringLiteral("VACUUM main INTO ?"), {tempPath});
    reachStep(MaintenanceStep::FlushCopy);
    flushFile(tempPath);
    reachStep(MaintenanceStep::CheckCopy);
    checkDatabaseFile(tempPath);
    if (expectedCounts) {
        SqliteFile copy(tempPath, SqliteFile::Mode::ReadOnly);
        if (copy.rowCounts() != *expectedCounts)
            throw DbError(QStringLiteral("数据库副本《%1》的记录数与原数据库不符。")
                              .arg(QDir::toNativeSeparators(tempPath)),
                          meCorrupt);
    }
}

} // namespace tv
