#pragma once
// What the program keeps of the database while no window is open over it:
// the user editor's rows with the edits its 关闭 left pending
// (UserRecordset), the print margins (MarginRecordset), the start-up texts
// and the row the logged-in user came from (CurrentUserRow). A restore puts
// other data in their place, and all of that belongs to the data replaced:
// an edit pending against a row would be sent to whoever holds that row in
// the restored table. So a restore drops the edits (saying so), reads the
// rest again and looks for the logged-in user in the restored table.
//
// The restore takes a DatabaseReplacement before it touches anything and
// reports once the other data is in place; windows that show kept data
// follow databaseEvents().replaced.
#include <QObject>
#include <QString>
#include <optional>

namespace tv {

class DatabaseEvents : public QObject {
    Q_OBJECT
signals:
    // The kept data was dropped or read again after a restore; a window
    // showing any of it shows it afresh.
    void replaced();
};
DatabaseEvents &databaseEvents();

class DatabaseReplacement {
public:
    // Notes the logged-in user's name and number as his row holds them now
    // (those he was logged in with when the row cannot be read).
    DatabaseReplacement();

    // The whole database, or one table of it, was replaced. Returns what
    // the officer must be told: edits of the user editor dropped, the
    // logged-in user missing from the restored users; empty when nothing
    // was lost. Reading the kept data again opens the connection; it is
    // left as the restore left it.
    QString wholeDatabaseReplaced();
    QString tableReplaced(const QString &table);

private:
    QString replaced(bool users);

    std::optional<QString> m_userName;
    QString m_userNumber;
};

} // namespace tv
