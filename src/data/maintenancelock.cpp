#include "data/maintenancelock.h"

#include "data/datafiles.h"
#include "platform/filemodes.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::data {

namespace {
int openLockFile(const QString &dataFolder, bool forWriting, bool create)
{
    const QByteArray path = QFile::encodeName(maintenanceLockPathIn(dataFolder));
    if (create) {
        // Whoever may write the database may take the lock; nobody else
        // needs it.
        const mode_t mode = privateModeLike(databasePathIn(dataFolder));
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            // Not the umask's mode: another workstation's user of the
            // database's group must be able to take it too.
            (void)::fchmod(fd, mode);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return ::open(path.constData(), (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC);
}

// A lock of this open file (not of the process), so that two holders in one
// program exclude each other as two programs do; a plain process lock where
// the system has no such locks.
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
} // namespace

QString maintenanceLockPathIn(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/woktsg-maintenance.lock");
}

MaintenanceLock::MaintenanceLock(const QString &dataFolder, Kind kind, bool createFile)
{
    const bool maintain = kind == Kind::Maintain;
    m_fd = openLockFile(dataFolder, maintain, maintain || createFile);
    if (m_fd < 0) {
        m_reason = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    if (tryLock(m_fd, maintain ? F_WRLCK : F_RDLCK) == 0) {
        m_state = State::Held;
        return;
    }
    const int error = errno;
    ::close(m_fd);
    m_fd = -1;
    if (error == EAGAIN || error == EACCES) {
        m_state = State::Busy;
        return;
    }
    m_reason = QString::fromLocal8Bit(std::strerror(error));
}

MaintenanceLock::~MaintenanceLock()
{
    release();
}

void MaintenanceLock::release()
{
    // Closing the file drops the lock.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (m_state == State::Held)
        m_state = State::Unavailable;
}

} // namespace tv::data
