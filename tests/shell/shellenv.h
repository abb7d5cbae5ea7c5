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

// Users as a table stored before numbers and names were compared by one
// rule holds them, and a backup restored from that time brings them back:
// 3 beside 「３」, 李四 beside 「李四　」, all on one starting password.
inline void addUsersStoredBeforeTheRule(tv::Connection &db)
{
    const QString start = tv::hashPassword(QStringLiteral("start"));
    const QString insert = QStringLiteral("INSERT INTO password (iikg, name, word, sgroup) VALUES (?, ?, ?, ?)");
    db.execute(insert, {QStringLiteral("3"), QStringLiteral("李四"), start, 1});
    db.execute(insert, {QStringLiteral("３"), QStringLiteral("赵六"), start, 2});
    db.execute(insert, {QStringLiteral("7"), QStringLiteral("李四\u3000"), start, 2});
}

// What the login says of those users' number 3, or of their name 李四.
inline QString clashOfUsersStoredBeforeTheRule(bool number)
{
    const QString held = number ? QStringLiteral("《编号》都是“3”：李四（编号3）、赵六（编号３）")
                                : QStringLiteral("《姓名》都是“李四”：李四（编号3）、李四（编号7）");
    return QStringLiteral("数据表中有2个用户的") + held
        + QStringLiteral("，登录无法确定是其中哪一个用户。请通知管理员在“用户编辑”中修改其中一个用户的")
        + (number ? QStringLiteral("《编号》") : QStringLiteral("《姓名》")) + QStringLiteral("后再登录！");
}

} // namespace tvtest
