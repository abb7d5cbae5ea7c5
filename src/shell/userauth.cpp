#include "shell/userauth.h"

#include "platform/basic.h"
#include "platform/blanks.h"

#include <QByteArray>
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

std::optional<UserRow> firstUser(Connection &db, const QString &column, const QString &value)
{
    // Table order: the order the rows were stored in.
    const QVariantList values = db.firstRow(
        QStringLiteral("SELECT iikg, name, word, sgroup, rowid FROM password WHERE ") + column
            + QStringLiteral(" = ? ORDER BY rowid LIMIT 1"),
        {value});
    if (values.isEmpty())
        return std::nullopt;
    UserRow row;
    row.iikg = values.at(0).toString();
    row.name = values.at(1).toString();
    row.word = values.at(2).toString();
    row.sgroup = userGroupOf(values.at(3));
    row.rowid = values.at(4).toLongLong();
    return row;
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

std::optional<UserRow> findUserByNumber(Connection &db, const QString &iikg)
{
    return firstUser(db, QStringLiteral("iikg"), iikg);
}

std::optional<UserRow> findUserByName(Connection &db, const QString &name)
{
    return firstUser(db, QStringLiteral("name"), name);
}

int userCount(Connection &db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM password")).toInt();
}

QString resolveUserText(Connection &db, const QString &typed)
{
    if (typed.isEmpty() || userCount(db) == 0)
        return typed;
    const QString trimmed = typed.trimmed();
    if (val(typed) != 0) {
        const std::optional<UserRow> row = findUserByNumber(db, trimmed);
        return row ? row->name : QString();
    }
    return findUserByName(db, trimmed) ? typed : QString();
}

std::optional<UserRow> authenticate(Connection &db, const QString &name, const QString &password)
{
    std::optional<UserRow> row = findUserByName(db, name);
    if (row && passwordMatches(row->word, password))
        return row;
    return std::nullopt;
}

bool checkUserPassword(Connection &db, const QString &iikg, const QString &password)
{
    const std::optional<UserRow> row = findUserByNumber(db, iikg);
    return row && passwordMatches(row->word, password);
}

void storeUserPassword(Connection &db, const QString &iikg, const QString &password)
{
    const QString hash = hashPassword(password);
    db.execute(QStringLiteral("UPDATE password SET word = ? WHERE iikg = ?"),
               {hash.isEmpty() ? QVariant() : QVariant(hash), iikg});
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

QString emptyGroupRefusal(const Recordset &users)
{
    Recordset rows = users.cloneInOrder();
    for (int n = 1; !rows.eof(); rows.moveNext(), ++n) {
        if (!trimBlanks(rows.value(QStringLiteral("sgroup")).toString()).isEmpty())
            continue;
        QString who = trimBlanks(rows.value(QStringLiteral("name")).toString());
        if (who.isEmpty())
            who = trimBlanks(rows.value(QStringLiteral("iikg")).toString());
        return QStringLiteral("第%1行%2的《工作组》没有填写，没有工作组的用户会被当作管理员。"
                              "请填写工作组（工作组2的用户不能编辑用户）后再保存！")
            .arg(n)
            .arg(who.isEmpty() ? QString() : QStringLiteral("（%1）").arg(who));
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
} // namespace

QString sendUserChanges(Connection &db, Recordset &users, qint64 loggedInRow)
{
    const auto rowExists = [&db](qint64 rowid) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM password WHERE rowid = ?"), {rowid}).toInt() > 0;
    };
    db.beginTrans();
    QString refusal;
    try {
        // The stored user, not the one logged in at the start of the run: a
        // user deleted or moved into group 2 meanwhile has lost the right.
        if (loggedInRow > 0)
            refusal = loggedInUserRefusal(db, loggedInRow);
        if (refusal.isEmpty()) {
            users.updateBatch();   // a savepoint of this transaction
            if (userCount(db) == 0)
                refusal = QStringLiteral("不能删除全部用户，至少要保留一个用户！");
            else if (loggedInRow > 0 && !rowExists(loggedInRow))
                refusal = QStringLiteral("不能删除当前登录的用户！");
            else if (editorsLeft(db) == 0)
                refusal = QStringLiteral("不能让全部用户都属于工作组2，至少要保留一个可以编辑用户的用户！");
        }
    } catch (...) {
        db.rollbackTrans();
        throw;
    }
    if (refusal.isEmpty()) {
        db.commitTrans();
        return refusal;
    }
    db.rollbackTrans();
    users.cancelBatch();
    return refusal + QStringLiteral("\n本次修改已全部取消。");
}

void addUser(Connection &db, const QString &iikg, const QString &name, int sgroup,
             const QString &password)
{
    const QString hash = hashPassword(password);
    db.execute(QStringLiteral("INSERT INTO password (iikg, name, word, sgroup) VALUES (?, ?, ?, ?)"),
               {iikg, name, hash.isEmpty() ? QVariant() : QVariant(hash), sgroup});
}

} // namespace tv
