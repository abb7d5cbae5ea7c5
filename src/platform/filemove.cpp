#include "platform/filemove.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv {

namespace {

bool notSupported(int err)
{
    return err == EINVAL || err == ENOSYS || err == ENOTSUP || err == EOPNOTSUPP || err == EPERM;
}

MoveResult failure(int err, QString *why)
{
    if (err == EEXIST)
        return MoveResult::TargetExists;
    if (why)
        *why = QString::fromLocal8Bit(std::strerror(err));
    return MoveResult::Failed;
}

// The new name survives a power cut once its folder is on disk; a folder
// that cannot be synced (some network file systems) still holds the name.
MoveResult moved(const QString &to)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return MoveResult::Moved;
}

} // namespace

MoveResult moveWithoutReplacing(const QString &from, const QString &to, QString *why)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return moved(to);
    const int err = errno;
    if (!notSupported(err))
        return failure(err, why);
    return linkWithoutReplacing(from, to, why);
}

MoveResult linkWithoutReplacing(const QString &from, const QString &to, QString *why)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::link(source.constData(), target.constData()) == 0) {
        // The file is in place; a left-over old name would only be a second
        // name of the same file.
        ::unlink(source.constData());
        return moved(to);
    }
    const int err = errno;
    if (!notSupported(err))
        return failure(err, why);
    struct stat st;
    if (::lstat(target.constData(), &st) == 0)
        return MoveResult::TargetExists;
    if (::rename(source.constData(), target.constData()) == 0)
        return moved(to);
    return failure(errno, why);
}

} // namespace tv
