#pragma once
// Shared pieces of the maintenance tests: a data folder with a filled
// database, a digest of every row of a database file, and the ways a step
// can go wrong (fail, damage the copy, or stop as a killed process would).
#include "maintenance/maintenancesteps.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <memory>

namespace tvtest {

// Thrown by a step hook to stop the work the way a killed process stops:
// it is no std::exception, so no clean-up handler of the code runs.
struct SimulatedKill {};

enum class Fault { Fail, Kill };

// Makes `fault` happen when `step` is reached (once); other steps run on.
void injectFault(tv::MaintenanceStep step, Fault fault);
void clearFault();

// A temporary data folder holding a copy of one filled database, with the
// program's DataFolder, connection string and per-user store pointed at it.
class DataFolderFixture {
public:
    // name: how the folder's name begins (a folder of Chinese characters).
    explicit DataFolderFixture(const QString &name = QString());
    ~DataFolderFixture();
    QString folder() const { return m_dir.path(); }
    QString live() const { return folder() + QStringLiteral("/woktsg.mdb"); }
    QString backupFolder() const { return folder() + QStringLiteral("/BackUp"); }
    QString ini() const { return backupFolder() + QStringLiteral("/dwor.ini"); }

private:
    QTemporaryDir m_dir;
};

// Every row of every table, in rowid order, hashed; empty when the file is
// missing or cannot be read.
QByteArray databaseDigest(const QString &path);
// The same for one table; empty when the file has no such table.
QByteArray tableDigest(const QString &path, const QString &table);
// PRAGMA integrity_check of the file is "ok".
bool passesIntegrityCheck(const QString &path);
// Row count of one table (-1 when it cannot be read).
qint64 rowCount(const QString &path, const QString &table);
// The number a count query gives on the file (-1 when it cannot be read).
qint64 countOn(const QString &path, const QString &sql, const QVariantList &values = {});
// Runs one statement on the file through a connection of its own.
void executeOn(const QString &path, const QString &sql);

// The start of a program on the fixture's data folder, up to its login:
// true when it got there; else *said is the message it ended with.
bool startsUpToTheLogin(QString *said);

// Writes one slot section and the schedule keys of a backup settings file.
void writeSlot(const QString &ini, int slot, const QString &path, int index,
               const QString &source = QString());

} // namespace tvtest
