// The statement of a statistics run: window, category, check boxes and
// number texts against the select text and its bound values.
#include "common/testregistry.h"

#include "statistics/statisticsconfig.h"
#include "statistics/statisticsquery.h"

#include <QTest>

using namespace tv;

// Declaring the type lets StatisticsRequest serve as a QTest column and be compared by QTEST.
Q_DECLARE_METATYPE(tv::StatisticsRequest)

class StatisticsQueryTest : public QObject {
    Q_OBJECT
private slots:
    void statement_data();
    void statement();
};

// Each row gives the window kind, the option index, the two check-box states and the two number
// texts. It lists the expected request, the select text character for character (including the
// double space before "group by") and the bound values in order.
void StatisticsQueryTest::statement_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("dateOff");
    QTest::addColumn<bool>("numberOff");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<StatisticsRequest>("request");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");

    // d1next is the day after the to-date. Dates bind as a half-open range, sgsj>=from and
    // sgsj<to+1 day, so a case at 12-20 23:59:59 still counts.
    const QDate d0(2024, 12, 1), d1(2024, 12, 20), d1next(2024, 12, 21);
    // The shared head of every accidents statement. The expected where clause follows its trailing
    // space.
    const QString accidentsSelect = QStringLiteral(
        "select yy as 事故分类,case when yy is null then 0 else count(*) end as 事故次数,sum(sw) as 死亡人数,sum(zs+ss) as 受伤人数,"
        "sum(qtswrs) as 其他伤亡人数,sum(jdc) as 损坏机动车,sum(fjdc) as 损坏非机动车,"
        "sum(zjss) as 直接经济损失 from sgtj1 ");
    const int acc = int(StatisticsKind::Accidents), par = int(StatisticsKind::Parties),
              cas = int(StatisticsKind::Casualties);
    const auto run = StatisticsRequest::Run;

    QTest::newRow("accidents, dates only") << acc << 0 << false << true << "" << ""
        << run << accidentsSelect + "where sgsj>=? and sgsj<?  group by yy"
        << QVariantList{d0, d1next};
    // With both ranges the dates bind first, then the numbers. The numbers bind as doubles,
    // compared with val(sgbh).
    QTest::newRow("accidents, both ranges") << acc << 0 << false << false << "202400001" << "202400020"
        << run << accidentsSelect + "where sgsj>=? and sgsj<? and val(sgbh)>=? and val(sgbh)<=?  group by yy"
        << QVariantList{d0, d1next, 202400001.0, 202400020.0};
    // For code categories, the expected statement counts parties per stored code in the inner
    // select g. It then looks up each code's text once, with LIMIT 1, and groups again by that
    // text and sums the counts, so two codes with one text merge into one row.
    QTest::newRow("parties, numbers only, last option")
        << par << 9 << true << false << "202400001" << "202400009" << run
        << "select (SELECT y.txt FROM sgyy y WHERE y.dm = CAST(g.code AS TEXT) LIMIT 1) as 主要原因,"
           "case when (SELECT y.txt FROM sgyy y WHERE y.dm = CAST(g.code AS TEXT) LIMIT 1) is null then 0 else sum(g.n) end as 事故次数"
           " from (select zyyydm as code,count(*) as n from sgtj2 where val(sgbh)>=? and val(sgbh)<=?  group by zyyydm) g"
           " group by (SELECT y.txt FROM sgyy y WHERE y.dm = CAST(g.code AS TEXT) LIMIT 1)"
        << QVariantList{202400001.0, 202400009.0};
    QTest::newRow("parties, vehicle types by code")
        << par << 2 << false << true << "" << "" << run
        << "select (SELECT t.cllx FROM cllxb t WHERE t.dm = CAST(g.code AS TEXT) LIMIT 1) as 车辆类型,"
           "case when (SELECT t.cllx FROM cllxb t WHERE t.dm = CAST(g.code AS TEXT) LIMIT 1) is null then 0 else sum(g.n) end as 事故次数"
           " from (select cllxdm as code,count(*) as n from sgtj2 where sgsj>=? and sgsj<?  group by cllxdm) g"
           " group by (SELECT t.cllx FROM cllxb t WHERE t.dm = CAST(g.code AS TEXT) LIMIT 1)"
        << QVariantList{d0, d1next};
    // This option's count heading is 事故人次, not 事故次数.
    QTest::newRow("parties, responsibility counts 人次")
        << par << 1 << false << true << "" << "" << run
        << "select zr as 事故责任,case when zr is null then 0 else count(*) end as 事故人次 from sgtj2 where sgsj>=? and sgsj<?  group by zr"
        << QVariantList{d0, d1next};
    // The casualties statement reads sgcx3 and is expected to compare "+sgsj" exactly as written.
    QTest::newRow("casualties, place")
        << cas << 6 << false << true << "" << "" << run
        << "select sgdd as 事故地点,case when sgdd is null then 0 else count(*) end as 人次 from sgcx3 where +sgsj>=? and +sgsj<?  group by sgdd"
        << QVariantList{d0, d1next};
    // Number texts: the leading number counts, anything else is 0, and
    // nothing typed reaches the statement.
    const QString numbersOnly = QStringLiteral(
        "select xb as 人员性别,case when xb is null then 0 else count(*) end as 人次 from sgcx3 where val(sgbh)>=? and val(sgbh)<=?  group by xb");
    // "  2024000 12ab" binds 2024000: leading blanks are skipped and reading stops at the inner
    // blank. "12.5x" binds 12.5.
    QTest::newRow("leading number") << cas << 0 << true << false << "  2024000 12ab" << "12.5x"
        << run << numbersOnly << QVariantList{2024000.0, 12.5};
    QTest::newRow("blanks and letters count 0") << cas << 0 << true << false << "   " << "abc"
        << run << numbersOnly << QVariantList{0.0, 0.0};
    // The typed text never appears in the select. Only its leading number is bound: 1 for the
    // first text and 0 for "'--".
    QTest::newRow("text is bound, never pasted") << cas << 0 << true << false
        << "1 or 1=1; drop table sgxxzb" << "'--" << run << numbersOnly << QVariantList{1.0, 0.0};
    // A from-number above the to-number is bound as typed (9 then 1), with no swap and no refusal.
    QTest::newRow("from above to") << cas << 0 << true << false << "9" << "1"
        << run << numbersOnly << QVariantList{9.0, 1.0};
    // Refusals.
    QTest::newRow("both ticked") << acc << 0 << true << true << "" << ""
        << StatisticsRequest::Skip << "" << QVariantList{};
    // While numbers are on, an empty number box gives MissingNumbers and no statement, whether or
    // not dates are on.
    QTest::newRow("empty from-number") << par << 0 << false << false << "" << "5"
        << StatisticsRequest::MissingNumbers << "" << QVariantList{};
    QTest::newRow("empty to-number, dates off") << par << 0 << true << false << "5" << ""
        << StatisticsRequest::MissingNumbers << "" << QVariantList{};
    QTest::newRow("empty numbers ignored while 编号 ticked") << par << 0 << false << true << "" << ""
        << run << "select sgdj as 事故等级,case when sgdj is null then 0 else count(*) end as 事故次数 from sgtj2 where sgsj>=? and sgsj<?  group by sgdj"
        << QVariantList{d0, d1next};
}

// The dates are fixed at 2024-12-01 to 12-20 for every row. Only the rows' columns vary the
// criteria.
void StatisticsQueryTest::statement()
{
    QFETCH(int, kind);
    QFETCH(int, option);
    StatisticsCriteria c;
    QFETCH(bool, dateOff);
    QFETCH(bool, numberOff);
    c.dateOff = dateOff;
    c.numberOff = numberOff;
    c.fromDate = QDate(2024, 12, 1);
    c.toDate = QDate(2024, 12, 20);
    QFETCH(QString, from);
    QFETCH(QString, to);
    c.fromNumber = from;
    c.toNumber = to;
    // The statement is built from the kind's configuration, the option index and the criteria
    // alone, with no window or database.
    const StatisticsQuery q = statisticsQuery(statisticsConfig(StatisticsKind(kind)), option, c);
    QTEST(q.request, "request");
    QTEST(q.sql, "sql");
    QTEST(q.values, "values");
}

TV_REGISTER_TEST(StatisticsQueryTest)
#include "tst_statisticsquery.moc"
