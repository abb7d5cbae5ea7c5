/*
 * Exercises a Recordset opened over a Connection on a fresh database file. It checks navigation
 * and positions, field types taken from declared column types, find, filter and sort, writes under
 * Optimistic and BatchOptimistic locks, detach and attach, clones, resync and requery. Each test
 * opens a new file under the temporary directory and fills it with createCases, apart from the
 * type test, which builds its own one-column table. It then drives a Recordset and checks the
 * table itself through Connection::scalar or tableColumn. Both helpers turn Null into "<null>", so
 * Null and empty text compare apart in the expected lists.
 */
#include "common/testregistry.h"
#include "platform/connection.h"
#include "platform/jetexpr.h"
#include "platform/recordset.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

using namespace tv;

namespace {

// Five cases; sgbh is unique, id the autonumber.
void createCases(Connection &c)
{
    // Row 4 holds empty xm and Null in the money, date and flag columns, while row 5 holds Null
    // xm, so tests can tell the two apart. swrs is 3 on rows 1 and 5, which the find-skip and
    // delete-loop tests rely on. parties holds two identical rows for 200400001 and has no key
    // column.
    c.executeScript(QStringLiteral(
        "CREATE TABLE cases (id INTEGER PRIMARY KEY AUTOINCREMENT, sgbh TEXT UNIQUE, xm TEXT,"
        " swrs INTEGER, zjss CURRENCY, sgsj DATETIME, tbsj DATE, ok BOOLEAN);"
        "CREATE TABLE parties (sgbh TEXT, xm TEXT);"
        "CREATE VIEW caseview AS SELECT sgbh, xm FROM cases;"
        "INSERT INTO cases (sgbh,xm,swrs,zjss,sgsj,tbsj,ok) VALUES"
        " ('200400001','张三',3,1000.5,'2004-05-01 08:30:00','2004-05-01',1),"
        " ('200400002','李四',0,0,'2004-04-30 00:00:00','2004-04-30',0),"
        " ('200400003','王五',12,250,'2004-05-02 10:00:00','2004-05-02',1),"
        " ('200400004','',1,NULL,NULL,NULL,NULL),"
        " ('200400005',NULL,3,99.99,'2005-01-01 00:00:00','2005-01-01',0);"
        "INSERT INTO parties VALUES ('200400001','甲'),('200400001','甲'),('200400002','乙');"));
}

// Walks a clone so the caller's current row stays put. A clone starts without the source's sort
// (see clonesShareRowsAndEdits), so filter and sort are copied before reading, and the list
// matches what the caller sees.
QStringList column(Recordset &rs, const QString &field)
{
    QStringList values;
    Recordset walk = rs.clone();
    walk.setFilter(rs.filter());
    walk.setSort(rs.sort());
    // The loop starts from moveFirst, so an empty filtered set yields an empty list rather than
    // throwing.
    for (walk.moveFirst(); !walk.eof(); walk.moveNext())
        values << (walk.isNull(field) ? QStringLiteral("<null>") : walk.value(field).toString());
    return values;
}

// Reads the first column of any SQL straight from the table, independent of any Recordset under
// test. It relies on open leaving the cursor on the first row, because it never calls moveFirst.
QStringList tableColumn(Connection &c, const QString &sql)
{
    Recordset rs;
    rs.open(c, sql);
    QStringList values;
    for (; !rs.eof(); rs.moveNext())
        values << (rs.isNull(0) ? QStringLiteral("<null>") : rs.value(0).toString());
    return values;
}

} // namespace

// Shares one temporary directory across all tests, and each test gets its own file in it.
class RecordsetTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Pre-incremented before use, so the first file is rs1.db. openFresh and the type test draw
    // from the same counter, so no two tests share a file name.
    int m_next = 0;

    // A fresh database file for each test, so cases never see each other's rows.
    void openFresh(Connection &c)
    {
        // A new file name each call means a test never opens a database that an earlier test wrote
        // to.
        c.open(m_dir.filePath(QStringLiteral("rs%1.db").arg(++m_next)));
        createCases(c);
    }

private slots:
    // With five rows, positions are 1-based. BOF reports -2, EOF reports -3 and an empty set
    // reports -1, and moving further past either end stays put.
    void navigatesRowsAndPositions()
    {
        Connection c;
        openFresh(c);
        Recordset rs;
        rs.open(c, QStringLiteral("SELECT * FROM cases ORDER BY sgbh"));
        QCOMPARE(rs.recordCount(), 5);
        QVERIFY(!rs.bof());
        QVERIFY(!rs.eof());
        QCOMPARE(rs.absolutePosition(), 1);
        rs.movePrevious();
        QVERIFY(rs.bof());
        QCOMPARE(rs.absolutePosition(), -2);
        // No current row at BOF, so reading a field throws DbError instead of returning Null.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.value("sgbh"));
        rs.movePrevious();   // stays at BOF
        QVERIFY(rs.bof());
        rs.moveNext();
        // Field names are matched without regard to case: "SGBH" finds sgbh.
        QCOMPARE(rs.value("SGBH").toString(), QStringLiteral("200400001"));
        rs.moveLast();
        QCOMPARE(rs.absolutePosition(), 5);
        rs.moveNext();
        QVERIFY(rs.eof());
        QCOMPARE(rs.absolutePosition(), -3);
        rs.moveNext();   // stays at EOF
        QVERIFY(rs.eof());
        rs.setAbsolutePosition(3);
        QCOMPARE(rs.value(QStringLiteral("sgbh")).toString(), QStringLiteral("200400003"));
        // 6 is one past the five rows and 0 is below the first, so both throw, and the failed call
        // leaves the position at 3.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.setAbsolutePosition(6));
        QVERIFY_THROWS_EXCEPTION(DbError, rs.setAbsolutePosition(0));
        QCOMPARE(rs.absolutePosition(), 3);

        const Bookmark third = rs.bookmark();
        Recordset other = rs.clone();
        QCOMPARE(other.recordCount(), 5);
        // A clone reads the same rows but starts at its own first row, not at the source's
        // position.
        QCOMPARE(other.absolutePosition(), 1);   // own position
        // A bookmark taken on rs positions the clone on the same row, and moving the clone
        // afterwards does not move rs.
        other.setBookmark(third);                // bookmarks are shared
        QCOMPARE(other.value("sgbh").toString(), QStringLiteral("200400003"));
        other.moveFirst();
        QCOMPARE(rs.absolutePosition(), 3);

        rs.moveFirst();
        rs.setBookmark(third);
        QCOMPARE(rs.absolutePosition(), 3);
        // With filter swrs = 0 only 200400002 remains, so the bookmark of 200400003 no longer
        // reaches a visible row and setBookmark throws.
        rs.setFilter(QStringLiteral("swrs = 0"));
        QVERIFY_THROWS_EXCEPTION(DbError, rs.setBookmark(third));   // filtered out

        Recordset empty;
        // A bound parameter that matches nothing gives a set that is at BOF and EOF at once. find
        // returns false there, and bookmark throws because there is no current row.
        empty.open(c, QStringLiteral("SELECT * FROM cases WHERE sgbh=?"), {QStringLiteral("none")});
        QCOMPARE(empty.recordCount(), 0);
        QVERIFY(empty.bof());
        QVERIFY(empty.eof());
        QCOMPARE(empty.absolutePosition(), -1);
        QVERIFY(!empty.find(QStringLiteral("xm = 'x'")));
        QVERIFY_THROWS_EXCEPTION(DbError, empty.bookmark());

        Recordset closed;
        // A Recordset that was never opened refuses navigation with DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, closed.moveFirst());
    }

    // Each row declares a column type, stores a value through a bound parameter and gives the
    // expected type constant and read-back value. For example, "LONG from text" stores "42" and
    // reads back int 42, "REAL whole" stores 2 and reads back double 2.0, and a DATE holding
    // "later" reads back as the text itself.
    void fieldTypesFollowDeclaredTypes_data()
    {
        QTest::addColumn<QString>("declared");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("read");
        QTest::newRow("TEXT") << "TEXT" << QVariant("x") << int(adVarChar) << QVariant("x");
        QTest::newRow("VARCHAR(50)") << "VARCHAR(50)" << QVariant("12") << int(adVarChar) << QVariant("12");
        QTest::newRow("INTEGER") << "INTEGER" << QVariant(5) << int(adInteger) << QVariant(5);
        QTest::newRow("LONG from text") << "LONG" << QVariant("42") << int(adInteger) << QVariant(42);
        QTest::newRow("SMALLINT") << "SMALLINT" << QVariant(2) << int(adSmallInt) << QVariant(2);
        QTest::newRow("BIGINT") << "BIGINT" << QVariant(qlonglong(1) << 40) << int(adBigInt)
                                << QVariant(qlonglong(1) << 40);
        QTest::newRow("DOUBLE") << "DOUBLE" << QVariant(1.5) << int(adDouble) << QVariant(1.5);
        QTest::newRow("REAL whole") << "REAL" << QVariant(2) << int(adDouble) << QVariant(2.0);
        QTest::newRow("CURRENCY") << "CURRENCY" << QVariant(12) << int(adCurrency) << QVariant(12.0);
        QTest::newRow("DATE") << "DATE" << QVariant("2024-01-05") << int(adDate) << QVariant(QDate(2024, 1, 5));
        QTest::newRow("DATETIME") << "DATETIME" << QVariant("2024-01-05 10:20:30") << int(adDate)
                                  << QVariant(QDateTime(QDate(2024, 1, 5), QTime(10, 20, 30)));
        QTest::newRow("DATE short text") << "DATE" << QVariant("2024-1-5") << int(adDate)
                                         << QVariant(QDate(2024, 1, 5));
        QTest::newRow("DATE not a date stays text") << "DATE" << QVariant("later") << int(adDate)
                                                    << QVariant("later");
        QTest::newRow("BOOLEAN") << "BOOLEAN" << QVariant(1) << int(adBoolean) << QVariant(true);
        QTest::newRow("BIT 0") << "BIT" << QVariant(0) << int(adBoolean) << QVariant(false);
        QTest::newRow("BLOB") << "BLOB" << QVariant(QByteArray("\x01\x02", 2)) << int(adLongVarBinary)
                              << QVariant(QByteArray("\x01\x02", 2));
        QTest::newRow("Null stays Null") << "INTEGER" << QVariant() << int(adInteger) << QVariant();
    }
    void fieldTypesFollowDeclaredTypes()
    {
        QFETCH(QString, declared);
        QFETCH(QVariant, stored);
        QFETCH(int, type);
        QFETCH(QVariant, read);
        Connection c;
        // Uses its own file and a one-column table t, not createCases, so the declared type is the
        // only thing that varies.
        c.open(m_dir.filePath(QStringLiteral("types%1.db").arg(++m_next)));
        c.execute(QStringLiteral("CREATE TABLE t (c %1)").arg(declared));
        c.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {stored});
        Recordset rs;
        rs.open(c, QStringLiteral("SELECT c FROM t"));
        QCOMPARE(rs.fieldType(0), type);
        // Looked up by "C" while the column is c, which checks that name lookup ignores case.
        QCOMPARE(rs.fieldType(QStringLiteral("C")), type);
        // declaredType returns the column's type text unchanged, so "VARCHAR(50)" comes back with
        // its length.
        QCOMPARE(rs.declaredType(0), declared);
        const QVariant got = rs.value(0);
        // Null-ness is compared first. The type id is compared only for non-Null values, so int 2
        // and double 2.0 count as different even though QVariant may compare them equal.
        QCOMPARE(got.isNull(), read.isNull());
        if (!read.isNull()) {
            QCOMPARE(got.typeId(), read.typeId());
            QCOMPARE(got, read);
        }
    }

    // No case has swrs above 100, yet the aggregate still yields one row. count(*) gives 0 and max
    // gives Null, and these columns have no declared type, so their types come from the values.
    void computedColumnsTypeFromValues()
    {
        Connection c;
        openFresh(c);
        Recordset rs;
        rs.open(c, QStringLiteral("SELECT count(*) AS n, max(sgbh) AS top, avg(zjss) AS mean,"
                                  " max(xm) AS none FROM cases WHERE swrs > 100"));
        QCOMPARE(rs.fieldCount(), 4);
        QCOMPARE(rs.fieldNames(), QStringList({"n", "top", "mean", "none"}));
        // count(*) has no declared type, and the type is read as adInteger from the value 0.
        QCOMPARE(rs.fieldType(0), int(adInteger));
        QCOMPARE(rs.value(0), QVariant(0));
        QVERIFY(rs.isNull(QStringLiteral("top")));
        QVERIFY_THROWS_EXCEPTION(DbError, rs.value(QStringLiteral("nosuch")));
        // Four fields are indexed 0 to 3, so index 4 throws. A missing name also throws in value
        // but gives -1 from fieldIndex.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.fieldType(4));
        QCOMPARE(rs.fieldIndex(QStringLiteral("nosuch")), -1);
    }

    // skip 1 starts the search after the current row. From 200400001 (swrs 3), "swrs = 3" passes
    // it and lands on 200400005. "zjss < 100" passes row 1 (1000.5) and stops at row 2 (0). The
    // Jet date #2004-5-2# skips row 1 (08:30 on May 1) and finds row 3. "xm = ''" matches row 4
    // but not row 5, whose xm is Null.
    void findMovesForward_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<int>("skip");
        QTest::addColumn<QString>("found");   // empty: ends at EOF
        QTest::newRow("text") << "xm = '王五'" << 0 << "200400003";
        QTest::newRow("text with blank before =") << "xm ='李四'" << 0 << "200400002";
        QTest::newRow("key") << "sgbh='200400004'" << 0 << "200400004";
        QTest::newRow("first row itself") << "sgbh='200400001'" << 0 << "200400001";
        QTest::newRow("skip the current row") << "swrs = 3" << 1 << "200400005";
        QTest::newRow("number") << "swrs > 10" << 0 << "200400003";
        QTest::newRow("currency") << "zjss < 100" << 0 << "200400002";
        QTest::newRow("date") << "sgsj >= #2004-5-2#" << 0 << "200400003";
        QTest::newRow("empty text") << "xm = ''" << 0 << "200400004";
        QTest::newRow("like") << "xm LIKE '李%'" << 0 << "200400002";
        QTest::newRow("not found") << "xm = '赵六'" << 0 << "";
    }
    void findMovesForward()
    {
        QFETCH(QString, criteria);
        QFETCH(int, skip);
        QFETCH(QString, found);
        Connection c;
        openFresh(c);
        Recordset rs;
        rs.open(c, QStringLiteral("SELECT * FROM cases ORDER BY sgbh"));
        rs.moveFirst();
        // find returns true on a match and leaves the cursor there. On no match it returns false
        // and leaves the cursor at EOF.
        QCOMPARE(rs.find(criteria, skip), !found.isEmpty());
        if (found.isEmpty()) {
            QVERIFY(rs.eof());
            return;
        }
        QCOMPARE(rs.value("sgbh").toString(), found);
        // From there on, forward only: the same criteria again finds the same
        // row, and skipping it finds none earlier.
        const int at = rs.absolutePosition();
        // With skip 0 the search includes the current row, so repeating it must not move.
        QVERIFY(rs.find(criteria));
        QCOMPARE(rs.absolutePosition(), at);
        // With skip 1, any later match must lie strictly after the row found; otherwise the search
        // ends at EOF.
        if (rs.find(criteria, 1))
            QVERIFY(rs.absolutePosition() > at);
        else
            QVERIFY(rs.eof());
    }

    // "sort only" orders swrs 12, then 3, 3 (tied and broken by sgbh, so 001 before 005), then 1
    // and 0. "filter and sort" drops row 1 (zjss 1000.5) and orders 99.99 before 250. "date range"
    // keeps May 1 and May 2, which excludes row 2 (April 30) and row 5 (2005).
    void filterAndSortAct_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("filter only") << "swrs >= 3" << "" << QStringList{"200400001", "200400003", "200400005"};
        QTest::newRow("sort only") << "" << "swrs DESC,sgbh ASC "
                                   << QStringList{"200400003", "200400001", "200400005", "200400004", "200400002"};
        QTest::newRow("filter and sort") << "swrs >= 3 And zjss < 1000" << "zjss ASC "
                                         << QStringList{"200400005", "200400003"};
        QTest::newRow("date range") << "tbsj >= #2004-5-1# And tbsj < #2004-5-3#" << "sgbh DESC"
                                    << QStringList{"200400003", "200400001"};
        QTest::newRow("nothing matches") << "swrs > 100" << "" << QStringList{};
    }
    void filterAndSortAct()
    {
        QFETCH(QString, filter);
        QFETCH(QString, sort);
        QFETCH(QStringList, keys);
        Connection c;
        openFresh(c);
        Recordset rs;
        rs.open(c, QStringLiteral("SELECT * FROM cases"));
        rs.setFilter(filter);
        rs.setSort(sort);
        // filter and sort read back exactly as set, including the trailing blank in the sort text.
        QCOMPARE(rs.filter(), filter);
        QCOMPARE(rs.sort(), sort);
        QCOMPARE(rs.recordCount(), keys.size());
        // An empty filtered result is at BOF and EOF together, like an empty query.
        QCOMPARE(rs.bof() && rs.eof(), keys.isEmpty());
        QCOMPARE(column(rs, QStringLiteral("sgbh")), keys);
        // Cleared, the full set comes back in its first order.
        rs.setFilter(QString());
        rs.setSort(QStringLiteral(""));
        QCOMPARE(rs.recordCount(), 5);
        QCOMPARE(rs.filter(), QString());
        QCOMPARE(column(rs, QStringLiteral("sgbh")),
                 QStringList({"200400001", "200400002", "200400003", "200400004", "200400005"}));
    }

    // An unknown field in the new filter makes setFilter throw dbeInvalidArgument. The earlier
    // filter swrs = 3 stays active and still shows rows 001 and 005.
    void refusedFilterKeepsTheOldOne()
    {
        Connection c;
        openFresh(c);
        Recordset rs;
        rs.open(c, QStringLiteral("SELECT * FROM cases"));
        rs.setFilter(QStringLiteral("swrs = 3"));
        try {
            rs.setFilter(QStringLiteral("swrs = 3 And nosuch = 1"));
            QFAIL("accepted");
        } catch (const DbError &e) {
            QCOMPARE(e.number(), int(dbeInvalidArgument));
        }
        QCOMPARE(rs.filter(), QStringLiteral("swrs = 3"));
        QCOMPARE(rs.recordCount(), 2);
        // setSort checks field names too, and an unknown one throws.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.setSort(QStringLiteral("nosuch DESC")));
    }

    void nullAndEmptyTextStayApart()
    {
        Connection c;
        openFresh(c);
        Recordset rs;
        // Position 4 is 200400004, whose xm is empty text and whose zjss is Null. The next row,
        // 200400005, has Null xm.
        rs.open(c, QStringLiteral("SELECT * FROM cases ORDER BY sgbh"), {}, LockType::Optimistic);
        rs.setAbsolutePosition(4);
        QVERIFY(!rs.isNull("xm"));
        QCOMPARE(rs.value("xm").toString(), QString());
        QVERIFY(rs.isNull("zjss"));
        rs.moveNext();
        QVERIFY(rs.isNull("xm"));

        rs.addNew();
        rs.setValue("sgbh", QStringLiteral("200400006"));
        rs.setValue("xm", QStringLiteral(""));
        // Writing a null QVariant stores Null, not zero, so exactly one row has Null swrs.
        rs.setValue("swrs", QVariant());
        rs.update();
        // Two rows now hold empty xm: row 4 and the new 200400006.
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM cases WHERE xm=''")).toInt(), 2);
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM cases WHERE swrs IS NULL")).toInt(), 1);
        // After update the cursor stays on the added row, so this edit makes its xm Null. Together
        // with row 5 that gives two Null rows.
        rs.setValue("xm", QVariant());
        rs.update();
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM cases WHERE xm IS NULL")).toInt(), 2);
    }

    // stored is the column read back as text after CAST. An empty string means setValue must throw
    // dbeInvalidArgument. "2024-2-30" is refused because February has no 30th, and " 42 " is
    // stored as 42 once trimmed.
    void writesConvertToTheFieldType_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<QString>("stored");   // as the table holds it; empty: refused
        QTest::newRow("date from QDate") << "tbsj" << QVariant(QDate(2024, 3, 9)) << "2024-03-09";
        QTest::newRow("date from short text") << "tbsj" << QVariant("2024-3-9") << "2024-03-09";
        QTest::newRow("date time from text") << "sgsj" << QVariant("2024-3-9 7:05:00") << "2024-03-09 07:05:00";
        QTest::newRow("date time from QDateTime") << "sgsj" << QVariant(QDateTime(QDate(2024, 3, 9), QTime(23, 59, 59)))
                                                  << "2024-03-09 23:59:59";
        QTest::newRow("number from text") << "swrs" << QVariant(" 42 ") << "42";
        QTest::newRow("currency from text") << "zjss" << QVariant("12.25") << "12.25";
        QTest::newRow("boolean from text") << "ok" << QVariant("True") << "1";
        QTest::newRow("boolean from -1") << "ok" << QVariant(-1) << "1";
        QTest::newRow("text from number") << "xm" << QVariant(7) << "7";
        QTest::newRow("date refuses a non-date") << "tbsj" << QVariant("2024-2-30") << "";
        QTest::newRow("date refuses the empty text") << "tbsj" << QVariant("") << "";
        QTest::newRow("number refuses words") << "swrs" << QVariant("many") << "";
    }
    void writesConvertToTheFieldType()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, written);
        QFETCH(QString, stored);
        Connection c;
        openFresh(c);
        Recordset rs;
        // Only row 200400002 is opened, through a bound parameter, so the cursor starts on it and
        // the read-back query can name it.
        rs.open(c, QStringLiteral("SELECT * FROM cases WHERE sgbh=?"), {QStringLiteral("200400002")},
                LockType::Optimistic);
        if (stored.isEmpty()) {
            try {
                // The refusal happens at setValue itself, before any update is attempted.
                rs.setValue(field, written);
                QFAIL("accepted");
            } catch (const DbError &e) {
                QCOMPARE(e.number(), int(dbeInvalidArgument));
            }
            return;
        }
        rs.setValue(field, written);
        rs.update();
        // CAST to TEXT compares the stored form. A date written as QDate must be held as
        // "2024-03-09", not as a number.
        QCOMPARE(c.scalar(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM cases WHERE sgbh='200400002'")
                              .arg(field)).toString(),
                 stored);
    }

    void optimisticWritesAtOnce()
    {
        Connection c;
        openFresh(c);
        Recordset rs;
        rs.open(c, QStringLiteral("SELECT * FROM cases ORDER BY sgbh"), {}, LockType::Optimistic);
        // isUpdatable is true for a plain single-table SELECT * opened Optimistic.
        QVERIFY(rs.isUpdatable());

        rs.addNew();
        QCOMPARE(rs.editMode(), EditMode::Add);
        // A new row's autonumber is Null until update writes it.
        QVERIFY(rs.isNull("id"));
        rs.setValue("sgbh", QStringLiteral("200400006"));
        rs.setValue("xm", QStringLiteral("赵六"));
        rs.update();
        QCOMPARE(rs.editMode(), EditMode::None);
        // Five rows existed, so the first insert receives id 6 and the recordset reads it back
        // after the write.
        QCOMPARE(rs.value("id").toInt(), 6);   // the autonumber comes back
        QCOMPARE(rs.recordCount(), 6);
        QCOMPARE(c.scalar(QStringLiteral("SELECT xm FROM cases WHERE id=6")).toString(), QStringLiteral("赵六"));
        rs.addNew();
        rs.setValue("sgbh", QStringLiteral("200400007"));
        rs.update();
        QCOMPARE(rs.value("id").toInt(), 7);

        // Moving away from an edited row writes it.
        rs.moveFirst();
        // The change is visible in the recordset at once, but the table keeps 张三 until moveNext
        // leaves the row and writes it.
        rs.setValue("xm", QStringLiteral("张三丰"));
        QCOMPARE(rs.value("xm").toString(), QStringLiteral("张三丰"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT xm FROM cases WHERE id=1")).toString(), QStringLiteral("张三"));
        rs.moveNext();
        QCOMPARE(c.scalar(QStringLiteral("SELECT xm FROM cases WHERE id=1")).toString(), QStringLiteral("张三丰"));

        // A cancelled edit writes nothing.
        rs.setValue("xm", QStringLiteral("无"));
        // After moveNext the cursor is on 200400002, so cancelling restores its own 李四.
        rs.cancelUpdate();
        QCOMPARE(rs.value("xm").toString(), QStringLiteral("李四"));
        // An addNew followed by cancelUpdate adds nothing and returns to the row that was current
        // before it.
        rs.addNew();
        rs.cancelUpdate();
        QCOMPARE(rs.recordCount(), 7);
        QCOMPARE(rs.value("xm").toString(), QStringLiteral("李四"));

        // Deleting every other row in the usual loop neither skips nor repeats.
        rs.moveFirst();
        // Rows with swrs 3 are 001 and 005. Rows 006 and 007 have Null swrs, which toInt reads as
        // 0. seen equal to 7 shows that moveNext after deleteCurrent reaches the row after the
        // deleted one, with none skipped or repeated.
        int seen = 0;
        while (!rs.eof()) {
            ++seen;
            if (rs.value("swrs").toInt() == 3)
                rs.deleteCurrent();
            rs.moveNext();
        }
        QCOMPARE(seen, 7);
        QCOMPARE(rs.recordCount(), 5);
        QCOMPARE(tableColumn(c, QStringLiteral("SELECT sgbh FROM cases ORDER BY sgbh")),
                 QStringList({"200400002", "200400003", "200400004", "200400006", "200400007"}));

        // A duplicate key fails and leaves the edit pending.
        rs.moveFirst();
        rs.setValue("sgbh", QStringLiteral("200400003"));
        QVERIFY_THROWS_EXCEPTION(DbError, rs.update());
        QCOMPARE(rs.editMode(), EditMode::InProgress);
        rs.cancelUpdate();
        QCOMPARE(rs.value("sgbh").toString(), QStringLiteral("200400002"));
    }

    void batchSendsDetachedChangesTogether()
    {
        Connection c;
        openFresh(c);
        Recordset rs;
        // Once detached, edits are held in the recordset, and updateBatch needs attach before
        // anything reaches the table.
        rs.open(c, QStringLiteral("SELECT * FROM cases ORDER BY sgbh"), {}, LockType::BatchOptimistic);
        rs.detach();
        QVERIFY(rs.isDetached());

        rs.moveFirst();
        rs.setValue("xm", QStringLiteral("改"));
        rs.setValue("tbsj", QDate(2024, 1, 2));
        rs.update();
        rs.moveNext();
        rs.deleteCurrent();
        rs.moveNext();
        rs.addNew();
        rs.setValue("sgbh", QStringLiteral("200400009"));
        rs.setValue("xm", QStringLiteral("新"));
        rs.update();
        rs.addNew();   // added and deleted again: never sent
        rs.setValue("sgbh", QStringLiteral("200400010"));
        rs.update();
        rs.deleteCurrent();
        // Three pending changes: the edit of 001, the delete of 002 and the add of 009. 010 was
        // added and deleted before sending, so it counts as none. The visible count is 5 - 1 + 1 =
        // 5.
        QCOMPARE(rs.pendingChanges(), 3);
        QCOMPARE(rs.recordCount(), 5);
        // While detached, updateBatch has no connection and throws, and the table still holds its
        // five rows.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.updateBatch());   // no connection
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM cases")).toInt(), 5);

        rs.attach(c);
        rs.updateBatch();
        QCOMPARE(rs.pendingChanges(), 0);
        // 004 shows empty text after the colon while 005 shows "-" for Null, confirming Null and
        // empty text are sent apart.
        QCOMPARE(tableColumn(c, QStringLiteral("SELECT sgbh || ':' || IFNULL(xm,'-') FROM cases ORDER BY sgbh")),
                 QStringList({"200400001:改", "200400003:王五", "200400004:", "200400005:-", "200400009:新"}));
        QCOMPARE(c.scalar(QStringLiteral("SELECT tbsj FROM cases WHERE sgbh='200400001'")).toString(),
                 QStringLiteral("2024-01-02"));
        rs.moveLast();
        QCOMPARE(rs.value("sgbh").toString(), QStringLiteral("200400009"));
        // The row added by the batch receives autonumber 6, and the value is read back into the
        // recordset.
        QCOMPARE(rs.value("id").toInt(), 6);
        // Nothing pending: a second batch sends nothing.
        rs.updateBatch();
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM cases")).toInt(), 5);
    }

    void failingBatchChangesNothing()
    {
        Connection c;
        openFresh(c);
        Recordset rs;
        rs.open(c, QStringLiteral("SELECT * FROM cases ORDER BY sgbh"), {}, LockType::BatchOptimistic);
        // No update call here: moveNext on the next line ends this edit and makes it pending.
        rs.setValue("xm", QStringLiteral("改"));          // row 1 changed
        rs.moveNext();
        rs.deleteCurrent();                                // row 2 deleted
        rs.addNew();
        rs.setValue("sgbh", QStringLiteral("200400003")); // duplicate key, sent in the middle
        rs.update();
        rs.addNew();
        rs.setValue("sgbh", QStringLiteral("200400008"));
        rs.update();
        const QStringList before = tableColumn(c, QStringLiteral("SELECT sgbh || ':' || IFNULL(xm,'-') FROM cases"));
        // Four pending changes: edit of 001, delete of 002, and adds of 003 (a duplicate) and 008.
        QCOMPARE(rs.pendingChanges(), 4);

        try {
            rs.updateBatch();
            QFAIL("sent");
        } catch (const DbError &e) {
            // The error description carries the library's own duplicate wording rather than the
            // database's raw UNIQUE message.
            QVERIFY(e.description().contains(QStringLiteral("重复")));
            QVERIFY(!e.description().contains(QStringLiteral("UNIQUE")));
        }
        // The whole batch is undone: the table matches the snapshot, no transaction is left open,
        // and all four changes are still pending.
        QCOMPARE(tableColumn(c, QStringLiteral("SELECT sgbh || ':' || IFNULL(xm,'-') FROM cases")), before);
        QVERIFY(!c.inTransaction());
        QCOMPARE(rs.pendingChanges(), 4);
        // The recordset still shows its local state: 002 gone and both added rows present. The
        // last row (008) has no id because nothing was written.
        QCOMPARE(column(rs, QStringLiteral("sgbh")),
                 QStringList({"200400001", "200400003", "200400004", "200400005", "200400003", "200400008"}));
        QVERIFY(rs.isNull("id"));

        // Mended, the same pending changes go through.
        rs.moveLast();
        rs.movePrevious();
        rs.setValue("sgbh", QStringLiteral("200400007"));
        rs.update();
        rs.updateBatch();
        QCOMPARE(tableColumn(c, QStringLiteral("SELECT sgbh || ':' || IFNULL(xm,'-') FROM cases ORDER BY sgbh")),
                 QStringList({"200400001:改", "200400003:王五", "200400004:", "200400005:-",
                              "200400007:-", "200400008:-"}));
    }

    // A batch's check sees the table as the batch leaves it; when it
    // throws, the batch is undone (inside a caller's transaction too, which
    // stays open) and the changes stay pending for another try.
    void batchCheckSeesTheWrittenTable()
    {
        Connection c;
        openFresh(c);
        Recordset rs;
        rs.open(c, QStringLiteral("SELECT * FROM cases ORDER BY sgbh"), {}, LockType::BatchOptimistic);
        rs.setValue("xm", QStringLiteral("改"));
        rs.update();
        rs.addNew();
        rs.setValue("sgbh", QStringLiteral("200400009"));
        rs.update();
        const QString table = QStringLiteral("SELECT sgbh || ':' || IFNULL(xm,'-') FROM cases ORDER BY sgbh");
        const QStringList before = tableColumn(c, table);
        QStringList seen;
        // Records the table as the check sees it, then throws to make updateBatch fail.
        const auto refuse = [&] {
            seen = tableColumn(c, table);
            throw std::runtime_error("refused");
        };
        // Runs once on its own and once inside a transaction the caller opened.
        for (const bool nested : {false, true}) {
            if (nested)
                c.beginTrans();
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, rs.updateBatch(refuse));
            // The failed batch leaves the caller's transaction open if there was one and opens
            // none of its own that outlasts the call.
            QCOMPARE(c.inTransaction(), nested);
            if (nested)
                c.rollbackTrans();
            // The check saw both changes in the table: 001 edited and 009 added.
            QCOMPARE(seen, (QStringList{"200400001:改", "200400002:李四", "200400003:王五", "200400004:",
                                        "200400005:-", "200400009:-"}));
            QCOMPARE(tableColumn(c, table), before);
            QCOMPARE(rs.pendingChanges(), 2);
        }
        // A check that returns normally lets the batch stay written, so the table ends as the
        // check saw it.
        rs.updateBatch([&] { seen = tableColumn(c, table); });
        QCOMPARE(tableColumn(c, table), seen);
        QCOMPARE(rs.pendingChanges(), 0);
    }

    // Row 1 is edited twice and then deleted, and 009 is added. cancelBatch drops all of this and
    // puts back the original five rows, including the empty and Null xm values.
    void cancelBatchRestoresRows()
    {
        Connection c;
        openFresh(c);
        Recordset rs;
        rs.open(c, QStringLiteral("SELECT * FROM cases ORDER BY sgbh"), {}, LockType::BatchOptimistic);
        rs.setValue("xm", QStringLiteral("改"));
        rs.update();
        rs.setValue("xm", QStringLiteral("再改"));
        rs.update();
        rs.deleteCurrent();
        rs.addNew();
        rs.setValue("sgbh", QStringLiteral("200400009"));
        rs.update();
        rs.cancelBatch();
        QCOMPARE(rs.pendingChanges(), 0);
        QCOMPARE(column(rs, QStringLiteral("xm")),
                 QStringList({"张三", "李四", "王五", "", "<null>"}));
    }

    void batchInsideAnOpenTransaction()
    {
        Connection c;
        openFresh(c);
        Recordset rs;
        // parties has no key column, so the edit of its first row must be located another way (see
        // rowsWithoutKeyAreWrittenByRowid).
        rs.open(c, QStringLiteral("SELECT * FROM parties"), {}, LockType::BatchOptimistic);
        rs.setValue("xm", QStringLiteral("丙"));
        rs.update();

        c.beginTrans();
        c.execute(QStringLiteral("UPDATE cases SET xm='x' WHERE sgbh='200400001'"));
        // The batch runs inside the caller's transaction and leaves it open, so the caller's
        // rollback also discards the party edit.
        rs.updateBatch();
        QVERIFY(c.inTransaction());
        c.rollbackTrans();   // the caller's save failed: everything goes
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM parties WHERE xm='丙'")).toInt(), 0);
        QCOMPARE(c.scalar(QStringLiteral("SELECT xm FROM cases WHERE sgbh='200400001'")).toString(),
                 QStringLiteral("张三"));

        // A failing batch inside undoes itself only; the caller's work stands.
        Recordset cases;
        cases.open(c, QStringLiteral("SELECT * FROM cases ORDER BY sgbh"), {}, LockType::BatchOptimistic);
        // Changes 200400001 to 200400002, a key already taken, so this batch must fail.
        cases.setValue("sgbh", QStringLiteral("200400002"));
        cases.update();
        c.beginTrans();
        c.execute(QStringLiteral("UPDATE cases SET xm='y' WHERE sgbh='200400005'"));
        // The failed batch undoes only its own writes. The caller's transaction stays open, the
        // change stays pending, and the caller's update to 200400005 survives commitTrans.
        QVERIFY_THROWS_EXCEPTION(DbError, cases.updateBatch());
        QVERIFY(c.inTransaction());
        QCOMPARE(cases.pendingChanges(), 1);
        c.commitTrans();
        QCOMPARE(c.scalar(QStringLiteral("SELECT xm FROM cases WHERE sgbh='200400005'")).toString(),
                 QStringLiteral("y"));
    }

    void rowsWithoutKeyAreWrittenByRowid()
    {
        Connection c;
        openFresh(c);
        Recordset rs;
        // Only xm is selected, and parties has no key, yet the set is updatable. Rows are written
        // by a rowid that is not exposed as a field.
        rs.open(c, QStringLiteral("SELECT xm FROM parties WHERE sgbh=?"), {QStringLiteral("200400001")},
                LockType::BatchOptimistic);
        QVERIFY(rs.isUpdatable());
        QCOMPARE(rs.fieldCount(), 1);   // the rowid is not a field
        // The two 甲 rows for 200400001 are identical in every column. Only rowid tells them apart,
        // so only the second becomes 丁.
        rs.moveLast();                  // two equal rows: only this one changes
        rs.setValue(0, QStringLiteral("丁"));
        rs.update();
        rs.updateBatch();
        QCOMPARE(tableColumn(c, QStringLiteral("SELECT xm FROM parties ORDER BY rowid")),
                 QStringList({"甲", "丁", "乙"}));
        rs.moveFirst();
        // Deleting the first 甲 removes that row alone, leaving 丁 and 乙.
        rs.deleteCurrent();
        rs.updateBatch();
        QCOMPARE(tableColumn(c, QStringLiteral("SELECT xm FROM parties ORDER BY rowid")),
                 QStringList({"丁", "乙"}));
    }

    // Each query must open and show rows but refuse every edit. The causes are a ReadOnly lock, a
    // view, a join, a computed column, grouping, and DISTINCT over a table without a key. lock is
    // kept as an int in the data table and cast back when used.
    void someRecordsetsRefuseEdits_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("lock");
        QTest::newRow("read-only") << "SELECT * FROM cases" << int(LockType::ReadOnly);
        QTest::newRow("view") << "SELECT * FROM caseview" << int(LockType::BatchOptimistic);
        QTest::newRow("join") << "SELECT cases.sgbh, parties.xm FROM cases JOIN parties ON cases.sgbh = parties.sgbh"
                              << int(LockType::Optimistic);
        QTest::newRow("computed column") << "SELECT sgbh, val(sgbh) AS n FROM cases" << int(LockType::Optimistic);
        QTest::newRow("grouped") << "SELECT sgbh, count(*) FROM parties GROUP BY sgbh" << int(LockType::BatchOptimistic);
        QTest::newRow("distinct without key") << "SELECT DISTINCT xm FROM parties" << int(LockType::BatchOptimistic);
    }
    void someRecordsetsRefuseEdits()
    {
        QFETCH(QString, sql);
        QFETCH(int, lock);
        Connection c;
        openFresh(c);
        Recordset rs;
        rs.open(c, sql, {}, LockType(lock));
        QVERIFY(rs.recordCount() > 0);
        QVERIFY(!rs.isUpdatable());
        // Counts as refused only for DbError with dbeNotSupported. An edit that succeeds, or a
        // DbError with another number, fails the check.
        const auto refused = [](const std::function<void()> &edit) {
            try {
                edit();
                return false;
            } catch (const DbError &e) {
                return e.number() == dbeNotSupported;
            }
        };
        QVERIFY(refused([&] { rs.setValue(0, QStringLiteral("x")); }));
        QVERIFY(refused([&] { rs.addNew(); }));
        QVERIFY(refused([&] { rs.deleteCurrent(); }));
        // The refused delete left the rows in place.
        QCOMPARE(rs.recordCount() > 0, true);
    }

    void quotesAreStoredAndFoundUnchanged()
    {
        Connection c;
        openFresh(c);
        // Holds both quote kinds, so storing, a bound-parameter lookup and a quoted condition
        // literal are all tested.
        const QString name = QStringLiteral("O'Brien's \"car\"");
        Recordset rs;
        rs.open(c, QStringLiteral("SELECT * FROM cases ORDER BY sgbh"), {}, LockType::Optimistic);
        // Position 2 is 200400002, whose swrs is 0, so the later filter on name and swrs = 0
        // matches exactly this row.
        rs.setAbsolutePosition(2);
        rs.setValue("xm", name);
        rs.update();
        Recordset again;
        again.open(c, QStringLiteral("SELECT * FROM cases WHERE xm=?"), {name});
        QCOMPARE(again.recordCount(), 1);
        QCOMPARE(again.value("xm").toString(), name);
        rs.moveFirst();
        // A condition names the text by the reader's literal rule.
        QVERIFY(rs.find(QStringLiteral("xm = ") + jet::textLiteral(name)));
        QCOMPARE(rs.value("sgbh").toString(), QStringLiteral("200400002"));
        rs.setFilter(QStringLiteral("xm = ") + jet::textLiteral(name) + QStringLiteral(" And swrs = 0"));
        QCOMPARE(rs.recordCount(), 1);
    }

    // Until resync the current row keeps the value read at open, even after an outside UPDATE
    // changes the table.
    void resyncAndRequeryReadAgain()
    {
        Connection c;
        openFresh(c);
        Recordset rs;
        rs.open(c, QStringLiteral("SELECT * FROM cases ORDER BY sgbh"), {}, LockType::Optimistic);
        rs.setFilter(QStringLiteral("swrs >= 0"));
        c.execute(QStringLiteral("UPDATE cases SET xm='外改' WHERE sgbh='200400001'"));
        QCOMPARE(rs.value("xm").toString(), QStringLiteral("张三"));
        rs.resync();
        QCOMPARE(rs.value("xm").toString(), QStringLiteral("外改"));

        c.execute(QStringLiteral("INSERT INTO cases (sgbh, swrs) VALUES ('200400000', 1)"));
        c.execute(QStringLiteral("DELETE FROM cases WHERE sgbh='200400002'"));
        // requery reruns the SQL: the inserted 200400000 appears, the deleted 200400002 goes, the
        // filter is kept and the cursor returns to row 1.
        rs.requery();
        QCOMPARE(rs.filter(), QStringLiteral("swrs >= 0"));   // the filter stays
        QCOMPARE(column(rs, QStringLiteral("sgbh")),
                 QStringList({"200400000", "200400001", "200400003", "200400004", "200400005"}));
        QCOMPARE(rs.absolutePosition(), 1);

        // The row is gone from the table: resync says so.
        c.execute(QStringLiteral("DELETE FROM cases WHERE sgbh='200400000'"));
        try {
            rs.resync();
            QFAIL("resynced");
        } catch (const DbError &e) {
            QCOMPARE(e.number(), int(dbeRowNotFound));
        }
    }

    void clonesShareRowsAndEdits()
    {
        Connection c;
        openFresh(c);
        Recordset rs;
        rs.open(c, QStringLiteral("SELECT * FROM cases ORDER BY sgbh"), {}, LockType::BatchOptimistic);
        rs.setSort(QStringLiteral("sgbh DESC"));
        // Sorted descending, position 2 is 200400004. The clone has no sort, so its position 3 in
        // the original ORDER BY sgbh is 200400003.
        rs.setAbsolutePosition(2);   // 200400004
        Recordset other = rs.clone();
        QCOMPARE(other.sort(), QString());
        other.setAbsolutePosition(3);   // 200400003
        other.setValue("xm", QStringLiteral("共"));
        other.update();
        other.deleteCurrent();
        // The first recordset sees the change and keeps its own row.
        QCOMPARE(rs.recordCount(), 4);
        QCOMPARE(rs.value("sgbh").toString(), QStringLiteral("200400004"));
        QCOMPARE(column(rs, QStringLiteral("sgbh")),
                 QStringList({"200400005", "200400004", "200400002", "200400001"}));
        // rs reports one pending change, the clone's delete of an existing row after editing it.
        // Pending changes are held across clones, so rs can send them.
        QCOMPARE(rs.pendingChanges(), 1);
        rs.updateBatch();
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM cases")).toInt(), 4);
    }
};

TV_REGISTER_TEST(RecordsetTest)
#include "tst_recordset.moc"
