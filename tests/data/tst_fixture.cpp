/*
 * Checks the generated fixture databases: the same options give the same case, party and casualty
 * rows, a changed seed gives different rows, and the generated cases agree with each other. digest
 * reduces one file to a single hex string, so two files can be compared directly.
 */
#include "common/fixture.h"
#include "common/testregistry.h"
#include "testdb.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Joins each table's rows, already rendered as "a|b|c" texts, with newlines and hashes the three
// tables in a fixed order into one SHA-1. ORDER BY id keeps the digest from depending on the order
// in which SQLite happens to return rows.
QByteArray digest(const QString &path)
{
    TestDb t(path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const char *table : {"sgxxzb", "sgdsrb", "sgswryb"})
        hash.addData(t.rows(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(table)))
                         .join(QLatin1Char('\n'))
                         .toUtf8());
    return hash.result().toHex();
}

} // namespace

class FixtureTest : public QObject {
    Q_OBJECT

private slots:
    void sameSeedSameRows()
    {
        QTemporaryDir dir;
        tvtest::FixtureOptions options;
        options.cases = 200;
        const QString a = dir.filePath(QStringLiteral("a.mdb")), b = dir.filePath(QStringLiteral("b.mdb")),
                      c = dir.filePath(QStringLiteral("c.mdb"));
        tvtest::makeFixtureDatabase(a, options);
        tvtest::makeFixtureDatabase(b, options);
        // The seed changes only after a and b are made, so c differs from them in the seed alone.
        options.seed += 1;
        tvtest::makeFixtureDatabase(c, options);
        QCOMPARE(digest(a), digest(b));
        QVERIFY(digest(a) != digest(c));
    }

    // Case numbers run per year without gaps, and the case totals agree with
    // the parties and casualties written for them.
    void casesAreConsistent()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.mdb"));
        tvtest::FixtureOptions options;
        options.cases = 250;
        options.firstYear = 2020;
        options.years = 3;
        tvtest::makeFixtureDatabase(path, options);
        TestDb t(path);
        // 250 cases over 3 years split into 84, 84 and 82. Each year's numbers run from the year
        // followed by 00001 up to its count, so the count matching the span from min to max leaves
        // no gaps.
        QCOMPARE(t.rows(QStringLiteral("SELECT textnd, count(*), min(sgbh), max(sgbh) FROM sgxxzb"
                                       " GROUP BY textnd ORDER BY textnd")),
                 (QStringList{"2020|84|202000001|202000084", "2021|84|202100001|202100084",
                              "2022|82|202200001|202200082"}));
        // Counts cases that break any rule: a number not built from its year, a time in another
        // year, or party, death (shcd 1) or other-casualty totals that differ from the child rows.
        // Zero means every case agrees.
        QCOMPARE(t.scalar(QStringLiteral(
                     "SELECT count(*) FROM sgxxzb c WHERE c.sgbh <> c.textnd || substr(c.sgbh, 5)"
                     " OR substr(c.sgsj, 1, 4) <> c.textnd"
                     " OR c.dsrrs <> (SELECT count(*) FROM sgdsrb p WHERE p.sgbh = c.sgbh)"
                     " OR c.sw <> (SELECT count(*) FROM sgdsrb p WHERE p.sgbh = c.sgbh AND p.shcd = 1)"
                     " OR c.qtswrs <> (SELECT count(*) FROM sgswryb o WHERE o.sgbh = c.sgbh)")),
                 QStringLiteral("0"));
        // Document numbers are unique within their year.
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) - count(DISTINCT textnd || kg2c) FROM sgdsrbh"
                                         " WHERE kg2c IS NOT NULL")),
                 QStringLiteral("0"));
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) - count(DISTINCT cljykg) FROM sgdsrb"
                                         " WHERE cljykg IS NOT NULL")),
                 QStringLiteral("0"));
    }
};

TV_REGISTER_TEST(FixtureTest)
#include "tst_fixture.moc"
