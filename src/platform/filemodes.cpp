#include "platform/filemodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tv {

mode_t privateFileMode(mode_t mode)
{
    return mode & (S_IRWXU | S_IRWXG);
}

namespace {
constexpr mode_t kPermissionBits = S_IRWXU | S_IRWXG | S_IRWXO;
constexpr mode_t kSpecialBits = S_ISUID | S_ISGID | S_ISVTX;
constexpr mode_t kReadWriteBits = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;

// Sets the permission bits wanted(current bits) on a file of the given
// kind, its special bits kept; anything else (missing, another kind, a
// refusal) leaves it as it is.
template <typename Wanted>
void changeMode(const QString &path, bool folder, Wanted wanted)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0 || (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)))
        return;
    const mode_t now = st.st_mode & kPermissionBits;
    const mode_t bits = wanted(now) & kPermissionBits;
    if (bits != now)
        (void)::chmod(name.constData(), (st.st_mode & kSpecialBits) | bits);
}
} // namespace

void withdrawWorldAccess(const QString &path)
{
    changeMode(path, false, [](mode_t now) { return privateFileMode(now); });
}

void withdrawWorldAccessToFolder(const QString &path)
{
    changeMode(path, true, [](mode_t now) { return privateFileMode(now); });
}

void setFolderPermissions(const QString &path, mode_t bits)
{
    changeMode(path, true, [bits](mode_t) { return bits; });
}

void grantDatabaseAccessToJournals(const QString &databasePath)
{
    struct stat st;
    if (::stat(QFile::encodeName(databasePath).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    const mode_t granted = st.st_mode & kReadWriteBits;
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        changeMode(databasePath + QLatin1String(suffix), false,
                   [granted](mode_t now) { return privateFileMode(now | granted); });
}

namespace {
QString userName(uid_t uid)
{
    const passwd *pw = ::getpwuid(uid);
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(uid);
}

QString groupName(gid_t gid)
{
    const group *gr = ::getgrgid(gid);
    return gr ? QString::fromLocal8Bit(gr->gr_name) : QString::number(gid);
}

bool memberOf(gid_t gid)
{
    if (::getegid() == gid)
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(size_t(count), 0);
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

// Whether this program's user may do `how` on the file (its effective ids,
// as the engine's own open will): 0, or the system's reason.
int accessRefused(const QByteArray &name, int how)
{
    return ::faccessat(AT_FDCWD, name.constData(), how, AT_EACCESS) == 0 ? 0 : errno;
}

// What refuses: a file (or a journal) the user may not read and write, or
// the folder where the engine makes its journals.
QString refusalOf(const QString &path, const struct stat &st, bool folder, int reason,
                  const QString &consequence = QStringLiteral("输入的内容无法保存"))
{
    const QString shown = QDir::toNativeSeparators(path);
    const QString kind = folder ? QStringLiteral("文件夹") : QStringLiteral("文件");
    if (reason == EROFS)
        return QStringLiteral("数据库%1“%2”所在的磁盘或网络共享是以只读方式挂载的，%3。"
                              "请让系统管理员以可读写的方式挂载。")
            .arg(kind, shown, consequence);
    const QString user = userName(::geteuid());
    const QString owner = userName(st.st_uid);
    const QString group = groupName(st.st_gid);
    const QString bits = QStringLiteral("%1").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    QString what;
    if (folder) {
        what = QStringLiteral("本机用户“%1”没有在数据库所在的文件夹“%2”中建立文件的权限"
                              "（该文件夹属于用户“%3”和组“%4”，权限为%5），数据库的日志文件无法建立，"
                              "输入的内容无法保存。")
                   .arg(user, shown, owner, group, bits);
    } else if (accessRefused(QFile::encodeName(path), R_OK) == 0) {
        what = QStringLiteral("本机用户“%1”可以读取但没有写入文件“%2”的权限（该文件属于用户“%3”和组“%4”，"
                              "权限为%5），%6。")
                   .arg(user, shown, owner, group, bits, consequence);
    } else {
        what = QStringLiteral("本机用户“%1”没有读写文件“%2”的权限（该文件属于用户“%3”和组“%4”，权限为%5）。")
                   .arg(user, shown, owner, group, bits);
    }
    const QString access = folder ? QStringLiteral("写入") : QStringLiteral("读写");
    QString advice;
    if (st.st_uid == ::geteuid())
        advice = QStringLiteral("请让系统管理员为使用本程序的用户开放该%1的%2权限。").arg(kind, access);
    else if (memberOf(st.st_gid))
        advice = QStringLiteral("同组的用户共用数据库时，请让所有者“%1”或系统管理员为组“%2”开放该%3的%4权限；"
                                "所有者在启动本程序前设置 umask 002，本程序以后建立的文件和文件夹即对组可写。")
                     .arg(owner, group, kind, access);
    else
        advice = QStringLiteral("本机用户“%1”不属于组“%2”：请让系统管理员把使用本程序的用户加入该组，"
                                "并让所有者“%3”为该组开放该%4的%5权限（所有者在启动本程序前设置 umask 002，"
                                "本程序以后建立的文件和文件夹即对组可写）。")
                     .arg(user, group, owner, kind, access);
    return QStringLiteral("这是文件权限的问题：") + what + advice;
}
} // namespace

QString databaseAccessRefusal(const QString &databasePath)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString path = databasePath + QLatin1String(suffix);
        const QByteArray name = QFile::encodeName(path);
        struct stat st;
        if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const int reason = accessRefused(name, R_OK | W_OK);
        if (reason == EACCES || reason == EROFS)
            return refusalOf(path, st, false, reason);
    }
    // The engine makes its journals beside the file, and a save that cannot
    // make one is refused like a read-only file.
    const QString folder = QFileInfo(databasePath).absolutePath();
    const QByteArray name = QFile::encodeName(folder);
    struct stat st;
    if (::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
        const int reason = accessRefused(name, W_OK | X_OK);
        if (reason == EACCES || reason == EROFS)
            return refusalOf(folder, st, true, reason);
    }
    return QString();
}

QString fileWriteRefusal(const QString &path, const QString &consequence)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QString();
    const int reason = accessRefused(name, R_OK | W_OK);
    if (reason != EACCES && reason != EROFS)
        return QString();
    return refusalOf(path, st, false, reason, consequence);
}

void followDatabaseAccess(const QString &path, const QString &databasePath)
{
    if (!QFileInfo::exists(databasePath))
        return;
    const mode_t bits = privateModeLike(databasePath);
    changeMode(path, false, [bits](mode_t) { return bits; });
}

namespace {
// The process's umask, read without changing it where the system tells it.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (!line.startsWith("Umask:"))
                continue;
            bool ok = false;
            const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok)
                return mode_t(mask);
        }
    }
    const mode_t mask = ::umask(S_IRWXG | S_IRWXO);
    ::umask(mask);
    return mask;
}
} // namespace

mode_t newDatabaseMode()
{
    constexpr mode_t readWrite = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;
    return (readWrite & ~currentUmask()) | S_IRUSR | S_IWUSR;
}

void setNewDatabaseMode(const QString &path)
{
    (void)::chmod(QFile::encodeName(path).constData(), newDatabaseMode());
}

mode_t privateModeLike(const QString &model)
{
    struct stat st;
    if (::stat(QFile::encodeName(model).constData(), &st) != 0)
        return S_IRUSR | S_IWUSR;
    return privateFileMode(st.st_mode & kReadWriteBits) | S_IRUSR | S_IWUSR;
}

mode_t folderModeFor(mode_t fileMode)
{
    const mode_t bits = fileMode & kPermissionBits;
    return bits | ((bits & (S_IRUSR | S_IRGRP | S_IROTH)) >> 2);
}

} // namespace tv
