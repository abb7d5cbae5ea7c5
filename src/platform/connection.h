#pragma once
// The database connection: one SQLite file through Qt SQL. Every statement
// binds its values; nothing typed by a user is ever part of the SQL text.
//
// How callers write the statements of the old Jet SQL:
//   text compared with a value    "select * from sgxxzb where sgbh=?"       {sgbh}
//   a date range                  "... where sgrq>=? and sgrq<?"           {QDate from, QDate to.addDays(1)}
//                                 Dates are stored as ISO text ("yyyy-MM-dd" or
//                                 "yyyy-MM-dd HH:mm:ss"); a bound QDate/QDateTime is
//                                 written as that text, so ranges and ordering work.
//   a number range on a text key  "... where val(sgbh) between ? and ?"     {200400001, 200499999}
//   deleting rows                 "DELETE FROM t WHERE ..." ("DELETE * FROM" is accepted too)
//   the highest key               scalar("select max(sgbh) from sgxxzb")
// Booleans are stored as 1/0; a bound bool is written that way.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

struct sqlite3;

namespace tv {
class FileLock;
class SqliteStatement;
}

namespace tv {

// Error numbers callers may tell apart (the numbers the old data layer used).
enum DbErrorNumber : int {
    dbeGeneral = 0,
    dbeInvalidArgument = 3001,   // bad filter/sort/find text, wrong value type
    dbeNoCurrentRecord = 3021,   // BOF or EOF is true, or the row was deleted
    dbeNotAllowedWhenClosed = 3704,
    dbeItemNotFound = 3265,      // no field of that name or index
    dbeNotSupported = 3251,      // edit of a read-only or non-updatable recordset
    dbeRowNotFound = 3640,       // the row to update or delete is gone from the table
    dbeRowChanged = 3197,        // the row was changed by someone else since it was read
};

// A failing database operation. what()/description() is the text ShowError
// shows: a Chinese sentence and, for a failure of the engine, the engine's own
// text on a second line (see sqlitemessages.h).
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &description, int number = dbeGeneral, int sqliteCode = 0);
    QString description() const;
    int number() const { return m_number; }
    // SQLite's extended result code when the engine failed (SQLITE_BUSY,
    // SQLITE_CONSTRAINT_UNIQUE, ...); 0 for the data layer's own errors.
    int sqliteCode() const { return m_sqliteCode; }

private:
    int m_number;
    int m_sqliteCode;
};

// Value conversion used for every bound value: QDate -> "yyyy-MM-dd",
// QDateTime -> "yyyy-MM-dd HH:mm:ss", bool -> 1/0, anything else unchanged.
QString isoDate(const QDate &date);
QString isoDateTime(const QDateTime &dateTime);
QVariant toDbValue(const QVariant &value);

// Rewrites the few Jet-only forms the callers may still write:
// "DELETE * FROM" becomes "DELETE FROM".
QString normalizeJetSql(const QString &sql);

// A statement still reading its rows in steps (a list that shows its first
// rows before the rest are read). Its connection reads it to the end before
// it writes or closes, so a reader never sees half a change and never holds
// the file open past the connection.
class StepReader {
public:
    virtual void readToEnd() = 0;

protected:
    ~StepReader() = default;
};

// ReadOnly never creates the file nor changes its contents or journal mode;
// a save another program left half done is first rolled back where this
// user may write the file (see interruptedsave.h), as any writer would.
// KeepJournal writes but leaves the file's journal mode as it is: the
// creation and upgrade of the database, whose files are moved into place
// whole (the program's own connection sets the journal when it opens them).
enum class OpenMode { ReadWrite, ReadOnly, KeepJournal };

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // connectionString: "...;Data Source=<path>" or a bare file path.
    // Opens (or creates) the file; throws DbError when it cannot. A path
    // that is a link opens the file it leads to (databaseFileBehind), which
    // databasePath then names.
    void open(const QString &connectionString, OpenMode mode = OpenMode::ReadWrite);
    // Opens again with the last connection string when closed (the rule
    // everywhere: a closed connection is opened on demand). Throws DbError
    // when no connection string was ever given.
    void ensureOpen();
    // Closes the file but keeps this program's place on it (the use lock,
    // see databasefiles.h) until the connection opens another file, leaves or
    // ends: a program that closes its connection between uses, or for its
    // own compaction, restore or backup, is still there for another's.
    void close();
    // Closes and gives up the place: this program no longer uses the file.
    void leave();
    bool isOpen() const;
    QString connectionString() const { return m_connectionString; }
    QString databasePath() const;
    QSqlDatabase database() const;
    // The SQLite handle of the open connection (null when closed).
    sqlite3 *handle() const;
    // "wal" on a local file, "delete" on a network file system.
    QString journalMode();

    // Runs one statement with positional values bound to its '?' marks.
    // Opens on demand. Returns the number of rows affected; throws DbError.
    int execute(const QString &sql, const QVariantList &values = {});
    // First column of the first row, or an invalid QVariant when no row
    // (a Null value gives a null QVariant of the column's kind).
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    // The values of the first row as SQLite holds them (an invalid QVariant
    // for Null); empty when there is no row.
    QVariantList firstRow(const QString &sql, const QVariantList &values = {});
    // Runs several statements without values (schema scripts).
    void executeScript(const QString &sql);
    // The rowid given by the last INSERT of this connection.
    qint64 lastInsertId() const;

    // One transaction at a time: beginTrans while one is open throws.
    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const;

    // A statement prepared once and kept until the connection closes, for
    // the writes a recordset repeats (one per table and shape). It comes
    // reset with no values bound; the caller resets it again when done.
    // Not for a statement still stepping when the same text is asked again.
    SqliteStatement &cachedStatement(const QString &sql);

    // Readers still stepping through rows of this connection.
    void addStepReader(StepReader *reader);
    void removeStepReader(StepReader *reader);
    // Reads every pending reader to its end (before a write or a close).
    void finishStepReads();

    // The file path of a connection string (the Data Source item, or the
    // whole string when it has none or is an absolute path itself).
    static QString pathFromConnectionString(const QString &connectionString);
    // The Data Source item naming path, quoted where its characters need
    // it, so that pathFromConnectionString gives back the path as it is
    // whatever a folder's name holds (';', quotes, blanks, '=').
    static QString dataSourceItem(const QString &path);
    // True for the file system types on which SQLite's WAL is unsafe
    // (NFS, SMB/CIFS and the like); f_type as statfs reports it.
    static bool isNetworkFsType(unsigned long fsType);
    static bool isOnNetworkFileSystem(const QString &path);
    // A program replacing the database holds its use lock (useLockPath in
    // databasefiles.h) alone meanwhile; a connection taking it anew waits
    // for that, up to useLockWaitMs, and then refuses to open (it would
    // open the file being replaced).
    static constexpr int useLockWaitMs = 5000;
    // The use lock this connection holds for databasePath; null when it
    // holds none there. The program's own compaction or restore makes it
    // exclusive for a while and shared again.
    FileLock *useLockOn(const QString &databasePath) const;

private:
    void configure();
    void takeUseLock(const QString &path);

    QString m_name;
    QString m_path;
    QString m_connectionString;
    OpenMode m_mode = OpenMode::ReadWrite;
    bool m_inTransaction = false;
    std::vector<StepReader *> m_stepReaders;
    std::map<QString, std::unique_ptr<SqliteStatement>> m_statements;
    std::unique_ptr<FileLock> m_useLock;
    QString m_useLockDatabase;   // the database m_useLock stands for
};

} // namespace tv
