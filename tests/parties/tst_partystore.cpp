/*
 * Tests of the party store against a fresh database that tvtest::CaseEnv builds for each test:
 * saving and deleting parties, the case totals kept in sgxxzb, rolling back when a write fails,
 * and the per-year serial numbers. Each test opens the case row with openCase and the case's
 * parties with openParties, and hands both recordsets to saveParty or deleteParty. Those calls
 * update the stored rows and move or refresh the recordsets. env.text, env.count and scalar read
 * results back through SQL, so every check sees what is actually stored.
 */
#include "casefile/caseenv.h"
#include "casefile/casestore.h"
#include "common/testregistry.h"
#include "parties/partyrules.h"
#include "parties/partystore.h"
#include "platform/recordset.h"

#include <QTest>

using namespace tv;

namespace {

const QString kCase = QStringLiteral("202400001");

// The rows are sorted by zr1 and then jtfs, so a party with a high zr1 sorts last. caseNumber
// defaults to kCase.
void openParties(Recordset &rs, Connection &db, const QString &caseNumber = kCase)
{
    rs.open(db, QStringLiteral("SELECT * From sgdsrb Where sgbh=? order by zr1,jtfs"), {caseNumber},
            LockType::Optimistic);
}

// Injury or damage given as 0 is stored as NULL rather than zero. Responsibility is always 次要, and
// the three code fields are empty strings, so a test that later sets wz1 sees it change from
// empty.
PartyValues party(const QString &name, int injury, int damage, int travelMode)
{
    return {{QStringLiteral("xm"), name},
            {QStringLiteral("zr"), QStringLiteral("次要")},
            {QStringLiteral("shcd"), injury ? QVariant(injury) : QVariant()},
            {QStringLiteral("clsh"), damage ? QVariant(damage) : QVariant()},
            {QStringLiteral("jtfs"), travelMode},
            {QStringLiteral("wz1"), QString()},
            {QStringLiteral("wz2"), QString()},
            {QStringLiteral("qzkg"), QString()}};
}

// The place, time and officer of the filing side. A save copies the officer and place into the
// case row, as the cbr/sgdd check in the first test shows.
const FilingSide kFiling{QStringLiteral("某路段"), QDateTime(QDate(2024, 3, 1), QTime(9, 30)),
                         QStringLiteral("赵承办")};

} // namespace

class PartyStoreTest : public QObject {
    Q_OBJECT
private slots:
    void saveKeepsCaseTotalsTrue()
    {
        tvtest::CaseEnv env;
        env.addCase(kCase, {QStringLiteral("qtsw"), 2, QStringLiteral("textnd"), QStringLiteral("2024")});
        // cbr is cleared first, so the officer in the case row can only come from the save.
        env.db().execute(QStringLiteral("UPDATE sgxxzb SET cbr=NULL"));
        Recordset cases, parties;
        openCase(cases, env.db(), kCase);
        openParties(parties, env.db());
        // Dead, on a bicycle with slight damage; seriously hurt in a car
        // without damage; slightly hurt in a lorry written off.
        const QList<PartyValues> three{party(QStringLiteral("甲"), 1, 4, 81),
                                       party(QStringLiteral("乙"), 2, 5, 13),
                                       party(QStringLiteral("丙"), 3, 1, 12)};
        for (const PartyValues &p : three) {
            // The true flag saves each of the three as a new party.
            const PartySaved s = saveParty(env.db(), parties, cases, kCase, p, true, kFiling);
            QVERIFY(s.id > 0);
            // After a save the parties recordset stands on the saved row.
            QCOMPARE(parties.value(QStringLiteral("id")).toLongLong(), s.id);
            QCOMPARE(parties.value(QStringLiteral("xm")).toString(), p.value(QStringLiteral("xm")).toString());
        }
        // After three saves dsrrs is 3 and each casualty and vehicle count is 1. qtsw keeps the 2
        // that addCase gave it, so a save recounts only what the parties determine.
        QCOMPARE(env.text(QStringLiteral("SELECT dsrrs||','||sw||','||zs||','||ss||','||jdc||','||fjdc||','||qtsw FROM sgxxzb")),
                 QStringLiteral("3,1,1,1,1,1,2"));
        QCOMPARE(env.text(QStringLiteral("SELECT cbr||'/'||sgdd FROM sgxxzb")), QStringLiteral("赵承办/某路段"));
        // zr1 holds 3 for 次要, the same rank responsibilityRank gives.
        QCOMPARE(env.count(QStringLiteral("SELECT zr1 FROM sgdsrb WHERE xm='甲'")), 3);

        // Deleting the dead party recounts; the other casualties stay.
        const qint64 dead = env.db().scalar(QStringLiteral("SELECT id FROM sgdsrb WHERE xm='甲'")).toLongLong();
        // Deleting 甲 lowers dsrrs, sw and fjdc by one each and leaves the rest.
        deleteParty(env.db(), cases, kCase, dead);
        QCOMPARE(env.text(QStringLiteral("SELECT dsrrs||','||sw||','||zs||','||ss||','||jdc||','||fjdc||','||qtsw FROM sgxxzb")),
                 QStringLiteral("2,0,1,1,1,0,2"));
        // The open case recordset carries the new total too, not only the table.
        QCOMPARE(cases.value(QStringLiteral("dsrrs")).toInt(), 2);
    }

    // The flag is false for a new party saved without codes, and true when wz1 changes from empty
    // to 1001 on an existing party. An unchanged second save gives false. The count of 1 shows
    // that saves with the false flag update the current row instead of inserting. A new party with
    // a code gives true.
    void codesChangedAndShownRow()
    {
        tvtest::CaseEnv env;
        env.addCase(kCase);
        Recordset cases, parties;
        openCase(cases, env.db(), kCase);
        openParties(parties, env.db());
        PartyValues p = party(QStringLiteral("甲"), 0, 0, 13);
        QVERIFY(!saveParty(env.db(), parties, cases, kCase, p, true, kFiling).codesChanged);
        p[QStringLiteral("wz1")] = QStringLiteral("1001");
        QVERIFY(saveParty(env.db(), parties, cases, kCase, p, false, kFiling).codesChanged);
        QVERIFY(!saveParty(env.db(), parties, cases, kCase, p, false, kFiling).codesChanged);
        QCOMPARE(env.count(QStringLiteral("SELECT count(*) FROM sgdsrb")), 1);
        // A new party typed with a code counts as changed.
        QVERIFY(saveParty(env.db(), parties, cases, kCase, p, true, kFiling).codesChanged);
    }

    // The trigger aborts any update of sgxxzb, so saveParty throws DbError when it writes the case
    // totals. The party row inserted before that is gone as well, no transaction stays open, and
    // the cases recordset still shows sw as null.
    void failedSaveLeavesNothing()
    {
        tvtest::CaseEnv env;
        env.addCase(kCase);
        Recordset cases, parties;
        openCase(cases, env.db(), kCase);
        openParties(parties, env.db());
        env.db().executeScript(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE UPDATE ON sgxxzb BEGIN SELECT RAISE(ABORT, '磁盘已满'); END;"));
        QVERIFY_THROWS_EXCEPTION(DbError, saveParty(env.db(), parties, cases, kCase,
                                                    party(QStringLiteral("甲"), 1, 0, 13), true, kFiling));
        QCOMPARE(env.count(QStringLiteral("SELECT count(*) FROM sgdsrb")), 0);
        QVERIFY(!env.db().inTransaction());
        QCOMPARE(cases.value(QStringLiteral("sw")).isNull(), true);
        env.db().executeScript(QStringLiteral("DROP TRIGGER refuse;"));
        // The case row read again takes the next save without a conflict.
        openParties(parties, env.db());
        saveParty(env.db(), parties, cases, kCase, party(QStringLiteral("甲"), 1, 0, 13), true, kFiling);
        // count reads the scalar here: sw is 1 after one seriously injured party is saved.
        QCOMPARE(env.count(QStringLiteral("SELECT sw FROM sgxxzb")), 1);
    }

    // Two parties share a name in this case and a third sits in another case. Deleting by the
    // smallest id removes only that row.
    void deleteTakesOnlyTheKey()
    {
        tvtest::CaseEnv env;
        env.addCase(kCase);
        env.addParty(kCase, QStringLiteral("张三"), 1);
        env.addParty(kCase, QStringLiteral("张三"), 2);
        env.addParty(QStringLiteral("202400002"), QStringLiteral("张三"), 1);
        Recordset cases;
        openCase(cases, env.db(), kCase);
        const qint64 first = env.db().scalar(QStringLiteral("SELECT min(id) FROM sgdsrb")).toLongLong();
        deleteParty(env.db(), cases, kCase, first);
        QCOMPARE(env.count(QStringLiteral("SELECT count(*) FROM sgdsrb WHERE xm='张三'")), 2);
        // A key of another case removes nothing.
        const qint64 other = env.db().scalar(QStringLiteral("SELECT id FROM sgdsrb WHERE sgbh='202400002'")).toLongLong();
        // The id belongs to 202400002, so deleting it under kCase leaves both remaining rows.
        deleteParty(env.db(), cases, kCase, other);
        QCOMPARE(env.count(QStringLiteral("SELECT count(*) FROM sgdsrb")), 2);
    }

    // Numbers are counted per case year (textnd), five digits with zero padding. The decision
    // series reads kg2 and the approval series reads spbh. 00041 in 2024 gives 00042 next, and a
    // year without numbers starts at 00001. 2023's 00090 is not taken in 2024. The last argument
    // excludes one party id; 0 excludes none of these rows.
    void yearNumbers()
    {
        tvtest::CaseEnv env;
        env.addCase(kCase, {QStringLiteral("textnd"), QStringLiteral("2024")});
        env.addCase(QStringLiteral("202300001"), {QStringLiteral("textnd"), QStringLiteral("2023")});
        env.db().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, kg2, spbh) VALUES (?,?,?,?)"),
                         {kCase, QStringLiteral("甲"), QStringLiteral("00041"), QStringLiteral("00007")});
        env.db().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, kg2) VALUES (?,?,?)"),
                         {QStringLiteral("202300001"), QStringLiteral("乙"), QStringLiteral("00090")});
        Connection &db = env.db();
        const qint64 own = db.scalar(QStringLiteral("SELECT id FROM sgdsrb WHERE xm='甲'")).toLongLong();
        QCOMPARE(nextYearNumber(db, QStringLiteral("2024"), kDecisionSeries, 0).value_or(QString()),
                 QStringLiteral("00042"));
        QCOMPARE(nextYearNumber(db, QStringLiteral("2022"), kDecisionSeries, 0).value_or(QString()),
                 QStringLiteral("00001"));
        QVERIFY(yearNumberTaken(db, QStringLiteral("2024"), kApprovalSeries, QStringLiteral("00007"), 0));
        // The party's own number is no conflict (its number typed back after 重新处理).
        QVERIFY(!yearNumberTaken(db, QStringLiteral("2024"), kApprovalSeries, QStringLiteral("00007"), own));
        QVERIFY(!yearNumberTaken(db, QStringLiteral("2024"), kDecisionSeries, QStringLiteral("00090"), 0));
        // A number containing a quote is simply not found, and no error is thrown.
        QVERIFY(!yearNumberTaken(db, QStringLiteral("2024"), kDecisionSeries, QStringLiteral("0'1"), 0));
    }

    // 乙's zr1 of 9 sorts it last under openParties, so moveLast puts the recordset on 乙, the party
    // being processed. NumberToStore pairs a number with a flag that marks it as proposed rather
    // than typed. saveProcessing checks both numbers and stores everything or nothing.
    void processingNumbersInOneTransaction()
    {
        tvtest::CaseEnv env;
        env.addCase(kCase, {QStringLiteral("textnd"), QStringLiteral("2024")});
        env.db().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, kg2, spbh) VALUES (?,?,?,?)"),
                         {kCase, QStringLiteral("甲"), QStringLiteral("00041"), QStringLiteral("00007")});
        env.db().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, zr1) VALUES (?,?,9)"),
                         {kCase, QStringLiteral("乙")});
        Recordset parties;
        openParties(parties, env.db());
        parties.moveLast();
        const PartyValues values{{QStringLiteral("bzs"), QStringLiteral("事实")},
                                 {QStringLiteral("gg"), QStringLiteral("1000001")}};

        // A typed number another party holds: nothing stored.
        NumberToStore d{QStringLiteral("00041"), false};
        NumberToStore a{QStringLiteral("00001"), false};
        QCOMPARE(saveProcessing(env.db(), parties, QStringLiteral("2024"), values, d, a),
                 ProcessingOutcome::DecisionTaken);
        QCOMPARE(env.text(QStringLiteral("SELECT bcbz FROM sgdsrb WHERE xm='乙'")), QStringLiteral("<null>"));

        // A proposed number another window took meanwhile: the next one.
        d = {QStringLiteral("00041"), true};
        a = {QStringLiteral("00007"), true};
        // Proposed numbers that are taken advance to the next free one, and the new numbers are
        // written back into d and a. The stored concatenation reads kg2 00042, spbh 00008, bcbz 1,
        // then gg and bzs.
        QCOMPARE(saveProcessing(env.db(), parties, QStringLiteral("2024"), values, d, a),
                 ProcessingOutcome::Stored);
        QCOMPARE(d.number, QStringLiteral("00042"));
        QCOMPARE(a.number, QStringLiteral("00008"));
        QCOMPARE(env.text(QStringLiteral("SELECT kg2||spbh||bcbz||gg||bzs FROM sgdsrb WHERE xm='乙'")),
                 QStringLiteral("00042000081") + QStringLiteral("1000001事实"));

        // Its own number is no conflict; "00000" is never tested.
        d = {QStringLiteral("00042"), false};
        a = {kNoNumber, false};
        QCOMPARE(saveProcessing(env.db(), parties, QStringLiteral("2024"), values, d, a),
                 ProcessingOutcome::Stored);

        // Every serial used: refused, nothing stored.
        env.db().execute(QStringLiteral("UPDATE sgdsrb SET kg2='99999' WHERE xm='甲'"));
        // With 甲 holding 99999 no five-digit number follows. The save is refused as DecisionUsedUp
        // and 乙 keeps 00042.
        d = {QStringLiteral("99999"), true};
        a = {QStringLiteral("00008"), false};
        QCOMPARE(saveProcessing(env.db(), parties, QStringLiteral("2024"), values, d, a),
                 ProcessingOutcome::DecisionUsedUp);
        QCOMPARE(env.text(QStringLiteral("SELECT kg2 FROM sgdsrb WHERE xm='乙'")), QStringLiteral("00042"));
    }
};

TV_REGISTER_TEST(PartyStoreTest)
#include "tst_partystore.moc"
