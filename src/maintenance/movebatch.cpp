/*
 * Places files, folders, links and a database at new paths as one undoable batch. Each placement
 * is recorded in m_placed with how it was made: folder made, renamed or copied. undo reverses the
 * records newest first, and removeSources deletes the sources of copies once the batch is kept.
 * With m_rename set, anything but a link is renamed without replacing; otherwise it is copied, and
 * a database goes through a checked copy and a rename. Failures throw DbError with meIoError,
 * naming the source.
 */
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
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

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
    // moveWithoutReplacing never overwrites; an existing target gets a fixed message, and any
    // other failure gets the reason it reported.
    switch (moveWithoutReplacing(from, to, &why)) {
    case MoveResult::Moved:
        return;
    case MoveResult::TargetExists:
        // moveFailure never returns, so this case cannot fall through.
        moveFailure(source, to, kTargetExists);
    case MoveResult::Failed:
        break;
    }
    moveFailure(source, to, why);
}

void removePath(const QString &path)
{
    const QFileInfo info(path);
    // A link to a folder is removed as a link, leaving the folder it leads to untouched.
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

// The target the link at from holds, as written.
QString linkText(const QString &from, const QString &to)
{
    // readlink writes no terminating zero, and a result that fills the whole buffer may be cut
    // short, so it is reported as ENAMETOOLONG.
    QByteArray text(PATH_MAX, '\0');
    const ssize_t size = ::readlink(QFile::encodeName(from).constData(), text.data(), text.size());
    if (size < 0 || size >= text.size())
        moveFailure(from, to, QString::fromLocal8Bit(std::strerror(size < 0 ? errno : ENAMETOOLONG)));
    text.truncate(size);
    return QFile::decodeName(text);
}

// Where the link at from leads, in full: a relative target read from its
// folder would lead elsewhere from the new one.
QString placeLedTo(const QString &from, const QString &to)
{
    const QString text = linkText(from, to);
    if (QDir::isAbsolutePath(text))
        return text;
    // The full resolved path; it is empty for a dangling link, and then the text is joined to the
    // link's folder. For example, /a/b/l holding ../c gives /a/c.
    const QString real = QFileInfo(from).canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(QFileInfo(from).absolutePath() + u'/' + text) : real;
}

void makeLink(const QString &from, const QString &target, const QString &to)
{
    if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(to).constData()) != 0)
        moveFailure(from, to, errno == EEXIST ? kTargetExists : QString::fromLocal8Bit(std::strerror(errno)));
    // The folder is flushed so the new entry reaches the disk.
    flushFolder(QFileInfo(to).absolutePath());
}

// A folder is made with the bits of its source (an office's set-group-id
// folder stays one); a file is copied as keepCopy copies it; a link inside
// is copied as the link it is, as a rename of the folder would keep it.
void copyTree(const QString &from, const QString &to)
{
    const QFileInfo info(from);
    if (info.isSymLink()) {
        makeLink(from, linkText(from, to), to);
        return;
    }
    if (!info.isDir()) {
        keepCopy(from, to);
        return;
    }
    struct stat st;
    const QByteArray target = QFile::encodeName(to);
    // The folder is made owner-only, then given the source's bits including set-id and sticky
    // (07777), which mkdir's umask-filtered mode would drop.
    if (::stat(QFile::encodeName(from).constData(), &st) != 0 || ::mkdir(target.constData(), S_IRWXU) != 0)
        moveFailure(from, to, QString::fromLocal8Bit(std::strerror(errno)));
    ::chmod(target.constData(), st.st_mode & 07777);
    // Hidden and System entries are listed too, so dot files are copied.
    const QStringList names = QDir(from).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &name : names)
        copyTree(from + u'/' + name, to + u'/' + name);
}
} // namespace

bool onSameFileSystem(const QString &a, const QString &b)
{
    struct stat sa, sb;
    // Both paths must exist; then their device numbers are compared.
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev;
}

void MoveBatch::makeFolderFor(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    QString top;
    // Climbs to the highest missing ancestor and stops at the root, where a path is its own
    // parent. If /x exists but /x/y/z does not, top becomes /x/y.
    for (QString f = folder; !QFileInfo::exists(f) && f != QFileInfo(f).absolutePath(); f = QFileInfo(f).absolutePath())
        top = f;
    // The folder already exists: nothing is made or recorded.
    if (top.isEmpty())
        return;
    if (!QDir().mkpath(folder))
        throw DbError(QStringLiteral("不能建立文件夹《%1》。").arg(QDir::toNativeSeparators(folder)), meIoError);
    // Only the topmost made folder is recorded, so undo removes the whole new chain at once.
    m_placed.append({QString(), top, How::MadeFolder});
}

void MoveBatch::place(const QString &from, const QString &to)
{
    // The folder is recorded before the item, so undo, going newest first, removes the item before
    // its folder.
    makeFolderFor(to);
    // A renamed link would keep a relative target that leads elsewhere from
    // its new folder: a link is always made anew.
    const bool link = QFileInfo(from).isSymLink();
    if (m_rename && !link) {
        renameWithoutReplacing(from, to, from);
        m_placed.append({from, to, How::Renamed});
        return;
    }
    // isSymLink catches a dangling link at the target, which exists reports as absent.
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        moveFailure(from, to, kTargetExists);
    try {
        if (link)
            makeLink(from, placeLedTo(from, to), to);
        else
            copyTree(from, to);
    } catch (const DbError &) {
        // A partial copy is removed before rethrowing, and nothing is recorded for it.
        removePath(to);
        throw;
    }
    m_placed.append({from, to, How::Copied});
}

void MoveBatch::placeDatabase(SqliteFile &db, const QString &to)
{
    if (m_rename) {
        place(db.path(), to);
        return;
    }
    // The copy is made in the destination's own folder, so the final rename stays within one file
    // system.
    const QString copy = data::maintenanceCopyPathIn(QFileInfo(to).absolutePath());
    try {
        copyDatabaseChecked(db, copy, db.path());
        // A failure names the database's own path.
        renameWithoutReplacing(copy, to, db.path());
    } catch (const DbError &) {
        QFile::remove(copy);
        throw;
    }
    // Recorded as a copy, so removeSources deletes the original database file.
    m_placed.append({db.path(), to, How::Copied});
}

void MoveBatch::undo() noexcept
{
    // Newest first, so folders made for items are removed only after their contents are handled.
    while (!m_placed.isEmpty()) {
        const Placed p = m_placed.takeLast();
        switch (p.how) {
        case How::MadeFolder:
            QDir(p.to).removeRecursively();
            break;
        case How::Renamed:
            // Renamed back without replacing: if something now occupies the old path, the file
            // stays where it was moved.
            moveWithoutReplacing(p.to, p.from);
            break;
        case How::Copied:
            removePath(p.to);
            break;
        }
    }
}

void MoveBatch::removeSources(QStringList *notRemoved)
{
    for (const Placed &p : std::as_const(m_placed)) {
        // Renamed items and made folders have no source left; only copies do.
        if (p.how != How::Copied)
            continue;
        removePath(p.from);
        // A source still present after removal is reported to the caller.
        if ((QFileInfo::exists(p.from) || QFileInfo(p.from).isSymLink()) && notRemoved)
            notRemoved->append(p.from);
    }
    // Cleared, so a later undo does nothing to the kept batch.
    m_placed.clear();
}

} // namespace tv
