#pragma once
// A connection of a test's own to one database file, with a helper that reads
// a query's rows as "a|b|c" texts (Null as "<null>") for compact comparisons.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

class TestDb {
public:
    explicit TestDb(const QString &path)
        : m_name(QStringLiteral("tst-data-%1").arg(++counter()))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    ~TestDb()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    // Runs a statement with bound values; returns the error text, empty on success.
    QString exec(const QString &sql, const QVariantList &values = {}) const
    {
        QSqlQuery q(db());
        q.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        return q.exec() ? QString() : q.lastError().text();
    }

    QStringList rows(const QString &sql) const
    {
        QSqlQuery q(db());
        if (!q.exec(sql))
            return {QStringLiteral("ERROR: ") + q.lastError().text()};
        QStringList out;
        const int count = q.record().count();
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < count; ++i)
                fields << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }

    QString scalar(const QString &sql) const { return rows(sql).value(0); }

    // Column names of a table or view, in order.
    QStringList columns(const QString &relation) const
    {
        QStringList names;
        const QSqlRecord rec = db().record(relation);
        for (int i = 0; i < rec.count(); ++i)
            names << rec.fieldName(i);
        return names;
    }

private:
    static int &counter()
    {
        static int n = 0;
        return n;
    }
    QString m_name;
};
