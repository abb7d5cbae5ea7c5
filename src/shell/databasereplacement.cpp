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
    m_userNumber = CurrentUserId;
    try {
        if (const std::optional<UserRow> row = findUserByRow(openDbConnection(), CurrentUserRow)) {
            m_userName = row->name;
            m_userNumber = row->iikg;
        }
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
// The logged-in user's row in the restored table: among the rows holding
// both his number and his name, the same row when it is one of them (a
// backup keeps the rows' identities), else the only one, copies of one
// account counting as one (the first of them). A row holding his name with
// another number is another officer's, though the backup lacks his own
// row: carried on as that row, he would change its password. None when no
// row, or no single one, is his.
struct RowAfter {
    qint64 rowid = kNoUserRow;
    qsizetype his = 0;   // rows holding his number and name
};
RowAfter loggedInRowAfter(Connection &db, const QString &name, const QString &number)
{
    std::vector<UserRow> rows = usersByName(db, name);
    std::erase_if(rows, [&](const UserRow &row) { return trimUserKey(row.iikg) != trimUserKey(number); });
    const qsizetype his = qsizetype(rows.size());
    for (const UserRow &row : rows)
        if (row.rowid == CurrentUserRow)
            return {row.rowid, his};
    const std::optional<UserRow> one = oneAccountOf(rows);
    return {one ? one->rowid : kNoUserRow, his};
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
            const RowAfter after = loggedInRowAfter(openDbConnection(), *m_userName, m_userNumber);
            CurrentUserRow = after.rowid;
            if (CurrentUserRow == kNoUserRow && after.his > 1)
                notes << QStringLiteral("恢复后的数据中有%1个用户的《姓名》都是“%2”，无法确定哪一个是当前登录的用户，请重新登录。")
                             .arg(after.his)
                             .arg(trimUserName(*m_userName));
            else if (CurrentUserRow == kNoUserRow)
                notes << QStringLiteral("恢复后的数据中没有当前登录的用户“%1”，请重新登录。")
                             .arg(trimUserName(*m_userName));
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
