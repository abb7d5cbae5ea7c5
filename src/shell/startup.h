#pragma once
// The start of the program, one method per step so that each can run on its
// own (tests run them without an event loop). run() takes them in order.
#include "data/database.h"
#include "shell/firstuser.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace tv {

class frmMain;

// The dialogs of the start, replaceable for tests. Empty members take the
// real windows.
struct StartupDialogs {
    // The first user of an empty user table; nothing when cancelled.
    std::function<std::optional<FirstUserInput>()> askFirstUser;
    // Shows a login window modally and returns its Ok flag.
    std::function<bool()> login;
    // Reports that the program cannot start (then it ends).
    std::function<void(const QString &message)> fatal;
};

// Creates (or brings up to date) the database file at path, a new one with
// what the hooks add; throws on failure.
using DatabaseCreator =
    std::function<data::EnsureResult(const QString &path, const data::NewDatabaseHooks &hooks)>;

class StartupSequence {
public:
    explicit StartupSequence(StartupDialogs dialogs = {}, DatabaseCreator creator = {});
    ~StartupSequence();

    // 1. The main window (not yet shown), the closed connection.
    void createObjects();
    // 2. DataFolder, MainConnectionString, YearCutoffDay.
    void loadSettings();
    // Opens the database. Where there is none (no file, or a file without
    // tables) it asks for the first user, then creates the database with that
    // user in it. An existing database without users ends the program with a
    // message: the first-user set-up is never offered for one. False when the
    // program must end: the message was shown (a cancel shows none), and no
    // file was made or changed.
    bool prepareDatabase();
    // 3 to 5. The login window; false when it closed without a login.
    bool login();
    // 6 to 10. The wait window, the start-up texts, the print margins and the
    // start counter.
    void loadStartupData();
    // 11. The backup due at start; a failure is reported and the start goes on.
    void runStartBackup();
    // 12. Shows the main window maximised and closes the wait window.
    void showMainWindow();

    // Every step in order; false when the program is to end at once.
    bool run();

    frmMain *mainWindow() const { return m_main.get(); }
    // The main window is handed over to whoever runs the event loop.
    std::unique_ptr<frmMain> takeMainWindow();

private:
    void fatal(const QString &message);

    StartupDialogs m_dialogs;
    DatabaseCreator m_creator;
    std::unique_ptr<frmMain> m_main;
};

// The seed data of a new database: beside the executable.
QString seedFilePath();

} // namespace tv
