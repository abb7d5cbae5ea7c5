#pragma once
// The 100,000-case fixture as the program's own database, in a temporary
// program folder, built once per benchmark program outside the timings.
#include "common/fixture.h"
#include "shell/appstate.h"

#include <QTemporaryDir>

struct ProgramDatabase {
    QTemporaryDir dir;
    ProgramDatabase()
    {
        tv::setProgramFolder(dir.path());
        const QString path = dir.filePath(QStringLiteral("woktsg.mdb"));
        tvtest::FixtureOptions options;
        options.cases = 100000;
        tvtest::makeFixtureDatabase(path, options);
        tv::MainConnectionString = path;
        tv::openDbConnection();
    }
};

inline ProgramDatabase &programDatabase()
{
    static ProgramDatabase d;
    return d;
}
