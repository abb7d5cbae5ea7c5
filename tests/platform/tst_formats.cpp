// Date and time texts of the program, and Format with the number and date
// format texts the grids, reports and documents use.
#include "common/testregistry.h"
#include "platform/basicformat.h"
#include "platform/dateformats.h"

#include <QTest>

using namespace tv;

class FormatsTest : public QObject {
    Q_OBJECT
private slots:
    void programFormats();
    void dateRoundTrip_data();
    void dateRoundTrip();
    void parseRefuses_data();
    void parseRefuses();
    void parseTyped_data();
    void parseTyped();
    void numberFormats_data();
    void numberFormats();
    void dateFormats_data();
    void dateFormats();
    void serials_data();
    void serials();
};

// The texts use Qt pattern syntax, where unpadded M, d and H give one digit below ten and quoted
// parts are literal, so March 5 reads as 2024-3-5.
void FormatsTest::programFormats()
{
    QCOMPARE(longDateFormat(), QStringLiteral("yyyy'年'M'月'd'日'"));
    QCOMPARE(shortDateFormat(), QStringLiteral("yyyy-M-d"));
    QCOMPARE(timeFormat(), QStringLiteral("H:mm:ss"));
}

void FormatsTest::dateRoundTrip_data()
{
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("shortText");
    QTest::addColumn<QString>("longText");
    QTest::addColumn<QString>("timeText");
    QTest::addColumn<QString>("generalText");

    // Each row gives one value with its expected text in all four forms; dateRoundTrip then parses
    // every text back, so each form must carry enough to rebuild the value.
    QTest::newRow("single-digit month and day")
        << QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7))
        << "2024-3-5" << "2024年3月5日" << "9:05:07" << "2024-3-5 9:05:07";
    QTest::newRow("two-digit month and day, afternoon")
        << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59))
        << "2023-12-31" << "2023年12月31日" << "23:59:59" << "2023-12-31 23:59:59";
    // At exactly midnight the general form drops the time, and parsing the bare date must still
    // give back the midnight value.
    QTest::newRow("midnight has no time in the general form")
        << QDateTime(QDate(2024, 2, 29), QTime(0, 0))
        << "2024-2-29" << "2024年2月29日" << "0:00:00" << "2024-2-29";
}

void FormatsTest::dateRoundTrip()
{
    QFETCH(QDateTime, value);
    QFETCH(QString, shortText);
    QFETCH(QString, longText);
    QFETCH(QString, timeText);
    QFETCH(QString, generalText);

    QCOMPARE(formatShortDate(value.date()), shortText);
    QCOMPARE(formatLongDate(value.date()), longText);
    QCOMPARE(formatTime(value.time()), timeText);
    QCOMPARE(formatGeneralDate(value), generalText);

    QCOMPARE(parseShortDate(shortText), value.date());
    QCOMPARE(parseLongDate(longText), value.date());
    QCOMPARE(parseTime(timeText), value.time());
    QCOMPARE(parseDateTime(generalText), value);
}

void FormatsTest::parseRefuses_data()
{
    QTest::addColumn<QString>("text");
    // Each row must be refused by both the date-only and the date-and-time parser; the rows cover
    // impossible calendar dates, out-of-range clock fields, missing or non-numeric parts, trailing
    // characters and mixed separators.
    QTest::newRow("february 30") << "2024-2-30";
    QTest::newRow("month 13") << "2024-13-1";
    QTest::newRow("common-year leap day") << "2023-2-29";
    QTest::newRow("empty") << "";
    QTest::newRow("two parts") << "2024-3";
    QTest::newRow("letters") << "2024-a-1";
    // Hour 24 is refused even with zero minutes and seconds, so midnight can only be written as
    // 0:00.
    QTest::newRow("hour 24") << "2024-3-5 24:00:00";
    QTest::newRow("minute 60") << "2024-3-5 9:60";
    QTest::newRow("trailing text") << "2024-3-5x";
    QTest::newRow("mixed separators") << "2024-3/5";
}

void FormatsTest::parseRefuses()
{
    QFETCH(QString, text);
    // Refusal is checked through isValid on the returned value.
    QVERIFY(!parseShortDate(text).isValid());
    QVERIFY(!parseDateTime(text).isValid());
}

void FormatsTest::parseTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");

    // parseDateTime accepts more than the program writes: leading zeros, slashes, the long form,
    // times with or without seconds and blanks around the text; a date alone gives midnight.
    QTest::newRow("short date") << "2024-3-5" << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    QTest::newRow("leading zeros") << "2024-03-05" << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    // Slashes alone are accepted, while parseRefuses shows that one text mixing '-' and '/' is
    // refused.
    QTest::newRow("slashes") << "2024/3/5" << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    QTest::newRow("long date") << "2024年3月5日" << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    QTest::newRow("with hours and minutes") << "2024-3-5 14:30"
                                            << QDateTime(QDate(2024, 3, 5), QTime(14, 30));
    QTest::newRow("long date with time") << "2024年3月5日 8:01:02"
                                         << QDateTime(QDate(2024, 3, 5), QTime(8, 1, 2));
    QTest::newRow("surrounding blanks") << "  2024-3-5  " << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
}

void FormatsTest::parseTyped()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    QCOMPARE(parseDateTime(text), expected);
}

void FormatsTest::numberFormats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("fmt");
    QTest::addColumn<QString>("expected");

    QTest::newRow("two decimals") << QVariant(1500) << "0.00" << "1500.00";
    // The double nearest 2.675 lies slightly below it, so plain binary rounding would give 2.67;
    // expecting 2.68 means format treats it as an exact half and rounds away from zero.
    QTest::newRow("two decimals rounds half away") << QVariant(2.675) << "0.00" << "2.68";
    QTest::newRow("whole rounds half away") << QVariant(2.5) << "0" << "3";
    // -2.5 gives -3: halves round away from zero, not toward positive infinity.
    QTest::newRow("negative whole half") << QVariant(-2.5) << "0" << "-3";
    QTest::newRow("thousands") << QVariant(1234567.891) << "#,##0.00" << "1,234,567.89";
    // 999.5 rounds to 1000 before the separators are placed, giving 1,000.
    QTest::newRow("thousands small") << QVariant(999.5) << "#,##0" << "1,000";
    QTest::newRow("thousands negative") << QVariant(-1234.5) << "#,##0.00" << "-1,234.50";
    // A % multiplies by 100 before rounding: 0.256 becomes 25.6, shown as 26%.
    QTest::newRow("percent") << QVariant(0.256) << "0%" << "26%";
    QTest::newRow("percent with decimals") << QVariant(0.5) << "0.00%" << "50.00%";
    QTest::newRow("leading zero kept by 0") << QVariant(0.5) << "0.00" << "0.50";
    // '#' shows a digit only where it is significant, so the zero before the point vanishes, while
    // '0' in the row above keeps it.
    QTest::newRow("hash drops the zero") << QVariant(0.5) << "#.00" << ".50";
    QTest::newRow("optional decimals") << QVariant(1.5) << "0.##" << "1.5";
    // With only '#' after the point and no significant decimals, the point itself still stays,
    // giving "2.".
    QTest::newRow("optional decimals all zero") << QVariant(2) << "0.##" << "2.";
    QTest::newRow("zero padded serial") << QVariant(15) << "00000" << "00015";
    // Zero placeholders set a minimum width only; more digits than placeholders are all shown.
    QTest::newRow("zero padded too long") << QVariant(1234567) << "00000" << "1234567";
    QTest::newRow("nine-digit case number") << QVariant(202400015) << "000000000" << "202400015";
    QTest::newRow("hash then zero") << QVariant(7) << "####0" << "7";
    QTest::newRow("hash of zero is empty") << QVariant(0) << "#" << "";
    QTest::newRow("literal suffix") << QVariant(3000) << "0元" << "3000元";
    QTest::newRow("quoted literal") << QVariant(3) << "0\" 辆\"" << "3 辆";
    // Double quotes and a backslash make text literal, so the escaped # is printed instead of
    // taken as a digit placeholder.
    QTest::newRow("escaped literal") << QVariant(3) << "\\#0" << "#3";
    // Sections split by ';' serve positive, negative, zero and null values in that order; the
    // negative section gets the absolute value, so -5 under (0) reads (5).
    QTest::newRow("negative section") << QVariant(-5) << "0;(0)" << "(5)";
    QTest::newRow("zero section") << QVariant(0) << "0.00;-0.00;无" << "无";
    QTest::newRow("null section") << QVariant() << "0;-0;零;空" << "空";
    // -0.001 rounds to 0.00 at two decimals, and a result that rounds to zero carries no minus
    // sign.
    QTest::newRow("tiny negative shows no sign") << QVariant(-0.001) << "0.00" << "0.00";
    // A comma after the last digit placeholder divides by 1000: 1234567 becomes 1234.567, rounded
    // to 1235.
    QTest::newRow("scaling comma") << QVariant(1234567) << "0," << "1235";
    // 12345 is 1.2345 times ten to the fourth; two decimals give 1.23 and the exponent is padded
    // to two digits, E+04, while the next row gives 0.00012 as 1.2E-04.
    QTest::newRow("scientific") << QVariant(12345) << "0.00E+00" << "1.23E+04";
    QTest::newRow("scientific small") << QVariant(0.00012) << "0.0E-00" << "1.2E-04";
    // Text that reads as a number is formatted as that number, but under an empty format text
    // keeps its leading zeros, and other text passes through unchanged.
    QTest::newRow("numeric text") << QVariant(QStringLiteral("1500")) << "0.00" << "1500.00";
    QTest::newRow("text under an empty format keeps its zeros")
        << QVariant(QStringLiteral("00015")) << "" << "00015";
    QTest::newRow("other text unchanged") << QVariant(QStringLiteral("张三")) << "0.00" << "张三";
    QTest::newRow("null") << QVariant() << "0.00" << "";
    // An empty format gives the general form: the shortest decimal text, with no trailing zeros or
    // point.
    QTest::newRow("empty format is the general form") << QVariant(0.5) << "" << "0.5";
    QTest::newRow("empty format whole") << QVariant(1500.0) << "" << "1500";
    // Named formats match without regard to case: Fixed gives two decimals, Standard adds
    // thousands separators, and Percent multiplies by 100 and keeps two decimals.
    QTest::newRow("General Number") << QVariant(1234567.5) << "General Number" << "1234567.5";
    QTest::newRow("Fixed") << QVariant(1234.567) << "Fixed" << "1234.57";
    QTest::newRow("Standard") << QVariant(1234.567) << "Standard" << "1,234.57";
    QTest::newRow("Percent") << QVariant(0.1234) << "Percent" << "12.34%";
    QTest::newRow("named formats ignore case") << QVariant(2) << "fixed" << "2.00";
    QTest::newRow("Yes/No") << QVariant(0) << "Yes/No" << "No";
}

void FormatsTest::numberFormats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, fmt);
    QFETCH(QString, expected);
    QCOMPARE(format(value, fmt), expected);
}

void FormatsTest::dateFormats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("fmt");
    QTest::addColumn<QString>("expected");

    // t has single-digit month, day, hour, minute and second so padding shows; pm is an afternoon
    // time for the 12- and 24-hour cases.
    const QDateTime t(QDate(2024, 3, 5), QTime(9, 7, 8));
    const QDateTime pm(QDate(2024, 11, 25), QTime(14, 30, 0));

    QTest::newRow("iso style") << QVariant(t) << "yyyy-mm-dd" << "2024-03-05";
    // m and mm mean month unless they follow an hour token or come before seconds, where they mean
    // minutes; capital M is read the same as m.
    QTest::newRow("m is month here") << QVariant(t) << "yyyy年m月d日" << "2024年3月5日";
    QTest::newRow("capital M is the same") << QVariant(t) << "yyyy年M月d日" << "2024年3月5日";
    QTest::newRow("mm after HH is minutes") << QVariant(t) << "yyyy年M月d日HH时mm分" << "2024年3月5日09时07分";
    QTest::newRow("m after H is minutes") << QVariant(t) << "yyyy年M月d日H时m分" << "2024年3月5日9时7分";
    QTest::newRow("m before s is minutes") << QVariant(t) << "m:ss" << "7:08";
    QTest::newRow("afternoon hour") << QVariant(pm) << "yyyy年m月d日H时mm分" << "2024年11月25日14时30分";
    // h gives the 24-hour hour unless AM/PM or a/p appears, which switches to the 12-hour clock:
    // 14:30 gives 2:30 PM.
    QTest::newRow("hour alone") << QVariant(pm) << "h" << "14";
    QTest::newRow("minute by n") << QVariant(t) << "n" << "7";
    QTest::newRow("twelve-hour clock") << QVariant(pm) << "h:nn AM/PM" << "2:30 PM";
    QTest::newRow("a/p") << QVariant(t) << "h a/p" << "9 a";
    // '/' is the date separator and prints as '-', the separator of the program's short date.
    QTest::newRow("slash is the date separator") << QVariant(t) << "yyyy/m/d" << "2024-3-5";
    QTest::newRow("two-digit year") << QVariant(t) << "yy.mm" << "24.03";
    // ddddd and dddddd stand for the program's short and long date, and ttttt for its long time.
    QTest::newRow("short and long date tokens") << QVariant(t) << "ddddd|dddddd" << "2024-3-5|2024年3月5日";
    QTest::newRow("long time token") << QVariant(t) << "ttttt" << "9:07:08";
    QTest::newRow("weekday name") << QVariant(t) << "dddd" << "星期二";
    // q is the quarter and y the day of the year: March 5, 2024 is day 31 + 29 + 5 = 65, in
    // quarter 1.
    QTest::newRow("quarter and day of year") << QVariant(t) << "q-y" << "1-65";
    QTest::newRow("quoted letters stay") << QVariant(t) << "\"day\" d" << "day 5";
    QTest::newRow("QDate value") << QVariant(QDate(2024, 2, 29)) << "yyyy-mm-dd" << "2024-02-29";
    // A text value is parsed as a date before it is formatted.
    QTest::newRow("date text value") << QVariant(QStringLiteral("2024-3-5")) << "yyyy年m月d日" << "2024年3月5日";
    QTest::newRow("empty format: general date") << QVariant(t) << "" << "2024-3-5 9:07:08";
    QTest::newRow("empty format: midnight") << QVariant(QDate(2024, 3, 5)) << "" << "2024-3-5";
    QTest::newRow("General Date") << QVariant(t) << "General Date" << "2024-3-5 9:07:08";
    QTest::newRow("Long Date") << QVariant(t) << "Long Date" << "2024年3月5日";
    QTest::newRow("Short Date") << QVariant(t) << "Short Date" << "2024-3-5";
    QTest::newRow("Long Time") << QVariant(t) << "Long Time" << "9:07:08";
    // Short Time pads the hour to two digits and drops seconds, unlike Long Time.
    QTest::newRow("Short Time") << QVariant(t) << "Short Time" << "09:07";
    QTest::newRow("time only value") << QVariant(QTime(14, 5, 0)) << "" << "14:05:00";
    // A number under a format with date tokens is read as a serial: 45356.5 is noon on 2024-3-5.
    QTest::newRow("number as date") << QVariant(45356.5) << "yyyy-m-d h:nn" << "2024-3-5 12:00";
    // In the other direction, a date under a number format becomes its serial, 45356 for 2024-3-5.
    QTest::newRow("date under a number format") << QVariant(QDate(2024, 3, 5)) << "0" << "45356";
}

void FormatsTest::dateFormats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, fmt);
    QFETCH(QString, expected);
    QCOMPARE(format(value, fmt), expected);
}

void FormatsTest::serials_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<double>("serial");

    // Serials count days from 1899-12-30, with the fraction giving the time of day.
    QTest::newRow("epoch") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
    QTest::newRow("a day in 2024") << QDateTime(QDate(2024, 3, 5), QTime(0, 0)) << 45356.0;
    QTest::newRow("noon") << QDateTime(QDate(2024, 3, 5), QTime(12, 0)) << 45356.5;
    // Before the epoch the fraction takes the day's sign instead of counting forward: day -1 at a
    // quarter day gives -1.25, not -0.75.
    QTest::newRow("before the epoch, six in the morning")
        << QDateTime(QDate(1899, 12, 29), QTime(6, 0)) << -1.25;
}

void FormatsTest::serials()
{
    QFETCH(QDateTime, date);
    QFETCH(double, serial);
    QCOMPARE(dateToSerial(date), serial);
    // Conversion is checked both ways, so each serial must map back to exactly the same date and
    // time.
    QCOMPARE(serialToDate(serial), date);
}

TV_REGISTER_TEST(FormatsTest)
#include "tst_formats.moc"
