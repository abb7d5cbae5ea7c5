/*
 * Provides helpers for maintenance tests. A fixture database with 40 cases is built once, and each
 * DataFolderFixture copies it into a fresh temporary folder and points the data folder, connection
 * string, user store and clock at that folder. injectFault arms a one-shot failure at a chosen
 * maintenance step through the step hook. The inspection helpers each open the file on their own
 * uniquely named SQLite connection and remove it afterwards. They return an empty digest, false or
 * -1 when the file is missing or a query fails.
 */
#include "maintenance/maintenancekit.h"

#include "common/fixture.h"
#include "data/dataerror.h"
#include "platform/clock.h"
#include "platform/connection.h"
#include "platform/profile.h"
#include "platform/userstore.h"
#include "shell/appstate.h"
#include "shell/startup.h"

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

namespace tvtest {

namespace {
// Numbers the connection names so that no two withDatabase calls share one.
QAtomicInt counter;

// The filled database is built once and copied into every data folder.
QString templateDatabase()
{
    // These are static, so the folder and the built file last until the program exits and later
    // fixtures reuse them; an empty path means the file is not built yet.
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        path = dir.path() + QStringLiteral("/template.mdb");
        FixtureOptions options;
        options.cases = 40;
        makeFixtureDatabase(path, options);
    }
    return path;
}

template <class Fn>
auto withDatabase(const QString &path, Fn fn)
{
    const QString name = QStringLiteral("tvtest-maint-%1").arg(counter.fetchAndAddRelaxed(1));
    // remover is declared before db, so db is destroyed first and removeDatabase runs with no
    // handle left, even when fn throws.
    struct Remover {
        QString name;
        ~Remover() { QSqlDatabase::removeDatabase(name); }
    } remover{name};
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.open();
    auto result = fn(db);
    db.close();
    return result;
}
} // namespace

void injectFault(tv::MaintenanceStep step, Fault fault)
{
    // fired is shared by all copies of the hook, so the fault goes off only the first time the
    // step is reached; later passes return at once.
    auto fired = std::make_shared<bool>(false);
    tv::setMaintenanceStepHook([step, fault, fired](tv::MaintenanceStep reached) {
        if (reached != step || *fired)
            return;
        *fired = true;
        if (fault == Fault::Kill)
            throw SimulatedKill{};
        // Any fault other than Kill raises a database error with a disk-full message and code 13.
        throw tv::DbError(QStringLiteral("database or disk is full"), 13);
    });
}

void clearFault()
{
    tv::setMaintenanceStepHook({});
}

DataFolderFixture::DataFolderFixture(const QString &name)
    : m_dir(name.isEmpty() ? QTemporaryDir() : QTemporaryDir(QDir::tempPath() + u'/' + name + QStringLiteral("-XXXXXX")))
{
    // Qt's table of connections must outlive the program-wide connection,
    // which closes itself when static objects are destroyed: statics die in
    // the reverse order of their making, so the table is made first.
    QSqlDatabase::contains(QStringLiteral("tvtest-maint"));
    // Clears program state before the data-folder globals below are set for this copy.
    tv::resetAppState();
    QFile::copy(templateDatabase(), live());
    // Makes the copy readable and writable by its owner, whatever permissions it was copied with.
    QFile(live()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    tv::DataFolder = folder();
    tv::MainConnectionString = QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.3.51;Data Source=") + live() + QLatin1Char(';');
    tv::setUserStoreFile(folder() + QStringLiteral("/user.ini"));
    tv::Clock::setFixed(QDateTime(QDate(2005, 3, 7), QTime(14, 5, 9)));
    // Removes any fault a previous test left armed.
    clearFault();
}

DataFolderFixture::~DataFolderFixture()
{
    clearFault();
    tv::resetAppState();
    tv::setUserStoreFile(QString());
    tv::Clock::reset();
}

QByteArray databaseDigest(const QString &path)
{
    return tableDigest(path, QString());
}

// An empty table name digests every non-internal table in name order. Each value adds its type id
// (-1 for null), its text and a separator, so a null, an empty string or a changed type each give
// a different digest.
QByteArray tableDigest(const QString &path, const QString &table)
{
    if (!QFile::exists(path))
        return {};
    return withDatabase(path, [&table](QSqlDatabase &db) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QSqlQuery tables(db);
        if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"
                                        " AND name NOT LIKE 'sqlite%' ORDER BY name")))
            return QByteArray();
        QStringList names;
        while (tables.next())
            if (table.isEmpty() || tables.value(0).toString() == table)
                names << tables.value(0).toString();
        if (names.isEmpty())
            return QByteArray();
        for (const QString &t : names) {
            hash.addData(t.toUtf8());
            QSqlQuery rows(db);
            // Rows are hashed in rowid order, so an unchanged table always gives the same digest.
            if (!rows.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t)))
                return QByteArray();
            while (rows.next())
                for (int i = 0; i < rows.record().count(); ++i) {
                    const QVariant v = rows.value(i);
                    hash.addData(QByteArray::number(v.isNull() ? -1 : v.typeId()));
                    hash.addData(v.toString().toUtf8());
                    hash.addData("|");
                }
        }
        return hash.result();
    });
}

bool passesIntegrityCheck(const QString &path)
{
    if (!QFile::exists(path))
        return false;
    return withDatabase(path, [](QSqlDatabase &db) {
        QSqlQuery q(db);
        // True only when the check's first row reads "ok"; a reported problem or a failed query
        // gives false.
        return q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next()
               && q.value(0).toString() == QLatin1String("ok");
    });
}

qint64 rowCount(const QString &path, const QString &table)
{
    if (!QFile::exists(path))
        return -1;
    return withDatabase(path, [&table](QSqlDatabase &db) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)) || !q.next())
            return qint64(-1);
        return q.value(0).toLongLong();
    });
}

qint64 countOn(const QString &path, const QString &sql, const QVariantList &values)
{
    if (!QFile::exists(path))
        return -1;
    return withDatabase(path, [&](QSqlDatabase &db) {
        QSqlQuery q(db);
        // The values bind to the ? placeholders in list order.
        q.prepare(sql);
        for (const QVariant &value : values)
            q.addBindValue(value);
        if (!q.exec() || !q.next())
            return qint64(-1);
        return q.value(0).toLongLong();
    });
}

void executeOn(const QString &path, const QString &sql)
{
    const QString error = withDatabase(path, [&sql](QSqlDatabase &db) {
        QSqlQuery q(db);
        return q.exec(sql) ? QString() : q.lastError().text();
    });
    // Raises the driver's error text as an exception, so a failing setup statement stops the test.
    if (!error.isEmpty())
        throw std::runtime_error(error.toStdString());
}

// Writes section DateBase<slot>. Name is the file's complete base name, so "a.b.mdb" gives "a.b".
// Source and Title are written only when a source is given.
void writeSlot(const QString &ini, int slot, const QString &path, int index, const QString &source)
{
    QDir().mkpath(QFileInfo(ini).absolutePath());
    const QString section = QStringLiteral("DateBase") + QString::number(slot);
    const QString name = QFileInfo(path).completeBaseName();
    tv::writeProfileString(ini, section, QStringLiteral("Name"), name);
    tv::writeProfileString(ini, section, QStringLiteral("Path"), path);
    tv::writeProfileString(ini, section, QStringLiteral("Odx"), QStringLiteral("数据库"));
    tv::writeProfileString(ini, section, QStringLiteral("Index"), QString::number(index));
    if (!source.isEmpty()) {
        tv::writeProfileString(ini, section, QStringLiteral("Source"), source);
        tv::writeProfileString(ini, section, QStringLiteral("Title"), source);
    }
    // BackupCount is only ever raised: writing slot 3 when it is 1 makes it 3, and writing slot 2
    // afterwards leaves it at 3.
    const int count = tv::getProfileInt(ini, QStringLiteral("DateBaseBackup"), QStringLiteral("BackupCount"), 0);
    if (slot > count)
        tv::writeProfileString(ini, QStringLiteral("DateBaseBackup"), QStringLiteral("BackupCount"),
                               QString::number(slot));
}

bool startsUpToTheLogin(QString *said)
{
    tv::StartupDialogs dialogs;
    // said must point to a string if a fatal message is shown, and it keeps the last such message.
    // The function returns prepareDatabase's result.
    dialogs.fatal = [said](const QString &message) { *said = message; };
    tv::StartupSequence start(dialogs);
    return start.prepareDatabase();
}

} // namespace tvtest
