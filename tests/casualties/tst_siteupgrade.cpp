// The schema step that gives the site record a rest column of its own: a
// version-2 file gains the column and keeps every row and the mediation
// record's rest.
#include "common/fixture.h"
#include "common/testregistry.h"
#include "data/database.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace tv::data;

class SiteUpgradeTest : public QObject {
    Q_OBJECT
private slots:
    void versionTwoFileGainsTheSiteRest()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("woktsg.mdb"));
        tvtest::FixtureOptions options;
        options.cases = 20;
        tvtest::makeFixtureDatabase(path, options);
        int cases = 0;
        {
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v2"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Back to a version-2 file: the column of the later step is gone.
            QVERIFY(q.exec(QStringLiteral("ALTER TABLE sgxxzb DROP COLUMN kcqmbbzs")));
            QVERIFY(q.exec(QStringLiteral("UPDATE sgxxzb SET qmbbzs='调解余下'")));
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 2")));
            QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM sgxxzb")) && q.next());
            cases = q.value(0).toInt();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("v2"));
        QVERIFY(cases > 0);

        QVERIFY(ensureDatabase(path, tvtest::seedFilePath()) == EnsureResult::Upgraded);
        {
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v3"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
            QCOMPARE(q.value(0).toInt(), schemaVersion());
            QVERIFY(q.exec(QStringLiteral("SELECT count(*), count(kcqmbbzs), min(qmbbzs) FROM sgxxzb")) && q.next());
            QCOMPARE(q.value(0).toInt(), cases);
            QCOMPARE(q.value(1).toInt(), 0);
            QCOMPARE(q.value(2).toString(), QStringLiteral("调解余下"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("v3"));
    }
};

TV_REGISTER_TEST(SiteUpgradeTest)
#include "tst_siteupgrade.moc"
