#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "data/datafiles.h"
#include "data/maintenancelock.h"
#include "maintenance/backupsettings.h"
#include "maintenance/compaction.h"
#include "maintenance/frmbackup.h"
#include "maintenance/maintenancekit.h"
#include "maintenance/restore.h"
#include "maintenance/runbackup.h"
#include "platform/connection.h"
#include "platform/databasefiles.h"
#include "shell/appstate.h"
#include "shell/startup.h"
#include "shell/userauth.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <sys/stat.h>
#include <unistd.h>

using namespace tvtest;
using tv::MaintenanceStep;

namespace {
// The permission bits with the set-user-id, set-group-id and sticky bits.
mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

bool sameFile(const QString &a, const QString &b)
{
    struct stat sa;
    struct stat sb;
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0
           && ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev
           && sa.st_ino == sb.st_ino;
}

// The umask most desktops run with: without care, new files are 0644.
struct OpenUmask {
    explicit OpenUmask(mode_t mask = 022) : old(::umask(mask)) {}
    ~OpenUmask() { ::umask(old); }
    mode_t old;
};

QString backupTo(const DataFolderFixture &f, int kind, const QString &source = QString())
{
    const QString target = f.backupFolder() + QStringLiteral("/Bk.mdb");
    writeSlot(f.ini(), 1, target, kind, source);
    tv::runBackup(f.folder(), 1, kind);
    tv::DbConnection().close();
    return target;
}
} // namespace

class TestFileModes : public QObject {
    Q_OBJECT
private slots:
    void copiesKeepTheDatabaseMode_data();
    void copiesKeepTheDatabaseMode();
    void killedRestoreLeavesNoSecondName();
    void startWithdrawsWorldAccess_data();
    void startWithdrawsWorldAccess();
    void journalsLeftReadOnlyAreWritableAgain_data();
    void journalsLeftReadOnlyAreWritableAgain();
    void backupWindowKeepsItsFolderAndListFromOthers_data();
    void backupWindowKeepsItsFolderAndListFromOthers();
    void lockFilesFollowTheDatabase_data();
    void lockFilesFollowTheDatabase();
    void linksInTheDataFolderAreNeverFollowed_data();
    void linksInTheDataFolderAreNeverFollowed();
};

void TestFileModes::copiesKeepTheDatabaseMode_data()
{
    QTest::addColumn<QString>("work");
    QTest::addColumn<int>("mode");
    for (const char *work : {"database backup", "table backup", "compaction", "whole restore"}) {
        QTest::addRow("%s, owner only", work) << QString::fromLatin1(work) << 0600;
        QTest::addRow("%s, shared with the group", work) << QString::fromLatin1(work) << 0660;
    }
}

// Every file that holds the database's rows is readable by whom the live
// file is readable, whatever the process's umask.
void TestFileModes::copiesKeepTheDatabaseMode()
{
    QFETCH(QString, work);
    QFETCH(int, mode);
    const OpenUmask umask;
    DataFolderFixture f;
    QCOMPARE(::chmod(QFile::encodeName(f.live()).constData(), mode_t(mode)), 0);

    QStringList files{f.live()};
    if (work == QLatin1String("database backup")) {
        files << backupTo(f, tv::bkDatabase);
    } else if (work == QLatin1String("table backup")) {
        files << backupTo(f, tv::bkTable, QStringLiteral("sgdsrb"));
    } else if (work == QLatin1String("compaction")) {
        tv::compactDatabase(f.folder());
    } else {
        const QString backup = backupTo(f, tv::bkDatabase);
        executeOn(f.live(), QStringLiteral("INSERT INTO sgswryb (sgbh, xm) VALUES ('200500001', '备份后')"));
        tv::restoreWholeDatabase(f.folder(), backup);
        tv::DbConnection().close();
        files << QDir(f.backupFolder()).entryInfoList({QStringLiteral("恢复前的数据库-*.mdb")}).value(0).filePath();
    }
    for (const QString &file : files) {
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        QCOMPARE(modeOf(file), mode_t(mode));
    }
}

// Killed after keeping the live file aside (a second name of it) and before
// the swap: that name is dropped, not kept as a "before restore" database
// that would go on showing every later edit.
void TestFileModes::killedRestoreLeavesNoSecondName()
{
    DataFolderFixture f;
    const QString backup = backupTo(f, tv::bkDatabase);
    const QString kept = tv::restoreSafeCopyPath(f.folder());
    injectFault(MaintenanceStep::ReplaceFile, Fault::Kill);
    try {
        tv::restoreWholeDatabase(f.folder(), backup);
        QFAIL("the restore was not stopped");
    } catch (const SimulatedKill &) {
    }
    clearFault();
    tv::DbConnection().close();
    QVERIFY(sameFile(kept, f.live()));

    const qint64 casualties = rowCount(f.live(), QStringLiteral("sgswryb"));
    executeOn(f.live(), QStringLiteral("INSERT INTO sgswryb (sgbh, xm) VALUES ('200500003', '之后录入')"));
    tv::recoverInterruptedMaintenance(f.folder());
    QVERIFY(!QFileInfo::exists(kept));
    QCOMPARE(QDir(f.backupFolder()).entryList({QStringLiteral("恢复前的数据库-*.mdb")}), QStringList());
    QVERIFY(passesIntegrityCheck(f.live()));
    QCOMPARE(rowCount(f.live(), QStringLiteral("sgswryb")), casualties + 1);
    QVERIFY(!tv::data::dropUnfinishedRestore(f.folder()));
}

void TestFileModes::startWithdrawsWorldAccess_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("folderBits");   // the special bits of the data folder and Print
    QTest::newRow("readable by every user") << 0644 << 0640 << 0;
    QTest::newRow("writable by the group, readable by every user") << 0664 << 0660 << 0;
    QTest::newRow("made under umask 002 in a set-group-id folder") << 0664 << 0660 << 02000;
    QTest::newRow("shared with the group only") << 0640 << 0640 << 0;
    QTest::newRow("shared with the group in a set-group-id folder") << 0660 << 0660 << 02000;
    QTest::newRow("owner only") << 0600 << 0600 << 0;
}

// A database, backups and printed papers an earlier version or an open
// umask left readable by every user of the machine: the next start takes
// away what users outside the owner and the group have, and nothing else
// (an office's colleagues in the group go on working, and Print keeps the
// set-group-id bit it took from a shared data folder); a compaction
// afterwards keeps that.
void TestFileModes::startWithdrawsWorldAccess()
{
    QFETCH(int, mode);
    QFETCH(int, expected);
    QFETCH(int, folderBits);
    const OpenUmask umask;
    DataFolderFixture f;
    const mode_t dataFolderMode = mode_t(folderBits) | 0775;
    QCOMPARE(::chmod(QFile::encodeName(f.folder()).constData(), dataFolderMode), 0);
    const QString inFolder = backupTo(f, tv::bkDatabase);
    const QString elsewhere = f.folder() + QStringLiteral("/其他/Bk2.mdb");
    QVERIFY(QDir().mkpath(QFileInfo(elsewhere).absolutePath()));
    QVERIFY(QFile::copy(inFolder, elsewhere));
    writeSlot(f.ini(), 2, elsewhere, tv::bkDatabase);
    const QString dated = f.backupFolder() + QStringLiteral("/恢复前的数据库-20050301-080000.mdb");
    QVERIFY(QFile::copy(inFolder, dated));
    const QString prints = f.folder() + QStringLiteral("/Print");
    const QString paper = prints + QStringLiteral("/0001-决定书.pdf");
    QVERIFY(QDir().mkpath(prints));
    QVERIFY(QFile::copy(inFolder, paper));
    // The list of backups names them, their paths and dates.
    const QStringList files{f.live(), inFolder, elsewhere, dated, paper, f.ini()};
    for (const QString &file : files)
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
    // A folder's search bits go with its read bits.
    const auto folderMode = [folderBits](int bits) { return mode_t(folderBits | bits | ((bits & 0444) >> 2)); };
    for (const QString &folder : {prints, f.backupFolder()})
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), folderMode(mode)), 0);

    tv::StartupDialogs dialogs;
    dialogs.fatal = [](const QString &) {};
    {
        tv::StartupSequence start(dialogs);
        start.prepareDatabase();
    }
    tv::DbConnection().close();
    for (const QString &file : files)
        QVERIFY2(modeOf(file) == mode_t(expected), qPrintable(file));
    QCOMPARE(modeOf(prints), folderMode(expected));
    QCOMPARE(modeOf(f.backupFolder()), folderMode(expected));
    QCOMPARE(modeOf(f.folder()), dataFolderMode);

    tv::compactDatabase(f.folder());
    QCOMPARE(modeOf(f.live()), mode_t(expected));
}

void TestFileModes::journalsLeftReadOnlyAreWritableAgain_data()
{
    QTest::addColumn<int>("database");
    QTest::addColumn<int>("journals");
    QTest::addColumn<int>("expected");
    QTest::newRow("owner's database writable again") << 0600 << 0400 << 0600;
    QTest::newRow("group's database writable again") << 0660 << 0440 << 0660;
    QTest::newRow("group's database, journals the owner's to read") << 0660 << 0400 << 0660;
    QTest::newRow("database still read-only") << 0400 << 0400 << 0400;
    QTest::newRow("journals readable by every user") << 0640 << 0644 << 0640;
}

// A start on a read-only database file leaves SQLite's journal files with
// its bits, read-only. Once the file may be written again, the next start
// gives them the database's access, so that saves are not refused. (Another
// program keeps the database open, so its journals stay between the
// connections: the last connection to close would remove them.)
void TestFileModes::journalsLeftReadOnlyAreWritableAgain()
{
    QFETCH(int, database);
    QFETCH(int, journals);
    QFETCH(int, expected);
    const OpenUmask umask;
    DataFolderFixture f;
    // Someone who can log in: the start goes on to the login.
    executeOn(f.live(), QStringLiteral("INSERT INTO password (iikg, name) VALUES ('1', '管理员')"));
    tv::Connection other;
    other.open(f.live());
    other.scalar(QStringLiteral("SELECT count(*) FROM sgxxzb"));
    const QStringList files{f.live() + QStringLiteral("-wal"), f.live() + QStringLiteral("-shm")};
    for (const QString &file : files)
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(journals)), 0);
    QCOMPARE(::chmod(QFile::encodeName(f.live()).constData(), mode_t(database)), 0);

    tv::StartupDialogs dialogs;
    QStringList fatal;
    dialogs.fatal = [&fatal](const QString &m) { fatal << m; };
    {
        tv::StartupSequence start(dialogs);
        QVERIFY(start.prepareDatabase());
    }
    tv::DbConnection().close();
    QCOMPARE(fatal, QStringList());
    for (const QString &file : files)
        QVERIFY2(modeOf(file) == mode_t(expected),
                 qPrintable(QStringLiteral("%1: %2").arg(file).arg(modeOf(file), 4, 8, QLatin1Char('0'))));
    other.close();
}

void TestFileModes::backupWindowKeepsItsFolderAndListFromOthers_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("dataFolder");
    QTest::addColumn<int>("folder");   // BackUp as the window makes it
    QTest::addColumn<int>("list");     // dwor.ini
    QTest::newRow("an office's group folder, umask 002") << 002 << 02775 << 02770 << 0660;
    QTest::newRow("umask 022") << 022 << 0755 << 0750 << 0640;
}

// The backup window makes the backup folder and its list of backups when
// they are missing and writes the list at 执行: users outside the owner and
// the group may neither list the folder nor read the list, whose names,
// paths and dates tell of every backup; the group keeps what the umask
// gives it.
void TestFileModes::backupWindowKeepsItsFolderAndListFromOthers()
{
    QFETCH(int, umask);
    QFETCH(int, dataFolder);
    QFETCH(int, folder);
    QFETCH(int, list);
    const OpenUmask mask{mode_t(umask)};
    DataFolderFixture f;
    QCOMPARE(::chmod(QFile::encodeName(f.folder()).constData(), mode_t(dataFolder)), 0);
    QVERIFY(!QFileInfo::exists(f.backupFolder()));
    tv::FrmBackup::setSaveFileChooser([&f](QWidget *, const QString &, const QString &, const QString &) {
        return f.backupFolder() + QStringLiteral("/Bk2004.mdb");
    });
    {
        tv::FrmBackup window;
        window.SSCommand4_Click();   // 新建
        QCOMPARE(modeOf(f.backupFolder()), mode_t(folder));
        QCOMPARE(modeOf(f.ini()), mode_t(list));
        auto *rows = window.findChild<QTreeWidget *>(QStringLiteral("ListView1"));
        QCOMPARE(rows->topLevelItemCount(), 1);
        window.ListView1_Click(rows->topLevelItem(0));
        MessageBoxAnswerer boxes;
        boxes.answer(QMessageBox::Yes);
        window.SSCommand1_Click();   // 执行, 立即执行
        QVERIFY2(boxes.allAnswered(), qPrintable(boxes.failure()));
    }
    tv::FrmBackup::setSaveFileChooser({});
    tv::DbConnection().close();
    QVERIFY(QFileInfo::exists(f.backupFolder() + QStringLiteral("/Bk2004.mdb")));
    QCOMPARE(modeOf(f.backupFolder()), mode_t(folder));
    QCOMPARE(modeOf(f.ini()), mode_t(list));
}

void TestFileModes::lockFilesFollowTheDatabase_data()
{
    QTest::addColumn<int>("database");
    QTest::addColumn<int>("locks");
    QTest::addColumn<int>("expected");
    QTest::newRow("group let write the database after the locks were made") << 0660 << 0640 << 0660;
    QTest::newRow("group's write to the database withdrawn") << 0640 << 0660 << 0640;
    QTest::newRow("locks writable by every user") << 0660 << 0666 << 0660;
    QTest::newRow("owner only") << 0600 << 0640 << 0600;
}

// The lock files every program on the database takes ("-inuse", the
// maintenance lock a compaction or restore takes alone, and the backup
// list's lock a 执行 or 删除 takes alone) may be written by
// whom the database may be written: a start gives them its access, so that
// a colleague the administrator let write the database can lock it too.
void TestFileModes::lockFilesFollowTheDatabase()
{
    QFETCH(int, database);
    QFETCH(int, locks);
    QFETCH(int, expected);
    const OpenUmask umask;
    DataFolderFixture f;
    const QStringList lockFiles{tv::useLockPath(f.live()), tv::data::maintenanceLockPathIn(f.folder()),
                                tv::data::backupListLockPathIn(f.folder())};
    for (const QString &lock : lockFiles) {
        QVERIFY(QDir().mkpath(QFileInfo(lock).absolutePath()));
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(::chmod(QFile::encodeName(lock).constData(), mode_t(locks)), 0);
    }
    QCOMPARE(::chmod(QFile::encodeName(f.live()).constData(), mode_t(database)), 0);

    tv::StartupDialogs dialogs;
    dialogs.fatal = [](const QString &) {};
    {
        tv::StartupSequence start(dialogs);
        start.prepareDatabase();
    }
    tv::DbConnection().close();
    for (const QString &lock : lockFiles)
        QVERIFY2(modeOf(lock) == mode_t(expected), qPrintable(lock));
}

void TestFileModes::linksInTheDataFolderAreNeverFollowed_data()
{
    QTest::addColumn<QString>("link");    // the file of the data folder put there as a link
    QTest::addColumn<bool>("startEnds");  // the start says so; else the work that needs it does
    QTest::newRow("the use lock") << QStringLiteral("inuse") << true;
    QTest::newRow("the write-ahead log") << QStringLiteral("wal") << true;
    QTest::newRow("the maintenance lock") << QStringLiteral("maintenance") << false;
    QTest::newRow("the backup list's lock") << QStringLiteral("list") << false;
}

// In a folder the office's group may write, any member may put a link to
// another file of the owner's where the program keeps a lock file or a
// journal. The owner's start and connection change nothing through it (his
// private file stays his alone, 0600), and where the program cannot work
// without that file it says so, naming the link.
void TestFileModes::linksInTheDataFolderAreNeverFollowed()
{
    QFETCH(QString, link);
    QFETCH(bool, startEnds);
    const OpenUmask umask(002);
    DataFolderFixture f;
    QTemporaryDir home;
    const QString secret = home.filePath(QStringLiteral("私人笔记.txt"));
    {
        QFile file(secret);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("only mine");
    }
    QCOMPARE(::chmod(QFile::encodeName(secret).constData(), 0600), 0);
    QCOMPARE(::chmod(QFile::encodeName(f.live()).constData(), 0660), 0);
    tv::addUser(tv::openDbConnection(), QStringLiteral("1"), QStringLiteral("管理员"), 1, QStringLiteral("x"));
    tv::DbConnection().leave();
    const QString path = link == QLatin1String("inuse")         ? tv::useLockPath(f.live())
                         : link == QLatin1String("wal")         ? f.live() + QStringLiteral("-wal")
                         : link == QLatin1String("maintenance") ? tv::data::maintenanceLockPathIn(f.folder())
                                                                : tv::data::backupListLockPathIn(f.folder());
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile::remove(path);
    QVERIFY(QFile::link(secret, path));

    QString said;
    const bool started = startsUpToTheLogin(&said);
    if (started) {
        // The owner's program connects again, and then needs the file.
        tv::DbConnection().close();
        tv::openDbConnection();
        try {
            if (link == QLatin1String("maintenance"))
                tv::compactDatabase(f.folder());
            else
                backupTo(f, tv::bkDatabase);
        } catch (const tv::DbError &e) {
            said = e.description();
        }
    }
    tv::DbConnection().leave();
    QCOMPARE(started, !startEnds);
    QVERIFY2(said.contains(QStringLiteral("“%1”是一个链接").arg(path)), qPrintable(said));
    QCOMPARE(modeOf(secret), mode_t(0600));
    QFile file(secret);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("only mine"));
}

TV_REGISTER_TEST(TestFileModes)
#include "tst_filemodes.moc"
