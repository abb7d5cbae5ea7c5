/*
 * Carries out the file steps of compaction, backup and restore with POSIX calls. Every failure
 * becomes a DbError(meIoError) through ioFailure, which adds the system's errno text. syncPath
 * does all the forcing to disk: replaceFile and keepCopy's link branch flush the folder after a
 * name changes, and keepCopy's copy branch flushes the file first. canonicalPath underlies
 * samePath and isInsideFolder, so both compare resolved paths.
 */
#include "maintenance/fileops.h"

#include "maintenance/sqlitefile.h"
#include "platform/filemodes.h"
#include "platform/sqlitemessages.h"

#include <QDir>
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
[[noreturn]] void ioFailure(const QString &what, const QString &path, int err)
{
    // The system's own (English) reason goes below, for support.
    throw DbError(withEngineText(QStringLiteral("%1《%2》失败。").arg(what, QDir::toNativeSeparators(path)),
                                 QString::fromLocal8Bit(std::strerror(err))),
                  meIoError);
}

void syncPath(const QString &path, int flags, const QString &what)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        ioFailure(what, path, errno);
    const int rc = ::fsync(fd);
    // errno is saved before close, because close may change it and the report must give fsync's
    // reason.
    const int err = errno;
    ::close(fd);
    // Some file systems cannot sync a folder; the rename itself still stands.
    if (rc != 0 && !((flags & O_DIRECTORY) && (err == EINVAL || err == EBADF)))
        ioFailure(what, path, err);
}
} // namespace

void flushFile(const QString &path)
{
    syncPath(path, O_RDWR, QStringLiteral("写入磁盘"));
}

void flushFolder(const QString &folder)
{
    syncPath(folder, O_RDONLY | O_DIRECTORY, QStringLiteral("写入磁盘"));
}

void replaceFile(const QString &from, const QString &to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        ioFailure(QStringLiteral("更名"), from, errno);
    flushFolder(QFileInfo(to).absolutePath());
}

void removeDatabaseFiles(const QString &path)
{
    // The journal files go before the database itself. ENOENT counts as done, but any other error
    // stops the loop and leaves the later names in place.
    for (const char *suffix : {"-wal", "-shm", "-journal", ""}) {
        const QString name = path + QLatin1String(suffix);
        if (::unlink(QFile::encodeName(name).constData()) != 0 && errno != ENOENT)
            ioFailure(QStringLiteral("删除"), name, errno);
    }
}

void createEmptyLike(const QString &path, const QString &model)
{
    struct stat st;
    const mode_t mode = ::stat(QFile::encodeName(model).constData(), &st) == 0 ? privateFileMode(st.st_mode)
                                                                                : (S_IRUSR | S_IWUSR);
    // O_EXCL makes an existing path fail instead of being truncated. Opening owner-only means no
    // wider mode exists before fchmod.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        ioFailure(QStringLiteral("建立"), path, errno);
    // Set after the creation: the process's umask may not take bits away.
    const int rc = ::fchmod(fd, mode);
    const int err = errno;
    ::close(fd);
    if (rc != 0)
        ioFailure(QStringLiteral("设置权限"), path, err);
}

void keepCopy(const QString &from, const QString &to)
{
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) {
        flushFolder(QFileInfo(to).absolutePath());
        return;
    }
    // An existing target is reported, not copied over; any other link failure falls back to a
    // copy.
    if (errno == EEXIST)
        ioFailure(QStringLiteral("保存"), to, errno);
    if (!QFile::copy(from, to))
        ioFailure(QStringLiteral("复制"), from, errno ? errno : EIO);
    QFile::setPermissions(to, QFile::permissions(from));
    withdrawWorldAccess(to);
    flushFile(to);
    flushFolder(QFileInfo(to).absolutePath());
}

QString canonicalPath(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    // For example, a missing "/data/x/../new.db" whose folder resolves to "/data" gives
    // "/data/new.db".
    return QDir::cleanPath((folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/')
                           + info.fileName());
}

bool samePath(const QString &a, const QString &b)
{
    return canonicalPath(a) == canonicalPath(b);
}

bool isInsideFolder(const QString &path, const QString &folder)
{
    const QString f = canonicalPath(folder);
    const QString p = canonicalPath(path);
    // Keeping the slash rejects "/a/bc/x" for folder "/a/b", and a folder that resolves to empty
    // gives false.
    return !f.isEmpty() && p.startsWith(f + QLatin1Char('/')) && p.size() > f.size() + 1;
}

} // namespace tv
