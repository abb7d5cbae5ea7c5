#include "common/testregistry.h"
#include "platform/batchconflict.h"
#include "platform/connection.h"
#include "platform/recordset.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>

using namespace tv;

// Two users (two connections on one file) read the same row; the one who
// writes second must not overwrite what the first wrote without seeing it.
class OptimisticWriteTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_next = 0;
    QString m_path;

    void openFresh(Connection &a, Connection &b)
    {
        m_path = m_dir.filePath(QStringLiteral("ow%1.db").arg(++m_next));
        a.open(m_path);
        a.executeScript(QStringLiteral(
            "CREATE TABLE cases (id INTEGER PRIMARY KEY AUTOINCREMENT, sgbh TEXT UNIQUE, xm TEXT,"
            " swrs INTEGER, zjss CURRENCY, sgsj DATETIME, tbsj DATE, ok BOOLEAN);"
            "INSERT INTO cases (sgbh,xm,swrs,zjss,sgsj,tbsj,ok) VALUES"
            " ('200400001','张三',3,1000.5,'2004-05-01 08:30:00','2004-05-01',1),"
            " ('200400002','李四',NULL,NULL,NULL,NULL,NULL);"));
        b.open(m_path);
    }

    static QVariant stored(Connection &c, const QString &column, const QString &sgbh)
    {
        return c.scalar(QStringLiteral("select %1 from cases where sgbh=?").arg(column), {sgbh});
    }

private slots:
    // The later writer of a column the other one wrote meanwhile is refused,
    // for every kind of column, and the other's value stays.
    void laterWriteOfAChangedRowIsRefused_data()
    {
        QTest::addColumn<QString>("sgbh");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<QVariant>("second");
        QTest::newRow("text") << "200400001" << "xm" << QVariant(QStringLiteral("赵六"))
                              << QVariant(QStringLiteral("钱七"));
        QTest::newRow("number") << "200400001" << "swrs" << QVariant(4) << QVariant(5);
        QTest::newRow("money") << "200400001" << "zjss" << QVariant(12.25) << QVariant(13.5);
        QTest::newRow("date and time") << "200400001" << "sgsj"
                                       << QVariant(QDateTime(QDate(2004, 5, 2), QTime(9, 0)))
                                       << QVariant(QDateTime(QDate(2004, 5, 3), QTime(9, 0)));
        QTest::newRow("date") << "200400001" << "tbsj" << QVariant(QDate(2004, 5, 2))
                              << QVariant(QDate(2004, 5, 3));
        QTest::newRow("null to text") << "200400002" << "xm" << QVariant(QStringLiteral("甲"))
                                      << QVariant(QStringLiteral("乙"));
        QTest::newRow("null to number") << "200400002" << "swrs" << QVariant(1) << QVariant(2);
    }
    void laterWriteOfAChangedRowIsRefused()
    {
        QFETCH(QString, sgbh);
        QFETCH(QString, column);
        QFETCH(QVariant, first);
        QFETCH(QVariant, second);
        Connection a, b;
        openFresh(a, b);
        const QString sql = QStringLiteral("SELECT * FROM cases WHERE sgbh=?");
        Recordset one, two;
        one.open(a, sql, {sgbh}, LockType::Optimistic);
        two.open(b, sql, {sgbh}, LockType::Optimistic);

        one.setValue(column, first);
        one.update();
        const QVariant afterFirst = stored(a, column, sgbh);

        two.setValue(column, second);
        try {
            two.update();
            QFAIL("the second write went through");
        } catch (const DbError &e) {
            QCOMPARE(e.number(), int(dbeRowChanged));
        }
        QCOMPARE(stored(a, column, sgbh), afterFirst);
        QCOMPARE(two.editMode(), EditMode::InProgress);   // the edit is kept, nothing lost
        QVERIFY(!b.inTransaction());

        // Read afresh, the same edit goes through.
        two.cancelUpdate();
        two.resync();
        two.setValue(column, second);
        two.update();
        QVERIFY(stored(a, column, sgbh) != afterFirst);
    }

    // Writing only columns the other user left alone keeps both edits, and
    // one user writing the same row again and again is never refused.
    void disjointEditsAndRepeatedWritesGoThrough()
    {
        Connection a, b;
        openFresh(a, b);
        const QString sql = QStringLiteral("SELECT * FROM cases WHERE sgbh=?");
        Recordset one, two;
        one.open(a, sql, {QStringLiteral("200400001")}, LockType::Optimistic);
        two.open(b, sql, {QStringLiteral("200400001")}, LockType::Optimistic);
        one.setValue(QStringLiteral("xm"), QStringLiteral("赵六"));
        one.update();
        two.setValue(QStringLiteral("swrs"), 9);
        two.update();
        QCOMPARE(stored(a, QStringLiteral("xm"), QStringLiteral("200400001")).toString(),
                 QStringLiteral("赵六"));
        QCOMPARE(stored(a, QStringLiteral("swrs"), QStringLiteral("200400001")).toInt(), 9);

        for (int i = 0; i < 3; ++i) {
            one.setValue(QStringLiteral("zjss"), 10.5 + i);
            one.setValue(QStringLiteral("sgsj"), QDateTime(QDate(2004, 6, 1 + i), QTime(8, 0)));
            one.setValue(QStringLiteral("tbsj"), QStringLiteral("2004-6-%1").arg(1 + i));
            one.setValue(QStringLiteral("ok"), i % 2 == 0);
            one.update();
        }
        QCOMPARE(stored(a, QStringLiteral("tbsj"), QStringLiteral("200400001")).toString(),
                 QStringLiteral("2004-06-03"));
    }

    // Inside the caller's transaction a refused write leaves the transaction
    // to the caller, who rolls everything back.
    void refusalInsideACallersTransactionRollsBackWhole()
    {
        Connection a, b;
        openFresh(a, b);
        const QString sql = QStringLiteral("SELECT * FROM cases WHERE sgbh=?");
        Recordset one, two;
        one.open(a, sql, {QStringLiteral("200400001")}, LockType::Optimistic);
        two.open(b, sql, {QStringLiteral("200400001")}, LockType::Optimistic);
        one.setValue(QStringLiteral("xm"), QStringLiteral("赵六"));
        one.update();

        b.beginTrans();
        b.execute(QStringLiteral("UPDATE cases SET swrs=7 WHERE sgbh='200400002'"));
        two.setValue(QStringLiteral("xm"), QStringLiteral("钱七"));
        two.setValue(QStringLiteral("swrs"), 8);
        QVERIFY_THROWS_EXCEPTION(DbError, two.update());
        QVERIFY(b.inTransaction());
        b.rollbackTrans();
        QVERIFY(stored(a, QStringLiteral("swrs"), QStringLiteral("200400002")).isNull());
        QCOMPARE(stored(a, QStringLiteral("swrs"), QStringLiteral("200400001")).toInt(), 3);
    }

    // A batch sends its changed rows only when each still holds what was read;
    // one changed row refuses the whole batch and keeps its pending edits.
    void batchRefusesWhenOneRowChanged()
    {
        Connection a, b;
        openFresh(a, b);
        Recordset rows;
        rows.open(b, QStringLiteral("SELECT * FROM cases ORDER BY sgbh"), {},
                  LockType::BatchOptimistic);
        a.execute(QStringLiteral("UPDATE cases SET xm='改' WHERE sgbh='200400002'"));

        rows.setValue(QStringLiteral("xm"), QStringLiteral("甲"));
        rows.moveNext();
        rows.setValue(QStringLiteral("xm"), QStringLiteral("乙"));
        rows.update();
        try {
            rows.updateBatch();
            QFAIL("the batch went through");
        } catch (const DbError &e) {
            QCOMPARE(e.number(), int(dbeRowChanged));
        }
        QCOMPARE(rows.pendingChanges(), 2);
        QCOMPARE(stored(a, QStringLiteral("xm"), QStringLiteral("200400001")).toString(),
                 QStringLiteral("张三"));
        QCOMPARE(stored(a, QStringLiteral("xm"), QStringLiteral("200400002")).toString(),
                 QStringLiteral("改"));
    }

    // A value stored in a spelling other than the one this program writes
    // (an older program's date, a true stored as -1) is the value read: the
    // row saves over it, yet a change of it by the other user is refused.
    void otherSpellingsOfTheValueRead_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("spelling");
        QTest::addColumn<QString>("otherValue");
        QTest::addColumn<QVariant>("newValue");
        QTest::newRow("date with slashes") << "tbsj" << "'2004/05/01'" << "'2004/05/09'"
                                           << QVariant(QDate(2004, 6, 1));
        QTest::newRow("true as -1") << "ok" << "-1" << "0" << QVariant(false);
        QTest::newRow("date and time, one-digit month")
            << "sgsj" << "'2004-5-1 08:30:00'" << "'2004-5-1 09:30:00'"
            << QVariant(QDateTime(QDate(2004, 6, 1), QTime(8, 0)));
    }
    void otherSpellingsOfTheValueRead()
    {
        QFETCH(QString, column);
        QFETCH(QString, spelling);
        QFETCH(QString, otherValue);
        QFETCH(QVariant, newValue);
        for (const bool changedElsewhere : {false, true}) {
            Connection a, b;
            openFresh(a, b);
            a.execute(QStringLiteral("UPDATE cases SET %1=%2 WHERE sgbh='200400001'").arg(column, spelling));
            Recordset two;
            two.open(b, QStringLiteral("SELECT * FROM cases WHERE sgbh=?"), {QStringLiteral("200400001")},
                     LockType::Optimistic);
            if (changedElsewhere)
                a.execute(QStringLiteral("UPDATE cases SET %1=%2 WHERE sgbh='200400001'").arg(column, otherValue));
            const QVariant before = stored(a, column, QStringLiteral("200400001"));
            two.setValue(column, newValue);
            two.setValue(QStringLiteral("xm"), QStringLiteral("钱七"));
            if (changedElsewhere) {
                try {
                    two.update();
                    QFAIL("the write went through");
                } catch (const DbError &e) {
                    QCOMPARE(e.number(), int(dbeRowChanged));
                }
                QCOMPARE(stored(a, column, QStringLiteral("200400001")), before);
                QCOMPARE(stored(a, QStringLiteral("xm"), QStringLiteral("200400001")).toString(),
                         QStringLiteral("张三"));
            } else {
                two.update();
                QVERIFY(stored(a, column, QStringLiteral("200400001")) != before);
                QCOMPARE(stored(a, QStringLiteral("xm"), QStringLiteral("200400001")).toString(),
                         QStringLiteral("钱七"));
            }
        }
    }

    // A row deleted by the other user is reported as gone, not as changed.
    // A batch refused for rows changed or deleted elsewhere is laid over
    // the rows as stored: the edits of a deleted row are dropped, the others
    // stay pending over the other user's values (his change of another
    // column kept), a new row stays, and the next batch stores them.
    void refusedBatchLaidOverTheStoredRows()
    {
        Connection a, b;
        openFresh(a, b);
        a.executeScript(QStringLiteral(
            "INSERT INTO cases (sgbh,xm,swrs) VALUES ('200400003','王五',1);"));
        Recordset rows;
        rows.open(b, QStringLiteral("SELECT * FROM cases ORDER BY sgbh"), {}, LockType::BatchOptimistic);
        rows.setValue(QStringLiteral("xm"), QStringLiteral("甲"));     // 200400001, changed elsewhere
        rows.moveNext();
        rows.setValue(QStringLiteral("xm"), QStringLiteral("乙"));     // 200400002, deleted elsewhere
        rows.moveNext();
        rows.setValue(QStringLiteral("swrs"), 7);                      // 200400003, untouched elsewhere
        rows.addNew();
        rows.setValue(QStringLiteral("sgbh"), QStringLiteral("200400004"));
        rows.update();
        a.executeScript(QStringLiteral("UPDATE cases SET xm='改', swrs=9 WHERE sgbh='200400001';"
                                       "DELETE FROM cases WHERE sgbh='200400002';"));
        QString refusal;
        try {
            settlingRowConflicts(rows, [&rows] { rows.updateBatch(); });
            QFAIL("the batch went through");
        } catch (const DbError &e) {
            refusal = e.description();
        }
        QVERIFY2(refusal.contains(QStringLiteral("已被删除的记录上的修改已经取消")), qPrintable(refusal));
        QCOMPARE(rows.pendingChanges(), 3);
        QCOMPARE(rows.recordCount(), 3);
        rows.moveFirst();
        QCOMPARE(rows.value(QStringLiteral("xm")).toString(), QStringLiteral("甲"));
        QCOMPARE(rows.value(QStringLiteral("swrs")).toInt(), 9);

        rows.updateBatch();
        QCOMPARE(rows.pendingChanges(), 0);
        QCOMPARE(stored(a, QStringLiteral("xm"), QStringLiteral("200400001")).toString(), QStringLiteral("甲"));
        QCOMPARE(stored(a, QStringLiteral("swrs"), QStringLiteral("200400001")).toInt(), 9);
        QCOMPARE(stored(a, QStringLiteral("swrs"), QStringLiteral("200400003")).toInt(), 7);
        QCOMPARE(a.scalar(QStringLiteral("select count(*) from cases")).toInt(), 3);
        QCOMPARE(stored(a, QStringLiteral("count(*)"), QStringLiteral("200400004")).toInt(), 1);
    }

    void rowDeletedElsewhereIsReportedGone()
    {
        Connection a, b;
        openFresh(a, b);
        Recordset two;
        two.open(b, QStringLiteral("SELECT * FROM cases WHERE sgbh=?"), {QStringLiteral("200400001")},
                 LockType::Optimistic);
        a.execute(QStringLiteral("DELETE FROM cases WHERE sgbh='200400001'"));
        two.setValue(QStringLiteral("xm"), QStringLiteral("钱七"));
        try {
            two.update();
            QFAIL("the write went through");
        } catch (const DbError &e) {
            QCOMPARE(e.number(), int(dbeRowNotFound));
        }
    }
};

TV_REGISTER_TEST(OptimisticWriteTest)
#include "tst_optimisticwrite.moc"
