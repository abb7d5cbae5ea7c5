#include "common/interruptedsave.h"
#include "common/msgboxhelper.h"
#include "common/otherprogram.h"
#include "common/testregistry.h"
#include "shellenv.h"

#include "platform/cp936.h"
#include "platform/databasefiles.h"
#include "shell/backupschedule.h"
#include "shell/errorhelpers.h"
#include "shell/frmfirstuser.h"
#include "shell/frmlogina.h"
#include "shell/frmmain.h"
#include "shell/frmmessage.h"
#include "shell/startup.h"
#include "shell/waithelpers.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sched.h>
#include <grp.h>
#include <pwd.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tv;
using tvtest::asColleague;

namespace {
FirstUserInput admin()
{
    FirstUserInput in;
    in.iikg = QStringLiteral("1");
    in.name = QStringLiteral("管理员");
    in.sgroup = 1;
    in.password = in.confirmation = QStringLiteral("Ab-12");
    return in;
}

// Dialogs that note what was asked and answer as told.
struct ScriptedDialogs {
    std::optional<FirstUserInput> firstUser = admin();
    bool loginOk = true;
    int loginGroup = 1;
    int firstUserAsked = 0;
    int loginShown = 0;
    QStringList fatal;

    StartupDialogs dialogs()
    {
        StartupDialogs d;
        d.askFirstUser = [this] {
            ++firstUserAsked;
            return firstUser;
        };
        d.login = [this] {
            ++loginShown;
            if (loginOk) {
                CurrentUserName = QStringLiteral("管理员");
                CurrentUserGroup = loginGroup;
            }
            return loginOk;
        };
        d.fatal = [this](const QString &m) { fatal << m; };
        return d;
    }
};

// A start that must end before anyone is asked for a user or a login, with
// one message ending "程序将退出。", which it gives.
void runStartThatEnds(ScriptedDialogs &script, QString *message)
{
    StartupSequence start(script.dialogs());
    QVERIFY(!start.run());
    QCOMPARE(script.firstUserAsked, 0);
    QCOMPARE(script.loginShown, 0);
    QCOMPARE(script.fatal.size(), 1);
    QVERIFY2(script.fatal.first().endsWith(QStringLiteral("程序将退出。")), qPrintable(script.fatal.first()));
    *message = script.fatal.first();
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// The folder a new process of this test program starts on without /proc
// (accessChangedWithoutProc); what it says goes into "said.txt" there.
constexpr char kStartWithoutProc[] = "TOLLVANE_TEST_START_WITHOUT_PROC";

// Starts this test program's running test row anew in a process with a
// mount namespace of its own where /proc is an empty folder, under umask
// mask, on folder, as the user `user` of group `group` (0: the superuser);
// what that start said, or why it could not be run.
QString runWithoutProc(const QString &folder, mode_t mask, uid_t user = 0, gid_t group = 0)
{
    const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray row = QByteArray(QTest::currentTestFunction()) + ':' + QTest::currentDataTag();
    const QByteArray variable = QByteArray(kStartWithoutProc) + '=' + QFile::encodeName(folder);
    std::vector<QByteArray> environment{variable};
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, kStartWithoutProc, std::strlen(kStartWithoutProc)) != 0)
            environment.emplace_back(*e);
    std::vector<char *> envp;
    for (QByteArray &e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    QByteArray className("StartupTest");
    QByteArray rowName = row;
    QByteArray program = self;
    char *argv[] = {program.data(), className.data(), rowName.data(), nullptr};
    const QString said = QDir(folder).filePath(QStringLiteral("said.txt"));
    QFile::remove(said);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
            ::_exit(3);
        if (user != 0 && (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0))
            ::_exit(5);
        ::umask(mask);
        // Its own report of the test row is not this run's.
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execve(argv[0], argv, envp.data());
        ::_exit(4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
        return QStringLiteral("no mount namespace here");
    if (WIFEXITED(status) && WEXITSTATUS(status) == 5)
        return QStringLiteral("could not become user %1").arg(user);
    QFile file(said);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the new process said nothing (status %1)").arg(status);
    return QString::fromUtf8(file.readAll());
}

// In that process: the start up to the login on folder.
void startWithoutProc(const QString &folder)
{
    QString said;
    if (QFile::exists(QStringLiteral("/proc/self/status"))) {
        said = QStringLiteral("/proc is still there");
    } else {
        resetAppState();
        setProgramFolder(folder);
        setUserStoreFile(QDir(folder).filePath(QStringLiteral("user.ini")));
        setPasswordHashCost({crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN});
        LoadSettings();
        ScriptedDialogs script;
        StartupSequence start(script.dialogs());
        said = start.prepareDatabase() ? QStringLiteral("started") : script.fatal.join(u'|');
        DbConnection().leave();
    }
    QFile file(QDir(folder).filePath(QStringLiteral("said.txt")));
    if (file.open(QIODevice::WriteOnly))
        file.write(said.toUtf8());
}
} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        setScheduledBackupRunner({});
        HideWait();
    }

    // A first start with the real windows: no database yet, the first user
    // is asked for, then logs in with the number.
    void firstStartWithRealWindows()
    {
        tvtest::ShellEnv env;
        auto first = tvtest::ModalWidgetHandler::forClass<FrmFirstUser>([](FrmFirstUser *d) {
            d->findChild<QLineEdit *>(QStringLiteral("Text1(0)"))->setText(QStringLiteral("007"));
            d->findChild<QLineEdit *>(QStringLiteral("Text1(1)"))->setText(QStringLiteral("管理员"));
            d->findChild<QSpinBox *>(QStringLiteral("Text1(2)"))->setValue(3);
            d->findChild<QLineEdit *>(QStringLiteral("Text1(3)"))->setText(QStringLiteral("Ab-12"));
            d->findChild<QLineEdit *>(QStringLiteral("Text1(4)"))->setText(QStringLiteral("Ab-12"));
            d->SSCommand1_Click();
        });
        auto login = tvtest::ModalWidgetHandler::forClass<Frmlogina>([](Frmlogina *w) {
            w->Text1()->setText(QStringLiteral("007"));
            w->Text1_LostFocus();
            w->txtPassword()->setText(QStringLiteral("Ab-12"));
            w->SSCommand1_Click();
        });
        StartupSequence start;
        QVERIFY(start.run());
        QVERIFY(first->done());
        QVERIFY(login->done());

        QVERIFY(QFileInfo::exists(env.path(QStringLiteral("woktsg.mdb"))));
        QCOMPARE(CurrentUserId, QStringLiteral("007"));
        QCOMPARE(CurrentUserName, QStringLiteral("管理员"));
        QCOMPARE(CurrentUserGroup, 3);
        const QString word =
            DbConnection().scalar(QStringLiteral("SELECT word FROM password WHERE iikg='007'")).toString();
        QVERIFY(word.startsWith(QStringLiteral("$argon2id$")));

        QCOMPARE(UnitName, QStringLiteral("某市公安局交通警察支队"));
        QCOMPARE(CountyName, QStringLiteral("某某县"));
        QCOMPARE(MarginRecordset().recordCount(), 1);
        QVERIFY(MarginRecordset().isDetached());
        QVERIFY(start.mainWindow()->isVisible());
        QVERIFY(start.mainWindow()->windowState() & Qt::WindowMaximized);
        QCOMPARE(MainForm, start.mainWindow());
        QVERIFY(!waitWindow());
        QVERIFY(!isHourglassPointer());
    }

    // Nothing is stored when the start ends early: no database file when the
    // first user is not given, no counters and no backup when the login is
    // given up.
    void endsEarlyWithNothingStored_data()
    {
        QTest::addColumn<bool>("databaseExists");
        QTest::addColumn<bool>("giveFirstUser");
        QTest::addColumn<bool>("loginOk");
        QTest::newRow("first user cancelled, new database") << false << false << true;
        QTest::newRow("login given up") << true << true << false;
    }
    void endsEarlyWithNothingStored()
    {
        QFETCH(bool, databaseExists);
        QFETCH(bool, giveFirstUser);
        QFETCH(bool, loginOk);
        tvtest::ShellEnv env;
        if (databaseExists) {
            Connection &db = env.makeDatabase();
            if (giveFirstUser)   // a user exists already: only the login is left
                addUser(db, QStringLiteral("1"), QStringLiteral("管理员"), 1, QStringLiteral("x"));
            resetAppState();
        }
        env.writeFile(QStringLiteral("BackUp/dwor.ini"),
                      QStringLiteral("[DateBaseBackup]\nBackupKey=2\nBackupIndex=1\n"));
        int backups = 0;
        setScheduledBackupRunner([&](int, int) { ++backups; });
        ScriptedDialogs script;
        if (!giveFirstUser)
            script.firstUser.reset();
        script.loginOk = loginOk;

        StartupSequence start(script.dialogs());
        QVERIFY(!start.run());
        QCOMPARE(script.firstUserAsked, databaseExists ? 0 : 1);
        QVERIFY(script.fatal.isEmpty());
        QCOMPARE(QFileInfo::exists(env.path(QStringLiteral("woktsg.mdb"))), databaseExists);
        QCOMPARE(backups, 0);
        QVERIFY(!waitWindow());
        QCOMPARE(getSetting(kSettingsSection, kCompactsKey), QString());
        QCOMPARE(getSetting(kSettingsSection, kWadclongKey), QString());
        QVERIFY(!start.mainWindow()->isVisible());
        if (databaseExists)
            QCOMPARE(openDbConnection().scalar(QStringLiteral("SELECT COUNT(*) FROM password")).toInt(), 1);
    }

    // An existing database whose users are all gone is never handed to
    // whoever is at the keyboard: a message, and the program ends.
    void existingDatabaseWithoutUsers()
    {
        tvtest::ShellEnv env;
        env.makeDatabase().execute(QStringLiteral("INSERT INTO sgxxzb (sgbh) VALUES ('202300001')"));
        resetAppState();
        const QByteArray before = readAll(env.path(QStringLiteral("woktsg.mdb")));
        ScriptedDialogs script;
        QString message;
        runStartThatEnds(script, &message);
        QVERIFY2(message.startsWith(QStringLiteral("数据库中没有任何用户，无法登录：")), qPrintable(message));
        resetAppState();
        QCOMPARE(readAll(env.path(QStringLiteral("woktsg.mdb"))), before);
    }

    // Another program's SQLite file under the name woktsg.mdb is not made
    // into ours: the start says whose it is not and ends, the file unchanged,
    // whatever version stamp it carries, also when one of its tables is
    // named like ours (or is a stray copy of our case table).
    void foreignDatabaseIsLeftAlone_data()
    {
        QTest::addColumn<int>("stamp");
        QTest::addColumn<QString>("namedLikeOurs");   // a table of ours beside its own; empty: none
        QTest::newRow("no version stamp") << 0 << QString();
        QTest::newRow("stamped like ours") << data::schemaVersion() << QString();
        QTest::newRow("our case table beside its own, no stamp") << 0 << "sgxxzb (sgbh TEXT, sgdd TEXT)";
        QTest::newRow("a user table named like ours, no stamp") << 0 << "password (name TEXT, word TEXT)";
        QTest::newRow("our party table beside its own, stamped 3") << 3 << "sgdsrb (sgbh TEXT, xm TEXT)";
    }
    void foreignDatabaseIsLeftAlone()
    {
        QFETCH(int, stamp);
        QFETCH(QString, namedLikeOurs);
        tvtest::ShellEnv env;
        const QString path = env.path(QStringLiteral("woktsg.mdb"));
        {
            Connection other;
            other.open(QStringLiteral("Data Source=") + path);
            other.execute(QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"));
            if (!namedLikeOurs.isEmpty())
                other.execute(QStringLiteral("CREATE TABLE ") + namedLikeOurs);
            other.execute(QStringLiteral("INSERT INTO notes (body) VALUES (?)"), {QStringLiteral("购物清单")});
            other.executeScript(QStringLiteral("PRAGMA user_version = %1").arg(stamp));
            other.executeScript(QStringLiteral("PRAGMA journal_mode = DELETE"));
            other.close();
        }
        const QByteArray before = readAll(path);
        const QStringList files = QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden);
        ScriptedDialogs script;
        QString message;
        runStartThatEnds(script, &message);
        QVERIFY2(message.contains(QStringLiteral("不是本程序的数据库")), qPrintable(message));
        resetAppState();
        QCOMPARE(readAll(path), before);
        QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden), files);
    }

    // A restore killed after it kept the database aside as a second name of
    // the live file, before the restored one took its place: the start drops
    // that name (later edits would show in it) and says so in one sentence.
    void unfinishedRestoreIsNamed()
    {
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        addUser(db, QStringLiteral("1"), QStringLiteral("管理员"), 1, QStringLiteral("p"));
        db.close();
        const QString live = env.path(QStringLiteral("woktsg.mdb"));
        const QString kept = env.path(QStringLiteral("BackUp/woktsg-before-restore.mdb"));
        QVERIFY(QDir().mkpath(env.path(QStringLiteral("BackUp"))));
        QCOMPARE(::link(QFile::encodeName(live).constData(), QFile::encodeName(kept).constData()), 0);
        const QByteArray before = readAll(live);
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        ScriptedDialogs script;
        StartupSequence start(script.dialogs());
        QVERIFY(start.run());
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.last().text, QStringLiteral("上次的数据恢复没有完成，数据库仍是恢复以前的数据。"));
        QVERIFY(!QFileInfo::exists(kept));
        resetAppState();
        QCOMPARE(readAll(live), before);
    }

    // A woktsg.mdb without tables (left 0 bytes by a copy gone wrong) counts
    // as none: the first user is asked for and the database made with its
    // seed rows.
    void emptyFileIsANewDatabase()
    {
        tvtest::ShellEnv env;
        env.writeFile(QStringLiteral("woktsg.mdb"), QString());
        ScriptedDialogs script;
        StartupSequence start(script.dialogs());
        QVERIFY(start.run());
        QCOMPARE(script.firstUserAsked, 1);
        QVERIFY(script.fatal.isEmpty());
        Connection &db = openDbConnection();
        QCOMPARE(db.scalar(QStringLiteral("SELECT name FROM password")).toString(), QStringLiteral("管理员"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM dworqmb")).toInt(), 1);
        QCOMPARE(UnitName, QStringLiteral("某市公安局交通警察支队"));
    }

    // QRNJDC.ini as the office writes it, in GBK, naming a data folder whose
    // GBK bytes are also valid UTF-8: the folder is found and the start goes on.
    void gbkSettingsFile()
    {
        tvtest::ShellEnv env;
        const QString folder = env.path(QStringLiteral("专业/住"));
        QVERIFY(QDir().mkpath(folder));
        QFile ini(env.path(QStringLiteral("QRNJDC.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(encodeGbk(QStringLiteral("[Server]\r\nQmbPath=%1\r\n").arg(folder)));
        ini.close();
        ScriptedDialogs script;
        StartupSequence start(script.dialogs());
        QVERIFY(start.run());
        QVERIFY(script.fatal.isEmpty());
        QCOMPARE(DataFolder, folder);
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/woktsg.mdb")));
    }

    // Two programs at the first start: the one that finishes second finds the
    // other's database, says that its user was not stored, and goes on to
    // the login on the other's database.
    void otherProgramCreatedItFirst()
    {
        tvtest::ShellEnv env;
        const QString seed = env.path(QString::fromLatin1(data::kSeedFileName));
        DatabaseCreator creator = [&](const QString &path, const data::NewDatabaseHooks &hooks) {
            data::NewDatabaseHooks racing = hooks;
            racing.beforePlacing = [&] {
                data::NewDatabaseHooks other;
                other.fill = [](Connection &db) {
                    addUser(db, QStringLiteral("9"), QStringLiteral("先到者"), 1, QStringLiteral("p"));
                };
                QVERIFY(data::ensureDatabase(path, seed, other) == data::EnsureResult::Created);
            };
            return data::ensureDatabase(path, seed, racing);
        };
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        ScriptedDialogs script;
        StartupSequence start(script.dialogs(), creator);
        QVERIFY(start.run());
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.last().icon, QMessageBox::Information);
        QVERIFY(answers.last().text.contains(QStringLiteral("另一个程序")));
        QCOMPARE(script.loginShown, 1);
        QCOMPARE(openDbConnection().scalar(QStringLiteral("SELECT group_concat(name) FROM password")).toString(),
                 QStringLiteral("先到者"));
        // No file of the loser stays beside it.
        QCOMPARE(QDir(env.dir.path()).entryList({QStringLiteral("woktsg.mdb.*")}, QDir::Files), QStringList());
    }

    // A database that cannot be opened ends the start with a message and
    // leaves every file as it was.
    void databaseCannotBeOpened_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QByteArray>("file");   // empty: no file
        QTest::newRow("data folder missing") << "[Server]\nQmbPath=/nonexistent-tv-share/data\n" << QByteArray();
        QTest::newRow("not a database") << "" << QByteArray("this is not a database file\n", 28);
    }
    void databaseCannotBeOpened()
    {
        QFETCH(QString, ini);
        QFETCH(QByteArray, file);
        tvtest::ShellEnv env;
        if (!ini.isEmpty())
            env.writeFile(QStringLiteral("QRNJDC.ini"), ini);
        const QString db = env.path(QStringLiteral("woktsg.mdb"));
        if (!file.isEmpty()) {
            QFile f(db);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        const QStringList before = QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden);
        ScriptedDialogs script;
        StartupSequence start(script.dialogs());
        QVERIFY(!start.run());
        QCOMPARE(script.fatal.size(), 1);
        QVERIFY(script.fatal.first().contains(QStringLiteral("woktsg.mdb")));
        QCOMPARE(script.firstUserAsked, 0);
        QCOMPARE(script.loginShown, 0);
        QCOMPARE(readAll(db), file);
        QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden), before);
        QVERIFY(!QFileInfo::exists(QStringLiteral("/nonexistent-tv-share")));
    }

    // A data folder where no file can be made is reported before anyone is
    // asked for the first user; nothing is written there.
    void readOnlyDataFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder without write permission") << "permissions";
        QTest::newRow("folder of a file system taking no new files") << "/proc";
    }
    void readOnlyDataFolder()
    {
        QFETCH(QString, kind);
        tvtest::ShellEnv env;
        QString folder = kind;
        if (kind == QLatin1String("permissions")) {
            if (geteuid() == 0)
                QSKIP("permission bits do not bind the superuser");
            folder = env.path(QStringLiteral("只读"));
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        env.writeFile(QStringLiteral("QRNJDC.ini"), QStringLiteral("[Server]\nQmbPath=%1\n").arg(folder));
        ScriptedDialogs script;
        StartupSequence start(script.dialogs());
        const bool started = start.run();
        if (kind == QLatin1String("permissions"))
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!started);
        QCOMPARE(script.firstUserAsked, 0);
        QCOMPARE(script.loginShown, 0);
        QCOMPARE(script.fatal.size(), 1);
        QVERIFY2(script.fatal.first().startsWith(QStringLiteral("数据库无法打开或建立：%1/woktsg.mdb\n"
                                                                "数据文件夹是只读的").arg(folder)),
                 qPrintable(script.fatal.first()));
        QVERIFY(script.fatal.first().endsWith(QStringLiteral("程序将退出。")));
        QCOMPARE(QDir(folder).entryList({QStringLiteral("woktsg.mdb*"), QStringLiteral(".tollvane-probe-*")},
                                        QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // Two officers of one group share the data folder (set-group-id, 2775).
    // After the first one's start the colleague's start (another user of the
    // group, run in a child process) still opens the database when the
    // group may write it and its folder. A database or folder the colleague
    // may not write (the owner's umask 022 made the database 0640; a folder
    // 2755) ends the start before the login, so no case is typed in vain:
    // the message names the file or folder, the user, owner, group and bits
    // and how the owner mends it.
    void colleagueOfTheGroupStarts_data()
    {
        QTest::addColumn<int>("ownerMask");    // the owner's umask at the first start
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("mode");         // of the database; 0: as the program made it
        QTest::addColumn<QString>("said");     // the colleague's message (%1 the database, %2 its folder); empty: started
        const QString owner = QStringLiteral("（该%1属于用户“root”和组“nogroup”，权限为%2）");
        const QString advice = QStringLiteral(
            "同组的用户共用数据库时，请让所有者“root”或系统管理员为组“nogroup”开放%1；"
            "所有者在启动本程序前设置 umask 002，本程序以后建立的文件和文件夹即对组可写。\n程序将退出。");
        // Every file of the database the group needs, named at once.
        const QString files = QStringLiteral("以下文件的读写权限：“%1”、“%1-inuse”");
        QTest::newRow("made by the program under umask 002") << 002 << 02775 << 0 << QString();
        QTest::newRow("made under umask 002") << 002 << 02775 << 0664 << QString();
        QTest::newRow("shared with the group") << 002 << 02775 << 0660 << QString();
        QTest::newRow("made by the program under umask 022")
            << 022 << 02775 << 0
            << QStringLiteral("数据库不能写入：%1\n这是文件权限的问题：本机用户“nobody”可以读取但没有写入文件“%1”的权限")
                   + owner.arg(QStringLiteral("文件"), QStringLiteral("0640")) + QStringLiteral("，输入的内容无法保存。")
                   + advice.arg(files);
        QTest::newRow("its owner's only")
            << 002 << 02775 << 0600
            << QStringLiteral("数据库无法打开或建立：%1\n这是文件权限的问题：本机用户“nobody”没有读写文件“%1”的权限")
                   + owner.arg(QStringLiteral("文件"), QStringLiteral("0600")) + QStringLiteral("。")
                   + advice.arg(files);
        QTest::newRow("folder the group may not write")
            << 002 << 02755 << 0660
            << QStringLiteral("数据库不能写入：%1\n这是文件权限的问题：本机用户“nobody”没有在数据库所在的文件夹“%2”中建立文件的权限")
                   + owner.arg(QStringLiteral("文件夹"), QStringLiteral("2755"))
                   + QStringLiteral("，数据库的日志文件无法建立，输入的内容无法保存。")
                   + advice.arg(QStringLiteral("该文件夹的写入权限"));
    }
    void colleagueOfTheGroupStarts()
    {
        QFETCH(int, ownerMask);
        QFETCH(int, folderMode);
        QFETCH(int, mode);
        QFETCH(QString, said);
        QString missing;
        const group *office = tvtest::colleagueGroup(&missing);
        if (!office)
            QSKIP(qPrintable(missing));
        const mode_t oldMask = ::umask(mode_t(ownerMask));
        tvtest::ShellEnv env;
        const QByteArray folder = QFile::encodeName(env.dir.path());
        QCOMPARE(::chown(folder.constData(), 0, office->gr_gid), 0);
        QCOMPARE(::chmod(folder.constData(), mode_t(folderMode)), 0);
        const QString path = env.path(QStringLiteral("woktsg.mdb"));
        addUser(env.makeDatabase(), QStringLiteral("1"), QStringLiteral("管理员"), 1, QStringLiteral("x"));
        DbConnection().close();
        if (mode)
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        ScriptedDialogs first;
        {
            StartupSequence start(first.dialogs());
            QVERIFY(start.prepareDatabase());
        }
        DbConnection().close();
        ::umask(oldMask);

        const QString message = asColleague(office->gr_gid, [](const std::function<void()> &) {
            // The login is refused, so a start that gets so far ends there.
            ScriptedDialogs colleague;
            colleague.loginOk = false;
            StartupSequence start(colleague.dialogs());
            (void)start.run();
            DbConnection().close();
            return (colleague.loginShown ? QStringLiteral("login:") : QStringLiteral("ended:"))
                   + colleague.fatal.join(u'|');
        });
        if (said.isEmpty()) {
            QCOMPARE(message, QStringLiteral("login:"));
            QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::WriteGroup),
                     QFile::ReadGroup | QFile::WriteGroup);
        } else {
            said.replace(QStringLiteral("%1"), path).replace(QStringLiteral("%2"), env.dir.path());
            QCOMPARE(message, QStringLiteral("ended:") + said);
            // A refused start leaves no file of the colleague's beside the
            // database (journals the owner could not write would refuse
            // the owner's next start).
            for (const QFileInfo &file : QDir(env.dir.path()).entryInfoList(QDir::Files | QDir::Hidden))
                QVERIFY2(file.ownerId() == 0, qPrintable(file.fileName()));
        }
    }

    // Where /proc is not mounted (a chroot, a small container) a start still
    // gives the database and its use lock the access it gives elsewhere: a
    // new database as shared as the umask shares new files (never with
    // other users), an old one without the access other users were left.
    // The start runs in a new process of this test program whose view of
    // the file tree has no /proc: a forked child would keep what this
    // process's libraries learnt of /proc before.
    void accessChangedWithoutProc_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");       // of the database before the start; 0: the first start makes it
        QTest::addColumn<int>("expected");   // of the database and its use lock after it
        QTest::addColumn<int>("lockMode");   // of a maintenance lock there before; 0: none
        QTest::addColumn<bool>("officer");   // the start runs as an ordinary user owning the folder, not as the superuser
        QTest::newRow("first start, umask 002") << 002 << 0 << 0660 << 0 << false;
        QTest::newRow("first start, umask 022") << 022 << 0 << 0640 << 0 << false;
        QTest::newRow("a database left 0664, umask 002") << 002 << 0664 << 0660 << 0 << false;
        // Its owner may neither read nor write it, so cannot open it again.
        QTest::newRow("a lock file left 0066, an officer's start") << 002 << 0660 << 0660 << 0066 << true;
    }
    void accessChangedWithoutProc()
    {
        QFETCH(int, mask);
        QFETCH(int, mode);
        QFETCH(int, expected);
        QFETCH(int, lockMode);
        QFETCH(bool, officer);
        if (const QString folder = qEnvironmentVariable(kStartWithoutProc); !folder.isEmpty()) {
            startWithoutProc(folder);
            return;
        }
        if (::geteuid() != 0)
            QSKIP("hiding /proc in a mount namespace needs the superuser");
        tvtest::ShellEnv env;
        const QString path = env.path(QStringLiteral("woktsg.mdb"));
        if (mode) {
            addUser(env.makeDatabase(), QStringLiteral("1"), QStringLiteral("管理员"), 1, QStringLiteral("x"));
            DbConnection().leave();
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        }
        const QString lock = env.path(QStringLiteral("woktsg-maintenance.lock"));
        if (lockMode) {
            QFile(lock).open(QIODevice::WriteOnly);
            QCOMPARE(::chmod(QFile::encodeName(lock).constData(), mode_t(lockMode)), 0);
        }
        uid_t user = 0;
        gid_t group = 0;
        if (officer) {
            const passwd *nobody = ::getpwnam("nobody");
            if (!nobody)
                QSKIP("no user nobody here");
            user = nobody->pw_uid;
            group = nobody->pw_gid;
            for (const QFileInfo &file : QDir(env.dir.path()).entryInfoList(QDir::AllEntries | QDir::Hidden
                                                                             | QDir::NoDotAndDotDot))
                QCOMPARE(::lchown(QFile::encodeName(file.filePath()).constData(), user, nobody->pw_gid), 0);
            QCOMPARE(::chown(QFile::encodeName(env.dir.path()).constData(), user, nobody->pw_gid), 0);
        }
        const QString said = runWithoutProc(env.dir.path(), mode_t(mask), user, group);
        if (said.startsWith(QStringLiteral("no mount namespace")))
            QSKIP(qPrintable(said));
        QCOMPARE(said, QStringLiteral("started"));
        QStringList files{path, useLockPath(path)};
        if (lockMode)
            files << lock;
        for (const QString &file : files) {
            struct stat st;
            QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
            QCOMPARE(st.st_mode & 07777, mode_t(expected));
        }
    }

    // The colleague started on a database the group may write; meanwhile
    // the owner withdrew the group's write (or all its) access. The
    // colleague's program connects again (as after a compaction or a
    // restore) and a save is refused: in Chinese, naming the file, who may
    // write it and how, and without the engine's English.
    void colleagueSaveRefusedByAFileTurnedReadOnly_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("said");   // %1: the database
        const QString advice = QStringLiteral(
            "同组的用户共用数据库时，请让所有者“root”或系统管理员为组“nogroup”开放以下文件的读写权限：“%1”、“%1-inuse”；"
            "所有者在启动本程序前设置 umask 002，本程序以后建立的文件和文件夹即对组可写。");
        const QString withJournals = QString(advice).replace(QStringLiteral("“%1”、“%1-inuse”"),
                                                             QStringLiteral("“%1”、“%1-wal”、“%1-shm”、“%1-inuse”"));
        QTest::newRow("write withdrawn")
            << 0640
            << QStringLiteral("数据库文件“%1”是只读的，不能保存修改。\n"
                              "这是文件权限的问题：本机用户“nobody”可以读取但没有写入文件“%1”的权限"
                              "（该文件属于用户“root”和组“nogroup”，权限为0640），输入的内容无法保存。")
                   + withJournals;
        QTest::newRow("read and write withdrawn")
            << 0600
            << QStringLiteral("无法打开数据库文件：%1\n"
                              "这是文件权限的问题：本机用户“nobody”没有读写文件“%1”的权限"
                              "（该文件属于用户“root”和组“nogroup”，权限为0600）。")
                   + advice;
    }
    void colleagueSaveRefusedByAFileTurnedReadOnly()
    {
        QFETCH(int, mode);
        QFETCH(QString, said);
        QString missing;
        const group *office = tvtest::colleagueGroup(&missing);
        if (!office)
            QSKIP(qPrintable(missing));
        const mode_t oldMask = ::umask(002);
        tvtest::ShellEnv env;
        const QByteArray folder = QFile::encodeName(env.dir.path());
        QCOMPARE(::chown(folder.constData(), 0, office->gr_gid), 0);
        QCOMPARE(::chmod(folder.constData(), 02775), 0);
        const QString path = env.path(QStringLiteral("woktsg.mdb"));
        addUser(env.makeDatabase(), QStringLiteral("1"), QStringLiteral("管理员"), 1, QStringLiteral("x"));
        DbConnection().close();
        ::umask(oldMask);

        const QString message = asColleague(
            office->gr_gid,
            [](const std::function<void()> &pause) {
                ScriptedDialogs colleague;
                StartupSequence start(colleague.dialogs());
                if (!start.prepareDatabase())
                    return QStringLiteral("ended:") + colleague.fatal.join(u'|');
                openDbConnection().execute(QStringLiteral("INSERT INTO dworwadc (km, txt) VALUES (131, '张警官')"));
                DbConnection().close();
                pause();
                try {
                    openDbConnection().execute(
                        QStringLiteral("INSERT INTO dworwadc (km, txt) VALUES (131, '李警官')"));
                } catch (const std::exception &e) {
                    DbConnection().close();
                    return errorText(e);
                }
                DbConnection().close();
                return QStringLiteral("saved");
            },
            [&] { QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0); });
        QCOMPARE(message, said.arg(path));
        QCOMPARE(openDbConnection().scalar(QStringLiteral("SELECT group_concat(txt) FROM dworwadc WHERE km=131")).toString(),
                 QStringLiteral("张警官"));
        DbConnection().close();
    }

    // A workstation died in the middle of a save on the office's share
    // (rollback-journal mode): part of the save is in the file, its journal
    // beside it. Whoever may write the database starts as usual: the engine
    // rolls the save back, everything saved before it stays, and saves go on.
    // A colleague who may not write is told so, as without a journal, and
    // the journal waits for someone who may.
    void startAfterASaveCutOff_data()
    {
        QTest::addColumn<int>("mode");          // of the database
        QTest::addColumn<QString>("colleague"); // the colleague's start first (%1 the database); empty: none
        const QString advice = QStringLiteral(
            "同组的用户共用数据库时，请让所有者“root”或系统管理员为组“nogroup”开放以下文件的读写权限："
            "“%1”、“%1-journal”、“%1-inuse”；所有者在启动本程序前设置 umask 002，本程序以后建立的文件和文件夹即对组可写。\n"
            "程序将退出。");
        QTest::newRow("the officer who was saving") << 0660 << QString();
        QTest::newRow("a colleague of the group") << 0660 << QStringLiteral("login:saved");
        QTest::newRow("a colleague who may not write")
            << 0640
            << QStringLiteral("ended:数据库不能写入：%1\n这是文件权限的问题：本机用户“nobody”可以读取但没有写入文件“%1”的权限"
                              "（该文件属于用户“root”和组“nogroup”，权限为0640），输入的内容无法保存。")
                   + advice;
    }
    void startAfterASaveCutOff()
    {
        QFETCH(int, mode);
        QFETCH(QString, colleague);
        const group *office = ::getgrnam("nogroup");
        if (!colleague.isEmpty() && geteuid() != 0)
            QSKIP("starting the colleague as another user needs the superuser");
        if (!colleague.isEmpty() && (!office || !::getpwnam("nobody")))
            QSKIP("no user nobody and group nogroup here");
        tvtest::ShellEnv env;
        const QString path = env.path(QStringLiteral("woktsg.mdb"));
        addUser(env.makeDatabase(), QStringLiteral("1"), QStringLiteral("管理员"), 1, QStringLiteral("x"));
        DbConnection().execute(QStringLiteral("INSERT INTO dworwadc (km, txt) VALUES (131, '张警官')"));
        DbConnection().close();
        if (!colleague.isEmpty()) {
            const QByteArray folder = QFile::encodeName(env.dir.path());
            QCOMPARE(::chown(folder.constData(), 0, office->gr_gid), 0);
            QCOMPARE(::chmod(folder.constData(), 02775), 0);
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 0, office->gr_gid), 0);
            // Its lock file too, as made in the office's set-group-id folder.
            QCOMPARE(::chown(QFile::encodeName(useLockPath(path)).constData(), 0, office->gr_gid), 0);
        }
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        QCOMPARE(tvtest::cutOffASave(path, QStringLiteral(
                                               "UPDATE dworwadc SET txt = '半途' WHERE km = 131;"
                                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 800)"
                                               " INSERT INTO dworwadc (km, txt) SELECT 132, hex(randomblob(300)) FROM n")),
                 QString());

        if (!colleague.isEmpty()) {
            const QString said = asColleague(office->gr_gid, [](const std::function<void()> &) {
                ScriptedDialogs script;
                script.loginOk = false;
                {
                    StartupSequence start(script.dialogs());
                    (void)start.run();
                }
                QString result = (script.loginShown ? QStringLiteral("login:") : QStringLiteral("ended:"))
                                 + script.fatal.join(u'|');
                if (script.loginShown) {
                    try {
                        openDbConnection().execute(QStringLiteral("INSERT INTO dworwadc (km, txt) VALUES (133, '同事')"));
                        result += QStringLiteral("saved");
                    } catch (const std::exception &e) {
                        result += errorText(e);
                    }
                }
                DbConnection().close();
                return result;
            });
            QCOMPARE(said, QString(colleague).replace(QStringLiteral("%1"), path));
            // Refused, the colleague left the journal for someone who may write.
            QCOMPARE(tvtest::saveCutOffPending(path), mode == 0640);
        }

        ScriptedDialogs script;
        {
            StartupSequence start(script.dialogs());
            QVERIFY(start.run());
        }
        QCOMPARE(script.fatal, QStringList());
        QCOMPARE(script.loginShown, 1);
        QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
        Connection &db = openDbConnection();
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(txt) FROM dworwadc WHERE km IN (131, 132)")).toString(),
                 QStringLiteral("张警官"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM dworwadc WHERE km = 133")).toInt(),
                 mode == 0660 && !colleague.isEmpty() ? 1 : 0);
        db.execute(QStringLiteral("INSERT INTO dworwadc (km, txt) VALUES (131, '李警官')"));
        DbConnection().close();
        QCOMPARE(openDbConnection().scalar(QStringLiteral("SELECT group_concat(txt) FROM dworwadc WHERE km = 131")).toString(),
                 QStringLiteral("张警官,李警官"));
        DbConnection().close();
    }

    // A QmbPath that is not taken is named once at the start, with the reason
    // and the database used instead; one that is taken, none at all, or one
    // set aside by Qmbyh=0 says nothing.
    void refusedDataFolderIsNamed_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("reason");   // empty: no message
        QTest::newRow("old network form") << "QmbPath=\\\\server\\share\\tv"
                                          << "这是旧的网络路径写法。本机要先把共享文件夹挂载好，再填写它的绝对路径（以“/”开头）";
        QTest::newRow("relative") << "QmbPath=data/share" << "它不是以“/”开头的绝对路径";
        QTest::newRow("drive letter") << "QmbPath=C:\\data\\tv" << "它不是以“/”开头的绝对路径";
        QTest::newRow("four characters") << "QmbPath=/srv" << "路径不足5个字符";
        QTest::newRow("taken") << "QmbPath=@" << "";
        QTest::newRow("none") << "QmbRQ=25" << "";
        QTest::newRow("set aside by Qmbyh") << "QmbPath=data/share\nQmbyh=0" << "";
    }
    void refusedDataFolderIsNamed()
    {
        QFETCH(QString, ini);
        QFETCH(QString, reason);
        tvtest::ShellEnv env;
        const QString share = env.path(QStringLiteral("share"));
        ini.replace(QLatin1Char('@'), share);
        env.writeFile(QStringLiteral("QRNJDC.ini"), QStringLiteral("[Server]\n") + ini + QLatin1Char('\n'));
        const QString typed = ini.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char('='), 1);
        tvtest::MessageBoxAnswerer answers(300);
        if (!reason.isEmpty())
            answers.answer(QMessageBox::Ok);
        StartupSequence start;
        start.loadSettings();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        if (reason.isEmpty()) {
            QVERIFY(answers.seen().isEmpty());
            return;
        }
        QCOMPARE(answers.seen().size(), 1);
        QCOMPARE(answers.last().icon, QMessageBox::Warning);
        QCOMPARE(answers.last().text,
                 QStringLiteral("启动设置文件 QRNJDC.ini 中的数据文件夹 QmbPath=“%1”不能使用：%2。\n"
                                "本次使用程序文件夹中的数据库：%3/woktsg.mdb")
                     .arg(typed, reason, env.dir.path()));
        QCOMPARE(DataFolder, env.dir.path());
    }

    // A folder's name may hold any character an office gives it; the path
    // reaches the database as it is. Before, a ';' cut it short and a quote
    // made the program open a stray "woktsg.mdb;" of its own.
    void dataFolderNamedWithAnyCharacter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("typedInSettings");   // QmbPath names it; else it is the program folder
        QTest::newRow("program folder with ';'") << QStringLiteral("交通;事故") << false;
        QTest::newRow("program folder with a quote") << QStringLiteral("o'brien") << false;
        QTest::newRow("program folder with both quotes and '='") << QStringLiteral("\"a\"='b' ;c") << false;
        QTest::newRow("QmbPath with ';' and a quote") << QStringLiteral("数据;共享 'x'") << true;
        QTest::newRow("QmbPath beginning with a quote") << QStringLiteral("'交通 事故'") << true;
    }
    void dataFolderNamedWithAnyCharacter()
    {
        QFETCH(QString, name);
        QFETCH(bool, typedInSettings);
        tvtest::ShellEnv env;
        const QString folder = env.path(name);
        QVERIFY(QDir().mkpath(folder));
        if (typedInSettings) {
            QFile ini(env.path(QStringLiteral("QRNJDC.ini")));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write(encodeGbk(QStringLiteral("[Server]\r\nQmbPath=%1\r\n").arg(folder)));
        } else {
            setProgramFolder(folder);
            QVERIFY(QFile::copy(env.path(QString::fromLatin1(data::kSeedFileName)),
                                QDir(folder).filePath(QString::fromLatin1(data::kSeedFileName))));
        }
        for (int start = 0; start < 2; ++start) {   // made, then opened again
            ScriptedDialogs script;
            StartupSequence sequence(script.dialogs());
            QVERIFY2(sequence.run(), qPrintable(script.fatal.join(u'|')));
            QCOMPARE(script.firstUserAsked, start == 0 ? 1 : 0);
            QCOMPARE(DataFolder, folder);
            QCOMPARE(DbConnection().databasePath(), folder + QStringLiteral("/woktsg.mdb"));
            QCOMPARE(userCount(DbConnection()), 1);
            DbConnection().leave();
        }
        const QStringList stray = QDir(folder).entryList({QStringLiteral("woktsg.mdb?*")}, QDir::Files)
                                  + QDir(env.dir.path()).entryList({QStringLiteral("woktsg.mdb*")}, QDir::Files);
        for (const QString &file : stray)
            QVERIFY2(file == QLatin1String("woktsg.mdb-inuse"), qPrintable(file));
    }

    void startupTexts_data()
    {
        QTest::addColumn<QStringList>("rows");   // "km=txt" in table order
        QTest::addColumn<QStringList>("texts");  // UnitName, SubUnitName, RegionCode, CountyName
        QTest::newRow("all four") << QStringList{"104=县", "101=单位", "102=大队", "103=3201"}
                                  << QStringList{"单位", "大队", "3201", "县"};
        QTest::newRow("one missing") << QStringList{"101=单位", "102=大队", "104=县"}
                                     << QStringList{"单位", "大队", "", "县"};
        QTest::newRow("first row of a km wins") << QStringList{"101=甲", "101=乙", "102=丙"}
                                                << QStringList{"甲", "丙", "", ""};
        QTest::newRow("pick-list rows are not texts") << QStringList{"131=张警官", "11=卷宗"}
                                                      << QStringList{"", "", "", ""};
        QTest::newRow("empty table") << QStringList{} << QStringList{"", "", "", ""};
    }
    void startupTexts()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, texts);
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        db.execute(QStringLiteral("DELETE FROM dworwadc"));
        for (const QString &row : rows)
            db.execute(QStringLiteral("INSERT INTO dworwadc (km, txt) VALUES (?, ?)"),
                       {row.section(QLatin1Char('='), 0, 0).toInt(), row.section(QLatin1Char('='), 1)});
        ScriptedDialogs script;
        StartupSequence start(script.dialogs());
        start.loadStartupData();
        QCOMPARE((QStringList{UnitName, SubUnitName, RegionCode, CountyName}), texts);
        QVERIFY(waitWindow());
        QCOMPARE(waitWindow()->findChild<QLabel *>(QStringLiteral("lblMsg"))->text(),
                 QStringLiteral("正在导入系统数据,请稍候..."));
        QVERIFY(isHourglassPointer());
    }

    void compactsCountsDown_data()
    {
        QTest::addColumn<QString>("stored");   // null: missing
        QTest::addColumn<QString>("after");
        QTest::newRow("missing") << QString() << "20";
        QTest::newRow("5") << "5" << "4";
        QTest::newRow("0") << "0" << "-1";
        QTest::newRow("not a number") << "abc" << "20";
        QTest::newRow("smallest 16-bit") << "-32768" << "20";
        QTest::newRow("beyond 16 bits") << "70000" << "20";
    }
    void compactsCountsDown()
    {
        QFETCH(QString, stored);
        QFETCH(QString, after);
        tvtest::ShellEnv env;
        env.makeDatabase();
        if (!stored.isNull())
            saveSetting(kSettingsSection, kCompactsKey, stored);
        ScriptedDialogs script;
        StartupSequence start(script.dialogs());
        start.loadStartupData();
        QCOMPARE(getSetting(kSettingsSection, kCompactsKey), after);
    }

    // The backup due at start runs before the main window shows; a failing
    // one is reported and the start still completes.
    void backupAtStart_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("calls");
        QTest::newRow("due, whole database")
            << "[DateBaseBackup]\nBackupKey=2\nBackupIndex=1\n[DateBase1]\nIndex=0\n" << false << "1/0";
        QTest::newRow("due, one table")
            << "[DateBaseBackup]\nBackupKey=2\nBackupIndex=5\n[DateBase5]\nIndex=2\n" << false << "5/2";
        QTest::newRow("slot 0") << "[DateBaseBackup]\nBackupKey=2\nBackupIndex=0\n" << false << "";
        QTest::newRow("due at exit only") << "[DateBaseBackup]\nBackupKey=1\nBackupIndex=1\n" << false << "";
        QTest::newRow("failing backup")
            << "[DateBaseBackup]\nBackupKey=2\nBackupIndex=1\n[DateBase1]\nIndex=0\n" << true << "1/0";
    }
    void backupAtStart()
    {
        QFETCH(QString, ini);
        QFETCH(bool, fails);
        QFETCH(QString, calls);
        tvtest::ShellEnv env;
        addUser(env.makeDatabase(), QStringLiteral("1"), QStringLiteral("管理员"), 1, QStringLiteral("x"));
        resetAppState();
        env.writeFile(QStringLiteral("BackUp/dwor.ini"), ini);
        QStringList seen;
        bool mainShownBefore = false;
        StartupSequence *running = nullptr;
        setScheduledBackupRunner([&](int slot, int kind) {
            seen << QStringLiteral("%1/%2").arg(slot).arg(kind);
            mainShownBefore = running->mainWindow()->isVisible();
            // A whole-database backup leaves the connection closed.
            DbConnection().close();
            if (fails)
                throw DbError(QStringLiteral("备份文件无法写入"));
        });
        tvtest::MessageBoxAnswerer answers;
        if (fails)
            answers.answer(QMessageBox::Ok);
        ScriptedDialogs script;
        StartupSequence start(script.dialogs());
        running = &start;
        QVERIFY(start.run());
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(seen.join(QLatin1Char(',')), calls);
        QVERIFY(!mainShownBefore);
        QVERIFY(start.mainWindow()->isVisible());
        QVERIFY(!waitWindow());
        if (fails)
            QCOMPARE(answers.last().text, QStringLiteral("备份文件无法写入"));
        // Whoever needs the database next opens it again.
        QCOMPARE(openDbConnection().scalar(QStringLiteral("SELECT COUNT(*) FROM password")).toInt(), 1);
    }

    // Group 2 never sees 用户编辑, from the start-up login on.
    void userEditAfterStart_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("visible");
        QTest::newRow("group 1") << 1 << true;
        QTest::newRow("group 2") << 2 << false;
    }
    void userEditAfterStart()
    {
        QFETCH(int, group);
        QFETCH(bool, visible);
        tvtest::ShellEnv env;
        ScriptedDialogs script;
        script.loginGroup = group;
        StartupSequence start(script.dialogs());
        QVERIFY(start.run());
        QCOMPARE(start.mainWindow()->menuItem(QStringLiteral("mnuToolsNEW"))->isVisible(), visible);
    }
};

class FirstUserTest : public QObject {
    Q_OBJECT
private slots:
    void check_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("message");
        const QString group2 = QStringLiteral("第一个用户要负责编辑用户，不能属于工作组2！");
        QTest::newRow("complete") << "1" << "管理员" << "pw" << "pw" << 1 << "";
        QTest::newRow("no number") << " " << "管理员" << "pw" << "pw" << 1 << "请输入用户编号和姓名！";
        QTest::newRow("no name") << "1" << "" << "pw" << "pw" << 1 << "请输入用户编号和姓名！";
        QTest::newRow("name beginning with a digit") << "1" << "12号" << "pw" << "pw" << 1 << "";
        QTest::newRow("no password") << "1" << "管理员" << "" << "" << 1 << "请输入用户密码！";
        QTest::newRow("confirmation differs") << "1" << "管理员" << "pw" << "pW" << 1 << "密码验证无效，请重新验证！";
        // Group 2 never reaches the user editor: nobody could add a user.
        QTest::newRow("group 2") << "1" << "管理员" << "pw" << "pw" << 2 << group2;
        QTest::newRow("group 2, no password yet") << "1" << "管理员" << "" << "" << 2 << group2;
        QTest::newRow("group 0") << "1" << "管理员" << "pw" << "pw" << 0 << "";
        QTest::newRow("group 3") << "1" << "管理员" << "pw" << "pw" << 3 << "";
    }
    void check()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(int, group);
        QFETCH(QString, message);
        FirstUserInput in;
        in.iikg = number;
        in.name = name;
        in.sgroup = group;
        in.password = password;
        in.confirmation = confirmation;
        QCOMPARE(checkFirstUser(in), message);
    }

    // 确定 with 工作组 2 is refused in the dialog, which stays open for
    // another group.
    void dialogRefusesGroupTwo()
    {
        FrmFirstUser dialog;
        dialog.findChild<QLineEdit *>(QStringLiteral("Text1(0)"))->setText(QStringLiteral("1"));
        dialog.findChild<QLineEdit *>(QStringLiteral("Text1(1)"))->setText(QStringLiteral("管理员"));
        dialog.findChild<QSpinBox *>(QStringLiteral("Text1(2)"))->setValue(2);
        dialog.findChild<QLineEdit *>(QStringLiteral("Text1(3)"))->setText(QStringLiteral("pw"));
        dialog.findChild<QLineEdit *>(QStringLiteral("Text1(4)"))->setText(QStringLiteral("pw"));
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        dialog.SSCommand1_Click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("第一个用户要负责编辑用户，不能属于工作组2！")});
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        dialog.findChild<QSpinBox *>(QStringLiteral("Text1(2)"))->setValue(1);
        dialog.SSCommand1_Click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // The number is read as the digits it shows; the name keeps its own.
    void typedInFullWidth()
    {
        FrmFirstUser dialog;
        dialog.findChild<QLineEdit *>(QStringLiteral("Text1(0)"))->setText(QStringLiteral("\u3000０１２ "));
        dialog.findChild<QLineEdit *>(QStringLiteral("Text1(1)"))->setText(QStringLiteral(" ２号\u3000"));
        QCOMPARE(dialog.input().iikg, QStringLiteral("012"));
        QCOMPARE(dialog.input().name, QStringLiteral("２号"));
    }
};

TV_REGISTER_TEST(StartupTest)
TV_REGISTER_TEST(FirstUserTest)
#include "tst_startup.moc"
