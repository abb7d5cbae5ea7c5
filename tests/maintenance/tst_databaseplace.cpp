#include "common/otherprogram.h"
#include "common/testregistry.h"
#include "data/datafiles.h"
#include "data/maintenancelock.h"
#include "maintenance/backupsettings.h"
#include "maintenance/compaction.h"
#include "maintenance/maintenancekit.h"
#include "maintenance/restore.h"
#include "maintenance/runbackup.h"
#include "platform/connection.h"
#include "platform/databasefiles.h"
#include "shell/appstate.h"
#include "shell/datafilemodes.h"
#include "shell/userauth.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <optional>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tvtest;

namespace {
const QString kInUse = QStringLiteral("5:数据库正被其他程序使用，请先关闭使用该数据库的其他程序（包括其他工作站），然后再试。");

// What a compaction or a whole restore of the data folder came to: "done",
// or the number and the message of its refusal.
QString maintain(const QString &work, const QString &folder, const QString &backup)
{
    try {
        if (work == QLatin1String("compaction"))
            tv::compactDatabase(folder);
        else if (work == QLatin1String("restore"))
            tv::restoreWholeDatabase(folder, backup);
        else
            tv::runBackup(folder, 1, tv::bkDatabase);
        return QStringLiteral("done");
    } catch (const tv::DbError &e) {
        return QString::number(e.number()) + u':' + e.description();
    }
}

// A whole-database backup in slot 1, after which the live data move on.
QString wholeBackup(const DataFolderFixture &f)
{
    const QString target = f.backupFolder() + QStringLiteral("/Bk.mdb");
    writeSlot(f.ini(), 1, target, tv::bkDatabase);
    tv::runBackup(f.folder(), 1, tv::bkDatabase);
    executeOn(f.live(), QStringLiteral("INSERT INTO sgswryb (sgbh, xm) VALUES ('200500001', '备份后')"));
    return target;
}

mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// How many rows of the pick lists hold txt (a save the test made).
qint64 savesNamed(const QString &database, const QString &txt)
{
    return countOn(database, QStringLiteral("SELECT count(*) FROM dworwadc WHERE txt = ?"), {txt});
}

void saveThroughTheProgram(const QString &txt)
{
    tv::openDbConnection().execute(QStringLiteral("INSERT INTO dworwadc (km, txt) VALUES (131, ?)"), {txt});
    tv::DbConnection().close();
}

bool isPlainFile(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The link's own text, as the administrator wrote it.
QString linkTarget(const QString &path)
{
    char target[4096];
    const ssize_t size = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    return size > 0 ? QFile::decodeName(QByteArray(target, int(size))) : QString();
}

// The administrator's set-up: the database moved to the office's folder
// and the program folder's woktsg.mdb made a link to it (relative or not).
void linkToTheOfficeDatabase(const QString &name, const QString &office, bool relative)
{
    const QString target = relative ? QDir(QFileInfo(name).absolutePath()).relativeFilePath(office) : office;
    QVERIFY(QFile::link(target, name));
    QVERIFY(QFileInfo(name).isSymLink());
}

void moveTheDatabase(const QString &from, const QString &to)
{
    QVERIFY(QFile::copy(from, to));
    QVERIFY(QFile::remove(from));
}

// The files the advice asks the group to be given, as listed after
// "读写权限：" up to "；": a folder named "及其中的文件" with all it holds.
QStringList namedInTheAdvice(const QString &advice)
{
    const qsizetype from = advice.indexOf(QStringLiteral("的读写权限："));
    const qsizetype to = advice.indexOf(u'；', from);
    QStringList named;
    if (from < 0 || to < 0)
        return named;
    static const QRegularExpression item(QStringLiteral("“([^”]+)”(及其中的文件)?"));
    for (auto it = item.globalMatch(advice.mid(from, to - from)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        named << m.captured(1) + (m.capturedLength(2) ? QStringLiteral("/") : QString());
    }
    return named;
}

// What the administrator does with them: the group may read and write each
// file, and a folder with everything in it.
void giveTheGroup(const QStringList &named)
{
    for (const QString &name : named) {
        const QByteArray path = QFile::encodeName(name.endsWith(u'/') ? name.chopped(1) : name);
        struct stat st;
        QVERIFY2(::stat(path.constData(), &st) == 0, path.constData());
        const mode_t add = S_ISDIR(st.st_mode) ? (S_IRGRP | S_IWGRP | S_IXGRP) : (S_IRGRP | S_IWGRP);
        QCOMPARE(::chmod(path.constData(), (st.st_mode & 07777) | add), 0);
        if (S_ISDIR(st.st_mode))
            for (const QFileInfo &file : QDir(QFile::decodeName(path)).entryInfoList(QDir::Files | QDir::Hidden))
                giveTheGroup({file.filePath()});
    }
}
} // namespace

class TestDatabasePlace : public QObject {
    Q_OBJECT
private slots:
    void placeKeptThroughOwnWork_data();
    void placeKeptThroughOwnWork();
    void colleagueRefusedWhileOwnerIsOpen_data();
    void colleagueRefusedWhileOwnerIsOpen();
    void colleagueKeepsHisPlaceThroughHisCompaction();
    void colleagueWhoCannotOpenTheLockFileIsRefused();
    void linkedDatabaseStaysALink_data();
    void linkedDatabaseStaysALink();
    void foldersLinkedToOneDatabaseSeeEachOther();
    void colleagueGivenWhatTheAdviceNamesBacksUp_data();
    void colleagueGivenWhatTheAdviceNamesBacksUp();
};

void TestDatabasePlace::placeKeptThroughOwnWork_data()
{
    QTest::addColumn<QString>("work");
    QTest::addColumn<bool>("refused");   // a third program had the database open meanwhile
    QTest::newRow("its own compaction") << QStringLiteral("compaction") << false;
    QTest::newRow("its own compaction, refused") << QStringLiteral("compaction") << true;
    QTest::newRow("its own whole restore") << QStringLiteral("restore") << false;
    QTest::newRow("its own whole restore, refused") << QStringLiteral("restore") << true;
    QTest::newRow("a whole-database backup") << QStringLiteral("backup") << false;
}

// A program working on the database closes its connection for its own
// compaction, restore or backup, and whether that finished or was refused,
// it is still there: another program's compaction is refused until it ends,
// and it goes on working where it was.
void TestDatabasePlace::placeKeptThroughOwnWork()
{
    QFETCH(QString, work);
    QFETCH(bool, refused);
    DataFolderFixture f;
    const QString backup = wholeBackup(f);
    tv::openDbConnection().scalar(QStringLiteral("SELECT count(*) FROM sgxxzb"));
    {
        std::optional<tv::Connection> third;
        if (refused) {
            third.emplace();
            third->open(f.live());
        }
        const QString said = maintain(work, f.folder(), backup);
        QCOMPARE(said, refused ? kInUse : QStringLiteral("done"));
    }
    QVERIFY(!tv::DbConnection().isOpen());
    const QByteArray before = databaseDigest(f.live());

    const QString second = inAnotherProgram([&f, &backup](const std::function<void()> &) {
        return maintain(QStringLiteral("compaction"), f.folder(), backup);
    });
    QCOMPARE(second, kInUse);
    QCOMPARE(databaseDigest(f.live()), before);
    tv::openDbConnection().execute(QStringLiteral("INSERT INTO dworwadc (km, txt) VALUES (131, '张警官')"));
    tv::DbConnection().close();
    QVERIFY(databaseDigest(f.live()) != before);
}

void TestDatabasePlace::colleagueRefusedWhileOwnerIsOpen_data()
{
    QTest::addColumn<QString>("work");
    QTest::addColumn<QString>("owner");   // what the owner did after the group was let write the database
    QTest::addColumn<QString>("said");    // %1: the lock file
    const QString cannotLock = QStringLiteral(
        "14:无法确认其他程序（包括其他工作站）都已关闭数据库，现在不能压缩或恢复数据库。\n"
        "这是文件权限的问题：本机用户“nobody”可以读取但没有写入文件“%1”的权限"
        "（该文件属于用户“root”和组“nogroup”，权限为0640），无法用它锁定数据库。"
        "同组的用户共用数据库时，请让所有者“root”或系统管理员为组“nogroup”开放该文件的读写权限；"
        "所有者在启动本程序前设置 umask 002，本程序以后建立的文件和文件夹即对组可写。");
    for (const char *work : {"compaction", "restore"}) {
        QTest::addRow("%s, the owner idle since", work) << QString::fromLatin1(work) << QStringLiteral("idle")
                                                        << cannotLock;
        QTest::addRow("%s, the owner started again", work) << QString::fromLatin1(work) << QStringLiteral("start")
                                                           << kInUse;
        QTest::addRow("%s, the owner connected again", work)
            << QString::fromLatin1(work) << QStringLiteral("reconnect") << kInUse;
    }
}

// The office's sharing: the owner starts under umask 022, so the database
// and its lock file are 0640 for the office's group; the administrator lets
// the group write the database, as the colleague's start advises. While the
// owner's program is open on the share, the colleague's compaction or
// restore is refused: because the owner is there, or, where the lock file
// is still the group's to read only, because that cannot be known.
void TestDatabasePlace::colleagueRefusedWhileOwnerIsOpen()
{
    QFETCH(QString, work);
    QFETCH(QString, owner);
    QFETCH(QString, said);
    QString missing;
    const group *office = tvtest::colleagueGroup(&missing);
    if (!office)
        QSKIP(qPrintable(missing));
    const mode_t oldMask = ::umask(022);
    DataFolderFixture f;
    const QString lockFile = tv::useLockPath(f.live());
    const auto chmodTo = [](const QString &path, mode_t mode) {
        return ::chmod(QFile::encodeName(path).constData(), mode);
    };
    QCOMPARE(::chown(QFile::encodeName(f.folder()).constData(), 0, office->gr_gid), 0);
    QCOMPARE(chmodTo(f.folder(), 02770), 0);
    QCOMPARE(::chown(QFile::encodeName(f.live()).constData(), 0, office->gr_gid), 0);
    QCOMPARE(chmodTo(f.live(), 0640), 0);
    const QString backup = wholeBackup(f);
    // Where a restore keeps the database it replaces.
    QCOMPARE(chmodTo(f.backupFolder(), 02770), 0);

    // On a share: rollback-journal mode, and idle between saves.
    tv::Connection ownerProgram;
    const auto ownerOpens = [&] {
        ownerProgram.open(f.live());
        ownerProgram.executeScript(QStringLiteral("PRAGMA journal_mode=DELETE"));
        ownerProgram.scalar(QStringLiteral("SELECT count(*) FROM sgxxzb"));
    };
    ownerOpens();
    QCOMPARE(modeOf(lockFile), mode_t(0640));
    QCOMPARE(chmodTo(f.live(), 0660), 0);   // chmod g+w woktsg.mdb
    if (owner == QLatin1String("start")) {
        ownerProgram.leave();
        tv::withdrawWorldAccessToData(f.folder());
        ownerOpens();
    } else if (owner == QLatin1String("reconnect")) {
        ownerProgram.close();
        ownerOpens();
    }
    ::umask(oldMask);
    const QByteArray before = databaseDigest(f.live());

    const QString colleague = asColleague(office->gr_gid, [&](const std::function<void()> &) {
        return maintain(work, f.folder(), backup);
    });
    QCOMPARE(colleague, QString(said).replace(QStringLiteral("%1"), lockFile));
    // The owner's start or connection gave the group the lock file too.
    QCOMPARE(modeOf(lockFile), mode_t(owner == QLatin1String("idle") ? 0640 : 0660));
    QCOMPARE(databaseDigest(f.live()), before);
    // The owner's next save goes into the database everyone uses.
    ownerProgram.execute(QStringLiteral("INSERT INTO dworwadc (km, txt) VALUES (131, '张警官')"));
    ownerProgram.leave();
    QVERIFY(databaseDigest(f.live()) != before);
}

// The colleague started while the lock file was the group's to read only
// (his program took its place reading it); the owner's next start gave the
// group the lock file, and the owner ended. The colleague's compaction now
// takes the lock alone, and afterwards he is still there: the owner's
// compaction is refused while the colleague's program runs.
void TestDatabasePlace::colleagueKeepsHisPlaceThroughHisCompaction()
{
    QString missing;
    const group *office = tvtest::colleagueGroup(&missing);
    if (!office)
        QSKIP(qPrintable(missing));
    const mode_t oldMask = ::umask(022);
    DataFolderFixture f;
    QCOMPARE(::chown(QFile::encodeName(f.folder()).constData(), 0, office->gr_gid), 0);
    QCOMPARE(::chmod(QFile::encodeName(f.folder()).constData(), 02770), 0);
    QCOMPARE(::chown(QFile::encodeName(f.live()).constData(), 0, office->gr_gid), 0);
    QCOMPARE(::chmod(QFile::encodeName(f.live()).constData(), 0640), 0);
    tv::openDbConnection().scalar(QStringLiteral("SELECT count(*) FROM sgxxzb"));
    tv::DbConnection().close();
    QCOMPARE(::chmod(QFile::encodeName(f.live()).constData(), 0660), 0);   // chmod g+w woktsg.mdb
    ::umask(oldMask);

    int pauses = 0;
    QString ownerSaid;
    const QString colleague = asColleague(
        office->gr_gid,
        [&f](const std::function<void()> &pause) {
            tv::openDbConnection().scalar(QStringLiteral("SELECT count(*) FROM sgxxzb"));
            pause();
            const QString said = maintain(QStringLiteral("compaction"), f.folder(), QString());
            pause();
            return said;
        },
        [&] {
            if (++pauses == 1) {
                // The owner's next start, and the end of his program.
                tv::withdrawWorldAccessToData(f.folder());
                tv::DbConnection().leave();
            } else {
                ownerSaid = maintain(QStringLiteral("compaction"), f.folder(), QString());
            }
        });
    QCOMPARE(colleague, QStringLiteral("done"));
    QCOMPARE(pauses, 2);
    QCOMPARE(ownerSaid, kInUse);
}

// The owner starts under umask 077, so the database and its lock file are
// his alone, and his program stays open on the share (rollback journal,
// idle). The administrator lets the group read and write the database, as
// the colleague's refused start advised; the lock file stays the owner's.
// The colleague's start is refused naming the lock file and every file the
// group needs, and so is any connection of his: he never works unseen, so
// the owner's compaction then takes nothing from him.
void TestDatabasePlace::colleagueWhoCannotOpenTheLockFileIsRefused()
{
    QString missing;
    const group *office = tvtest::colleagueGroup(&missing);
    if (!office)
        QSKIP(qPrintable(missing));
    const mode_t oldMask = ::umask(077);
    DataFolderFixture f;
    const QString lockFile = tv::useLockPath(f.live());
    QCOMPARE(::chown(QFile::encodeName(f.folder()).constData(), 0, office->gr_gid), 0);
    QCOMPARE(::chmod(QFile::encodeName(f.folder()).constData(), 02770), 0);
    QCOMPARE(::chown(QFile::encodeName(f.live()).constData(), 0, office->gr_gid), 0);
    tv::withdrawWorldAccessToData(f.folder());
    tv::openDbConnection().executeScript(QStringLiteral("PRAGMA journal_mode=DELETE"));
    tv::DbConnection().close();   // idle, his place kept
    QCOMPARE(modeOf(f.live()), mode_t(0600));
    QCOMPARE(modeOf(lockFile), mode_t(0600));
    QCOMPARE(::chmod(QFile::encodeName(f.live()).constData(), 0660), 0);   // chmod g+rw woktsg.mdb
    ::umask(oldMask);

    const QString colleague = asColleague(office->gr_gid, [&f](const std::function<void()> &) {
        QString said;
        const bool started = startsUpToTheLogin(&said);
        QString connection = QStringLiteral("opened");
        try {
            tv::openDbConnection();
        } catch (const tv::DbError &e) {
            connection = e.description();
        }
        tv::DbConnection().leave();
        return (started ? QStringLiteral("started") : QStringLiteral("ended:") + said) + u'|' + connection;
    });
    const QString refusal = QStringLiteral(
        "这是文件权限的问题：本机用户“nobody”没有读取文件“%2”的权限（该文件属于用户“root”和组“nogroup”，权限为0600）。"
        "本程序要用这个文件向其他程序（包括其他工作站）表明它正在使用数据库，否则别的程序会在它使用时压缩或恢复数据库，"
        "它以后保存的内容就会丢失。同组的用户共用数据库时，请让所有者“root”或系统管理员为组“nogroup”开放以下文件的读写权限："
        "“%1”、“%2”；所有者在启动本程序前设置 umask 002，本程序以后建立的文件和文件夹即对组可写。");
    QCOMPARE(colleague, (QStringLiteral("ended:数据库不能写入：%1\n") + refusal
                         + QStringLiteral("\n程序将退出。|本程序无法在数据库“%1”上登记自己正在使用它。\n") + refusal)
                            .arg(f.live(), lockFile));
    QCOMPARE(maintain(QStringLiteral("compaction"), f.folder(), QString()), QStringLiteral("done"));
    tv::DbConnection().leave();
}

void TestDatabasePlace::linkedDatabaseStaysALink_data()
{
    QTest::addColumn<QString>("work");
    QTest::addColumn<bool>("relative");
    QTest::addColumn<bool>("otherDisk");   // the office's folder on another file system
    for (const char *work : {"compaction", "restore"}) {
        QTest::addRow("%s, absolute link", work) << QString::fromLatin1(work) << false << false;
        QTest::addRow("%s, relative link", work) << QString::fromLatin1(work) << true << false;
        QTest::addRow("%s, link to another disk", work) << QString::fromLatin1(work) << false << true;
    }
}

// The administrator pointed the program folder at the office's database
// with a link. A compaction or a restore works on the file the link leads
// to: the link stays the link, the file it leads to holds the last save
// (and every later one), the database a restore replaced is kept as a file
// of its own, and nothing of the database's own is left beside the link.
void TestDatabasePlace::linkedDatabaseStaysALink()
{
    QFETCH(QString, work);
    QFETCH(bool, relative);
    QFETCH(bool, otherDisk);
    DataFolderFixture f;
    const QString base = otherDisk ? QStringLiteral("/dev/shm") : QDir::tempPath();
    QTemporaryDir office(base + QStringLiteral("/office-XXXXXX"));
    QVERIFY(office.isValid());
    struct stat here;
    struct stat there;
    QCOMPARE(::stat(QFile::encodeName(f.folder()).constData(), &here), 0);
    QCOMPARE(::stat(QFile::encodeName(office.path()).constData(), &there), 0);
    if (otherDisk && here.st_dev == there.st_dev)
        QSKIP("/dev/shm lies on the same file system as the temporary folder here");
    const QString shared = office.path() + QStringLiteral("/woktsg.mdb");
    moveTheDatabase(f.live(), shared);
    linkToTheOfficeDatabase(f.live(), shared, relative);
    const QString target = linkTarget(f.live());
    const QString backup = wholeBackup(f);
    saveThroughTheProgram(QStringLiteral("最后保存"));

    QCOMPARE(maintain(work, f.folder(), backup), QStringLiteral("done"));
    tv::DbConnection().close();
    QVERIFY(QFileInfo(f.live()).isSymLink());
    QCOMPARE(linkTarget(f.live()), target);
    QVERIFY(isPlainFile(shared));
    QVERIFY(passesIntegrityCheck(shared));
    if (work == QLatin1String("compaction")) {
        QCOMPARE(savesNamed(shared, QStringLiteral("最后保存")), 1);
    } else {
        QCOMPARE(savesNamed(shared, QStringLiteral("最后保存")), 0);
        QCOMPARE(databaseDigest(shared), databaseDigest(backup));
        const QFileInfoList kept = QDir(f.backupFolder()).entryInfoList({QStringLiteral("恢复前的数据库-*.mdb")});
        QCOMPARE(kept.size(), 1);
        QVERIFY2(isPlainFile(kept.first().filePath()), qPrintable(kept.first().filePath()));
        QCOMPARE(savesNamed(kept.first().filePath(), QStringLiteral("最后保存")), 1);
    }
    saveThroughTheProgram(QStringLiteral("之后保存"));
    QCOMPARE(savesNamed(shared, QStringLiteral("之后保存")), 1);
    // The database's own files lie beside the file itself.
    QVERIFY(QFileInfo::exists(tv::useLockPath(f.live())));
    QCOMPARE(tv::useLockPath(f.live()), shared + QStringLiteral("-inuse"));
    QCOMPARE(QDir(f.folder()).entryList({QStringLiteral("woktsg*")}, QDir::Files | QDir::System),
             QStringList{QStringLiteral("woktsg.mdb")});
    QVERIFY(QFileInfo::exists(office.path() + QStringLiteral("/woktsg-maintenance.lock")));
}

// Two workstations' program folders linked to one database: each sees the
// other's place on it. A compaction from one folder is refused while the
// other's program is open, and a program starting from one folder while
// the other compacts or restores says so and touches nothing.
void TestDatabasePlace::foldersLinkedToOneDatabaseSeeEachOther()
{
    DataFolderFixture f;
    QTemporaryDir office;
    QTemporaryDir secondFolder;
    const QString shared = office.path() + QStringLiteral("/woktsg.mdb");
    const QString second = secondFolder.path() + QStringLiteral("/woktsg.mdb");
    moveTheDatabase(f.live(), shared);
    linkToTheOfficeDatabase(f.live(), shared, false);
    linkToTheOfficeDatabase(second, shared, true);
    const QByteArray before = databaseDigest(shared);

    // This program works from the first folder, idle between saves.
    tv::openDbConnection().scalar(QStringLiteral("SELECT count(*) FROM sgxxzb"));
    tv::DbConnection().close();
    const QString fromTheSecond = inAnotherProgram([&](const std::function<void()> &) {
        return maintain(QStringLiteral("compaction"), secondFolder.path(), QString());
    });
    QCOMPARE(fromTheSecond, kInUse);
    QVERIFY(QFileInfo(second).isSymLink());
    QCOMPARE(databaseDigest(shared), before);
    tv::DbConnection().leave();

    // The second folder's program compacts (it holds the maintenance lock);
    // this one starts meanwhile.
    bool started = true;
    QString said;
    const QString held = inAnotherProgram(
        [&](const std::function<void()> &pause) {
            tv::data::MaintenanceLock maintenance(secondFolder.path(), tv::data::MaintenanceLock::Kind::Maintain);
            if (!maintenance.held())
                return QStringLiteral("not held: ") + maintenance.reason();
            pause();
            return QStringLiteral("held");
        },
        [&] { started = startsUpToTheLogin(&said); });
    QCOMPARE(held, QStringLiteral("held"));
    QVERIFY(!started);
    QVERIFY2(said.startsWith(QStringLiteral("另一个程序正在压缩或恢复数据库")), qPrintable(said));
    QVERIFY(QFileInfo(f.live()).isSymLink());
    QCOMPARE(databaseDigest(shared), before);
}

void TestDatabasePlace::colleagueGivenWhatTheAdviceNamesBacksUp_data()
{
    QTest::addColumn<int>("ownerMask");
    QTest::addColumn<QString>("given");   // what the administrator gives the group
    QTest::addColumn<QString>("refused");   // what refuses the colleague's backup (%1 the list's lock, %2 BackUp)
    QTest::newRow("umask 022") << 022 << QStringLiteral("all the advice names") << QString();
    QTest::newRow("umask 077") << 077 << QStringLiteral("all the advice names") << QString();
    QTest::newRow("umask 022, only the database's files given")
        << 022 << QStringLiteral("the database") << QStringLiteral(
               "可以读取但没有写入文件“%1”的权限（该文件属于用户“root”和组“nogroup”，权限为0640），"
               "备份设置文件无法修改，数据备份无法进行。");
    QTest::newRow("umask 022, the list's lock given too")
        << 022 << QStringLiteral("the database and the list's lock") << QStringLiteral(
               "没有在文件夹“%2”中建立文件的权限（该文件夹属于用户“root”和组“nogroup”，权限为2750），"
               "备份设置文件无法修改。");
}

// The owner (umask 022 or 077) made the database and a backup with his
// backup window. The colleague's start is refused with advice; once the
// administrator gives the group what it names, the colleague works, saves
// and runs that backup from his backup window, and the backup holds his
// save. Given only the database's own files, his backup is refused naming
// the lock file he may not open, its owner, group and bits and who mends
// it, and not the network, which is not the cause.
void TestDatabasePlace::colleagueGivenWhatTheAdviceNamesBacksUp()
{
    QFETCH(int, ownerMask);
    QFETCH(QString, given);
    QFETCH(QString, refused);
    QString missing;
    const group *office = tvtest::colleagueGroup(&missing);
    if (!office)
        QSKIP(qPrintable(missing));
    const mode_t oldMask = ::umask(mode_t(ownerMask));
    DataFolderFixture f;
    QCOMPARE(::chown(QFile::encodeName(f.folder()).constData(), 0, office->gr_gid), 0);
    QCOMPARE(::chmod(QFile::encodeName(f.folder()).constData(), 02770), 0);
    QCOMPARE(::chown(QFile::encodeName(f.live()).constData(), 0, office->gr_gid), 0);
    QCOMPARE(::chmod(QFile::encodeName(f.live()).constData(), 0666 & ~mode_t(ownerMask) & 0660), 0);
    tv::withdrawWorldAccessToData(f.folder());
    tv::addUser(tv::openDbConnection(), QStringLiteral("1"), QStringLiteral("管理员"), 1, QStringLiteral("x"));
    const QString target = f.backupFolder() + QStringLiteral("/Bk.mdb");
    tv::BackupSettings(f.folder()).create();
    const int slot = tv::recordBackupTarget(f.folder(), 0, target, QStringLiteral("Bk"), QStringLiteral("数据库"),
                                            tv::BackupWhen::Now);
    tv::runBackup(f.folder(), slot, tv::bkDatabase);
    tv::DbConnection().leave();
    ::umask(oldMask);

    const QString start = asColleague(office->gr_gid, [](const std::function<void()> &) {
        QString said;
        return startsUpToTheLogin(&said) ? QStringLiteral("started") : said;
    });
    QVERIFY2(start.contains(QStringLiteral("这是文件权限的问题")), qPrintable(start));
    const QStringList named = namedInTheAdvice(start);
    const QString lock = tv::data::backupListLockPathIn(f.folder());
    if (refused.isEmpty()) {
        for (const QString &needed : {f.live(), tv::useLockPath(f.live()), f.backupFolder() + u'/'})
            QVERIFY2(named.contains(needed), qPrintable(needed + QStringLiteral(" in ") + start));
        giveTheGroup(named);
    } else {
        giveTheGroup({f.live(), tv::useLockPath(f.live())});
        if (given.endsWith(QStringLiteral("lock")))
            giveTheGroup({lock});
    }

    const QString colleague = asColleague(office->gr_gid, [&](const std::function<void()> &) {
        QString said;
        if (!startsUpToTheLogin(&said))
            return QStringLiteral("ended:") + said;
        tv::openDbConnection().execute(QStringLiteral("INSERT INTO dworwadc (km, txt) VALUES (131, '同事保存')"));
        try {
            tv::BackupSettings(f.folder()).create();
            tv::recordBackupTarget(f.folder(), slot, target, QStringLiteral("Bk"), QStringLiteral("数据库"),
                                   tv::BackupWhen::Now);
            tv::runBackup(f.folder(), slot, tv::bkDatabase);
            said = QStringLiteral("backed up");
        } catch (const tv::DbError &e) {
            said = e.description();
        }
        tv::DbConnection().leave();
        return said;
    });
    if (refused.isEmpty()) {
        QCOMPARE(colleague, QStringLiteral("backed up"));
        QCOMPARE(savesNamed(target, QStringLiteral("同事保存")), 1);
        return;
    }
    const QString heading = given.endsWith(QStringLiteral("lock"))
                                ? QStringLiteral("不能写入文件《%1》。\n").arg(f.ini())
                                : QStringLiteral("不能写入文件《%1》：无法在它旁边建立或锁定文件《%2》。\n").arg(f.ini(), lock);
    QVERIFY2(colleague.startsWith(heading + QStringLiteral("这是文件权限的问题：本机用户“nobody”")), qPrintable(colleague));
    QVERIFY2(colleague.contains(QString(refused).replace(QStringLiteral("%1"), lock)
                                    .replace(QStringLiteral("%2"), f.backupFolder())),
             qPrintable(colleague));
    QVERIFY2(colleague.contains(QStringLiteral("请让所有者“root”或系统管理员为组“nogroup”开放")), qPrintable(colleague));
    QVERIFY2(!colleague.contains(QStringLiteral("网络")), qPrintable(colleague));
    QCOMPARE(savesNamed(target, QStringLiteral("同事保存")), 0);
}

TV_REGISTER_TEST(TestDatabasePlace)
#include "tst_databaseplace.moc"
