#include "platform/sqlitemessages.h"

#include "platform/filemodes.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <sqlite3.h>

namespace tv {

namespace {

struct CodeSentence {
    int code;
    const char *sentence;
};

const char kGeneral[] = "数据库操作出错。";
const char kBusy[] = "数据库正被其他用户或程序使用，请稍后再试。";
const char kDuplicate[] = "所填内容与已有的记录重复，未能保存。";

// Extended codes come first: they say more than their primary code.
constexpr CodeSentence kSentences[] = {
    {SQLITE_CONSTRAINT_UNIQUE, kDuplicate},
    {SQLITE_CONSTRAINT_PRIMARYKEY, kDuplicate},
    {SQLITE_CONSTRAINT_NOTNULL, "有必须填写的内容没有填写，未能保存。"},
    {SQLITE_CONSTRAINT_FOREIGNKEY, "该记录与其他记录相关联，不能这样保存或删除。"},
    {SQLITE_CONSTRAINT_CHECK, "所填内容不符合规定，未能保存。"},
    {SQLITE_READONLY_DBMOVED, "数据库文件已被移走或删除，不能保存修改。"},
    {SQLITE_CANTOPEN_ISDIR, "指定的数据库文件是一个文件夹，无法打开。"},
    {SQLITE_IOERR_NOMEM, "内存不足，数据库操作未能完成。"},

    {SQLITE_ERROR, kGeneral},
    {SQLITE_INTERNAL, "数据库内部出错。"},
    {SQLITE_PERM, "没有访问数据库文件的权限。"},
    {SQLITE_ABORT, "数据库操作已被中止。"},
    {SQLITE_BUSY, kBusy},
    {SQLITE_LOCKED, kBusy},
    {SQLITE_NOMEM, "内存不足，数据库操作未能完成。"},
    {SQLITE_READONLY, "数据库文件是只读的，不能保存修改。"},
    {SQLITE_INTERRUPT, "数据库操作已被中断。"},
    {SQLITE_IOERR, "读写数据库文件时出错（磁盘读写错误），请检查磁盘或网络连接。"},
    {SQLITE_CORRUPT, "数据库文件已损坏。"},
    {SQLITE_FULL, "磁盘已满，数据未能保存。"},
    {SQLITE_CANTOPEN, "无法打开数据库文件。"},
    {SQLITE_PROTOCOL, "数据库文件暂时无法锁定，请稍后再试。"},
    {SQLITE_SCHEMA, "数据库结构已改变，请重新操作。"},
    {SQLITE_TOOBIG, "内容太长，无法保存。"},
    {SQLITE_CONSTRAINT, "所填内容不符合数据库的规定，未能保存。"},
    {SQLITE_MISMATCH, "数据类型不符，未能保存。"},
    {SQLITE_MISUSE, "程序使用数据库的方式有误。"},
    {SQLITE_NOLFS, "数据库文件太大，无法处理。"},
    {SQLITE_AUTH, "没有执行该数据库操作的权限。"},
    {SQLITE_RANGE, "程序给出的数据个数有误。"},
    {SQLITE_NOTADB, "该文件不是本系统能读取的数据库，或已损坏。"},
};

QString engineText(sqlite3 *db, int rc)
{
    // The connection's message belongs to this failure only while its code
    // is the one returned; otherwise take SQLite's text for the code.
    if (db && (sqlite3_errcode(db) & 0xff) == (rc & 0xff)) {
        const QString text = QString::fromUtf8(sqlite3_errmsg(db));
        if (!text.isEmpty())
            return text;
    }
    return QString::fromUtf8(sqlite3_errstr(rc));
}

} // namespace

bool isReadOnlyFailure(int code)
{
    return (code & 0xff) == SQLITE_READONLY;
}

QString sqliteMessage(int code, const QString &databasePath)
{
    // SQLite says "read-only database" when it cannot make its journal in
    // the folder; the file is not what the officer's administrator must open.
    if (code == SQLITE_READONLY_DIRECTORY) {
        const QString folder = databasePath.isEmpty()
                                   ? QString()
                                   : QStringLiteral("“%1”").arg(QDir::toNativeSeparators(
                                         QFileInfo(databasePath).absolutePath()));
        return QStringLiteral("数据库所在的文件夹%1不能写入，数据库无法读取或保存修改。"
                              "请让系统管理员开放该文件夹的写入权限。")
            .arg(folder);
    }
    // The file that refuses the save is named: an office with several
    // data folders must know which one to look at.
    if (isReadOnlyFailure(code) && !databasePath.isEmpty()) {
        const QString file = QDir::toNativeSeparators(databasePath);
        if (code == SQLITE_READONLY_DBMOVED)
            return QStringLiteral("数据库文件“%1”已被移走或删除，不能保存修改。").arg(file);
        return QStringLiteral("数据库文件“%1”是只读的，不能保存修改。").arg(file);
    }
    for (const CodeSentence &s : kSentences)
        if (s.code == code)
            return QString::fromUtf8(s.sentence);
    for (const CodeSentence &s : kSentences)
        if (s.code == (code & 0xff))
            return QString::fromUtf8(s.sentence);
    return QString::fromUtf8(kGeneral);
}

QString withEngineText(const QString &message, const QString &engineText)
{
    const QString detail = engineText.trimmed();
    return detail.isEmpty() ? message : message + u'\n' + detail;
}

int sqliteExtendedCode(sqlite3 *db, int rc)
{
    if (db) {
        const int extended = sqlite3_extended_errcode(db);
        if ((extended & 0xff) == (rc & 0xff))
            return extended;
    }
    return rc;
}

bool isConstraintFailure(int code)
{
    return (code & 0xff) == SQLITE_CONSTRAINT;
}

bool isDuplicateKey(int code)
{
    return code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY;
}

namespace {

// A refused value is the user's to mend and the sentence says how: the
// engine's text would only name tables and columns, in English. A trigger's
// refusal carries a text of its own and keeps it. A file or folder that
// refuses writing is said in full by the sentence (and who may write it).
bool sentenceSaysAll(int code)
{
    return (isConstraintFailure(code) && code != SQLITE_CONSTRAINT_TRIGGER) || isReadOnlyFailure(code);
}

} // namespace

QString sqliteErrorText(sqlite3 *db, int rc)
{
    const int code = sqliteExtendedCode(db, rc);
    const char *name = db ? sqlite3_db_filename(db, "main") : nullptr;
    const QString file = name ? QString::fromUtf8(name) : QString();
    if (isReadOnlyFailure(code)) {
        // The file (or its folder) became read-only while the program ran:
        // who may write it, where permissions are the reason.
        QString text = sqliteMessage(code, file);
        if (const QString refused = file.isEmpty() ? QString() : databaseAccessRefusal(file); !refused.isEmpty())
            text += u'\n' + refused;
        return text;
    }
    if (sentenceSaysAll(code))
        return sqliteMessage(code);
    return withEngineText(sqliteMessage(code, file), engineText(db, rc));
}

DbError sqliteError(sqlite3 *db, int rc, int number)
{
    return DbError(sqliteErrorText(db, rc), number, sqliteExtendedCode(db, rc));
}

int sqlErrorCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code : SQLITE_ERROR;
}

QString sqlEngineText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
}

QString sqlErrorText(const QSqlError &error)
{
    const int code = sqlErrorCode(error);
    if (sentenceSaysAll(code))
        return sqliteMessage(code);
    return withEngineText(sqliteMessage(code), sqlEngineText(error));
}

DbError sqlError(const QSqlError &error, int number)
{
    return DbError(sqlErrorText(error), number, sqlErrorCode(error));
}

} // namespace tv
