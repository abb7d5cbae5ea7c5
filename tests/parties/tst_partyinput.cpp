/*
 * Drives the party tab of a window opened on a test case and checks how its handlers treat keys,
 * Enter and leaving on the violation-code and identity boxes. It also checks how fine amounts are
 * read out of penalty texts and which boxes filter typed characters. Each test builds its own
 * PartyWindow, opens it, and then creates a MessageBoxAnswerer. Answers queued with answer() are
 * used in order by the boxes the handlers raise, and allAnswered, texts and last then check what
 * came up.
 */
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "parties/partywindow.h"

#include <QTest>

using namespace tv;
using tvtest::PartyWindow;

class PartyInputTest : public QObject {
    Q_OBJECT
private slots:
    // Text2_KeyPress takes a box index, a key code and the key's text. The letter and the minus
    // sign return true on box 8 while the digit returns false, so here true means the key is kept
    // out of the box.
    void codeBoxesTakeDigitsInOrder()
    {
        PartyWindow f;
        f.open();
        tvtest::MessageBoxAnswerer a;
        // Letters never reach a code box; digits need the earlier boxes.
        QCOMPARE(f.tab().Text2_KeyPress(8, 'a', QStringLiteral("a")), true);
        QCOMPARE(f.tab().Text2_KeyPress(8, '-', QStringLiteral("-")), true);
        QCOMPARE(f.tab().Text2_KeyPress(8, '5', QStringLiteral("5")), false);
        QCOMPARE(f.tab().Text2_KeyPress(13, 'a', QStringLiteral("a")), false);   // the plate box
        // Each queued Ok answers one box. The first is for the key on box 9 while box 8 is still
        // empty; the second is for the key on box 5 once only box 8 holds a code. texts() then
        // lists both messages in that order.
        a.answer(QMessageBox::Ok);
        QCOMPARE(f.tab().Text2_KeyPress(9, 8, QString()), true);
        f.text2(8)->setText(QStringLiteral("9901"));
        a.answer(QMessageBox::Ok);
        QCOMPARE(f.tab().Text2_KeyPress(5, '1', QStringLiteral("1")), true);
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.texts(), (QStringList{QStringLiteral("请首先输入第一违法代码！"),
                                         QStringLiteral("请首先输入第一、二违法代码！")}));
        // With box 8 now holding 9901, box 9 takes a digit and raises nothing.
        QCOMPARE(f.tab().Text2_KeyPress(9, '1', QStringLiteral("1")), false);
    }

    void enterAndLeavingOnCodes()
    {
        PartyWindow f;
        f.open();
        tvtest::MessageBoxAnswerer a;
        f.text2(8)->setText(QStringLiteral("123"));
        // Enter on a three-digit code returns false and empties the box. A known four-digit code
        // returns true and puts its description into Label41.
        QCOMPARE(f.tab().Text2_KeyPress(8, 13, QString()), false);
        QVERIFY(f.text2(8)->text().isEmpty());
        f.text2(8)->setText(QStringLiteral("9902"));
        QCOMPARE(f.tab().Text2_KeyPress(8, 13, QString()), true);
        QCOMPARE(f.label("Label41")->text(), QStringLiteral("闯红灯"));
        f.text2(9)->setText(QStringLiteral("9999"));
        // 9999 is not a known code, so Enter raises the code message, returns false and clears the
        // box.
        a.answer(QMessageBox::Ok);
        QCOMPARE(f.tab().Text2_KeyPress(9, 13, QString()), false);
        QCOMPARE(a.last().text, QStringLiteral(" 你输入的《代码》有错,请重新输入！"));
        QVERIFY(f.text2(9)->text().isEmpty());
        // Leaving: a short code goes silently, an unknown one with the message.
        f.text2(9)->setText(QStringLiteral("99"));
        // No answer is queued for this call; the short code is simply cleared.
        f.tab().Text2_Validate(9);
        QVERIFY(f.text2(9)->text().isEmpty());
        // A code holding a quote is cleared after one message, which the queued Ok answers.
        f.text2(9)->setText(QStringLiteral("99'1"));
        a.answer(QMessageBox::Ok);
        f.tab().Text2_Validate(9);
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QVERIFY(f.text2(9)->text().isEmpty());
        // A known code on leaving is kept and its description fills Label30.
        f.text2(9)->setText(QStringLiteral("9901"));
        f.tab().Text2_Validate(9);
        QCOMPARE(f.label("Label30")->text(), QStringLiteral("超速行驶"));
    }

    // Each row feeds the identity box (text2 1) and gives the birth (text2 14), sex (combo2 12)
    // and age (text2 3) expected after Enter. message marks a row whose Enter raises a box and
    // returns false.
    void identityNumber_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("age");
        QTest::addColumn<bool>("message");
        // For 15 digits, the birth is read from digits 7 to 12, 750308, as 1975-03-08. The odd
        // last digit 1 gives male.
        QTest::newRow("15") << QStringLiteral("320102750308121") << QStringLiteral("1975年3月8日")
                            << QStringLiteral("男") << QStringLiteral("49") << false;
        // The surrounding blanks do not stop parsing but stay in the box. Digits 7 to 14 give
        // 19750308, and the even 17th digit 2 gives female.
        QTest::newRow("18 blanks") << QStringLiteral(" 32010219750308122X ") << QStringLiteral("1975年3月8日")
                                   << QStringLiteral("女") << QStringLiteral("49") << false;
        // Day 45 is no date, so the birth box gets the raw 1975-03-45, sex and age stay empty, and
        // one message comes up.
        QTest::newRow("bad day") << QStringLiteral("320102750345121") << QStringLiteral("1975-03-45")
                                 << QString() << QString() << true;
        // Sixteen digits are neither accepted length, so nothing is filled and no message is
        // expected.
        QTest::newRow("16") << QStringLiteral("3201027503081211") << QString() << QString() << QString() << false;
    }
    void identityNumber()
    {
        QFETCH(QString, id);
        QFETCH(QString, birth);
        QFETCH(QString, sex);
        QFETCH(QString, age);
        QFETCH(bool, message);
        PartyWindow f;
        f.open();
        tvtest::MessageBoxAnswerer a;
        if (message)
            a.answer(QMessageBox::Ok);
        f.text2(1)->setText(id);
        QCOMPARE(f.tab().Text2_KeyPress(1, 13, QString()), !message);
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        // The box keeps exactly what was typed, blanks included.
        QCOMPARE(f.text2(1)->text(), id);
        QCOMPARE(f.text2(14)->text(), birth);
        QCOMPARE(f.combo2(12)->currentText(), sex);
        QCOMPARE(f.text2(3)->text(), age);
    }

    void fineFollowsThePenaltyText()
    {
        PartyWindow f;
        // Alternating column names and values; the zr column is set because entering processing
        // needs a responsibility, as entryRefusals shows.
        f.addParty({QStringLiteral("xm"), QStringLiteral("甲"), QStringLiteral("zr"), QStringLiteral("主要"),
                    QStringLiteral("jtfs"), 13});
        f.open();
        tvtest::MessageBoxAnswerer a;
        f.tab().SSCommand15_Click();
        // Combo 141's penalty text drives text3(11). A text with no full amount yields nothing,
        // 罚款25元 yields 25, and clearing the text leaves the last fine in place.
        f.combo3(141)->setEditText(QStringLiteral("罚款2"));
        QVERIFY(f.text3(11)->text().isEmpty());
        f.combo3(141)->setEditText(QStringLiteral("罚款25元"));
        QCOMPARE(f.text3(11)->text(), QStringLiteral("25"));
        f.combo3(141)->setEditText(QString());
        QCOMPARE(f.text3(11)->text(), QStringLiteral("25"));
        // Violation 2 needs its law first.
        f.combo3(144)->setEditText(QStringLiteral("处1000元罚款"));
        QVERIFY(f.text3(17)->text().isEmpty());
        f.combo3(143)->setEditText(QStringLiteral("道路交通安全法"));
        // Once the law is set, running the change handler for combo 144 again reads 1000 out of
        // its penalty text.
        f.tab().Combo3_Change(144);
        QCOMPARE(f.text3(17)->text(), QStringLiteral("1000"));
        // Combo 139 drives text3(4) the same way.
        f.combo3(139)->setEditText(QStringLiteral("罚款300元"));
        QCOMPARE(f.text3(4)->text(), QStringLiteral("300"));
    }

    void numberBoxesTakeDigitsOnly()
    {
        PartyWindow f;
        f.addParty({QStringLiteral("xm"), QStringLiteral("甲"), QStringLiteral("zr"), QStringLiteral("主要"),
                    QStringLiteral("jtfs"), 13});
        f.open();
        // Shown so that the QTest key clicks reach the boxes.
        f.window->show();
        tvtest::MessageBoxAnswerer a;
        f.tab().SSCommand15_Click();
        auto *decision = f.window->control<QLineEdit>(QStringLiteral("Text4"));
        decision->clear();
        // Text4 drops letters, keeping 12 out of 1a2. text3(2) filters the same way, while
        // text3(1) keeps letters.
        QTest::keyClicks(decision, QStringLiteral("1a2"));
        QCOMPARE(decision->text(), QStringLiteral("12"));
        f.text3(2)->clear();
        QTest::keyClicks(f.text3(2), QStringLiteral("x3"));
        QCOMPARE(f.text3(2)->text(), QStringLiteral("3"));
        f.text3(1)->clear();
        QTest::keyClicks(f.text3(1), QStringLiteral("a1"));
        QCOMPARE(f.text3(1)->text(), QStringLiteral("a1"));
    }
};

TV_REGISTER_TEST(PartyInputTest)
#include "tst_partyinput.moc"
