#include "maintenance/movebatch.h"

#include "data/datafiles.h"
#include "maintenance/databasecopy.h"
#include "maintenance/fileops.h"
#include "maintenance/sqlitefile.h"
#include "platform/filemove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace tv {

namespace {
const QString kTargetExists = QStringLiteral("那里已经有同名的文件。");

[[noreturn]] void moveFailure(const QString &from, const QString &to, const QString &why)
{
    throw DbError(QStringLiteral("不能把《%1》移到《%2》：%3")
                      .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to), why),
                  meIoError);
}

// Renames from to to; a failure names source, what the user knows it as.
void renameWithoutReplacing(const QString &from, const QString &to, const QString &source)
{
    QString why;
    switch (moveWithoutReplacing(from, to, &why)) {
    case MoveResult::Moved:
        return;
    case MoveResult::TargetExists:
        moveFailure(source, to, kTargetExists);
    case MoveResult::Failed:
        break;
    }
    moveFailure(source, to, why);
}

void removePath(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

// A folder is made with the bits of its source (an office's set-group-id
// folder stays one); a file is copied as keepCopy copies it.
void copyTree(const QString &from, const QString &to)
{
    const QFileInfo info(from);
    if (!info.isDir() || info.isSymLink()) {
        keepCopy(from, to);
        return;
    }
    struct stat st;
    const QByteArray target = QFile::encodeName(to);
    if (::stat(QFile::encodeName(from).constData(), &st) != 0 || ::mkdir(target.constData(), S_IRWXU) != 0)
        moveFailure(from, to, QString::fromLocal8Bit(std::strerror(errno)));
    ::chmod(target.constData(), st.st_mode & 07777);
    const QStringList names = QDir(from).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &name : names)
        copyTree(from + u'/' + name, to + u'/' + name);
}
} // namespace

bool onSameFileSystem(const QString &a, const QString &b)
{
    struct stat sa, sb;
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev;
}

void MoveBatch::makeFolderFor(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    QString top;
    for (QString f = folder; !QFileInfo::exists(f) && f != QFileInfo(f).absolutePath(); f = QFileInfo(f).absolutePath())
        top = f;
    if (top.isEmpty())
        return;
    if (!QDir().mkpath(folder))
        throw DbError(QStringLiteral("不能建立文件夹《%1》。").arg(QDir::toNativeSeparators(folder)), meIoError);
    m_placed.append({QString(), top});
}

void MoveBatch::place(const QString &from, const QString &to)
{
    makeFolderFor(to);
    if (m_rename) {
        renameWithoutReplacing(from, to, from);
    } else {
        if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
            moveFailure(from, to, kTargetExists);
        try {
            copyTree(from, to);
        } catch (const DbError &) {
            removePath(to);
            throw;
        }
    }
    m_placed.append({from, to});
}

void MoveBatch::placeDatabase(SqliteFile &db, const QString &to)
{
    if (m_rename) {
        place(db.path(), to);
        return;
    }
    const QString copy = data::maintenanceCopyPathIn(QFileInfo(to).absolutePath());
    try {
        copyDatabaseChecked(db, copy, db.path());
        renameWithoutReplacing(copy, to, db.path());
    } catch (const DbError &) {
        QFile::remove(copy);
        throw;
    }
    m_placed.append({db.path(), to});
}

void MoveBatch::undo() noexcept
{
    while (!m_placed.isEmpty()) {
        const Placed p = m_placed.takeLast();
        if (p.from.isEmpty())
            QDir(p.to).removeRecursively();
        else if (m_rename)
            moveWithoutReplacing(p.to, p.from);
        else
            removePath(p.to);
    }
}

void MoveBatch::removeSources(QStringList *notRemoved)
{
    if (m_rename)
        return;
    for (const Placed &p : std::as_const(m_placed)) {
        if (p.from.isEmpty())
            continue;
        removePath(p.from);
        if (QFileInfo::exists(p.from) && notRemoved)
            notRemoved->append(p.from);
    }
    m_placed.clear();
}

} // namespace tv
