// The receipt panel in the case window: the opener contract (defaults,
// numbers per source and kind, a stored receipt read back, no source row),
// 保存 by tab and kind with its refusals, 附加, hiding, and the print
// guard on the receipt's own source row.
#include "common/msgboxhelper.h"
#include "casefile/typedboxes.h"
#include "common/testregistry.h"
#include "interviewwindow.h"
#include "platform/digitbox.h"
#include "platform/multilinetext.h"
#include "platform/panels.h"
#include "platform/recordingpage.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace tv;
using tvtest::InterviewWindow;

namespace {

// The case number of every case these tests add; the panel's prefix box Text47 shows it, and
// stored receipts end with it just before their number.
const QString kCase = QStringLiteral("202400017");

// Adds the case with year 2024 and the first `parties` of three named parties, numbered 1 up. It
// also adds two other casualties, 行人甲 and 行人乙, whatever `parties` is. `names` has three entries,
// so `parties` must stay between 0 and 3.
void addCase(InterviewWindow &t, int parties)
{
    t.env.addCase(kCase, {QStringLiteral("textnd"), QStringLiteral("2024")});
    const char *names[] = {"张三", "李四", "王五"};
    for (int i = 0; i < parties; ++i)
        t.env.addParty(kCase, QString::fromUtf8(names[i]), i + 1);
    // The casualties are inserted even for a case without parties, so `onSecondCasualty` always
    // has grid rows. 行人乙 is the second of them.
    t.env.db().execute(QStringLiteral("INSERT INTO sgswryb (sgbh, xm) VALUES (?, '行人甲'), (?, '行人乙')"),
                       {kCase, kCase});
}

// Stored text of member k of the Text46 control array. The tests read 0 as the document title, 1
// as the date, 2 as the place, 3 as the way of service, 4 as the recipient, 5 as the person who
// takes it for them, 9 as the witness and 10 as the officers.
QString box(InterviewWindow &t, int k)
{
    return storedTextOf(t.control(QStringLiteral("Text46"), k));
}

// Enabled state of save (SSCommand75), print (SSCommand76) and extra receipt (SSCommand10). The
// defaulted `==` lets one QCOMPARE check all three.
struct Buttons {
    bool save, print, extra;
    bool operator==(const Buttons &) const = default;
};
Buttons buttons(InterviewWindow &t)
{
    return {t.button(QStringLiteral("SSCommand75"))->isEnabled(),
            t.button(QStringLiteral("SSCommand76"))->isEnabled(),
            t.button(QStringLiteral("SSCommand10"))->isEnabled()};
}

// A case without parties on tab 伤亡, the second casualty chosen in the grid.
Recordset &onSecondCasualty(InterviewWindow &t)
{
    // No parties, so the only rows on tab 2 are the two casualties. Position 2 of the grid is 行人乙,
    // and that position makes its numbers end in 002 (2002, 6002).
    addCase(t, 0);
    t.open().setCurrentTab(2);
    Recordset &grid = t.state().GridRecordset;
    grid.setAbsolutePosition(2);
    return grid;
}

// The panel counts as shown while frame SSFrame18 is not hidden.
bool panelShown(InterviewWindow &t)
{
    return !isPanelHidden(t.control(QStringLiteral("SSFrame18")));
}

} // namespace

class ReceiptPanelTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function, so a case tab opened by one test does not carry into the
    // next.
    void cleanup() { clearCaseTabs(); }

    // The third party's disability receipt with nothing stored, then
    // stored, read back, turned into an extra receipt.
    void partyReceiptLifecycle()
    {
        InterviewWindow t;
        // The panel is opened from tab 1 on party 3, 王五. SSCommand65 opens the disability receipt.
        addCase(t, 3);
        Frmvxlmcl &w = t.open();
        w.setCurrentTab(1);
        t.parties().showParty(3);
        t.button(QStringLiteral("SSCommand65"))->click();
        QVERIFY(panelShown(t));
        QCOMPARE(t.state().DocKind, QStringLiteral("scpds"));
        // The proposed number is base plus party number: 2000 + 3 gives the 2003 checked below.
        QCOMPARE(t.state().ReceiptBase, 2000);
        QCOMPARE(box(t, 0), QStringLiteral("伤残评定书  第      号"));
        QCOMPARE(box(t, 1), QStringLiteral("2024年3月15日"));
        QCOMPARE(box(t, 2), QStringLiteral("某县交警大队事故中队"));
        QCOMPARE(box(t, 3), QStringLiteral("直接送达"));
        QCOMPARE(box(t, 4), QStringLiteral("王五"));
        QCOMPARE(box(t, 10), QStringLiteral("李承办、"));
        QCOMPARE(storedTextOf(t.control(QStringLiteral("Text47"))), QStringLiteral("202400017"));
        QCOMPARE(storedTextOf(t.control(QStringLiteral("Text48"))), QStringLiteral("2003"));
        // Nothing is stored yet, so only save is enabled.
        QCOMPARE(buttons(t), (Buttons{true, false, false}));

        t.control<QLineEdit>(QStringLiteral("Text46"), 9)->setText(QStringLiteral("见证人丙"));
        // The number is typed with surrounding blanks, yet the stored text ends in "$2003", so the
        // number is stored without them.
        t.control<QLineEdit>(QStringLiteral("Text48"))->setText(QStringLiteral(" 2003 "));
        t.button(QStringLiteral("SSCommand75"))->click();
        QCOMPARE(buttons(t), (Buttons{true, true, true}));
        const QString stored = t.env.text(QStringLiteral("SELECT scpdhz FROM sgdsrb WHERE xm='王五'"));
        // A stored receipt holds one '$' mark per field, 14 in all, with the case prefix and the
        // number as the last two fields.
        QCOMPARE(stored.count(QLatin1Char('$')), 14);
        QVERIFY(stored.endsWith(QStringLiteral("$202400017$2003")));
        QVERIFY(stored.contains(QStringLiteral("$见证人丙$")));

        // SSCommand77 hides the panel. Opening it again reads the stored receipt back: the witness
        // typed before returns, and print and extra receipt are enabled at once.
        t.button(QStringLiteral("SSCommand77"))->click();
        QVERIFY(!panelShown(t));
        t.button(QStringLiteral("SSCommand65"))->click();
        QCOMPARE(box(t, 9), QStringLiteral("见证人丙"));
        QCOMPARE(buttons(t), (Buttons{true, true, true}));

        // The extra receipt resets the number to the base (2003 becomes 2000) and clears the
        // recipient and witness but keeps the officers. It disables save until the panel is opened
        // again, and it stores nothing: the party's row still holds the saved text.
        t.button(QStringLiteral("SSCommand10"))->click();
        QCOMPARE(storedTextOf(t.control(QStringLiteral("Text48"))), QStringLiteral("2000"));
        QVERIFY(box(t, 4).isEmpty() && box(t, 9).isEmpty());
        QCOMPARE(box(t, 10), QStringLiteral("李承办、"));
        QCOMPARE(buttons(t), (Buttons{false, true, true}));
        QCOMPARE(t.env.text(QStringLiteral("SELECT scpdhz FROM sgdsrb WHERE xm='王五'")), stored);
        t.button(QStringLiteral("SSCommand65"))->click();
        QCOMPARE(buttons(t), (Buttons{true, true, true}));

        // Another party's receipt is its own.
        t.parties().showParty(1);
        // Party 1's disability receipt is separate: number 2000 + 1 and nothing stored, so only
        // save is enabled.
        t.button(QStringLiteral("SSCommand65"))->click();
        QCOMPARE(storedTextOf(t.control(QStringLiteral("Text48"))), QStringLiteral("2001"));
        QCOMPARE(buttons(t), (Buttons{true, false, false}));
    }

    void refusedSaves_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Each row names the box to type into, what is typed, and the one message the refused save
        // must show. "Text46(6)" is the object name of member 6 of the Text46 array.
        QTest::newRow("blank number") << "Text48" << "   " << QStringLiteral("送达编号有错误！");
        QTest::newRow("$ in a field") << "Text46(6)" << "因$病" << QStringLiteral("《代收原因》中含有“$”符号，送达回执不能保存，请修改！");
        QTest::newRow("$ in the prefix") << "Text47" << "$" << QStringLiteral("《送字编号》中含有“$”符号，送达回执不能保存，请修改！");
    }
    // Party 1's disability receipt gets one refused save each time. The message box is answered
    // Ok, exactly one message appears, nothing is stored in sgdsrb, and the buttons stay as for an
    // unsaved receipt.
    void refusedSaves()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        InterviewWindow t;
        addCase(t, 1);
        Frmvxlmcl &w = t.open();
        w.setCurrentTab(1);
        t.button(QStringLiteral("SSCommand65"))->click();
        auto *edit = w.findChild<QLineEdit *>(boxName);
        edit->setText(typed);
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        t.button(QStringLiteral("SSCommand75"))->click();
        QCOMPARE(answers.texts(), QStringList({message}));
        QCOMPARE(t.env.text(QStringLiteral("SELECT scpdhz FROM sgdsrb")), QStringLiteral("<null>"));
        QCOMPARE(buttons(t), (Buttons{true, false, false}));
        // The typing must stay in the box, except for the blank number, whose box text is not
        // checked.
        if (!typed.trimmed().isEmpty())
            QCOMPARE(edit->text(), typed);
    }

    // Receipt numbers of one kind are held once in a case, across parties
    // and other casualties: a typed number another receipt holds is
    // refused, a proposal passes the numbers held (parties reordered since
    // they were stored), and a proposal stored meanwhile by another window
    // is replaced by the next free one.
    void receiptNumbersHeldOnceInACase()
    {
        InterviewWindow t;
        addCase(t, 3);
        // A stored text of 14 empty marks, so only the number appended after it counts.
        const QString held = QString(kReceiptFieldCount, u'$');
        t.env.db().execute(QStringLiteral("UPDATE sgdsrb SET scpdhz=? WHERE xm='王五'"), {held + "2001"});
        // The casualty's number is stored with blanks and CR LF around it and still holds 2002.
        // Party 1's base is 2001, but that number is held by 王五 and 2002 by the casualty, so the
        // proposal is 2003.
        t.env.db().execute(QStringLiteral("UPDATE sgswryb SET scpdhz=? WHERE xm='行人甲'"), {held + " 2002\r\n"});
        Frmvxlmcl &w = t.open();
        w.setCurrentTab(1);
        t.parties().showParty(1);
        t.button(QStringLiteral("SSCommand65"))->click();
        auto *number = t.control<QLineEdit>(QStringLiteral("Text48"));
        QCOMPARE(number->text(), QStringLiteral("2003"));

        // Typed: refused, nothing stored, the typing kept.
        number->setText(QStringLiteral("2001"));
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        t.button(QStringLiteral("SSCommand75"))->click();
        QCOMPARE(answers.texts(), QStringList{kReceiptNumberHeld});
        QCOMPARE(t.env.text(QStringLiteral("SELECT scpdhz FROM sgdsrb WHERE xm='张三'")), QStringLiteral("<null>"));
        QCOMPARE(number->text(), QStringLiteral("2001"));
        QCOMPARE(buttons(t), (Buttons{true, false, false}));

        // The proposal, stored for another party meanwhile: the next free one.
        number->setText(QStringLiteral("2003"));
        t.button(QStringLiteral("SSCommand77"))->click();
        t.button(QStringLiteral("SSCommand65"))->click();
        QCOMPARE(number->text(), QStringLiteral("2003"));
        t.env.db().execute(QStringLiteral("UPDATE sgdsrb SET scpdhz=? WHERE xm='李四'"), {held + "2003"});
        answers.answer(QMessageBox::Ok);
        t.button(QStringLiteral("SSCommand75"))->click();
        // The message names the lost number and the next free one. The box moves to 2004 and
        // nothing is stored, so the next save stores 2004.
        QCOMPARE(answers.texts().last(), kReceiptNumberHeldMeanwhile.arg("2003", "2004"));
        QCOMPARE(t.env.text(QStringLiteral("SELECT scpdhz FROM sgdsrb WHERE xm='张三'")), QStringLiteral("<null>"));
        QCOMPARE(number->text(), QStringLiteral("2004"));
        t.button(QStringLiteral("SSCommand75"))->click();
        QVERIFY(t.env.text(QStringLiteral("SELECT scpdhz FROM sgdsrb WHERE xm='张三'")).endsWith(QStringLiteral("$2004")));

        // Saved again, a receipt is no clash with itself.
        t.button(QStringLiteral("SSCommand75"))->click();
        QVERIFY(t.env.text(QStringLiteral("SELECT scpdhz FROM sgdsrb WHERE xm='张三'")).endsWith(QStringLiteral("$2004")));
        // Only the two refusals above raised a message; the two later saves raised none.
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.texts().size(), 2);
    }

    // Text48 takes digits only, typed or pasted; a paste that is not a
    // number is refused naming the box.
    void receiptNumberTakesDigitsOnly()
    {
        InterviewWindow t;
        addCase(t, 1);
        Frmvxlmcl &w = t.open();
        // The window is shown so that focus and key events reach the number box.
        w.show();
        w.setCurrentTab(1);
        t.button(QStringLiteral("SSCommand65"))->click();
        auto *number = t.control<QLineEdit>(QStringLiteral("Text48"));
        number->clear();
        number->setFocus();
        // The typed 'a' is dropped and the digits stay in order.
        QTest::keyClicks(number, QStringLiteral("20a01"));
        QCOMPARE(number->text(), QStringLiteral("2001"));
        number->clear();
        QApplication::clipboard()->setText(QStringLiteral("20x1"));
        // The test skips where the clipboard does not keep the text set on it.
        if (QApplication::clipboard()->text() != QStringLiteral("20x1"))
            QSKIP("no clipboard on this platform");
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        QTest::keySequence(number, QKeySequence::Paste);
        // The refusal names the receipt number box and the pasted text, and the box stays empty.
        QCOMPARE(answers.texts(), QStringList{refusedPasteMessage(kReceiptNumberBox, "20x1")});
        QVERIFY(number->text().isEmpty());
        // Full-width digits with a leading blank and a trailing newline paste as plain "2001".
        QApplication::clipboard()->setText(QStringLiteral(" ２００１\n"));
        QTest::keySequence(number, QKeySequence::Paste);
        QCOMPARE(number->text(), QStringLiteral("2001"));
    }

    // 打印回执 needs the chosen violation; the title counts the codes.
    void decisionReceipt()
    {
        InterviewWindow t;
        addCase(t, 2);
        Frmvxlmcl &w = t.open();
        w.setCurrentTab(1);
        t.parties().showParty(2);
        // The decision number is 00031 and the second violation code is 1002. The chooser Combo10
        // is left empty for the first attempt.
        t.control<QLineEdit>(QStringLiteral("Text4"))->setText(QStringLiteral("00031"));
        t.control<QLineEdit>(QStringLiteral("Text2"), 9)->setText(QStringLiteral("1002"));
        auto *chooser = t.control<QComboBox>(QStringLiteral("Combo10"));
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        t.button(QStringLiteral("SSCommand72"))->click();
        // With no violation chosen, SSCommand72 shows one message and leaves the panel hidden,
        // though the document kind is already set to cfjds.
        QCOMPARE(answers.texts(), QStringList({kChooseViolation}));
        QVERIFY(!panelShown(t));
        QCOMPARE(t.state().DocKind, QStringLiteral("cfjds"));

        chooser->setEditText(QStringLiteral("第二条"));
        t.button(QStringLiteral("SSCommand72"))->click();
        QVERIFY(panelShown(t));
        // The title has the case year, the decision number, and 二份 for two codes. The receipt
        // number 1002 is base 1000 + party 2, not the second code.
        QCOMPARE(box(t, 0), QStringLiteral("公安行政处罚决定书 公(交)决定[2024]第00031号二份"));
        QCOMPARE(storedTextOf(t.control(QStringLiteral("Text48"))), QStringLiteral("1002"));
        t.button(QStringLiteral("SSCommand75"))->click();
        QVERIFY(t.env.text(QStringLiteral("SELECT jdshz FROM sgdsrb WHERE xm='李四'")).endsWith(QStringLiteral("$1002")));

        // The party commands of tab 人员 and a tab switch hide the panel.
        t.button(QStringLiteral("SSCommand4"))->click();
        QVERIFY(!panelShown(t));
        t.button(QStringLiteral("SSCommand72"))->click();
        w.setCurrentTab(2);
        QVERIFY(!panelShown(t));
    }

    // A casualty's mediation-agreement receipt goes into tjshz, its
    // disability receipt stays; both are numbered by the grid row.
    void casualtyReceipts()
    {
        InterviewWindow t;
        Recordset &grid = onSecondCasualty(t);
        Frmvxlmcl &w = *t.window;
        // The opener is called directly with kind, source grid, person and grid row. The
        // disability number is 2000 + row 2.
        openServiceReceipt(w, {QStringLiteral("scpds"), &grid, QStringLiteral("行人乙"),
                               grid.absolutePosition()});
        QCOMPARE(storedTextOf(t.control(QStringLiteral("Text48"))), QStringLiteral("2002"));
        t.button(QStringLiteral("SSCommand75"))->click();
        // The mediation-agreement kind on the same row has its own base, 6000 + 2, and nothing
        // stored yet, so only save is enabled.
        openServiceReceipt(w, {QStringLiteral("tjs"), &grid, QStringLiteral("行人乙"),
                               grid.absolutePosition()});
        QCOMPARE(t.state().DocKind, QStringLiteral("tjs"));
        QCOMPARE(box(t, 0), QStringLiteral("交通事故损害赔偿调解书  "));
        QCOMPARE(storedTextOf(t.control(QStringLiteral("Text48"))), QStringLiteral("6002"));
        QCOMPARE(buttons(t), (Buttons{true, false, false}));
        t.button(QStringLiteral("SSCommand75"))->click();
        // Both receipts of 行人乙 are held in their own columns, and 行人甲's row is untouched.
        QVERIFY(t.env.text(QStringLiteral("SELECT scpdhz FROM sgswryb WHERE xm='行人乙'")).endsWith(QStringLiteral("$2002")));
        QVERIFY(t.env.text(QStringLiteral("SELECT tjshz FROM sgswryb WHERE xm='行人乙'")).endsWith(QStringLiteral("$6002")));
        QCOMPARE(t.env.text(QStringLiteral("SELECT scpdhz FROM sgswryb WHERE xm='行人甲'")), QStringLiteral("<null>"));
        // Read back from the grid's row at the next opening.
        openServiceReceipt(w, {QStringLiteral("tjs"), &grid, QString(), 2});
        QCOMPARE(buttons(t), (Buttons{true, true, true}));

        // Printed although the case has no party.
        PrintRecorder recorder;
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Yes);
        t.button(QStringLiteral("SSCommand76"))->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(recorder.jobs().size(), 1);
    }

    // A casualty's receipt stored by a colleague since the grid was read:
    // the panel shows it, not the grid's older copy; one stored after the
    // panel opened is not overwritten: the save is refused naming the
    // person and the stored values, the typing stays, and the next save
    // stores it.
    void staleCasualtyReceiptRefused()
    {
        InterviewWindow t;
        Recordset &grid = onSecondCasualty(t);
        Frmvxlmcl &w = *t.window;
        // A colleague's receipt dated 14 March with 同事甲 as the person taking it. It is stored
        // after the grid was read, and the panel shows it rather than the grid's copy.
        ReceiptFields theirs = newReceipt({QStringLiteral("伤残评定书  第      号"), QStringLiteral("行人乙"),
                                           QString(), QString(), QStringLiteral("2024"), kCase, 2002},
                                          QDate(2024, 3, 14));
        theirs[5] = QStringLiteral("同事甲");
        const QString sql = QStringLiteral("SELECT scpdhz FROM sgswryb WHERE xm='行人乙'");
        t.env.db().execute(QStringLiteral("UPDATE sgswryb SET scpdhz=? WHERE xm='行人乙'"), {packReceipt(theirs)});
        openServiceReceipt(w, {QStringLiteral("scpds"), &grid, QStringLiteral("行人乙"), 2});
        QCOMPARE(box(t, 5), QStringLiteral("同事甲"));
        QCOMPARE(buttons(t), (Buttons{true, true, true}));

        // A second colleague's version, stored after the panel opened, changes the date and that
        // person. The local typing changes only box 5.
        theirs[5] = QStringLiteral("同事乙");
        theirs[1] = QStringLiteral("2024年3月15日");
        t.env.db().execute(QStringLiteral("UPDATE sgswryb SET scpdhz=? WHERE xm='行人乙'"), {packReceipt(theirs)});
        t.control<QLineEdit>(QStringLiteral("Text46"), 5)->setText(QStringLiteral("本人代收"));
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        t.button(QStringLiteral("SSCommand75"))->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        // The refusal lists each stored value that differs from what the panel showed (date and
        // person) and names whose receipt it is. The table keeps their text, the typed 本人代收 stays,
        // and the date box keeps 14 March.
        QCOMPARE(answers.texts(),
                 QStringList{typingKeptMessage({QStringLiteral("送达时间：2024年3月15日"), QStringLiteral("代收人：同事乙")},
                                               QStringLiteral("“行人乙”的送达回执"))});
        QCOMPARE(t.env.text(sql), packReceipt(theirs));
        QCOMPARE(box(t, 5), QStringLiteral("本人代收"));
        QCOMPARE(box(t, 1), QStringLiteral("2024年3月14日"));

        // Told of the change, the next save stores the typing without any further message.
        t.button(QStringLiteral("SSCommand75"))->click();
        QCOMPARE(answers.texts().size(), 1);
        QVERIFY(t.env.text(sql).contains(QStringLiteral("$本人代收$")));
    }

    // 鉴定回执 and 估价回执: the vehicle's number from the chooser, the name
    // of tab 车辆; without the vehicle's party the panel opens disabled.
    void vehicleReceipts()
    {
        InterviewWindow t;
        addCase(t, 2);
        Frmvxlmcl &w = t.open();
        w.setCurrentTab(1);
        t.parties().showParty(2);
        // Tab 3 is the vehicle tab. The chooser's leading "2、" gives vehicle number 2, and
        // Text6(11) supplies the recipient name.
        w.setCurrentTab(3);
        t.control<QComboBox>(QStringLiteral("Combo4"))->setEditText(QStringLiteral("2、李四，苏A12345小型轿车"));
        t.control<QLineEdit>(QStringLiteral("Text6"), 11)->setText(QStringLiteral("李四"));
        // SSCommand71 member 2 opens the valuation receipt, numbered 4000 + 2. Member 1 below
        // opens the technical examination receipt, numbered 3000 + 2.
        t.button(QStringLiteral("SSCommand71"), 2)->click();
        QCOMPARE(t.state().DocKind, QStringLiteral("gj"));
        QCOMPARE(storedTextOf(t.control(QStringLiteral("Text48"))), QStringLiteral("4002"));
        QCOMPARE(box(t, 4), QStringLiteral("李四"));
        t.button(QStringLiteral("SSCommand75"))->click();
        QVERIFY(t.env.text(QStringLiteral("SELECT clgjhz FROM sgdsrb WHERE xm='李四'")).endsWith(QStringLiteral("$4002")));
        t.button(QStringLiteral("SSCommand71"), 1)->click();
        QCOMPARE(t.state().DocKind, QStringLiteral("jd"));
        QCOMPARE(box(t, 0), QStringLiteral("交通事故车辆技术鉴定书"));
        QCOMPARE(storedTextOf(t.control(QStringLiteral("Text48"))), QStringLiteral("3002"));

        // moveLast then moveNext leaves the party recordset past its last row. Member 0 then opens
        // the panel with no kind, an empty title and every button disabled.
        t.state().PartyRecordset.moveLast();
        t.state().PartyRecordset.moveNext();
        t.button(QStringLiteral("SSCommand71"), 0)->click();
        QVERIFY(t.state().DocKind.isEmpty());
        QVERIFY(box(t, 0).isEmpty());
        QCOMPARE(buttons(t), (Buttons{false, false, false}));
        QVERIFY(panelShown(t));
    }
};

TV_REGISTER_TEST(ReceiptPanelTest)
#include "tst_receiptpanel.moc"
