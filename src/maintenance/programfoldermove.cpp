#include "maintenance/programfoldermove.h"

#include "data/datafiles.h"
#include "data/maintenancelock.h"
#include "maintenance/backupsettings.h"
#include "maintenance/databasecopy.h"
#include "maintenance/fileops.h"
#include "maintenance/movebatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <exception>
#include <optional>

namespace tv {

namespace {
using Outcome = ProgramDataMove::Outcome;

const QString kBackupFolder = QFileInfo(data::backupFolderIn(QString())).fileName();
const QString kPrintFolder = QStringLiteral("Print");
const QStringList kSettingsFiles = {QStringLiteral("QRNJDC.ini"), QStringLiteral("jdcDwor.ini")};

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// 《a》《b》
QString quoted(const QStringList &names)
{
    return QStringLiteral("《") + names.join(QStringLiteral("》《")) + u'》';
}

// Whether a file, a folder or a link (also one that leads nowhere) has
// that name: a link moves as the name it is.
bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A slot of the backup list whose Path changes: its file, and the Path it
// is given (the same place in the program folder, or where the file lies
// when the Path reached it through a name that moves away).
struct SlotMove {
    int number = 0;
    QString path;
    QString target;
    bool ownFile = false;   // the file moves by itself to target (it lies outside every folder that moves)
};

// A listed Path as the system follows it when it opens the file.
struct FollowedPath {
    QString path;                    // absolute, without `.` or `..`; empty when it leads nowhere known
    QString deadLink;                // then the link before a `..` that leads nowhere
    bool throughAMovedName = false;  // its way runs through a name that moves
};

class ProgramFolderMove {
public:
    ProgramFolderMove(const QString &from, const QString &to) : m_from(from), m_to(to) {}
    ProgramDataMove run();

private:
    QString from(const QString &name) const { return m_from + u'/' + name; }
    QString to(const QString &name) const { return m_to + u'/' + name; }
    QStringList conflictsWithTheDatabase() const;
    void refuseAListOutOfReach() const;
    FollowedPath follow(const QString &listed) const;
    std::optional<QString> underAMovedName(const QString &path) const;
    void planSlots();
    void moveAll(MoveBatch &batch, SqliteFile *db);
    void rewriteList() const;
    ProgramDataMove result(Outcome outcome, const QString &message) const;

    QString m_from;
    QString m_to;
    QStringList m_names;   // what moves, by its name in either folder
    QList<SlotMove> m_slots;
    QStringList m_notes;
};

// What in the program folder stands where the database and its folders
// would go: its own database, a journal that would be played into the
// moved one, or a BackUp or Print of its own.
QStringList ProgramFolderMove::conflictsWithTheDatabase() const
{
    QStringList names;
    const QString database = QLatin1String(data::kDatabaseFileName);
    for (const QString &name : {database, database + QStringLiteral("-wal"), database + QStringLiteral("-journal")})
        if (present(to(name)))
            names << name;
    for (const QString &folder : {kBackupFolder, kPrintFolder})
        if (present(from(folder)) && present(to(folder)))
            names << folder;
    return names;
}

// BackUp a link to a disk that is not there: its list cannot be read, so
// the Paths it holds could not follow the link.
void ProgramFolderMove::refuseAListOutOfReach() const
{
    const QFileInfo backUp(from(kBackupFolder));
    if (backUp.isSymLink() && !backUp.exists())
        throw DbError(QStringLiteral("备份文件夹《%1》是指向《%2》的链接，但那里没有文件夹（所在的磁盘可能没有接上），"
                                     "读不到备份目录。请接上那个磁盘，或删除这个链接，然后再试。")
                          .arg(shown(from(kBackupFolder)), shown(backUp.symLinkTarget())),
                      meIoError);
}

// Each name of the Path is kept as spelled, a link too, so a Path under a
// linked BackUp still names BackUp; `.` goes, and so does a `..` with the
// folder before it. But a `..` after a link climbs out of the folder the
// link leads to, not out of the link's own folder: the part before it is
// resolved first (a link that leads nowhere leaves the rest unknown).
FollowedPath ProgramFolderMove::follow(const QString &listed) const
{
    FollowedPath followed;
    QString at;   // empty: the root
    for (const QString &part : listed.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u'.')
            continue;
        if (part == QLatin1String("..")) {
            const QFileInfo before(at);
            if (!at.isEmpty() && before.isSymLink()) {
                at = before.canonicalFilePath();
                if (at.isEmpty()) {
                    followed.deadLink = before.filePath();
                    return followed;
                }
            }
            at.truncate(std::max<qsizetype>(at.lastIndexOf(u'/'), 0));
            continue;
        }
        if (m_names.contains(part) && !at.isEmpty() && samePath(at, m_from))
            followed.throughAMovedName = true;
        at += u'/' + part;
    }
    followed.path = at.isEmpty() ? QStringLiteral("/") : at;
    return followed;
}

// Where a followed path lies under a name that moves, its place below the
// folder moved from. The name is taken as spelled, never resolved: a Path
// under BackUp follows BackUp whether that is a folder or a link to another
// disk. The folder before it may be spelled through a link or at its real
// place; either names the folder moved from.
std::optional<QString> ProgramFolderMove::underAMovedName(const QString &path) const
{
    const QStringList parts = path.split(u'/');
    for (qsizetype i = 2; i < parts.size(); ++i)
        if (m_names.contains(parts.at(i)) && samePath(parts.first(i).join(u'/'), m_from))
            return parts.sliced(i).join(u'/');
    return std::nullopt;
}

// Read before anything moves, while every file is where the list says.
void ProgramFolderMove::planSlots()
{
    const BackupSettings list(m_from);
    if (!list.exists())
        return;
    QSet<QString> ownFiles;
    const int count = list.backupCount();
    for (int n = 1; n <= count; ++n) {
        const QString listed = list.slot(n).path;
        if (listed.isEmpty() || QDir::isRelativePath(listed))
            continue;
        const FollowedPath followed = follow(listed);
        if (followed.path.isEmpty()) {
            // Its way runs through a name that moves away and then through a
            // link that leads nowhere: no Path written now could name the file.
            if (followed.throughAMovedName)
                throw DbError(QStringLiteral("备份目录中的备份《%1》经过链接《%2》，它指向的《%3》不存在"
                                             "（所在的磁盘可能没有接上），不知道这个备份在哪里。"
                                             "请接上那个磁盘，或在备份目录中改正这个备份的路径，然后再试。")
                                  .arg(shown(listed), shown(followed.deadLink),
                                       shown(QFileInfo(followed.deadLink).symLinkTarget())),
                              meIoError);
            continue;
        }
        const QString &path = followed.path;
        if (const std::optional<QString> relative = underAMovedName(path)) {
            m_slots << SlotMove{n, path, to(*relative)};
            continue;
        }
        // Otherwise where the file really lies decides: in the folder (a
        // backup beside the data, or one reached through another link into
        // a folder that moves) it goes along; elsewhere, also where a moved
        // link leads, it stays, and so does its Path, unless the Path found
        // it through a name that moves: that way is gone after the move.
        if (!isInsideFolder(path, m_from)) {
            if (followed.throughAMovedName)
                m_slots << SlotMove{n, path, path};
            continue;
        }
        const QString relative = QDir(m_from).relativeFilePath(canonicalPath(path));
        SlotMove slot{n, path, to(relative)};
        if (!m_names.contains(relative.section(u'/', 0, 0))) {
            if (QFileInfo::exists(slot.target)) {
                m_notes << QStringLiteral("备份《%1》没有移动：程序文件夹中已有《%2》。")
                               .arg(shown(listed), shown(slot.target));
                continue;
            }
            // One file listed in two slots moves once.
            slot.ownFile = QFileInfo(path).isFile() && !ownFiles.contains(relative);
            ownFiles.insert(relative);
        }
        m_slots << slot;
    }
}

void ProgramFolderMove::moveAll(MoveBatch &batch, SqliteFile *db)
{
    const QString database = QLatin1String(data::kDatabaseFileName);
    for (const QString &name : std::as_const(m_names))
        if (name != database)
            batch.place(from(name), to(name));
    for (const SlotMove &slot : std::as_const(m_slots))
        if (slot.ownFile)
            batch.place(slot.path, slot.target);
    if (db)
        batch.placeDatabase(*db, to(database));
}

// As the program writes it: in its code page, under its lock, key by key.
void ProgramFolderMove::rewriteList() const
{
    if (m_slots.isEmpty())
        return;
    const BackupSettings list(m_to);
    QFile file(list.file());
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("不能读取文件《%1》。").arg(shown(list.file())), meIoError);
    const QByteArray before = file.readAll();
    file.close();
    try {
        list.changeAtOnce([&] {
            for (const SlotMove &slot : m_slots)
                list.writePath(slot.number, slot.target);
        });
    } catch (const DbError &) {
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(before);
        throw;
    }
}

ProgramDataMove ProgramFolderMove::result(Outcome outcome, const QString &message) const
{
    QStringList lines;
    if (!message.isEmpty())
        lines << message;
    lines << m_notes;
    return {outcome, lines.join(u'\n')};
}

ProgramDataMove ProgramFolderMove::run()
{
    if (samePath(m_from, m_to))
        return result(Outcome::NothingToMove, QString());
    const bool hasDatabase = QFileInfo::exists(data::databasePathIn(m_from));
    if (hasDatabase) {
        const QStringList conflicts = conflictsWithTheDatabase();
        if (!conflicts.isEmpty())
            return result(Outcome::NothingToMove,
                          QStringLiteral("程序文件夹《%1》中已有%2，《%3》中的数据库和设置没有移过去，仍留在那里。")
                              .arg(shown(m_to), quoted(conflicts), shown(m_from)));
        refuseAListOutOfReach();
        m_names << QLatin1String(data::kDatabaseFileName);
        for (const QString &folder : {kBackupFolder, kPrintFolder})
            if (present(from(folder)))
                m_names << folder;
    }
    for (const QString &name : kSettingsFiles) {
        if (!present(from(name)))
            continue;
        if (present(to(name)))
            m_notes << QStringLiteral("程序文件夹中已有《%1》，《%2》中的没有移过去。").arg(name, shown(m_from));
        else
            m_names << name;
    }
    if (m_names.isEmpty())
        return result(Outcome::NothingToMove, QString());

    // Whatever program still has the database open, or compacts or restores
    // it, keeps it where it is: the data say so, whichever program it is.
    std::optional<data::MaintenanceLock> maintenance;
    std::optional<ExclusiveDatabaseLock> database;
    if (hasDatabase) {
        maintenance.emplace(m_from, data::MaintenanceLock::Kind::Maintain);
        requireMaintenanceLock(*maintenance);
        database.emplace(data::databasePathIn(m_from));
        planSlots();
    }
    MoveBatch batch(onSameFileSystem(m_from, m_to));
    try {
        moveAll(batch, database ? &database->database() : nullptr);
        rewriteList();
    } catch (...) {
        batch.undo();
        throw;
    }
    QStringList notRemoved;
    batch.removeSources(&notRemoved);
    for (const QString &path : std::as_const(notRemoved))
        m_notes << QStringLiteral("《%1》已复制到程序文件夹，但不能从原处删除，请删除它。").arg(shown(path));
    return result(Outcome::Moved, QStringLiteral("已把%1从《%2》移到程序文件夹《%3》。")
                                      .arg(quoted(m_names), shown(m_from), shown(m_to)));
}
} // namespace

ProgramDataMove moveProgramData(const QString &fromFolder, const QString &toFolder)
{
    if (!QFileInfo(fromFolder).isDir())
        return {};
    QString reason;
    try {
        if (!QDir().mkpath(toFolder))
            throw DbError(QStringLiteral("不能建立文件夹《%1》。").arg(shown(toFolder)), meIoError);
        return ProgramFolderMove(canonicalPath(fromFolder), canonicalPath(toFolder)).run();
    } catch (const DbError &e) {
        reason = e.description();
    } catch (const std::exception &e) {
        reason = QStringLiteral("移动时出现意外错误（%1）。").arg(QString::fromLocal8Bit(e.what()));
    }
    return {Outcome::Refused,
            QStringLiteral("《%1》中的数据没有移到《%2》：\n%3").arg(shown(fromFolder), shown(toFolder), reason)};
}

} // namespace tv
