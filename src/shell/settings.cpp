#include "shell/settings.h"

#include "data/datafiles.h"
#include "platform/basic.h"
#include "platform/connection.h"
#include "platform/printjob.h"
#include "platform/profile.h"
#include "shell/appstate.h"

#include <QDir>
#include <QFileInfo>

#include <climits>

namespace tv {

namespace {
const QString kServer = QStringLiteral("Server");

// A share is mounted into the file tree here, so the network folder is an
// absolute path (the old rule wanted a "\\server\share" path).
bool isAbsoluteFolder(const QString &folder)
{
    return folder.startsWith(QLatin1Char('/'));
}
} // namespace

QString connectionStringFor(const QString &dataFolder)
{
    return QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.3.51;") + Connection::dataSourceItem(data::databasePathIn(dataFolder))
           + QStringLiteral(";");
}

StartupSettings readStartupSettings(const QString &programFolder)
{
    StartupSettings s;
    s.dataFolder = programFolder;
    const QString ini = QDir(programFolder).filePath(QStringLiteral("QRNJDC.ini"));
    if (QFileInfo(ini).isFile()) {
        const QString typedFolder = getProfileString(ini, kServer, QStringLiteral("QmbPath"), QString());
        s.dataFolder = typedFolder;
        if (s.dataFolder.size() < 5)
            s.dataFolder = programFolder;
        // A whole number as CInt takes it ("20.5" is 20); anything else keeps 0.
        bool ok = false;
        const double cutoff = getProfileString(ini, kServer, QStringLiteral("QmbRQ"),
                                               QStringLiteral("31"))
                                  .trimmed()
                                  .toDouble(&ok);
        if (ok && cutoff >= INT_MIN && cutoff <= INT_MAX)
            s.yearCutoffDay = int(roundToWhole(cutoff));
        const QString qmbyh = getProfileString(ini, kServer, QStringLiteral("Qmbyh"), QString());
        if (!isAbsoluteFolder(s.dataFolder))
            s.dataFolder = programFolder;
        if (qmbyh == QStringLiteral("0"))
            s.dataFolder = programFolder;
        else if (!typedFolder.isEmpty() && s.dataFolder != typedFolder)
            s.refusedFolder = typedFolder;
    }
    s.connectionString = connectionStringFor(s.dataFolder);
    return s;
}

StartupSettings LoadSettings()
{
    const StartupSettings s = readStartupSettings(programFolder());
    DataFolder = s.dataFolder;
    MainConnectionString = s.connectionString;
    YearCutoffDay = s.yearCutoffDay;
    // Without a printer the PDF files go to "Print" beside the database,
    // wherever the program was started from.
    setPrintDatabaseFolder(DataFolder);
    // A printed paper of a case is no more public than the database.
    setPrintReadersLike(data::databasePathIn(DataFolder));
    // The date and time formats are the program's own (platform/dateformats.h)
    // and are fixed there; the machine's regional settings stay untouched.
    return s;
}

} // namespace tv
