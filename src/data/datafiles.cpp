#include "data/datafiles.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::data {

bool dropUnfinishedRestore(const QString &dataFolder)
{
    const QByteArray kept = QFile::encodeName(restoreSafeCopyPathIn(dataFolder));
    struct stat keptStat;
    struct stat liveStat;
    if (::stat(kept.constData(), &keptStat) != 0
        || ::stat(QFile::encodeName(databasePathIn(dataFolder)).constData(), &liveStat) != 0)
        return false;
    if (keptStat.st_dev != liveStat.st_dev || keptStat.st_ino != liveStat.st_ino)
        return false;
    return ::unlink(kept.constData()) == 0;
}

} // namespace tv::data
