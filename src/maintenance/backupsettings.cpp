#include "maintenance/backupsettings.h"

#include "data/datafiles.h"
#include "maintenance/sqlitefile.h"
#include "platform/filelock.h"
#include "platform/filemodes.h"
#include "platform/profile.h"
#include "shell/datafilemodes.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <cerrno>
#include <optional>

namespace tv {

namespace {
const QString kMainSection = QStringLiteral("DateBaseBackup");

// A holder keeps the list for the few milliseconds of one rewrite; a
// longer wait means a workstation or a share that stopped answering.
constexpr int kListLockWaitMs = 10000;

// The lists this thread holds, with how many steps deep: a step that calls
// another step of the same list goes on under the lock it has.
thread_local QHash<QString, int> heldLists;

// Why the list's lock could not be had, for the officer and whoever mends
// it: a lock file or folder this user may not write names its owner, group
// and bits and every file and folder of the data the office's group needs;
// only a share that gives no locks is a matter of the network.
QString whyNoListLock(const BackupSettings &settings, const FileLock &lock)
{
    const int error = lock.error();
    if (error == EACCES || error == EPERM || error == EROFS) {
        const QString consequence = QStringLiteral("备份设置文件无法修改，数据备份无法进行");
        const QStringList shared = sharedDataFiles(settings.dataFolder());
        QString refused = fileWriteRefusal(settings.lockFile(), consequence, shared);
        if (refused.isEmpty() && !QFileInfo::exists(settings.lockFile()))
            refused = folderWriteRefusal(settings.backupFolder(), consequence, shared);
        if (!refused.isEmpty())
            return refused;
    }
    if (error == ENOLCK || error == EOPNOTSUPP || error == EINVAL)
        return lock.reason() + QStringLiteral("请让系统管理员开启网络文件的锁定功能。");
    return lock.reason();
}

class ListLock {
public:
    explicit ListLock(const BackupSettings &settings) : m_path(settings.lockFile())
    {
        if (heldLists.value(m_path) == 0) {
            // Whoever may write the database may change its list of backups.
            m_lock.emplace(m_path, FileLock::Kind::Exclusive, true,
                           privateModeLike(data::databasePathIn(settings.dataFolder())), kListLockWaitMs);
            if (m_lock->state() == FileLock::State::Busy)
                throw DbError(QStringLiteral("其他程序正在修改备份设置文件《%1》，请稍后再试。")
                                  .arg(QDir::toNativeSeparators(settings.file())),
                              meBusy);
            if (!m_lock->held())
                throw DbError(QStringLiteral("不能写入文件《%1》：无法在它旁边建立或锁定文件《%2》。\n%3")
                                  .arg(QDir::toNativeSeparators(settings.file()), QDir::toNativeSeparators(m_path),
                                       whyNoListLock(settings, *m_lock)),
                              meIoError);
        }
        ++heldLists[m_path];
    }
    ~ListLock()
    {
        if (--heldLists[m_path] == 0)
            heldLists.remove(m_path);
    }
    ListLock(const ListLock &) = delete;
    ListLock &operator=(const ListLock &) = delete;

private:
    QString m_path;
    std::optional<FileLock> m_lock;
};
} // namespace

BackupSettings::BackupSettings(const QString &dataFolder) : m_dataFolder(dataFolder) {}

QString BackupSettings::backupFolder() const
{
    return data::backupFolderIn(m_dataFolder);
}

QString BackupSettings::file() const
{
    return data::backupSettingsPathIn(m_dataFolder);
}

QString BackupSettings::lockFile() const
{
    return data::backupListLockPathIn(m_dataFolder);
}

bool BackupSettings::exists() const
{
    return QFileInfo(file()).isFile();
}

void BackupSettings::createFolder() const
{
    if (!QDir().mkpath(backupFolder()))
        throw DbError(QStringLiteral("不能创建文件夹《%1》。").arg(QDir::toNativeSeparators(backupFolder())),
                      meIoError);
    // It names every backup and holds copies of the database: whom the
    // database is kept from may not list it either.
    withdrawWorldAccessToFolder(backupFolder());
}

void BackupSettings::create() const
{
    createFolder();
    if (exists())
        return;
    // Another program may have made it, and taken slots, since the look.
    changeAtOnce([this] {
        if (!exists())
            write(kMainSection, QStringLiteral("BackupCount"), QStringLiteral("0"));
    });
}

void BackupSettings::changeAtOnce(const std::function<void()> &step) const
{
    const ListLock lock(*this);
    step();
}

void BackupSettings::write(const QString &section, const QString &key, const QString &value) const
{
    write(section, {{key, value}});
}

void BackupSettings::write(const QString &section, const QList<QPair<QString, QString>> &entries) const
{
    changeAtOnce([&] {
        // The list is written anew and put in place of the file's name; a
        // link there would have the file it leads to written instead, any
        // file of whoever runs the backup.
        if (QFileInfo(file()).isSymLink())
            throw DbError(QStringLiteral("不能写入文件《%1》：它是一个链接，本程序不通过链接修改数据文件夹中的文件。"
                                         "请让系统管理员查明是谁建立了这个链接，把它换成真正的备份设置文件。")
                              .arg(QDir::toNativeSeparators(file())),
                          meIoError);
        if (!writeProfileStrings(file(), section, entries)) {
            // The list is made anew beside its name, so the folder must let
            // this user make files, whoever may write the list itself.
            const QString refused = folderWriteRefusal(backupFolder(), QStringLiteral("备份设置文件无法修改"),
                                                       sharedDataFiles(m_dataFolder));
            throw DbError(QStringLiteral("不能写入文件《%1》。").arg(QDir::toNativeSeparators(file()))
                              + (refused.isEmpty() ? QString() : u'\n' + refused),
                          meIoError);
        }
        // Each write makes the file anew, with the umask's bits when it was
        // missing; the backups' names, paths and dates stay with the
        // database's users.
        withdrawWorldAccess(file());
    });
}

QString BackupSettings::read(const QString &section, const QString &key) const
{
    return getProfileString(file(), section, key, QString(), 1024);
}

int BackupSettings::readInt(const QString &section, const QString &key) const
{
    return getProfileInt(file(), section, key, 0);
}

int BackupSettings::backupCount() const { return readInt(kMainSection, QStringLiteral("BackupCount")); }
int BackupSettings::backupKey() const { return readInt(kMainSection, QStringLiteral("BackupKey")); }
int BackupSettings::backupIndex() const { return readInt(kMainSection, QStringLiteral("BackupIndex")); }

void BackupSettings::setBackupKey(int key) const
{
    write(kMainSection, QStringLiteral("BackupKey"), QString::number(key));
}

void BackupSettings::setBackupIndex(int slot) const
{
    write(kMainSection, QStringLiteral("BackupIndex"), QString::number(slot));
}

QString BackupSettings::sectionName(int slot)
{
    return QStringLiteral("DateBase") + QString::number(slot);
}

BackupSlot BackupSettings::slot(int number) const
{
    const QString s = sectionName(number);
    BackupSlot slot;
    slot.number = number;
    slot.name = read(s, QStringLiteral("Name"));
    slot.path = read(s, QStringLiteral("Path"));
    slot.odx = read(s, QStringLiteral("Odx"));
    slot.source = read(s, QStringLiteral("Source"));
    slot.title = read(s, QStringLiteral("Title"));
    slot.index = readInt(s, QStringLiteral("Index"));
    slot.date = read(s, QStringLiteral("Date"));
    return slot;
}

int BackupSettings::takeSlot() const
{
    int number = 0;
    changeAtOnce([&] {
        number = qMax(backupCount(), 0) + 1;
        write(kMainSection, QStringLiteral("BackupCount"), QString::number(number));
    });
    return number;
}

bool BackupSettings::holdsTarget(int number, const QString &name, const QString &path) const
{
    const BackupSlot s = slot(number);
    return !s.name.isEmpty() && s.name == name && s.path == path;
}

void BackupSettings::writeTarget(int number, const QString &path, const QString &name,
                                 const QString &odx, const QString &title, int index, bool newSlot) const
{
    QList<QPair<QString, QString>> entries;
    // Whatever a section of that number held before it was handed out (a
    // hand-edited file) is not this target's: no Date of another backup.
    if (newSlot)
        entries.append({QString(), QString()});
    entries.append({QStringLiteral("Path"), path});
    entries.append({QStringLiteral("Name"), name});
    entries.append({QStringLiteral("Odx"), odx});
    entries.append({QStringLiteral("Source"), QString()});
    // An empty Title is written as a key, not taken for a deletion.
    entries.append({QStringLiteral("Title"), title.isNull() ? QStringLiteral("") : title});
    entries.append({QStringLiteral("Index"), QString::number(index)});
    write(sectionName(number), entries);
}

void BackupSettings::writeDate(int number, const QString &date) const
{
    write(sectionName(number), QStringLiteral("Date"), date);
}

void BackupSettings::writePath(int number, const QString &path) const
{
    write(sectionName(number), QStringLiteral("Path"), path);
}

bool BackupSettings::deleteSlotOf(int number, const QString &path) const
{
    bool deleted = false;
    changeAtOnce([&] {
        const BackupSlot s = slot(number);
        // A slot without a Name is listed nowhere: gone already.
        if (s.name.isEmpty() || s.path != path)
            return;
        write(sectionName(number), QString(), QString());
        deleted = true;
    });
    return deleted;
}

QList<BackupSlot> BackupSettings::listedSlots(bool forRestore) const
{
    QList<BackupSlot> result;
    const int count = backupCount();
    for (int n = 1; n <= count; ++n) {
        BackupSlot s = slot(n);
        if (s.name.isEmpty() || (forRestore && s.index == 1))
            continue;
        result << s;
    }
    return result;
}

} // namespace tv
