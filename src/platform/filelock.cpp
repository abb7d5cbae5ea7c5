#include "platform/filelock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv {

namespace {
struct OpenedLockFile {
    int fd = -1;
    bool writable = false;
};

OpenedLockFile openLockFile(const QString &path, bool mayReadOnly, bool create, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    if (create) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            // Not the umask's mode: another workstation's user of the
            // database's group must be able to take it too.
            (void)::fchmod(fd, mode);
            return {fd, true};
        }
        if (errno != EEXIST)
            return {};
    }
    // Never through a link: one put in place of the lock file may lead to
    // any file of whoever opens it.
    const int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 || !mayReadOnly || errno == ELOOP)
        return {fd, fd >= 0};
    return {::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC), false};
}

short lockType(FileLock::Kind kind)
{
    return kind == FileLock::Kind::Exclusive ? F_WRLCK : F_RDLCK;
}

// A lock of this open file where the system has such locks; a plain
// process lock elsewhere. A lock of the other kind already held on the same
// open file is turned into this one, or stays as it was when refused.
int tryLock(int fd, short type)
{
    struct flock lock;
    std::memset(&lock, 0, sizeof lock);
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
#ifdef F_OFD_SETLK
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return 0;
    if (errno != EINVAL)
        return -1;
#endif
    return ::fcntl(fd, F_SETLK, &lock);
}

bool heldByAnother(int error)
{
    return error == EAGAIN || error == EACCES;
}

// 0 once the lock is had, else the system's error. The system offers no
// waiting with a limit: a holder on a share that stopped answering must not
// stop this program for good.
int lockWithin(int fd, short type, int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (tryLock(fd, type) == 0)
            return 0;
        const int error = errno;
        if (!heldByAnother(error) || deadline.hasExpired())
            return error;
        QThread::msleep(10);
    }
}

// Why the lock file could not be used, for the officer: in Chinese where
// the reason is one an office meets, the system's words otherwise.
QString systemReason(const QString &path, int error)
{
    const QString shown = QDir::toNativeSeparators(path);
    switch (error) {
    case ELOOP:
        return QStringLiteral("锁文件“%1”是一个链接，本程序不通过链接打开文件。请让系统管理员删除这个链接"
                              "（本程序会重新建立锁文件）。")
            .arg(shown);
    case EACCES:
    case EPERM:
        return QStringLiteral("本机用户没有打开或建立锁文件“%1”的权限。").arg(shown);
    case EROFS:
        return QStringLiteral("锁文件“%1”所在的磁盘或网络共享是以只读方式挂载的。").arg(shown);
    case ENOLCK:
    case EOPNOTSUPP:
    case EINVAL:
        return QStringLiteral("锁文件“%1”所在的文件夹（网络共享）不支持文件锁定。").arg(shown);
    default:
        return QStringLiteral("无法使用锁文件“%1”：%2").arg(shown, QString::fromLocal8Bit(std::strerror(error)));
    }
}
} // namespace

FileLock::FileLock(const QString &path, Kind kind, bool createFile, mode_t mode, int waitMs)
    : m_path(path), m_kind(kind)
{
    const OpenedLockFile file = openLockFile(path, kind == Kind::Shared, createFile, mode);
    if (file.fd < 0) {
        m_error = errno;
        m_reason = systemReason(path, m_error);
        return;
    }
    m_fd = file.fd;
    m_writable = file.writable;
    const int error = lockWithin(m_fd, lockType(kind), waitMs);
    if (error == 0) {
        m_state = State::Held;
        return;
    }
    ::close(m_fd);
    m_fd = -1;
    if (heldByAnother(error)) {
        m_state = State::Busy;
        return;
    }
    m_error = error;
    m_reason = systemReason(path, error);
}

FileLock::~FileLock()
{
    release();
}

void FileLock::release()
{
    // Closing the file drops the lock.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (m_state == State::Held)
        m_state = State::Unavailable;
}

FileLock::State FileLock::change(Kind kind, int waitMs)
{
    if (m_state != State::Held || kind == m_kind)
        return m_state;
    if (kind == Kind::Exclusive && !m_writable && !reopenForWriting())
        return State::Unavailable;
    const int error = lockWithin(m_fd, lockType(kind), waitMs);
    if (error == 0) {
        m_kind = kind;
        return State::Held;
    }
    if (heldByAnother(error))
        return State::Busy;
    m_error = error;
    m_reason = systemReason(m_path, error);
    return State::Unavailable;
}

// A shared lock taken on a file opened for reading (its user could not write
// it then) moves to the file opened anew for writing, held all the while:
// shared locks of one file never exclude each other.
bool FileLock::reopenForWriting()
{
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        m_error = errno;
        m_reason = systemReason(m_path, m_error);
        return false;
    }
    if (tryLock(fd, F_RDLCK) != 0) {
        m_error = errno;
        m_reason = systemReason(m_path, m_error);
        ::close(fd);
        return false;
    }
    ::close(m_fd);
    m_fd = fd;
    m_writable = true;
    // Where the system has only process locks, closing any file of the
    // lock dropped them all: the lock is taken again on the one kept.
    if (tryLock(m_fd, F_RDLCK) != 0) {
        m_error = errno;
        m_reason = systemReason(m_path, m_error);
        release();
        return false;
    }
    return true;
}

} // namespace tv
