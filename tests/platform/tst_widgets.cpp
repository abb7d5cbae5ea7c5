// Window conventions: twips, Enter as Tab, number boxes, hidden panels and
// control arrays.
#include "common/dateparts.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "platform/clock.h"
#include "platform/commandbutton.h"
#include "platform/datebox.h"
#include "platform/scrollintoview.h"
#include "platform/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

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

// A case number box showing before, its text selected from selectFrom
// (-1: nothing selected, the cursor at the end).
QLineEdit *caseNumberBox(QWidget &window, const QString &before, int selectFrom)
{
    auto *edit = new QLineEdit(&window);
    makeDigitsOnly(edit, QStringLiteral("事故登记编号"));
    edit->setMaxLength(9);
    window.show();
    edit->setText(before);
    edit->setFocus();
    if (selectFrom >= 0)
        edit->setSelection(selectFrom, int(before.size()) - selectFrom);
    return edit;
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
    void enterPressesACommandButton_data();
    void enterPressesACommandButton();
    void multiLineEnter();
    void unwatchedAndLaterBoxes();
    void focusNextAtTheEndWraps();
    void scrollAreaFollowingTheFocusIsNoTabStop();
    void digitBox_data();
    void digitBox();
    void digitBoxPaste_data();
    void digitBoxPaste();
    void digitBoxTypingPastItsLength_data();
    void digitBoxTypingPastItsLength();
    void digitBoxAsksOncePerVisit();
    void digitBoxReadOnlyTakesNoPaste();
    void digitBoxInputMethodCommit_data();
    void digitBoxInputMethodCommit();
    void digitBoxInComboBox();
    void dateBoxKeys_data();
    void dateBoxKeys();
    void dateBoxClickIntoAPart_data();
    void dateBoxClickIntoAPart();
    void dateBoxHalfTypedPartIsRead_data();
    void dateBoxHalfTypedPartIsRead();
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

// A window's command button reached by Tab is pressed by Enter (either Enter
// key), once, whether or not the window moves on with Enter; Enter in a box
// presses none of them, as they are no default buttons.
void WidgetsTest::enterPressesACommandButton_data()
{
    QTest::addColumn<bool>("enterMovesOn");
    QTest::addColumn<int>("key");
    QTest::newRow("window without Enter moving on") << false << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << false << int(Qt::Key_Enter);
    QTest::newRow("window where Enter moves on") << true << int(Qt::Key_Return);
}

void WidgetsTest::enterPressesACommandButton()
{
    QFETCH(bool, enterMovesOn);
    QFETCH(int, key);
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QLineEdit(&window);
    QPushButton *close = commandButton(QStringLiteral("关闭"), QStringLiteral("SSCommand1"), &window);
    QPushButton *save = commandButton(QStringLiteral("保存"), QStringLiteral("SSCommand2"), &window);
    for (QWidget *w : {static_cast<QWidget *>(box), static_cast<QWidget *>(close), static_cast<QWidget *>(save)})
        layout->addWidget(w);
    QStringList pressed;
    QObject::connect(close, &QPushButton::clicked, [&pressed] { pressed << QStringLiteral("关闭"); });
    QObject::connect(save, &QPushButton::clicked, [&pressed] { pressed << QStringLiteral("保存"); });
    if (enterMovesOn)
        installEnterMovesFocus(&window);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    box->setFocus();
    QTest::keyClick(box, Qt::Key(key));
    QVERIFY(pressed.isEmpty());
    QVERIFY(window.isVisible());
    save->setFocus();
    QVERIFY(waitForFocus(save));
    QTest::keyClick(save, Qt::Key(key));
    QCOMPARE(pressed, QStringList{QStringLiteral("保存")});
    QVERIFY(window.isVisible());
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

// A window whose controls lie in a scroll area that follows the focus (the
// case window, the statistics windows): Tab and Shift+Tab go round the
// controls and never stop on the area itself, which would show no focus.
void WidgetsTest::scrollAreaFollowingTheFocusIsNoTabStop()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *area = new QScrollArea(&window);
    auto *body = new QWidget;
    auto *first = new QLineEdit(body);
    auto *second = new QLineEdit(body);
    second->move(0, 40);
    body->resize(200, 80);
    area->setWidget(body);
    scrollToFocus(area);
    auto *button = new QPushButton(QStringLiteral("关闭"), &window);
    layout->addWidget(area);
    layout->addWidget(button);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    first->setFocus();
    QList<QWidget *> forward;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << QApplication::focusWidget();
    }
    QCOMPARE(forward, (QList<QWidget *>{second, button, first}));
    QList<QWidget *> back;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        back << QApplication::focusWidget();
    }
    QCOMPARE(back, (QList<QWidget *>{button, second, first}));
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
    // The box before the paste: its text, the selection (from -1: none,
    // the cursor at the end) and its length (0: unlimited).
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectFrom");
    QTest::addColumn<int>("maxLength");
    const QString named = QStringLiteral("决定书编号");
    const QString caseBox = QStringLiteral("事故登记编号");
    // A click into a case number selects its serial (the last five digits).
    QTest::newRow("whole number over a selected serial")
        << "202700270" << caseBox << "202700270" << "" << "202700001" << 4 << 9;
    QTest::newRow("whole number, nothing selected")
        << "202700270" << caseBox << "202700270" << "" << "202700001" << -1 << 9;
    QTest::newRow("whole full-width number over a selected serial")
        << "２０２７００２７０" << caseBox << "202700270" << "" << "202700001" << 4 << 9;
    QTest::newRow("a serial over the selected serial")
        << "00270" << caseBox << "202700270" << "" << "202700001" << 4 << 9;
    QTest::newRow("ten digits refused")
        << "2027000270" << caseBox << "202700001"
        << "《事故登记编号》最多只能输入9位数字，粘贴的“2027000270”放不下，未粘贴！" << "202700001" << 4 << 9;
    QTest::newRow("more than the selection takes refused")
        << "002701" << caseBox << "202700001"
        << "《事故登记编号》最多只能输入9位数字，粘贴的“002701”放不下，未粘贴！" << "202700001" << 4 << 9;
    QTest::newRow("into a full box refused")
        << "1" << caseBox << "202700001"
        << "《事故登记编号》最多只能输入9位数字，粘贴的“1”放不下，未粘贴！" << "202700001" << -1 << 9;
    QTest::newRow("digits pasted") << "0315" << named << "70315" << "" << "7" << -1 << 0;
    QTest::newRow("text refused, box named") << "3月15" << named << "7"
                                             << "《决定书编号》只能输入数字，粘贴的“3月15”不是数字，未粘贴！" << "7" << -1 << 0;
    QTest::newRow("full-width digits as ASCII") << "０３１５" << named << "70315" << "" << "7" << -1 << 0;
    QTest::newRow("full-width with text refused") << "０３x" << named << "7"
                                                  << "《决定书编号》只能输入数字，粘贴的“０３x”不是数字，未粘贴！" << "7" << -1 << 0;
    QTest::newRow("white space around dropped") << "\u3000 0315\r\n" << named << "70315" << "" << "7" << -1 << 0;
    QTest::newRow("blank inside refused") << "20270 001" << named << "7"
                                          << "《决定书编号》只能输入数字，粘贴的“20270 001”不是数字，未粘贴！" << "7" << -1 << 0;
    QTest::newRow("box named by its label") << "20270a001" << "" << "7"
                                            << "《终结书编号》只能输入数字，粘贴的“20270a001”不是数字，未粘贴！" << "7" << -1 << 0;
}

void WidgetsTest::digitBoxPaste()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, boxName);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    QFETCH(QString, before);
    QFETCH(int, selectFrom);
    QFETCH(int, maxLength);
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *label = new QLabel(QStringLiteral("终结书编号："), &window);
    auto *edit = new QLineEdit(&window);
    label->setBuddy(edit);
    layout->addWidget(label);
    layout->addWidget(edit);
    makeDigitsOnly(edit, boxName);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    window.show();
    edit->setText(before);
    edit->setFocus();
    if (selectFrom >= 0)
        edit->setSelection(selectFrom, int(before.size()) - selectFrom);
    else
        edit->end(false); // the caret after the digits, as left by typing them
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

// A box of limited length never cuts what is typed: a digit that would not
// fit is refused, with a message for the first one, and the box keeps its
// text.
void WidgetsTest::digitBoxTypingPastItsLength_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectFrom");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("refused");
    QTest::newRow("a serial typed over the selected serial") << "202700001" << 4 << "00270" << "202700270"
                                                           << QStringList();
    QTest::newRow("a digit typed into a full box") << "202700001" << -1 << "5" << "202700001"
                                                   << QStringList{"5"};
    QTest::newRow("a full-width digit typed into a full box") << "202700001" << -1 << "５" << "202700001"
                                                              << QStringList{"5"};
    // Keys after the first refused one are ignored without a word, as a
    // full box ignores them.
    QTest::newRow("the whole number typed over the serial") << "202700001" << 4 << "202700270" << "202720270"
                                                            << QStringList{"0"};
    QTest::newRow("two digits typed into a full box") << "202700001" << -1 << "56" << "202700001"
                                                      << QStringList{"5"};
    QTest::newRow("a digit, then a letter and a digit") << "202700001" << -1 << "5x６" << "202700001"
                                                        << QStringList{"5"};
}

void WidgetsTest::digitBoxTypingPastItsLength()
{
    QFETCH(QString, before);
    QFETCH(int, selectFrom);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(QStringList, refused);
    QWidget window;
    QLineEdit *edit = caseNumberBox(window, before, selectFrom);
    tvtest::MessageBoxAnswerer answers;
    QStringList messages;
    for (const QString &digit : refused) {
        answers.answer(QMessageBox::Ok);
        messages << QStringLiteral("《事故登记编号》最多只能输入9位数字，输入的“%1”放不下，请先选中要改的数字再输入！").arg(digit);
    }
    typeText(edit, typed);
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    QCOMPARE(answers.texts(), messages);
    QCOMPARE(edit->text(), expected);
}

// A full box says so once a visit: the keys after the first are ignored;
// leaving the box and coming back (by Shift+Tab or by the mouse) it says so
// again. The return from the message box is no new visit.
void WidgetsTest::digitBoxAsksOncePerVisit()
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *day = new QLineEdit(&window);
    auto *other = new QLineEdit(&window);
    layout->addWidget(day);
    layout->addWidget(other);
    makeDigitsOnly(day, QStringLiteral("立案日期（日）"));
    day->setMaxLength(2);
    day->setText(QStringLiteral("15"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QString refusal =
        QStringLiteral("《立案日期（日）》最多只能输入2位数字，输入的“%1”放不下，请先选中要改的数字再输入！");
    tvtest::MessageBoxAnswerer answers;
    const auto visit = [&](const std::function<void()> &enter, const QString &keys) {
        // The closed message box hands the window its activation back.
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        enter();
        if (!waitForFocus(day))
            return false;
        // A Tab selects the whole text, which a key would replace.
        QTest::keyClick(day, Qt::Key_End);
        answers.answer(QMessageBox::Ok);
        typeText(day, keys);
        return true;
    };
    QVERIFY(visit([day] { day->setFocus(Qt::TabFocusReason); }, QStringLiteral("23")));
    QVERIFY(visit([&] {
        other->setFocus();
        QVERIFY(waitForFocus(other));
        QTest::keyClick(other, Qt::Key_Tab, Qt::ShiftModifier);
    }, QStringLiteral("45")));
    QVERIFY(visit([&] {
        other->setFocus();
        QVERIFY(waitForFocus(other));
        QTest::mouseClick(day, Qt::LeftButton);
    }, QStringLiteral("6")));
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    QCOMPARE(answers.texts(), (QStringList{refusal.arg(QStringLiteral("2")), refusal.arg(QStringLiteral("4")), refusal.arg(QStringLiteral("6"))}));
    QCOMPARE(day->text(), QStringLiteral("15"));
}

// A number box shown read-only (a stored case's number) keeps its number
// whatever is pasted, and says nothing.
void WidgetsTest::digitBoxReadOnlyTakesNoPaste()
{
    QWidget window;
    QLineEdit *edit = caseNumberBox(window, QStringLiteral("202700001"), 4);
    edit->setReadOnly(true);
    tvtest::MessageBoxAnswerer answers;
    for (const QString &pasted : {QStringLiteral("202700270"), QStringLiteral("00270"), QStringLiteral("x")}) {
        QApplication::clipboard()->setText(pasted);
        if (QApplication::clipboard()->text() != pasted)
            QSKIP("no clipboard on this platform");
        QTest::keySequence(edit, QKeySequence::Paste);
    }
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    QCOMPARE(answers.texts(), QStringList());
    QCOMPARE(edit->text(), QStringLiteral("202700001"));
}

// An input method committing a whole number at once is the number pasted:
// it replaces the box whatever part is selected; a commit that is no whole
// number is typing, digit by digit.
void WidgetsTest::digitBoxInputMethodCommit_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectFrom");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("refused");   // the digit named in the message; empty: none
    QTest::newRow("whole number over the selected serial") << "202700001" << 4 << "202700270" << "202700270" << "";
    QTest::newRow("whole number, nothing selected") << "202700001" << -1 << "202700270" << "202700270" << "";
    QTest::newRow("whole full-width number") << "202700001" << 4 << "２０２７００２７０" << "202700270" << "";
    QTest::newRow("whole number with a blank after") << "202700001" << 4 << "202700270 " << "202700270" << "";
    QTest::newRow("a serial over the selected serial") << "202700001" << 4 << "00270" << "202700270" << "";
    QTest::newRow("ten digits refused") << "202700001" << 4 << "2027000270" << "202700001" << "2027000270";
    QTest::newRow("one digit into a full box") << "202700001" << -1 << "5" << "202700001" << "5";
}

void WidgetsTest::digitBoxInputMethodCommit()
{
    QFETCH(QString, before);
    QFETCH(int, selectFrom);
    QFETCH(QString, committed);
    QFETCH(QString, expected);
    QFETCH(QString, refused);
    QWidget window;
    QLineEdit *edit = caseNumberBox(window, before, selectFrom);
    tvtest::MessageBoxAnswerer answers;
    if (!refused.isEmpty())
        answers.answer(QMessageBox::Ok);
    QInputMethodEvent im;
    im.setCommitString(committed);
    QApplication::sendEvent(edit, &im);
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    QCOMPARE(answers.texts(), refused.isEmpty() ? QStringList()
                                                : QStringList{tooLongTypingMessage(QStringLiteral("事故登记编号"), 9, refused)});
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

namespace {

// The date formats of the system's date boxes: the parts each shows, two
// dates typed part by part (one whose parts are never typed full, so each
// separator goes on to the next part, one whose parts all fill, so the box
// goes on by itself and each separator is passed over), and the digits that
// change its first and its last part.
struct DateFormatCase {
    QString format;
    bool dateOnly;
    QStringList shortParts;
    QDateTime shortDate;
    QStringList fullParts;
    QDateTime fullDate;
    QString firstDigits;
    QDateTime firstChanged;
    QString lastDigits;
    QDateTime lastChanged;
};

const QDateTime kMarch5(QDate(2024, 3, 5), QTime(10, 20));

QList<DateFormatCase> dateFormatsInUse()
{
    const QStringList shortDay{"2026", "1", "2"};
    const QStringList fullDay{"1991", "05", "20"};
    const QDateTime jan2(QDate(2026, 1, 2), QTime(10, 20));
    const QDateTime may20(QDate(1991, 5, 20), QTime(10, 20));
    const QDateTime year2031(QDate(2031, 3, 5), QTime(10, 20));
    const QDateTime day9(QDate(2024, 3, 9), QTime(10, 20));
    const QStringList shortMinute = shortDay + QStringList{"1", "3"};
    const QStringList fullMinute = fullDay + QStringList{"08", "30"};
    const QDateTime jan2At0103(QDate(2026, 1, 2), QTime(1, 3));
    const QDateTime may20At0830(QDate(1991, 5, 20), QTime(8, 30));
    const QDateTime minute9(QDate(2024, 3, 5), QTime(10, 9));
    return {
        {"yyyy-M-d", false, shortDay, jan2, fullDay, may20, "2031", year2031, "9", day9},
        {"yyyy-M-d", true, shortDay, jan2, fullDay, may20, "2031", year2031, "9", day9},
        {"yyyy年M月d日", true, shortDay, jan2, fullDay, may20, "2031", year2031, "9", day9},
        {"yyyy年MM月dd日", false, shortDay, jan2, fullDay, may20, "2031", year2031, "9", day9},
        {"yyyy年M月d日 HH时mm分", false, shortMinute, jan2At0103, fullMinute, may20At0830, "2031",
         QDateTime(QDate(2031, 3, 5), QTime(10, 20)), "9", minute9},
        {"yyyy年M月d日 HH:mm", false, shortMinute, jan2At0103, fullMinute, may20At0830, "2031",
         QDateTime(QDate(2031, 3, 5), QTime(10, 20)), "9", minute9},
        {"HH:mm", false, {"1", "3"}, QDateTime(QDate(2024, 3, 5), QTime(1, 3)), {"08", "30"},
         QDateTime(QDate(2024, 3, 5), QTime(8, 30)), "21", QDateTime(QDate(2024, 3, 5), QTime(21, 20)), "9",
         minute9},
    };
}

QString formatRowName(const DateFormatCase &f)
{
    return f.format + (f.dateOnly ? QStringLiteral(" (date only)") : QString());
}

// A date box between two boxes that hold texts of their own, today being
// 2026-12-15.
struct DateBoxWindow {
    QWidget window;
    QLineEdit *before;
    QDateTimeEdit *box;
    QLineEdit *after;

    DateBoxWindow(const QString &format, bool dateOnly, const QDateTime &shown)
    {
        Clock::setFixed(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        auto *layout = new QVBoxLayout(&window);
        before = new QLineEdit(QStringLiteral("前"), &window);
        box = dateOnly ? static_cast<QDateTimeEdit *>(new DateOnlyBox(&window)) : new DateBox(&window);
        after = new QLineEdit(QStringLiteral("3-4"), &window);
        for (QWidget *w : {static_cast<QWidget *>(before), static_cast<QWidget *>(box), static_cast<QWidget *>(after)})
            layout->addWidget(w);
        box->setDisplayFormat(format);
        box->setCalendarPopup(true);
        if (shown.isValid())
            box->setDateTime(shown);
        else
            allowNoDate(box, QDate(1900, 1, 1));
        window.show();
        window.activateWindow();
    }
    ~DateBoxWindow() { Clock::reset(); }
    bool boxesUntouched() const { return before->text() == u"前" && after->text() == u"3-4"; }
};

// Types keys into whichever control has the focus at each key, as a
// keyboard does: ← and → stand for Ctrl+Left and Ctrl+Right, ⇱ and ⇲ for
// Home and End; characters beyond ASCII come as keys carrying only their
// text.
void typeIntoFocus(const QString &keys)
{
    for (const QChar c : keys) {
        QWidget *focus = QApplication::focusWidget();
        if (c == u'←' || c == u'→')
            QTest::keyClick(focus, c == u'←' ? Qt::Key_Left : Qt::Key_Right, Qt::ControlModifier);
        else if (c == u'⇱' || c == u'⇲')
            QTest::keyClick(focus, c == u'⇱' ? Qt::Key_Home : Qt::Key_End);
        else
            typeText(focus, QString(c));
    }
}

} // namespace

// A date box between two boxes, reached by Tab: typing fills its parts
// from the first, whether it showed a date or none; a separator, in ASCII
// or full width, goes on to the next part or is passed over where the box
// went on by itself, and Ctrl+arrows step between the parts; no key but
// Tab and Shift+Tab leaves it, from any part, whether it shows a date or
// none, and no key lands in another box.
void WidgetsTest::dateBoxKeys_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("dateOnly");
    QTest::addColumn<QDateTime>("shown");   // invalid: the box shows no date
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("committed");   // typed through an input method's commit
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QDateTime>("expected");
    const QString day = QStringLiteral("yyyy-M-d");
    const QString minute = QStringLiteral("yyyy年M月d日 HH时mm分");
    const QDateTime none;
    const QDateTime march5 = kMarch5;
    const QDateTime may20(QDate(1991, 5, 20), QTime(0, 0));
    QTest::newRow("no date, Tab") << day << false << none << "" << false << true << none;
    QTest::newRow("no date, Shift+Tab") << day << false << none << "" << false << false << none;
    QTest::newRow("no date, a date typed") << day << false << none << "19910520" << false << true << may20;
    QTest::newRow("no date, a date typed as shown") << day << false << none << "1991-5-20" << false << true << may20;
    QTest::newRow("no date, a separator") << day << false << none << "-" << false << true << none;
    QTest::newRow("no date, a year typed") << day << false << none << "1991" << false << false
                                           << QDateTime(QDate(1991, 1, 1), QTime(0, 0));
    QTest::newRow("no date, part of a year typed") << day << false << none << "19" << false << true << none;
    QTest::newRow("date and time, Tab from its first part") << minute << false << march5 << "" << false << true << march5;
    QTest::newRow("date and time, Shift+Tab") << minute << false << march5 << "" << false << false << march5;
    QTest::newRow("date and time, a year and month typed") << minute << false << march5 << "199105" << false << true
                                                           << QDateTime(QDate(1991, 5, 5), QTime(10, 20));
    QTest::newRow("date and time typed") << minute << false << march5 << "199105201230" << false << false
                                         << QDateTime(QDate(1991, 5, 20), QTime(12, 30));
    QTest::newRow("date only, typed") << QStringLiteral("yyyy年M月d日") << true << march5 << "20270102" << false << true
                                      << QDateTime(QDate(2027, 1, 2), QTime(10, 20));
    // An input method in full-width mode commits the keys it types, one by
    // one or several at once.
    QTest::newRow("no date, a full-width date committed") << day << false << none << "１９９１０５２０" << true << true
                                                          << may20;
    QTest::newRow("no date, a full-width date with separators committed")
        << day << false << none << "１９９１－５－２０" << true << true << may20;
    QTest::newRow("date and time, digits committed") << minute << false << march5 << "199105" << true << false
                                                     << QDateTime(QDate(1991, 5, 5), QTime(10, 20));
    QTest::newRow("date and time, a time with a full-width colon committed")
        << minute << false << march5 << "1991５２０１：３" << true << true << QDateTime(QDate(1991, 5, 20), QTime(1, 3));
    QTest::newRow("no date, a word committed") << day << false << none << "日期" << true << true << none;

    const QStringList separators{"-", "/", ".", ":", " ", "－", "／", "．", "：", "\u3000"};
    for (const DateFormatCase &f : dateFormatsInUse()) {
        const QString name = formatRowName(f);
        for (const QString &separator : separators) {
            // A separator after the last part is passed over too.
            QTest::newRow(qPrintable(QStringLiteral("%1, 「%2」 after parts typed short").arg(name, separator)))
                << f.format << f.dateOnly << march5 << f.shortParts.join(separator) + separator << false << true
                << f.shortDate;
            QTest::newRow(qPrintable(QStringLiteral("%1, 「%2」 after parts typed full").arg(name, separator)))
                << f.format << f.dateOnly << march5 << f.fullParts.join(separator) << false << true << f.fullDate;
        }
        const int parts = int(f.shortParts.size());
        QTest::newRow(qPrintable(name + QStringLiteral(", Ctrl+Right past the last part")))
            << f.format << f.dateOnly << march5 << QString(parts + 1, u'→') + f.lastDigits << false << true
            << f.lastChanged;
        // The last part half typed: Ctrl+Right takes it whole, so the digits
        // typed next replace it.
        QDateTime lastRetyped = f.shortDate;
        if (f.format.endsWith(u'd') || f.format.endsWith(u'日'))
            lastRetyped.setDate(QDate(lastRetyped.date().year(), lastRetyped.date().month(), 9));
        else
            lastRetyped.setTime(QTime(lastRetyped.time().hour(), 9));
        QTest::newRow(qPrintable(name + QStringLiteral(", Ctrl+Right at the last part half typed")))
            << f.format << f.dateOnly << march5 << f.shortParts.join(u'-') + QStringLiteral("→") + f.lastDigits
            << false << true << lastRetyped;
        QTest::newRow(qPrintable(name + QStringLiteral(", Ctrl+Left past the first part")))
            << f.format << f.dateOnly << march5 << QStringLiteral("→") + QString(parts + 1, u'←') + f.firstDigits
            << false << false << f.firstChanged;
        // The box's own text typed back: a run of separators (「日 」) is one.
        const QLocale shownAs = QLocale::c();
        for (const bool full : {false, true}) {
            const QDateTime date = full ? f.fullDate : f.shortDate;
            const QString text = shownAs.toString(date, f.format);
            const QString how = full ? QStringLiteral("full") : QStringLiteral("short");
            QTest::newRow(qPrintable(QStringLiteral("%1, its own text typed back, parts %2").arg(name, how)))
                << f.format << f.dateOnly << march5 << text << false << true << date;
            QTest::newRow(qPrintable(QStringLiteral("%1, its own text committed, parts %2").arg(name, how)))
                << f.format << f.dateOnly << march5 << text << true << true << date;
        }
        QTest::newRow(qPrintable(name + QStringLiteral(", 「--」 between parts typed short")))
            << f.format << f.dateOnly << march5 << f.shortParts.join(QStringLiteral("--")) << false << true
            << f.shortDate;
        QTest::newRow(qPrintable(name + QStringLiteral(", two blanks between parts typed full")))
            << f.format << f.dateOnly << march5 << f.fullParts.join(QStringLiteral("  ")) << false << true
            << f.fullDate;
        // Home and End select the first and the last part, wherever the
        // typing stands, so the digits typed next replace it.
        QTest::newRow(qPrintable(name + QStringLiteral(", Home, then digits")))
            << f.format << f.dateOnly << march5 << QStringLiteral("→⇱") + f.firstDigits << false << true
            << f.firstChanged;
        QTest::newRow(qPrintable(name + QStringLiteral(", End, then digits")))
            << f.format << f.dateOnly << march5 << QStringLiteral("⇲") + f.lastDigits << false << true
            << f.lastChanged;
        QDateTime bothEnds = f.lastChanged;
        bothEnds.setDate(QDate(f.firstChanged.date().year(), bothEnds.date().month(), bothEnds.date().day()));
        bothEnds.setTime(QTime(f.firstChanged.time().hour(), bothEnds.time().minute()));
        QTest::newRow(qPrintable(name + QStringLiteral(", its first part typed, End, then digits")))
            << f.format << f.dateOnly << march5 << f.firstDigits + QStringLiteral("⇲") + f.lastDigits << false << true
            << bothEnds;
    }
    // A box that shows no seconds holds none once a key changed its value;
    // a value nobody changed keeps the seconds it came with.
    const QDateTime withSeconds(kMarch5.date(), QTime(10, 20, 7));
    QTest::newRow("seconds, a date and time typed") << minute << false << withSeconds << "199105201230" << false
                                                    << true << QDateTime(QDate(1991, 5, 20), QTime(12, 30));
    QTest::newRow("seconds, the minute typed") << minute << false << withSeconds << "⇲45" << false << true
                                               << QDateTime(kMarch5.date(), QTime(10, 45));
    QTest::newRow("seconds, the year typed") << minute << false << withSeconds << "2031" << false << true
                                             << QDateTime(QDate(2031, 3, 5), QTime(10, 20));
    QTest::newRow("seconds, the hour typed by an input method")
        << QStringLiteral("HH:mm") << false << withSeconds << "０９" << true << true
        << QDateTime(kMarch5.date(), QTime(9, 20));
    QTest::newRow("seconds, a time nobody typed kept (guard)") << minute << false << withSeconds << "⇱→⇲" << false
                                                                << true << withSeconds;
}

void WidgetsTest::dateBoxKeys()
{
    QFETCH(QString, format);
    QFETCH(bool, dateOnly);
    QFETCH(QDateTime, shown);
    QFETCH(QString, typed);
    QFETCH(bool, committed);
    QFETCH(bool, forward);
    QFETCH(QDateTime, expected);
    DateBoxWindow w(format, dateOnly, shown);
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.before->setFocus();
    QTest::keyClick(w.before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.box);
    if (committed) {
        QInputMethodEvent commit;
        commit.setCommitString(typed);
        QApplication::sendEvent(w.box, &commit);
    } else {
        typeIntoFocus(typed);
    }
    QCOMPARE(QApplication::focusWidget(), w.box);
    QTest::keyClick(w.box, forward ? Qt::Key_Tab : Qt::Key_Backtab);   // Shift+Tab arrives as Backtab
    QCOMPARE(QApplication::focusWidget(), forward ? w.after : w.before);
    QVERIFY(w.boxesUntouched());
    QCOMPARE(shownDate(w.box), expected.date());
    if (expected.isValid())
        QCOMPARE(w.box->dateTime(), expected);
    else
        QVERIFY(w.box->text().trimmed().isEmpty());
}

// A click into a part of a date box, from another box or within it, selects
// that part: the digits typed next replace it. A double click is two clicks
// into the part.
void WidgetsTest::dateBoxClickIntoAPart_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("dateOnly");
    QTest::addColumn<int>("part");
    QTest::addColumn<bool>("fromWithin");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QDateTime>("expected");
    const QDate day = kMarch5.date();
    const QTime time = kMarch5.time();
    for (const DateFormatCase &f : dateFormatsInUse()) {
        // The parts in the order shown, with the digits that replace each.
        QList<QPair<QString, QDateTime>> parts;
        if (f.format.startsWith(u'y')) {
            parts << qMakePair(QStringLiteral("2031"), QDateTime(QDate(2031, 3, 5), time))
                  << qMakePair(QStringLiteral("11"), QDateTime(QDate(2024, 11, 5), time))
                  << qMakePair(QStringLiteral("27"), QDateTime(QDate(2024, 3, 27), time));
        }
        if (f.format.contains(u'H')) {
            parts << qMakePair(QStringLiteral("21"), QDateTime(day, QTime(21, 20)))
                  << qMakePair(QStringLiteral("47"), QDateTime(day, QTime(10, 47)));
        }
        for (int part = 0; part < parts.size(); ++part) {
            const QString row = QStringLiteral("%1, part %2").arg(formatRowName(f)).arg(part + 1);
            QTest::newRow(qPrintable(row)) << f.format << f.dateOnly << part << false << false << parts[part].first
                                           << parts[part].second;
            QTest::newRow(qPrintable(row + QStringLiteral(", within the box")))
                << f.format << f.dateOnly << part << true << false << parts[part].first << parts[part].second;
            QTest::newRow(qPrintable(row + QStringLiteral(", a double click")))
                << f.format << f.dateOnly << part << true << true << parts[part].first << parts[part].second;
        }
    }
}

void WidgetsTest::dateBoxClickIntoAPart()
{
    QFETCH(QString, format);
    QFETCH(bool, dateOnly);
    QFETCH(int, part);
    QFETCH(bool, fromWithin);
    QFETCH(bool, doubleClick);
    QFETCH(QString, digits);
    QFETCH(QDateTime, expected);
    DateBoxWindow w(format, dateOnly, kMarch5);
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.before->setFocus();
    if (fromWithin)
        QTest::keyClick(w.before, Qt::Key_Tab);
    QVERIFY(tvtest::clickIntoDatePart(w.box, part, doubleClick));
    QCOMPARE(QApplication::focusWidget(), w.box);
    typeIntoFocus(digits);
    QTest::keyClick(w.box, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.after);
    QCOMPARE(w.box->dateTime(), expected);
}

// A part half typed (「3」 in the minutes, the box showing 「08时3分」) is
// what the box holds for whatever reads it before the typing ends: a
// shortcut key of the window reads it, the focus staying in the box; a
// date begun in an empty box and not typed whole is no date.
void WidgetsTest::dateBoxHalfTypedPartIsRead_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDateTime>("shown");   // invalid: the box shows no date
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byShortcut");   // else read while the focus is in the box, no key pressed
    QTest::addColumn<QDateTime>("expected");
    const QString minute = QStringLiteral("yyyy年M月d日 HH时mm分");
    const QDateTime at0805(QDate(2024, 3, 5), QTime(8, 5));
    const QDateTime dec16At0803(QDate(2026, 12, 16), QTime(8, 3));
    for (bool byShortcut : {true, false}) {
        const QString how = byShortcut ? QStringLiteral(", Alt+V") : QStringLiteral(", read");
        QTest::newRow(qPrintable("minute half typed" + how)) << minute << at0805 << "20261216083" << byShortcut
                                                             << dec16At0803;
        QTest::newRow(qPrintable("hour half typed" + how)) << QStringLiteral("HH:mm") << at0805 << "1" << byShortcut
                                                           << QDateTime(QDate(2024, 3, 5), QTime(1, 5));
        QTest::newRow(qPrintable("day half typed" + how)) << QStringLiteral("yyyy年MM月dd日") << at0805 << "2026121"
                                                          << byShortcut << QDateTime(QDate(2026, 12, 1), QTime(8, 5));
    }
    QTest::newRow("a date begun in an empty box, Alt+V") << QStringLiteral("yyyy-M-d") << QDateTime() << "19" << true
                                                         << QDateTime();
}

void WidgetsTest::dateBoxHalfTypedPartIsRead()
{
    QFETCH(QString, format);
    QFETCH(QDateTime, shown);
    QFETCH(QString, typed);
    QFETCH(bool, byShortcut);
    QFETCH(QDateTime, expected);
    DateBoxWindow w(format, false, shown);
    auto *save = new QPushButton(QStringLiteral("保存(&V)"), &w.window);
    w.window.layout()->addWidget(save);
    QList<QDate> saved;
    QList<QDateTime> savedTimes;
    connect(save, &QPushButton::clicked, save, [&] {
        saved << shownDate(w.box);
        savedTimes << w.box->dateTime();
    });
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.before->setFocus();
    QTest::keyClick(w.before, Qt::Key_Tab);
    typeIntoFocus(typed);
    if (byShortcut) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
        QTRY_COMPARE(saved.size(), 1);
    } else {
        saved << shownDate(w.box);
        savedTimes << w.box->dateTime();
    }
    QCOMPARE(QApplication::focusWidget(), w.box);
    QCOMPARE(saved.first(), expected.date());
    if (expected.isValid())
        QCOMPARE(savedTimes.first(), expected);
}

TV_REGISTER_TEST(WidgetsTest)
#include "tst_widgets.moc"
