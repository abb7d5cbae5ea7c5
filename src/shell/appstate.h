#pragma once
// Process-wide values of the running program: where the database lives, the
// start-up texts, the logged-in user and the shared connection and recordsets.
// All of them belong to the one user-interface thread.
#include "platform/connection.h"
#include "platform/recordset.h"

#include <QString>

namespace tv {

class frmMain;

// Decided by LoadSettings.
inline QString DataFolder;
inline QString MainConnectionString;
inline int YearCutoffDay = 0;

// The start-up texts: dworwadc rows km 101 to 104.
inline QString UnitName;
inline QString SubUnitName;
inline QString RegionCode;
inline QString CountyName;
// Reads them from the database: the first row of each km in table order,
// an empty text for a km without one. Throws DbError.
void readStartupTexts();

// The logged-in user, replaced only by a successful login. The password is
// deliberately not kept: the password window asks the stored hash instead.
// Number and name are those read at the login; the user editor may give
// his row others since, so whatever must find his row again goes by
// CurrentUserRow.
inline QString CurrentUserId;
inline QString CurrentUserName;
inline int CurrentUserGroup = 0;
// The row the logged-in user came from (its rowid); 0 before a login,
// kNoUserRow once a restore put data without him in place.
inline qint64 CurrentUserRow = 0;
inline constexpr qint64 kNoUserRow = -1;

// The grid menu of the main window leaves its command code here for the list
// whose column header was clicked.
inline int GridCommandCode = 0;

// The case a list hands to the case window it opens; the window reads it
// while it loads and the list empties it again.
inline QString SelectedCaseNumber;

// The case whose file catalogue the catalogue window shows; set by tab 记录
// before it opens the window, and kept afterwards.
inline QString CatalogueCaseNumber;

// The main window, created first at start-up so other windows can reach its
// menus and status bar; null before that and after the shut-down.
inline frmMain *MainForm = nullptr;

// Per-user settings (section "Settings") the shell keeps.
inline const QString kSettingsSection = QStringLiteral("Settings");
inline const QString kCompactsKey = QStringLiteral("Compacts");
inline const QString kWadclongKey = QStringLiteral("Wadclong");

// The one connection to the database; closed until someone needs it.
Connection &DbConnection();
// DbConnection, opened with MainConnectionString first when it is closed.
// Throws DbError when it cannot be opened.
Connection &openDbConnection();

// Program-wide recordsets: the user rows and every print margin (read-only,
// detached, for the whole run). Each case window keeps its own parties.
Recordset &UserRecordset();
Recordset &MarginRecordset();

// Loads MarginRecordset from dworqmb again: read-only, then detached so it
// stays readable without the connection.
void reloadMarginRecordset();

// The folder of the executable, unless a test has set another one.
QString programFolder();
void setProgramFolder(const QString &folder);   // empty: back to the executable's

// "woktsg.mdb" in DataFolder; DataFolder is used as it stands.
QString mainDatabasePath();

// Forgets every value above, closes the recordsets and leaves the database
// as a program that ends does (tests).
void resetAppState();

} // namespace tv
