#include "platform/filemodes.h"

#include <QFile>
#include <sys/stat.h>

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
