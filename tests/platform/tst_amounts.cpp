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
    void amountBoxes_data()
    {
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("full-width") << 5000.0 << QStringLiteral("２０００") << true;
        QTest::newRow("full-width above") << 1999.0 << QStringLiteral("２０００") << false;
        QTest::newRow("separators read whole") << 1999.0 << QStringLiteral("2,000") << false;
        QTest::newRow("separators inside") << 5000.0 << QStringLiteral("2,000元") << true;
        QTest::newRow("chinese numerals") << 5000.0 << QStringLiteral("一千") << false;
        QTest::newRow("20 digits") << kLargestAmount << QStringLiteral("12345678901234567890") << false;
        QTest::newRow("largest") << kLargestAmount << QStringLiteral("922,337,203,685,477") << true;
    }
    void amountBoxes()
    {
        QFETCH(double, maximum);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        const NumberLimit limit{QStringLiteral("Text3(11)"), QStringLiteral("第一违法罚款"), 0, maximum, true, true};
        const auto refusal = numberRefusal(limit, typed);
        QCOMPARE(!refusal.has_value(), accepted);
        if (refusal)
            QVERIFY2(refusal->startsWith(QStringLiteral("《第一违法罚款》必须是0至")), qPrintable(*refusal));
        // What the save stores is what was checked.
        if (accepted)
            QVERIFY(leadingAmountOf(typed).has_value());
    }

    void leadingAmounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("amount");   // empty: no amount
        QTest::newRow("full-width point") << QStringLiteral("１２．５元") << QStringLiteral("12.5");
        QTest::newRow("groups") << QStringLiteral("1,234,567") << QStringLiteral("1234567");
        QTest::newRow("chinese comma between digits") << QStringLiteral("2，000") << QStringLiteral("2000");
        QTest::newRow("chinese numerals") << QStringLiteral("一千元") << QString();
        QTest::newRow("20 digits") << QStringLiteral("12345678901234567890") << QString();
        QTest::newRow("16 digits exact") << QStringLiteral("12345678902234.56") << QStringLiteral("12345678902234.56");
    }
    void leadingAmounts()
    {
        QFETCH(QString, text);
        QFETCH(QString, amount);
        const std::optional<Money> m = leadingAmountOf(text);
        QCOMPARE(m ? m->toString() : QString(), amount);
    }

    // A currency column holds the double nearest to the amount; reading it
    // back gives the amount again, every digit of it.
    void largeAmountThroughCurrencyColumn()
    {
        QTemporaryDir dir;
        Connection db;
        db.open(dir.filePath(QStringLiteral("a.mdb")));
        db.execute(QStringLiteral("CREATE TABLE t (a CURRENCY)"));
        for (const char *typed : {"12345678902234.56", "1234567890123.45", "123456789012.3456", "0.0001"}) {
            const Money m = *Money::fromText(QString::fromLatin1(typed));
            db.execute(QStringLiteral("DELETE FROM t"));
            db.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {m.toVariant()});
            QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT a FROM t")))->toString(),
                     QString::fromLatin1(typed));
        }
    }

    // Full-width digits go into a number box as ASCII, whether typed or sent
    // by an input method (pasting: WidgetsTest::digitBoxPaste).
    void digitBoxTakesFullWidth()
    {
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
