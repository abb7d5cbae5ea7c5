/*
 * Creates one database from the shipped seed in initTestCase; every later slot reads or changes
 * that same file through m_path. The slots check the tables against their definitions, chosen
 * column kinds, the views' column lists and the seed rows. They also check that an existing file
 * is reopened untouched and that case numbers are unique. QTest runs slots in declaration order,
 * and seedRows expects no users before existingFileIsOpenedAsItIs adds one, so that order matters.
 */
#include "common/fixture.h"
#include "common/testregistry.h"
#include "data/database.h"
#include "data/dataerror.h"
#include "data/schema.h"
#include "data/views.h"
#include "testdb.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tv::data;

class NewDatabaseTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set once in initTestCase; the file lives inside m_dir and is removed with it. Each slot
    // opens its own TestDb on it.
    QString m_path;

private slots:
    // Stops early if the folder or seed file is missing, since every other slot depends on the
    // file made here. Created rather than Opened shows that the file did not exist before.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QFile::exists(tvtest::seedFilePath()));
        m_path = m_dir.filePath(QString::fromLatin1(kDatabaseFileName));
        QVERIFY(ensureDatabase(m_path, tvtest::seedFilePath()) == EnsureResult::Created);
    }

    void tablesMatchTheirDefinitions()
    {
        TestDb t(m_path);
        QCOMPARE(t.scalar(QStringLiteral("PRAGMA user_version")), QString::number(schemaVersion()));
        QStringList names = tableNames();
        // tableNames lists tables only; views such as sgspb3 are not counted.
        QCOMPARE(names.size(), 13);
        for (const TableDef &table : tables()) {
            QStringList expected;
            for (const ColumnDef &c : table.columns)
                expected << c.name + QLatin1Char(' ') + declaredType(c.type).section(QLatin1Char(' '), 0, 0);
            const QStringList actual = t.rows(QStringLiteral("SELECT name || ' ' || type FROM pragma_table_info('%1')").arg(table.name));
            QCOMPARE(actual, expected);
        }
    }

    // Columns the windows read and write, with the kind they need.
    void columnKinds_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("type");
        // The expected types are the names SQLite keeps as declared, such as CURRENCY or DATETIME,
        // and not just the affinity SQLite derives from them.
        const char *rows[][3] = {
            {"sgxxzb", "id", "INTEGER"},      {"sgxxzb", "sgbh", "TEXT"},
            {"sgxxzb", "tbsj", "DATE"},       {"sgxxzb", "sgsj", "DATETIME"},
            {"sgxxzb", "jbsj", "DATETIME"},   {"sgxxzb", "zjss", "CURRENCY"},
            {"sgxxzb", "sgfl", "INTEGER"},    {"sgxxzb", "zyyy", "INTEGER"},
            {"sgxxzb", "kcsj2", "DATETIME"},  {"sgxxzb", "rdsbh", "TEXT"},
            {"sgxxzb", "jytjhjfy", "CURRENCY"}, {"sgxxzb", "tjzjsj", "DATE"},
            {"sgxxzb", "bgbcbz", "INTEGER"},  {"sgxxzb", "bzs27", "TEXT"},
            {"sgdsrb", "xm", "TEXT"},         {"sgdsrb", "zr1", "INTEGER"},
            {"sgdsrb", "jtfs", "INTEGER"},    {"sgdsrb", "cdbl", "DOUBLE"},
            {"sgdsrb", "cdje", "CURRENCY"},   {"sgdsrb", "yd3", "CURRENCY"},
            {"sgdsrb", "jdsj", "DATE"},       {"sgdsrb", "kg2", "TEXT"},
            {"sgdsrb", "cljykg", "TEXT"},     {"sgdsrb", "jysj", "DATETIME"},
            {"sgdsrb", "kssj", "DATETIME"},   {"sgdsrb", "zrrdhz", "TEXT"},
            {"sgswryb", "shcd", "TEXT"},      {"sgswryb", "jjss", "CURRENCY"},
            {"sgswryb", "scpdhz", "TEXT"},    {"dworwadc", "km", "INTEGER"},
            {"password", "sgroup", "INTEGER"}, {"sgml", "rq", "DATE"},
            {"sgml", "kg", "INTEGER"},        {"lsthjl", "XM", "TEXT"},
            {"lsthjl", "jssj", "DATETIME"},   {"thjl", "wzdmid", "DOUBLE"},
            {"wzxx", "qq", "CURRENCY"},       {"wzxx", "dm2", "TEXT"},
            {"dworwabc", "dm", "INTEGER"},    {"sgyy", "thly", "TEXT"},
            {"cllxb", "bz1", "INTEGER"},      {"dworqmb", "TXTSBJ", "DOUBLE"},
            {"dworqmb", "TXTZBJ", "DOUBLE"},
        };
        for (const auto &r : rows)
            QTest::addRow("%s.%s", r[0], r[1]) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1])
                                               << QString::fromLatin1(r[2]);
    }
    void columnKinds()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, type);
        TestDb t(m_path);
        // The name comparison is case-sensitive, so rows such as lsthjl.XM and dworqmb.TXTSBJ must
        // give the column's exact case.
        QCOMPARE(t.scalar(QStringLiteral("SELECT type FROM pragma_table_info('%1') WHERE name = '%2'")
                              .arg(table, column)),
                 type);
        // The table is looked up upper-cased and the column lower-cased, so both lookups must
        // ignore case for every row to pass.
        const TableDef *def = findTable(table.toUpper());
        QVERIFY(def);
        QVERIFY(def->column(column.toLower()));
    }

    void unknownTableName()
    {
        // sgxxzb2 is only close to a real table name, and sgspb3 is a view; neither may be
        // reported as a table.
        QVERIFY(!findTable(QStringLiteral("sgxxzb2")));
        QVERIFY(!tableNames().contains(QStringLiteral("sgspb3"))); // a view, not a table
    }

    void viewsOfferTheirColumns_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("columns");
        // The names are compared as one space-joined string, so both their order and their case
        // (for example ZR) must match.
        QTest::newRow("sgspb3") << "sgspb3"
                                << "xm xb1 nl dwdz swqk jtgj cphm clshcd xsfx cfd mdd jcrlx tf d1 d3 thly "
                                   "tf2 d12 d32 thly2 ZR cdbl d13 d23 d33 d14 d24 d34 d2 d22 zyyyy csrq "
                                   "sgbh tytj zr1 jtfs jzzll sfzh zyyy shcd cdje wh mz dah lxdh bxzh gzdw id";
        QTest::newRow("sgdsrbh") << "sgdsrbh"
                                 << "sgbh xm textnd kg2c spbhc cljykgc cljykgcn cljykgch rdsbhc rdsbhcn rdsbhch";
        QTest::newRow("sgcx2") << "sgcx2"
                               << "sgbh sgsj sgdd swrs swrys clshs zjss sgdj xm1 rc1 pcfa txt cbr clfs tbsj spsj";
        QTest::newRow("sgdsrcx") << "sgdsrcx"
                                 << "sgbh xm xb nl dwdz sfzh dah jtfss cphm sh ch sgsj sgdd sgdj zr";
        QTest::newRow("sgcx3") << "sgcx3" << "sgbh xm xb nl rylx shcd jtfs cxmd sgsj sgdd nll";
        QTest::newRow("sgtj1") << "sgtj1"
                               << "sgbh sgsj yy clfs sj lm sgzyyy tqqk cbr sgdd sw zs ss qtswrs jdc fjdc zjss";
        QTest::newRow("sgtj2") << "sgtj2" << "sgbh sgsj sgdj zr cllx clsd thly nll zy jl sq zyyy cllxdm zyyydm nl clsdkey";
    }
    void viewsOfferTheirColumns()
    {
        QFETCH(QString, view);
        QFETCH(QString, columns);
        TestDb t(m_path);
        // columns reads the relation's record, which works for views too. The SELECT then proves
        // the view runs and, with no cases stored, returns nothing.
        QCOMPARE(t.columns(view).join(QLatin1Char(' ')), columns);
        QCOMPARE(t.rows(QStringLiteral("SELECT * FROM %1").arg(view)), QStringList());
    }

    void seedRows_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        // One row of 29 codes in km order, the same 29 the margins count elsewhere expects.
        QTest::newRow("margin codes")
            << "SELECT group_concat(km, ' ') FROM (SELECT km FROM dworqmb ORDER BY km)"
            << QStringList{"c11 c21 c31 c41 c61 c71 c81 c91 cc1 j81 s11 s21 s31 s41 s51 s61 s71 s81 "
                           "s91 sc1 sd1 x21 x41 x51 x61 x71 y31 y51 y71"};
        QTest::newRow("margins start at 0")
            << "SELECT count(*) FROM dworqmb WHERE TXTSBJ <> 0 OR TXTZBJ <> 0 OR txt1 IS NULL"
            << QStringList{"0"};
        QTest::newRow("start-up texts one each")
            << "SELECT km, count(*) FROM dworwadc WHERE km BETWEEN 101 AND 104 GROUP BY km"
            << QStringList{"101|1", "102|1", "103|1", "104|1"};
        QTest::newRow("injury degrees")
            << "SELECT dm, cllx, bz1 FROM cllxb WHERE bz1 BETWEEN 1 AND 5 ORDER BY bz1"
            << QStringList{"1|死亡|1", "2|重伤|2", "3|轻伤|3", "4|无伤|4", "5|失踪|5"};
        // Travel modes are bz1 values 11 to 99. The sum counts the rows whose code, read as a
        // number, equals bz1, so "30|30" means all 30 rows match.
        QTest::newRow("travel modes")
            << "SELECT count(*), sum(CAST(dm AS INTEGER) = bz1) FROM cllxb WHERE bz1 > 10 AND bz1 <= 99"
            << QStringList{"30|30"};
        QTest::newRow("on foot and passenger")
            << "SELECT cllx FROM cllxb WHERE dm IN ('91', '92') ORDER BY bz1"
            << QStringList{"步行", "乘车"};
        QTest::newRow("causes")
            << "SELECT count(*), count(DISTINCT dm) FROM sgyy" << QStringList{"58|58"};
        // Different cause codes may share a text: 18 and 52 both read 违章装载.
        QTest::newRow("cause codes keep their text")
            << "SELECT dm, txt FROM sgyy WHERE dm IN ('18', '52', '99') ORDER BY id"
            << QStringList{"18|违章装载", "52|违章装载", "99|其他"};
        QTest::newRow("law names")
            << "SELECT txt FROM dworwabc ORDER BY dm LIMIT 2"
            << QStringList{"道路交通安全法", "道路交通安全法实施条例"};
        // Each test yields 1 when true. Six 1s mean: 30 to 60 rows, every wa at least 4
        // characters, every dm2 at least 3, no empty txt, every fg a law name from dworwabc, and
        // no repeated wa.
        QTest::newRow("violations well formed")
            << "SELECT count(*) BETWEEN 30 AND 60, sum(length(wa) >= 4) = count(*),"
               " sum(length(dm2) >= 3) = count(*), sum(txt <> '') = count(*),"
               " sum(fg IN (SELECT txt FROM dworwabc)) = count(*), count(DISTINCT wa) = count(*)"
               " FROM wzxx"
            << QStringList{"1|1|1|1|1|1"};
        // Must run before existingFileIsOpenedAsItIs, which adds the only user.
        QTest::newRow("no users") << "SELECT count(*) FROM password" << QStringList{"0"};
    }
    void seedRows()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        TestDb t(m_path);
        QCOMPARE(t.rows(query), expected);
    }

    void existingFileIsOpenedAsItIs()
    {
        {
            TestDb t(m_path);
            QCOMPARE(t.exec(QStringLiteral("INSERT INTO password (iikg, name) VALUES (?, ?)"),
                            {QStringLiteral("01"), QStringLiteral("管理员")}),
                     QString());
        }
        // The file now has one user added by hand. The checks below show that it was neither
        // rebuilt nor seeded again: that user remains, and the margin rows are still exactly 29.
        QVERIFY(ensureDatabase(m_path, tvtest::seedFilePath()) == EnsureResult::Opened);
        TestDb t(m_path);
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM password")), QStringLiteral("1"));
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM dworqmb")), QStringLiteral("29"));
    }

    void caseNumberIsUnique()
    {
        TestDb t(m_path);
        QCOMPARE(t.exec(QStringLiteral("INSERT INTO sgxxzb (sgbh) VALUES ('202400001')")), QString());
        // The same number a second time must fail. The DELETE then empties sgxxzb again for any
        // later slot.
        QVERIFY(!t.exec(QStringLiteral("INSERT INTO sgxxzb (sgbh) VALUES ('202400001')")).isEmpty());
        QCOMPARE(t.exec(QStringLiteral("DELETE FROM sgxxzb")), QString());
    }
};

TV_REGISTER_TEST(NewDatabaseTest)
#include "tst_newdatabase.moc"
