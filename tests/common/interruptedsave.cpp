/*
 * Leaves a database with a write cut off mid-transaction, for recovery tests. A forked child opens
 * the file through SQLite with a rollback journal and a tiny page cache, begins an immediate
 * transaction and runs the given writes. It reports one status string over a pipe and then waits
 * forever. The parent reads that status, kills the child with SIGKILL inside its transaction and
 * reaps it. It then checks that a hot journal is left beside the file. An empty result means
 * success; otherwise the text says what went wrong.
 */
#include "common/interruptedsave.h"

#include <QFile>
#include <csignal>
#include <cstring>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tvtest {

QString cutOffASave(const QString &databasePath, const QString &writes)
{
    const QByteArray path = QFile::encodeName(databasePath);
    const QByteArray sql = writes.toUtf8();
    int written[2];
    if (::pipe(written) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("no child");
    if (child == 0) {
        ::close(written[0]);
        sqlite3 *db = nullptr;
        // A tiny page cache spills the half-done save into the file itself.
        const char *said = "open failed";
        // The status starts as the first step's failure and moves on as each step succeeds, so the
        // parent learns where the child stopped; "w" means all writes ran.
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            said = "rollback mode refused";
            if (sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK
                && sqlite3_exec(db, "PRAGMA cache_size=2", nullptr, nullptr, nullptr) == SQLITE_OK) {
                said = "write failed";
                if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                    && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
                    said = "w";
            }
        }
        (void)!::write(written[1], said, ::strlen(said));
        ::close(written[1]);
        for (;;)
            ::pause();   // killed here, inside the transaction
    }
    ::close(written[1]);
    QByteArray said;
    char buffer[256];
    // The loop stops after the first read that returns data, or at end of file if the child wrote
    // nothing.
    for (ssize_t n; said.isEmpty() && (n = ::read(written[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, n);
    ::close(written[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (said != "w")
        return QString::fromUtf8(said);
    // A successful write alone is not enough: the journal must also still count as hot.
    if (!saveCutOffPending(databasePath))
        return QStringLiteral("no hot journal beside the file");
    return QString();
}

bool saveCutOffPending(const QString &databasePath)
{
    // Without the journal file there is nothing to recover.
    if (!QFile::exists(databasePath + QStringLiteral("-journal")))
        return false;
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        // Extended codes are needed for the exact SQLITE_READONLY_ROLLBACK value below.
        sqlite3_extended_result_codes(db, 1);
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
    // A read-only connection cannot roll back a hot journal, so the first read of the schema fails
    // with this extended code only while the cut-off save is still pending.
    return rc == SQLITE_READONLY_ROLLBACK;
}

} // namespace tvtest
