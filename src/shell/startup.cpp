#include "shell/startup.h"

#include "data/database.h"
#include "data/dataerror.h"
#include "data/datafiles.h"
#include "data/maintenancelock.h"
#include "platform/basic.h"
#include "platform/filemodes.h"
#include "platform/msgbox.h"
#include "platform/userstore.h"
#include "shell/appstate.h"
#include "shell/backupschedule.h"
#include "shell/datafilemodes.h"
#include "shell/errorhelpers.h"
#include "shell/frmfirstuser.h"
#include "shell/frmlogina.h"
#include "shell/frmmain.h"
#include "shell/settings.h"
#include "shell/userauth.h"
#include "shell/waithelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <exception>

namespace tv {

namespace {
QString describe(const std::exception &e)
{
    return errorText(e);
}

QString cannotOpen(const QString &path, const QString &why)
{
    return QStringLiteral("数据库无法打开或建立：%1\n%2\n程序将退出。")
        .arg(QDir::toNativeSeparators(path), why);
}

// Who may not work on the database, and which of its files an office
// sharing it must open to its group: besides the database's own, those of
// a colleague's compaction and of his backup window.
QString accessRefusal(const QString &path)
{
    return databaseAccessRefusal(path, sharedDataFiles(DataFolder));
}

QString cannotWrite(const QString &path, const QString &why)
{
    return QStringLiteral("数据库不能写入：%1\n%2\n程序将退出。").arg(QDir::toNativeSeparators(path), why);
}

// Whether a new file can be made in folder, tried with one that is removed
// at once: permissions, a read-only mount or a full disk all show here,
// before anyone is asked for the first user.
bool canCreateFileIn(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".tollvane-probe-XXXXXX")));
    return probe.open();
}

// Why a QmbPath was not taken, in the officer's words.
QString refusedFolderNotice(const QString &typed)
{
    QString why;
    if (typed.startsWith(QLatin1Char('\\')))
        why = QStringLiteral("这是旧的网络路径写法。本机要先把共享文件夹挂载好，再填写它的绝对路径（以“/”开头）");
    else if (typed.size() < 5)
        why = QStringLiteral("路径不足5个字符");
    else
        why = QStringLiteral("它不是以“/”开头的绝对路径");
    return QStringLiteral("启动设置文件 QRNJDC.ini 中的数据文件夹 QmbPath=“%1”不能使用：%2。\n"
                          "本次使用程序文件夹中的数据库：%3")
        .arg(typed, why, QDir::toNativeSeparators(mainDatabasePath()));
}

// The start counter as a 16-bit integer; anything else starts again at 21.
int readCompacts()
{
    bool ok = false;
    const double v = getSetting(kSettingsSection, kCompactsKey, QStringLiteral("21")).trimmed().toDouble(&ok);
    if (!ok || v < -32767.5 || v >= 32767.5)
        return 21;
    const int n = int(roundToWhole(v));
    return n <= -32768 ? 21 : n;
}
} // namespace

QString seedFilePath()
{
    return QDir(programFolder()).filePath(QString::fromLatin1(data::kSeedFileName));
}

StartupSequence::StartupSequence(StartupDialogs dialogs, DatabaseCreator creator)
    : m_dialogs(std::move(dialogs))
    , m_creator(std::move(creator))
{
    if (!m_dialogs.askFirstUser)
        m_dialogs.askFirstUser = [] { return FrmFirstUser::ask(); };
    if (!m_dialogs.login)
        m_dialogs.login = [] {
            Frmlogina login;
            login.exec();
            return login.Ok();
        };
    if (!m_dialogs.fatal)
        m_dialogs.fatal = [](const QString &message) {
            setNormalPointer();
            msgBox(nullptr, message, QMessageBox::Critical);
        };
    if (!m_creator)
        m_creator = [](const QString &path, const data::NewDatabaseHooks &hooks) {
            return data::ensureDatabase(path, seedFilePath(), hooks);
        };
}

StartupSequence::~StartupSequence()
{
    if (m_main && MainForm == m_main.get())
        MainForm = nullptr;
}

std::unique_ptr<frmMain> StartupSequence::takeMainWindow()
{
    return std::move(m_main);
}

void StartupSequence::fatal(const QString &message)
{
    HideWait();
    m_dialogs.fatal(message);
}

void StartupSequence::createObjects()
{
    m_main = std::make_unique<frmMain>();
    MainForm = m_main.get();
    if (DbConnection().isOpen())
        DbConnection().close();
}

void StartupSequence::loadSettings()
{
    const StartupSettings taken = LoadSettings();
    if (!taken.refusedFolder.isEmpty())
        warn(nullptr, refusedFolderNotice(taken.refusedFolder));
}

bool StartupSequence::prepareDatabase()
{
    // The file itself, where a link an administrator made leads: a new
    // database is made beside it and put in its place, the link staying.
    const QString path = data::databaseFileIn(DataFolder);
    const QString folder = QFileInfo(path).absolutePath();
    std::optional<FirstUserInput> first;
    QString datedCopy;
    switch (data::settleUnfinishedRestore(DataFolder, &datedCopy)) {
    case data::UnfinishedRestore::MaintenanceRunning:
        // The database is about to be replaced; nothing of it is touched.
        fatal(QStringLiteral("另一个程序正在压缩或恢复数据库：%1\n请等它完成后再启动本程序。程序将退出。")
                  .arg(QDir::toNativeSeparators(path)));
        return false;
    case data::UnfinishedRestore::Dropped:
        msgBox(nullptr, QStringLiteral("上次的数据恢复没有完成，数据库仍是恢复以前的数据。"),
               QMessageBox::Information);
        break;
    case data::UnfinishedRestore::Applied:
        msgBox(nullptr,
               QStringLiteral("上次的数据恢复已经完成：数据库已换成备份中的数据。\n恢复以前的数据库保存为：%1")
                   .arg(QDir::toNativeSeparators(datedCopy)),
               QMessageBox::Information);
        break;
    case data::UnfinishedRestore::None:
        break;
    }
    // A database this user may not write is not even looked into: the
    // engine's look would leave journals of his beside it, which its owner
    // might then not write, and the owner's next start would be refused.
    if (QFileInfo(path).size() > 0) {
        if (const QString refused = accessRefusal(path); !refused.isEmpty()) {
            fatal(QFileInfo(path).isReadable() ? cannotWrite(path, refused) : cannotOpen(path, refused));
            return false;
        }
    }
    try {
        if (!data::holdsTables(path)) {
            if (!QFileInfo(folder).isDir()) {
                fatal(cannotOpen(path, QStringLiteral("找不到数据文件夹。")));
                return false;
            }
            if (!canCreateFileIn(folder)) {
                fatal(cannotOpen(path, QStringLiteral("数据文件夹是只读的，无法在其中建立数据库。"
                                                      "请让系统管理员开放该文件夹的写入权限。")));
                return false;
            }
            // Asked before anything is written, so a cancel leaves no file.
            first = m_dialogs.askFirstUser();
            if (!first)
                return false;
        }
        data::NewDatabaseHooks hooks;
        if (first)
            hooks.fill = [&first](Connection &db) {
                addUser(db, first->iikg, first->name, first->sgroup, first->password);
            };
        const data::EnsureResult result = m_creator(path, hooks);
        withdrawWorldAccessToData(DataFolder);
        // A database this user may read but not write opens read-only
        // without a word, and the first save would fail after a whole case
        // was typed: the start ends here with who may write it.
        if (const QString refused = accessRefusal(path); !refused.isEmpty()) {
            if (DbConnection().isOpen())
                DbConnection().close();
            fatal(cannotWrite(path, refused));
            return false;
        }
        const bool hasUsers = userCount(openDbConnection()) > 0;
        if (first && result != data::EnsureResult::Created && hasUsers)
            msgBox(nullptr,
                   QStringLiteral("数据库刚由同时启动的另一个程序建立，您输入的用户没有保存。\n"
                                  "请用该数据库中已有的用户登录。"),
                   QMessageBox::Information);
        if (hasUsers)
            return true;
    } catch (const data::ForeignDatabase &e) {
        fatal(e.description() + QStringLiteral("\n请检查数据文件夹。程序将退出。"));
        return false;
    } catch (const std::exception &e) {
        if (DbConnection().isOpen())
            DbConnection().close();
        // SQLite says only that it cannot open the file; a file the user
        // may not read or write is named, with who may.
        const QString refused = accessRefusal(path);
        fatal(cannotOpen(path, refused.isEmpty() ? describe(e) : refused));
        return false;
    }
    // Nobody can log in, and nobody at the keyboard may make himself the
    // administrator of an existing database.
    fatal(QStringLiteral("数据库中没有任何用户，无法登录：%1\n"
                         "请由系统管理员用备份恢复数据库。程序将退出。")
              .arg(QDir::toNativeSeparators(path)));
    return false;
}

bool StartupSequence::login()
{
    return m_dialogs.login();
}

void StartupSequence::loadStartupData()
{
    ShowWait(QStringLiteral("正在导入系统数据,请稍候..."));
    try {
        readStartupTexts();
        reloadMarginRecordset();
    } catch (const std::exception &e) {
        ShowError(e);
        setHourglassPointer();
    }
    saveSetting(kSettingsSection, kCompactsKey, QString::number(readCompacts() - 1));
}

void StartupSequence::runStartBackup()
{
    runDueBackup(DataFolder, BackupMoment::AtStart);
    // The wait window stays up with its hourglass until the main window shows.
    if (waitWindow())
        setHourglassPointer();
}

void StartupSequence::showMainWindow()
{
    // Group 2 never sees the user editor, from the first login on.
    m_main->applyUserEditRule();
    HideWait();
    m_main->showMaximized();
}

bool StartupSequence::run()
{
    createObjects();
    loadSettings();
    if (!prepareDatabase())
        return false;
    if (!login())
        return false;
    loadStartupData();
    runStartBackup();
    showMainWindow();
    return true;
}

} // namespace tv
