// Window conventions: twips, Enter as Tab, number boxes, hidden panels and
// control arrays.
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "platform/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

using namespace tv;

namespace {

// Line edits with a disabled one, a hidden one and a multi-line box among
// them, in tab order: a, [disabled], b, [hidden], memo, c.
struct FocusWindow {
    QWidget window;
    QLineEdit *a, *disabled, *b, *hidden, *c;
    QTextEdit *memo;

    FocusWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        a = new QLineEdit(&window);
        disabled = new QLineEdit(&window);
        disabled->setEnabled(false);
        b = new QLineEdit(&window);
        hidden = new QLineEdit(&window);
        memo = new QTextEdit(&window);
        c = new QLineEdit(&window);
        for (QWidget *w : {static_cast<QWidget *>(a), static_cast<QWidget *>(disabled),
                           static_cast<QWidget *>(b), static_cast<QWidget *>(hidden),
                           static_cast<QWidget *>(memo), static_cast<QWidget *>(c)})
            layout->addWidget(w);
        window.show();
        hidden->hide();
    }
};

// Types text key by key; characters beyond ASCII come as key events that
// carry only their text, as an input of another script does.
void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

bool waitForFocus(QWidget *w)
{
    return QTest::qWaitFor([w] { return w->hasFocus(); }, 1000);
}

} // namespace

class WidgetsTest : public QObject {
    Q_OBJECT
private slots:
    void twips_data();
    void twips();
    void enterMovesFocus_data();
    void enterMovesFocus();
    void enterPressesFocusedButton();
    void multiLineEnter();
    void unwatchedAndLaterBoxes();
    void focusNextAtTheEndWraps();
    void digitBox_data();
    void digitBox();
    void digitBoxPaste_data();
    void digitBoxPaste();
    void digitBoxInComboBox();
    void hiddenPanel();
    void arrayNames_data();
    void arrayNames();
    void arrayMembers();
};

void WidgetsTest::twips_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("pixels");

    QTest::newRow("one inch at 96") << 1440.0 << 96.0 << 96;
    QTest::newRow("one pixel at 96") << 15.0 << 96.0 << 1;
    QTest::newRow("hidden left at 96") << -10000.0 << 96.0 << -667;
    QTest::newRow("one inch at 120") << 1440.0 << 120.0 << 120;
    QTest::newRow("list column width") << 1005.0 << 96.0 << 67;
}

void WidgetsTest::twips()
{
    QFETCH(double, twips);
    QFETCH(double, dpi);
    QFETCH(int, pixels);
    QCOMPARE(twipsToPixels(twips, dpi), pixels);
    // Back from pixels: within half a pixel of the twips.
    QVERIFY(qAbs(pixelsToTwips(pixels, dpi) - twips) <= 1440.0 / dpi / 2);
}

void WidgetsTest::enterMovesFocus_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void WidgetsTest::enterMovesFocus()
{
    QFETCH(int, key);
    FocusWindow f;
    installEnterMovesFocus(&f.window);
    f.a->setFocus();
    QVERIFY(waitForFocus(f.a));

    // Disabled and hidden boxes are passed over.
    QTest::keyClick(f.a, Qt::Key(key));
    QVERIFY(f.b->hasFocus());
    QTest::keyClick(f.b, Qt::Key(key));
    QVERIFY(f.memo->hasFocus());
    QVERIFY(f.a->text().isEmpty());

    // Ctrl+Enter is left to the box.
    f.c->setFocus();
    QVERIFY(waitForFocus(f.c));
    QTest::keyClick(f.c, Qt::Key(key), Qt::ControlModifier);
    QVERIFY(f.c->hasFocus());
}

void WidgetsTest::multiLineEnter()
{
    {
        FocusWindow f;
        installEnterMovesFocus(&f.window); // multi-line boxes keep their new lines
        f.memo->setFocus();
        QVERIFY(waitForFocus(f.memo));
        typeText(f.memo, QStringLiteral("一"));
        QTest::keyClick(f.memo, Qt::Key_Return);
        typeText(f.memo, QStringLiteral("二"));
        QVERIFY(f.memo->hasFocus());
        QCOMPARE(f.memo->toPlainText(), QStringLiteral("一\n二"));
    }
    {
        FocusWindow f;
        installEnterMovesFocus(&f.window, MultiLineEnter::MovesFocus);
        f.memo->setFocus();
        QVERIFY(waitForFocus(f.memo));
        QTest::keyClick(f.memo, Qt::Key_Return);
        QVERIFY(f.c->hasFocus());
        QVERIFY(f.memo->toPlainText().isEmpty());
    }
}

void WidgetsTest::unwatchedAndLaterBoxes()
{
    FocusWindow f;
    EnterMovesFocus *filter = installEnterMovesFocus(&f.window);

    // A box that handles Enter itself keeps it.
    filter->unwatch(f.b);
    f.b->setFocus();
    QVERIFY(waitForFocus(f.b));
    QTest::keyClick(f.b, Qt::Key_Return);
    QVERIFY(f.b->hasFocus());

    // A box added after installing is watched once watchAll runs again.
    auto *later = new QLineEdit(&f.window);
    f.window.layout()->addWidget(later);
    later->show();
    filter->watchAll(&f.window);
    later->setFocus();
    QVERIFY(waitForFocus(later));
    QTest::keyClick(later, Qt::Key_Return);
    QVERIFY(!later->hasFocus());
    // watchAll also watched b again.
    f.b->setFocus();
    QVERIFY(waitForFocus(f.b));
    QTest::keyClick(f.b, Qt::Key_Return);
    QVERIFY(f.memo->hasFocus());
}

void WidgetsTest::enterPressesFocusedButton()
{
    FocusWindow f;
    auto *ok = new QPushButton(QStringLiteral("确定(&D)"), &f.window);
    f.window.layout()->addWidget(ok);
    ok->show();
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&clicks] { ++clicks; });
    installEnterMovesFocus(&f.window);
    ok->setFocus();
    QVERIFY(waitForFocus(ok));
    QTest::keyClick(ok, Qt::Key_Return);
    QCOMPARE(clicks, 1);
    QVERIFY(ok->hasFocus());
}

void WidgetsTest::focusNextAtTheEndWraps()
{
    FocusWindow f;
    f.c->setFocus();
    QVERIFY(waitForFocus(f.c));
    QVERIFY(focusNext(f.c));
    QVERIFY(f.a->hasFocus());
    QVERIFY(!focusNext(nullptr));
}

void WidgetsTest::digitBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("digits") << "2024" << "2024";
    QTest::newRow("letters dropped") << "12a3b" << "123";
    QTest::newRow("sign and point dropped") << "-1.5" << "15";
    QTest::newRow("blank dropped") << "1 2" << "12";
    QTest::newRow("chinese dropped") << "3月" << "3";
    QTest::newRow("full-width digits as ASCII") << "１2" << "12";
}

void WidgetsTest::digitBox()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QWidget window;
    auto *edit = new QLineEdit(&window);
    makeDigitsOnly(edit);
    window.show();
    edit->setFocus();
    typeText(edit, typed);
    QCOMPARE(edit->text(), expected);

    // Backspace, cursor keys and Delete still edit.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), expected.chopped(1));
    if (edit->text().size() >= 1) {
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->text(), expected.chopped(1).mid(1));
    }
}

void WidgetsTest::digitBoxPaste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");
    const QString named = QStringLiteral("决定书编号");
    QTest::newRow("digits pasted") << "0315" << named << "70315" << "";
    QTest::newRow("text refused, box named") << "3月15" << named << "7"
                                             << "《决定书编号》只能输入数字，粘贴的“3月15”不是数字，未粘贴！";
    QTest::newRow("full-width digits as ASCII") << "０３１５" << named << "70315" << "";
    QTest::newRow("full-width with text refused") << "０３x" << named << "7"
                                                  << "《决定书编号》只能输入数字，粘贴的“０３x”不是数字，未粘贴！";
    QTest::newRow("white space around dropped") << "\u3000 0315\r\n" << named << "70315" << "";
    QTest::newRow("blank inside refused") << "20270 001" << named << "7"
                                          << "《决定书编号》只能输入数字，粘贴的“20270 001”不是数字，未粘贴！";
    QTest::newRow("box named by its label") << "20270a001" << "" << "7"
                                            << "《终结书编号》只能输入数字，粘贴的“20270a001”不是数字，未粘贴！";
}

void WidgetsTest::digitBoxPaste()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, boxName);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *label = new QLabel(QStringLiteral("终结书编号："), &window);
    auto *edit = new QLineEdit(&window);
    label->setBuddy(edit);
    layout->addWidget(label);
    layout->addWidget(edit);
    makeDigitsOnly(edit, boxName);
    window.show();
    edit->setText(QStringLiteral("7"));
    edit->setFocus();
    QApplication::clipboard()->setText(clipboard);
    if (QApplication::clipboard()->text() != clipboard)
        QSKIP("no clipboard on this platform");
    tvtest::MessageBoxAnswerer answers;
    if (!message.isEmpty())
        answers.answer(QMessageBox::Ok);
    QTest::keySequence(edit, QKeySequence::Paste);
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    QCOMPARE(answers.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(edit->text(), expected);
}

void WidgetsTest::digitBoxInComboBox()
{
    QComboBox combo;
    combo.setEditable(true);
    makeDigitsOnly(&combo);
    combo.show();
    combo.setFocus();
    QTest::keyClicks(combo.lineEdit(), QStringLiteral("1x9"));
    QCOMPARE(combo.currentText(), QStringLiteral("19"));
}

void WidgetsTest::hiddenPanel()
{
    QWidget window;
    window.resize(800, 600);
    auto *panel = new QWidget(&window);
    panel->setGeometry(30, 40, 200, 100);
    window.show();

    hidePanel(panel);
    QCOMPARE(panel->x(), twipsToPixels(kHiddenLeftTwips));
    QCOMPARE(panel->y(), 40);
    QVERIFY(isPanelHidden(panel));
    QVERIFY(panel->geometry().right() < 0); // out of view, not merely moved

    showPanelAt(panel, 1200);
    QCOMPARE(panel->x(), twipsToPixels(1200));
    QVERIFY(panel->isVisible());
    QVERIFY(!isPanelHidden(panel));

    moveTwips(panel, 1440, 720);
    QCOMPARE(leftTwips(panel), pixelsToTwips(twipsToPixels(1440)));
    QCOMPARE(topTwips(panel), pixelsToTwips(twipsToPixels(720)));
}

void WidgetsTest::arrayNames_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("arrayName");

    QTest::newRow("member") << "Text1(3)" << 3 << "Text1";
    QTest::newRow("large index") << "Combo7(175)" << 175 << "Combo7";
    QTest::newRow("index 0") << "SSCommand(0)" << 0 << "SSCommand";
    QTest::newRow("plain name") << "Text1" << -1 << "";
    QTest::newRow("empty index") << "Text1()" << -1 << "";
    QTest::newRow("no name") << "(3)" << -1 << "";
    QTest::newRow("not a number") << "Text1(x)" << -1 << "";
    QTest::newRow("negative") << "Text1(-1)" << -1 << "";
    QTest::newRow("text after") << "Text1(3)a" << -1 << "";
}

void WidgetsTest::arrayNames()
{
    QFETCH(QString, objectName);
    QFETCH(int, index);
    QFETCH(QString, arrayName);
    QString name;
    QCOMPARE(arrayIndexOf(objectName, &name), index);
    if (index >= 0) {
        QCOMPARE(name, arrayName);
        QCOMPARE(arrayMemberName(name, index), objectName);
    }
}

void WidgetsTest::arrayMembers()
{
    QWidget window;
    auto *inner = new QWidget(&window);
    for (int i : {3, 0, 12})
        createArrayMember<QLineEdit>(inner, QStringLiteral("Text1"), i);
    createArrayMember<QLineEdit>(&window, QStringLiteral("Text10"), 1);
    createArrayMember<QComboBox>(&window, QStringLiteral("Combo7"), 175);

    // Found by name and index at any depth, and not confused with Text10.
    QLineEdit *t3 = arrayMember<QLineEdit>(&window, QStringLiteral("Text1"), 3);
    QVERIFY(t3);
    QCOMPARE(t3->objectName(), QStringLiteral("Text1(3)"));
    QCOMPARE(arrayIndex(t3), 3);
    QVERIFY(!findArrayMember<QLineEdit>(&window, QStringLiteral("Text1"), 1));
    QVERIFY(!findArrayMember<QLineEdit>(&window, QStringLiteral("Combo7"), 175)); // wrong class
    QVERIFY(arrayMember<QComboBox>(&window, QStringLiteral("Combo7"), 175));

    const QMap<int, QLineEdit *> all = tv::arrayMembers<QLineEdit>(&window, QStringLiteral("Text1"));
    QCOMPARE(all.keys(), (QList<int>{0, 3, 12}));
    QCOMPARE(all.value(3), t3);
    QCOMPARE(arrayIndex(nullptr), -1);
}

TV_REGISTER_TEST(WidgetsTest)
#include "tst_widgets.moc"
