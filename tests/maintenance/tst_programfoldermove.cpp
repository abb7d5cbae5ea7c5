/*
 * Tests tv::moveProgramData, which moves a build folder's data into a program folder: the
 * database, the BackUp folder, other backups listed in its settings, and the ini files. Each test
 * builds a DataFolderFixture, makes backups with the program's own backup, and may add symbolic
 * links, a pending save, a lock or an injected fault. It then runs the move and checks the outcome
 * and message, where each file now lies, and the Paths that BackupSettings lists from the program
 * folder. Where a move succeeds, restoreEach restores every listed backup. Where a move is
 * refused, the tests check that none of the files they look for reached the program folder and
 * that the build folder's data is unchanged.
 */
#include "common/interruptedsave.h"
#include "common/testregistry.h"
#include "data/maintenancelock.h"
#include "maintenance/backupsettings.h"
#include "maintenance/fileops.h"
#include "maintenance/maintenancekit.h"
#include "maintenance/movebatch.h"
#include "maintenance/programfoldermove.h"
#include "maintenance/restore.h"
#include "maintenance/runbackup.h"
#include "maintenance/sqlitefile.h"
#include "platform/connection.h"
#include "platform/databasefiles.h"
#include "platform/filelock.h"
#include "platform/profile.h"
#include "shell/appstate.h"
#include "shell/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <unistd.h>

using namespace tvtest;
using Outcome = tv::ProgramDataMove::Outcome;

// Registering Outcome lets it serve as a QTest data column and be read back with QFETCH in
// nothingInTheProgramFolderIsReplaced.
Q_DECLARE_METATYPE(Outcome)

namespace {
// Counts the one row that leaveASaveInTheLog inserts, found by its xm value. A count of 1 after
// the move shows the save waiting in the -wal reached the moved database.
const QString kMarkedRow = QStringLiteral("SELECT count(*) FROM sgswryb WHERE xm = '移动前'");

// Gives an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Parent folders are made first. A QVERIFY failure here returns only from this helper, but it
// still marks the test as failed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A folder for the program folder: on another file system when asked (a
// program folder on another disk), else beside the others.
std::unique_ptr<QTemporaryDir> programFolderParent(bool otherFileSystem)
{
    // Without a second file system requested, the folder is an ordinary temporary folder on the
    // default temporary path.
    if (!otherFileSystem)
        return std::make_unique<QTemporaryDir>();
    // The /dev/shm folder counts only if it was created and lies on a different file system from
    // the temporary path. Otherwise the result is nullptr and callers skip the test.
    auto dir = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/tvtest-XXXXXX"));
    if (!dir->isValid() || tv::onSameFileSystem(dir->path(), QDir::tempPath()))
        return nullptr;
    return dir;
}

// A whole-database backup of slot made by the program's own backup.
void backUp(const DataFolderFixture &f, int slot, const QString &target)
{
    // Writes slot into the build folder's list as a whole-database backup and runs the backup. It
    // then closes the program's database connection, so a connection left from the backup does not
    // count as the data being in use.
    QDir().mkpath(QFileInfo(target).absolutePath());
    writeSlot(f.ini(), slot, target, tv::bkDatabase);
    tv::runBackup(f.folder(), slot, tv::bkDatabase);
    tv::DbConnection().close();
}

// A save the program made whose pages still wait in the -wal, as a
// program stopped before it folded them in leaves it.
void leaveASaveInTheLog(const QString &live)
{
    // With WAL on and automatic checkpoints off, the insert stays in the -wal and never reaches
    // the main file. Both files are copied while the connection is still open, because SQLite
    // folds the -wal in and removes it when its last connection closes. The copies are then put
    // back under the live names.
    const QString aside = live + QStringLiteral(".aside");
    {
        tv::SqliteFile db(live, tv::SqliteFile::Mode::ReadWrite);
        db.scalar(QStringLiteral("PRAGMA journal_mode=WAL"));
        db.execute(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
        db.execute(QStringLiteral("INSERT INTO sgswryb (sgbh, xm) VALUES ('200500002', '移动前')"));
        QVERIFY(QFile::copy(live, aside));
        QVERIFY(QFile::copy(live + QStringLiteral("-wal"), aside + QStringLiteral("-wal")));
    }
    tv::removeDatabaseFiles(live);
    QVERIFY(QFile::rename(aside, live));
    QVERIFY(QFile::rename(aside + QStringLiteral("-wal"), live + QStringLiteral("-wal")));
}

// A symbolic link name holding target as written (relative or absolute).
void makeLink(const QString &target, const QString &name)
{
    // The target is stored exactly as given, so a relative target resolves from the folder that
    // holds the link. Zero is the only success result.
    QVERIFY2(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()) == 0,
             qPrintable(name));
}

// The program's globals pointed at the program folder, as a start there does.
void startIn(const QString &folder)
{
    // Points the program's data folder and main connection string at folder, the globals the
    // restore goes by.
    tv::DataFolder = folder;
    tv::MainConnectionString = tv::connectionStringFor(folder);
}

// Every listed backup names a file, and restored in the program folder as a
// start there would, gives back the data backed up.
void restoreEach(const QString &program, const QList<tv::BackupSlot> &listed, const QByteArray &backedUp)
{
    // The live database is the one in the program folder, where startIn has pointed the program.
    const QString live = program + QStringLiteral("/woktsg.mdb");
    startIn(program);
    for (const tv::BackupSlot &slot : listed) {
        QVERIFY2(QFile::exists(slot.path), qPrintable(slot.path));
        tv::openDbConnection();
        tv::restoreWholeDatabase(program, slot.path);
        QCOMPARE(databaseDigest(live), backedUp);
        // After each restore, every row with an even id is deleted, so the next restore has to
        // change the data again. Without this, a restore that did nothing would still match the
        // digest from the previous one.
        executeOn(live, QStringLiteral("DELETE FROM sgdsrb WHERE id % 2 = 0"));
    }
}
} // namespace

class TestProgramFolderMove : public QObject {
    Q_OBJECT
private slots:
    void backupsListedBeforeAreRestoredAfter_data();
    void backupsListedBeforeAreRestoredAfter();
    void backupsUnderALinkedBackUpFollowTheLink_data();
    void backupsUnderALinkedBackUpFollowTheLink();
    void aDotDotInAListedPathClimbsWhereTheSystemClimbs_data();
    void aDotDotInAListedPathClimbsWhereTheSystemClimbs();
    void nothingMovesWhenALinkedBackUpLeadsNowhere_data();
    void nothingMovesWhenALinkedBackUpLeadsNowhere();
    void nothingMovesWhileTheDataIsInUse_data();
    void nothingMovesWhileTheDataIsInUse();
    void settingsMoveWhenTheDatabaseLiesElsewhere();
    void nothingInTheProgramFolderIsReplaced_data();
    void nothingInTheProgramFolderIsReplaced();
    void aFailedCopyLeavesEverythingWhereItWas();
};

// pending is empty for a clean database, "wal" for a save still in the -wal, and "journal" for a
// save cut off with its rollback journal beside the database.
void TestProgramFolderMove::backupsListedBeforeAreRestoredAfter_data()
{
    QTest::addColumn<QString>("buildName");
    QTest::addColumn<QString>("programName");
    QTest::addColumn<bool>("otherFileSystem");
    QTest::addColumn<QString>("pending");   // what a stopped program left beside the database
    QTest::newRow("build folder under a Chinese path") << "文档-build" << "tollvane" << false << "";
    QTest::newRow("program folder with Chinese characters") << "build" << "交通事故" << false << "";
    QTest::newRow("both, program folder on another disk") << "文档" << "交通事故" << true << "";
    QTest::newRow("a save still in the -wal") << "文档" << "交通事故" << false << "wal";
    QTest::newRow("a save still in the -wal, another disk") << "文档" << "交通事故" << true << "wal";
    QTest::newRow("a save cut off") << "文档" << "交通事故" << false << "journal";
    QTest::newRow("a save cut off, another disk") << "文档" << "交通事故" << true << "journal";
}

void TestProgramFolderMove::backupsListedBeforeAreRestoredAfter()
{
    QFETCH(QString, buildName);
    QFETCH(QString, programName);
    QFETCH(bool, otherFileSystem);
    QFETCH(QString, pending);
    const auto parent = programFolderParent(otherFileSystem);
    if (!parent)
        QSKIP("no second file system for a program folder here (/dev/shm)");
    const QString program = parent->path() + u'/' + programName;
    DataFolderFixture build(buildName);
    QTemporaryDir drive;
    // One backup inside BackUp, one in a folder beside the database, and one outside the build
    // folder. All three are taken before the delete below, so each holds the same data and the
    // first one's digest stands for them all.
    const QString inBackUp = build.backupFolder() + QStringLiteral("/备份一.mdb");
    const QString beside = build.folder() + QStringLiteral("/旧备份/备份二.mdb");
    const QString elsewhere = drive.path() + QStringLiteral("/备份三.mdb");
    backUp(build, 1, inBackUp);
    backUp(build, 2, beside);
    backUp(build, 3, elsewhere);
    const QByteArray backedUp = databaseDigest(inBackUp);
    // Changing the live data after the backups means a restore that matches backedUp must have
    // written the file.
    executeOn(build.live(), QStringLiteral("DELETE FROM sgdsrb WHERE id % 3 = 0"));
    QByteArray expected;
    if (pending == QLatin1String("wal")) {
        leaveASaveInTheLog(build.live());
        QVERIFY(QFileInfo(build.live() + QStringLiteral("-wal")).size() > 0);
    } else if (pending == QLatin1String("journal")) {
        // expected is taken before the cut-off save, so after the move the database must equal its
        // state before that save, with the cut-off save rolled back. cutOffASave returns an empty
        // string when it succeeds.
        expected = databaseDigest(build.live());
        QCOMPARE(cutOffASave(build.live(), QStringLiteral("DELETE FROM sgdsrb; DELETE FROM sgswryb")), QString());
        QVERIFY(saveCutOffPending(build.live()));
    }

    const tv::ProgramDataMove move = tv::moveProgramData(build.folder(), program);
    QCOMPARE(move.outcome, Outcome::Moved);
    QVERIFY(!move.message.isEmpty());

    // Every backup listed before is listed, where its file now lies.
    const QList<tv::BackupSlot> listed = tv::BackupSettings(program).listedSlots(true);
    // Paths in the build folder now name the program folder. The Path outside it is kept exactly
    // as written, and a slot's name is unchanged.
    QCOMPARE(listed.size(), 3);
    QVERIFY(tv::samePath(listed.at(0).path, program + QStringLiteral("/BackUp/备份一.mdb")));
    QVERIFY(tv::samePath(listed.at(1).path, program + QStringLiteral("/旧备份/备份二.mdb")));
    QCOMPARE(listed.at(2).path, elsewhere);
    QCOMPARE(listed.at(0).name, QStringLiteral("备份一"));

    const QString live = program + QStringLiteral("/woktsg.mdb");
    // Nothing is left behind: the database, BackUp and the folder beside them have all left the
    // build folder.
    QVERIFY(!QFile::exists(build.live()));
    QVERIFY(!QFile::exists(build.backupFolder()));
    QVERIFY(!QFile::exists(beside));
    QVERIFY(passesIntegrityCheck(live));
    if (pending == QLatin1String("wal"))
        QCOMPARE(tv::SqliteFile(live, tv::SqliteFile::Mode::ReadOnly).scalar(kMarkedRow).toInt(), 1);
    if (pending == QLatin1String("journal"))
        QCOMPARE(databaseDigest(live), expected);
    // Any journal left beside the moved database must be empty, so opening it cannot roll anything
    // back.
    QVERIFY(!QFile::exists(live + QStringLiteral("-journal")) || QFileInfo(live + QStringLiteral("-journal")).size() == 0);

    restoreEach(program, listed, backedUp);
}

// link is the link below the build folder, and it may sit inside BackUp. The other three columns
// choose a relative target, a program folder on another disk, and a build folder given to the move
// through a link.
void TestProgramFolderMove::backupsUnderALinkedBackUpFollowTheLink_data()
{
    QTest::addColumn<QString>("link");           // the link below the build folder
    QTest::addColumn<bool>("relativeLink");      // its target written relative to its folder
    QTest::addColumn<bool>("otherFileSystem");   // the program folder on another disk
    QTest::addColumn<bool>("buildThroughLink");  // the build folder named to the move through a link
    QTest::newRow("BackUp a link to another folder") << "BackUp" << false << false << false;
    QTest::newRow("BackUp a relative link") << "BackUp" << true << false << false;
    QTest::newRow("program folder on another disk") << "BackUp" << false << true << false;
    QTest::newRow("a relative link, program folder on another disk") << "BackUp" << true << true << false;
    QTest::newRow("build folder reached through a link") << "BackUp" << false << false << true;
    QTest::newRow("build folder reached through a link, another disk") << "BackUp" << true << true << true;
    QTest::newRow("a link inside BackUp") << "BackUp/外 盘" << false << false << false;
    QTest::newRow("a link inside BackUp, another disk") << "BackUp/外 盘" << false << true << false;
}

// Backups in a folder a link below the build folder leads to (another
// disk) stay there; the link moves as a link, and the Paths listed through
// it follow it.
void TestProgramFolderMove::backupsUnderALinkedBackUpFollowTheLink()
{
    QFETCH(QString, link);
    QFETCH(bool, relativeLink);
    QFETCH(bool, otherFileSystem);
    QFETCH(bool, buildThroughLink);
    const auto parent = programFolderParent(otherFileSystem);
    if (!parent)
        QSKIP("no second file system for a program folder here (/dev/shm)");
    const QString program = parent->path() + QStringLiteral("/交通事故");
    DataFolderFixture build(QStringLiteral("文档 build"));
    QTemporaryDir drive(QDir::tempPath() + QStringLiteral("/备份盘-XXXXXX"));
    const QString backups = drive.path() + QStringLiteral("/交通 备份");
    QVERIFY(QDir().mkpath(backups));
    const QString linkName = build.folder() + u'/' + link;
    QVERIFY(QDir().mkpath(QFileInfo(linkName).absolutePath()));
    // A relative target is worked out from the folder that holds the link, the folder a relative
    // symbolic link resolves from.
    makeLink(relativeLink ? QFileInfo(linkName).absoluteDir().relativeFilePath(backups) : backups, linkName);
    QTemporaryDir entrance;
    // When buildThroughLink is set, the move is given a link to the build folder instead of the
    // build folder itself.
    const QString given = buildThroughLink ? entrance.path() + QStringLiteral("/入口") : build.folder();
    if (buildThroughLink)
        makeLink(build.folder(), given);

    // As listed: through the link as the move is given the folder, through
    // it at the folder's real place, at the real place the link leads to,
    // beside the data, and out of the folder the link leads to.
    backUp(build, 1, given + u'/' + link + QStringLiteral("/备份 一.mdb"));
    backUp(build, 2, build.folder() + u'/' + link + QStringLiteral("/备份二.mdb"));
    backUp(build, 3, backups + QStringLiteral("/备份三.mdb"));
    backUp(build, 4, given + QStringLiteral("/旧备份/备份四.mdb"));
    // Slot 5 climbs out of the link with `..`. The link resolves to the backups folder, so the
    // file lies in the drive folder above it.
    backUp(build, 5, given + u'/' + link + QStringLiteral("/../备份五.mdb"));
    // Slot 1 is written through the link, so its file lies in the backups folder, and its digest
    // stands for every slot.
    const QByteArray backedUp = databaseDigest(backups + QStringLiteral("/备份 一.mdb"));
    executeOn(build.live(), QStringLiteral("DELETE FROM sgdsrb WHERE id % 3 = 0"));

    const tv::ProgramDataMove move = tv::moveProgramData(given, program);
    QVERIFY2(move.outcome == Outcome::Moved, qPrintable(move.message));

    // The link moved as a link and still leads to the backups, which stayed.
    const QFileInfo movedLink(program + u'/' + link);
    // The moved link must still resolve to the backups folder. The old link and the build folder's
    // BackUp must both be gone, and the backup file must still lie where it was.
    QVERIFY(movedLink.isSymLink());
    QCOMPARE(movedLink.canonicalFilePath(), QFileInfo(backups).canonicalFilePath());
    QVERIFY(!QFileInfo(linkName).isSymLink() && !QFile::exists(build.backupFolder()));
    QVERIFY(QFile::exists(backups + QStringLiteral("/备份 一.mdb")));

    // The listed Paths are compared against the program folder's canonical form, which they are
    // expected to use.
    const QString home = tv::canonicalPath(program);
    const QList<tv::BackupSlot> listed = tv::BackupSettings(program).listedSlots(true);
    QCOMPARE(listed.size(), 5);
    QCOMPARE(listed.at(0).path, home + u'/' + link + QStringLiteral("/备份 一.mdb"));
    QCOMPARE(listed.at(1).path, home + u'/' + link + QStringLiteral("/备份二.mdb"));
    // A Path that named the real folder directly is left unchanged.
    QCOMPARE(listed.at(2).path, backups + QStringLiteral("/备份三.mdb"));
    QCOMPARE(listed.at(3).path, home + QStringLiteral("/旧备份/备份四.mdb"));
    // The way through the build folder is gone: the Path names where it led.
    QCOMPARE(listed.at(4).path, tv::canonicalPath(drive.path()) + QStringLiteral("/备份五.mdb"));

    restoreEach(program, listed, backedUp);
}

void TestProgramFolderMove::aDotDotInAListedPathClimbsWhereTheSystemClimbs_data()
{
    // Placeholders in braces stand for the build folder, the drive folder and the program folder,
    // and place replaces them with real paths.
    QTest::addColumn<QString>("link");        // a link below the build folder; none when empty
    QTest::addColumn<QString>("leadsTo");     // the folder it leads to
    QTest::addColumn<bool>("relativeLink");   // its target written relative to its folder
    QTest::addColumn<QString>("listed");      // the Path, below the build folder
    QTest::addColumn<QString>("lies");        // where the backup lies; empty: the link leads nowhere
    QTest::addColumn<QString>("after");       // the Path after the move
    const QString listed = QStringLiteral("外部/../BackUp/备份.mdb");
    // The link leads to {drive}/深/外部, so `外部/..` is {drive}/深 and the backup lies at
    // {drive}/深/BackUp. Such a Path is kept exactly as written.
    QTest::newRow("a link that leads outside")
        << "外部" << "{drive}/深/外部" << false << listed << "{drive}/深/BackUp/备份.mdb" << "{build}/" + listed;
    QTest::newRow("a relative link that leads outside")
        << "外部" << "{drive}/深/外部" << true << listed << "{drive}/深/BackUp/备份.mdb" << "{build}/" + listed;
    // Here `..` lands in {build}/BackUp/旧电脑, so the backup lies inside the moving BackUp, and the
    // Path follows it to {program}/BackUp/旧电脑/BackUp.
    QTest::newRow("a link into a folder that moves")
        << "外部" << "{build}/BackUp/旧电脑/导出" << true << listed << "{build}/BackUp/旧电脑/BackUp/备份.mdb"
        << "{program}/BackUp/旧电脑/BackUp/备份.mdb";
    QTest::newRow("a link into a folder that stays")
        << "外部" << "{build}/旧备份/导出" << false << listed << "{build}/旧备份/BackUp/备份.mdb"
        << "{program}/旧备份/BackUp/备份.mdb";
    QTest::newRow("a link that leads nowhere")
        << "外部" << "{drive}/没有接上/外部" << false << listed << "" << "{build}/" + listed;
    // Without a link, `旧备份/..` is the build folder itself, so the Path names the build folder's
    // BackUp and follows it into the program folder.
    QTest::newRow("a folder, no link")
        << "" << "" << false << "旧备份/../BackUp/备份.mdb" << "{build}/BackUp/备份.mdb" << "{program}/BackUp/备份.mdb";
}

// A `..` after a link leaves the folder the link leads to, as it does when
// the file is opened: the slot keeps naming the backup it named, never the
// one the Path's letters would name in BackUp.
void TestProgramFolderMove::aDotDotInAListedPathClimbsWhereTheSystemClimbs()
{
    QFETCH(QString, link);
    QFETCH(QString, leadsTo);
    QFETCH(bool, relativeLink);
    QFETCH(QString, listed);
    QFETCH(QString, lies);
    QFETCH(QString, after);
    DataFolderFixture build(QStringLiteral("文档 build"));
    QTemporaryDir drive(QDir::tempPath() + QStringLiteral("/备份盘-XXXXXX"));
    QTemporaryDir parent;
    const QString program = parent.path() + QStringLiteral("/交通事故");
    // {program} is built from the canonical parent, so it compares equal to the canonical Paths
    // that BackupSettings lists.
    const auto place = [&](QString path) {
        return path.replace(QStringLiteral("{build}"), build.folder())
            .replace(QStringLiteral("{drive}"), drive.path())
            .replace(QStringLiteral("{program}"), tv::canonicalPath(parent.path()) + QStringLiteral("/交通事故"));
    };
    // 旧备份 must exist for the no-link row's Path to climb out of it.
    QVERIFY(QDir().mkpath(build.folder() + QStringLiteral("/旧备份")));
    if (!link.isEmpty()) {
        // When lies is empty, the target is never made, so the link leads nowhere.
        if (!lies.isEmpty())
            QVERIFY(QDir().mkpath(place(leadsTo)));
        makeLink(relativeLink ? QDir(build.folder()).relativeFilePath(place(leadsTo)) : place(leadsTo),
                 build.folder() + u'/' + link);
    }
    const QString spelled = build.folder() + u'/' + listed;
    QByteArray backedUp;
    if (lies.isEmpty()) {
        // With nowhere to write a backup, the slot is only entered into the list.
        writeSlot(build.ini(), 1, spelled, tv::bkDatabase);
    } else {
        QVERIFY(QDir().mkpath(QFileInfo(place(lies)).absolutePath()));
        backUp(build, 1, spelled);
        backedUp = databaseDigest(place(lies));
        QVERIFY(!backedUp.isEmpty());
    }
    // Another backup, of other data, where the Path's letters lead.
    executeOn(build.live(), QStringLiteral("DELETE FROM sgdsrb WHERE id % 3 = 0"));
    // A second backup of different data at the place the Path's letters lead to, if `..` cancelled
    // the link's name. If the first slot restored this file, the digests would differ. It is
    // skipped when both name the same file, as in the no-link row.
    const QString byLetters = build.backupFolder() + QStringLiteral("/备份.mdb");
    if (!tv::samePath(place(lies), byLetters))
        backUp(build, 2, byLetters);

    const tv::ProgramDataMove move = tv::moveProgramData(build.folder(), program);
    QVERIFY2(move.outcome == Outcome::Moved, qPrintable(move.message));

    const QList<tv::BackupSlot> listedNow = tv::BackupSettings(program).listedSlots(true);
    QVERIFY(!listedNow.isEmpty());
    QCOMPARE(listedNow.first().path, place(after));
    // Only rows whose backup exists can be restored.
    if (!lies.isEmpty())
        restoreEach(program, {listedNow.first()}, backedUp);
}

void TestProgramFolderMove::nothingMovesWhenALinkedBackUpLeadsNowhere_data()
{
    QTest::addColumn<QString>("link");     // the link below the build folder that leads nowhere
    QTest::addColumn<QString>("listed");   // a Path of the list, below the build folder
    // With BackUp itself as the broken link, the list cannot be read. With a link inside BackUp,
    // the Path climbs out of a folder that cannot be found.
    QTest::newRow("BackUp itself") << "BackUp" << "";
    QTest::newRow("a link inside BackUp, a Path climbing out of it")
        << "BackUp/外 盘" << "BackUp/外 盘/../备份.mdb";
}

// A link to a disk that is not there: the list cannot be read, or a Path
// runs out of the link to where nobody can tell; nothing moves, and the
// message says what to do.
void TestProgramFolderMove::nothingMovesWhenALinkedBackUpLeadsNowhere()
{
    QFETCH(QString, link);
    QFETCH(QString, listed);
    DataFolderFixture build(QStringLiteral("文档"));
    QTemporaryDir parent;
    const QString program = parent.path() + QStringLiteral("/交通事故");
    // Never created, so the link made from it leads nowhere.
    const QString unplugged = parent.path() + QStringLiteral("/没有接上的磁盘/备份");
    const QString linkName = build.folder() + u'/' + link;
    QVERIFY(QDir().mkpath(QFileInfo(linkName).absolutePath()));
    makeLink(unplugged, linkName);
    if (!listed.isEmpty())
        writeSlot(build.ini(), 1, build.folder() + u'/' + listed, tv::bkDatabase);
    const QByteArray data = databaseDigest(build.live());

    const tv::ProgramDataMove move = tv::moveProgramData(build.folder(), program);
    QCOMPARE(move.outcome, Outcome::Refused);
    QVERIFY2(move.message.contains(QStringLiteral("请接上那个磁盘")), qPrintable(move.message));
    QVERIFY2(move.message.contains(unplugged), qPrintable(move.message));
    // The program folder must hold nothing; a folder that was never made also lists empty.
    QCOMPARE(QDir(program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList());
    QCOMPARE(databaseDigest(build.live()), data);
    // The broken link stays in the build folder as it was.
    QVERIFY(QFileInfo(linkName).isSymLink());
}

// Three ways the data shows it is in use: an open connection, a shared use lock with no
// connection, and a maintenance lock. Each row gives the reason the message must contain.
void TestProgramFolderMove::nothingMovesWhileTheDataIsInUse_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a program has the database open")
        << "connection" << QStringLiteral("数据库正被其他程序使用");
    QTest::newRow("an idle program on a share shows only its use lock")
        << "use lock" << QStringLiteral("数据库正被其他程序使用");
    QTest::newRow("a program compacts or restores it")
        << "maintenance" << QStringLiteral("另一个程序正在压缩或恢复数据库");
}

void TestProgramFolderMove::nothingMovesWhileTheDataIsInUse()
{
    QFETCH(QString, holder);
    QFETCH(QString, reason);
    DataFolderFixture build(QStringLiteral("文档"));
    QTemporaryDir parent;
    const QString program = parent.path() + QStringLiteral("/交通事故");
    backUp(build, 1, build.backupFolder() + QStringLiteral("/备份一.mdb"));
    // Start-up settings are put in the build folder, so the test can check that they, too, stay
    // where they were.
    writeFile(build.folder() + QStringLiteral("/QRNJDC.ini"), "[Server]\r\nQmbyh=0\r\n");
    const QByteArray list = contents(build.ini());
    const QByteArray data = databaseDigest(build.live());

    // Stands for the program started from the build folder before its
    // executable was linked anew: only the data show it is still there.
    tv::Connection connection;
    // The optional holders keep their lock until the end of the test, past the move.
    std::optional<tv::FileLock> useLock;
    std::optional<tv::data::MaintenanceLock> maintenance;
    if (holder == QLatin1String("connection"))
        connection.open(build.live());
    else if (holder == QLatin1String("use lock"))
        useLock.emplace(tv::useLockPath(build.live()), tv::FileLock::Kind::Shared, true, 0600);
    else
        maintenance.emplace(build.folder(), tv::data::MaintenanceLock::Kind::Maintain);

    const tv::ProgramDataMove move = tv::moveProgramData(build.folder(), program);
    QCOMPARE(move.outcome, Outcome::Refused);
    QVERIFY2(move.message.contains(reason), qPrintable(move.message));
    // Closed before the digest is read, so the check sees the file without the test's own
    // connection open on it.
    connection.close();
    for (const QString &name : {QStringLiteral("woktsg.mdb"), QStringLiteral("BackUp"), QStringLiteral("QRNJDC.ini")})
        QVERIFY2(!QFile::exists(program + u'/' + name), qPrintable(name));
    QCOMPARE(databaseDigest(build.live()), data);
    QCOMPARE(contents(build.ini()), list);
    QVERIFY(QFile::exists(build.backupFolder() + QStringLiteral("/备份一.mdb")));
    QVERIFY(QFile::exists(build.folder() + QStringLiteral("/QRNJDC.ini")));
}

void TestProgramFolderMove::settingsMoveWhenTheDatabaseLiesElsewhere()
{
    // The build folder holds no database. Its start-up settings point QmbPath at the shared
    // fixture's folder, and only the two ini files can move.
    QTemporaryDir build(QDir::tempPath() + QStringLiteral("/文档-XXXXXX"));
    QTemporaryDir parent;
    const QString program = parent.path() + QStringLiteral("/交通事故");
    DataFolderFixture shared(QStringLiteral("共享数据"));   // the database on a share
    const QString startup = build.path() + QStringLiteral("/QRNJDC.ini");
    tv::writeProfileString(startup, QStringLiteral("Server"), QStringLiteral("Qmbyh"), QStringLiteral("1"));
    tv::writeProfileString(startup, QStringLiteral("Server"), QStringLiteral("QmbPath"), shared.folder());
    writeFile(build.path() + QStringLiteral("/jdcDwor.ini"), "[frmSgcx]\r\nWidth0=1200\r\n");
    const QByteArray startupBytes = contents(startup);
    const QByteArray layout = contents(build.path() + QStringLiteral("/jdcDwor.ini"));
    const QByteArray data = databaseDigest(shared.live());

    const tv::ProgramDataMove move = tv::moveProgramData(build.path(), program);
    QCOMPARE(move.outcome, Outcome::Moved);
    QCOMPARE(contents(program + QStringLiteral("/QRNJDC.ini")), startupBytes);
    QCOMPARE(contents(program + QStringLiteral("/jdcDwor.ini")), layout);
    // The build folder ends empty, and the program folder holds exactly the two ini files with
    // their bytes unchanged. The settings read from the program folder still give the shared
    // folder, and the shared database is untouched.
    QVERIFY(QDir(build.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    QCOMPARE(QDir(program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
             QStringList({QStringLiteral("QRNJDC.ini"), QStringLiteral("jdcDwor.ini")}));
    QCOMPARE(tv::readStartupSettings(program).dataFolder, shared.folder());
    QCOMPARE(databaseDigest(shared.live()), data);
}

void TestProgramFolderMove::nothingInTheProgramFolderIsReplaced_data()
{
    // ownFile is a file the program folder already holds. A database, a journal or a BackUp folder
    // there stops the whole move. Start-up settings of its own only keep the build folder's
    // settings from replacing them.
    QTest::addColumn<QString>("ownFile");   // what the program folder holds already
    QTest::addColumn<QString>("named");     // what the message names
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("a database of its own") << "woktsg.mdb" << "woktsg.mdb" << Outcome::NothingToMove;
    QTest::newRow("a journal a save left there")
        << "woktsg.mdb-journal" << "woktsg.mdb-journal" << Outcome::NothingToMove;
    QTest::newRow("a backup folder of its own") << "BackUp/dwor.ini" << "BackUp" << Outcome::NothingToMove;
    QTest::newRow("start-up settings of its own") << "QRNJDC.ini" << "QRNJDC.ini" << Outcome::Moved;
}

void TestProgramFolderMove::nothingInTheProgramFolderIsReplaced()
{
    QFETCH(QString, ownFile);
    QFETCH(QString, named);
    QFETCH(Outcome, outcome);
    const bool databaseMoves = outcome == Outcome::Moved;
    DataFolderFixture build(QStringLiteral("文档"));
    // Unlike the other tests, the program folder already exists, holding the file each row puts
    // there.
    QTemporaryDir program(QDir::tempPath() + QStringLiteral("/交通事故-XXXXXX"));
    backUp(build, 1, build.backupFolder() + QStringLiteral("/备份一.mdb"));
    writeFile(build.folder() + QStringLiteral("/QRNJDC.ini"), "[Server]\r\nQmbyh=0\r\n");
    const QString own = program.path() + u'/' + ownFile;
    writeFile(own, "程序文件夹自己的文件");
    const QByteArray data = databaseDigest(build.live());

    const tv::ProgramDataMove move = tv::moveProgramData(build.folder(), program.path());
    QCOMPARE(move.outcome, outcome);
    QVERIFY2(move.message.contains(named), qPrintable(move.message));
    QCOMPARE(contents(own), QByteArray("程序文件夹自己的文件"));
    QCOMPARE(QFile::exists(build.live()), !databaseMoves);
    // The digest is read wherever the database should be after the move: the program folder when
    // it moved, the build folder when nothing moved.
    QCOMPARE(databaseDigest(databaseMoves ? program.path() + QStringLiteral("/woktsg.mdb") : build.live()), data);
    // The build folder's start-up settings stay: with its database, or
    // beside those of the program folder.
    QVERIFY(QFile::exists(build.folder() + QStringLiteral("/QRNJDC.ini")));
}

void TestProgramFolderMove::aFailedCopyLeavesEverythingWhereItWas()
{
    // The fault needs the copy to go to another file system, so the test is skipped when /dev/shm
    // is not one.
    const auto parent = programFolderParent(true);
    if (!parent)
        QSKIP("no second file system for a program folder here (/dev/shm)");
    const QString program = parent->path() + QStringLiteral("/交通事故");
    DataFolderFixture build(QStringLiteral("文档"));
    backUp(build, 1, build.backupFolder() + QStringLiteral("/备份一.mdb"));
    backUp(build, 2, build.folder() + QStringLiteral("/旧备份/备份二.mdb"));
    writeFile(build.folder() + QStringLiteral("/jdcDwor.ini"), "[frmSgcx]\r\nWidth0=1200\r\n");
    const QByteArray list = contents(build.ini());
    const QByteArray data = databaseDigest(build.live());
    // The other disk fills up as the database's copy is checked.
    injectFault(tv::MaintenanceStep::CheckCopy, Fault::Fail);

    const tv::ProgramDataMove move = tv::moveProgramData(build.folder(), program);
    QCOMPARE(move.outcome, Outcome::Refused);
    // A refused copy must leave the program folder empty, with nothing half copied left behind.
    // The build folder's database, list, backups and layout file stay as they were.
    QCOMPARE(QDir(program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    QCOMPARE(databaseDigest(build.live()), data);
    QCOMPARE(contents(build.ini()), list);
    QVERIFY(QFile::exists(build.folder() + QStringLiteral("/旧备份/备份二.mdb")));
    QVERIFY(QFile::exists(build.folder() + QStringLiteral("/jdcDwor.ini")));
}

TV_REGISTER_TEST(TestProgramFolderMove)
#include "tst_programfoldermove.moc"
