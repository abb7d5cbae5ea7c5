#include "maintenance/backupsettings.h"

#include "data/datafiles.h"
#include "maintenance/sqlitefile.h"
#include "platform/filemodes.h"
#include "platform/profile.h"

#include <QDir>
#include <QFileInfo>

namespace tv {

namespace {
const QString kMainSection = QStringLiteral("DateBaseBackup");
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
    if (!exists())
        write(kMainSection, QStringLiteral("BackupCount"), QStringLiteral("0"));
}

void BackupSettings::write(const QString &section, const QString &key, const QString &value) const
{
    if (!writeProfileString(file(), section, key, value))
        throw DbError(QStringLiteral("不能写入文件《%1》。").arg(QDir::toNativeSeparators(file())),
                      meIoError);
    // Each write makes the file anew, with the umask's bits when it was
    // missing; the backups' names, paths and dates stay with the database's
    // users.
    withdrawWorldAccess(file());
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

void BackupSettings::setBackupCount(int count) const
{
    write(kMainSection, QStringLiteral("BackupCount"), QString::number(count));
}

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

void BackupSettings::writeTarget(int number, const QString &path, const QString &name,
                                 const QString &odx, const QString &title, int index) const
{
    const QString s = sectionName(number);
    write(s, QStringLiteral("Path"), path);
    write(s, QStringLiteral("Name"), name);
    write(s, QStringLiteral("Odx"), odx);
    write(s, QStringLiteral("Source"), QString());
    // An empty Title is written as a key, not taken for a deletion.
    write(s, QStringLiteral("Title"), title.isNull() ? QStringLiteral("") : title);
    write(s, QStringLiteral("Index"), QString::number(index));
}

void BackupSettings::writeDate(int number, const QString &date) const
{
    write(sectionName(number), QStringLiteral("Date"), date);
}

void BackupSettings::deleteSlot(int number) const
{
    write(sectionName(number), QString(), QString());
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
