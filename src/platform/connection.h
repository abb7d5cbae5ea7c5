#pragma once
// The database connection: one SQLite file through Qt SQL. Every statement
// binds its values; nothing typed by a user is ever part of the SQL text.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>

namespace tv {

// A failing database operation. what()/description() is the text ShowError shows.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &description);
    QString description() const;
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // connectionString: "...;Data Source=<path>" or a bare file path.
    // Opens (or creates) the file; throws DbError when it cannot.
    void open(const QString &connectionString);
    void close();
    bool isOpen() const;
    QString databasePath() const;
    QSqlDatabase database() const;

    // Runs one statement with positional values bound to its '?' marks.
    // Returns the number of rows affected; throws DbError.
    int execute(const QString &sql, const QVariantList &values = {});
    // First column of the first row, or an invalid QVariant when no row.
    QVariant scalar(const QString &sql, const QVariantList &values = {});

    // One transaction at a time.
    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const;

private:
    QString m_name;
    QString m_path;
    bool m_inTransaction = false;
};

} // namespace tv
