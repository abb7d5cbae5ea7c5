/*
 * Exercises the determination-number functions and the case-row save functions against a scratch
 * case database built by tvtest::CaseEnv. The number tests seed other cases' stored numbers, then
 * ask allocateDeterminationNumber or determinationNumberTaken about year 2024 on behalf of case
 * 202400001. The store tests first open the case row through openCaseRow, because saveConference,
 * saveApproval and storeBriefFacts write through that recordset. Each test then checks both the
 * recordset's values and a fresh SELECT. The failure cases also require that a refused or thrown
 * save leaves no transaction open and the stored row as it was.
 */
#include "casefile/caseenv.h"
#include "casefile/casestore.h"
#include "common/testregistry.h"
#include "determination/determinationnumber.h"
#include "determination/determinationstore.h"
#include "platform/recordset.h"

#include <QTest>

using namespace tv;

namespace {

// Opens the one sgxxzb row of the given case with optimistic locking; every save below is handed
// this recordset, and changedElsewhereRollsBack shows that a row changed after this read is
// refused with dbeRowChanged.
void openCaseRow(Recordset &rs, Connection &db, const QString &number)
{
    rs.open(db, QStringLiteral("SELECT * FROM sgxxzb WHERE sgbh=?"), {number}, LockType::Optimistic);
}

// caseYear is the first four characters of the case number, so 202400001 gives 2024; the
// determination text mixes CRLF, a dollar sign and both quote kinds so that each round trip below
// shows these characters come back unchanged.
ConferenceEntry conference(const QString &caseNumber, const QString &number, bool allocate, bool check)
{
    ConferenceEntry e;
    e.conferenceDate = QDate(2024, 3, 20);
    e.determination = QStringLiteral("甲负全部责任。\r\n第二行 $'\"");
    e.number = number;
    e.allocate = allocate;
    e.check = check;
    e.caseYear = caseNumber.left(4);
    e.caseNumber = caseNumber;
    return e;
}

} // namespace

class DeterminationNumberTest : public QObject {
    Q_OBJECT
private slots:
    void allocationPerCaseYear_data()
    {
        // Each entry becomes one extra case whose textnd is the part before the colon and whose
        // rdsbh is the part after it.
        QTest::addColumn<QStringList>("stored");   // year:number of other cases
        QTest::addColumn<QString>("expected");      // empty: used up
        QTest::newRow("empty year") << QStringList{"2023:202300007"} << QStringLiteral("202400001");
        // The highest 2024 serial is 41, so the result is 42; the 2023 case's serial 90 is ignored
        // because its textnd differs.
        QTest::newRow("next serial") << QStringList{"2024:202400041", "2024:202400003", "2023:202300090"}
                                     << QStringLiteral("202400042");
        // A 2023 case already holds 202400042, the number that would come next, so the expected
        // result 202400043 shows that a number held by any case is skipped whatever that case's
        // year.
        QTest::newRow("typed whole number in the way")
            << QStringList{"2024:202400041", "2023:202400042"} << QStringLiteral("202400043");
        // Serial 99999 is the last five-digit one, so nothing is left; the empty optional becomes
        // an empty string through value_or below.
        QTest::newRow("used up") << QStringList{"2024:202499999"} << QString();
    }
    void allocationPerCaseYear()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, expected);
        tvtest::CaseEnv env;
        int serial = 100;
        for (const QString &s : stored) {
            const QString year = s.section(u':', 0, 0);
            // Case numbers are the year plus a zero-padded serial counting up from 101, for
            // example 202300101, so they never equal the case 202400001 that asks below.
            env.addCase(year + QString::number(++serial).rightJustified(5, u'0'),
                        {"textnd", year, "rdsbh", s.section(u':', 1)});
        }
        const auto number = allocateDeterminationNumber(env.db(), QStringLiteral("2024"), QStringLiteral("202400001"));
        QCOMPARE(number.value_or(QString()), expected);
    }

    void typedNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("same year and serial") << QStringLiteral("202400042") << true;
        // Full-width digits are expected to match the stored half-width 202400042, so typed text
        // is compared as the number it shows.
        QTest::newRow("full-width digits") << QStringLiteral("２０２４０００４２") << true;
        // Case 202400003 stores the malformed "12", and typing 12 still counts as taken: stored
        // text is matched even when it is not a nine-digit number.
        QTest::newRow("stored malformed number") << QStringLiteral("12") << true;
        // "2024042" is not read as year 2024 plus serial 42; only the whole number is compared.
        QTest::newRow("short form is another number") << QStringLiteral("2024042") << false;
        QTest::newRow("free") << QStringLiteral("202400043") << false;
        // 202400099 belongs to 202400001, the case passed as the last argument, so a case's own
        // number is never reported as taken.
        QTest::newRow("own number") << QStringLiteral("202400099") << false;
    }
    void typedNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"), {"textnd", "2024", "rdsbh", "202400099"});
        env.addCase(QStringLiteral("202400002"), {"textnd", "2024", "rdsbh", "202400042"});
        env.addCase(QStringLiteral("202400003"), {"textnd", "2024", "rdsbh", "12"});
        // An empty rdsbh must not match anything typed.
        env.addCase(QStringLiteral("202400004"), {"textnd", "2024", "rdsbh", ""});
        // The typed text is trimmed here, so surrounding blanks are not part of this function's
        // input in these rows.
        QCOMPARE(determinationNumberTaken(env.db(), QStringLiteral("2024"), typed.trimmed(),
                                          QStringLiteral("202400001")),
                 taken);
    }

    // leadingNumber skips leading blanks and reads the digits that follow, giving 12 for " 12ab";
    // text that starts with a letter, or empty text, gives 0, and a full nine-digit number comes
    // back whole.
    void leadingNumbers()
    {
        QCOMPARE(leadingNumber(QStringLiteral(" 12ab")), 12);
        QCOMPARE(leadingNumber(QStringLiteral("ab12")), 0);
        QCOMPARE(leadingNumber(QString()), 0);
        QCOMPARE(leadingNumber(QStringLiteral("202400042")), 202400042);
    }
};

// Read-backs go through env.text, which shows SQL NULL as "<null>"; in SQLite a || concatenation
// with a NULL operand is NULL, which is why later checks wrap columns in IFNULL.
class DeterminationStoreTest : public QObject {
    Q_OBJECT
private slots:
    void conferenceSave()
    {
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"), {"textnd", "2024"});   // no parties
        env.addCase(QStringLiteral("202400002"), {"textnd", "2024", "rdsbh", "202400005"});
        Recordset cases;
        openCaseRow(cases, env.db(), QStringLiteral("202400001"));

        // The number is empty, allocate is true and check is false, so the save draws the next
        // 2024 number: 202400002 holds 202400005, so 202400006 goes into e, the recordset and the
        // row.
        ConferenceEntry e = conference(QStringLiteral("202400001"), QString(), true, false);
        QCOMPARE(saveConference(env.db(), cases, e), ConferenceSaveResult::Stored);
        QCOMPARE(e.number, QStringLiteral("202400006"));
        QCOMPARE(cases.value(QStringLiteral("rdsbh")).toString(), QStringLiteral("202400006"));
        // bzs4 receives the determination text exactly as given.
        QCOMPARE(env.text(QStringLiteral("SELECT bzs4 FROM sgxxzb WHERE sgbh='202400001'")),
                 QStringLiteral("甲负全部责任。\r\n第二行 $'\""));
        // The conference date is stored in tasj as an ISO date.
        QCOMPARE(env.text(QStringLiteral("SELECT tasj FROM sgxxzb WHERE sgbh='202400001'")), QStringLiteral("2024-03-20"));

        // A case without parties holds its number: the next allocation passes it.
        QCOMPARE(*allocateDeterminationNumber(env.db(), QStringLiteral("2024"), QStringLiteral("202400002")),
                 QStringLiteral("202400007"));

        // Re-saving the stored number in a fresh window is no duplicate.
        Recordset fresh;
        openCaseRow(fresh, env.db(), QStringLiteral("202400001"));
        // allocate is false and check is true, so the typed number is tested; it passes because
        // the only holder is this same case.
        ConferenceEntry again = conference(QStringLiteral("202400001"), QStringLiteral("202400006"), false, true);
        QCOMPARE(saveConference(env.db(), fresh, again), ConferenceSaveResult::Stored);

        // Another case's number is refused and nothing is stored.
        ConferenceEntry taken = conference(QStringLiteral("202400001"), QStringLiteral("202400005"), false, true);
        taken.determination = QStringLiteral("不应保存");
        // NumberTaken is returned and the row still carries the first save's number and text, not
        // 不应保存.
        QCOMPARE(saveConference(env.db(), fresh, taken), ConferenceSaveResult::NumberTaken);
        QCOMPARE(env.text(QStringLiteral("SELECT rdsbh || bzs4 FROM sgxxzb WHERE sgbh='202400001'")),
                 QStringLiteral("202400006甲负全部责任。\r\n第二行 $'\""));
        // A refused save must close the transaction it opened.
        QVERIFY(!env.db().inTransaction());
    }

    void serialsUsedUpStoreNothing()
    {
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"), {"textnd", "2024"});
        env.addCase(QStringLiteral("202400002"), {"textnd", "2024", "rdsbh", "202499999"});
        Recordset cases;
        openCaseRow(cases, env.db(), QStringLiteral("202400001"));
        ConferenceEntry e = conference(QStringLiteral("202400001"), QString(), true, false);
        // Serial 99999 exhausts 2024, so SerialsUsedUp comes back before any write: e.number stays
        // empty and bzs4 stays NULL.
        QCOMPARE(saveConference(env.db(), cases, e), ConferenceSaveResult::SerialsUsedUp);
        QCOMPARE(e.number, QString());
        QCOMPARE(env.text(QStringLiteral("SELECT bzs4 FROM sgxxzb WHERE sgbh='202400001'")), QStringLiteral("<null>"));
    }

    // Two windows (two connections) allocate for two cases one after the
    // other without either re-reading: the second sees the first's number.
    void twoConnectionsAllocate()
    {
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"), {"textnd", "2024"});
        env.addCase(QStringLiteral("202400002"), {"textnd", "2024"});
        // A second Connection to the same database file plays the other window.
        Connection other;
        other.open(env.path);
        Recordset first, second;
        openCaseRow(first, env.db(), QStringLiteral("202400001"));
        openCaseRow(second, other, QStringLiteral("202400002"));
        ConferenceEntry a = conference(QStringLiteral("202400001"), QString(), true, false);
        ConferenceEntry b = conference(QStringLiteral("202400002"), QString(), true, false);
        // Each save finds the current highest number when it runs, so b gets 202400002 even though
        // its recordset was opened before a saved.
        QCOMPARE(saveConference(env.db(), first, a), ConferenceSaveResult::Stored);
        QCOMPARE(saveConference(other, second, b), ConferenceSaveResult::Stored);
        QCOMPARE(a.number, QStringLiteral("202400001"));
        QCOMPARE(b.number, QStringLiteral("202400002"));
        // While one window holds its transaction the other cannot slip in.
        env.db().beginTrans();
        ConferenceEntry c = conference(QStringLiteral("202400002"), QString(), true, false);
        bool refused = false;
        try {
            saveConference(other, second, c);
        } catch (const DbError &) {
            refused = true;
        }
        // Rolled back before the checks, so that a failing QVERIFY, which returns at once, leaves
        // no transaction open on env's connection.
        env.db().rollbackTrans();
        QVERIFY(refused);
        // The row keeps 202400002 from b's save; the refused attempt with c wrote nothing.
        QCOMPARE(env.text(QStringLiteral("SELECT rdsbh FROM sgxxzb WHERE sgbh='202400002'")), QStringLiteral("202400002"));
    }

    void approvalSaves()
    {
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"), {"sgdsrm", "旧名单  ", "pcfa", "旧"});
        Recordset cases;
        openCaseRow(cases, env.db(), QStringLiteral("202400001"));
        // Ten thousand characters plus quote and dollar characters show that the facts are stored
        // at full length and unchanged.
        const QString longFacts = QString(10000, u'事') + QStringLiteral("'$\"");
        // In order, the fields go to spsj, the three facts sections, the general flag, pcfa, swqk
        // and sgdsrm, as the read-backs below show.
        ApprovalEntry simple{QDate(2024, 3, 1), {longFacts, QStringLiteral(" 责任 "), QString()}, false,
                             QStringLiteral("不写"), QStringLiteral("乙轻伤"), QStringLiteral("不写")};
        saveApproval(env.db(), cases, simple);
        // The three sections are joined with "**", keeping the blanks inside " 责任 "; an empty
        // third section still leaves the trailing separator.
        QCOMPARE(env.text(QStringLiteral("SELECT bzs1 FROM sgxxzb")), longFacts + QStringLiteral("** 责任 **"));
        // The simple save keeps the shares and names but stores the loss.
        QCOMPARE(env.text(QStringLiteral("SELECT spsj || pcfa || sgdsrm || '|' || swqk FROM sgxxzb")),
                 QStringLiteral("2024-03-01旧旧名单  |乙轻伤"));

        // The general save writes the shares and the loss; an empty name list
        // (案情编辑 not run) keeps the stored one.
        ApprovalEntry general{QDate(2024, 3, 2), {"F", "B", "O"}, true, QStringLiteral("甲：乙=70：30"),
                              QStringLiteral("甲轻伤"), QString()};
        saveApproval(env.db(), cases, general);
        QCOMPARE(env.text(QStringLiteral("SELECT spsj || bzs1 || pcfa || swqk || sgdsrm FROM sgxxzb")),
                 QStringLiteral("2024-03-02F**B**O甲：乙=70：30甲轻伤旧名单  "));
        // A non-empty name list replaces the stored one, both in the row and in the recordset.
        general.names = QStringLiteral("甲  乙  ");
        saveApproval(env.db(), cases, general);
        QCOMPARE(env.text(QStringLiteral("SELECT sgdsrm FROM sgxxzb")), QStringLiteral("甲  乙  "));
        QCOMPARE(cases.value(QStringLiteral("sgdsrm")).toString(), QStringLiteral("甲  乙  "));

        // storeBriefFacts trims the surrounding blanks before writing bzs.
        storeBriefFacts(env.db(), cases, QStringLiteral("  简要  "));
        QCOMPARE(env.text(QStringLiteral("SELECT bzs FROM sgxxzb")), QStringLiteral("简要"));
    }

    // A failing write (here a trigger of the database refuses it) stores
    // nothing, leaves no transaction open and the recordset's row as read.
    void failedWriteRollsBackWhole()
    {
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"), {"textnd", "2024", "bzs1", "A**B**C"});
        Recordset cases;
        openCaseRow(cases, env.db(), QStringLiteral("202400001"));
        // The trigger aborts every UPDATE on sgxxzb, so both saves below fail inside their
        // transactions.
        env.db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON sgxxzb BEGIN SELECT RAISE(ABORT, '磁盘已满'); END"));
        ApprovalEntry e{QDate(2024, 3, 2), {"F", "B", "O"}, true, "S", "L", "N"};
        QVERIFY_THROWS_EXCEPTION(DbError, saveApproval(env.db(), cases, e));
        ConferenceEntry c = conference(QStringLiteral("202400001"), QString(), true, false);
        QVERIFY_THROWS_EXCEPTION(DbError, saveConference(env.db(), cases, c));
        QVERIFY(!env.db().inTransaction());
        // The recordset still holds the values it read: the old bzs1 and a NULL rdsbh.
        QCOMPARE(cases.value(QStringLiteral("bzs1")).toString(), QStringLiteral("A**B**C"));
        QVERIFY(cases.isNull(QStringLiteral("rdsbh")));
        // With the trigger gone, the same recordset saves normally, so the failed attempts left it
        // in step with the row.
        env.db().execute(QStringLiteral("DROP TRIGGER refuse"));
        saveApproval(env.db(), cases, e);
        QCOMPARE(env.text(QStringLiteral("SELECT bzs1 || pcfa FROM sgxxzb")), QStringLiteral("F**B**OS"));
    }

    // A row saved elsewhere since it was read: nothing is written, the
    // transaction is closed and the recordset still stands on the row.
    void changedElsewhereRollsBack()
    {
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"), {"textnd", "2024", "bzs1", "A**B**C"});
        Recordset cases;
        openCaseRow(cases, env.db(), QStringLiteral("202400001"));
        // The row is changed after the recordset read it, so the save below must notice the
        // difference.
        env.db().execute(QStringLiteral("UPDATE sgxxzb SET bzs1='别处**保存**的' WHERE sgbh='202400001'"));
        ApprovalEntry e{QDate(2024, 3, 2), {"F", "B", "O"}, true, "S", "L", "N"};
        try {
            saveApproval(env.db(), cases, e);
            QFAIL("saved over another window's save");
        } catch (const DbError &error) {
            // dbeRowChanged tells this refusal apart from other DbError causes.
            QCOMPARE(error.number(), int(dbeRowChanged));
        }
        QVERIFY(!env.db().inTransaction());
        QCOMPARE(env.text(QStringLiteral("SELECT bzs1 || IFNULL(pcfa,'-') FROM sgxxzb")), QStringLiteral("别处**保存**的-"));
        // A number set elsewhere makes the conference save refuse in the same way; bzs4 stays
        // NULL.
        env.db().execute(QStringLiteral("UPDATE sgxxzb SET rdsbh='202400077' WHERE sgbh='202400001'"));
        ConferenceEntry c = conference(QStringLiteral("202400001"), QString(), true, false);
        QVERIFY_THROWS_EXCEPTION(DbError, saveConference(env.db(), cases, c));
        QVERIFY(!env.db().inTransaction());
        QCOMPARE(env.text(QStringLiteral("SELECT rdsbh || IFNULL(bzs4,'-') FROM sgxxzb")), QStringLiteral("202400077-"));
    }
};

TV_REGISTER_TEST(DeterminationNumberTest)
TV_REGISTER_TEST(DeterminationStoreTest)
#include "tst_determinationstore.moc"
