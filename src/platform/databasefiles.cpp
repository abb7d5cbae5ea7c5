#include "platform/databasefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace tv {

namespace {
// The system's own limit on links followed in one path.
constexpr int kMostLinks = 40;

// The target of the link at path, read from the link's folder when it is
// relative; empty when path is no link.
QString linkTarget(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return QString();
    QByteArray target(PATH_MAX, '\0');
    const ssize_t size = ::readlink(name.constData(), target.data(), size_t(target.size()));
    if (size <= 0 || size >= target.size())
        return QString();
    target.truncate(size);
    const QString led = QFile::decodeName(target);
    if (QDir::isAbsolutePath(led))
        return led;
    // Not cleaned by its letters: a ".." after a linked folder leads where
    // the system takes it, which only the system's own reading gives.
    return QFileInfo(path).path() + u'/' + led;
}

// The folder of path as the system reaches it, without links; the path as
// it is where the folder cannot be resolved.
QString withResolvedFolder(const QString &path)
{
    const QFileInfo info(path);
    char *resolved = ::realpath(QFile::encodeName(info.path()).constData(), nullptr);
    if (!resolved)
        return path;
    const QString folder = QFile::decodeName(resolved);
    std::free(resolved);
    return (folder == QLatin1String("/") ? folder : folder + u'/') + info.fileName();
}
} // namespace

QString databaseFileBehind(const QString &path)
{
    QString file = path;
    bool followed = false;
    for (int links = 0; links < kMostLinks; ++links) {
        const QString next = linkTarget(file);
        if (next.isEmpty())
            break;
        file = next;
        followed = true;
    }
    return followed ? withResolvedFolder(file) : path;
}

QString useLockPath(const QString &databasePath)
{
    return databaseFileBehind(databasePath) + QStringLiteral("-inuse");
}

} // namespace tv
