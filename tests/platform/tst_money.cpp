/*
 * Tests for Money, an exact amount stored as whole units where 10000 units make one (1234 is
 * 12340000 units). The tests cover reading text with rounding at the fifth decimal, showing
 * amounts, exact sums and division, converting stored variants, and throwing when a value does not
 * fit. Each display row is also read back from its own text to check the round trip.
 */
#include "common/testregistry.h"
#include "platform/money.h"

#include <QTest>
#include <stdexcept>

using namespace tv;

class MoneyTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a text, whether it is accepted, and the units expected when it is.
    void fromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qlonglong>("units");
        // 1234 whole is 1234 times 10000, which is 12340000 units.
        QTest::newRow("whole") << "1234" << true << 12340000LL;
        QTest::newRow("decimals") << " 1234.56 " << true << 12345600LL;
        QTest::newRow("point first") << ".5" << true << 5000LL;
        QTest::newRow("point last") << "7." << true << 70000LL;
        QTest::newRow("negative") << "-0.25" << true << -2500LL;
        QTest::newRow("plus") << "+3" << true << 30000LL;
        // 0.00005 is half a unit. Half goes to the even neighbour, 0.
        QTest::newRow("fifth decimal half to even, down") << "0.00005" << true << 0LL;
        // 0.00015 is 1.5 units. Half goes to the even neighbour, 2.
        QTest::newRow("fifth decimal half to even, up") << "0.00015" << true << 2LL;
        QTest::newRow("beyond half rounds up") << "0.000051" << true << 1LL;
        // -0.00007 is -0.7 units. That is beyond half, so it rounds to -1.
        QTest::newRow("negative rounds away") << "-0.00007" << true << -1LL;
        QTest::newRow("empty") << "" << false << 0LL;
        QTest::newRow("blank") << "  " << false << 0LL;
        QTest::newRow("point only") << "." << false << 0LL;
        QTest::newRow("two points") << "1.2.3" << false << 0LL;
        QTest::newRow("letters") << "12元" << false << 0LL;
        // Only a sign, digits and one point are accepted. Commas, letters and exponents are
        // refused.
        QTest::newRow("thousands separator") << "1,000" << false << 0LL;
        QTest::newRow("exponent") << "1e5" << false << 0LL;
    }
    // fromText returns an empty optional for refused text, so units are read only when the text is
    // valid.
    void fromText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qlonglong, units);
        const std::optional<Money> m = Money::fromText(text);
        QCOMPARE(m.has_value(), valid);
        // units() is read only when a value is expected, because the optional is empty otherwise.
        if (valid)
            QCOMPARE(m->units(), units);
    }

    // Each row gives units, the plain text with no trailing zeros, and the text at two places.
    void showsAmounts_data()
    {
        QTest::addColumn<qlonglong>("units");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("twoPlaces");
        QTest::newRow("zero") << 0LL << "0" << "0.00";
        QTest::newRow("half") << 5000LL << "0.5" << "0.50";
        QTest::newRow("whole") << 12340000LL << "1234" << "1234.00";
        QTest::newRow("cents") << 12345600LL << "1234.56" << "1234.56";
        // 1.2345 at two places leaves 45 hundredths of a cent, under half, so it shows 1.23.
        QTest::newRow("rounds half to even") << 12345LL << "1.2345" << "1.23";
        // 1.2355 at two places leaves 55 hundredths of a cent, over half, so it shows 1.24.
        QTest::newRow("rounds up") << 12355LL << "1.2355" << "1.24";
        QTest::newRow("negative") << -2500LL << "-0.25" << "-0.25";
        // -0.0001 rounds to zero at two places. The replace below lets either sign of zero match
        // 0.00.
        QTest::newRow("tiny negative") << -1LL << "-0.0001" << "0.00";
        QTest::newRow("large, no exponent") << 1234567890123400LL << "123456789012.34" << "123456789012.34";
    }
    void showsAmounts()
    {
        QFETCH(qlonglong, units);
        QFETCH(QString, plain);
        QFETCH(QString, twoPlaces);
        const Money m = Money::fromUnits(units);
        QCOMPARE(m.toString(), plain);
        // toFixed returns a QString, and replace changes that copy, not m.
        QCOMPARE(m.toFixed(2).replace(QLatin1String("-0.00"), QLatin1String("0.00")), twoPlaces);
        // Reading the plain text back must give the same units.
        QCOMPARE(Money::fromText(m.toString())->units(), units);
    }

    // Sums of many cents stay exact where doubles drift.
    void arithmeticIsExact()
    {
        // A default Money is taken as zero, which is where the sum starts.
        Money sum;
        double drift = 0;
        for (int i = 0; i < 1000; ++i) {
            sum += *Money::fromText(QStringLiteral("0.1"));
            drift += 0.1;
        }
        // A thousand 0.1 steps add up to exactly 100, while the double sum does not.
        QCOMPARE(sum, Money::fromWhole(100));
        QVERIFY(drift != 100.0);
        QCOMPARE((Money::fromWhole(10) - *Money::fromText(QStringLiteral("0.01"))).toString(),
                 QStringLiteral("9.99"));
        // 100 / 3 is 1000000 / 3 units, about 333333.3, which shows as 33.3333.
        QCOMPARE(Money::fromWhole(100).dividedBy(3).toString(), QStringLiteral("33.3333"));
        QCOMPARE(Money::fromUnits(5).dividedBy(2).units(), 2LL);    // 2.5 -> 2
        QCOMPARE(Money::fromUnits(15).dividedBy(2).units(), 8LL);   // 7.5 -> 8
        QCOMPARE(Money::fromUnits(-15).dividedBy(2).units(), -8LL);
        QCOMPARE(Money::fromWhole(3).times(4), Money::fromWhole(12));
        QVERIFY(Money::fromWhole(1) < *Money::fromText(QStringLiteral("1.0001")));
    }

    // A stored CURRENCY value comes back as the amount that was written.
    void storedForms()
    {
        // A Null variant and an empty string both give no amount.
        QVERIFY(!Money::fromVariant(QVariant()).has_value());
        QVERIFY(!Money::fromVariant(QString()).has_value());
        QCOMPARE(Money::fromVariant(1234.56)->toString(), QStringLiteral("1234.56"));
        QCOMPARE(Money::fromVariant(7)->toString(), QStringLiteral("7"));
        QCOMPARE(Money::fromVariant(QStringLiteral("0.5"))->units(), 5000LL);
        const Money big = *Money::fromText(QStringLiteral("987654321.1234"));
        // A large amount survives toVariant and fromVariant without losing any units.
        QCOMPARE(Money::fromVariant(big.toVariant()), big);
    }

    // Overflow throws std::overflow_error and division by zero throws std::domain_error, so no
    // value wraps around.
    void overflowIsRefused()
    {
        // 1e15 whole would be 1e19 units, which is past the largest qlonglong (about 9.22e18).
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, Money::fromDouble(1e15));
        QVERIFY_THROWS_EXCEPTION(std::overflow_error,
                                 Money::fromText(QStringLiteral("99999999999999999999")));
        // 9e14 whole is 9e18 units, which still fits. Doubling it does not.
        const Money big = Money::fromDouble(900000000000000.0);
        // big + big would be 1.8e19 units and big times 20 would be 1.8e20, so both throw.
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, big + big);
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, (-big) - big);
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, big.times(20));
        QVERIFY_THROWS_EXCEPTION(std::domain_error, big.dividedBy(0));
    }
};

TV_REGISTER_TEST(MoneyTest)
#include "tst_money.moc"
