#include "platform/filemodes.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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
} // namespace

QString databaseAccessRefusal(const QString &databasePath)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString path = databasePath + QLatin1String(suffix);
        const QByteArray name = QFile::encodeName(path);
        struct stat st;
        if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (::access(name.constData(), R_OK | W_OK) == 0 || errno != EACCES)
            continue;
        return QStringLiteral("这是文件权限的问题：本机用户“%1”没有读写文件“%2”的权限"
                              "（该文件属于用户“%3”和组“%4”，权限为%5）。"
                              "请让系统管理员为使用本程序的用户开放该文件的读写权限。")
            .arg(userName(::geteuid()), QDir::toNativeSeparators(path), userName(st.st_uid),
                 groupName(st.st_gid), QStringLiteral("%1").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0')));
    }
    return QString();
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
