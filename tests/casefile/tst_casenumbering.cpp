/*
 * Checks the case-number rules of casenumbering.h against tables of inputs and expected results:
 * the number after a given one, the number proposed for a new case from the highest stored number,
 * today's date and a December cut-off day, the proposal after a delete, the move past numbers
 * already stored, and the year a new case takes. Numbers in the rows have nine digits, the first
 * four being the year. Questions about starting a new year go to a YesNoQuestion callback; Asker
 * answers each with a fixed value and keeps the questions, so every row checks both the number
 * returned and whether a question was asked.
 */
#include "casefile/casenumbering.h"
#include "common/testregistry.h"

#include <QTest>

using namespace tv;


namespace {
// Records the questions asked and answers each with `answer`.
struct Asker {
    // The fixed answer returned to every question.
    bool answer = false;
    QStringList asked;
    YesNoQuestion fn()
    {
        // The function captures this, so the Asker must outlive it; each row calls it within the
        // same statement that built it.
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
    // The number after another, and the one a proposal advances to, which
    // never carries into the next year.
    void nextNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("inYear");
        QTest::newRow("serial grows") << "202400001" << "202400002" << "202400002";
        // Leading zeros are kept: the result keeps the nine digits of the input, so 000000009
        // gives 000000010.
        QTest::newRow("keeps leading zeros") << "000000009" << "000000010" << "000000010";
        // nextNumber carries 99999 into the year part, so 202499999 gives 202500000, while
        // nextInYear will not leave 2024 and gives an empty string.
        QTest::newRow("highest serial carries into the year") << "202499999" << "202500000" << "";
        // An empty number counts as 0, so nextNumber gives 1 padded to nine digits.
        QTest::newRow("no digits counts as 0; no proposal stays none") << "" << "000000001" << "";
        // Only the leading digits are read: 2024001 plus 1 is 2024002, padded on the left to
        // 002024002.
        QTest::newRow("leading digits only") << "2024001x9" << "002024002" << "002024002";
    }
    void nextNumber()
    {
        QFETCH(QString, number);
        QFETCH(QString, next);
        QFETCH(QString, inYear);
        QCOMPARE(tv::nextNumber(number), next);
        QCOMPARE(tv::nextInYear(number), inYear);
    }

    void proposeNumber_data()
    {
        QTest::addColumn<QVariant>("highest");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("cutoff");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("asked");
        // A null QVariant is the highest number of an empty table; the empty-text row expects an
        // empty string to count the same.
        const QVariant none;
        const QDate march(2024, 3, 15), dec27(2024, 12, 27), dec1(2024, 12, 1), jan(2024, 1, 3);
        // With an empty table no question is asked: the year comes from the date and the cut-off
        // alone.
        QTest::newRow("empty table, March") << none << march << 31 << true << "202400001" << false;
        // The cut-off rule: from a December day later than the cut-off (27 against 25), numbers
        // start in the next year; the cut-off day itself (25 December with 25) stays in the
        // current year, a cut-off of 31 never moves, and a cut-off of 0 moves from 1 December on.
        QTest::newRow("empty table, past the cut-off") << none << dec27 << 25 << true << "202500001" << false;
        QTest::newRow("empty table, cut-off 31") << none << dec27 << 31 << true << "202400001" << false;
        QTest::newRow("empty table, cut-off 0 on 1 Dec") << none << dec1 << 0 << true << "202500001" << false;
        QTest::newRow("empty text counts as none") << QVariant(QString()) << march << 31 << true << "202400001" << false;
        // A highest number from an earlier year asks the question: yes starts this year at
        // 202400001, and no goes on from 202300017 to 202300018.
        QTest::newRow("last year, yes") << QVariant("202300017") << jan << 31 << true << "202400001" << true;
        QTest::newRow("last year, no") << QVariant("202300017") << jan << 31 << false << "202300018" << true;
        QTest::newRow("December past cut-off, yes") << QVariant("202400007") << dec27 << 25 << true << "202500001" << true;
        QTest::newRow("December past cut-off, no") << QVariant("202400007") << dec27 << 25 << false << "202400008" << true;
        QTest::newRow("December, cut-off 31") << QVariant("202400007") << dec27 << 31 << true << "202400008" << false;
        QTest::newRow("December on the cut-off day") << QVariant("202400007") << QDate(2024, 12, 25) << 25 << true << "202400008" << false;
        QTest::newRow("cut-off 0 from 1 Dec") << QVariant("202400007") << dec1 << 0 << true << "202500001" << true;
        // A year used up, 202499999 in March, gives no proposal and asks nothing.
        QTest::newRow("this year used up: no proposal") << QVariant("202499999") << march << 31 << true << "" << false;
        // When the highest number's year is used up, the next year's start is proposed without a
        // question; two years back the question is still asked, and no gives 202300001, the start
        // of the year after the highest.
        QTest::newRow("last year used up: this year's start") << QVariant("202399999") << jan << 31 << true << "202400001" << false;
        QTest::newRow("used up two years ago, yes") << QVariant("202299999") << jan << 31 << true << "202400001" << true;
        QTest::newRow("used up two years ago, no") << QVariant("202299999") << jan << 31 << false << "202300001" << true;
        // Past the cut-off, the used-up rule looks at the next year: 202499999 gives 202500001,
        // and 202599999 gives nothing.
        QTest::newRow("used up past the cut-off: next year's start") << QVariant("202499999") << dec27 << 25 << true << "202500001" << false;
        QTest::newRow("next year used up past the cut-off") << QVariant("202599999") << dec27 << 25 << true << "" << false;
    }
    void proposeNumber()
    {
        QFETCH(QVariant, highest);
        QFETCH(QDate, today);
        QFETCH(int, cutoff);
        QFETCH(bool, answer);
        QFETCH(QString, expected);
        QFETCH(bool, asked);
        // Both question texts run through every row, and the one asked must be the one passed in,
        // so the wording is the caller's choice.
        for (const QString &question : {kNewYearCaseQuestion, kNewYearAfterDeleteQuestion}) {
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
        // After a delete there is no December rule: 31 December with an empty table still gives
        // this year's start, and with this year's numbers it asks nothing.
        QTest::newRow("empty table, no December rule") << QVariant() << QDate(2024, 12, 31) << true << "202400001" << false;
        QTest::newRow("last year, yes") << QVariant("202300017") << QDate(2024, 1, 3) << true << "202400001" << true;
        QTest::newRow("last year, no") << QVariant("202300017") << QDate(2024, 1, 3) << false << "202300018" << true;
        QTest::newRow("31 December, no question") << QVariant("202400007") << QDate(2024, 12, 31) << true << "202400008" << false;
        QTest::newRow("this year used up: no proposal") << QVariant("202499999") << QDate(2024, 5, 3) << true << "" << false;
        QTest::newRow("last year used up: this year's start") << QVariant("202399999") << QDate(2024, 1, 3) << true << "202400001" << false;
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
    // and saved beyond the proposal moves it on, within the year only.
    void proposalPastStored_data()
    {
        QTest::addColumn<QString>("proposal");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QVariant>("highestOfYear");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing stored in the year") << "202500001" << "2025" << QVariant() << "202500001";
        QTest::newRow("proposal beyond the stored") << "202400006" << "2024" << QVariant("202400004") << "202400006";
        QTest::newRow("proposal is the highest stored") << "202400004" << "2024" << QVariant("202400004") << "202400005";
        // A stored number beyond the proposal moves it to one past the year's highest: 202400002
        // against 202400010 gives 202400011.
        QTest::newRow("a typed number beyond the proposal") << "202400002" << "2024" << QVariant("202400010") << "202400011";
        // Without a proposal, the year's highest plus one is used, or the year's start when
        // nothing is stored in that year.
        QTest::newRow("no proposal: after the year's highest") << "" << "2027" << QVariant("202700010") << "202700011";
        QTest::newRow("no proposal, nothing stored: the year's start") << "" << "2027" << QVariant() << "202700001";
        // If the year's highest serial is 99999 the result is empty, with or without a proposal.
        QTest::newRow("the year used up meanwhile") << "202700005" << "2027" << QVariant("202799999") << "";
        QTest::newRow("no proposal, year used up") << "" << "2027" << QVariant("202799999") << "";
    }
    void proposalPastStored()
    {
        QFETCH(QString, proposal);
        QFETCH(QString, year);
        QFETCH(QVariant, highestOfYear);
        QFETCH(QString, expected);
        QCOMPARE(tv::proposalPastStored(proposal, year, highestOfYear), expected);
    }

    void newCaseYear_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("cutoff");
        QTest::addColumn<QString>("year");
        QTest::newRow("March") << QDate(2024, 3, 15) << 0 << "2024";
        // 27 December past cut-off 25 gives 2025, cut-off 31 keeps 31 December in 2024, and
        // cut-off 0 moves the year from 1 December on.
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
