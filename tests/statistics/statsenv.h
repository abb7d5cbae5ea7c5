#pragma once
// A database for the statistics tests, opened as the program's connection,
// with the grid-layout file in a temporary program folder and the clock
// standing at 2024-12-20. Either generated cases, or none and the test's
// own rows.
#include "common/fixture.h"
#include "platform/clock.h"
#include "platform/userstore.h"
#include "shell/appstate.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVariantList>

namespace tvtest {

class StatsEnv {
public:
    explicit StatsEnv(int cases = 0)
    {
        tv::resetAppState();
        tv::Clock::setFixed(QDateTime(QDate(2024, 12, 20), QTime(10, 30)));
        tv::setProgramFolder(dir.path());
        tv::setUserStoreFile(dir.filePath(QStringLiteral("user.ini")));
        const QString path = dir.filePath(QStringLiteral("woktsg.mdb"));
        FixtureOptions options;
        options.cases = cases;
        options.firstYear = 2024;
        options.years = 1;
        makeFixtureDatabase(path, options);
        tv::MainConnectionString = path;
        tv::openDbConnection();
    }
    ~StatsEnv()
    {
        tv::resetAppState();
        tv::setProgramFolder(QString());
        tv::Clock::reset();
    }

    // A case: number, accident time ("yyyy-MM-dd HH:mm:ss" or Null), grade
    // code sgfl, road lm, deaths, seriously and slightly injured, damaged
    // motor and non-motor vehicles, loss (each may be Null).
    void addCase(const QVariantList &values)
    {
        tv::DbConnection().execute(
            QStringLiteral("INSERT INTO sgxxzb (sgbh, sgsj, sgfl, lm, sw, zs, ss, jdc, fjdc, zjss,"
                           " qtswrs, clfs) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
            values);
    }
    void addParty(const QString &caseNo, const QString &name, const QVariant &zr)
    {
        tv::DbConnection().execute(
            QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, zr) VALUES (?,?,?)"), {caseNo, name, zr});
    }
    void addCasualty(const QString &caseNo, const QString &name, const QVariant &sex)
    {
        tv::DbConnection().execute(
            QStringLiteral("INSERT INTO sgswryb (sgbh, xm, xb) VALUES (?,?,?)"),
            {caseNo, name, sex});
    }

    QByteArray layoutFile() const
    {
        QFile f(dir.filePath(QStringLiteral("jdcDwor.ini")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

} // namespace tvtest
