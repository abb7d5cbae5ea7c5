/*
 * Tests for line breaks in multi-line text. storedLines writes every break as CR LF and plainLines
 * turns stored text back into LF breaks. setStoredText and storedTextOf put stored text into
 * several kinds of edit widget and read it back unchanged. A key test in a window with
 * installEnterMovesFocus checks that Tab and Shift+Tab leave a MultiLineBox while Enter stays in
 * it and adds a line break.
 */
#include "common/testregistry.h"
#include "platform/entermovesfocus.h"
#include "platform/multilinetext.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace tv;

class MultiLineTextTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives plain text, its stored form, and the plain form of that stored text.
    void lineBreaks_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("plainAgain");
        QTest::newRow("none") << "一行" << "一行" << "一行";
        // Each LF becomes CR LF in the stored form and goes back to LF.
        QTest::newRow("LF") << "甲\n乙\n" << "甲\r\n乙\r\n" << "甲\n乙\n";
        QTest::newRow("CR LF kept") << "甲\r\n乙" << "甲\r\n乙" << "甲\n乙";
        // A lone CR counts as a break too and is stored as CR LF.
        QTest::newRow("lone CR") << "甲\r乙" << "甲\r\n乙" << "甲\n乙";
        QTest::newRow("blank lines") << "\n\n甲" << "\r\n\r\n甲" << "\n\n甲";
        // The first CR stands alone, so it becomes a break of its own. The CR LF after it is the
        // second break, giving two line breaks in all.
        QTest::newRow("CR CR LF") << "甲\r\r\n乙" << "甲\r\n\r\n乙" << "甲\n\n乙";
        QTest::newRow("other blanks kept") << "\t甲　乙 " << "\t甲　乙 " << "\t甲　乙 ";
    }
    // The last compare checks that storing the plain form of stored text gives the stored text
    // again.
    void lineBreaks()
    {
        QFETCH(QString, plain);
        QFETCH(QString, stored);
        QFETCH(QString, plainAgain);
        QCOMPARE(storedLines(plain), stored);
        QCOMPARE(plainLines(stored), plainAgain);
        // The stored form survives one trip to plain text and back.
        QCOMPARE(storedLines(plainLines(stored)), stored);
    }

    // Every kind of box shows a stored text and gives it back unchanged.
    void boxesKeepTheStoredForm()
    {
        const QString stored = QStringLiteral("第一行\r\n第二行\r\n");
        // MultiLineBox shows LF breaks to the user but gives the CR LF form back through
        // storedText.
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
        // A widget of a type the helpers do not handle reads as an empty string.
        QWidget other;
        QCOMPARE(storedTextOf(&other), QString());
    }

    // A keyboard officer walks on with Tab and back with Shift+Tab through a
    // multi-line box as through any box, whatever it holds (a tab stored
    // long ago stays); Enter still breaks the line, where the windows make
    // Enter move on elsewhere.
    void keysInTheBox_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focusTo");
        QTest::addColumn<QString>("stored");
        const QString kept = QStringLiteral("问：\t你叫什么名字？\r\n答：张三");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << "after" << kept;
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "before" << kept;
        QTest::newRow("Shift+Tab as Tab with Shift")
            << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << "before" << kept;
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << "box"
                               << kept + QStringLiteral("\r\n");
    }
    // The window holds a line edit, the box and another line edit, in that order. The object name
    // of the focused widget tells where focus went.
    void keysInTheBox()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focusTo);
        QFETCH(QString, stored);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QLineEdit(&window);
        before->setObjectName(QStringLiteral("before"));
        auto *box = new MultiLineBox(&window);
        box->setObjectName(QStringLiteral("box"));
        auto *after = new QLineEdit(&window);
        after->setObjectName(QStringLiteral("after"));
        for (QWidget *w : {static_cast<QWidget *>(before), static_cast<QWidget *>(box),
                           static_cast<QWidget *>(after)})
            layout->addWidget(w);
        // The Enter-moves-focus filter is installed so the test checks that the box still keeps
        // Enter for itself.
        installEnterMovesFocus(&window);
        // The text is set here, not from the row, and the row's stored column is what it must be
        // after the key.
        box->setStoredText(QStringLiteral("问：\t你叫什么名字？\r\n答：张三"));
        window.show();
        // The window must be active before setFocus can take effect and before key clicks reach
        // the box.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The cursor is put at the end so that Enter adds its break after the last line.
        box->setFocus(Qt::TabFocusReason);
        box->moveCursor(QTextCursor::End);
        QVERIFY(QTest::qWaitFor([box] { return box->hasFocus(); }, 1000));

        // Tab and Shift+Tab move focus without inserting a tab. Enter adds CR LF at the end of the
        // stored text.
        QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget()->objectName(), focusTo);
        // After Tab or Shift+Tab, the stored text still holds its old tab character unchanged.
        QCOMPARE(box->storedText(), stored);
    }
};

TV_REGISTER_TEST(MultiLineTextTest)
#include "tst_multilinetext.moc"
