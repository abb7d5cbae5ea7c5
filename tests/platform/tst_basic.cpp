// The Basic behaviours the windows rely on: numbers read from text and
// written back, rounding, whole-number division, byte lengths and dates
// typed into year, month and day boxes.
#include "common/testregistry.h"
#include "platform/basic.h"

#include <QTest>

#include <stdexcept>

using namespace tv;

// Each slot with a _data partner is data-driven: QtTest calls the _data slot to build named rows,
// then runs the matching slot once per row, where QFETCH reads that row's columns.
class BasicTest : public QObject {
    Q_OBJECT
private slots:
    void val_data();
    void val();
    void rounding_data();
    void rounding();
    void roundToWholeIsCInt_data();
    void roundToWholeIsCInt();
    void intDiv_data();
    void intDiv();
    void intDivByZeroThrows();
    void lenB_data();
    void lenB();
    void leftMidRight_data();
    void leftMidRight();
    void dateBoxes_data();
    void dateBoxes();
    void numberToText_data();
    void numberToText();
    void numberTextReadsBack_data();
    void numberTextReadsBack();
};

void BasicTest::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("whole") << "1500" << 1500.0;
    // Leading blanks and tabs are skipped before the number starts.
    QTest::newRow("leading blanks") << "  \t42" << 42.0;
    // Reading stops at the first character that cannot continue the number, so a trailing unit or
    // letters are ignored.
    QTest::newRow("trailing letters") << "12ab" << 12.0;
    QTest::newRow("chinese unit") << "3000元" << 3000.0;
    QTest::newRow("negative") << "-3.5" << -3.5;
    QTest::newRow("plus sign") << "+7" << 7.0;
    // Only one decimal point is taken: in " -3.5.1" the second point ends the number, giving -3.5.
    QTest::newRow("second point ends it") << " -3.5.1" << -3.5;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("trailing point") << "7." << 7.0;
    // Text with no leading number, including the empty text, a lone sign or a letter first, reads
    // as 0 instead of failing.
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("letter before digits") << "x12" << 0.0;
    QTest::newRow("inner blank ends it") << "1 2" << 1.0;
    // A comma is not taken as a thousands separator, so "1,500" reads as 1.
    QTest::newRow("thousands comma ends it") << "1,500" << 1.0;
    // Only ASCII digits count; full-width digits give 0.
    QTest::newRow("full-width digits are not digits") << "１２" << 0.0;
    QTest::newRow("case number") << "202400015" << 202400015.0;
}

void BasicTest::val()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(tv::val(text), expected);
}

void BasicTest::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("even");
    QTest::addColumn<double>("away");

    // Each row gives the result under both rules, half to even and half away from zero. They
    // differ only on an exact half, e.g. 2.5 gives 2 and 3.
    QTest::newRow("0.5") << 0.5 << 0 << 0.0 << 1.0;
    QTest::newRow("1.5") << 1.5 << 0 << 2.0 << 2.0;
    QTest::newRow("2.5") << 2.5 << 0 << 2.0 << 3.0;
    QTest::newRow("3.5") << 3.5 << 0 << 4.0 << 4.0;
    QTest::newRow("-2.5") << -2.5 << 0 << -2.0 << -3.0;
    QTest::newRow("-3.5") << -3.5 << 0 << -4.0 << -4.0;
    QTest::newRow("not a half") << 2.51 << 0 << 3.0 << 3.0;
    QTest::newRow("below a half") << 2.49 << 0 << 2.0 << 2.0;
    // These two-decimal rows pass only if the value is rounded as its decimal is written: 2.675
    // reaches 2.68 under both rules, 1.005 gives 1.0 and 1.01.
    QTest::newRow("2.675 at 2 is a half as written") << 2.675 << 2 << 2.68 << 2.68;
    QTest::newRow("2.665 at 2") << 2.665 << 2 << 2.66 << 2.67;
    QTest::newRow("1.005 at 2") << 1.005 << 2 << 1.0 << 1.01;
    QTest::newRow("0.125 at 2") << 0.125 << 2 << 0.12 << 0.13;
    // A carry can run into the whole part: 9.995 at two decimals becomes 10.0.
    QTest::newRow("carry into whole") << 9.995 << 2 << 10.0 << 10.0;
    QTest::newRow("tiny") << 0.004 << 2 << 0.0 << 0.0;
    // A half on a large whole number still goes to one neighbour, 4503599627370 or 4503599627371.
    QTest::newRow("large whole half") << 4503599627370.5 << 0 << 4503599627370.0 << 4503599627371.0;
    QTest::newRow("already whole") << 1500.0 << 2 << 1500.0 << 1500.0;
    QTest::newRow("zero") << 0.0 << 0 << 0.0 << 0.0;
}

void BasicTest::rounding()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, even);
    QFETCH(double, away);
    QCOMPARE(roundHalfEven(value, decimals), even);
    QCOMPARE(roundHalfAway(value, decimals), away);
}

void BasicTest::roundToWholeIsCInt_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("expected");

    // roundToWhole rounds half to even: 0.5 and -0.5 give 0, 712.5 gives 712, but 713.5 gives 714.
    QTest::newRow("half down to even") << 0.5 << qint64(0);
    QTest::newRow("half up to even") << 1.5 << qint64(2);
    QTest::newRow("negative half") << -0.5 << qint64(0);
    QTest::newRow("twips half") << 712.5 << qint64(712);
    QTest::newRow("twips half odd") << 713.5 << qint64(714);
    // A value beyond the qint64 range is clamped to its maximum instead of overflowing.
    QTest::newRow("clamped") << 1e30 << std::numeric_limits<qint64>::max();
}

void BasicTest::roundToWholeIsCInt()
{
    QFETCH(double, value);
    QFETCH(qint64, expected);
    QCOMPARE(roundToWhole(value), expected);
}

void BasicTest::intDiv_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("7 \\ 2") << 7.0 << 2.0 << qint64(3);
    QTest::newRow("-7 \\ 2 truncates toward zero") << -7.0 << 2.0 << qint64(-3);
    QTest::newRow("7 \\ -2") << 7.0 << -2.0 << qint64(-3);
    QTest::newRow("operands rounded first, 7.5 to 8") << 7.5 << 2.0 << qint64(4);
    QTest::newRow("operands rounded first, 6.5 to 6") << 6.5 << 2.0 << qint64(3);
    QTest::newRow("divisor rounded, 2.6 to 3") << 10.0 << 2.6 << qint64(3);
    QTest::newRow("smaller dividend") << 1.0 << 3.0 << qint64(0);
    QTest::newRow("pages of rows") << 101.0 << 50.0 << qint64(2);
}

void BasicTest::intDiv()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(qint64, expected);
    QCOMPARE(tv::intDiv(a, b), expected);
}

// A zero divisor is reported by throwing std::domain_error, not by returning a value.
void BasicTest::intDivByZeroThrows()
{
    QVERIFY_THROWS_EXCEPTION(std::domain_error, tv::intDiv(5, 0));
    // 0.4 rounds to 0: still a division by zero.
    QVERIFY_THROWS_EXCEPTION(std::domain_error, tv::intDiv(5, 0.4));
}

void BasicTest::lenB_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("empty") << "" << 0;
    QTest::newRow("ascii") << "abc" << 3;
    // In these rows each ASCII character counts one byte and each Chinese or full-width character
    // two: "A区3号" is 1 + 2 + 1 + 2 = 6.
    QTest::newRow("chinese") << "事故" << 4;
    QTest::newRow("mixed") << "A区3号" << 6;
    QTest::newRow("full-width punctuation") << "！，" << 4;
}

void BasicTest::lenB()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(tv::lenB(text), expected);
}

void BasicTest::leftMidRight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("leftN");
    QTest::addColumn<QString>("midN");
    QTest::addColumn<QString>("rightN");

    // left(text, length), mid(text, start, length), right(text, length)
    QTest::newRow("inside") << "202400015" << 5 << 5 << "20240" << "00015" << "00015";
    // Start is 1-based and every count is in characters, not bytes.
    QTest::newRow("chinese counts characters") << "交通事故" << 2 << 2 << "交通" << "通事" << "事故";
    // A length past the end is cut to what is left: mid of "abc" from 3 gives "c".
    QTest::newRow("beyond the end") << "abc" << 3 << 10 << "abc" << "c" << "abc";
    // A start past the end gives an empty mid, while left and right still take their one
    // character.
    QTest::newRow("start past the end") << "abc" << 9 << 1 << "a" << "" << "c";
    QTest::newRow("zero length") << "abc" << 1 << 0 << "" << "" << "";
    // A negative length makes mid read to the end and makes left and right return empty.
    QTest::newRow("negative length: mid to the end") << "abcdef" << 3 << -1 << "" << "cdef" << "";
    // A start of 0 is treated as 1.
    QTest::newRow("start below 1 reads from 1") << "abc" << 0 << 2 << "ab" << "ab" << "bc";
    // U+2000B of CJK Extension B: one character of two UTF-16 units.
    const QString b = QStringLiteral("\U0002000B");
    // A surrogate pair counts as one character and is never split: left 2 gives 甲 and the whole
    // pair, mid from 2 gives the pair and 乙.
    QTest::newRow("a pair is one character") << QStringLiteral("甲") + b + QStringLiteral("乙丙") << 2 << 2
                                             << QStringLiteral("甲") + b << b + QStringLiteral("乙")
                                             << QStringLiteral("乙丙");
    QTest::newRow("pairs only") << b.repeated(3) << 3 << 1 << b << b << b;
    QTest::newRow("a pair at the cut") << QStringLiteral("a") + b << 2 << 1 << QStringLiteral("a") << b << b;
}

void BasicTest::leftMidRight()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, leftN);
    QFETCH(QString, midN);
    QFETCH(QString, rightN);
    QCOMPARE(left(text, length), leftN);
    QCOMPARE(mid(text, start, length), midN);
    QCOMPARE(right(text, length), rightN);
}

void BasicTest::dateBoxes_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QDate>("expected"); // invalid: not a date

    // An invalid expected date means every check in dateBoxes must reject the boxes; the rows
    // cover month lengths and both century leap rules.
    QTest::newRow("leap day of a leap year") << "2024" << "2" << "29" << QDate(2024, 2, 29);
    QTest::newRow("leap day of a common year") << "2023" << "2" << "29" << QDate();
    QTest::newRow("february 30") << "2024" << "2" << "30" << QDate();
    QTest::newRow("month 13") << "2024" << "13" << "1" << QDate();
    QTest::newRow("month 0") << "2024" << "0" << "1" << QDate();
    QTest::newRow("day 31 in a 30-day month") << "2024" << "4" << "31" << QDate();
    QTest::newRow("day 31 in a 31-day month") << "2024" << "12" << "31" << QDate(2024, 12, 31);
    QTest::newRow("leading zeros") << "2024" << "03" << "05" << QDate(2024, 3, 5);
    // Blanks around a box are ignored, but a letter or a sign inside one makes the date invalid.
    QTest::newRow("blanks around a box") << " 2024" << "3 " << " 5" << QDate(2024, 3, 5);
    QTest::newRow("empty day box") << "2024" << "3" << "" << QDate();
    QTest::newRow("empty year box") << "" << "3" << "5" << QDate();
    QTest::newRow("letters") << "2024" << "3a" << "5" << QDate();
    QTest::newRow("sign") << "2024" << "-3" << "5" << QDate();
    // Two-digit years are read as 2024 for 24 and 1985 for 85 in these rows.
    QTest::newRow("two-digit year, this century") << "24" << "2" << "29" << QDate(2024, 2, 29);
    QTest::newRow("two-digit year, last century") << "85" << "7" << "1" << QDate(1985, 7, 1);
    QTest::newRow("five-digit year") << "20245" << "1" << "1" << QDate();
    QTest::newRow("centuries leap rule: 1900") << "1900" << "2" << "29" << QDate();
    QTest::newRow("centuries leap rule: 2000") << "2000" << "2" << "29" << QDate(2000, 2, 29);
    // A year joined from two pieces is still checked against its month and day: month 13 and day
    // 40 fail.
    QTest::newRow("identity-card birth date") << "19" + QStringLiteral("85") << "13" << "40" << QDate();
}

void BasicTest::dateBoxes()
{
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(QDate, expected);

    // joinDateBoxes keeps each box exactly as typed, blanks included, joined by dashes.
    QCOMPARE(joinDateBoxes(year, month, day), year + "-" + month + "-" + day);
    QDate got;
    // dateFromBoxes reports validity by its return value and writes the date through the pointer,
    // so got is compared only when a date is expected.
    QCOMPARE(dateFromBoxes(year, month, day, &got), expected.isValid());
    if (expected.isValid())
        QCOMPARE(got, expected);
    // isDashedDate on the joined text must agree with dateFromBoxes on every row.
    QCOMPARE(isDashedDate(joinDateBoxes(year, month, day)), expected.isValid());
}

void BasicTest::numberToText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole") << 1500.0 << "1500";
    // No grouping is written, so the text reads back through val, which would stop at a comma.
    QTest::newRow("no thousands separator") << 1234567.0 << "1234567";
    QTest::newRow("one half") << 0.5 << "0.5";
    QTest::newRow("minus one half") << -0.5 << "-0.5";
    QTest::newRow("fraction above one") << 12.25 << "12.25";
    QTest::newRow("zero") << 0.0 << "0";
    // Negative zero is written as 0, not -0.
    QTest::newRow("negative zero") << -0.0 << "0";
    // 0.1 + 0.2 is not exactly 0.3 as a double; the expected text drops that difference.
    QTest::newRow("binary noise hidden") << 0.1 + 0.2 << "0.3";
    QTest::newRow("fifteen digits") << 123456789012345.0 << "123456789012345";
    // Fifteen digits still print in full; 1e16 switches to exponent form with an uppercase E, a
    // sign and two exponent digits, as also in 1.5E-07.
    QTest::newRow("too large for plain digits") << 1e16 << "1E+16";
    QTest::newRow("very small") << 1.5e-7 << "1.5E-07";
}

void BasicTest::numberToText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(tv::numberToText(value), expected);
}

void BasicTest::numberTextReadsBack_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("half") << 0.5;
    QTest::newRow("negative fraction") << -0.75;
    QTest::newRow("money") << 1234.56;
    QTest::newRow("whole") << 300.0;
}

void BasicTest::numberTextReadsBack()
{
    // What the windows write back into a box must read as the same number.
    QFETCH(double, value);
    // The comparison is exact, so any digit lost in writing the text would fail here.
    QCOMPARE(tv::val(tv::numberToText(value)), value);
}

TV_REGISTER_TEST(BasicTest)
#include "tst_basic.moc"
