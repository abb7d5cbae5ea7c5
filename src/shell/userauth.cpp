#include "shell/userauth.h"

#include "platform/basic.h"
#include "platform/blanks.h"
#include "platform/transaction.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <sodium.h>
#include <stdexcept>

namespace tv {

namespace {
PasswordHashCost &cost()
{
    static PasswordHashCost c = defaultPasswordHashCost();
    return c;
}

void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("密码加密组件无法初始化。");
}

const QString kUserColumns = QStringLiteral("SELECT iikg, name, word, sgroup, rowid FROM password");

// A number or name as stored: a number as its key, a name with its
// characters as typed (only the white space at its ends goes).
QString storedUserValue(const QString &field, const QString &text)
{
    return field == QLatin1String("name") ? trimUserName(text) : trimUserKey(text);
}

// The current row of a recordset read with kUserColumns.
UserRow userOf(const Recordset &rows)
{
    UserRow row;
    row.iikg = rows.value(0).toString();
    row.name = rows.value(1).toString();
    row.word = rows.value(2).toString();
    row.sgroup = userGroupOf(rows.value(3));
    row.rowid = rows.value(4).toLongLong();
    return row;
}

std::vector<UserRow> usersWith(Connection &db, const QString &column, const QString &value)
{
    std::vector<UserRow> found;
    const QString key = trimUserKey(value);
    if (key.isEmpty())
        return found;
    // Table order: the order the rows were stored in. The statement only
    // narrows the rows down to those holding the key, or a full-width digit
    // the rule reads as its own (a name keeps them; a number stored before
    // the rule did); the rule decides.
    Recordset rows;
    rows.open(db,
              kUserColumns + QStringLiteral(" WHERE instr(") + column + QStringLiteral(", ?) > 0 OR ") + column
                  + QStringLiteral(" GLOB '*[０-９]*' ORDER BY rowid"),
              {key});
    for (; !rows.eof(); rows.moveNext())
        if (trimUserKey(rows.value(column).toString()) == key)
            found.push_back(userOf(rows));
    return found;
}

std::optional<UserRow> firstOf(const std::vector<UserRow> &rows)
{
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// How the user editor and the login word a value held by several users:
// 「数据表中有2个用户的《编号》都是“3”」.
QString heldByUsersText(qsizetype count, const QString &caption, const QString &value)
{
    return QStringLiteral("数据表中有%1个用户的《%2》都是“%3”").arg(count).arg(caption, value);
}

// The refusal of a login whose text two rows or more hold, each named by
// its name and number as stored, so the administrator sees which to rename.
QString loginClash(const std::vector<UserRow> &rows, const QString &caption, const QString &value)
{
    QStringList who;
    for (const UserRow &row : rows)
        who << QStringLiteral("%1（编号%2）").arg(trimUserName(row.name), trimUserName(row.iikg));
    return heldByUsersText(qsizetype(rows.size()), caption, value) + QStringLiteral("：")
        + who.join(QStringLiteral("、"))
        + QStringLiteral("，登录无法确定是其中哪一个用户。请通知管理员在“用户编辑”中修改其中一个用户的《%1》后再登录！")
              .arg(caption);
}

// Whether every row has the number, name and group of the first.
bool allAlike(const std::vector<UserRow> &rows)
{
    return std::all_of(rows.begin(), rows.end(),
                       [&](const UserRow &row) { return sameUserFields(row, rows.front()); });
}

// The row and the rows alike in number, name and group, in table order.
std::vector<UserRow> rowsAlike(Connection &db, const UserRow &row)
{
    std::vector<UserRow> rows =
        trimUserKey(row.iikg).isEmpty() ? usersByName(db, row.name) : usersByNumber(db, row.iikg);
    std::erase_if(rows, [&](const UserRow &other) { return !sameUserFields(other, row); });
    // A row without number and name no lookup finds.
    if (std::none_of(rows.begin(), rows.end(), [&](const UserRow &other) { return other.rowid == row.rowid; }))
        rows.insert(rows.begin(), row);
    return rows;
}
} // namespace

int userGroupOf(const QVariant &stored)
{
    return int(roundToWhole(stored.toDouble()));
}

PasswordHashCost defaultPasswordHashCost()
{
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

void setPasswordHashCost(const PasswordHashCost &c)
{
    cost() = c;
}

QString hashPassword(const QString &password)
{
    if (password.isEmpty())
        return QString();
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), size_t(utf8.size()), cost().opsLimit,
                          cost().memLimit)
        != 0)
        throw std::runtime_error("内存不足，无法计算密码的摘要。");
    return QString::fromLatin1(out);
}

bool passwordMatches(const QString &storedWord, const QString &password)
{
    if (storedWord.isEmpty())
        return password.isEmpty();
    if (password.isEmpty())
        return false;
    ensureSodium();
    const QByteArray hash = storedWord.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), size_t(utf8.size())) == 0;
}

std::vector<UserRow> usersByNumber(Connection &db, const QString &iikg)
{
    return usersWith(db, QStringLiteral("iikg"), iikg);
}

std::vector<UserRow> usersByName(Connection &db, const QString &name)
{
    return usersWith(db, QStringLiteral("name"), name);
}

std::optional<UserRow> findUserByNumber(Connection &db, const QString &iikg)
{
    return firstOf(usersByNumber(db, iikg));
}

std::optional<UserRow> findUserByName(Connection &db, const QString &name)
{
    return firstOf(usersByName(db, name));
}

bool sameUserFields(const UserRow &a, const UserRow &b)
{
    return a.iikg == b.iikg && a.name == b.name && a.sgroup == b.sgroup;
}

std::optional<UserRow> oneAccountOf(const std::vector<UserRow> &rows)
{
    if (rows.empty() || !allAlike(rows))
        return std::nullopt;
    if (std::any_of(rows.begin(), rows.end(), [&](const UserRow &row) { return row.word != rows.front().word; }))
        return std::nullopt;
    return *std::min_element(rows.begin(), rows.end(),
                             [](const UserRow &a, const UserRow &b) { return a.rowid < b.rowid; });
}

std::optional<UserRow> findUserByRow(Connection &db, qint64 rowid)
{
    Recordset rows;
    rows.open(db, kUserColumns + QStringLiteral(" WHERE rowid = ?"), {rowid});
    if (rows.eof())
        return std::nullopt;
    return userOf(rows);
}

int userCount(Connection &db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM password")).toInt();
}

LoginUser identifyLoginUser(Connection &db, const QString &typed)
{
    const QString key = trimUserKey(typed);
    LoginUser user;
    std::vector<UserRow> rows;
    if (val(key) != 0) {
        rows = usersByNumber(db, key);
        user.byNumber = !rows.empty();
        if (!allAlike(rows))
            user.clash = loginClash(rows, QStringLiteral("编号"), key);
    }
    if (rows.empty()) {
        rows = usersByName(db, key);
        if (!allAlike(rows))
            user.clash = loginClash(rows, QStringLiteral("姓名"), trimUserName(typed));
    }
    // Of rows alike, the first (table order is rowid order).
    if (!rows.empty() && user.clash.isEmpty())
        user.row = rows.front();
    return user;
}

LoginCheck checkLogin(Connection &db, qint64 rowid, const QString &password)
{
    const std::optional<UserRow> row = findUserByRow(db, rowid);
    if (!row)
        return {};
    const std::vector<UserRow> rows = rowsAlike(db, *row);
    // Each hash checked once: a check takes a noticeable moment.
    QHash<QString, bool> matches;
    qsizetype matching = 0;
    for (const UserRow &copy : rows) {
        auto it = matches.find(copy.word);
        if (it == matches.end())
            it = matches.insert(copy.word, passwordMatches(copy.word, password));
        matching += *it ? 1 : 0;
    }
    if (matching == 0)
        return {};
    if (matching < qsizetype(rows.size())) {
        const bool byNumber = !trimUserKey(row->iikg).isEmpty();
        return {std::nullopt, byNumber ? loginClash(rows, QStringLiteral("编号"), trimUserKey(row->iikg))
                                       : loginClash(rows, QStringLiteral("姓名"), trimUserName(row->name))};
    }
    return {rows.front(), QString()};
}

std::optional<UserRow> authenticate(Connection &db, const QString &typed, const QString &password)
{
    const LoginUser user = identifyLoginUser(db, typed);
    return user.row ? checkLogin(db, user.row->rowid, password).user : std::nullopt;
}

std::optional<UserRow> authenticateRow(Connection &db, qint64 rowid, const QString &password)
{
    std::optional<UserRow> row = findUserByRow(db, rowid);
    if (row && passwordMatches(row->word, password))
        return row;
    return std::nullopt;
}

std::optional<QString> userNumberIfPassword(Connection &db, qint64 rowid, const QString &password)
{
    const std::optional<UserRow> row = authenticateRow(db, rowid, password);
    if (!row)
        return std::nullopt;
    return trimUserKey(row->iikg);
}

PasswordChange changeOwnPassword(Connection &db, qint64 rowid, const QString &shownNumber,
                                 const QString &oldPassword, const QString &newPassword,
                                 const QString &confirmation)
{
    PasswordChange outcome = PasswordChange::Changed;
    runInTransaction(db, {}, [&] {
        const std::optional<UserRow> row = findUserByRow(db, rowid);
        if (!row)
            outcome = PasswordChange::UserGone;
        else if (shownNumber != trimUserKey(row->iikg) || !passwordMatches(row->word, oldPassword))
            outcome = PasswordChange::WrongUser;
        else if (newPassword.isEmpty() || confirmation != newPassword)
            outcome = PasswordChange::NotVerified;
        if (outcome != PasswordChange::Changed)
            return false;
        // One person stored twice is one account: the copies of his row that
        // hold his old password take the new one with it, or the next login
        // would find them holding two passwords and refuse him. A copy with
        // another password is not his account and keeps it; no other row is
        // written.
        const QString hash = hashPassword(newPassword);
        for (const UserRow &copy : rowsAlike(db, *row))
            if (copy.rowid == rowid || copy.word == row->word || passwordMatches(copy.word, oldPassword))
                db.execute(QStringLiteral("UPDATE password SET word = ? WHERE rowid = ?"), {hash, copy.rowid});
        return true;
    });
    return outcome;
}

QString loggedInUserRefusal(Connection &db, qint64 loggedInRow)
{
    const QVariantList row =
        db.firstRow(QStringLiteral("SELECT sgroup FROM password WHERE rowid = ?"), {loggedInRow});
    if (row.isEmpty())
        return QStringLiteral("当前登录的用户已被删除，无权编辑用户！");
    if (userGroupOf(row.at(0)) == 2)
        return QStringLiteral("当前登录的用户已属于工作组2，无权编辑用户！");
    return QString();
}

namespace {
// The user of the editor's current row as its messages name him:
// 「（张三）」, by number when he has no name, nothing when neither.
QString rowWho(const Recordset &row)
{
    QString who = trimUserName(row.value(QStringLiteral("name")).toString());
    if (who.isEmpty())
        who = trimUserKey(row.value(QStringLiteral("iikg")).toString());
    return who.isEmpty() ? QString() : QStringLiteral("（%1）").arg(who);
}
} // namespace

QString emptyGroupRefusal(const Recordset &users)
{
    Recordset rows = users.cloneInOrder();
    for (int n = 1; !rows.eof(); rows.moveNext(), ++n) {
        if (!trimBlanks(rows.value(QStringLiteral("sgroup")).toString()).isEmpty())
            continue;
        return QStringLiteral("第%1行%2的《工作组》没有填写，没有工作组的用户会被当作管理员。"
                              "请填写工作组（工作组2的用户不能编辑用户）后再保存！")
            .arg(n)
            .arg(rowWho(rows));
    }
    return QString();
}

QString duplicateUserRefusal(Connection &db, const Recordset &users)
{
    struct Key {
        const char *field;
        const char *caption;
    };
    static const Key keys[] = {{"iikg", "编号"}, {"name", "姓名"}};
    const QString unique = QStringLiteral("每个用户的编号和姓名都不能重复，请修改后再保存！");
    for (const Key &key : keys) {
        const QString field = QString::fromLatin1(key.field);
        const QString caption = QString::fromUtf8(key.caption);
        // How many stored users hold each value, and how the first writes it.
        QHash<QString, int> stored;
        QHash<QString, QString> spelling;
        Recordset table;
        table.open(db, QStringLiteral("SELECT %1 FROM password").arg(field));
        for (; !table.eof(); table.moveNext()) {
            const QString text = table.value(0).toString();
            if (const QString v = trimUserKey(text); !v.isEmpty() && ++stored[v] == 1)
                spelling.insert(v, storedUserValue(field, text));
        }
        QHash<QString, int> listed;   // how many rows of the editor hold it
        for (Recordset rows = users.clone(); !rows.eof(); rows.moveNext())
            ++listed[trimUserKey(rows.value(field).toString())];
        QHash<QString, int> firstRow; // the first row of the editor holding it
        Recordset rows = users.cloneInOrder();
        for (int n = 1; !rows.eof(); rows.moveNext(), ++n) {
            const QString v = trimUserKey(rows.value(field).toString());
            if (stored.value(v) < 2)
                continue;
            if (const int m = firstRow.value(v); m > 0)
                return QStringLiteral("第%1行%2与第%3行的《%4》相同，").arg(n).arg(rowWho(rows)).arg(m).arg(caption)
                    + unique;
            if (listed.value(v) < 2)
                return QStringLiteral("第%1行%2的《%3》“%4”已被其他窗口或其他用户在此期间保存的用户使用，")
                           .arg(n)
                           .arg(rowWho(rows), caption, storedUserValue(field, rows.value(field).toString()))
                    + unique;
            firstRow.insert(v, n);
        }
        // Rows the editor lists otherwise than stored now.
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            if (it.value() > 1)
                return heldByUsersText(it.value(), caption, spelling.value(it.key())) + QStringLiteral("，") + unique;
    }
    return QString();
}

namespace {
// Users who may open the user editor: every group but 2.
int editorsLeft(Connection &db)
{
    Recordset groups;
    groups.open(db, QStringLiteral("SELECT sgroup FROM password"));
    int editors = 0;
    for (; !groups.eof(); groups.moveNext())
        if (userGroupOf(groups.value(0)) != 2)
            ++editors;
    return editors;
}

const QString kUserKeys[] = {QStringLiteral("iikg"), QStringLiteral("name")};

// Numbers and names typed in the batch go to the table without the blanks
// at their ends, numbers in ASCII digits, as the login looks them up. Rows
// as read are left alone: sending them would make an edit of rows the
// officer never touched, and the lookups find them anyway.
void trimTypedUserKeys(Recordset &users)
{
    for (Recordset rows = users.clone(); !rows.eof(); rows.moveNext()) {
        for (const QString &field : kUserKeys) {
            const QVariant typed = rows.value(field);
            if (typed.isNull() || typed == rows.originalValue(field))
                continue;
            if (const QString value = storedUserValue(field, typed.toString()); value != typed.toString()) {
                rows.setValue(field, value);
                rows.update();
            }
        }
    }
}

// Thrown from the batch's check to undo it with the changes kept.
struct DuplicateUsers {
    QString message;
};
} // namespace

UserSendRefusal sendUserChanges(Connection &db, Recordset &users, qint64 loggedInRow)
{
    const auto rowExists = [&db](qint64 rowid) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM password WHERE rowid = ?"), {rowid}).toInt() > 0;
    };
    trimTypedUserKeys(users);
    db.beginTrans();
    QString refusal;
    try {
        // The stored user, not the one logged in at the start of the run: a
        // user deleted or moved into group 2 meanwhile has lost the right.
        if (loggedInRow != 0)
            refusal = loggedInUserRefusal(db, loggedInRow);
        if (refusal.isEmpty()) {
            // A savepoint of this transaction; the table as the batch leaves
            // it, rows stored elsewhere meanwhile included, must hold each
            // number and name once.
            users.updateBatch([&] {
                if (QString twice = duplicateUserRefusal(db, users); !twice.isEmpty())
                    throw DuplicateUsers{twice};
            });
            if (userCount(db) == 0)
                refusal = QStringLiteral("不能删除全部用户，至少要保留一个用户！");
            else if (loggedInRow != 0 && !rowExists(loggedInRow))
                refusal = QStringLiteral("不能删除当前登录的用户！");
            else if (editorsLeft(db) == 0)
                refusal = QStringLiteral("不能让全部用户都属于工作组2，至少要保留一个可以编辑用户的用户！");
        }
    } catch (const DuplicateUsers &twice) {
        db.rollbackTrans();
        return {twice.message + QStringLiteral("\n本次保存没有写入任何内容，你的修改仍在表格中。"), true};
    } catch (...) {
        db.rollbackTrans();
        throw;
    }
    if (refusal.isEmpty()) {
        db.commitTrans();
        return {};
    }
    db.rollbackTrans();
    users.cancelBatch();
    return {refusal + QStringLiteral("\n本次修改已全部取消。"), false};
}

void addUser(Connection &db, const QString &iikg, const QString &name, int sgroup,
             const QString &password)
{
    const QString hash = hashPassword(password);
    db.execute(QStringLiteral("INSERT INTO password (iikg, name, word, sgroup) VALUES (?, ?, ?, ?)"),
               {iikg, name, hash.isEmpty() ? QVariant() : QVariant(hash), sgroup});
}

} // namespace tv
