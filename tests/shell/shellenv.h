#pragma once
// A temporary program folder for the shell's tests: it is also the data
// folder, holds a small seed file and the per-user store, the clock stands
// still and password hashes are cheap.
#include "data/database.h"
#include "platform/clock.h"
#include "platform/userstore.h"
#include "shell/appstate.h"
#include "shell/settings.h"
#include "shell/userauth.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sodium.h>

namespace tvtest {

inline const char kShellSeed[] =
    "[dworwadc]\n"
    "km\ttxt\n"
    "101\t某市公安局交通警察支队\n"
    "102\t事故处理大队\n"
    "103\t320100\n"
    "104\t某某县\n"
    "[dworqmb]\n"
    "km\ttxt1\tTXTSBJ\tTXTZBJ\n"
    "c11\t送达回执\t3\t-2\n";

class ShellEnv {
public:
    ShellEnv()
    {
        tv::resetAppState();
        tv::setProgramFolder(dir.path());
        tv::setUserStoreFile(dir.filePath(QStringLiteral("user.ini")));
        tv::setPasswordHashCost({crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN});
        tv::Clock::setFixed(QDateTime(QDate(2023, 12, 20), QTime(9, 5, 0)));
        writeFile(QString::fromLatin1(tv::data::kSeedFileName), QString::fromUtf8(kShellSeed));
    }
    ~ShellEnv()
    {
        tv::resetAppState();
        tv::setProgramFolder(QString());
        tv::setUserStoreFile(QString());
        tv::Clock::reset();
        tv::setPasswordHashCost(tv::defaultPasswordHashCost());
    }
    ShellEnv(const ShellEnv &) = delete;
    ShellEnv &operator=(const ShellEnv &) = delete;

    QString path(const QString &name) const { return dir.filePath(name); }

    void writeFile(const QString &name, const QString &text) const
    {
        const QString p = path(name);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(text.toUtf8());
    }

    // Settings read, the database made from the seed and the connection open.
    tv::Connection &makeDatabase()
    {
        tv::LoadSettings();
        tv::data::ensureDatabase(tv::mainDatabasePath(), path(QString::fromLatin1(tv::data::kSeedFileName)));
        return tv::openDbConnection();
    }

    QTemporaryDir dir;
};

} // namespace tvtest
