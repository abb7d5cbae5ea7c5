/*
 * Checks the pick-list combos: how phrases are stored per list index, how a typed number maps to
 * an entry, the per-array rules, and what happens when a combo is left, gets Delete or gets keys.
 * Each test makes a database through ShellEnv and, for interactive cases, a PickWindow hosting
 * combos filled from a list index, shown active before any keys are sent. A MessageBoxAnswerer
 * scripts the answers to message boxes and records what was shown, so its checks prove both that a
 * question came and that no other box did. After leaving a box, events are processed twice so that
 * the check triggered by the leave can run first.
 */
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "shellenv.h"

#include "platform/controlarray.h"
#include "shell/picklist.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace tv;

namespace {

// The question asked before a typed text is stored as a new phrase. The leave tests compare the
// recorded texts against it.
const QString kAddQuestion = QStringLiteral("你输入的新条目要添加进汉字编码中吗？");

// The Delete confirmation for the selected entry's text. The blank before the closing bracket is
// part of the expected text.
QString deleteQuestion(const QString &entry)
{
    return QStringLiteral("你已经选择删除《") + entry + QStringLiteral(" 》汉字条目,立即开始吗？");
}

// A window with pick-list combos as the case window has them: a blank first
// entry, then the phrases of the combo's list; a plain box after each so the
// focus has somewhere to go.
class PickWindow : public QWidget, public PickListHost {
public:
    PickWindow() { new QVBoxLayout(this); }

    // The blank entry goes in before FillPickList, so the phrases of the list start at entry 1.
    // This is the numbering numberPick expects, where "1" picks the first phrase. attachPickList
    // then hooks the leave, Delete and key handling, with this window as the host it asks about
    // loading and party edits.
    QComboBox *add(const QString &array, int index)
    {
        auto *combo = createArrayMember<QComboBox>(this, array, index);
        combo->setEditable(true);
        combo->addItem(QString());
        FillPickList(combo);
        attachPickList(combo, index, this);
        layout()->addWidget(combo);
        // A line edit follows each combo, named after it so after() can find it. Tests tell that
        // focus moved on by checking whether this box has the focus.
        auto *next = new QLineEdit(this);
        next->setObjectName(QStringLiteral("after ") + combo->objectName());
        layout()->addWidget(next);
        return combo;
    }
    QLineEdit *after(QComboBox *combo) const
    {
        return findChild<QLineEdit *>(QStringLiteral("after ") + combo->objectName());
    }

    // The host hooks expose two public fields. While loading is non-zero the checks are skipped,
    // and edits counts the party marks.
    int pickListLoading() const override { return loading; }
    void markPartyEdited() override { ++edits; }

    int loading = 0;
    int edits = 0;
};

void showActive(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// After a message box the window is active again (the desktop does this;
// the offscreen platform needs telling), so its focus widget has the focus.
void settle(QWidget &w)
{
    // Lets the closed message box's events be handled before the active window is compared.
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != &w)
        showActive(w);
}

// Key presses carrying each character, Chinese ones included (QTest's own
// key clicks take Latin-1 only).
void typeText(QWidget *w, const QString &text)
{
    // Each character goes as a press and a release with Key_unknown and the character as the event
    // text, so the line edit inserts the text itself.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// Types text into the combo and leaves it with Tab; the check runs once the
// focus has settled.
void typeAndLeave(QComboBox *combo, const QString &text)
{
    // The edit text is cleared first so the typed text replaces whatever the box showed.
    combo->setFocus(Qt::OtherFocusReason);
    combo->setEditText(QString());
    typeText(combo, text);
    // Two passes of processEvents give work queued by the leave handling, and work queued in turn
    // by that, a chance to run before the caller looks at the result.
    QTest::keyClick(combo, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Returns every entry's text in order, the blank first entry included.
QStringList items(const QComboBox *combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list.append(combo->itemText(i));
    return list;
}

} // namespace

class PickListTest : public QObject {
    Q_OBJECT
private slots:
    // Phrases are stored, listed in id order and deleted with their text bound,
    // so quotes and SQL-looking texts are phrases like any other.
    void storage_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::newRow("plain") << "东风路";
        QTest::newRow("single quote") << "O'Brien's";
        QTest::newRow("double quote") << "say \"yes\"";
        QTest::newRow("sql text") << "x'); delete from dworwadc; --";
        QTest::newRow("empty") << "";
    }
    void storage()
    {
        QFETCH(QString, phrase);
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        // List 131 gets 甲, phrase, 乙, phrase and list 132 one phrase. The listing keeps insertion
        // order and duplicates, even for the empty phrase.
        insertPickListPhrase(db, 131, QStringLiteral("甲"));
        insertPickListPhrase(db, 131, phrase);
        insertPickListPhrase(db, 132, phrase);
        insertPickListPhrase(db, 131, QStringLiteral("乙"));
        insertPickListPhrase(db, 131, phrase);
        QCOMPARE(pickListPhrases(db, 131),
                 (QStringList{QStringLiteral("甲"), phrase, QStringLiteral("乙"), phrase}));

        // Every copy in the list goes, the other list keeps its own.
        QCOMPARE(deletePickListPhrase(db, 131, phrase), 2);
        QCOMPARE(pickListPhrases(db, 131), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
        QCOMPARE(pickListPhrases(db, 132), QStringList{phrase});
        // List 101 starts with one phrase in a new database. The inserts and deletes above leave
        // it at that size.
        QCOMPARE(pickListPhrases(db, 101).size(), 1);   // the start-up texts are untouched
    }

    // A leading number is read after blanks, trailing text is ignored, and halves round to even.
    // The value must be above zero and round to an entry below entries. So 0.4 gives the blank
    // entry 0, but 0 itself gives no pick. With 3 entries, 2 is the last phrase and 3 is past it,
    // while 2.5 and 1.5 both round to 2.
    void numberPick_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("entries");   // the blank entry included
        QTest::addColumn<int>("picked");    // -1: no pick
        QTest::newRow("first phrase") << "1" << 3 << 1;
        QTest::newRow("last phrase") << "2" << 3 << 2;
        QTest::newRow("past the last") << "3" << 3 << -1;
        QTest::newRow("zero") << "0" << 3 << -1;
        QTest::newRow("negative") << "-1" << 3 << -1;
        QTest::newRow("leading blanks, trailing text") << "  2号" << 3 << 2;
        QTest::newRow("half rounds to even, down") << "2.5" << 4 << 2;
        QTest::newRow("half rounds to even, up") << "1.5" << 4 << 2;
        QTest::newRow("below a half is the blank entry") << "0.4" << 3 << 0;
        QTest::newRow("no number") << "汉族" << 3 << -1;
        // With only the blank entry, even 1 is past the end.
        QTest::newRow("only the blank entry") << "1" << 1 << -1;
    }
    void numberPick()
    {
        QFETCH(QString, typed);
        QFETCH(int, entries);
        QFETCH(int, picked);
        const std::optional<int> pick = pickListNumberPick(typed, entries);
        QCOMPARE(pick.value_or(-1), picked);
    }

    void floors_data()
    {
        QTest::addColumn<QString>("array");
        QTest::addColumn<int>("deleteFloor");
        QTest::addColumn<int>("validateFloor");
        QTest::addColumn<bool>("marksParty");
        QTest::addColumn<bool>("pickOnly");
        const int never = PickListRules::kNever;
        // The floors are list indexes from which Delete and the leave check apply, inclusive:
        // deletePhrase deletes for Combo2 at index 30 exactly. Arrays without the feature get
        // kNever. Only Combo2 marks the party edited, only Combo13 is pick-only, and every array
        // moves on with Enter.
        QTest::newRow("Combo1") << "Combo1" << 30 << 30 << false << false;
        QTest::newRow("Combo2") << "Combo2" << 30 << 130 << true << false;
        QTest::newRow("Combo3") << "Combo3" << 30 << 30 << false << false;
        QTest::newRow("Combo5") << "Combo5" << 30 << 130 << false << false;
        QTest::newRow("Combo6") << "Combo6" << 30 << 130 << false << false;
        QTest::newRow("Combo7") << "Combo7" << 30 << 130 << false << false;
        QTest::newRow("Combo9") << "Combo9" << 190 << 190 << false << false;
        QTest::newRow("Combo13") << "Combo13" << never << never << false << true;
        QTest::newRow("other") << "Combo4" << never << never << false << false;
    }
    void floors()
    {
        QFETCH(QString, array);
        QFETCH(int, deleteFloor);
        QFETCH(int, validateFloor);
        QFETCH(bool, marksParty);
        QFETCH(bool, pickOnly);
        const PickListRules r = pickListRules(array);
        QCOMPARE(r.deleteFloor, deleteFloor);
        QCOMPARE(r.validateFloor, validateFloor);
        QCOMPARE(r.marksPartyEdited, marksParty);
        QCOMPARE(r.pickOnly, pickOnly);
        QVERIFY(r.enterMovesOn);
    }

    void fill()
    {
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        // List 146 fills the combo after the blank entry in insertion order, quote included. List
        // 147's phrase must not leak into it, and the empty list 148 gives only the blank entry.
        for (const char *p : {"汉族", "回族", "O'Neil"})
            insertPickListPhrase(db, 146, QString::fromUtf8(p));
        insertPickListPhrase(db, 147, QStringLiteral("C1"));
        PickWindow w;
        QComboBox *mz = w.add(QStringLiteral("Combo2"), 146);
        QCOMPARE(items(mz), (QStringList{QString(), QStringLiteral("汉族"), QStringLiteral("回族"),
                                         QStringLiteral("O'Neil")}));
        QComboBox *other = w.add(QStringLiteral("Combo2"), 148);
        QCOMPARE(items(other), QStringList{QString()});
    }

    // Leaving the box: a number picks by position, an exact text picks its
    // entry, anything else is offered as a new phrase.
    void leaveBox_data()
    {
        QTest::addColumn<QString>("array");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        // Rows answered Yes expect the focus to stay in the box. Rows answered No, or asking
        // nothing, expect it to move to the following line edit.
        QTest::addColumn<int>("answer");          // 0: no question expected
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("current");         // the current entry afterwards, -2: not checked
        QTest::addColumn<bool>("focusStays");
        QTest::addColumn<QStringList>("stored");  // the list's phrases afterwards

        const QStringList nations{QStringLiteral("汉族"), QStringLiteral("回族")};
        const int yes = QMessageBox::Yes, no = QMessageBox::No;
        QTest::newRow("number picks") << "Combo2" << 146 << "2" << 0 << "回族" << 2 << false << nations;
        QTest::newRow("number past the list asks, No")
            << "Combo2" << 146 << "3" << no << "3" << -2 << false << nations;
        // Zero is no pick, so "0" is treated as new text and stored as a phrase after Yes.
        QTest::newRow("zero asks, Yes")
            << "Combo2" << 146 << "0" << yes << "0" << -2 << true << (nations + QStringList{"0"});
        QTest::newRow("exact text picks") << "Combo2" << 146 << "汉族" << 0 << "汉族" << 1 << false << nations;
        QTest::newRow("new text, Yes")
            << "Combo1" << 131 << "张三" << yes << "张三" << -2 << true << QStringList{"张三"};
        QTest::newRow("quote in the new text, Yes")
            << "Combo1" << 131 << "O'Brien" << yes << "O'Brien" << -2 << true << QStringList{"O'Brien"};
        // The licence list 147 shows and stores the typed c1 in capitals.
        QTest::newRow("licence class in capitals, Yes")
            << "Combo2" << 147 << "c1" << yes << "C1" << -2 << true << QStringList{"C1"};
        // Index 129 is below Combo2's validation floor of 130 and list 150 below Combo9's 190.
        // Leaving asks nothing, keeps the text and stores nothing.
        QTest::newRow("below the validation floor")
            << "Combo2" << 129 << "新" << 0 << "新" << -2 << false << QStringList{};
        QTest::newRow("Combo9 below its floor")
            << "Combo9" << 150 << "新" << 0 << "新" << -2 << false << QStringList{};
    }
    void leaveBox()
    {
        QFETCH(QString, array);
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QString, shown);
        QFETCH(int, current);
        QFETCH(bool, focusStays);
        QFETCH(QStringList, stored);
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        // Only list 146 holds phrases, so the other rows start with an empty list.
        insertPickListPhrase(db, 146, QStringLiteral("汉族"));
        insertPickListPhrase(db, 146, QStringLiteral("回族"));
        PickWindow w;
        QComboBox *combo = w.add(array, index);
        showActive(w);

        tvtest::MessageBoxAnswerer answers;
        if (answer)
            answers.answer(QMessageBox::StandardButton(answer));
        typeAndLeave(combo, typed);
        QVERIFY(answers.waitAnswered());
        // Makes the window active again after the box, so the focus checks below see its focus
        // widget.
        settle(w);
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        if (answer) {
            QCOMPARE(answers.texts(), QStringList{kAddQuestion});
            QCOMPARE(answers.last().icon, QMessageBox::Question);
            QCOMPARE(answers.last().caption, QStringLiteral("Tollvane"));
        }
        QCOMPARE(combo->currentText(), shown);
        if (current != -2)
            QCOMPARE(combo->currentIndex(), current);
        QCOMPARE(combo->hasFocus(), focusStays);
        QCOMPARE(w.after(combo)->hasFocus(), !focusStays);
        QCOMPARE(pickListPhrases(db, index), stored);
        // Yes appends the new phrase as the last entry of the combo as well as storing it.
        if (answer == QMessageBox::Yes)
            QCOMPARE(combo->itemText(combo->count() - 1), shown);   // appended at the end
    }

    // Letter case counts: the other case asks; after Yes the new phrase is an
    // entry, so leaving the box again asks nothing.
    void letterCaseAndSecondLeave()
    {
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        insertPickListPhrase(db, 176, QStringLiteral("Abc"));
        insertPickListPhrase(db, 147, QStringLiteral("b2"));
        PickWindow w;
        QComboBox *combo = w.add(QStringLiteral("Combo7"), 176);
        QComboBox *licence = w.add(QStringLiteral("Combo2"), 147);
        showActive(w);

        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Yes);
        // "abc" differs from the stored "Abc" only in case and is still asked about. After Yes the
        // focus stays in the box.
        typeAndLeave(combo, QStringLiteral("abc"));
        QVERIFY(answers.waitAnswered());
        settle(w);
        QVERIFY(combo->hasFocus());

        // The second Tab finds "abc" as an entry. The single queued Yes and one recorded question
        // prove it asks nothing. Its index is 2: blank, Abc, abc.
        QTest::keyClick(combo, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.texts(), QStringList{kAddQuestion});
        QVERIFY(w.after(combo)->hasFocus());
        QCOMPARE(combo->currentIndex(), 2);
        QCOMPARE(pickListPhrases(db, 176), (QStringList{QStringLiteral("Abc"), QStringLiteral("abc")}));

        // The licence class picked from a lower-case phrase shows in capitals.
        typeAndLeave(licence, QStringLiteral("1"));
        QCOMPARE(licence->currentText(), QStringLiteral("B2"));
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    }

    // Nothing is checked while the window fills its controls, nor in a
    // locked box, nor when the text is what the record showed.
    void leaveBoxDoesNothing_data()
    {
        QTest::addColumn<int>("loading");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("typed");
        // Each row is one reason to skip the check: loading set to non-zero, a locked box, a text
        // equal to the tag set for the box, or an empty text.
        QTest::newRow("loading") << -1 << false << QString() << "新地名";
        QTest::newRow("locked") << 0 << true << QString() << "新地名";
        QTest::newRow("text as loaded") << 0 << false << "旧地名" << "旧地名";
        QTest::newRow("empty") << 0 << false << QString() << "";
    }
    void leaveBoxDoesNothing()
    {
        QFETCH(int, loading);
        QFETCH(bool, locked);
        QFETCH(QString, tag);
        QFETCH(QString, typed);
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        PickWindow w;
        QComboBox *combo = w.add(QStringLiteral("Combo1"), 134);
        showActive(w);
        w.loading = loading;
        if (!tag.isNull())
            setComboTag(combo, tag);
        // The text is set before locking, so the refused "x" leaves it as typed for the comparison
        // below.
        if (locked) {
            combo->setEditText(typed);
            setComboLocked(combo, true);
        }

        tvtest::MessageBoxAnswerer answers(300);
        if (locked) {
            combo->setFocus();
            typeText(combo, QStringLiteral("x"));   // refused
            QTest::keyClick(combo, Qt::Key_Tab);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        } else {
            typeAndLeave(combo, typed);
        }
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QVERIFY(answers.seen().isEmpty());
        QCOMPARE(combo->currentText(), typed);
        // List 134 starts empty and stays so: no row stores anything.
        QVERIFY(pickListPhrases(db, 134).isEmpty());
    }

    // Leaving a box whose text the officer did not change on this visit
    // neither picks nor asks, whatever the text (a stored phrase not in the
    // list, a phrase that reads as a number); a text typed on this visit is
    // still checked. The box is left by Tab or Shift+Tab.
    void untouchedTextAsksNothing_data()
    {
        QTest::addColumn<QString>("shown");     // the box's text before the visits
        QTest::addColumn<QString>("earlier");   // typed on an earlier visit (answered No)
        QTest::addColumn<QString>("visit");     // what this visit does
        QTest::addColumn<int>("leaveKey");
        QTest::addColumn<bool>("asked");        // this visit asks
        QTest::addColumn<QString>("after");
        const int tab = Qt::Key_Tab, backtab = Qt::Key_Backtab;
        const QString officer = QStringLiteral("王警官");
        QTest::newRow("stored phrase, Tab") << officer << "" << "nothing" << tab << false << officer;
        QTest::newRow("stored phrase, Shift+Tab")
            << officer << "" << "nothing" << backtab << false << officer;
        QTest::newRow("stored number stays") << "2" << "" << "nothing" << tab << false << "2";
        QTest::newRow("typed back as it was") << officer << "" << "retype" << tab << false << officer;
        QTest::newRow("typed on an earlier visit")
            << officer << "李警官" << "nothing" << tab << false << "李警官";
        QTest::newRow("typed on an earlier visit, entered while another window was active")
            << officer << "李警官" << "entered away" << tab << false << "李警官";
        QTest::newRow("typed on this visit") << officer << "" << "type" << tab << true << "王警官甲";
        QTest::newRow("typed, Shift+Tab") << officer << "" << "type" << backtab << true << "王警官甲";
    }
    void untouchedTextAsksNothing()
    {
        QFETCH(QString, shown);
        QFETCH(QString, earlier);
        QFETCH(QString, visit);
        QFETCH(int, leaveKey);
        QFETCH(bool, asked);
        QFETCH(QString, after);
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        insertPickListPhrase(db, 135, QStringLiteral("李承办"));
        insertPickListPhrase(db, 135, QStringLiteral("张承办"));
        PickWindow w;
        // Added before the combo, so Shift+Tab from the combo has a widget to move to.
        w.layout()->addWidget(new QLineEdit(&w));   // somewhere for Shift+Tab to go
        QComboBox *combo = w.add(QStringLiteral("Combo1"), 135);
        // Set before the window is shown: the text the box holds before any visit, which is not a
        // phrase of list 135.
        combo->setEditText(shown);
        showActive(w);
        // The earlier visit types a text and answers No. The text stays unstored, and the next
        // visit must not ask again unless it changes the text.
        if (!earlier.isEmpty()) {
            tvtest::MessageBoxAnswerer first;
            first.answer(QMessageBox::No);
            typeAndLeave(combo, earlier);
            QVERIFY(first.waitAnswered());
            settle(w);
            QVERIFY2(first.allAnswered(), qPrintable(first.failure()));
        }

        tvtest::MessageBoxAnswerer answers(300);
        if (asked)
            answers.answer(QMessageBox::No);
        // setFocus while another window is active does not give the box the focus at once, as the
        // check shows. It gets it when its window is activated, and that must still start a visit
        // with the text unchanged.
        if (visit == QLatin1String("entered away")) {
            // The box gets the focus while a message box or another window
            // is active; it has it once its own window is active again.
            QWidget other;
            showActive(other);
            combo->setFocus(Qt::TabFocusReason);
            QVERIFY(!combo->hasFocus());
            showActive(w);
        } else {
            combo->setFocus(Qt::TabFocusReason);
        }
        QVERIFY(QTest::qWaitFor([combo] { return combo->hasFocus(); }, 1000));
        // Moves the cursor to the end without selecting, so typed text is appended, making 王警官甲,
        // and Backspace removes the last character.
        combo->lineEdit()->end(false);
        // Deleting the last character and typing it back ends the visit with the text it started
        // with, so nothing is asked.
        if (visit == QLatin1String("retype")) {
            QTest::keyClick(combo, Qt::Key_Backspace);
            typeText(combo, shown.right(1));
        } else if (visit == QLatin1String("type")) {
            typeText(combo, QStringLiteral("甲"));
        }
        QTest::keyClick(combo, Qt::Key(leaveKey),
                        leaveKey == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(answers.waitAnswered());
        settle(w);
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.texts(), asked ? QStringList{kAddQuestion} : QStringList{});
        QVERIFY(!combo->hasFocus());
        QCOMPARE(combo->currentText(), after);
        // List 135 is unchanged in every row, since the only answers given are No.
        QCOMPARE(pickListPhrases(db, 135), (QStringList{QStringLiteral("李承办"), QStringLiteral("张承办")}));
    }

    // Delete removes every stored copy of the selected phrase, and only the
    // selected entry from the box.
    void deletePhrase_data()
    {
        QTest::addColumn<QString>("array");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("select");       // entry to select, -1: type a text instead
        QTest::addColumn<int>("answer");       // 0: no question expected
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("stored");
        const QString q = QStringLiteral("O'Brien");
        const QString road = QStringLiteral("东风路");
        const int yes = QMessageBox::Yes, no = QMessageBox::No;
        // The list holds O'Brien, 东风路, O'Brien, and the next list one more O'Brien. Deleting entry
        // 1 removes both stored copies in this list, but only that entry from the box, so the
        // second O'Brien stays listed.
        QTest::newRow("stored twice, Yes")
            << "Combo1" << 133 << 1 << yes << QStringList{"", road, q} << QStringList{road};
        QTest::newRow("No keeps everything")
            << "Combo1" << 133 << 1 << no << QStringList{"", q, road, q} << QStringList{q, road, q};
        // The blank entry is asked about and removed from the box after Yes, while the stored
        // phrases stay.
        QTest::newRow("the blank entry, Yes")
            << "Combo1" << 133 << 0 << yes << QStringList{q, road, q} << QStringList{q, road, q};
        QTest::newRow("a typed text is no entry")
            << "Combo1" << 133 << -1 << 0 << QStringList{"", q, road, q} << QStringList{q, road, q};
        QTest::newRow("Combo9 below its floor")
            << "Combo9" << 150 << 1 << 0 << QStringList{"", q, road, q} << QStringList{q, road, q};
        QTest::newRow("Combo2 from its Delete floor")
            << "Combo2" << 30 << 1 << yes << QStringList{"", road, q} << QStringList{road};
    }
    void deletePhrase()
    {
        QFETCH(QString, array);
        QFETCH(int, index);
        QFETCH(int, select);
        QFETCH(int, answer);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, stored);
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        const QString q = QStringLiteral("O'Brien");
        for (const QString &p : {q, QStringLiteral("东风路"), q})
            insertPickListPhrase(db, index, p);
        insertPickListPhrase(db, index + 1, q);
        PickWindow w;
        QComboBox *combo = w.add(array, index);
        showActive(w);
        combo->setFocus();
        if (select >= 0)
            combo->setCurrentIndex(select);
        else
            combo->setEditText(QStringLiteral("东风"));
        // Taken before Delete so the expected question can be built from the selected text.
        const QString entry = combo->currentText();

        tvtest::MessageBoxAnswerer answers(300);
        if (answer)
            answers.answer(QMessageBox::StandardButton(answer));
        QTest::keyClick(combo, Qt::Key_Delete);
        settle(w);
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        if (answer) {
            QCOMPARE(answers.texts(), QStringList{deleteQuestion(entry)});
            QCOMPARE(answers.last().icon, QMessageBox::Question);
        } else {
            QVERIFY(answers.seen().isEmpty());
        }
        QCOMPARE(items(combo), listed);
        QCOMPARE(pickListPhrases(db, index), stored);
        // The list at index+1 keeps its copy in every row: the delete is bound to the combo's own
        // list.
        QCOMPARE(pickListPhrases(db, index + 1), QStringList{q});
        QVERIFY(combo->hasFocus());
        if (answer == QMessageBox::Yes)
            QCOMPARE(combo->currentText(), QString());
    }

    // A failed delete keeps the entry listed.
    void deleteFailureKeepsEntry()
    {
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        insertPickListPhrase(db, 131, QStringLiteral("张三"));
        PickWindow w;
        QComboBox *combo = w.add(QStringLiteral("Combo1"), 131);
        showActive(w);
        combo->setFocus();
        combo->setCurrentIndex(1);
        // With the phrase table dropped, the delete fails after Yes. The second box is the Warning
        // with the error, and the entry is still listed.
        db.execute(QStringLiteral("DROP TABLE dworwadc"));

        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Yes);
        answers.answer(QMessageBox::Ok);
        QTest::keyClick(combo, Qt::Key_Delete);
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.seen().size(), 2);
        QCOMPARE(answers.last().icon, QMessageBox::Warning);
        QCOMPARE(items(combo), (QStringList{QString(), QStringLiteral("张三")}));
    }

    // Enter moves on in every combo; every key in a party combo, Enter
    // included, marks the party edited, below the floors too.
    void enterAndPartyMark_data()
    {
        QTest::addColumn<QString>("array");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("marks");
        // Index 5 is below both of Combo2's floors yet still marks, so the mark depends on the
        // array only.
        QTest::newRow("party combo below the floors") << "Combo2" << 5 << true;
        QTest::newRow("party pick list") << "Combo2" << 146 << true;
        QTest::newRow("filing pick list") << "Combo1" << 131 << false;
        QTest::newRow("code combo") << "Combo7" << 1 << false;
    }
    void enterAndPartyMark()
    {
        QFETCH(QString, array);
        QFETCH(int, index);
        QFETCH(bool, marks);
        tvtest::ShellEnv env;
        env.makeDatabase();
        PickWindow w;
        QComboBox *combo = w.add(array, index);
        showActive(w);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Return);
        QVERIFY(w.after(combo)->hasFocus());
        QCOMPARE(w.edits, marks ? 1 : 0);
        combo->setFocus();
        // A cursor key is no typing, so the count from Return must not grow.
        QTest::keyClick(combo, Qt::Key_Left);   // moving keys are not typing
        QCOMPARE(w.edits, marks ? 1 : 0);
    }

    // Combo13 can only be picked from: typing is refused, Backspace passes,
    // leaving it asks nothing and Delete does nothing.
    void pickOnly()
    {
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        insertPickListPhrase(db, 130, QStringLiteral("大学"));
        PickWindow w;
        QComboBox *combo = w.add(QStringLiteral("Combo13"), 130);
        showActive(w);
        combo->setFocus();
        combo->setCurrentIndex(1);
        // With the cursor at the end, the refused "xy" would have been appended. Backspace still
        // edits, turning 大学 into 大.
        combo->lineEdit()->end(false);

        tvtest::MessageBoxAnswerer answers(300);
        typeText(combo, QStringLiteral("xy"));
        QCOMPARE(combo->currentText(), QStringLiteral("大学"));
        QTest::keyClick(combo, Qt::Key_Backspace);
        QCOMPARE(combo->currentText(), QStringLiteral("大"));
        // Delete asks nothing here, and Return still moves on to the following box.
        QTest::keyClick(combo, Qt::Key_Delete);
        QTest::keyClick(combo, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(w.after(combo)->hasFocus());
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QVERIFY(answers.seen().isEmpty());
        QCOMPARE(pickListPhrases(db, 130), QStringList{QStringLiteral("大学")});
    }

    // A failed insert shows the error and appends nothing.
    void addFailureAppendsNothing()
    {
        tvtest::ShellEnv env;
        Connection &db = env.makeDatabase();
        PickWindow w;
        QComboBox *combo = w.add(QStringLiteral("Combo1"), 135);
        // The window is never shown. AddPickListEntry is called directly with the table dropped,
        // and must return false, show a Warning and leave only the blank entry.
        combo->setEditText(QStringLiteral("李四"));
        db.execute(QStringLiteral("DROP TABLE dworwadc"));
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        QVERIFY(!AddPickListEntry(combo));
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.last().icon, QMessageBox::Warning);
        QCOMPARE(items(combo), QStringList{QString()});
    }
};

TV_REGISTER_TEST(PickListTest)
#include "tst_picklist.moc"
