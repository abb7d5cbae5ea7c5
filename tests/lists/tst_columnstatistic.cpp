/*
 * Checks computeColumnStatistic, statisticMessage and Money rounding. Each kinds row builds a
 * GridTestDb with one row per listed value, opens a Recordset on it and computes the statistic
 * over zjss. Other tests check three things: a text column allows only counting, the recordset's
 * filter limits the rows while its sort changes nothing, and the current row comes back
 * afterwards. messages formats a ColumnStatistic filled by hand, so it needs no database.
 */
#include "common/testregistry.h"
#include "gridtestdb.h"
#include "grid/columnstatistic.h"
#include "platform/money.h"

#include <QTest>
#include <stdexcept>

using namespace tv;

// SumKind must be a registered metatype before QTest::addColumn and QFETCH can carry it as a data
// column.
Q_DECLARE_METATYPE(tv::SumKind)

class ColumnStatisticTest : public QObject {
    Q_OBJECT
private slots:
    void kinds_data();
    void kinds();
    void textColumn();
    void filterCountsSortDoesNot();
    void listRowStaysPut();
    void messages_data();
    void messages();
    void currencyRoundsAndOverflows();
};

void ColumnStatisticTest::kinds_data()
{
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<SumKind>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("count");
    // The empty value counts as a row but adds nothing. Sum is 1000 + 500 = 1500, max 1000, min
    // 500, and average is 1500 / 3 = 500 because the empty row stays in the divisor.
    const QVariantList example{1000, QVariant(), 500};
    QTest::newRow("sum skips empty") << example << skSum << 1500.0 << 3;
    QTest::newRow("count counts empty") << example << skCount << 0.0 << 3;
    QTest::newRow("max") << example << skMax << 1000.0 << 3;
    QTest::newRow("min") << example << skMin << 500.0 << 3;
    QTest::newRow("average divides by every row") << example << skAverage << 500.0 << 3;
    // With no value at all, every numeric kind still reports Computed with 0 rather than failing,
    // and count is still 2.
    const QVariantList empty{QVariant(), QVariant()};
    QTest::newRow("all empty sum") << empty << skSum << 0.0 << 2;
    QTest::newRow("all empty max") << empty << skMax << 0.0 << 2;
    QTest::newRow("all empty min") << empty << skMin << 0.0 << 2;
    QTest::newRow("all empty average") << empty << skAverage << 0.0 << 2;
    // A leading empty must not seed max with 0: the values here are -7.5, -2 and -30, so max has
    // to come out as -2, not 0.
    const QVariantList negative{QVariant(), -7.5, -2, -30};
    QTest::newRow("max of negatives after an empty first") << negative << skMax << -2.0 << 4;
    QTest::newRow("min of negatives") << negative << skMin << -30.0 << 4;
    // The mirror case for min: an empty first row must not make min 0 when the values are 4 and 9.
    const QVariantList positive{QVariant(), 4, 9};
    QTest::newRow("min of positives after an empty first") << positive << skMin << 4.0 << 3;
    // 0.00004 + 0.00004 + 1.23456 = 1.23464, which rounds at four decimals to 1.2346.
    QTest::newRow("sum rounds to four decimals")
        << QVariantList{0.00004, 0.00004, 1.23456} << skSum << 1.2346 << 3;
}

void ColumnStatisticTest::kinds()
{
    QFETCH(QVariantList, values);
    QFETCH(SumKind, kind);
    QFETCH(double, value);
    QFETCH(int, count);
    tvtest::GridTestDb db;
    QList<QVariantList> rows;
    for (const QVariant &v : values)
        rows.append({"1", "x", 1, v});
    db.addRows(rows);
    Recordset rs;
    db.open(rs);
    const ColumnStatistic r = computeColumnStatistic(rs, "zjss", kind);
    QCOMPARE(int(r.outcome), int(ColumnStatistic::Computed));
    QCOMPARE(r.count, count);
    // Rows give 0.0 as the value for skCount, so only its count is compared.
    if (kind != skCount)
        QCOMPARE(r.value, value);
}

void ColumnStatisticTest::textColumn()
{
    tvtest::GridTestDb db;
    db.addRows({{"1", "a"}, {"2", QVariant()}});
    Recordset rs;
    db.open(rs);
    // Counting a text column counts the empty row too, giving 2. Every numeric kind gives
    // NotNumeric, and skNone gives Cancelled.
    QCOMPARE(computeColumnStatistic(rs, "xm", skCount).count, 2);
    for (SumKind k : {skSum, skMax, skMin, skAverage})
        QCOMPARE(int(computeColumnStatistic(rs, "xm", k).outcome), int(ColumnStatistic::NotNumeric));
    QCOMPARE(int(computeColumnStatistic(rs, "xm", skNone).outcome), int(ColumnStatistic::Cancelled));
}

void ColumnStatisticTest::filterCountsSortDoesNot()
{
    tvtest::GridTestDb db;
    db.addRows({{"1", "a", 1, 10}, {"2", "b", 2, 20}, {"3", "c", 3, 40}});
    Recordset rs;
    db.open(rs);
    // The filter keeps the rows with swrs 2 and 3, so sum is 20 + 40 = 60, count is 2 and min is
    // 20. The DESC sort must change none of them.
    rs.setFilter("swrs >= 2");
    rs.setSort("zjss DESC");
    QCOMPARE(computeColumnStatistic(rs, "zjss", skSum).value, 60.0);
    QCOMPARE(computeColumnStatistic(rs, "zjss", skCount).count, 2);
    QCOMPARE(computeColumnStatistic(rs, "zjss", skMin).value, 20.0);
}

void ColumnStatisticTest::listRowStaysPut()
{
    tvtest::GridTestDb db;
    db.addRows({{"1", "a", 1, 10}, {"2", "b", 2, 20}});
    Recordset rs;
    db.open(rs);
    // The statistic walks every row, yet the current record must be back on the last row, "b",
    // afterwards.
    rs.moveLast();
    computeColumnStatistic(rs, "zjss", skSum);
    QCOMPARE(rs.value("xm").toString(), QString("b"));
}

void ColumnStatisticTest::messages_data()
{
    QTest::addColumn<SumKind>("kind");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    const int ok = ColumnStatistic::Computed, no = ColumnStatistic::NotNumeric;
    QTest::newRow("sum with two decimals") << skSum << ok << "0.00" << "《直接损失》的求和统计结果：1500.00";
    QTest::newRow("sum general") << skSum << ok << "" << "《直接损失》的求和统计结果：1500";
    QTest::newRow("count") << skCount << ok << "0.00" << "《直接损失》的计数统计结果：3";
    QTest::newRow("max") << skMax << ok << "#,##0" << "《直接损失》的最大值统计结果：1,500";
    QTest::newRow("min") << skMin << ok << "" << "《直接损失》的最小值统计结果：1500";
    QTest::newRow("average") << skAverage << ok << "" << "《直接损失》的平均值统计结果：1500";
    QTest::newRow("sum on text") << skSum << no << "" << "《直接损失》的数据类型不能应用于求和统计！";
    QTest::newRow("average on text") << skAverage << no << ""
                                     << "《直接损失》的数据类型不能应用于平均值统计！";
}

void ColumnStatisticTest::messages()
{
    QFETCH(SumKind, kind);
    QFETCH(int, outcome);
    QFETCH(QString, format);
    QFETCH(QString, text);
    // Only formatting is under test here. "0.00" gives 1500.00, an empty format gives 1500 and
    // "#,##0" gives 1,500, while count prints 3 whatever the format.
    ColumnStatistic r;
    r.outcome = ColumnStatistic::Outcome(outcome);
    r.value = 1500;
    r.count = 3;
    QCOMPARE(statisticMessage("直接损失", kind, r, format), text);
}

void ColumnStatisticTest::currencyRoundsAndOverflows()
{
    // -2.5 becomes -25000 units, so a unit is 0.0001. 0.00005 is half a unit and rounds to even 0,
    // while 0.00015 is 1.5 units and rounds to 2.
    QCOMPARE(Money::fromDouble(0.00005).units(), qint64(0));   // half to even
    QCOMPARE(Money::fromDouble(0.00015).units(), qint64(2));
    QCOMPARE(Money::fromDouble(-2.5).units(), qint64(-25000));
    // 1e15 cannot be held at all. Each 9e14 can be, but their sum overflows in +=.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, Money::fromDouble(1e15));
    Money big = Money::fromDouble(900000000000000.0);
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, big += Money::fromDouble(900000000000000.0));
}

TV_REGISTER_TEST(ColumnStatisticTest)
#include "tst_columnstatistic.moc"
