#include "shell/appstate.h"

#include <QCoreApplication>

namespace tv {

namespace {
QString &programFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

Connection &DbConnection()
{
    static Connection connection;
    return connection;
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
    static Recordset rs;
    return rs;
}

Recordset &PartyRecordset()
{
    static Recordset rs;
    return rs;
}

Recordset &MarginRecordset()
{
    static Recordset rs;
    return rs;
}

void reloadMarginRecordset()
{
    Recordset &rs = MarginRecordset();
    if (rs.isOpen())
        rs.close();
    rs.open(openDbConnection(), QStringLiteral("SELECT * From dworqmb"), {}, LockType::ReadOnly);
    rs.detach();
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
    return DataFolder + QStringLiteral("/woktsg.mdb");
}

void resetAppState()
{
    for (Recordset *rs : {&UserRecordset(), &PartyRecordset(), &MarginRecordset()})
        if (rs->isOpen())
            rs->close();
    if (DbConnection().isOpen())
        DbConnection().close();
    DataFolder.clear();
    MainConnectionString.clear();
    YearCutoffDay = 0;
    UnitName.clear();
    SubUnitName.clear();
    RegionCode.clear();
    CountyName.clear();
    CurrentUserId.clear();
    CurrentUserName.clear();
    CurrentUserGroup = 0;
    GridCommandCode = 0;
    SelectedCaseNumber.clear();
    MainForm = nullptr;
}

} // namespace tv
