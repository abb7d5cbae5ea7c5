#pragma once
// LoadSettings: where the database lives and the year cut-off, from the
// start-up settings file "QRNJDC.ini" in the program folder (read only).
#include <QString>

namespace tv {

struct StartupSettings {
    QString dataFolder;
    QString connectionString;
    int yearCutoffDay = 0;
    // A QmbPath given but not taken (empty when none was refused).
    QString refusedFolder;
};

// The settings that the file in programFolder gives (without the file: the
// program folder and 0). The network folder QmbPath is taken only when it is
// an absolute path of at least 5 characters (a share is mounted into the file
// tree here) and Qmbyh is not "0".
StartupSettings readStartupSettings(const QString &programFolder);

// The connection string for a database folder, used as it stands.
QString connectionStringFor(const QString &dataFolder);

// Fills DataFolder, MainConnectionString and YearCutoffDay. Never fails.
// Returns the settings it took, for the start to report a refused QmbPath.
StartupSettings LoadSettings();

} // namespace tv
