#include "casefile/casenumbering.h"
#include "common/testregistry.h"

#include <QTest>

using namespace tv;


namespace {
// Records the questions asked and answers each with `answer`.
struct Asker {
    bool answer = false;
    QStringList asked;
    YesNoQuestion fn()
    {
        return [this](const QString &q) {
            asked << q;
            return answer;
        };
    }
};
} // namespace

class CaseNumberingTest : public QObject {
    Q_OBJECT
private slots:
    void nextNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("next");
        QTest::newRow("serial grows") << "202400001" << "202400002";
        QTest::newRow("keeps leading zeros") << "000000009" << "000000010";
        QTest::newRow("highest serial carries into the year") << "202499999" << "202500000";
        QTest::newRow("no digits counts as 0") << "" << "000000001";
        QTest::newRow("leading digits only") << "2024001x9" << "002024002";
    }
    void nextNumber()
    {
        QFETCH(QString, number);
        QFETCH(QString, next);
        QCOMPARE(tv::nextNumber(number), next);
    }

    void proposeNumber_data()
    {
        QTest::addColumn<QVariant>("highest");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("cutoff");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("asked");
        const QVariant none;
        const QDate march(2024, 3, 15), dec27(2024, 12, 27), dec1(2024, 12, 1), jan(2024, 1, 3);
        QTest::newRow("empty table, March") << none << march << 31 << true << "202400001" << false;
        QTest::newRow("empty table, past the cut-off") << none << dec27 << 25 << true << "202500001" << false;
        QTest::newRow("empty table, cut-off 31") << none << dec27 << 31 << true << "202400001" << false;
        QTest::newRow("empty table, cut-off 0 on 1 Dec") << none << dec1 << 0 << true << "202500001" << false;
        QTest::newRow("empty text counts as none") << QVariant(QString()) << march << 31 << true << "202400001" << false;
        QTest::newRow("last year, yes") << QVariant("202300017") << jan << 31 << true << "202400001" << true;
        QTest::newRow("last year, no") << QVariant("202300017") << jan << 31 << false << "202300018" << true;
        QTest::newRow("December past cut-off, yes") << QVariant("202400007") << dec27 << 25 << true << "202500001" << true;
        QTest::newRow("December past cut-off, no") << QVariant("202400007") << dec27 << 25 << false << "202400008" << true;
        QTest::newRow("December, cut-off 31") << QVariant("202400007") << dec27 << 31 << true << "202400008" << false;
        QTest::newRow("December on the cut-off day") << QVariant("202400007") << QDate(2024, 12, 25) << 25 << true << "202400008" << false;
        QTest::newRow("cut-off 0 from 1 Dec") << QVariant("202400007") << dec1 << 0 << true << "202500001" << true;
        QTest::newRow("highest serial: next year, serial 00000") << QVariant("202499999") << march << 31 << true << "202500000" << false;
    }
    void proposeNumber()
    {
        QFETCH(QVariant, highest);
        QFETCH(QDate, today);
        QFETCH(int, cutoff);
        QFETCH(bool, answer);
        QFETCH(QString, expected);
        QFETCH(bool, asked);
        for (const QString &question : {kNewYearCaseQuestion, kNewYearTerminationQuestion}) {
            Asker a{answer, {}};
            QCOMPARE(tv::proposeNumber(highest, today, cutoff, question, a.fn()), expected);
            QCOMPARE(a.asked, asked ? QStringList{question} : QStringList{});
        }
    }

    void proposeAfterDelete_data()
    {
        QTest::addColumn<QVariant>("highest");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("asked");
        QTest::newRow("empty table, no December rule") << QVariant() << QDate(2024, 12, 31) << true << "202400001" << false;
        QTest::newRow("last year, yes") << QVariant("202300017") << QDate(2024, 1, 3) << true << "202400001" << true;
        QTest::newRow("last year, no") << QVariant("202300017") << QDate(2024, 1, 3) << false << "202300018" << true;
        QTest::newRow("31 December, no question") << QVariant("202400007") << QDate(2024, 12, 31) << true << "202400008" << false;
    }
    void proposeAfterDelete()
    {
        QFETCH(QVariant, highest);
        QFETCH(QDate, today);
        QFETCH(bool, answer);
        QFETCH(QString, expected);
        QFETCH(bool, asked);
        Asker a{answer, {}};
        QCOMPARE(tv::proposeAfterDelete(highest, today, a.fn()), expected);
        QCOMPARE(a.asked, asked ? QStringList{kNewYearAfterDeleteQuestion} : QStringList{});
    }

    // 新增 never proposes a number that is stored already: a number typed
    // and saved beyond the proposal moves it on.
    void proposalPastStored_data()
    {
        QTest::addColumn<QString>("proposal");
        QTest::addColumn<QVariant>("highestOfYear");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing stored in the year") << "202500001" << QVariant() << "202500001";
        QTest::newRow("proposal beyond the stored") << "202400006" << QVariant("202400004") << "202400006";
        QTest::newRow("proposal is the highest stored") << "202400004" << QVariant("202400004") << "202400005";
        QTest::newRow("a typed number beyond the proposal") << "202400002" << QVariant("202400010") << "202400011";
    }
    void proposalPastStored()
    {
        QFETCH(QString, proposal);
        QFETCH(QVariant, highestOfYear);
        QFETCH(QString, expected);
        QCOMPARE(tv::proposalPastStored(proposal, highestOfYear), expected);
    }

    void newCaseYear_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("cutoff");
        QTest::addColumn<QString>("year");
        QTest::newRow("March") << QDate(2024, 3, 15) << 0 << "2024";
        QTest::newRow("after the cut-off") << QDate(2024, 12, 27) << 25 << "2025";
        QTest::newRow("cut-off 31") << QDate(2024, 12, 31) << 31 << "2024";
        QTest::newRow("cut-off 0, 1 Dec") << QDate(2024, 12, 1) << 0 << "2025";
    }
    void newCaseYear()
    {
        QFETCH(QDate, today);
        QFETCH(int, cutoff);
        QFETCH(QString, year);
        QCOMPARE(tv::newCaseYear(today, cutoff), year);
    }
};

TV_REGISTER_TEST(CaseNumberingTest)
#include "tst_casenumbering.moc"
