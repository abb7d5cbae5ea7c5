/*
 * Checks the saved views against a database made once per run. initTestCase ensures one file in
 * the class's temporary directory and inserts three cases, three parties and two casualties; most
 * slots then read that shared file through TestDb. The data-driven readers test compares each
 * query's '|'-joined rows with expected text split on newlines. Other slots check column types
 * through tv::Recordset, plate places, code look-ups and query plans. Slots that insert rows under
 * case 209900001 delete them again, so later slots see the same data. rowCountsOnGeneratedCases
 * uses its own 400-case file.
 */
#include "common/fixture.h"
#include "common/testregistry.h"
#include "data/database.h"
#include "platform/connection.h"
#include "platform/recordset.h"
#include "testdb.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tv::data;

// The saved queries on a small hand-made set of cases, read the way their
// windows read them, against the seeded code tables.
class ViewsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the shared file, set once in initTestCase. m_dir owns the directory and removes it
    // when the test object is destroyed.
    QString m_path;

private slots:
    void initTestCase()
    {
        m_path = m_dir.filePath(QStringLiteral("woktsg.mdb"));
        // The file is created from the seed first, so the code tables the views join against are
        // filled before any case is inserted.
        ensureDatabase(m_path, tvtest::seedFilePath());
        TestDb t(m_path);
        // Twenty-four columns are bound in order, so each exec of this statement must pass exactly
        // 24 values.
        const QString cases = QStringLiteral(
            "INSERT INTO sgxxzb (sgbh, textnd, tbsj, sgsj, sgdd, lm, sw, zs, ss, jdc, fjdc, zjss,"
            " qtsw, qtzs, qtss, qtswrs, sgfl, tq, zyyy, cbr, clfs, pcfa, spsj, rdsbh)"
            " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        // A default QVariant binds as SQL NULL, which the expected rows write as <null>.
        const QVariant null;
        QCOMPARE(t.exec(cases, {"202400001", "2024", "2024-03-05", "2024-03-05 09:30:00",
                                QString::fromUtf8("G204 15KM路段"), "G204", 1, 0, 2, 1, 1, 5000.5,
                                1, 0, 1, 2, 2, 4, 13, QString::fromUtf8("李建军"),
                                QString::fromUtf8("一般"), QString::fromUtf8("各自承担"),
                                "2024-03-20", "202400007"}),
                 QString());
        // This case leaves every count and the loss null. The sgcx2 list shows 0 for its counts
        // and <null> for zjss.
        QCOMPARE(t.exec(cases, {"202400002", "2024", "2024-03-06", "2024-03-06 23:10:00",
                                QString::fromUtf8("人民路"), QString::fromUtf8("人民路"), null, null,
                                null, null, null, null, null, null, null, null, null, 9, 52,
                                QString::fromUtf8("王志刚"), QString::fromUtf8("简易"), null, null,
                                null}),
                 QString());
        // This 2023 case has zeros and no parties. It checks a partyless case in sgcx2, where xm1
        // is null and rc1 is 0, and its absence from sgdsrbh.
        QCOMPARE(t.exec(cases, {"202300001", "2023", "2023-12-30", "2023-12-30 00:05:00",
                                QString::fromUtf8("建设路"), null, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                0, 1, 99, null, null, null, null, "202300003"}),
                 QString());

        // Twenty-one columns are bound in order, so each party insert passes exactly 21 values.
        const QString parties = QStringLiteral(
            "INSERT INTO sgdsrb (sgbh, xm, xb, nl, dwdz, zr, zr1, jtfs, cphm, shcd, clsh, jzzl,"
            " jcrlx, zyyyy, tytj, kg2, spbh, cljykg, thly, jl, csrq)"
            " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        QCOMPARE(t.exec(parties, {"202400001", QString::fromUtf8("张三"), "0", "52",
                                  QString::fromUtf8("城关镇"), QString::fromUtf8("次要"), 3, "81", "",
                                  "3", "4", "", "3", "34", QString::fromUtf8("是"), "00012", "00003",
                                  null, QString::fromUtf8("罚款20元"), "", "1972年1月2日"}),
                 QString());
        QCOMPARE(t.exec(parties, {"202400001", QString::fromUtf8("李四"), "1", "34",
                                  QString::fromUtf8("东湖镇"), QString::fromUtf8("主要"), 1, "13",
                                  QString::fromUtf8("苏A12345"), "1", "2", "1", "1", "11", null,
                                  "00041", "00040", "202400041", QString::fromUtf8("罚款1500元"), "8",
                                  "1990年5月6日"}),
                 QString());
        // The third party has an empty xb and tytj set, so sgspb3 shows its sex as null and lists
        // it only among the refusers.
        QCOMPARE(t.exec(parties, {"202400002", QString::fromUtf8("王五"), "", "17", null,
                                  QString::fromUtf8("全部"), 0, "22", QString::fromUtf8("皖B7"), "4",
                                  "5", "", "2", "", QString::fromUtf8("不"), null, null, "202300009",
                                  null, "1", null}),
                 QString());

        QCOMPARE(t.exec(QStringLiteral("INSERT INTO sgswryb (sgbh, xm, xb, nl, shcd, jtfs, cxmd, rylx)"
                                       " VALUES (?,?,?,?,?,?,?,?)"),
                        {"202400001", QString::fromUtf8("赵六"), QString::fromUtf8("女"), "70",
                         QString::fromUtf8("轻伤"), QString::fromUtf8("乘车"),
                         QString::fromUtf8("购物"), QString::fromUtf8("乘车人")}),
                 QString());
        // This casualty sets only five columns. rylx, jtfs and cxmd therefore read as null in
        // sgcx3, and its empty age gives a null nll.
        QCOMPARE(t.exec(QStringLiteral("INSERT INTO sgswryb (sgbh, xm, xb, nl, shcd) VALUES (?,?,?,?,?)"),
                        {"202400001", QString::fromUtf8("钱七"), QString::fromUtf8("男"), "",
                         QString::fromUtf8("死亡")}),
                 QString());
    }

    // Each row pairs a query with its expected rows, one per line. An empty expected text splits
    // into no rows at all because of SkipEmptyParts.
    void readers_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        auto row = [](const char *name, const char *query, const char *expected) {
            QTest::newRow(name) << QString::fromUtf8(query)
                                << QString::fromUtf8(expected).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        };
        // Documents and approval grid: codes as texts, in responsibility order.
        row("sgspb3 party texts",
            "SELECT xm, xb1, swqk, jtgj, clshcd, jcrlx, ZR, jzzll, zyyyy, zyyy FROM sgspb3"
            " WHERE sgbh='202400001' order by zr1,jtfs",
            "李四|男|死亡|小型客车|严重损坏|1|主要|正式|11|酒后驾车\n"
            "张三|女|轻伤|自行车|轻微损坏|3|次要|<null>|34|违反交通信号");
        row("sgspb3 mediation excludes refusers",
            "SELECT xm FROM sgspb3 WHERE sgbh='202400002' and (tytj is null or tytj<>'不') order by zr1,jtfs",
            "");
        row("sgspb3 refusers",
            "SELECT xm, xb1, clshcd FROM sgspb3 WHERE sgbh='202400002' and  tytj='不' ", "王五|<null>|无损坏");
        // Numbering by year.
        row("sgdsrbh decision numbers of a year",
            "SELECT kg2c FROM sgdsrbh where textnd='2024' order by kg2c", "<null>\n00012\n00041");
        row("sgdsrbh duplicate approval number",
            "SELECT xm FROM sgdsrbh where textnd='2024' and spbhc='00040'", "李四");
        row("sgdsrbh inspection serial of a year",
            "SELECT max(cljykgch) From sgdsrbh where textnd='2024' ", "41");
        // The third party's cljykg '202300009' is split into cljykgcn 2023 and cljykgch 9, so it
        // alone matches.
        row("sgdsrbh inspection check",
            "SELECT xm FROM sgdsrbh where (cljykgcn= 2023 and cljykgch= 9) or cljykgc= 1 ", "王五");
        // Case 202400001 carries rdsbh '202400007', so its serial rdsbhch is 7.
        row("sgdsrbh determination serial",
            "SELECT max(rdsbhch) From sgdsrbh where textnd='2024' ", "7");
        // Both parties of case 202400001 share that case's determination number 2024/7, which
        // gives the count of 2.
        row("sgdsrbh determination check",
            "SELECT count(*) FROM sgdsrbh where (rdsbhcn=2024 and rdsbhch=7) or rdsbhc=0 ", "2");
        // sgdsrbh has rows only for parties. The 2023 case has none, so the maximum over 2023 is
        // null.
        row("sgdsrbh case without parties is absent",
            "SELECT max(rdsbhch) From sgdsrbh where textnd='2023' ", "<null>");
        // Lists.
        row("sgcx2 accident list",
            "SELECT sgbh, swrs, swrys, clshs, zjss, sgdj, xm1, rc1, pcfa, txt, clfs FROM sgcx2",
            "202300001|0|0|0|0|待定|<null>|0|<null>|其他|<null>\n"
            "202400001|3|2|2|5000.5|重大|李四|2|各自承担|超速行驶|一般\n"
            "202400002|0|0|0|<null>|<null>|王五|1|<null>|违章装载|简易");
        // The second party's empty cphm stays an empty string, shown as nothing between the bars
        // rather than <null>.
        row("sgdsrcx one accident",
            "SELECT sgbh, xm, xb, nl, jtfss, cphm, sh, ch, sgsj, sgdd, sgdj, zr FROM sgdsrcx where sgbh='202400001'",
            "202400001|李四|男|34|小型客车|苏A12345|死亡|严重损坏|2024-03-05 09:30:00|G204 15KM路段|重大|主要\n"
            "202400001|张三|女|52|自行车||轻伤|轻微损坏|2024-03-05 09:30:00|G204 15KM路段|重大|次要");
        row("sgdsrcx all parties", "SELECT count(*) FROM sgdsrcx", "3");
        row("sgcx3 one accident",
            "SELECT sgbh, xm, xb, nl, rylx, shcd, jtfs, cxmd, sgsj, sgdd, nll FROM sgcx3 where sgbh='202400001'",
            "202400001|赵六|女|70|乘车人|轻伤|乘车|购物|2024-03-05 09:30:00|G204 15KM路段|66岁以上\n"
            "202400001|钱七|男||<null>|死亡|<null>|<null>|2024-03-05 09:30:00|G204 15KM路段|<null>");
        // Statistics, as the windows group them.
        row("sgtj1 by grade over March",
            "select yy as 事故分类,count(yy) as 事故次数,sum(sw) as 死亡人数,sum(zs+ss) as 受伤人数,"
            "sum(qtswrs) as 其他伤亡人数,sum(jdc) as 损坏机动车,sum(fjdc) as 损坏非机动车,"
            "sum(zjss) as 直接经济损失 from sgtj1 where sgsj>='2024-03-01' and sgsj<'2024-04-01' "
            "group by yy order by yy",
            "<null>|0|0|0|0|0|0|0\n重大|1|1|2|2|1|1|5000.5");
        // sj puts each time into a two-hour band: 09:30 falls in 08-10, 23:10 in 22-24 and 00:05
        // in 00-02.
        row("sgtj1 derived categories",
            "SELECT sgbh, sj, tqqk, sgzyyy, lm, cbr FROM sgtj1 order by sgbh",
            "202300001|00-02时|雨|其他|<null>|<null>\n"
            "202400001|08-10时|晴|超速行驶|G204|李建军\n"
            "202400002|22-24时|其他|违章装载|人民路|王志刚");
        // The CAST compares case numbers as integers, so the range holds exactly the two 2024
        // cases.
        row("sgtj1 by number range",
            "select clfs,count(clfs) from sgtj1 where CAST(sgbh AS INTEGER)>=202400001 and "
            "CAST(sgbh AS INTEGER)<=202400002 group by clfs order by clfs",
            "一般|1\n简易|1");
        // clsd keeps the first two characters of the plate, so 'A12345' style plates give their
        // prefix. The second party's empty plate gives null.
        row("sgtj2 party categories",
            "SELECT sgbh, sgdj, zr, cllx, clsd, thly, nll, zy, jl, sq, zyyy FROM sgtj2 order by sgbh, zr",
            "202400001|重大|主要|小型客车|苏A|罚款1500元|26-35岁|职业驾驶员|8|死亡|酒后驾车\n"
            "202400001|重大|次要|自行车|<null>|罚款20元|46-55岁|非驾驶员||轻伤|违反交通信号\n"
            "202400002|<null>|全部|两轮摩托车|皖B|<null>|不满18岁|非职业驾驶员|1|无伤|<null>");
        // The range ends before 2024-03-06, so only the two casualties of case 202400001, dated
        // 03-05, are counted.
        row("sgcx3 statistics by sex",
            "select xb as 人员性别,count(xb) as 人次 from sgcx3 where sgsj>='2024-03-01' and "
            "sgsj<'2024-03-06' group by xb order by xb",
            "女|1\n男|1");
    }
    void readers()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        // Each row opens its own TestDb on the shared file and only reads from it, so rows do not
        // affect one another.
        TestDb t(m_path);
        QCOMPARE(t.rows(query), expected);
    }

    // Every list gives the accident time with the case column's own type:
    // the list then treats it as a date (筛选 大于等于 a day finds the later
    // days, the grid shows 8:05:00).
    void listsKeepTheAccidentTimeADate_data()
    {
        QTest::addColumn<QString>("view");
        for (const char *view : {"sgcx2", "sgdsrcx", "sgcx3"})
            QTest::newRow(view) << QString::fromLatin1(view);
    }
    void listsKeepTheAccidentTimeADate()
    {
        QFETCH(QString, view);
        tv::Connection c;
        c.open(QStringLiteral("Data Source=") + m_path);
        tv::Recordset rs;
        rs.open(c, QStringLiteral("SELECT * FROM %1").arg(view));
        // The declared type must come through as DATETIME, and Recordset must class the field as a
        // date.
        QCOMPARE(rs.declaredType(rs.fieldIndex(QStringLiteral("sgsj"))), QStringLiteral("DATETIME"));
        QCOMPARE(tv::fieldClassOf(rs.fieldType(QStringLiteral("sgsj"))), tv::FieldClass::Date);
    }

    // The place of registration: the first two characters of the plate
    // without its surrounding blanks, nothing when fewer than two remain.
    void platePlace_data()
    {
        QTest::addColumn<QVariant>("plate");
        QTest::addColumn<QString>("place");
        const auto u = [](const char *text) { return QString::fromUtf8(text); };
        QTest::newRow("plate") << QVariant(u("苏A12345")) << u("苏A");
        QTest::newRow("two characters") << QVariant(u("AB")) << u("AB");
        QTest::newRow("leading blanks") << QVariant(u("  苏A 123")) << u("苏A");
        QTest::newRow("blank second character") << QVariant(u("A B")) << u("A ");
        QTest::newRow("blanks around a blank second") << QVariant(u("  A  B ")) << u("A ");
        QTest::newRow("one character and blanks") << QVariant(u(" A   ")) << u("<null>");
        QTest::newRow("one character") << QVariant(u("A")) << u("<null>");
        QTest::newRow("blanks only") << QVariant(u("   ")) << u("<null>");
        QTest::newRow("empty") << QVariant(u("")) << u("<null>");
        // Only spaces are trimmed. A tab counts as a character, so " \tA" keeps "\tA" as its two
        // characters.
        QTest::newRow("tab is no blank") << QVariant(u(" \tA")) << u("\tA");
        QTest::newRow("missing") << QVariant() << u("<null>");
    }
    void platePlace()
    {
        QFETCH(QVariant, plate);
        TestDb t(m_path);
        // A party with only a plate is inserted under a case number no other slot uses.
        QCOMPARE(t.exec(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, cphm) VALUES ('209900001', 'x', ?)"),
                        {plate}),
                 QString());
        const QString place = t.scalar(QStringLiteral("SELECT clsd FROM sgtj2 WHERE sgbh = '209900001'"));
        // The row is deleted before QTEST compares. A failing comparison returns from the slot and
        // would otherwise leave the row in the shared file.
        QCOMPARE(t.exec(QStringLiteral("DELETE FROM sgdsrb WHERE sgbh = '209900001'")), QString());
        QTEST(place, "place");
    }

    // Two texts under one code: the look-ups give the one entered first,
    // and they read the look-up index alone.
    void codeLookupTakesFirstRowOfACode()
    {
        TestDb t(m_path);
        QCOMPARE(t.exec(QStringLiteral("INSERT INTO sgyy (dm, txt) VALUES ('777', ?), ('777', ?)"),
                        {QString::fromUtf8("乙原因"), QString::fromUtf8("甲原因")}),
                 QString());
        QCOMPARE(t.exec(QStringLiteral("INSERT INTO cllxb (dm, cllx) VALUES ('88', ?), ('88', ?)"),
                        {QString::fromUtf8("乙车"), QString::fromUtf8("甲车")}),
                 QString());
        // Codes 777 and 88 each have two texts. Only the text inserted first may come back.
        QCOMPARE(t.exec(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, zyyyy, jtfs) VALUES ('209900001', 'x', 777, 88)")),
                 QString());
        // scalar joins the two columns with '|', which is why the expected value holds both texts.
        const QString texts = t.scalar(QStringLiteral("SELECT zyyy, cllx FROM sgtj2 WHERE sgbh = '209900001'"));
        const QString plan = t.rows(QStringLiteral("EXPLAIN QUERY PLAN SELECT zyyy, cllx FROM sgtj2")).join(QLatin1Char(' '));
        // Cleanup runs before the checks, because a failing QCOMPARE or QVERIFY2 returns from the
        // slot and would leave these rows in the shared file.
        t.exec(QStringLiteral("DELETE FROM sgdsrb WHERE sgbh = '209900001'"));
        t.exec(QStringLiteral("DELETE FROM sgyy WHERE dm = '777'"));
        t.exec(QStringLiteral("DELETE FROM cllxb WHERE dm = '88'"));
        QCOMPARE(texts, QString::fromUtf8("乙原因|乙车"));
        QVERIFY2(plan.contains(QStringLiteral("COVERING INDEX ix_sgyy_lookup"))
                     && plan.contains(QStringLiteral("COVERING INDEX ix_cllxb_lookup")),
                 qPrintable(plan));
    }

    // Each view gives one row per accident, party or casualty on a generated set.
    void rowCountsOnGeneratedCases()
    {
        // A separate 400-case file keeps the generated data away from the shared database.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("woktsg.mdb"));
        tvtest::FixtureOptions options;
        options.cases = 400;
        const tvtest::FixtureCounts counts = tvtest::makeFixtureDatabase(path, options);
        QCOMPARE(counts.cases, 400);
        // Between 800 and 1200 parties means two to three parties per case on average.
        QVERIFY(counts.parties > 800 && counts.parties < 1200);
        QVERIFY(counts.casualties > 0);
        TestDb t(path);
        const QString c = QString::number(counts.cases), p = QString::number(counts.parties),
                      o = QString::number(counts.casualties);
        // The order follows the view list below: sgcx2 and sgtj1 give one row per case, sgcx3 one
        // per casualty, and the rest one per party.
        const QStringList expected{c, p, o, p, p, c, p};
        QStringList actual;
        for (const char *view : {"sgcx2", "sgdsrcx", "sgcx3", "sgspb3", "sgdsrbh", "sgtj1", "sgtj2"})
            actual << t.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(view)));
        QCOMPARE(actual, expected);
        // Summed over all cases, rc1 equals the party count, so each case's rc1 counts its
        // parties.
        QCOMPARE(t.scalar(QStringLiteral("SELECT sum(rc1) FROM sgcx2")), p);
        // Every travel mode and cause the generator uses has its text.
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM sgspb3 WHERE jtgj IS NULL OR zyyy IS NULL")),
                 QStringLiteral("0"));
    }
};

TV_REGISTER_TEST(ViewsTest)
#include "tst_views.moc"
