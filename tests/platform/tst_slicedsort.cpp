// A long sort goes in slices: whatever it orders comes out as one sort in
// one piece would order it, the long work is told between slices (so the
// events turn and the progress dialog shows), and 取消 keeps the list as it
// was.
#include "common/cancelhook.h"
#include "common/testregistry.h"
#include "platform/connection.h"
#include "platform/longwork.h"
#include "platform/recordset.h"
#include "platform/slicedsort.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory_resource>

using namespace tv;

namespace {

const QString kSortStep = QStringLiteral("正在排列记录...");
constexpr int kListRows = int(kSortSlice) * 2 + 1000;

} // namespace

class SlicedSortTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    Connection m_c;

private slots:
    void initTestCase()
    {
        m_c.open(m_dir.filePath(QStringLiteral("sorted.db")));
        // Places repeat, numbers all differ, a tenth of the amounts are Null.
        m_c.executeScript(
            QStringLiteral(
                "CREATE TABLE lst (id INTEGER PRIMARY KEY, sgbh VARCHAR(9), sgdd VARCHAR(50),"
                " zjss DOUBLE);"
                "WITH RECURSIVE s(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM s WHERE v < ")
            + QString::number(kListRows)
            + QStringLiteral(
                ") INSERT INTO lst (sgbh, sgdd, zjss) SELECT printf('%09d', (v * 7919) % 100003),"
                " CASE v % 4 WHEN 0 THEN '长江路' WHEN 1 THEN '黄河路' WHEN 2 THEN 'Ring'"
                " ELSE 'ring' END, CASE WHEN v % 10 = 0 THEN NULL ELSE (v * 37) % 1000 END"
                " FROM s"));
    }

    void slicesOrderAsOneSort_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("one slice") << int(kSortSlice);
        QTest::newRow("one more") << int(kSortSlice) + 1;
        QTest::newRow("uneven pieces") << int(kSortSlice) * 3 + 17;
    }

    void slicesOrderAsOneSort()
    {
        QFETCH(int, size);
        QRandomGenerator random(7);
        std::pmr::vector<std::pair<int, int>> values;
        for (int i = 0; i < size; ++i)
            values.emplace_back(int(random.bounded(500)), i);   // many equal keys
        std::pmr::vector<std::pair<int, int>> expected = values;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        int turns = 0;
        sortInSlices(values, std::less<>(), [&turns] { ++turns; });
        QVERIFY(values == expected);
        // Never more than a slice of work between two turns.
        if (size > int(kSortSlice))
            QVERIFY2(turns >= size / int(kSortSlice) * 2, qPrintable(QString::number(turns)));
        else
            QCOMPARE(turns, 0);
    }

    // A list longer than a slice sorts under the long-work dialog, telling
    // it how far it is again and again.
    void longSortReportsAsItGoes()
    {
        Recordset rs;
        rs.open(m_c, QStringLiteral("SELECT * FROM lst"));
        QStringList headings;
        int points = 0;
        LongWork::setTestHook([&](LongWork &w) {
            if (!headings.contains(w.heading()))
                headings << w.heading();
            if (w.label() == kSortStep)
                ++points;
        });
        rs.setSort(QStringLiteral("sgdd,zjss DESC,sgbh"));
        LongWork::setTestHook({});
        QCOMPARE(headings, QStringList{QStringLiteral("正在排序列表的记录...")});
        // Each key is read and each sort merged in slices of work.
        QVERIFY2(points >= 3 * kListRows / int(kSortSlice), qPrintable(QString::number(points)));
        QVERIFY(!LongWork::current());

        // The order is the sort's: place (letter case alike), amount down
        // (Null last), then number.
        QString place;
        QVariant amount;
        QString number;
        int seen = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++seen) {
            const QString p = rs.value(QStringLiteral("sgdd")).toString().toLower();
            const QVariant a = rs.value(QStringLiteral("zjss"));
            const QString n = rs.value(QStringLiteral("sgbh")).toString();
            if (seen > 0 && p == place) {
                QVERIFY(!(amount.isNull() && !a.isNull()));
                if (!a.isNull() && !amount.isNull()) {
                    QVERIFY(a.toDouble() <= amount.toDouble());
                    if (a.toDouble() == amount.toDouble())
                        QVERIFY(n >= number);
                }
            } else if (seen > 0) {
                QVERIFY2(place < p || (place == QStringLiteral("ring") && p == QStringLiteral("长江路"))
                             || (place == QStringLiteral("长江路") && p == QStringLiteral("黄河路")),
                         qPrintable(place + QStringLiteral(" > ") + p));
            }
            place = p;
            amount = a;
            number = n;
        }
        QCOMPARE(seen, kListRows);

        // A short list sorts without any long work.
        Recordset few;
        few.open(m_c, QStringLiteral("SELECT * FROM lst WHERE id <= 1000"));
        LongWork::setTestHook([](LongWork &) { QFAIL("no long work expected"); });
        few.setSort(QStringLiteral("sgdd,sgbh"));
        LongWork::setTestHook({});
    }

    // 取消 at any point of the sort (reading a key, sorting a slice,
    // merging) leaves rows, filter, sort and position as they were.
    void cancelKeepsTheListAsItWas_data()
    {
        QTest::addColumn<int>("point");
        QTest::addColumn<bool>("filter");
        QTest::newRow("first slice") << 1 << false;
        QTest::newRow("second key") << 4 << false;
        QTest::newRow("merging") << 9 << false;
        QTest::newRow("filter of a sorted list") << 3 << true;
    }

    void cancelKeepsTheListAsItWas()
    {
        QFETCH(int, point);
        QFETCH(bool, filter);
        Recordset rs;
        rs.open(m_c, QStringLiteral("SELECT * FROM lst"));
        rs.setSort(QStringLiteral("sgbh DESC"));
        rs.setFilter(QStringLiteral("zjss > 10"));
        rs.setAbsolutePosition(321);
        const QString current = rs.value(QStringLiteral("sgbh")).toString();
        const int count = rs.recordCount();
        QList<qint64> before;
        {
            Recordset walk = rs.cloneInOrder();
            for (; !walk.eof(); walk.moveNext())
                before << walk.value(QStringLiteral("id")).toLongLong();
        }
        {
            tvtest::CancelAtCall cancel(kSortStep, point);
            if (filter)
                QVERIFY_THROWS_EXCEPTION(WorkCancelled, rs.setFilter(QStringLiteral("zjss >= 1")));
            else
                QVERIFY_THROWS_EXCEPTION(WorkCancelled, rs.setSort(QStringLiteral("sgdd,zjss")));
            QVERIFY(cancel.pressed());
        }
        QVERIFY(!LongWork::current());
        QCOMPARE(rs.sort(), QStringLiteral("sgbh DESC"));
        QCOMPARE(rs.filter(), QStringLiteral("zjss > 10"));
        QCOMPARE(rs.recordCount(), count);
        QCOMPARE(rs.absolutePosition(), 321);
        QCOMPARE(rs.value(QStringLiteral("sgbh")).toString(), current);
        QList<qint64> after;
        Recordset walk = rs.cloneInOrder();
        for (; !walk.eof(); walk.moveNext())
            after << walk.value(QStringLiteral("id")).toLongLong();
        QCOMPARE(after, before);

        // Sorting again works as if nothing had happened.
        rs.setSort(QStringLiteral("sgdd,zjss"));
        QCOMPARE(rs.sort(), QStringLiteral("sgdd,zjss"));
        QCOMPARE(rs.recordCount(), count);
    }
};

TV_REGISTER_TEST(SlicedSortTest)
#include "tst_slicedsort.moc"
