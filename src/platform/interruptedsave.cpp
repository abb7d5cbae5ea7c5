#include "platform/interruptedsave.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace tv {

void rollBackInterruptedSave(const QString &databasePath)
{
    // A journal that was committed is gone (or empty); only one still there
    // with its pages can be a save cut off.
    const QFileInfo journal(databasePath + QStringLiteral("-journal"));
    if (!journal.isFile() || journal.size() == 0 || !QFileInfo(databasePath).isFile())
        return;
    sqlite3 *db = nullptr;
    // Without SQLITE_OPEN_CREATE: a file gone meanwhile is not made again.
    if (sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr)
            == SQLITE_OK
        && sqlite3_db_readonly(db, "main") == 0) {
        // A program saving right now keeps its journal: the engine plays back
        // only one whose writer is gone, at the first read of the file.
        sqlite3_busy_timeout(db, 5000);
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
}

} // namespace tv
