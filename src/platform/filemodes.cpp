#include "platform/filemodes.h"

#include "platform/databasefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

// The system's call that changes the mode of a file held open for its path
// alone (Linux 6.6 and later; older kernels answer ENOSYS).
int changeModeOfPathFile(int fd, mode_t mode)
{
#if defined(__linux__)
#ifndef SYS_fchmodat2
#define SYS_fchmodat2 452
#endif
    return int(::syscall(SYS_fchmodat2, fd, "", mode, AT_EMPTY_PATH));
#else
    (void)fd;
    (void)mode;
    errno = ENOSYS;
    return -1;
#endif
}

// Changes the mode of the file held open for its path alone (fd), which
// looked at was `looked`, never through a link. The process's own name of
// the open file names the file itself. Where /proc is not mounted (a chroot,
// a small container) the name is opened again, never through a link, and
// changed only when it is still the file looked at: a file put in its place
// meanwhile is left alone. A file its owner may neither read nor write (a
// folder he may not read) cannot be opened so; the system's own call on the
// file held open changes it where the kernel has that call.
int changeModeOfOpenFile(int fd, const QByteArray &name, const struct stat &looked, mode_t mode)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    if (::chmod(self.constData(), mode) == 0)
        return 0;
    const bool folder = S_ISDIR(looked.st_mode);
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (folder ? O_DIRECTORY : 0);
    int again = ::open(name.constData(), O_RDONLY | flags);
    if (again < 0 && errno == EACCES && !folder)
        again = ::open(name.constData(), O_WRONLY | flags);
    if (again < 0)
        return errno == EACCES ? changeModeOfPathFile(fd, mode) : -1;
    struct stat st;
    int rc = -1;
    if (::fstat(again, &st) == 0 && st.st_dev == looked.st_dev && st.st_ino == looked.st_ino)
        rc = ::fchmod(again, mode);
    ::close(again);
    return rc;
}

// Sets the permission bits wanted(current bits) on a file of the given
// kind, its special bits kept; anything else (missing, another kind, a
// refusal) leaves it as it is. A link is never followed: in a folder the
// office's group may write, any member could put a link to another file of
// the owner's in place of a lock file, and the owner's next start would
// open that file to the group. The file is held open while it is looked at
// and changed, so a link put in its place meanwhile changes nothing either.
template <typename Wanted>
void changeMode(const QString &path, bool folder, Wanted wanted)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st;
    if (::fstat(fd, &st) == 0 && (folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode))) {
        const mode_t now = st.st_mode & kPermissionBits;
        const mode_t bits = wanted(now) & kPermissionBits;
        if (bits != now)
            (void)changeModeOfOpenFile(fd, name, st, (st.st_mode & kSpecialBits) | bits);
    }
    ::close(fd);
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

// The files (and folders) of a database an office sharing it must open to
// its group, as far as they are there: the database, its journals, the use
// lock every program on it takes and what the caller adds (the maintenance
// lock, the backup folder with its list). Named all at once, so that the
// administrator mends them together instead of meeting one after the other.
struct Shared {
    QStringList names;   // each quoted
    bool folders = false;
};

Shared filesToShare(const QStringList &files)
{
    Shared shared;
    for (const QString &file : files) {
        const QByteArray name = QFile::encodeName(file);
        const QString quoted = QStringLiteral("“%1”").arg(QDir::toNativeSeparators(file));
        struct stat st;
        const int looked = ::lstat(name.constData(), &st) == 0 ? 0 : errno;
        if (looked == 0 && S_ISREG(st.st_mode)) {
            shared.names << quoted;
        } else if (::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
            // A folder reached through a link (a linked backup folder) is
            // used as usual; what lies in it is needed with it.
            shared.names << quoted + QStringLiteral("及其中的文件");
            shared.folders = true;
        } else if (looked == EACCES) {
            // In a folder this user may not look into: most likely there.
            shared.names << quoted;
        }
    }
    return shared;
}

Shared databaseFilesToShare(const QString &databaseFile, const QStringList &alsoShared)
{
    QStringList files;
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        files << databaseFile + QLatin1String(suffix);
    files << useLockPath(databaseFile) << alsoShared;
    return filesToShare(files);
}

// What refuses: a file (or a journal) the user may not read and write, or
// a folder where he may not make files. `shared` names the files of the
// database the advice asks to be opened together (the file alone when
// empty); `noAccess` replaces the sentence on what the user may do.
struct Refusal {
    QString consequence = QStringLiteral("输入的内容无法保存");
    Shared shared;
    QString noAccess;   // in place of the sentence for a file not even readable (%1 user, %2 file, %3 its owner, group and bits)
    bool journalFolder = true;   // the folder is where the engine makes the database's journals
};

QString refusalOf(const QString &path, const struct stat &st, bool folder, int reason,
                  const Refusal &refusal = {})
{
    const QString shown = QDir::toNativeSeparators(path);
    const QString kind = folder ? QStringLiteral("文件夹") : QStringLiteral("文件");
    if (reason == EROFS)
        return QStringLiteral("数据库%1“%2”所在的磁盘或网络共享是以只读方式挂载的，%3。"
                              "请让系统管理员以可读写的方式挂载。")
            .arg(kind, shown, refusal.consequence);
    const QString user = userName(::geteuid());
    const QString owner = userName(st.st_uid);
    const QString group = groupName(st.st_gid);
    const QString bits = QStringLiteral("%1").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    const QString whose = QStringLiteral("（该%1属于用户“%2”和组“%3”，权限为%4）").arg(kind, owner, group, bits);
    QString what;
    if (folder && refusal.journalFolder) {
        what = QStringLiteral("本机用户“%1”没有在数据库所在的文件夹“%2”中建立文件的权限%3，数据库的日志文件无法建立，"
                              "输入的内容无法保存。")
                   .arg(user, shown, whose);
    } else if (folder) {
        what = QStringLiteral("本机用户“%1”没有在文件夹“%2”中建立文件的权限%3，%4。")
                   .arg(user, shown, whose, refusal.consequence);
    } else if (!refusal.noAccess.isEmpty()) {
        what = refusal.noAccess.arg(user, shown, whose);
    } else if (accessRefused(QFile::encodeName(path), R_OK) == 0) {
        what = QStringLiteral("本机用户“%1”可以读取但没有写入文件“%2”的权限%3，%4。")
                   .arg(user, shown, whose, refusal.consequence);
    } else {
        what = QStringLiteral("本机用户“%1”没有读写文件“%2”的权限%3。").arg(user, shown, whose);
    }
    // Only a file or folder named alone is "该文件"; several are listed by
    // name. The database's own folder is opened for the journals alone.
    const QString which =
        refusal.shared.names.size() < 2 || (folder && refusal.journalFolder)
            ? QStringLiteral("该%1的%2权限").arg(kind, folder ? QStringLiteral("写入") : QStringLiteral("读写"))
            : QStringLiteral("以下%1的读写权限：%2")
                  .arg(refusal.shared.folders ? QStringLiteral("文件和文件夹") : QStringLiteral("文件"),
                       refusal.shared.names.join(u'、'));
    QString advice;
    if (st.st_uid == ::geteuid())
        advice = QStringLiteral("请让系统管理员为使用本程序的用户开放%1。").arg(which);
    else if (memberOf(st.st_gid))
        advice = QStringLiteral("同组的用户共用数据库时，请让所有者“%1”或系统管理员为组“%2”开放%3；"
                                "所有者在启动本程序前设置 umask 002，本程序以后建立的文件和文件夹即对组可写。")
                     .arg(owner, group, which);
    else
        advice = QStringLiteral("本机用户“%1”不属于组“%2”：请让系统管理员把使用本程序的用户加入该组，"
                                "并让所有者“%3”为该组开放%4（所有者在启动本程序前设置 umask 002，"
                                "本程序以后建立的文件和文件夹即对组可写）。")
                     .arg(user, group, owner, which);
    return QStringLiteral("这是文件权限的问题：") + what + advice;
}

// A link where the program keeps a file of its own beside the database: it
// is never opened or changed through the link, which may lead to any file
// of whoever starts the program next.
QString linkRefusal(const QString &path)
{
    return QStringLiteral("文件“%1”是一个链接，不是本程序的文件。链接可能指向其他任何文件，本程序不通过链接打开或修改"
                          "数据库旁边的文件，因此不能使用数据库。请让系统管理员查明是谁建立了这个链接并删除它"
                          "（本程序会重新建立该文件）。")
        .arg(QDir::toNativeSeparators(path));
}

bool isLink(const QByteArray &name)
{
    struct stat st;
    return ::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode);
}
} // namespace

QString databaseAccessRefusal(const QString &databasePath, const QStringList &alsoShared)
{
    // The database may be a link an administrator set up: its journals and
    // its use lock lie beside the file it leads to.
    const QString databaseFile = databaseFileBehind(databasePath);
    const QString useLock = useLockPath(databaseFile);
    Refusal refusal;
    refusal.shared = databaseFilesToShare(databaseFile, alsoShared);
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString path = databaseFile + QLatin1String(suffix);
        const QByteArray name = QFile::encodeName(path);
        // The engine makes and removes the journals, and a journal that is
        // a link is one nobody should have made.
        if (*suffix && isLink(name))
            return linkRefusal(path);
        struct stat st;
        if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const int reason = accessRefused(name, R_OK | W_OK);
        if (reason == EACCES || reason == EROFS)
            return refusalOf(path, st, false, reason, refusal);
    }
    // A program keeps its place on the database with a lock on this file
    // (reading it suffices). Without a place it would work unseen: another
    // program could compact or restore the database beneath it, and every
    // later save of its officer would be lost.
    {
        const QByteArray name = QFile::encodeName(useLock);
        if (isLink(name))
            return linkRefusal(useLock);
        struct stat st;
        if (::stat(name.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
            const int reason = accessRefused(name, R_OK);
            if (reason == EACCES) {
                Refusal place = refusal;
                place.noAccess = QStringLiteral(
                    "本机用户“%1”没有读取文件“%2”的权限%3。本程序要用这个文件向其他程序（包括其他工作站）表明"
                    "它正在使用数据库，否则别的程序会在它使用时压缩或恢复数据库，它以后保存的内容就会丢失。");
                return refusalOf(useLock, st, false, reason, place);
            }
        }
    }
    // The engine makes its journals beside the file, and a save that cannot
    // make one is refused like a read-only file.
    const QString folder = QFileInfo(databaseFile).absolutePath();
    const QByteArray name = QFile::encodeName(folder);
    struct stat st;
    if (::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
        const int reason = accessRefused(name, W_OK | X_OK);
        if (reason == EACCES || reason == EROFS)
            return refusalOf(folder, st, true, reason, refusal);
    }
    return QString();
}

namespace {
QString writeRefusal(const QString &path, bool folder, const QString &consequence, const QStringList &shared)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0 || (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)))
        return QString();
    const int reason = accessRefused(name, folder ? W_OK | X_OK : R_OK | W_OK);
    if (reason != EACCES && reason != EROFS)
        return QString();
    Refusal refusal;
    refusal.consequence = consequence;
    refusal.shared = filesToShare(shared);
    refusal.journalFolder = false;
    return refusalOf(path, st, folder, reason, refusal);
}
} // namespace

QString fileWriteRefusal(const QString &path, const QString &consequence, const QStringList &shared)
{
    return writeRefusal(path, false, consequence, shared);
}

QString folderWriteRefusal(const QString &folder, const QString &consequence, const QStringList &shared)
{
    return writeRefusal(folder, true, consequence, shared);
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
    changeMode(path, false, [](mode_t) { return newDatabaseMode(); });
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
