/*
 * Builds the whole program state a filing-window test needs in its constructor and tears it down
 * in its destructor, so each test starts from a fresh database and state. The constructor's order
 * matters: shared state is reset first, the database file is created before its path becomes the
 * main connection string, and the connection is opened last, after the unit name, region code and
 * cutoff day are set. The helpers below then read and write through that one connection.
 */
#pragma once
// A temporary database with the schema and seed rows, opened as the
// program's connection, with the clock standing still on a given day.
#include "common/fixture.h"
#include "data/database.h"
#include "platform/clock.h"
#include "shell/appstate.h"

#include <QTemporaryDir>
#include <QVariantList>

namespace tvtest {

class CaseEnv {
public:
    // The default day keeps date-based values reproducible; the clock is frozen at 10:30 on it,
    // and cutoffDay goes to YearCutoffDay unchanged.
    explicit CaseEnv(const QDate &today = QDate(2024, 3, 15), int cutoffDay = 31)
    {
        tv::resetAppState();
        tv::Clock::setFixed(QDateTime(today, QTime(10, 30, 0)));
        path = dir.filePath(QStringLiteral("woktsg.mdb"));
        tv::data::ensureDatabase(path, seedFilePath());
        tv::MainConnectionString = path;
        tv::UnitName = QStringLiteral("某县交警大队");
        tv::RegionCode = QStringLiteral("320100");
        tv::YearCutoffDay = cutoffDay;
        tv::openDbConnection();
    }
    ~CaseEnv()
    {
        // Undoes the constructor so its global settings do not leak into the next test; the clock
        // goes back to real time.
        tv::resetAppState();
        tv::Clock::reset();
    }
    CaseEnv(const CaseEnv &) = delete;
    CaseEnv &operator=(const CaseEnv &) = delete;

    tv::Connection &db() { return tv::DbConnection(); }

    // A case with the fields a save requires, plus extra column/value pairs.
    void addCase(const QString &number, const QVariantList &extra = {})
    {
        QString columns = QStringLiteral("sgbh, clfs, jbr, cbr, jbnr");
        QString marks = QStringLiteral("?,?,?,?,?");
        QVariantList values{number, QStringLiteral("一般"), QStringLiteral("王接报"),
                            QStringLiteral("李承办"), QStringLiteral("接报") + number};
        // extra is read as column, value pairs; an odd item at the end is ignored, e.g. {"bzs",
        // "x", "saryj"} adds only bzs.
        for (int i = 0; i + 1 < extra.size(); i += 2) {
            columns += QStringLiteral(", ") + extra.at(i).toString();
            marks += QStringLiteral(",?");
            values << extra.at(i + 1);
        }
        // Column names are spliced into the SQL text, while every value is bound to a ? mark.
        db().execute(QStringLiteral("INSERT INTO sgxxzb (%1) VALUES (%2)").arg(columns, marks), values);
    }
    void addParty(const QString &caseNumber, const QString &name, int rank)
    {
        // jtfs is always stored as 11.
        db().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, zr1, jtfs) VALUES (?,?,?,11)"),
                     {caseNumber, name, rank});
    }
    int count(const QString &sql, const QVariantList &values = {})
    {
        return db().scalar(sql, values).toInt();
    }
    QString text(const QString &sql, const QVariantList &values = {})
    {
        const QVariant v = db().scalar(sql, values);
        // Null comes back as "<null>" so a test can tell it apart from an empty string.
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }

    // Holds the folder in which the database file is created.
    QTemporaryDir dir;
    QString path;
};

} // namespace tvtest
