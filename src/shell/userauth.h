#pragma once
// The users of table `password`: lookups for the login and the checking and
// storing of passwords. Column `word` holds a salted slow hash (Argon2id),
// never the password itself; a row whose `word` has no value (Null or empty)
// is reached with the empty password only. Every lookup binds the typed text.
// Numbers and names are compared by the user-key rule of platform/blanks on
// both sides (typed and stored), so a row stored with a full-width blank at
// an end is found as well.
#include "platform/connection.h"
#include "platform/recordset.h"

#include <QString>
#include <optional>
#include <vector>

namespace tv {

struct UserRow {
    QString iikg;     // user number
    QString name;
    QString word;     // the stored hash, empty for none
    int sgroup = 0;
    qint64 rowid = 0; // which row it is, for as long as it exists
};

// The cost of new hashes. Tests lower it; a login stays well under a second
// with the default.
struct PasswordHashCost {
    unsigned long long opsLimit;
    size_t memLimit;
};
PasswordHashCost defaultPasswordHashCost();
void setPasswordHashCost(const PasswordHashCost &cost);

// The hash to store for a password; empty for the empty password.
QString hashPassword(const QString &password);
// Whether the password matches a stored `word`; letter case counts.
bool passwordMatches(const QString &storedWord, const QString &password);

// Every row with that number, or with that name, in table order (an empty
// one finds nothing); the first of them.
std::vector<UserRow> usersByNumber(Connection &db, const QString &iikg);
std::vector<UserRow> usersByName(Connection &db, const QString &name);
std::optional<UserRow> findUserByNumber(Connection &db, const QString &iikg);
std::optional<UserRow> findUserByName(Connection &db, const QString &name);
// The row as stored now, whatever number or name it has been given since it
// was read; nothing when it is gone.
std::optional<UserRow> findUserByRow(Connection &db, qint64 rowid);
int userCount(Connection &db);

// One person stored twice: a table saved before a number and a name had to
// be unique, or a backup of that time, can hold one account in two rows.
// Rows with the same number, name and group as stored, which differ in
// nothing but their rowid, may be such copies; they are when they hold the
// same password too: the same stored `word`, or (hashed each with a salt of
// its own) the password typed at the login matching each. Rows differing
// in anything else are different users.
bool sameUserFields(const UserRow &a, const UserRow &b);
// The first of rows (the lowest rowid) when every one of them is a stored
// copy of it (the same fields and the same `word`); nothing otherwise.
std::optional<UserRow> oneAccountOf(const std::vector<UserRow> &rows);

// Whom the text typed into the login's user box names. A text that begins
// with a number other than 0 is a user number first: the row with that
// whole text as its number. A text no row has as its number, or any other
// text, is a name (so a name beginning with a digit, 「2号」, is found too).
// The number, or failing that the name, held by two rows or more names
// nobody: a table stored before numbers and names were compared by the
// user-key rule can hold 3 beside 「３」, or 李四 beside 「李四　」, and the
// login would take the one for the other. clash then says so. Rows alike
// in number, name and group name the first of them: whether they are one
// account the password decides (checkLogin).
struct LoginUser {
    std::optional<UserRow> row;
    bool byNumber = false;   // found by its number: the box shows the row's name
    QString clash;           // empty unless two rows or more hold the text
};
LoginUser identifyLoginUser(Connection &db, const QString &typed);

// 确定 of the login for the row the user box names (its rowid): the account
// when the password is the row's and that of each of its copies (the same
// number, name and group), as the first of them (the lowest rowid). When
// the password is some of them's only, they are two people as far as the
// table tells, and clash names them as identifyLoginUser does. Neither
// for a wrong password or a row gone.
struct LoginCheck {
    std::optional<UserRow> user;
    QString clash;
};
LoginCheck checkLogin(Connection &db, qint64 rowid, const QString &password);

// The account the typed text names (identifyLoginUser, then checkLogin)
// when the password is its own; nothing when it names nobody or two users.
std::optional<UserRow> authenticate(Connection &db, const QString &typed, const QString &password);
// The row itself (its rowid) when the password is its own.
std::optional<UserRow> authenticateRow(Connection &db, qint64 rowid, const QString &password);

// The password window works on the logged-in user's row (its rowid), never
// on his number: a number given to a colleague since the login, or shared
// with one, would lead to the colleague's row.
//
// The number of the user of row `rowid` as stored now (by the user-key
// rule) when the password is his; nothing when it is not or the row is gone.
std::optional<QString> userNumberIfPassword(Connection &db, qint64 rowid, const QString &password);

enum class PasswordChange {
    Changed,
    UserGone,      // the row was deleted since the login
    WrongUser,     // the old password, or the number shown, is not the row's
    NotVerified,   // no new password, or a confirmation that differs
};
// 确认 of the password window, in one transaction: the row read, the
// number the window shows and the old password checked against it, the new
// password and its confirmation compared, and the new password's hash
// stored in that row, and in its copies holding the same old password (one
// account stored twice, which the next login takes for one only while
// they hold one password); no other row. Throws DbError.
PasswordChange changeOwnPassword(Connection &db, qint64 rowid, const QString &shownNumber,
                                 const QString &oldPassword, const QString &newPassword,
                                 const QString &confirmation);

// The group a stored sgroup stands for, read as the login reads it (no
// value is 0: an administrator).
int userGroupOf(const QVariant &stored);

// Why the user logged in from row loggedInRow (its rowid) may not edit users
// as the table stands now (the row deleted, or moved into group 2); empty
// when he may.
QString loggedInUserRefusal(Connection &db, qint64 loggedInRow);

// The refusal naming the first row of the user editor's recordset without a
// 工作组 (the login would take it for an administrator); empty when each row
// has one.
QString emptyGroupRefusal(const Recordset &users);

// Why table password, as it stands in db, may not be kept: two users with
// one 编号 or one 姓名 (blanks at either end aside; rows without one are not
// compared; values compared by the user-key rule). The login by name would
// take the one for the other, and the login refuses both (LoginUser::clash).
// The rows are named by their place in users, the
// user editor's recordset, in its order; a user stored elsewhere meanwhile
// is named as such. Empty when each number and each name is used once.
QString duplicateUserRefusal(Connection &db, const Recordset &users);

// A save of the user editor refused: what to tell, and whether the pending
// changes were kept for the officer to correct (else they were dropped).
struct UserSendRefusal {
    QString message;
    bool changesKept = false;
    bool isEmpty() const { return message.isEmpty(); }
};

// Sends the pending changes of the user editor's recordset (attached to db)
// in one transaction, the numbers and names typed in them stored as
// platform/blanks stores them (rows as read keep theirs), unless the logged-in user's
// stored row (loggedInRow, its rowid; 0 when nobody logged in) no longer
// allows editing users, or they would leave the table without a user,
// delete that row, or leave no user outside group 2 (nobody
// could open the editor again): then nothing is stored, the pending changes
// are dropped and the refusal is returned. When they would leave two users
// with one number or name, nothing is stored and the changes are kept.
// Empty when sent. A failure throws and keeps the changes pending.
UserSendRefusal sendUserChanges(Connection &db, Recordset &users, qint64 loggedInRow);

// Adds a user row (the first user of a new database, also on the connection
// that creates it, inside its transaction).
void addUser(Connection &db, const QString &iikg, const QString &name, int sgroup,
             const QString &password);

} // namespace tv
