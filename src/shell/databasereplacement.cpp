#include "shell/databasereplacement.h"

#include "platform/blanks.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"
#include "shell/userauth.h"

#include <QStringList>

namespace tv {

DatabaseEvents &databaseEvents()
{
    static DatabaseEvents events;
    return events;
}

DatabaseReplacement::DatabaseReplacement()
{
    if (CurrentUserRow == 0)
        return;
    m_userName = CurrentUserName;
    try {
        if (const std::optional<UserRow> row = findUserByRow(openDbConnection(), CurrentUserRow))
            m_userName = row->name;
    } catch (const std::exception &) {
        // The name of the login serves.
    }
}

QString DatabaseReplacement::wholeDatabaseReplaced()
{
    return replaced(true);
}

QString DatabaseReplacement::tableReplaced(const QString &table)
{
    return replaced(table.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0);
}

namespace {
// The logged-in user's row in the restored table: the same row while it
// still holds his name (a backup keeps the rows' identities), else the row
// the login would find by his name; kNoUserRow when there is none.
qint64 loggedInRowAfter(Connection &db, const QString &name)
{
    if (const std::optional<UserRow> same = findUserByRow(db, CurrentUserRow);
        same && trimUserKey(same->name) == trimUserKey(name))
        return same->rowid;
    if (const std::optional<UserRow> byName = findUserByName(db, name))
        return byName->rowid;
    return kNoUserRow;
}
} // namespace

QString DatabaseReplacement::replaced(bool users)
{
    QStringList notes;
    const bool wasOpen = DbConnection().isOpen();
    if (users) {
        Recordset &rs = UserRecordset();
        if (rs.isOpen()) {
            if (rs.pendingChanges() > 0)
                notes << QStringLiteral("“用户编辑”中尚未保存的修改是对恢复以前的数据所做的，已经放弃，"
                                        "没有写入恢复后的数据。如仍需要这些修改，请打开“用户编辑”核对后重新输入。");
            rs.close();
        }
    }
    try {
        if (users && m_userName) {
            CurrentUserRow = loggedInRowAfter(openDbConnection(), *m_userName);
            if (CurrentUserRow == kNoUserRow)
                notes << QStringLiteral("恢复后的数据中没有当前登录的用户“%1”，请重新登录。")
                             .arg(trimUserKey(*m_userName));
        }
        readStartupTexts();
        if (MarginRecordset().isOpen())
            reloadMarginRecordset();
    } catch (const std::exception &e) {
        notes << QStringLiteral("恢复后的数据未能重新读取：%1").arg(errorText(e));
    }
    if (!wasOpen && DbConnection().isOpen())
        DbConnection().close();
    emit databaseEvents().replaced();
    if (notes.isEmpty())
        return QString();
    return QStringLiteral("数据已经从备份中恢复。\n") + notes.join(u'\n');
}

} // namespace tv
