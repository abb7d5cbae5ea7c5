// The stored receipt text, its kinds, default titles and numbers, and the
// schema step that gives other casualties a mediation-agreement receipt.
#include "casefile/caseenv.h"
#include "common/fixture.h"
#include "common/testregistry.h"
#include "data/database.h"
#include "interviews/servicereceipt.h"
#include "platform/connection.h"
#include "platform/recordset.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace tv;

namespace {

// Distinct values 值0 to 值13 in all 14 fields, so a field read back at the wrong index fails a
// comparison.
ReceiptFields sampleFields()
{
    ReceiptFields f;
    for (int k = 0; k < kReceiptFieldCount; ++k)
        f[size_t(k)] = QStringLiteral("值%1").arg(k);
    return f;
}

const QString kCaseNumber = QStringLiteral("202400017");

// A case with parties and other casualties of these names.
void addPeople(tvtest::CaseEnv &env, const QStringList &parties, const QStringList &casualties)
{
    // Parties are numbered 1 up in list order; casualties go into sgswryb under the same case.
    env.addCase(kCaseNumber);
    for (int i = 0; i < parties.size(); ++i)
        env.addParty(kCaseNumber, parties.at(i), i + 1);
    for (const QString &name : casualties)
        env.db().execute(QStringLiteral("INSERT INTO sgswryb (sgbh, xm) VALUES (?, ?)"), {kCaseNumber, name});
}

// The rows a receipt opener takes its row from: a party recordset, or the
// casualty grid's detached batch.
void openSource(Recordset &source, Connection &db, const QString &sql, bool batch)
{
    // The case number binds to the query's one parameter. A casualty grid is opened
    // batch-optimistic and then detached, so its rows no longer track the table; a party source
    // stays on the connection.
    source.open(db, sql, {kCaseNumber}, batch ? LockType::BatchOptimistic : LockType::Optimistic);
    if (batch)
        source.detach();
}

} // namespace

class ServiceReceiptTest : public QObject {
    Q_OBJECT
private slots:
    // `emptyField` -1 leaves every field filled. Otherwise it names the field to clear, including
    // the title (0) and the number (13). The CR LF title checks that a two-line title survives
    // packing.
    void roundTrip_data()
    {
        QTest::addColumn<int>("emptyField");
        QTest::addColumn<QString>("title");
        QTest::newRow("all filled") << -1 << QStringLiteral("交通事故车辆技术鉴定书");
        QTest::newRow("first empty") << 0 << QString();
        QTest::newRow("middle empty") << 6 << QStringLiteral("t");
        QTest::newRow("number empty") << 13 << QStringLiteral("t");
        QTest::newRow("title with CR LF") << -1
                                          << QStringLiteral("1、交通事故责任认定书  第12号\r\n2、交通事故损害赔偿调解申请书");
    }
    void roundTrip()
    {
        QFETCH(int, emptyField);
        QFETCH(QString, title);
        ReceiptFields f = sampleFields();
        f[0] = title;
        if (emptyField >= 0)
            f[size_t(emptyField)].clear();
        // Packing puts one '$' before each field, so the count equals the field count when no
        // value holds one. An empty title still gives a text that `holdsReceipt` accepts.
        const QString stored = packReceipt(f);
        QCOMPARE(stored.count(QLatin1Char('$')), kReceiptFieldCount);
        QVERIFY(holdsReceipt(stored));
        QCOMPARE(readReceipt(stored), f);
    }

    void fewerFieldsReadEmpty()
    {
        // A text with three fields reads its first three and leaves the rest empty. Empty text, or
        // text without a leading mark, holds no receipt.
        const ReceiptFields f = readReceipt(QStringLiteral("$标题$2024年3月1日$地点"));
        QCOMPARE(f[0], QStringLiteral("标题"));
        QCOMPARE(f[2], QStringLiteral("地点"));
        for (int k = 3; k < kReceiptFieldCount; ++k)
            QVERIFY(f[size_t(k)].isEmpty());
        QVERIFY(!holdsReceipt(QString()));
        QVERIFY(!holdsReceipt(QStringLiteral("旧文本")));
        // Everything after the fourteenth mark is the number.
        QCOMPARE(readReceipt(QStringLiteral("$$$$$$$$$$$$$$1001$x"))[kNumberField], QStringLiteral("1001$x"));
    }

    // Returns the index of a field holding '$', or nothing when no field does.
    void dollarRefused()
    {
        ReceiptFields f = sampleFields();
        QVERIFY(!fieldWithDollar(f));
        f[9] = QStringLiteral("王$五");
        QCOMPARE(fieldWithDollar(f).value(), 9);
    }

    void kinds()
    {
        // Each kind has a base number: cfjds 1000, tjs 6000. xwjl is no receipt kind.
        QCOMPARE(receiptKind(QStringLiteral("cfjds"))->base, 1000);
        QCOMPARE(receiptKind(QStringLiteral("tjs"))->base, 6000);
        QVERIFY(!receiptKind(QStringLiteral("xwjl")));
        struct Case {
            int tab;
            const char *kind;
            const char *table;
            const char *column;
        };
        // Where each tab and kind keeps its receipt. Parties (tab 1) and vehicles (tab 3) use
        // sgdsrb, other casualties (tab 2) use sgswryb, and the case's responsibility finding on
        // tab 6 uses sgxxzb. A kind on a tab that does not offer it, or an unknown tab, gives no
        // place.
        const Case cases[] = {
            {1, "cfjds", "sgdsrb", "jdshz"},  {1, "scpds", "sgdsrb", "scpdhz"},
            {1, "zrrd", "sgdsrb", "zrrdhz"},  {1, "tjs", "sgdsrb", "tjshz"},
            {3, "jd", "sgdsrb", "cljdhz"},    {3, "gj", "sgdsrb", "clgjhz"},
            {2, "scpds", "sgswryb", "scpdhz"}, {2, "tjs", "sgswryb", "tjshz"},
            {6, "zrrd", "sgxxzb", "zrrdhz"},  {1, "jd", nullptr, nullptr},
            {2, "cfjds", nullptr, nullptr},   {10, "scpds", nullptr, nullptr},
        };
        for (const Case &c : cases) {
            const auto where = receiptColumn(c.tab, QString::fromLatin1(c.kind));
            QCOMPARE(where.has_value(), c.table != nullptr);
            if (where) {
                QCOMPARE(where->table, QString::fromLatin1(c.table));
                QCOMPARE(where->column, QString::fromLatin1(c.column));
            }
        }
    }

    void titles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("third");
        QTest::addColumn<QString>("title");
        // A cfjds title takes the case year and the decision number. Exactly one further code,
        // second or third, adds 二份; both add 三份.
        const QString decision = QStringLiteral("公安行政处罚决定书 公(交)决定[2024]第00012号");
        QTest::newRow("one code") << "cfjds" << QString() << QString() << decision;
        QTest::newRow("two codes") << "cfjds" << QStringLiteral("1002") << QString()
                                   << decision + QStringLiteral("二份");
        QTest::newRow("third only") << "cfjds" << QString() << QStringLiteral("1003")
                                    << decision + QStringLiteral("二份");
        QTest::newRow("three codes") << "cfjds" << QStringLiteral("1002") << QStringLiteral("1003")
                                     << decision + QStringLiteral("三份");
        QTest::newRow("scpds") << "scpds" << QString() << QString()
                               << QStringLiteral("伤残评定书  第      号");
        QTest::newRow("gj") << "gj" << QString() << QString()
                            << QStringLiteral("车辆损坏物价评估报告  第     号");
        QTest::newRow("zrrd") << "zrrd" << QString() << QString()
                              << QStringLiteral("1、交通事故责任认定书  第00007号\r\n2、交通事故损害赔偿调解申请书");
    }
    void titles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, second);
        QFETCH(QString, third);
        QFETCH(QString, title);
        // The boxes in order: case year, decision number, second and third violation code, and the
        // responsibility finding's number (00007, used only by zrrd).
        const ReceiptTitleBoxes boxes{QStringLiteral("2024"), QStringLiteral("00012"), second, third,
                                      QStringLiteral("00007")};
        QCOMPARE(defaultReceiptTitle(kind, boxes), title);
    }

    void newReceiptDefaults()
    {
        ReceiptDefaults d;
        d.title = QStringLiteral("伤残评定书  第      号");
        d.recipient = QStringLiteral("张三");
        d.place = QStringLiteral("某县交警大队事故中队");
        d.officers = QStringLiteral("李承办、");
        d.caseYear = QStringLiteral("2024");
        d.caseNumber = QStringLiteral("202400017");
        d.number = 2003;
        // The date is written without zero padding: 5 March gives 2024年3月5日. The way of service
        // defaults to 直接送达, and the number 2003 is stored as text.
        const ReceiptFields f = newReceipt(d, QDate(2024, 3, 5));
        QCOMPARE(f[1], QStringLiteral("2024年3月5日"));
        QCOMPARE(f[3], QStringLiteral("直接送达"));
        QCOMPARE(f[4], QStringLiteral("张三"));
        QCOMPARE(f[10], QStringLiteral("李承办、"));
        QCOMPARE(f[kPrefixField], QStringLiteral("202400017"));
        QCOMPARE(f[kNumberField], QStringLiteral("2003"));
        QVERIFY(f[5].isEmpty() && f[11].isEmpty());
    }

    void vehicleNumbers_data()
    {
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<int>("n");
        // The vehicle number is read from the leading digits before 、 after outer blanks are
        // trimmed, two digits included. Text without the mark, or empty text, gives 0.
        QTest::newRow("second") << QStringLiteral(" 2、李四，苏A12345小型轿车 ") << 2;
        QTest::newRow("no mark") << QStringLiteral("李四") << 0;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("twelfth") << QStringLiteral("12、王五，无牌照车辆") << 12;
    }
    void vehicleNumbers()
    {
        QFETCH(QString, chooser);
        QFETCH(int, n);
        QCOMPARE(vehicleNumber(chooser), n);
    }

    void extraReceiptForAnotherRecipient()
    {
        ReceiptFields f = sampleFields();
        f[kNumberField] = QStringLiteral("1003");
        // The extra receipt clears fields 4 to 9 and keeps every other field but the number. The
        // number 1003 comes back as 1000, as the panel's 2003 came back as 2000.
        const ReceiptFields extra = extraReceipt(f);
        for (int k = 0; k < kReceiptFieldCount; ++k) {
            if (k >= 4 && k <= 9)
                QVERIFY(extra[size_t(k)].isEmpty());
            else if (k != kNumberField)
                QCOMPARE(extra[size_t(k)], f[size_t(k)]);
        }
        QCOMPARE(extra[kNumberField], QStringLiteral("1000"));
    }

    // Two officers on one person's receipt, each with a connection of its
    // own, for every kind of row a receipt is kept in: a save from the text
    // read before the other's save stores nothing and says what is stored
    // now; told that, the next save stores over it.
    void staleReceiptRefused_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("batch");
        QTest::addColumn<QString>("first");   // stored when read
        // 13 empty marks plus "$2001": a 14-field text holding only number 2001.
        const QString kept = QString(kReceiptFieldCount - 1, u'$') + QStringLiteral("$2001");
        const struct {
            const char *name;
            int tab;
            const char *kind;
            const char *sql;
            bool batch;
        } rows[] = {
            {"party", 1, "scpds", "SELECT * FROM sgdsrb WHERE sgbh=?", false},
            {"vehicle", 3, "jd", "SELECT * FROM sgdsrb WHERE sgbh=?", false},
            {"casualty", 2, "scpds", "SELECT * FROM sgswryb WHERE sgbh=? ORDER BY id", true},
            {"casualty agreement", 2, "tjs", "SELECT * FROM sgswryb WHERE sgbh=? ORDER BY id", true},
            {"case", 6, "zrrd", "SELECT * FROM sgxxzb WHERE sgbh=?", false},
        };
        for (const auto &r : rows) {
            // Each place a receipt is kept is tried twice: with nothing stored when read, and with
            // `kept` stored.
            QTest::addRow("%s, none stored", r.name) << r.tab << r.kind << r.sql << r.batch << QString();
            QTest::addRow("%s, one stored", r.name) << r.tab << r.kind << r.sql << r.batch << kept;
        }
    }
    void staleReceiptRefused()
    {
        QFETCH(int, tab);
        QFETCH(QString, kind);
        QFETCH(QString, sql);
        QFETCH(bool, batch);
        QFETCH(QString, first);
        tvtest::CaseEnv env;
        // One party and one casualty, so the unfiltered UPDATEs below touch only that person's row
        // (or the case's one sgxxzb row).
        addPeople(env, {QStringLiteral("张三")}, {QStringLiteral("钱七")});
        const auto where = receiptColumn(tab, kind);
        QVERIFY(where);
        const QString column = QStringLiteral("SELECT %1 FROM %2").arg(where->column, where->table);
        if (!first.isEmpty())
            env.db().execute(QStringLiteral("UPDATE %1 SET %2=?").arg(where->table, where->column), {first});
        Connection &mine = env.db();
        // A second connection to the same file stands for the other officer's window.
        Connection theirs;
        theirs.open(env.path);

        Recordset source;
        openSource(source, mine, sql, batch);
        const QString shown = currentReceipt(mine, source, *where);
        QCOMPARE(shown, first);
        ReceiptFields f = sampleFields();
        f[5] = QStringLiteral("同事代收");
        const QString newer = packReceipt(f);
        // The other officer stores after this source was read and the receipt shown.
        theirs.execute(QStringLiteral("UPDATE %1 SET %2=?").arg(where->table, where->column), {newer});
        f[5] = QStringLiteral("本人代收");
        const QString typed = packReceipt(f);

        const ReceiptRow row = receiptRowOf(source, *where);
        // The shown text is passed as the one expected in the table. Because the table now holds
        // `newer`, nothing is stored, `now` reports `newer`, and no transaction is left open.
        const ReceiptStored refused = storeReceipt(mine, source, row, typed, shown);
        QCOMPARE(refused.outcome, ReceiptStored::Changed);
        QCOMPARE(refused.now, newer);
        QCOMPARE(env.text(column), newer);
        QVERIFY(!mine.inTransaction());
        // A grid row is read again from the table.
        QCOMPARE(currentReceipt(mine, source, *where), newer);

        // Passing the reported text as the expected one lets the save go through. Saving again
        // over its own result is no clash either.
        const ReceiptStored stored = storeReceipt(mine, source, row, typed, refused.now);
        QCOMPARE(stored.outcome, ReceiptStored::Stored);
        QCOMPARE(env.text(column), typed);
        QCOMPARE(storeReceipt(mine, source, row, typed, stored.now).outcome, ReceiptStored::Stored);
    }

    // The receipt goes into the row it was taken from, though its source
    // stands on another row by the time it is stored, and that row of the
    // source shows it afterwards (a party row is read from the source).
    void storedIntoItsOwnRow_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("batch");
        // Each source is ordered by id, so its first row is 钱七 and moveNext lands on 孙八.
        QTest::newRow("party") << 1 << "tjs" << "SELECT * FROM sgdsrb WHERE sgbh=? ORDER BY id" << false;
        QTest::newRow("vehicle") << 3 << "jd" << "SELECT * FROM sgdsrb WHERE sgbh=? ORDER BY id" << false;
        QTest::newRow("casualty") << 2 << "scpds" << "SELECT * FROM sgswryb WHERE sgbh=? ORDER BY id" << true;
    }
    void storedIntoItsOwnRow()
    {
        QFETCH(int, tab);
        QFETCH(QString, kind);
        QFETCH(QString, sql);
        QFETCH(bool, batch);
        tvtest::CaseEnv env;
        const QStringList people{QStringLiteral("钱七"), QStringLiteral("孙八")};
        // The same two names are added as parties and as casualties, so each table has both.
        addPeople(env, people, people);
        const auto where = receiptColumn(tab, kind);
        QVERIFY(where);
        // 孙八 already holds a receipt numbered 9, which must survive the store below.
        const QString theirs = QString(kReceiptFieldCount, u'$') + QStringLiteral("9");
        env.db().execute(QStringLiteral("UPDATE %1 SET %2=? WHERE xm='孙八'").arg(where->table, where->column),
                         {theirs});
        Recordset source;
        openSource(source, env.db(), sql, batch);
        // The row is taken while the source stands on 钱七; the source then moves on before the
        // store.
        const ReceiptRow row = receiptRowOf(source, *where);
        source.moveNext();
        QCOMPARE(source.value(QStringLiteral("xm")).toString(), QStringLiteral("孙八"));

        const QString typed = packReceipt(sampleFields());
        // An empty expected text stands for a row with nothing stored.
        QCOMPARE(storeReceipt(env.db(), source, row, typed, QString()).outcome, ReceiptStored::Stored);
        const QString stored = QStringLiteral("SELECT %1 FROM %2 WHERE xm=?").arg(where->column, where->table);
        QCOMPARE(env.text(stored, {QStringLiteral("钱七")}), typed);
        QCOMPARE(env.text(stored, {QStringLiteral("孙八")}), theirs);
        // `storedReceipt` reads the source's current row. 孙八 still shows theirs, and after
        // moveFirst 钱七's row shows the stored typing.
        QCOMPARE(storedReceipt(source, where->column), theirs);
        source.moveFirst();
        QCOMPARE(storedReceipt(source, where->column), typed);
    }

    // A file of version 2 gains sgswryb.tjshz and keeps its casualties.
    void upgradeAddsCasualtyMediationReceipt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("woktsg.mdb"));
        tvtest::FixtureOptions options;
        // The fixture file is then taken back to version 2: tjshz is dropped and row 1 gets a
        // two-field scpdhz. `rows` records every casualty's case, name and receipt text so the
        // upgrade can be checked to keep them.
        options.cases = 30;
        tvtest::makeFixtureDatabase(path, options);
        const QString name = QStringLiteral("tst-receipt-upgrade");
        // Each row is rendered as sgbh, xm and scpdhz joined into one string, with NULL read as
        // empty, in id order.
        auto rows = [&] {
            QStringList out;
            QSqlQuery q(QSqlDatabase::database(name));
            q.exec(QStringLiteral("SELECT sgbh||xm||ifnull(scpdhz,'') FROM sgswryb ORDER BY id"));
            while (q.next())
                out << q.value(0).toString();
            return out;
        };
        QStringList before;
        {
            // The handle lives in this block, so it is gone before `removeDatabase` is called at
            // the end.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("ALTER TABLE sgswryb DROP COLUMN tjshz")));
            QVERIFY(q.exec(QStringLiteral("UPDATE sgswryb SET scpdhz='$a$b' WHERE id=1")));
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 2")));
            before = rows();
            db.close();
        }
        QVERIFY(!before.isEmpty());
        // With user_version 2, `ensureDatabase` reports an upgrade.
        QVERIFY(data::ensureDatabase(path, tvtest::seedFilePath()) == data::EnsureResult::Upgraded);
        {
            QSqlDatabase db = QSqlDatabase::database(name);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT count(tjshz), count(*) FROM sgswryb")));
            QVERIFY(q.next());
            // count(tjshz) counts non-NULL values, so 0 means the new column exists and every
            // casualty's value in it is NULL.
            QCOMPARE(q.value(0).toInt(), 0);
            QCOMPARE(rows(), before);
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
            // The file now carries the current schema version.
            QCOMPARE(q.value(0).toInt(), data::schemaVersion());
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
};

TV_REGISTER_TEST(ServiceReceiptTest)
#include "tst_servicereceipt.moc"
