#include "common/otherprogram.h"
#include "common/testregistry.h"
#include "maintenance/backupsettings.h"
#include "maintenance/compaction.h"
#include "maintenance/maintenancekit.h"
#include "maintenance/restore.h"
#include "maintenance/runbackup.h"
#include "platform/connection.h"
#include "shell/appstate.h"
#include "shell/datafilemodes.h"

#include <QFile>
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
    const QString lockFile = tv::Connection::useLockPath(f.live());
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
    const QString lockFile = tv::Connection::useLockPath(f.live());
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

TV_REGISTER_TEST(TestDatabasePlace)
#include "tst_databaseplace.moc"
