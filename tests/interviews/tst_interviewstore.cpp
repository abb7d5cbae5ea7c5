// The interview records without a window: display rules of the tab, the
// composer, template numbers, temporary records with any name, and the
// party-mode save that moves a recalled record into the party row whole
// or not at all.
#include "casefile/caseenv.h"
#include "common/testregistry.h"
#include "interviews/interviewstore.h"
#include "platform/connection.h"
#include "platform/recordset.h"

#include <QTest>
#include <functional>

using namespace tv;

namespace {

// A temporary record stored through the program's connection, and a second
// connection on the same file: two officers' windows.
struct SharedRecord {
    SharedRecord()
    {
        second.open(env.path);
        record.text = QStringLiteral("问：一\r\n答：一");
        storeHistory(env.db(), std::nullopt, name, record);
    }
    tvtest::CaseEnv env;
    Connection second;
    const QString name = QStringLiteral("证人甲");
    InterviewRecord record;
};

} // namespace

class InterviewStoreTest : public QObject {
    Q_OBJECT
private slots:
    void sexAndZeroDisplay_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("box");
        QTest::newRow("1") << QVariant(1) << QStringLiteral("男") << QStringLiteral("1");
        QTest::newRow("0") << QVariant(0) << QStringLiteral("女") << QString();
        QTest::newRow("null") << QVariant() << QStringLiteral("女") << QString();
        QTest::newRow("2") << QVariant(2) << QStringLiteral("女") << QStringLiteral("2");
        QTest::newRow("text 男") << QVariant(QStringLiteral("男")) << QStringLiteral("女")
                                << QStringLiteral("男");
        QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << QStringLiteral("女") << QString();
        QTest::newRow("date") << QVariant(QDate(1980, 5, 3)) << QStringLiteral("女")
                              << QStringLiteral("1980-5-3");
    }
    void sexAndZeroDisplay()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, sex);
        QFETCH(QString, box);
        QCOMPARE(sexText(stored), sex);
        QCOMPARE(partyBoxText(stored), box);
    }

    void sexStoredBack()
    {
        QCOMPARE(sexCode(QStringLiteral("女")), 0);
        QCOMPARE(sexCode(QStringLiteral("男")), 1);
        QCOMPARE(sexCode(QString()), 1);
        QCOMPARE(sexCode(QStringLiteral("x")), 1);
    }

    void questionAndAnswer()
    {
        QString text = appendQuestion(QString(), QStringLiteral("你叫什么名字？"), QStringLiteral("张三"));
        QCOMPARE(text, QStringLiteral("问：你叫什么名字？\r\n答：张三"));
        text = appendQuestion(text, QStringLiteral("住在哪里？"), QString());
        QCOMPARE(text, QStringLiteral("问：你叫什么名字？\r\n答：张三\r\n问：住在哪里？\r\n答："));
    }

    void templateNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");   // empty: refused
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("blank") << QStringLiteral("  ") << QString();
        QTest::newRow("0") << QStringLiteral("0") << QString();
        QTest::newRow("00") << QStringLiteral("00") << QString();
        QTest::newRow("007") << QStringLiteral("007") << QStringLiteral("7");
        QTest::newRow("12 blanks") << QStringLiteral(" 12 ") << QStringLiteral("12");
    }
    void templateNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        const auto n = templateNumber(typed);
        QCOMPARE(n.has_value(), !written.isEmpty());
        if (n)
            QCOMPARE(templateNumberText(*n), written);
    }

    // Insert, find by number, replace only the first of two rows, missing.
    void templates()
    {
        tvtest::CaseEnv env;
        Connection &db = env.db();
        QVERIFY(!readTemplate(db, 7));
        insertTemplate(db, 7, QStringLiteral("1001"), QStringLiteral("问：甲\r\n答：乙"));
        insertTemplate(db, 7, QString(), QStringLiteral("second"));
        QCOMPARE(readTemplate(db, 7).value(), QStringLiteral("问：甲\r\n答：乙"));
        replaceTemplate(db, 7, QStringLiteral("it's new"));
        QCOMPARE(readTemplate(db, 7).value(), QStringLiteral("it's new"));
        QCOMPARE(env.text(QStringLiteral("SELECT txt FROM thjl ORDER BY id DESC LIMIT 1")),
                 QStringLiteral("second"));
        QCOMPARE(env.text(QStringLiteral("SELECT wzdm FROM thjl ORDER BY id LIMIT 1")),
                 QStringLiteral("1001"));
        db.execute(QStringLiteral("INSERT INTO thjl (wzdmid, txt) VALUES (8, NULL)"));
        QCOMPARE(readTemplate(db, 8).value(), QString());
    }

    // Names with quotes are stored, found, overwritten and deleted as
    // they stand; other names are untouched.
    void temporaryRecords()
    {
        tvtest::CaseEnv env;
        Connection &db = env.db();
        const QString quoted = QStringLiteral("O'Neil 王'");
        const InterviewRecord first{QStringLiteral("问：一\r\n答：二"), QStringLiteral("甲"),
                                    QStringLiteral("乙"), QDate(2024, 3, 1),
                                    QDateTime(QDate(2024, 3, 1), QTime(9, 0)),
                                    QDateTime(QDate(2024, 3, 1), QTime(9, 30))};
        storeHistory(db, std::nullopt, quoted, first);
        storeHistory(db, std::nullopt, QStringLiteral("李四"), first);
        Recordset rs;
        readHistory(rs, db);
        QCOMPARE(historyNames(rs), QStringList({quoted, QStringLiteral("李四")}));
        QVERIFY(findHistory(rs, quoted));
        const InterviewRecord read = historyRecord(rs);
        QCOMPARE(read.text, first.text);
        QCOMPARE(read.start, first.start);
        QCOMPARE(read.date, first.date);

        InterviewRecord second = first;
        second.text = QStringLiteral("改过的");
        storeHistory(db, historyRow(rs), quoted, second);
        readHistory(rs, db);
        QVERIFY(findHistory(rs, quoted));
        QCOMPARE(historyRecord(rs).text, QStringLiteral("改过的"));
        QVERIFY(!findHistory(rs, QStringLiteral("O")));

        deleteHistory(db, quoted);
        readHistory(rs, db);
        QCOMPARE(historyNames(rs), QStringList({QStringLiteral("李四")}));
    }

    // Two officers on one record, each window with its own connection: a
    // save from a copy read before the other's save is refused and writes
    // nothing, whether the record was changed, deleted or first stored
    // meanwhile; a save from a fresh copy goes through.
    void staleCopyRefused()
    {
        SharedRecord shared;
        tvtest::CaseEnv &env = shared.env;
        Connection &first = env.db();
        Connection &second = shared.second;
        const QString name = shared.name;
        const InterviewRecord r = shared.record;
        Recordset mine, theirs;
        readHistory(mine, first);
        readHistory(theirs, second);
        QVERIFY(findHistory(mine, name));
        QVERIFY(findHistory(theirs, name));

        InterviewRecord q2 = r;
        q2.text += QStringLiteral("\r\n问：二\r\n答：二");
        storeHistory(second, historyRow(theirs), name, q2);
        InterviewRecord q3 = r;
        q3.text += QStringLiteral("\r\n问：三\r\n答：三");
        const auto refused = [&](const std::function<void()> &save) {
            try {
                save();
            } catch (const DbError &e) {
                return e.number() == dbeRowChanged;
            }
            return false;
        };
        QVERIFY(refused([&] { storeHistory(first, historyRow(mine), name, q3); }));
        QCOMPARE(env.text(QStringLiteral("SELECT group_concat(thjl) FROM lsthjl")), q2.text);
        QVERIFY(!first.inTransaction());
        // Read again, the save goes through.
        readHistory(mine, first);
        QVERIFY(findHistory(mine, name));
        storeHistory(first, historyRow(mine), name, q3);
        QCOMPARE(env.text(QStringLiteral("SELECT group_concat(thjl) FROM lsthjl")), q3.text);

        // Deleted by the other: refused, nothing comes back.
        deleteHistory(second, name);
        QVERIFY(refused([&] { storeHistory(first, historyRow(mine), name, q3); }));
        QCOMPARE(env.count(QStringLiteral("SELECT count(*) FROM lsthjl")), 0);
        // Stored by the other after this window found none: no second row.
        readHistory(mine, first);
        storeHistory(second, std::nullopt, name, q2);
        QVERIFY(refused([&] { storeHistory(first, std::nullopt, name, q3); }));
        QCOMPARE(env.text(QStringLiteral("SELECT group_concat(thjl) FROM lsthjl")), q2.text);
    }

    // Null dates come back as today and the clock's time.
    void nullDatesReadAsNow()
    {
        tvtest::CaseEnv env;
        env.db().execute(QStringLiteral("INSERT INTO lsthjl (XM) VALUES ('赵六')"));
        Recordset rs;
        readHistory(rs, env.db());
        QVERIFY(findHistory(rs, QStringLiteral("赵六")));
        const InterviewRecord r = historyRecord(rs);
        QCOMPARE(r.text, QString());
        QCOMPARE(r.date, QDate(2024, 3, 15));
        QCOMPARE(r.start, QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    }

    // The boxes go into their columns trimmed of blanks, sex as its code, zjmc kept;
    // the recalled temporary record is gone in the same commit.
    void partySaveMovesRecalledRecord()
    {
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"));
        env.addParty(QStringLiteral("202400001"), QStringLiteral("张三"), 1);
        env.db().execute(QStringLiteral("UPDATE sgdsrb SET zjmc='身份证', mz='汉'"));
        storeHistory(env.db(), std::nullopt, QStringLiteral("张三"), {});
        Recordset parties;
        parties.open(env.db(), QStringLiteral("SELECT * FROM sgdsrb"), {}, LockType::Optimistic);
        PersonBoxes boxes;
        boxes[size_t(kNameBox - kFirstPersonBox)] = QStringLiteral(" 张三 ");
        boxes[size_t(kSexBox - kFirstPersonBox)] = QStringLiteral("女");
        boxes[size_t(24 - kFirstPersonBox)] = QStringLiteral(" 　回 ");   // a full-width space stays
        boxes[size_t(22 - kFirstPersonBox)] = QString();
        const InterviewRecord record{QStringLiteral("问：a\r\n答：b"), QStringLiteral("甲"), QString(),
                                     QDate(2024, 3, 2), QDateTime(QDate(2024, 3, 2), QTime(8, 5)),
                                     QDateTime(QDate(2024, 3, 2), QTime(8, 50))};
        Recordset history;
        readHistory(history, env.db());
        QVERIFY(findHistory(history, QStringLiteral("张三")));
        QCOMPARE(saveParty(env.db(), parties, boxes, record, historyRow(history)), RecalledRecord::Moved);
        QCOMPARE(env.text(QStringLiteral("SELECT xm||'|'||xb||'|'||mz||'|'||zjmc||'|'||lxdh||'|'||thjl"
                                         " FROM sgdsrb")),
                 QStringLiteral("张三|0|　回|身份证||问：a\r\n答：b"));
        QCOMPARE(env.text(QStringLiteral("SELECT kssj FROM sgdsrb")), QStringLiteral("2024-03-02 08:05:00"));
        QCOMPARE(env.count(QStringLiteral("SELECT count(*) FROM lsthjl")), 0);
        QCOMPARE(parties.value(QStringLiteral("xb")).toInt(), 0);
    }

    // A temporary record recalled into a party's interview, while a
    // colleague on a connection of its own works on it: the party's save
    // removes it only as it was recalled; changed (or stored anew under its
    // name) it is kept as the colleague left it. The party row is saved
    // whatever became of it.
    void recalledRecordChangedMeanwhile_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("left");   // lsthjl's text afterwards
        const QString added = QStringLiteral("问：一\r\n答：一\r\n问：二\r\n答：二");
        QTest::newRow("unchanged") << QString() << int(RecalledRecord::Moved) << QString();
        QTest::newRow("question added") << "add" << int(RecalledRecord::Kept) << added;
        QTest::newRow("deleted") << "delete" << int(RecalledRecord::Moved) << QString();
        QTest::newRow("deleted, stored anew") << "delete add" << int(RecalledRecord::Kept) << added;
    }
    void recalledRecordChangedMeanwhile()
    {
        QFETCH(QString, meanwhile);
        QFETCH(int, outcome);
        QFETCH(QString, left);
        SharedRecord shared;
        tvtest::CaseEnv &env = shared.env;
        env.addCase(QStringLiteral("202400001"));
        env.addParty(QStringLiteral("202400001"), QStringLiteral("张三"), 1);
        Connection &first = env.db();
        Connection &second = shared.second;
        const QString name = shared.name;
        const InterviewRecord r = shared.record;
        Recordset mine;
        readHistory(mine, first);
        QVERIFY(findHistory(mine, name));
        const HistoryRow recalled = historyRow(mine);

        InterviewRecord q2 = r;
        q2.text += QStringLiteral("\r\n问：二\r\n答：二");
        if (meanwhile.contains(QStringLiteral("delete")))
            deleteHistory(second, name);
        if (meanwhile.contains(QStringLiteral("add"))) {
            Recordset theirs;
            readHistory(theirs, second);
            storeHistory(second, findHistory(theirs, name) ? std::optional<HistoryRow>(historyRow(theirs))
                                                           : std::nullopt,
                         name, q2);
        }

        Recordset parties;
        parties.open(first, QStringLiteral("SELECT * FROM sgdsrb"), {}, LockType::Optimistic);
        PersonBoxes boxes;
        boxes[size_t(kNameBox - kFirstPersonBox)] = QStringLiteral("张三");
        InterviewRecord record = historyRecord(mine);
        QCOMPARE(int(saveParty(first, parties, boxes, record, recalled)), outcome);
        QCOMPARE(env.text(QStringLiteral("SELECT thjl FROM sgdsrb")), r.text);
        QCOMPARE(env.text(QStringLiteral("SELECT ifnull(group_concat(thjl), '') FROM lsthjl")), left);
        QVERIFY(!first.inTransaction());
    }

    // The removal of the temporary record fails: the party row stays as
    // stored, in the table and in the recordset.
    void failedPartySaveWritesNothing()
    {
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"));
        env.addParty(QStringLiteral("202400001"), QStringLiteral("张三"), 1);
        env.db().execute(QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON lsthjl"
                                        " BEGIN SELECT RAISE(ABORT, 'locked'); END"));
        storeHistory(env.db(), std::nullopt, QStringLiteral("张三"), {});
        Recordset parties;
        parties.open(env.db(), QStringLiteral("SELECT * FROM sgdsrb"), {}, LockType::Optimistic);
        PersonBoxes boxes;
        boxes[size_t(kNameBox - kFirstPersonBox)] = QStringLiteral("张三");
        InterviewRecord record;
        record.text = QStringLiteral("新记录");
        Recordset history;
        readHistory(history, env.db());
        QVERIFY(findHistory(history, QStringLiteral("张三")));
        QVERIFY_THROWS_EXCEPTION(DbError, saveParty(env.db(), parties, boxes, record, historyRow(history)));
        QCOMPARE(env.text(QStringLiteral("SELECT thjl FROM sgdsrb")), QStringLiteral("<null>"));
        QVERIFY(parties.isNull(QStringLiteral("thjl")));
        QCOMPARE(env.count(QStringLiteral("SELECT count(*) FROM lsthjl")), 1);
        QVERIFY(!env.db().inTransaction());
    }
};

TV_REGISTER_TEST(InterviewStoreTest)
#include "tst_interviewstore.moc"
