#include "platform/filemodes.h"

#include <QFile>
#include <sys/stat.h>

namespace tv {

mode_t privateFileMode(mode_t mode)
{
    const mode_t bits = mode & (S_IRWXU | S_IRWXG | S_IRWXO);
    return (bits & S_IRWXO) ? (bits & S_IRWXU) : bits;
}

void withdrawWorldAccess(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    const mode_t wanted = privateFileMode(st.st_mode);
    if (wanted != (st.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)))
        (void)::chmod(name.constData(), wanted);
}

} // namespace tv
