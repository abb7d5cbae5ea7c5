/*
 * Exercises the case store: checkFiling's refusals (a message plus the name of the box to focus),
 * the number-box limits, and the helpers composeAccidentPlace, nextSaveFlags and
 * partyCountFromBox. It also runs saveFiling, highestCaseNumberOfYear and deleteCase against a
 * CaseEnv database. validEntry builds an entry that every check accepts, so each row changes just
 * the field under test. The database tests first point a Recordset at a stored case with openCase,
 * save through it, and read the table back with plain SQL. After a failed save or delete they
 * check that no transaction is left open and that every row is as it was.
 */
#include "casefile/casestore.h"
#include "casefile/caseenv.h"
#include "common/testregistry.h"
#include "platform/recordset.h"

#include <QTest>

using namespace tv;

namespace {

// Builds an entry that passes every check of checkFiling; the maps are keyed by box or combo
// index, and later tests overwrite single keys. Box 0 has blanks on both sides so saves can show
// the trimming, box 15 and combo 2 are left null, and box 16 holds a decimal loss.
FilingEntry validEntry(const QString &number)
{
    FilingEntry e;
    e.caseNumber = number;
    e.caseYear = QStringLiteral("2024");
    e.filingYear = QStringLiteral("2024");
    e.filingMonth = QStringLiteral("3");
    e.filingDay = QStringLiteral("15");
    // Boxes 11, 1, 4, 14, 15 and 16 are the number boxes that checkNumberBoxes labels deaths,
    // serious injuries, slight injuries, motor vehicles, non-motor vehicles and the loss. Box 11's
    // 1 and box 16's 1500.5 come back as sw and zjss in saveNewAndStoredCase.
    e.textBoxes = {{0, QStringLiteral("  接报内容  ")}, {5, QStringLiteral("某路口")},
                   {11, QStringLiteral("1")}, {1, QStringLiteral("2")}, {4, QStringLiteral("0")},
                   {14, QStringLiteral("2")}, {15, QString()}, {16, QStringLiteral("1500.5")}};
    e.codeCombos = {{0, 3}, {2, QVariant()}, {3, 4}, {10, 13}};
    // Combos 130, 131 and 135 are the procedure, receiver and officer that checkFiling requires;
    // 135 is also what ends up in combo 138 after the checks.
    e.textCombos = {{130, QStringLiteral("一般")}, {131, QStringLiteral("王接报")},
                    {135, QStringLiteral("李承办")}, {197, kDefaultCaseCause}};
    e.reportTime = QDateTime(QDate(2024, 3, 15), QTime(8, 5));
    e.accidentTime = QDateTime(QDate(2024, 3, 15), QTime(7, 50));
    return e;
}

} // namespace

class CaseStoreTest : public QObject {
    Q_OBJECT
private slots:
    // The rows follow the order in which checkFiling checks, number first: an eight-digit number
    // with a year before 2004 is refused for its year even when procedure, receiver and officer
    // are all empty. A number ending in 00000 gets its own message, and an empty number fails the
    // year rule.
    void checkFiling_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<QString>("officer");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString ok = QStringLiteral("一般"), who = QStringLiteral("某人");
        QTest::newRow("valid") << "202400001" << ok << who << who << "15" << "" << "";
        QTest::newRow("serial 00000") << "202400000" << ok << who << who << "15"
                                      << "请确定事故登记编号！" << "Textkg";
        // 000000000 has the year 0000, below 2004, yet gets the serial message, so the all-zero
        // serial is checked before the year.
        QTest::newRow("all zeros") << "000000000" << ok << who << who << "15"
                                   << "请确定事故登记编号！" << "Textkg";
        QTest::newRow("empty number") << "" << ok << who << who << "15"
                                      << "请事故登记编号前四位必须是年度！" << "Textkg";
        QTest::newRow("year before 2004") << "200300001" << ok << who << who << "15"
                                          << "请事故登记编号前四位必须是年度！" << "Textkg";
        QTest::newRow("bad number before empty procedure") << "20030001" << "" << "" << "" << "15"
                                                           << "请事故登记编号前四位必须是年度！" << "Textkg";
        QTest::newRow("no procedure") << "202400001" << "" << who << who << "15"
                                      << "请确定事故处理程序！" << "Combo1(130)";
        QTest::newRow("no receiver") << "202400001" << ok << "" << who << "15"
                                     << "请确定事故接报人！" << "Combo1(131)";
        QTest::newRow("no officer") << "202400001" << ok << who << "" << "15"
                                    << "请确定事故承办人！" << "Combo1(135)";
        // checkFiling below forces the month to 2, so day 30 in 2024 makes no date, and the
        // refusal focuses Text12(18).
        QTest::newRow("30 February") << "202400001" << ok << who << who << "30"
                                     << "日期格式错误！" << "Text12(18)";
    }
    // Every row files in February 2024. Only an accepted entry has its date compared, against
    // 2024-02-15, because the out date is checked just when there is no refusal.
    void checkFiling()
    {
        QFETCH(QString, number);
        QFETCH(QString, procedure);
        QFETCH(QString, receiver);
        QFETCH(QString, officer);
        QFETCH(QString, day);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        FilingEntry e = validEntry(number);
        e.textCombos[130] = procedure;
        e.textCombos[131] = receiver;
        e.textCombos[135] = officer;
        e.filingMonth = QStringLiteral("2");
        e.filingDay = day;
        QDate date;
        const auto refusal = tv::checkFiling(e, &date);
        // A missing refusal compares as an empty message and focus, which is what the valid rows
        // expect.
        QCOMPARE(refusal ? refusal->message : QString(), message);
        QCOMPARE(refusal ? refusal->focus : QString(), focus);
        if (!refusal)
            QCOMPARE(date, QDate(2024, 2, 15));
    }

    // Each number box holds what its column holds: a count a 32-bit whole
    // number, never below 0; the loss an amount of the currency column.
    void checkNumberBoxes_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Builds the count message for a box label; every count box shares the range 0 to
        // 2147483647, the largest signed 32-bit value.
        const auto count = [](const char *label) {
            return QStringLiteral("《%1》必须是0至2147483647之间的数字，请重新输入！").arg(QString::fromUtf8(label));
        };
        // 922337203685477 is the whole-number part of 9223372036854775807 divided by 10000, the
        // largest 64-bit value kept with four decimals.
        const QString loss = QStringLiteral("《直接损失》必须是0至922337203685477之间的数字，请重新输入！");
        QTest::newRow("deaths 3000000000") << 11 << "3000000000" << count("死亡");
        QTest::newRow("deaths at the column's end") << 11 << "2147483647" << "";
        // One beyond the column's end is refused rather than wrapped round to a negative number.
        QTest::newRow("deaths one beyond") << 11 << "2147483648" << count("死亡");
        QTest::newRow("serious injuries below 0") << 1 << "-1" << count("重伤");
        // Text that is no number counts as 0 and is accepted.
        QTest::newRow("serious injuries, letters count 0") << 1 << "abc" << "";
        // An input method in full-width mode types the digits U+FF10..U+FF19.
        QTest::newRow("serious injuries, full-width beyond")
            << 1 << "３０００００００００" << count("重伤");
        QTest::newRow("slight injuries") << 4 << "99999999999" << count("轻伤");
        // Forty nines lie beyond any 64-bit whole number too, so the check must refuse the value
        // rather than overflow.
        QTest::newRow("motor vehicles far beyond") << 14 << QString(40, u'9') << count("机动车");
        QTest::newRow("non-motor vehicles") << 15 << "5000000000" << count("非机动车");
        QTest::newRow("loss within the currency range") << 16 << "922337203685477" << "";
        QTest::newRow("loss beyond the currency range") << 16 << "1000000000000000" << loss;
        QTest::newRow("loss of 400 digits") << 16 << QString(400, u'9') << loss;
        // Any negative loss is refused, however small.
        QTest::newRow("loss below 0") << 16 << "-0.01" << loss;
        // A loss with two decimal places is accepted.
        QTest::newRow("loss with cents") << 16 << "1500.55" << "";
    }
    // Loads validEntry, replaces one box and passes a null date pointer, which checkFiling accepts
    // when only the refusal matters. A refused row must focus Text1 with the box index: box 11
    // gives Text1(11).
    void checkNumberBoxes()
    {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        FilingEntry e = validEntry(QStringLiteral("202400001"));
        e.textBoxes[box] = text;
        const auto refusal = tv::checkFiling(e, nullptr);
        QCOMPARE(refusal ? refusal->message : QString(), message);
        QCOMPARE(refusal ? refusal->focus : QString(),
                 message.isEmpty() ? QString() : QStringLiteral("Text1(%1)").arg(box));
    }

    // The filer and the place are filled in by the checks and kept even when
    // a later check refuses.
    void checkFilingFillsFilerAndPlace()
    {
        // Clears box 5 so that the place is composed from road combo 134, kilometre box 12 and
        // metre box 13. Day 32 then makes the date check refuse. The asserts show that checkFiling
        // writes into the entry it is given.
        FilingEntry e = validEntry(QStringLiteral("202400001"));
        e.textBoxes[5].clear();
        e.textCombos[134] = QStringLiteral("G204");
        e.textBoxes[12] = QStringLiteral("15");
        e.textBoxes[13] = QStringLiteral("300");
        e.filingDay = QStringLiteral("32");
        QVERIFY(tv::checkFiling(e, nullptr));
        // The officer of combo 135 is copied into combo 138.
        QCOMPARE(e.textCombos.value(138), QStringLiteral("李承办"));
        QCOMPARE(e.textBoxes.value(5), QStringLiteral("G20415KM+300M路段"));
    }

    // The place is the road, the kilometre and "KM", then "+", the metres and "M" only when metres
    // is neither empty nor "0", then "路段": G204, 15 and 300 give G20415KM+300M路段. The last row
    // shows no trimming, an empty kilometre still adding "KM", and "05" kept as typed.
    void composeAccidentPlace_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("km");
        QTest::addColumn<QString>("metres");
        QTest::addColumn<QString>("place");
        QTest::newRow("with metres") << "G204" << "15" << "300" << "G20415KM+300M路段";
        QTest::newRow("no metres") << "G204" << "15" << "" << "G20415KM路段";
        QTest::newRow("zero metres") << "G204" << "15" << "0" << "G20415KM路段";
        QTest::newRow("kilometre 3") << "G204" << "3" << "" << "G2043KM路段";
        QTest::newRow("joined untrimmed") << "S 12 " << "" << "05" << "S 12 KM+05M路段";
    }
    void composeAccidentPlace()
    {
        QFETCH(QString, road);
        QFETCH(QString, km);
        QFETCH(QString, metres);
        QFETCH(QString, place);
        QCOMPARE(tv::composeAccidentPlace(road, km, metres), place);
    }

    // The first flag becomes 1 and the rest are kept. A null value is treated as nine zeros, while
    // an empty string yields just "1".
    void nextSaveFlags_data()
    {
        QTest::addColumn<QVariant>("old");
        QTest::addColumn<QString>("flags");
        QTest::newRow("null") << QVariant() << "100000000";
        QTest::newRow("all zeros") << QVariant("000000000") << "100000000";
        QTest::newRow("keeps positions 2 to 9") << QVariant("010100001") << "110100001";
        QTest::newRow("empty") << QVariant(QString("")) << "1";
    }
    void nextSaveFlags()
    {
        QFETCH(QVariant, old);
        QFETCH(QString, flags);
        QCOMPARE(tv::nextSaveFlags(old), flags);
    }

    // Parties are the box total less the others, never below 0: 3 less 2 gives 1, and 1 less 2
    // gives 0. An empty box or a null others counts as 0, and full-width digits are read like
    // ordinary ones.
    void partyCountFromBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QVariant>("others");
        QTest::addColumn<int>("parties");
        QTest::newRow("total less others") << "3" << QVariant(2) << 1;
        QTest::newRow("no others") << "5" << QVariant() << 5;
        QTest::newRow("never below 0") << "1" << QVariant(2) << 0;
        QTest::newRow("empty box") << "" << QVariant() << 0;
        QTest::newRow("full-width total") << "３" << QVariant(2) << 1;
    }
    void partyCountFromBox()
    {
        QFETCH(QString, box);
        QFETCH(QVariant, others);
        QFETCH(int, parties);
        QCOMPARE(tv::partyCountFromBox(box, others), qint64(parties));
    }

    // Saves a new case while the recordset points at 202400001, then edits 202400001 itself. The
    // new row gets the flags nextSaveFlags makes from null, box 0's text trimmed, and the passed
    // date as tbsj; the recordset ends on the new number.
    void saveNewAndStoredCase()
    {
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"), {QStringLiteral("bcbz"), QStringLiteral("010000001")});
        Recordset cases;
        openCase(cases, env.db(), QStringLiteral("202400001"));

        FilingEntry e = validEntry(QStringLiteral("202400002"));
        tv::saveFiling(env.db(), cases, e, QDate(2024, 3, 15), true, RegionCode);
        QCOMPARE(cases.value(QStringLiteral("sgbh")).toString(), QStringLiteral("202400002"));
        QCOMPARE(env.text(QStringLiteral("select xzqh||'|'||bcbz||'|'||jbnr||'|'||tbsj||'|'||sw||'|'||zjss||'|'||ifnull(xc,'N')||'|'||tq"
                                         " from sgxxzb where sgbh='202400002'")),
                 QStringLiteral("320100|100000000|接报内容|2024-03-15|1|1500.5|N|4"));
        // The new case is added beside the stored one, making two rows.
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgxxzb")), 2);

        // An edit of a stored case keeps flags 2 to 9 and is not inserted again.
        openCase(cases, env.db(), QStringLiteral("202400001"));
        e.caseNumber = QStringLiteral("202400001");
        e.textBoxes[0] = QStringLiteral("改");
        // With isNew false the stored flags 010000001 become 110000001, and box 0's text and the
        // new date replace the old ones, while the row count stays 2.
        tv::saveFiling(env.db(), cases, e, QDate(2024, 3, 16), false, RegionCode);
        QCOMPARE(env.text(QStringLiteral("select bcbz||'|'||jbnr||'|'||tbsj from sgxxzb where sgbh='202400001'")),
                 QStringLiteral("110000001|改|2024-03-16"));
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgxxzb")), 2);
    }

    // Only ordinary blanks are cut from the texts, as the documents cut them;
    // full-width spaces, tabs and line breaks are part of the text.
    void saveTrimsBlanksOnly_data()
    {
        // Box 0 lands in jbnr and box 18 in barbz, and both are cut the same way. In the last row
        // only the outer ASCII blanks go, and the cutting stops at the tab.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("blanks") << "  接报内容  " << "接报内容";
        QTest::newRow("full-width spaces") << "\u3000接报内容\u3000" << "\u3000接报内容\u3000";
        QTest::newRow("tab and line break") << "\t接报\r\n内容\n" << "\t接报\r\n内容\n";
        QTest::newRow("blanks outside a tab") << " \t内容 " << "\t内容";
    }
    void saveTrimsBlanksOnly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"));
        Recordset cases;
        openCase(cases, env.db(), QStringLiteral("202400001"));
        FilingEntry e = validEntry(QStringLiteral("202400001"));
        e.textBoxes[0] = typed;
        e.textBoxes[18] = typed;
        tv::saveFiling(env.db(), cases, e, QDate(2024, 3, 15), false, RegionCode);
        QCOMPARE(env.text(QStringLiteral("select jbnr from sgxxzb")), stored);
        QCOMPARE(env.text(QStringLiteral("select barbz from sgxxzb")), stored);
    }

    // The highest number of a year, read for 新增: nine-digit numbers of
    // that year only.
    void highestCaseNumberOfYear()
    {
        // An empty table gives a null value. As text, 2024001 would sort above 202400012, so the
        // expected 202400012 shows that only nine-digit numbers count; 202500001 is left out of
        // 2024, and a year with no case gives null again.
        tvtest::CaseEnv env;
        QVERIFY(tv::highestCaseNumberOfYear(env.db(), QStringLiteral("2024")).isNull());
        for (const char *n : {"202300090", "202400003", "202400012", "2024001", "202500001"})
            env.addCase(QString::fromLatin1(n));
        QCOMPARE(tv::highestCaseNumberOfYear(env.db(), QStringLiteral("2024")).toString(),
                 QStringLiteral("202400012"));
        QCOMPARE(tv::highestCaseNumberOfYear(env.db(), QStringLiteral("2023")).toString(),
                 QStringLiteral("202300090"));
        QVERIFY(tv::highestCaseNumberOfYear(env.db(), QStringLiteral("2026")).isNull());
    }

    // The boxes show parties plus other casualties; saving them again and
    // again must leave the party counts as they were.
    void repeatedSavesKeepCasualtyCounts()
    {
        // The stored case has sw 1 and qtsw 2, zs 0 and qtzs 1, and ss 3. The boxes show the sums:
        // deaths box 11 holds 3 = 1 + 2, serious injuries box 1 holds 1 = 0 + 1, and slight
        // injuries box 4 holds 3. Each save stores the box less the others, so three saves in a
        // row leave 1|0|3 and the others untouched.
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"),
                    {QStringLiteral("sw"), 1, QStringLiteral("qtsw"), 2, QStringLiteral("zs"), 0,
                     QStringLiteral("qtzs"), 1, QStringLiteral("ss"), 3});
        Recordset cases;
        openCase(cases, env.db(), QStringLiteral("202400001"));
        FilingEntry e = validEntry(QStringLiteral("202400001"));
        e.textBoxes[11] = QStringLiteral("3");
        e.textBoxes[1] = QStringLiteral("1");
        e.textBoxes[4] = QStringLiteral("3");
        for (int i = 0; i < 3; ++i)
            tv::saveFiling(env.db(), cases, e, QDate(2024, 3, 15), false, RegionCode);
        QCOMPARE(env.text(QStringLiteral("select sw||'|'||zs||'|'||ss||'|'||qtsw||'|'||qtzs from sgxxzb")),
                 QStringLiteral("1|0|3|2|1"));
    }

    // Runs the failing save once for a new number and once for the stored one.
    void failedSaveRollsBackWhole_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::newRow("new case") << true;
        QTest::newRow("stored case") << false;
    }
    // A new case's number held by a stored case, also with white space
    // around it, is refused inside the save: nothing is stored.
    void newCaseNumberTakenInAnyForm()
    {
        // The stored numbers carry a trailing CR LF and a leading U+3000 space, yet saving the
        // bare numbers as new is refused with false and no transaction left open. The recordset is
        // never opened here; the free number 202400004 then saves, making three rows.
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400002\r\n"));
        env.addCase(QStringLiteral("\u3000202400003"));
        Recordset cases;
        for (const char *number : {"202400002", "202400003"}) {
            QVERIFY(!tv::saveFiling(env.db(), cases, validEntry(QString::fromLatin1(number)), QDate(2024, 3, 15),
                                    true, RegionCode));
            QVERIFY(!env.db().inTransaction());
        }
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgxxzb")), 2);
        QVERIFY(tv::saveFiling(env.db(), cases, validEntry(QStringLiteral("202400004")), QDate(2024, 3, 15), true,
                               RegionCode));
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgxxzb")), 3);
    }

    // The trigger aborts any update that sets jbnr to 'boom'. It fires for the new number as well,
    // so saving a new case also updates sgxxzb. The thrown DbError must undo the whole save,
    // leaving one row with its first jbnr and a null bcbz.
    void failedSaveRollsBackWhole()
    {
        QFETCH(bool, isNew);
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"));
        env.db().executeScript(QStringLiteral(
            "CREATE TRIGGER boom BEFORE UPDATE ON sgxxzb WHEN NEW.jbnr='boom'"
            " BEGIN SELECT RAISE(ABORT, 'boom'); END"));
        Recordset cases;
        openCase(cases, env.db(), QStringLiteral("202400001"));
        FilingEntry e = validEntry(isNew ? QStringLiteral("202400002") : QStringLiteral("202400001"));
        e.textBoxes[0] = QStringLiteral("boom");
        QVERIFY_THROWS_EXCEPTION(DbError, tv::saveFiling(env.db(), cases, e, QDate(2024, 3, 15), isNew, RegionCode));
        QVERIFY(!env.db().inTransaction());
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgxxzb")), 1);
        QCOMPARE(env.text(QStringLiteral("select jbnr||'|'||ifnull(bcbz,'N') from sgxxzb")),
                 QStringLiteral("接报202400001|N"));
        // The recordset shows the stored case again, as the table holds it.
        QCOMPARE(cases.value(QStringLiteral("sgbh")).toString(), QStringLiteral("202400001"));
        QCOMPARE(cases.value(QStringLiteral("jbnr")).toString(), QStringLiteral("接报202400001"));
    }

    // Each of two cases gets a row in sgxxzb, in the table addParty fills, in sgswryb and in sgml,
    // whose key column is sgkg. caseRowTables names each table with its key column, so the loop
    // checks every one. Deleting 202400001 must leave exactly one row of 202400002 in each.
    void deleteRemovesEveryRowOfTheCase()
    {
        tvtest::CaseEnv env;
        for (const QString &n : {QStringLiteral("202400001"), QStringLiteral("202400002")}) {
            env.addCase(n);
            env.addParty(n, QStringLiteral("张三"), 0);
            env.db().execute(QStringLiteral("INSERT INTO sgswryb (sgbh, xm) VALUES (?, '李四')"), {n});
            env.db().execute(QStringLiteral("INSERT INTO sgml (sgkg, kg, mc) VALUES (?, 1, '封面')"), {n});
        }
        tv::deleteCase(env.db(), QStringLiteral("202400001"));
        for (const CaseRowTable &t : caseRowTables()) {
            const QString sql = QStringLiteral("select count(*) from %1 where %2=?").arg(t.table, t.column);
            QCOMPARE(env.count(sql, {QStringLiteral("202400001")}), 0);
            QCOMPARE(env.count(sql, {QStringLiteral("202400002")}), 1);
        }
    }

    // A delete failing part-way removes nothing at all.
    void failedDeleteRemovesNothing()
    {
        // No sgswryb row is added, so that table alone expects 0. The trigger aborts the delete on
        // sgxxzb; deleteCase throws DbError and every other table keeps its row, so all the
        // removals are undone together.
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"));
        env.addParty(QStringLiteral("202400001"), QStringLiteral("张三"), 0);
        env.db().execute(QStringLiteral("INSERT INTO sgml (sgkg, kg) VALUES ('202400001', 1)"));
        env.db().executeScript(QStringLiteral(
            "CREATE TRIGGER keep BEFORE DELETE ON sgxxzb BEGIN SELECT RAISE(ABORT, 'kept'); END"));
        QVERIFY_THROWS_EXCEPTION(DbError, tv::deleteCase(env.db(), QStringLiteral("202400001")));
        QVERIFY(!env.db().inTransaction());
        for (const CaseRowTable &t : caseRowTables())
            QCOMPARE(env.count(QStringLiteral("select count(*) from %1").arg(t.table)),
                     t.table == QLatin1String("sgswryb") ? 0 : 1);
    }
};

TV_REGISTER_TEST(CaseStoreTest)
#include "tst_casestore.moc"
