#include "common/testregistry.h"
#include "platform/multilinetext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

using namespace tv;

class MultiLineTextTest : public QObject {
    Q_OBJECT
private slots:
    void lineBreaks_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("plainAgain");
        QTest::newRow("none") << "一行" << "一行" << "一行";
        QTest::newRow("LF") << "甲\n乙\n" << "甲\r\n乙\r\n" << "甲\n乙\n";
        QTest::newRow("CR LF kept") << "甲\r\n乙" << "甲\r\n乙" << "甲\n乙";
        QTest::newRow("lone CR") << "甲\r乙" << "甲\r\n乙" << "甲\n乙";
        QTest::newRow("blank lines") << "\n\n甲" << "\r\n\r\n甲" << "\n\n甲";
        QTest::newRow("CR CR LF") << "甲\r\r\n乙" << "甲\r\n\r\n乙" << "甲\n\n乙";
        QTest::newRow("other blanks kept") << "\t甲　乙 " << "\t甲　乙 " << "\t甲　乙 ";
    }
    void lineBreaks()
    {
        QFETCH(QString, plain);
        QFETCH(QString, stored);
        QFETCH(QString, plainAgain);
        QCOMPARE(storedLines(plain), stored);
        QCOMPARE(plainLines(stored), plainAgain);
        QCOMPARE(storedLines(plainLines(stored)), stored);
    }

    // Every kind of box shows a stored text and gives it back unchanged.
    void boxesKeepTheStoredForm()
    {
        const QString stored = QStringLiteral("第一行\r\n第二行\r\n");
        MultiLineBox box;
        box.setStoredText(stored);
        QCOMPARE(box.toPlainText(), QStringLiteral("第一行\n第二行\n"));
        QCOMPARE(box.storedText(), stored);
        QCOMPARE(storedTextOf(&box), stored);

        QTextEdit rich;
        setStoredText(&rich, stored);
        QCOMPARE(storedTextOf(&rich), stored);
        QPlainTextEdit plain;
        setStoredText(&plain, stored);
        QCOMPARE(plain.toPlainText(), QStringLiteral("第一行\n第二行\n"));
        QCOMPARE(storedTextOf(&plain), stored);

        QLineEdit line;
        setStoredText(&line, QStringLiteral("单行"));
        QCOMPARE(storedTextOf(&line), QStringLiteral("单行"));
        QComboBox combo;
        combo.setEditable(true);
        setStoredText(&combo, QStringLiteral("选项"));
        QCOMPARE(storedTextOf(&combo), QStringLiteral("选项"));
        QWidget other;
        QCOMPARE(storedTextOf(&other), QString());
    }
};

TV_REGISTER_TEST(MultiLineTextTest)
#include "tst_multilinetext.moc"
