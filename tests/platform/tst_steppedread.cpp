// A read-only recordset read in steps: it shows its first rows at once and
// reads the rest as they are needed, and it must answer every question
// exactly as a recordset read whole does.
#include "common/cancelhook.h"
#include "common/testregistry.h"
#include "platform/connection.h"
#include "platform/longwork.h"
#include "platform/recordset.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tv;

namespace {

constexpr int kRows = 2500;   // several steps' worth
const QString kReadingStep = QStringLiteral("正在读取其余的记录...");

// Rows n = 1..kRows; `half` is Null for the first 1200 rows and a whole
// number after, so its type is only known once later rows are read.
void createRows(Connection &c)
{
    c.executeScript(QStringLiteral(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER, name TEXT);"
        "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1)"
        " INSERT INTO t (n, name) SELECT i, 'row' || i FROM k;"
        "CREATE VIEW v AS SELECT n, name, CASE WHEN n > 1200 THEN n * 2 END AS half FROM t;")
                        .arg(kRows));
}

// What one operation gives, as text, so a recordset read in steps and one
// read whole can be compared.
QString runOperation(Recordset &rs, const QString &op)
{
    if (op == QLatin1String("recordCount"))
        return QString::number(rs.recordCount());
    if (op == QLatin1String("moveLast")) {
        rs.moveLast();
        return rs.value(QStringLiteral("name")).toString();
    }
    if (op == QLatin1String("walk")) {
        int rows = 0;
        qint64 sum = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            ++rows;
            sum += rs.value(QStringLiteral("n")).toLongLong();
        }
        return QStringLiteral("%1 %2 %3").arg(rows).arg(sum).arg(rs.absolutePosition());
    }
    if (op == QLatin1String("position")) {
        rs.setAbsolutePosition(2400);
        return rs.value(QStringLiteral("name")).toString();
    }
    if (op == QLatin1String("find")) {
        const bool found = rs.find(QStringLiteral("name = 'row2222'"));
        return found ? rs.value(QStringLiteral("n")).toString() : QStringLiteral("none");
    }
    if (op == QLatin1String("filter")) {
        rs.setFilter(QStringLiteral("n > 2490"));
        return QStringLiteral("%1 %2").arg(rs.recordCount()).arg(rs.value(QStringLiteral("n")).toInt());
    }
    if (op == QLatin1String("sort")) {
        rs.setSort(QStringLiteral("n DESC"));
        return rs.value(QStringLiteral("n")).toString();
    }
    if (op == QLatin1String("computed type")) {
        rs.moveLast();
        return QStringLiteral("%1 %2").arg(rs.fieldType(QStringLiteral("half")))
            .arg(rs.value(QStringLiteral("half")).toString());
    }
    return QStringLiteral("unknown operation");
}

} // namespace

class SteppedReadTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_next = 0;

    void openFresh(Connection &c)
    {
        c.open(m_dir.filePath(QStringLiteral("steps%1.db").arg(++m_next)));
        createRows(c);
    }

    // The operations that need every row.
    static void everyRowOperations()
    {
        QTest::addColumn<QString>("operation");
        for (const char *op : {"recordCount", "moveLast", "find", "filter", "sort"})
            QTest::newRow(op) << QString::fromLatin1(op);
    }

    static void openInSteps(Recordset &rs, Connection &c)
    {
        rs.open(c, QStringLiteral("SELECT * FROM v"), {}, LockType::ReadOnly, FetchMode::InSteps);
    }

private slots:
    void answersAsAWholeRead_data()
    {
        QTest::addColumn<QString>("operation");
        for (const char *op : {"recordCount", "moveLast", "walk", "position", "find", "filter",
                               "sort", "computed type"})
            QTest::newRow(op) << QString::fromLatin1(op);
    }

    void answersAsAWholeRead()
    {
        QFETCH(QString, operation);
        Connection c;
        openFresh(c);
        Recordset whole;
        whole.open(c, QStringLiteral("SELECT * FROM v"));
        Recordset stepped;
        openInSteps(stepped, c);
        QVERIFY(!stepped.fetchComplete());
        QVERIFY(stepped.rowsAvailable() < kRows);
        QCOMPARE(stepped.value(QStringLiteral("n")).toInt(), 1);

        QCOMPARE(runOperation(stepped, operation), runOperation(whole, operation));
    }

    // Whatever needs every row reads the rest in slices, reporting to the
    // long work after each, so the events turn while a long list is read.
    void readingTheRestReportsEverySlice_data() { everyRowOperations(); }

    void readingTheRestReportsEverySlice()
    {
        QFETCH(QString, operation);
        Connection c;
        openFresh(c);
        c.executeScript(QStringLiteral("INSERT INTO t (n, name) SELECT n + 2500, name FROM t;"
                                       "INSERT INTO t (n, name) SELECT n + 5000, name FROM t;"));
        const int rows = 4 * kRows;
        Recordset rs;
        openInSteps(rs, c);
        QVERIFY(!LongWork::current());
        QList<qint64> reported;
        QStringList headings;
        LongWork::setTestHook([&](LongWork &w) {
            if (w.label() == kReadingStep && w.done() > 0)
                reported << w.done();
            if (headings.isEmpty() || headings.last() != w.heading())
                headings << w.heading();
        });
        runOperation(rs, operation);
        LongWork::setTestHook({});
        QVERIFY(rs.fetchComplete());
        QCOMPARE(headings, QStringList{QStringLiteral("正在读取列表的全部记录...")});
        QVERIFY(!reported.isEmpty());
        QCOMPARE(reported.last(), qint64(rows));
        qint64 before = 200;
        for (qint64 done : reported) {
            QVERIFY2(done > before && done - before <= 2000, qPrintable(QString::number(done)));
            before = done;
        }
        QVERIFY(!LongWork::current());

        // Read whole already: nothing more to report.
        LongWork::setTestHook([&](LongWork &) { QFAIL("no long work expected"); });
        rs.recordCount();
        LongWork::setTestHook({});
    }

    // 取消 while the rest is read: the operation does not happen, the rows
    // read so far, the filter, the sort and the position stay, and the
    // reading goes on later as before.
    void cancelLeavesTheRecordsetAsItWas_data() { everyRowOperations(); }

    void cancelLeavesTheRecordsetAsItWas()
    {
        QFETCH(QString, operation);
        Connection c;
        openFresh(c);
        c.executeScript(QStringLiteral("INSERT INTO t (n, name) SELECT n + 2500, name FROM t"));
        Recordset rs;
        openInSteps(rs, c);
        rs.setAbsolutePosition(150);
        {
            tvtest::CancelAtCall cancel(kReadingStep, 2);   // after the first slice
            QVERIFY_THROWS_EXCEPTION(WorkCancelled, runOperation(rs, operation));
            QVERIFY(cancel.pressed());
        }
        QVERIFY(!LongWork::current());
        QVERIFY(!rs.fetchComplete());
        QCOMPARE(rs.rowsAvailable(), 2200);
        QCOMPARE(rs.absolutePosition(), 150);
        QCOMPARE(rs.filter(), QString());
        QCOMPARE(rs.sort(), QString());
        QCOMPARE(rs.value(QStringLiteral("n")).toInt(), 150);

        QCOMPARE(rs.fetchMore(100), 100);
        QCOMPARE(rs.recordCount(), 2 * kRows);
    }

    // Inside other long work (a report) the reading reports to it instead
    // of opening a dialog of its own.
    void readingInsideOtherWorkUsesIt()
    {
        Connection c;
        openFresh(c);
        Recordset rs;
        openInSteps(rs, c);
        LongWork outer(nullptr, QStringLiteral("正在打印报表《测试》..."), true);
        int ownWorks = 0;
        LongWork::setTestHook([&](LongWork &w) {
            if (&w != &outer)
                ++ownWorks;
        });
        QCOMPARE(rs.recordCount(), kRows);
        LongWork::setTestHook({});
        QCOMPARE(ownWorks, 0);
        QCOMPARE(LongWork::current(), &outer);
        QCOMPARE(outer.label(), kReadingStep);
    }

    void fetchMoreReachesEveryClone()
    {
        Connection c;
        openFresh(c);
        Recordset rs;
        openInSteps(rs, c);
        Recordset early = rs.clone();
        early.setAbsolutePosition(3);
        const int first = rs.rowsAvailable();
        QVERIFY(first > 0);

        QCOMPARE(rs.fetchMore(100), 100);
        QCOMPARE(rs.rowsAvailable(), first + 100);
        QCOMPARE(early.rowsAvailable(), first + 100);   // the shared rows grew
        QCOMPARE(early.absolutePosition(), 3);           // and the clone stayed put

        while (rs.fetchMore(1000) > 0) {
        }
        QVERIFY(rs.fetchComplete());
        QCOMPARE(early.rowsAvailable(), kRows);
        QCOMPARE(rs.fetchMore(10), 0);
        // After the last row a computed column has its type, Null rows or not.
        QCOMPARE(rs.fieldType(QStringLiteral("half")), int(adInteger));
    }

    void onlyReadOnlyReadsInSteps_data()
    {
        QTest::addColumn<int>("lock");
        QTest::newRow("optimistic") << int(LockType::Optimistic);
        QTest::newRow("batch") << int(LockType::BatchOptimistic);
    }

    void onlyReadOnlyReadsInSteps()
    {
        QFETCH(int, lock);
        Connection c;
        openFresh(c);
        Recordset rs;
        rs.open(c, QStringLiteral("SELECT * FROM t"), {}, LockType(lock), FetchMode::InSteps);
        QVERIFY(rs.fetchComplete());
        QCOMPARE(rs.rowsAvailable(), kRows);
    }

    void aFewRowsAreReadWhole()
    {
        Connection c;
        openFresh(c);
        Recordset rs;
        rs.open(c, QStringLiteral("SELECT * FROM v WHERE n <= 5"), {}, LockType::ReadOnly,
                FetchMode::InSteps);
        QVERIFY(rs.fetchComplete());
        QCOMPARE(rs.rowsAvailable(), 5);
        // Every value Null to the end: the computed column is text.
        QCOMPARE(rs.fieldType(QStringLiteral("half")), int(adVarChar));
    }

    // The connection reads a pending reader to its end before it writes or
    // closes; plain reads leave it pending. The reader keeps the rows as they
    // were before the write.
    void connectionFinishesReadsFirst_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("finished");
        QTest::newRow("insert") << "insert" << true;
        QTest::newRow("transaction") << "transaction" << true;
        QTest::newRow("script") << "script" << true;
        QTest::newRow("write through a recordset") << "recordset write" << true;
        QTest::newRow("close") << "close" << true;
        QTest::newRow("select") << "select" << false;
        QTest::newRow("scalar") << "scalar" << false;
    }

    void connectionFinishesReadsFirst()
    {
        QFETCH(QString, action);
        QFETCH(bool, finished);
        Connection c;
        openFresh(c);
        Recordset rs;
        openInSteps(rs, c);
        QVERIFY(!rs.fetchComplete());

        if (action == QLatin1String("insert")) {
            c.execute(QStringLiteral("INSERT INTO t (n, name) VALUES (?, ?)"), {9999, "late"});
        } else if (action == QLatin1String("transaction")) {
            c.beginTrans();
            c.execute(QStringLiteral("DELETE FROM t WHERE n > 2000"));
            c.commitTrans();
        } else if (action == QLatin1String("script")) {
            c.executeScript(QStringLiteral("UPDATE t SET name = 'changed'"));
        } else if (action == QLatin1String("recordset write")) {
            Recordset edit;
            edit.open(c, QStringLiteral("SELECT * FROM t WHERE n = 2500"), {}, LockType::Optimistic);
            edit.setValue(QStringLiteral("name"), QStringLiteral("changed"));
            edit.update();
        } else if (action == QLatin1String("close")) {
            c.close();
        } else if (action == QLatin1String("select")) {
            Recordset other;
            other.open(c, QStringLiteral("SELECT * FROM t WHERE n < 10"));
        } else {
            QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), kRows);
        }

        QCOMPARE(rs.fetchComplete(), finished);
        if (finished)
            QCOMPARE(rs.rowsAvailable(), kRows);
        QCOMPARE(rs.recordCount(), kRows);
        rs.moveLast();
        QCOMPARE(rs.value(QStringLiteral("name")).toString(), QStringLiteral("row2500"));
    }

    // A reader dropped half way leaves the connection free to write.
    void droppedReaderIsForgotten()
    {
        Connection c;
        openFresh(c);
        {
            Recordset rs;
            openInSteps(rs, c);
            Recordset clone = rs.clone();
            rs.close();
            QVERIFY(!clone.fetchComplete());   // the clone still holds the rows
        }
        QCOMPARE(c.execute(QStringLiteral("DELETE FROM t WHERE n > 10")), kRows - 10);
        c.close();
    }

    void requeryReadsWhole()
    {
        Connection c;
        openFresh(c);
        Recordset rs;
        openInSteps(rs, c);
        rs.requery();
        QVERIFY(rs.fetchComplete());
        QCOMPARE(rs.rowsAvailable(), kRows);
        QCOMPARE(rs.absolutePosition(), 1);
    }

    void closedRecordsetRefusesNavigation()
    {
        Recordset rs;
        QVERIFY_THROWS_EXCEPTION(DbError, rs.moveFirst());
        QVERIFY_THROWS_EXCEPTION(DbError, rs.eof());
        QVERIFY(rs.fetchComplete());
    }
};

TV_REGISTER_TEST(SteppedReadTest)
#include "tst_steppedread.moc"
