#include "platform/filelock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv {

namespace {
int openLockFile(const QString &path, bool forWriting, bool create, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    if (create) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            // Not the umask's mode: another workstation's user of the
            // database's group must be able to take it too.
            (void)::fchmod(fd, mode);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return ::open(name.constData(), (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC);
}

// A lock of this open file where the system has such locks; a plain
// process lock elsewhere.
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
} // namespace

FileLock::FileLock(const QString &path, Kind kind, bool createFile, mode_t mode, int waitMs)
{
    const bool exclusive = kind == Kind::Exclusive;
    m_fd = openLockFile(path, exclusive, createFile, mode);
    if (m_fd < 0) {
        m_reason = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    // The system offers no waiting with a limit: a holder on a share that
    // stopped answering must not stop this program for good.
    const QDeadlineTimer deadline(waitMs);
    int error = 0;
    for (;;) {
        if (tryLock(m_fd, exclusive ? F_WRLCK : F_RDLCK) == 0) {
            m_state = State::Held;
            return;
        }
        error = errno;
        if (!heldByAnother(error) || deadline.hasExpired())
            break;
        QThread::msleep(10);
    }
    ::close(m_fd);
    m_fd = -1;
    if (heldByAnother(error)) {
        m_state = State::Busy;
        return;
    }
    m_reason = QString::fromLocal8Bit(std::strerror(error));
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

} // namespace tv
