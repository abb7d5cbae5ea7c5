/*
 * Holds the process-wide state declared in appstate.h: one connection and two recordsets made on
 * the heap on first use and closed by a post routine when the QApplication object goes, plus a
 * program folder that tests can override. openDbConnection opens lazily with MainConnectionString,
 * and resetAppState runs the same closing and then clears every global.
 */
#include "shell/appstate.h"

#include "data/datafiles.h"
#include "platform/printjob.h"

#include <QCoreApplication>

namespace tv {

namespace {
QString &programFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

namespace {
// The connection and the recordsets live on the heap until the application
// object goes: closed then, while Qt's SQL layer still exists, and never
// destroyed by the exit handlers that run after it is gone.
void closeAtApplicationEnd();

template <class T>
T &lastingObject()
{
    // The lambda runs once for each type T, so each object is made on its first call and
    // closeAtApplicationEnd is registered once per distinct T; the pointer is never deleted.
    static T *object = [] {
        qAddPostRoutine(closeAtApplicationEnd);
        return new T;
    }();
    return *object;
}
} // namespace

Connection &DbConnection()
{
    return lastingObject<Connection>();
}

Connection &openDbConnection()
{
    Connection &c = DbConnection();
    if (!c.isOpen())
        c.open(MainConnectionString);
    return c;
}

Recordset &UserRecordset()
{
    // A local type gives each program-wide recordset its own lastingObject instance.
    struct UserRows : Recordset {};
    return lastingObject<UserRows>();
}

Recordset &MarginRecordset()
{
    struct MarginRows : Recordset {};
    return lastingObject<MarginRows>();
}

void reloadMarginRecordset()
{
    Recordset &rs = MarginRecordset();
    if (rs.isOpen())
        rs.close();
    rs.open(openDbConnection(), QStringLiteral("SELECT * From dworqmb"), {}, LockType::ReadOnly);
    rs.detach();
}

void readStartupTexts()
{
    Connection &db = openDbConnection();
    QString *texts[] = {&UnitName, &SubUnitName, &RegionCode, &CountyName};
    // texts[i] is paired with km 101 + i; for example i = 3 reads km 104 into CountyName.
    for (int i = 0; i < 4; ++i)
        *texts[i] = db.scalar(QStringLiteral("SELECT txt FROM dworwadc WHERE km = ? ORDER BY rowid LIMIT 1"), {101 + i})
                        .toString();
}

QString programFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString &folder)
{
    programFolderOverride() = folder;
}

QString mainDatabasePath()
{
    return data::databasePathIn(DataFolder);
}

namespace {
void closeAtApplicationEnd()
{
    // Calling UserRecordset and MarginRecordset creates any not yet made; only open ones are
    // closed, and the connection is left afterwards.
    for (Recordset *rs : {&UserRecordset(), &MarginRecordset()})
        if (rs->isOpen())
            rs->close();
    DbConnection().leave();
}
} // namespace

void resetAppState()
{
    // Closes as at program end, but the heap objects stay, so later calls reuse them.
    closeAtApplicationEnd();
    DataFolder.clear();
    setPrintDatabaseFolder(QString());
    setPrintReadersLike(QString());
    MainConnectionString.clear();
    CatalogueCaseNumber.clear();
    YearCutoffDay = 0;
    UnitName.clear();
    SubUnitName.clear();
    RegionCode.clear();
    CountyName.clear();
    CurrentUserId.clear();
    CurrentUserName.clear();
    CurrentUserGroup = 0;
    CurrentUserRow = 0;
    GridCommandCode = 0;
    SelectedCaseNumber.clear();
    MainForm = nullptr;
}

} // namespace tv
