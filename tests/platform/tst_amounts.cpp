// Amounts and numbers as an input method types them: full-width digits and
// thousands separators mean the amount they show, text that is no amount is
// refused naming its box, and a large amount keeps every digit through a
// currency column.
#include "common/testregistry.h"
#include "platform/amounttext.h"
#include "platform/connection.h"
#include "platform/digitbox.h"
#include "platform/numberlimits.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace tv;

class AmountsTest : public QObject {
    Q_OBJECT
private slots:
    // What an amount box refuses, and how: "" accepted, "range" the range
    // message, "amount" the message that the text is no amount, "stored as
    // X" the message that the money column would give back X.
    void amountBoxes_data()
    {
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        // The same full-width 2000 passes under 5000 and gets the range message under 1999, so it
        // is read as 2000 rather than refused as text.
        QTest::newRow("full-width") << 5000.0 << QStringLiteral("２０００") << "";
        QTest::newRow("full-width above") << 1999.0 << QStringLiteral("２０００") << "range";
        // Separators and a single blank between groups join the groups: 2,000 and 2 000 both read
        // as 2000, which is above 1999.
        QTest::newRow("separators read whole") << 1999.0 << QStringLiteral("2,000") << "range";
        QTest::newRow("separators and yuan") << 5000.0 << QStringLiteral("2,000元") << "";
        QTest::newRow("blank between groups") << 1999.0 << QStringLiteral("2 000") << "range";
        QTest::newRow("full-width blank between groups") << 1999.0 << QStringLiteral("2　000") << "range";
        QTest::newRow("full-width blank before") << 5000.0 << QStringLiteral("　２００") << "";
        // As a spreadsheet cell copies.
        QTest::newRow("line break after") << 5000.0 << QStringLiteral("1500\n") << "";
        QTest::newRow("tab before, above") << 1499.0 << QStringLiteral("\t1500") << "range";
        // Text that reads as no amount gets the no-amount message whatever the maximum.
        QTest::newRow("chinese numerals") << 5000.0 << QStringLiteral("一千") << "amount";
        QTest::newRow("exponent") << 5000.0 << QStringLiteral("1e3") << "amount";
        QTest::newRow("hex") << 5000.0 << QStringLiteral("0x10") << "amount";
        QTest::newRow("third decimal") << 5000.0 << QStringLiteral("0.00005") << "amount";
        QTest::newRow("blank inside a group") << 5000.0 << QStringLiteral("20 0") << "amount";
        QTest::newRow("text after") << 5000.0 << QStringLiteral("200元整") << "amount";
        // A minus sign still reads as an amount, so -5 falls below the minimum of 0 and gets the
        // range message.
        QTest::newRow("negative") << 5000.0 << QStringLiteral("-5") << "range";
        // Twenty digits read as beyond range and get the range message, not the no-amount one.
        QTest::newRow("20 digits") << kLargestAmount << QStringLiteral("12345678901234567890") << "range";
        // kLargestAmount itself passes, and a cent more gets the range message.
        QTest::newRow("largest") << kLargestAmount << QStringLiteral("922,337,203,685,477") << "";
        QTest::newRow("beyond the largest") << kLargestAmount << QStringLiteral("922337203685477.01") << "range";
        // A decimal comma: the officer means 0.5, not 500.
        QTest::newRow("decimal comma") << 5000.0 << QStringLiteral("0,500") << "amount";
        QTest::newRow("decimal comma, full-width") << 5000.0 << QStringLiteral("０，５００") << "amount";
        // When groups follow, a first group starting with 0 is no amount, which is also why 0,500
        // is refused.
        QTest::newRow("first group starting with 0") << 50000.0 << QStringLiteral("01,500") << "amount";
        // The column holds cents exactly up to 13 whole digits; beyond, only
        // what comes back as typed is stored.
        QTest::newRow("13 digits with cents") << kLargestAmount << QStringLiteral("9,999,999,999,999.99") << "";
        QTest::newRow("14 digits with cents, kept") << kLargestAmount << QStringLiteral("12345678902234.56") << "";
        // The expected message quotes the amount the column gives back. The same amounts go
        // through a real column in largeAmountThroughCurrencyColumn.
        QTest::newRow("14 digits with cents, changed")
            << kLargestAmount << QStringLiteral("99999999999999.99") << "stored as 99999999999999.98";
        QTest::newRow("15 digits with cents")
            << kLargestAmount << QStringLiteral("922337203685476.99") << "stored as 922337203685477";
        QTest::newRow("15 digits with a tenth, kept") << kLargestAmount << QStringLiteral("123456789012345.6") << "";
        QTest::newRow("15 digits with a tenth, changed")
            << kLargestAmount << QStringLiteral("922337203685476.3") << "stored as 922337203685476.2";
        QTest::newRow("15 whole digits") << kLargestAmount << QStringLiteral("123456789012345") << "";
    }
    void amountBoxes()
    {
        QFETCH(double, maximum);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        // The limit names box Text3(11) with label 第一违法罚款 and a minimum of 0. The expected message
        // is built from the row: the range message, the no-amount message, the not-stored-exactly
        // message with the amount after "stored as ", or none.
        const NumberLimit limit{QStringLiteral("Text3(11)"), QStringLiteral("第一违法罚款"), 0, maximum, true, true};
        const auto message = numberRefusal(limit, typed);
        const QString storedAs = QStringLiteral("stored as ");
        QCOMPARE(message.value_or(QString()),
                 refusal == u"range"    ? numberRangeMessage(limit)
                 : refusal == u"amount" ? notAnAmountMessage(QStringLiteral("第一违法罚款"))
                 : refusal.startsWith(storedAs)
                     ? notStoredExactlyMessage(QStringLiteral("第一违法罚款"), *Money::fromText(refusal.mid(storedAs.size())))
                     : QString());
        // Whatever the row, the no-amount message opens with the box label inside 《》.
        QVERIFY(notAnAmountMessage(QStringLiteral("第一违法罚款")).startsWith(QStringLiteral("《第一违法罚款》不是金额")));
        // What the save stores is what was checked.
        if (!message)
            QVERIFY(amountOf(typed).has_value());
    }

    // The one reader: an amount only as a whole.
    void amountsAsTheyShow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("amount");   // "-": no amount; "beyond": too large
        // Empty and blank-only text, ASCII or full-width, reads as Empty rather than as a failed
        // amount.
        QTest::newRow("empty") << QString() << "-";
        QTest::newRow("blanks only") << QStringLiteral(" 　") << "-";
        QTest::newRow("full-width point") << QStringLiteral("１２．５元") << "12.5";
        QTest::newRow("groups") << QStringLiteral("1,234,567") << "1234567";
        QTest::newRow("groups and decimals") << QStringLiteral("1,234.50") << "1234.5";
        QTest::newRow("chinese comma") << QStringLiteral("2，000") << "2000";
        QTest::newRow("blank groups") << QStringLiteral("1 500") << "1500";
        QTest::newRow("full-width blank groups") << QStringLiteral("２　０００元") << "2000";
        QTest::newRow("blanks around") << QStringLiteral("　２００ ") << "200";
        QTest::newRow("line break after") << QStringLiteral("1500\n") << "1500";
        QTest::newRow("tab before") << QStringLiteral("\t1500") << "1500";
        // Line breaks and blanks around the amount, and one 元 after it, are dropped.
        QTest::newRow("CR LF and blanks around") << QStringLiteral(" \r\n1,500.5元\r\n") << "1500.5";
        // Only blanks may stand between the amount and 元. A tab there is refused, while 200 元
        // reads as 200.
        QTest::newRow("tab before yuan") << QStringLiteral("1500\t元") << "-";
        QTest::newRow("line break inside") << QStringLiteral("1\n500") << "-";
        QTest::newRow("blank before yuan") << QStringLiteral("200 元") << "200";
        QTest::newRow("point first") << QStringLiteral(".5") << "0.5";
        QTest::newRow("point last") << QStringLiteral("5.") << "5";
        QTest::newRow("leading zeros") << QStringLiteral("000012.50") << "12.5";
        QTest::newRow("two decimals") << QStringLiteral("0.05") << "0.05";
        // More than two decimals is no amount, even when the extra digits are zeros.
        QTest::newRow("third decimal") << QStringLiteral("0.00005") << "-";
        QTest::newRow("third decimal zero") << QStringLiteral("1.500") << "-";
        QTest::newRow("exponent") << QStringLiteral("1e3") << "-";
        QTest::newRow("hex") << QStringLiteral("0x10") << "-";
        QTest::newRow("letter") << QStringLiteral("12a") << "-";
        QTest::newRow("second point") << QStringLiteral("3.5.1") << "-";
        // After the first group, every group has exactly three digits, and the first group has one
        // to three.
        QTest::newRow("group of two") << QStringLiteral("1,23") << "-";
        QTest::newRow("group of four") << QStringLiteral("1,2345") << "-";
        QTest::newRow("first group of four") << QStringLiteral("1234,567") << "-";
        QTest::newRow("blank inside a group") << QStringLiteral("20 0") << "-";
        QTest::newRow("two blanks") << QStringLiteral("2  000") << "-";
        QTest::newRow("mixed separators") << QStringLiteral("1,234 567") << "-";
        QTest::newRow("separator in decimals") << QStringLiteral("1.2,3") << "-";
        QTest::newRow("separator first") << QStringLiteral(",200") << "-";
        // When groups follow, the first group may not be 0 or start with 0, so neither 0,500 nor 0
        // 500 is read as 500.
        QTest::newRow("decimal comma") << QStringLiteral("0,500") << "-";
        QTest::newRow("decimal comma, blank") << QStringLiteral("0 500") << "-";
        QTest::newRow("first group of zeros") << QStringLiteral("000,500") << "-";
        QTest::newRow("first group starting with 0") << QStringLiteral("01,500.5") << "-";
        QTest::newRow("zero before the point") << QStringLiteral("0.50") << "0.5";
        QTest::newRow("first group of one") << QStringLiteral("5,000") << "5000";
        // A minus sign is taken only right before the digits, and a plus sign is refused.
        QTest::newRow("plus") << QStringLiteral("+2") << "-";
        QTest::newRow("minus") << QStringLiteral("-3.5") << "-3.5";
        QTest::newRow("minus, then blank") << QStringLiteral("- 3") << "-";
        QTest::newRow("yuan alone") << QStringLiteral("元") << "-";
        QTest::newRow("two yuan") << QStringLiteral("2元元") << "-";
        QTest::newRow("chinese numerals") << QStringLiteral("一千元") << "-";
        // The largest amount read is 922337203685477.58. One cent more reads as beyond, as do
        // twenty digits with or without groups.
        QTest::newRow("16 digits exact") << QStringLiteral("12345678902234.56") << "12345678902234.56";
        QTest::newRow("largest") << QStringLiteral("922337203685477.58") << "922337203685477.58";
        QTest::newRow("beyond by a cent") << QStringLiteral("922337203685477.59") << "beyond";
        QTest::newRow("20 digits") << QStringLiteral("12345678901234567890") << "beyond";
        QTest::newRow("20 digits in groups") << QStringLiteral("12,345,678,901,234,567,890") << "beyond";
    }
    void amountsAsTheyShow()
    {
        QFETCH(QString, text);
        QFETCH(QString, amount);
        const AmountReading r = readAmount(text);
        // A read amount is printed with value.toString, which drops trailing zeros: 1,234.50 gives
        // 1234.5.
        const QString got = r.form == AmountReading::Amount        ? r.value.toString()
                            : r.form == AmountReading::BeyondRange ? QStringLiteral("beyond")
                                                                   : QStringLiteral("-");
        QCOMPARE(got, amount);
        // The form is Empty exactly when the text trims to nothing, and amountOf has a value
        // exactly when the form is Amount.
        QCOMPARE(r.form == AmountReading::Empty, text.trimmed().isEmpty());
        QCOMPARE(amountOf(text).has_value(), r.form == AmountReading::Amount);
    }

    // The amount just before a word ("处2 000元罚款").
    void amountTextBefore_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("before");
        // The text before 元 comes back as typed, blanks and full-width characters included. It is
        // empty when no digits precede 元.
        QTest::newRow("blank groups") << QStringLiteral("处2 000元罚款") << QStringLiteral("2 000");
        QTest::newRow("full-width") << QStringLiteral("处１，０００．５元罚款") << QStringLiteral("１，０００．５");
        QTest::newRow("none") << QStringLiteral("处元罚款") << QString();
    }
    void amountTextBefore()
    {
        QFETCH(QString, text);
        QFETCH(QString, before);
        // The position passed is that of the first 元.
        QCOMPARE(tv::amountTextBefore(text, text.indexOf(QStringLiteral("元"))), before);
    }

    // A currency column holds the double nearest to the amount: every amount
    // of up to 13 whole digits with cents comes back as typed, a longer one
    // may come back as another. An amount box stores exactly what comes
    // back as typed and refuses the rest.
    void largeAmountThroughCurrencyColumn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("back");
        // Four decimals survive the column, but no box takes them, so for such rows the method
        // returns before the refusal check.
        QTest::newRow("0.0001") << "0.0001" << "0.0001";
        QTest::newRow("12 digits, four decimals") << "123456789012.3456" << "123456789012.3456";
        QTest::newRow("13 digits with cents") << "1234567890123.45" << "1234567890123.45";
        QTest::newRow("largest 13 digits with cents") << "9999999999999.99" << "9999999999999.99";
        QTest::newRow("14 digits with cents, kept") << "12345678902234.56" << "12345678902234.56";
        // Beyond 13 whole digits the nearest double can land a cent off in either direction: .99
        // comes back as .98, and .01 comes back as .02.
        QTest::newRow("14 digits with cents, changed") << "99999999999999.99" << "99999999999999.98";
        QTest::newRow("14 digits with one cent") << "80000000000000.01" << "80000000000000.02";
        QTest::newRow("14 digits with a tenth") << "99999999999999.9" << "99999999999999.9";
        // At 15 digits the cents round away: 922337203685476.99 comes back as 922337203685477.
        QTest::newRow("15 digits with cents") << "922337203685476.99" << "922337203685477";
        QTest::newRow("15 digits with a tenth, kept") << "123456789012345.6" << "123456789012345.6";
        QTest::newRow("15 digits with a tenth, changed") << "922337203685476.3" << "922337203685476.2";
        QTest::newRow("15 whole digits") << "922337203685477" << "922337203685477";
    }
    void largeAmountThroughCurrencyColumn()
    {
        QFETCH(QString, typed);
        QFETCH(QString, back);
        // Each row writes one amount into a CURRENCY column of a new database in a temporary
        // directory, reads it back and compares its text with the expected one. asStored must give
        // the same value without a database.
        QTemporaryDir dir;
        Connection db;
        db.open(dir.filePath(QStringLiteral("a.mdb")));
        db.execute(QStringLiteral("CREATE TABLE t (a CURRENCY)"));
        const Money m = *Money::fromText(typed);
        db.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {m.toVariant()});
        const Money stored = *Money::fromVariant(db.scalar(QStringLiteral("SELECT a FROM t")));
        QCOMPARE(stored.toString(), back);
        QCOMPARE(m.asStored(), stored);
        // An amount box takes the amount only when it comes back as typed
        // (four decimals are no amount a box takes).
        if (!amountOf(typed))
            return;
        const NumberLimit limit{QStringLiteral("Text40"), QStringLiteral("合计"), 0, kLargestAmount, true, true};
        QCOMPARE(numberRefusal(limit, typed).value_or(QString()),
                 back == typed ? QString() : notStoredExactlyMessage(QStringLiteral("合计"), stored));
    }

    // Full-width digits go into a number box as ASCII, whether typed or sent
    // by an input method (pasting: WidgetsTest::digitBoxPaste).
    void digitBoxTakesFullWidth()
    {
        // Key presses of full-width 2, 0 and 2 arrive as 202, and the letter is dropped. An
        // input-method commit of full-width 70002元 is appended as ASCII digits without 元, giving
        // 20270002.
        QLineEdit edit;
        makeDigitsOnly(&edit);
        edit.show();
        for (const QString &key : {QStringLiteral("２"), QStringLiteral("０"), QStringLiteral("a"), QStringLiteral("２")}) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
            QApplication::sendEvent(&edit, &press);
        }
        QCOMPARE(edit.text(), QStringLiteral("202"));
        QInputMethodEvent im;
        im.setCommitString(QStringLiteral("７０００２元"));
        QApplication::sendEvent(&edit, &im);
        QCOMPARE(edit.text(), QStringLiteral("20270002"));
    }
};

TV_REGISTER_TEST(AmountsTest)
#include "tst_amounts.moc"
