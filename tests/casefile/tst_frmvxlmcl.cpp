/*
 * Drives the case window Frmvxlmcl through loading, 新增 and 恢复, saving, deleting, checking typed
 * case numbers, switching tabs and sizing, against a database that CaseEnv seeds with cases and
 * parties. Each test builds a CaseEnv, sometimes with today's date and a December cut-off day. It
 * then calls Form_Load before any other window method, because the proposals, captions and shown
 * case it checks are set there. MessageBoxAnswerer holds the buttons queued for expected dialogs
 * and records every box shown, so a test both answers and inspects them. init registers the party
 * tab at index 1 before each test and cleanup clears it, so each window builds its own.
 */
#include "casefile/caseenv.h"
#include "casefile/casestore.h"
#include "casefile/frmvxlmcl.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "platform/apptitle.h"
#include "platform/digitbox.h"
#include "platform/panels.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace tv;

namespace {

// A stand-in for tab 人员: the two processing buttons the tab switch resets,
// and a count of its loads.
class FakePartyTab : public CaseTab {
public:
    using CaseTab::CaseTab;
    // Builds the tab page with two buttons under the object names the window looks up. Their
    // captions start as 退出处理 and 重新处理, so tabGuard can see the window set the first back to 处理 and
    // disable the second on a tab switch.
    QWidget *page() override
    {
        auto *p = new QWidget;
        auto *l = new QVBoxLayout(p);
        auto *process = new QPushButton(QStringLiteral("退出处理"), p);
        process->setObjectName(QStringLiteral("SSCommand15"));
        auto *again = new QPushButton(QStringLiteral("重新处理"), p);
        again->setObjectName(QStringLiteral("SSCommand45"));
        l->addWidget(process);
        l->addWidget(again);
        return p;
    }
    // Runs only when the window lets the switch to tab 1 go through. Reopening the party recordset
    // here is what fills PartyCount and PartyRecordset, which tabGuard and twoWindowsOnTwoCases
    // read after setCurrentTab(1).
    void load() override
    {
        ++loads;
        setTitle(QStringLiteral("当事人"));
        window().reopenPartyRecordset();
    }
    // 0 after Form_Load. A refused switch leaves it at 0 and an accepted one raises it to 1.
    int loads = 0;
};

// Looks up member index of a control array by its name, for example Text1 index 11. The name is
// converted from Latin-1, so callers pass plain ASCII literals.
QLineEdit *box(Frmvxlmcl &w, const char *array, int index)
{
    return w.control<QLineEdit>(QString::fromLatin1(array), index);
}
// The case-number box, Textkg. Typed numbers are checked there by Textkg_Validate and on save.
QLineEdit *caseBox(Frmvxlmcl &w) { return w.control<QLineEdit>(QStringLiteral("Textkg")); }
// Members of the Combo1 array. Their edit text, not only a chosen item, is what the tests set and
// the save reads.
QComboBox *combo1(Frmvxlmcl &w, int index) { return w.control<QComboBox>(QStringLiteral("Combo1"), index); }

// Every test that saves a new case calls this after 新增. The value of Combo1(135) ends up in column
// tbr, as newSaveUndo shows.
void fillRequired(Frmvxlmcl &w)
{
    combo1(w, 130)->setEditText(QStringLiteral("简易"));
    combo1(w, 131)->setEditText(QStringLiteral("王接报"));
    combo1(w, 135)->setEditText(QStringLiteral("李承办"));
}

} // namespace

// Each private slot is one test. QtTest runs init before and cleanup after every slot, including
// each data row, so every window sees exactly one registered party tab.
class CaseWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The factory receives the window, so each Frmvxlmcl gets its own party tab and load count.
    void init() { registerCaseTab(1, [](Frmvxlmcl &w) { return std::make_unique<FakePartyTab>(w); }); }
    void cleanup() { clearCaseTabs(); }

    // With no stored case, loading opens straight into a new case. On 27 December, past cut-off
    // day 25, the first number belongs to the next year: 2025 followed by serial 00001 gives
    // 202500001.
    void emptyTableOpensOnNewCase()
    {
        // Today's date and the December cut-off day decide the year of the first number.
        tvtest::CaseEnv env(QDate(2024, 12, 27), 25);
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        QCOMPARE(caseBox(w)->text(), QStringLiteral("202500001"));
        QCOMPARE(w.control<QLineEdit>(QStringLiteral("Textnd"))->text(), QStringLiteral("2025"));
        // The add button reads the undo caption while a new case is pending, and AddMode -1 marks
        // that mode.
        QCOMPARE(w.addCaption(), kUndoCaption);
        QCOMPARE(w.state().AddMode, -1);
        QCOMPARE(box(w, "Text1", 6)->text(), UnitName);
        QCOMPARE(combo1(w, 197)->currentText(), kDefaultCaseCause);
        // The receipt panel starts hidden. tabGuard shows it and expects a tab switch to hide it
        // again.
        QVERIFY(isPanelHidden(w.control<QWidget>(QStringLiteral("SSFrame18"))));
        // Pick lists: a blank entry, then the phrases of their km.
        QVERIFY(combo1(w, 131)->count() >= 1);
        QCOMPARE(combo1(w, 131)->itemText(0), QString());
        // Each pick list holds one item per dworwadc phrase row with its km, plus the blank item
        // at the top.
        QCOMPARE(combo1(w, 131)->count() - 1,
                 env.count(QStringLiteral("select count(*) from dworwadc where km=131")));
        // The violation recordset is open but detached right after loading.
        QVERIFY(w.state().ViolationRecordset.isOpen());
        QVERIFY(w.state().ViolationRecordset.isDetached());
    }

    // The case number's new-year question comes at loading although a
    // stored case is then shown; the officer's answer sets the year new cases
    // are numbered in, and a new case's 处理年度 is its number's year, so its
    // save asks nothing. A termination number follows its case's year, so it
    // has no question of its own; the window's proposal follows the answer.
    void newYearQuestionsAtLoading_data()
    {
        // Each row gives today's date, the cut-off day, the highest stored case and termination
        // numbers, the button answering the new-year question, and the expected proposals and
        // year. In the first row, on 3 January with case 202300005, Yes restarts the serials at
        // 202400001 for both numbers. No keeps 2023, so the case goes 5+1 to 202300006 and the
        // termination 2+1 to 202300003.
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("cutoff");
        QTest::addColumn<QString>("highestCase");
        QTest::addColumn<QString>("highestTermination");
        QTest::addColumn<int>("answer");   // to the case question; 0: not asked
        QTest::addColumn<QString>("proposal");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("termination");
        const QDate january(2024, 1, 3);
        const QDate december(2024, 12, 27);
        QTest::newRow("new year, numbered anew") << january << 31 << "202300005" << "202300002" << int(QMessageBox::Yes)
                                                 << "202400001" << "2024" << "202400001";
        QTest::newRow("new year, last year's numbers kept")
            << january << 31 << "202300005" << "202300002" << int(QMessageBox::No) << "202300006" << "2023"
            << "202300003";
        // The stored case already belongs to 2024, so no question is asked. The 2023 termination
        // number gives way to 202400001.
        QTest::newRow("new year, only the termination numbers of last year")
            << january << 31 << "202400002" << "202300002" << 0 << "202400003" << "2024" << "202400001";
        QTest::newRow("December past the cut-off, numbered anew")
            << december << 25 << "202400005" << "202400002" << int(QMessageBox::Yes) << "202500001" << "2025"
            << "202500001";
        QTest::newRow("December past the cut-off, this year's numbers kept")
            << december << 25 << "202400005" << "202400002" << int(QMessageBox::No) << "202400006" << "2024"
            << "202400003";
        // On 20 December, before cut-off day 25, nothing is asked and the serials go on in 2024.
        QTest::newRow("December before the cut-off") << QDate(2024, 12, 20) << 25 << "202400005" << "202400002" << 0
                                                     << "202400006" << "2024" << "202400003";
    }
    void newYearQuestionsAtLoading()
    {
        QFETCH(QDate, today);
        QFETCH(int, cutoff);
        QFETCH(QString, highestCase);
        QFETCH(QString, highestTermination);
        QFETCH(int, answer);
        QFETCH(QString, proposal);
        QFETCH(QString, year);
        QFETCH(QString, termination);
        tvtest::CaseEnv env(today, cutoff);
        // Stores the highest case with its termination number in column tjzjkg and its own year in
        // textnd.
        env.addCase(highestCase, {QStringLiteral("tjzjkg"), highestTermination, QStringLiteral("textnd"),
                                  highestCase.left(4)});
        tvtest::MessageBoxAnswerer a;
        // A 0 row queues no answer. The text check below then expects that no box appeared at all.
        if (answer)
            a.answer(QMessageBox::StandardButton(answer));
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.texts(), answer ? QStringList{QStringLiteral("新年度开始,开始按新年度重新对事故编号吗？")} : QStringList());
        QCOMPARE(w.state().NextCaseNo, proposal);
        QCOMPARE(w.state().NextTerminationNo, termination);
        // Loading shows the highest stored case, not the proposal, and offers 新增 in the caption.
        QCOMPARE(caseBox(w)->text(), highestCase);
        QCOMPARE(w.addCaption(), kAddCaption);

        // 新增 puts the proposal in the number box and the chosen year in 处理年度.
        w.SSCommand3_Click();
        QCOMPARE(caseBox(w)->text(), proposal);
        QCOMPARE(w.control<QLineEdit>(QStringLiteral("Textnd"))->text(), year);
        fillRequired(w);
        w.GetSave0();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        // The save adds no box to the one asked at loading.
        QCOMPARE(a.texts().size(), answer ? 1 : 0);
        // The stored 处理年度 is the year of the proposed number.
        QCOMPARE(env.text(QStringLiteral("select textnd from sgxxzb where sgbh='%1'").arg(proposal)), year);
    }

    void newSaveUndo()
    {
        tvtest::CaseEnv env;
        // Stores the case with sw=1 and qtsw=1. The window shows 2 in Text1(11) for it.
        env.addCase(QStringLiteral("202400003"), {QStringLiteral("sw"), 1, QStringLiteral("qtsw"), 1});
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        QCOMPARE(box(w, "Text1", 11)->text(), QStringLiteral("2"));
        QCOMPARE(w.state().NextCaseNo, QStringLiteral("202400004"));

        w.SSCommand3_Click();
        QCOMPARE(w.state().NewCasePending, 1);
        QCOMPARE(caseBox(w)->text(), QStringLiteral("202400004"));
        fillRequired(w);
        box(w, "Text1", 0)->setText(QStringLiteral("新案"));
        w.control<QComboBox>(QStringLiteral("Combo1"), 3)->setCurrentIndex(3);   // 晴 4
        w.GetSave0();
        // Reads the stored case back as one pipe-joined string. tbr carries the third required
        // pick from fillRequired.
        QCOMPARE(env.text(QStringLiteral("select jbnr||'|'||tq||'|'||tbr||'|'||bcbz||'|'||xzqh from sgxxzb where sgbh='202400004'")),
                 QStringLiteral("新案|4|李承办|100000000|320100"));
        QCOMPARE(w.state().NewCasePending, 0);
        QCOMPARE(w.state().AddMode, 0);
        QCOMPARE(w.addCaption(), kAddCaption);
        // After the save the proposal moves past the number just used.
        QCOMPARE(w.state().NextCaseNo, QStringLiteral("202400005"));
        QCOMPARE(w.openCaseNumber(), QStringLiteral("202400004"));

        // An edit marks the tab; 恢复 drops it and shows the case again.
        box(w, "Text1", 0)->setText(QStringLiteral("改了"));
        // Any edit of a stored case's box turns the add caption into the undo caption.
        QCOMPARE(w.addCaption(), kUndoCaption);
        // Pressed under the undo caption, SSCommand3 reloads the stored case instead of starting a
        // new one.
        w.SSCommand3_Click();
        QCOMPARE(box(w, "Text1", 0)->text(), QStringLiteral("新案"));
        QCOMPARE(w.addCaption(), kAddCaption);

        // Saving the stored case again keeps the casualty counts.
        w.GetSave0();
        // This save of the stored case also moves the window's proposal on, from 202400005 to
        // 202400006.
        QCOMPARE(w.state().NextCaseNo, QStringLiteral("202400006"));
        // 新增 then 恢复 abandons a new case and shows the case before.
        w.SSCommand3_Click();
        // The second click runs under the undo caption, so it abandons the pending new case.
        w.SSCommand3_Click();
        QCOMPARE(w.state().NewCasePending, 0);
        QCOMPARE(caseBox(w)->text(), QStringLiteral("202400004"));
    }

    // A typed number that a stored case holds is refused; the program's own
    // proposal taken meanwhile is replaced by the next free number.
    void duplicateNewNumberIsRefused()
    {
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400003"));
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        w.SSCommand3_Click();
        fillRequired(w);
        // Types over the proposal a number that the stored case already holds.
        caseBox(w)->setText(QStringLiteral("202400003"));
        tvtest::MessageBoxAnswerer a;
        // Queues the Ok that closes the warning about the existing number.
        a.answer(QMessageBox::Ok);
        w.GetSave0();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text, QStringLiteral("你输入的《编号》已经存在,需要重新输入！"));
        QCOMPARE(a.last().icon, QMessageBox::Warning);
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgxxzb")), 1);
        // After the refusal the window stays in new-case mode and keeps the typed number.
        QCOMPARE(w.state().AddMode, -1);
        QCOMPARE(caseBox(w)->text(), QStringLiteral("202400003"));

        // The proposal, filed by a colleague minutes earlier (and another
        // case stored with a line break after its number): the refusal
        // offers the next free number, and the next save stores under it.
        caseBox(w)->setText(w.state().NextCaseNo);
        box(w, "Text1", 0)->setText(QStringLiteral("我的案件"));
        env.addCase(QStringLiteral("202400004"));
        // The trailing CR LF is part of the stored number. The check below shows it still counts
        // as taken: with 202400004 and 202400005 taken, the offer is 202400006.
        env.addCase(QStringLiteral("202400005\r\n"));
        a.answer(QMessageBox::Ok);
        w.GetSave0();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text,
                 QStringLiteral("编号《202400004》刚被其他用户保存的事故使用，已改为新的编号《202400006》，请核对后再保存！"));
        QCOMPARE(caseBox(w)->text(), QStringLiteral("202400006"));
        // Three rows: the first case and the two added directly. The refused save stored none.
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgxxzb")), 3);
        w.GetSave0();
        QCOMPARE(env.text(QStringLiteral("select jbnr from sgxxzb where sgbh='202400006'")), QStringLiteral("我的案件"));
        // After storing 202400006 the proposal is the number after it.
        QCOMPARE(w.state().NextCaseNo, QStringLiteral("202400007"));
    }

    // A failing save shows the error, stores nothing and keeps the state.
    void failedSaveKeepsState()
    {
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400003"));
        // Aborts with message boom any UPDATE of sgxxzb whose new jbnr is 'boom'. The new case's
        // save fails with that message, so it reaches such an UPDATE.
        env.db().executeScript(QStringLiteral(
            "CREATE TRIGGER boom BEFORE UPDATE ON sgxxzb WHEN NEW.jbnr='boom'"
            " BEGIN SELECT RAISE(ABORT, 'boom'); END"));
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        w.SSCommand3_Click();
        fillRequired(w);
        box(w, "Text1", 0)->setText(QStringLiteral("boom"));
        tvtest::MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        w.GetSave0();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QVERIFY(a.last().text.contains(QStringLiteral("boom")));
        // The abort leaves only the seeded case in the table.
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgxxzb")), 1);
        // The failed save does not move the proposal on, and the new case stays pending with its
        // typing.
        QCOMPARE(w.state().NextCaseNo, QStringLiteral("202400004"));
        QCOMPARE(w.state().NewCasePending, 1);
        QCOMPARE(w.addCaption(), kUndoCaption);
        QCOMPARE(box(w, "Text1", 0)->text(), QStringLiteral("boom"));
        QCOMPARE(caseBox(w)->text(), QStringLiteral("202400004"));
    }

    // Two cases are stored and the window opens on 202400002. Each row states whether 新增 came
    // first, the typed number, the button for any box, its text, what Textkg_Validate returns, and
    // the box and shown case afterwards.
    void typedCaseNumber_data()
    {
        QTest::addColumn<bool>("newCase");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");   // button for a question, 0 for none
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("boxAfter");
        QTest::addColumn<QString>("shown");
        const QString dup = QStringLiteral("你输入的《编号》已经存在,需要重新确定《编号》吗？");
        QTest::newRow("another stored case opens") << false << "202400001" << 0 << "" << false << "202400001" << "202400001";
        // An unknown number brings a box. After Ok the box goes back to the shown case's number.
        QTest::newRow("unknown number") << false << "202400009" << int(QMessageBox::Ok)
                                        << " 未找到要查找的登记！" << false << "202400002" << "202400002";
        // Eight digits are left as typed, with no box and no change of case.
        QTest::newRow("eight digits: nothing") << false << "20240000" << 0 << "" << false << "20240000" << "202400002";
        // In a new case, Yes to the duplicate question cancels leaving the box and replaces the
        // number with the proposal 202400003.
        QTest::newRow("new case, stored number, yes") << true << "202400001" << int(QMessageBox::Yes)
                                                      << dup << true << "202400003" << "202400002";
        // No opens the stored 202400001, while NewCasePending stays 1, as the last check of the
        // test expects.
        QTest::newRow("new case, stored number, no") << true << "202400001" << int(QMessageBox::No)
                                                     << dup << false << "202400001" << "202400001";
        QTest::newRow("new case, free number") << true << "202400007" << 0 << "" << false << "202400007" << "202400002";
    }
    void typedCaseNumber()
    {
        QFETCH(bool, newCase);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(bool, cancel);
        QFETCH(QString, boxAfter);
        QFETCH(QString, shown);
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"));
        env.addCase(QStringLiteral("202400002"));
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        if (newCase)
            w.SSCommand3_Click();
        // Each Textkg_Validate in these tests is preceded by Textkg_GotFocus, as moving focus into
        // the box would do.
        w.Textkg_GotFocus();
        caseBox(w)->setText(typed);
        tvtest::MessageBoxAnswerer a;
        if (answer)
            a.answer(QMessageBox::StandardButton(answer));
        // The return value is the cancel flag: true keeps focus in the box.
        QCOMPARE(w.Textkg_Validate(), cancel);
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.seen().isEmpty() ? QString() : a.last().text, message);
        QCOMPARE(caseBox(w)->text(), boxAfter);
        QCOMPARE(w.openCaseNumber(), shown);
        // A new case answered No shows the stored case, still pending.
        QCOMPARE(w.state().NewCasePending, newCase ? 1 : 0);
    }

    // Leaving the case-number box while it holds the shown case's number
    // keeps what was typed in the other boxes.
    void leavingOwnCaseNumberKeepsEdits()
    {
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"));
        env.addCase(QStringLiteral("202400002"));
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        box(w, "Text1", 0)->setText(QStringLiteral("改了"));
        w.control<QDateTimeEdit>(QStringLiteral("DTPicker1"), 1)->setDateTime(QDateTime(QDate(2020, 1, 1), QTime(1, 0)));
        w.Textkg_GotFocus();
        // No answer is queued. The checks below expect that no box appears.
        tvtest::MessageBoxAnswerer a(300);
        // The box still holds the shown case's number, so nothing is reloaded and the edits stay.
        QCOMPARE(w.Textkg_Validate(), false);
        QVERIFY(a.seen().isEmpty());
        QCOMPARE(caseBox(w)->text(), QStringLiteral("202400002"));
        QCOMPARE(box(w, "Text1", 0)->text(), QStringLiteral("改了"));
        QCOMPARE(w.control<QDateTimeEdit>(QStringLiteral("DTPicker1"), 1)->date(), QDate(2020, 1, 1));
        QCOMPARE(w.addCaption(), kUndoCaption);
        // The edits are saved, not lost.
        w.GetSave0();
        // DTPicker1(1) is stored as sgsj, in the form SQLite shows it.
        QCOMPARE(env.text(QStringLiteral("select jbnr||'|'||sgsj from sgxxzb where sgbh='202400002'")),
                 QStringLiteral("改了|2020-01-01 01:00:00"));
    }

    // A count beyond its column is refused in Chinese, naming the box, and
    // nothing is stored.
    void countBeyondItsColumnIsRefused_data()
    {
        // Each row gives the Text1 member and the label its refusal names.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        QTest::newRow("deaths") << 11 << "死亡";
        QTest::newRow("motor vehicles") << 14 << "机动车";
    }
    void countBeyondItsColumnIsRefused()
    {
        QFETCH(int, index);
        QFETCH(QString, label);
        tvtest::CaseEnv env;
        // Stores sw=1 and jdc=2. The refused save must leave both as they are.
        env.addCase(QStringLiteral("202400001"), {QStringLiteral("sw"), 1, QStringLiteral("jdc"), 2});
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        box(w, "Text1", 0)->setText(QStringLiteral("改了"));
        // 3000000000 is above 2147483647, the largest 32-bit signed int, which the message names
        // as the upper bound.
        box(w, "Text1", index)->setText(QStringLiteral("3000000000"));
        tvtest::MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        w.GetSave0();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.seen().size(), 1);
        QCOMPARE(a.last().text,
                 QStringLiteral("《%1》必须是0至2147483647之间的数字，请重新输入！").arg(label));
        QCOMPARE(a.last().icon, QMessageBox::Warning);
        // The refusal puts focus back in the offending box.
        QCOMPARE(w.focusWidget(), box(w, "Text1", index));
        // addCase stores 接报 followed by the number as jbnr. A bcbz still NULL reads as N, showing
        // the save never wrote the row.
        QCOMPARE(env.text(QStringLiteral("select jbnr||'|'||sw||'|'||jdc||'|'||ifnull(bcbz,'N') from sgxxzb")),
                 QStringLiteral("接报202400001|1|2|N"));
        QCOMPARE(box(w, "Text1", index)->text(), QStringLiteral("3000000000"));
        QCOMPARE(w.addCaption(), kUndoCaption);
    }

    // After a save under a typed number, 新增 proposes the number after the
    // highest stored one of the year, also one stored by another window.
    void newCaseProposalPassesStoredNumbers()
    {
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"));
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        // One stored case, 202400001, gives the proposal 202400002.
        QCOMPARE(w.state().NextCaseNo, QStringLiteral("202400002"));
        w.SSCommand3_Click();
        fillRequired(w);
        // Saves under 202400003 in place of the proposal 202400002.
        caseBox(w)->setText(QStringLiteral("202400003"));
        w.GetSave0();
        QCOMPARE(w.openCaseNumber(), QStringLiteral("202400003"));

        w.SSCommand3_Click();
        // The proposal is taken from the highest stored number, 202400003, so it is 202400004.
        QCOMPARE(caseBox(w)->text(), QStringLiteral("202400004"));
        fillRequired(w);
        w.GetSave0();
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgxxzb")), 3);

        // Stored meanwhile elsewhere: read when 新增 is pressed.
        env.addCase(QStringLiteral("202400009"));
        w.SSCommand3_Click();
        QCOMPARE(caseBox(w)->text(), QStringLiteral("202400010"));
        QCOMPARE(w.state().NextCaseNo, QStringLiteral("202400010"));
    }

    // Case numbers not of nine digits (a digit missed) never steer the
    // proposal, at loading or after a delete, and a new case is refused
    // one, typed through the box, naming the box.
    void malformedCaseNumbers()
    {
        tvtest::CaseEnv env(QDate(2027, 3, 15));
        // Stores one nine-digit number, one of eight digits and one of seven, all of 2027.
        for (const char *number : {"202700041", "20270044", "2027001"})
            env.addCase(QString::fromLatin1(number), {QStringLiteral("textnd"), QStringLiteral("2027")});
        tvtest::MessageBoxAnswerer a;
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        // The window is shown so that setFocus and key clicks reach the box.
        w.show();
        // Only 202700041 has nine digits, so the proposal is 202700042.
        QCOMPARE(w.state().NextCaseNo, QStringLiteral("202700042"));
        // As strings, 20270044 sorts after 202700041, since its fifth digit from the left is 4
        // against 1. So loading shows the eight-digit case.
        QCOMPARE(w.openCaseNumber(), QStringLiteral("20270044"));

        a.answer(QMessageBox::Yes);
        // Deletes the shown eight-digit case. The proposal stays 202700042.
        w.SSCommand8_Click();
        QCOMPARE(w.state().NextCaseNo, QStringLiteral("202700042"));

        w.SSCommand3_Click();
        fillRequired(w);
        caseBox(w)->setFocus();
        // Selects the whole number so that the keys replace it.
        caseBox(w)->selectAll();
        QTest::keyClicks(caseBox(w), QStringLiteral("2027a0004"));
        // The letter is dropped, leaving eight digits.
        QCOMPARE(caseBox(w)->text(), QStringLiteral("20270004"));
        a.answer(QMessageBox::Ok);
        w.GetSave0();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.texts().last(), QStringLiteral("《事故登记编号》必须是9位数字，请重新输入！"));
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgxxzb")), 2);
        QCOMPARE(caseBox(w)->text(), QStringLiteral("20270004"));
        QCOMPARE(w.state().AddMode, -1);
        // Two boxes in all: the delete question and this refusal.
        QCOMPARE(a.texts().size(), 2);
    }

    // A case number of a later year, pasted over the serial a click
    // selects: the save asks first (No stores nothing and keeps the typing),
    // and the number never steers the proposals of this year's cases.
    void laterYearCaseNumber()
    {
        tvtest::CaseEnv env(QDate(2027, 3, 15));
        env.addCase(QStringLiteral("202700004"), {QStringLiteral("textnd"), QStringLiteral("2027")});
        // Stored with textnd 2027 under a 2028 number. It must not raise this year's proposal
        // above 202700005.
        env.addCase(QStringLiteral("202800001"), {QStringLiteral("textnd"), QStringLiteral("2027")});
        tvtest::MessageBoxAnswerer a;
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        w.show();
        QCOMPARE(w.state().NextCaseNo, QStringLiteral("202700005"));
        w.SSCommand3_Click();
        QCOMPARE(caseBox(w)->text(), QStringLiteral("202700005"));
        fillRequired(w);
        caseBox(w)->setFocus();
        // Focusing the box selects the five serial digits. QTRY_COMPARE waits until the selection
        // appears.
        QTRY_COMPARE(caseBox(w)->selectedText(), QStringLiteral("00005"));
        QApplication::clipboard()->setText(QStringLiteral("202800002"));
        // Pastes through the clipboard when it holds the text. Otherwise the number is set
        // directly.
        if (QApplication::clipboard()->text() == QStringLiteral("202800002"))
            QTest::keySequence(caseBox(w), QKeySequence::Paste);
        else
            caseBox(w)->setText(QStringLiteral("202800002"));
        // The pasted full number fills the whole box, not only the selected serial.
        QCOMPARE(caseBox(w)->text(), QStringLiteral("202800002"));

        const QString question =
            QStringLiteral("《事故登记编号》202800002是2028年度的编号，与本案的《处理年度》“2027”不同，确实要按这个编号保存吗？");
        a.answer(QMessageBox::No);
        w.GetSave0();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.texts(), QStringList{question});
        QCOMPARE(a.last().icon, QMessageBox::Question);
        // No stores nothing and keeps the new case open with the typed number.
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgxxzb")), 2);
        QCOMPARE(caseBox(w)->text(), QStringLiteral("202800002"));
        QCOMPARE(w.state().AddMode, -1);

        a.answer(QMessageBox::Yes);
        w.GetSave0();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        // The case is stored with the case's own 处理年度, not the year in its number.
        QCOMPARE(env.text(QStringLiteral("select textnd from sgxxzb where sgbh='202800002'")), QStringLiteral("2027"));
        // This year's numbers go on, here and in a window opened anew.
        w.SSCommand3_Click();
        // This window's proposal has moved on to 202700006 after the save.
        QCOMPARE(caseBox(w)->text(), QStringLiteral("202700006"));
        Frmvxlmcl other;
        QVERIFY(other.Form_Load());
        // A window opened anew finds no nine-digit number of 2027 above 202700004, since 202800002
        // and 202800001 are of 2028.
        QCOMPARE(other.state().NextCaseNo, QStringLiteral("202700005"));
        // The proposal of this year is stored without a question.
        other.SSCommand3_Click();
        fillRequired(other);
        other.GetSave0();
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgxxzb where sgbh='202700005'")), 1);
        // The second window's save added no question, so only the two asked for 202800002 are
        // recorded.
        QCOMPARE(a.texts(), (QStringList{question, question}));
    }

    // The year's last serial taken: 新增 says the year's case numbers are
    // used up and leaves the number box empty, here and in a window opened
    // anew; nothing is ever stored under a number of the next year.
    void usedUpCaseYear()
    {
        tvtest::CaseEnv env(QDate(2027, 3, 15));
        env.addCase(QStringLiteral("202799998"), {QStringLiteral("textnd"), QStringLiteral("2027")});
        const QString usedUp = QStringLiteral(
            "本年度的事故登记编号已经用完（最大序号为99999），无法自动编号，请手工输入《事故登记编号》！");
        tvtest::MessageBoxAnswerer a;
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        w.SSCommand3_Click();
        // 202799998 + 1 is the last serial of the year.
        QCOMPARE(caseBox(w)->text(), QStringLiteral("202799999"));
        fillRequired(w);
        w.GetSave0();
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgxxzb")), 2);

        a.answer(QMessageBox::Ok);
        // With 202799999 stored there is no next serial, so 新增 warns and leaves the box empty.
        w.SSCommand3_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.texts(), QStringList{usedUp});
        QCOMPARE(caseBox(w)->text(), QString());
        QCOMPARE(w.state().AddMode, -1);
        fillRequired(w);
        a.answer(QMessageBox::Ok);
        w.GetSave0();
        // The empty box fails the nine-digit rule, so nothing is stored.
        QCOMPARE(a.texts().last(), QStringLiteral("《事故登记编号》必须是9位数字，请重新输入！"));
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgxxzb")), 2);

        Frmvxlmcl other;
        QVERIFY(other.Form_Load());
        a.answer(QMessageBox::Ok);
        other.SSCommand3_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.texts().last(), usedUp);
        QCOMPARE(caseBox(other)->text(), QString());
        // No row was stored with a number of the next year.
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgxxzb where sgbh>'202799999'")), 0);
    }

    void deleteCases()
    {
        // Today is 31 December, past cut-off 25, so loading asks the new-year question.
        tvtest::CaseEnv env(QDate(2024, 12, 31), 25);
        env.addCase(QStringLiteral("202400001"));
        env.addCase(QStringLiteral("202400002"));
        // A party of the second case. It must go with its case.
        env.addParty(QStringLiteral("202400002"), QStringLiteral("张三"), 0);
        tvtest::MessageBoxAnswerer a;
        a.answer(QMessageBox::No);   // the December question at loading
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());

        a.answer(QMessageBox::No);
        // SSCommand8 is 删除. No keeps both cases.
        w.SSCommand8_Click();
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgxxzb")), 2);

        a.answer(QMessageBox::Yes);
        w.SSCommand8_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        // at(0) is the loading question and at(1) the first delete question, for 202400002. The
        // second asks the same.
        QCOMPARE(a.seen().at(1).text, QStringLiteral("确实要删除第202400002号事故记录吗？一旦删除无法恢复！"));
        QCOMPARE(a.seen().at(1).icon, QMessageBox::Question);
        // The case's party rows in sgdsrb go with it.
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgdsrb")), 0);
        QCOMPARE(w.openCaseNumber(), QStringLiteral("202400001"));
        // No December rule after a delete.
        QCOMPARE(w.state().NextCaseNo, QStringLiteral("202400002"));

        a.answer(QMessageBox::Yes);
        w.SSCommand8_Click();
        // The last case deleted leaves the table empty and the window in new-case mode.
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgxxzb")), 0);
        QCOMPARE(w.state().AddMode, -1);
        // With no 2024 number stored, the new case's proposal is 202400001.
        QCOMPARE(caseBox(w)->text(), QStringLiteral("202400001"));
    }

    // 删除 while a new case is entered deletes nothing, even when the box
    // holds a stored number, and says that nothing stored is there to delete.
    void deleteWhileNewCaseDeletesNothing_data()
    {
        QTest::addColumn<bool>("anyCase");
        QTest::newRow("after 新增, a stored number typed") << true;
        // An empty table opens straight into a new case, as in emptyTableOpensOnNewCase.
        QTest::newRow("empty table") << false;
    }
    void deleteWhileNewCaseDeletesNothing()
    {
        QFETCH(bool, anyCase);
        tvtest::CaseEnv env;
        if (anyCase)
            env.addCase(QStringLiteral("202400001"));
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        if (anyCase) {
            w.SSCommand3_Click();
            caseBox(w)->setText(QStringLiteral("202400001"));
        }
        box(w, "Text1", 0)->setText(QStringLiteral("正在录入"));
        tvtest::MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        w.SSCommand8_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.seen().size(), 1);
        QCOMPARE(a.last().text, kNothingToDelete);
        QCOMPARE(a.last().icon, QMessageBox::Information);
        QCOMPARE(a.last().caption, appTitle());
        // The table keeps what it had before 删除.
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgxxzb")), anyCase ? 1 : 0);
        QCOMPARE(w.state().AddMode, -1);
        // The typing in progress stays in its box.
        QCOMPARE(box(w, "Text1", 0)->text(), QStringLiteral("正在录入"));
    }

    // A loss with a fraction is stored exactly and shown with its leading
    // zero, in the window that saved it and in a new one.
    void lossKeepsLeadingZero_data()
    {
        // Each row pairs what is typed into the loss box Text1(16) with what is stored in zjss and
        // shown.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("half") << "0.5" << "0.5";
        // A leading point gains its zero.
        QTest::newRow("point first") << ".25" << "0.25";
        QTest::newRow("yuan and fen") << "1234.56" << "1234.56";
        // Every digit of a large amount; separators and full-width digits as shown.
        QTest::newRow("sixteen digits") << "12345678902234.56" << "12345678902234.56";
        // The separators are dropped.
        QTest::newRow("separators") << "12,345.5" << "12345.5";
        // Full-width digits and the full-width point become ASCII.
        QTest::newRow("full-width") << "１２３４．５６" << "1234.56";
    }
    void lossKeepsLeadingZero()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"));
        {
            Frmvxlmcl w;
            QVERIFY(w.Form_Load());
            box(w, "Text1", 16)->setText(typed);
            w.GetSave0();
            QCOMPARE(box(w, "Text1", 16)->text(), shown);
        }
        QCOMPARE(env.text(QStringLiteral("select zjss from sgxxzb")), shown);
        // A new window loads the stored value and shows it the same way.
        Frmvxlmcl again;
        QVERIFY(again.Form_Load());
        QCOMPARE(box(again, "Text1", 16)->text(), shown);
    }

    // A window opened from a list has no 新增, but an edit can be undone:
    // 恢复 is enabled while it is the caption, and the tabs open again after.
    void listWindowUndoesEdits()
    {
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"));
        env.addCase(QStringLiteral("202400002"));
        // A number set here before Form_Load opens that case as a list window. Clearing it
        // afterwards keeps later windows off it.
        SelectedCaseNumber = QStringLiteral("202400001");
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        SelectedCaseNumber.clear();
        auto *add = w.control<QAbstractButton>(QStringLiteral("SSCommand3"));
        QCOMPARE(w.addCaption(), kAddCaption);
        // In a list window 新增 is disabled while the add caption is shown.
        QVERIFY(!add->isEnabled());

        box(w, "Text1", 0)->setText(QStringLiteral("改了"));
        QCOMPARE(w.addCaption(), kUndoCaption);
        // The edit switches the caption to 恢复 and enables the button.
        QVERIFY(add->isEnabled());
        add->click();
        // 恢复 reloads the stored jbnr that addCase gave the case.
        QCOMPARE(box(w, "Text1", 0)->text(), QStringLiteral("接报202400001"));
        QCOMPARE(w.addCaption(), kAddCaption);
        QVERIFY(!add->isEnabled());

        // Saved instead: 新增 stays off as well.
        box(w, "Text1", 0)->setText(QStringLiteral("改了"));
        w.GetSave0();
        QCOMPARE(w.addCaption(), kAddCaption);
        QVERIFY(!add->isEnabled());
        QCOMPARE(w.openCaseNumber(), QStringLiteral("202400001"));

        // No answer is queued, so the tab switch after the save must not show a box.
        tvtest::MessageBoxAnswerer a(300);
        w.setCurrentTab(1);
        QVERIFY(a.seen().isEmpty());
        QCOMPARE(w.currentTab(), 1);
    }

    void tabGuard_data()
    {
        // Each row names what is pending on the filing tab before the switch to tab 1, and whether
        // the switch is refused.
        QTest::addColumn<QString>("pending");
        QTest::addColumn<bool>("refused");
        QTest::newRow("new case") << "new" << true;
        QTest::newRow("filing edit") << "edit" << true;
        QTest::newRow("accident time only") << "time" << true;
        QTest::newRow("report time only") << "report time" << true;
        // Text12(20) is the filing day of the filing date.
        QTest::newRow("filing day only") << "filing day" << true;
        QTest::newRow("nothing") << "" << false;
    }
    void tabGuard()
    {
        QFETCH(QString, pending);
        QFETCH(bool, refused);
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"));
        env.addParty(QStringLiteral("202400001"), QStringLiteral("张三"), 0);
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        // The tab object the window built for index 1, so its load count can be read.
        auto *partyTab = w.tabAs<FakePartyTab>(1);
        QVERIFY(partyTab);
        QCOMPARE(partyTab->loads, 0);
        if (pending == QLatin1String("new"))
            w.SSCommand3_Click();
        else if (pending == QLatin1String("edit"))
            box(w, "Text1", 0)->setText(QStringLiteral("改"));
        else if (pending == QLatin1String("time"))
            w.control<QDateTimeEdit>(QStringLiteral("DTPicker1"), 1)->setDateTime(QDateTime(QDate(2020, 1, 1), QTime(1, 0)));
        else if (pending == QLatin1String("report time"))
            w.control<QDateTimeEdit>(QStringLiteral("DTPicker1"), 0)->setDateTime(QDateTime(QDate(2020, 1, 1), QTime(1, 0)));
        else if (pending == QLatin1String("filing day"))
            box(w, "Text12", 20)->setText(QStringLiteral("9"));
        const QString typed = box(w, "Text1", 0)->text();
        auto *receipt = w.control<QWidget>(QStringLiteral("SSFrame18"));
        // Shows the receipt panel, so the switch can be seen to hide it.
        showPanelAt(receipt, 2880);
        auto *process = w.control<QAbstractButton>(QStringLiteral("SSCommand15"));
        auto *again = w.control<QWidget>(QStringLiteral("SSCommand45"));
        // Enabled here so the switch can be seen to disable it.
        again->setEnabled(true);

        // The Ok is queued only for rows that expect the refusal.
        tvtest::MessageBoxAnswerer a(500);
        if (refused)
            a.answer(QMessageBox::Ok);
        w.setCurrentTab(1);
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.seen().size(), refused ? 1 : 0);
        if (refused)
            QCOMPARE(a.last().text, kSaveFilingFirst);
        QCOMPARE(w.currentTab(), refused ? 0 : 1);
        QCOMPARE(partyTab->loads, refused ? 0 : 1);
        // A refusal keeps the typed text. So does an accepted switch.
        QCOMPARE(box(w, "Text1", 0)->text(), typed);
        if (pending == QLatin1String("filing day"))
            QCOMPARE(box(w, "Text12", 20)->text(), QStringLiteral("9"));
        // These resets happen whether or not the switch is refused.
        QVERIFY(isPanelHidden(receipt));
        QCOMPARE(process->text(), QStringLiteral("处理"));
        QVERIFY(!again->isEnabled());
        if (!refused) {
            QCOMPARE(w.titleCaption(), QStringLiteral("当事人"));
            // The party tab's load opened the recordset, which holds the case's one party.
            QCOMPARE(w.state().PartyCount, 1);
            // Back on 立案 the filing tab is loaded again from the case.
            w.setCurrentTab(0);
            QCOMPARE(w.titleCaption(), QStringLiteral("道路交通事故立案、受案"));
            // Returning to 立案 reloads the boxes from the stored case, including the accident date
            // addCase stored.
            QCOMPARE(w.control<QDateTimeEdit>(QStringLiteral("DTPicker1"), 1)->date(), QDate(2024, 3, 15));
            QCOMPARE(w.addCaption(), kAddCaption);
        }
    }

    // Each window keeps the parties of its own case.
    void twoWindowsOnTwoCases()
    {
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"));
        env.addCase(QStringLiteral("202400002"));
        // Two parties for the first case and one for the second.
        env.addParty(QStringLiteral("202400001"), QStringLiteral("甲"), 1);
        env.addParty(QStringLiteral("202400001"), QStringLiteral("乙"), 0);
        env.addParty(QStringLiteral("202400002"), QStringLiteral("丙"), 0);
        SelectedCaseNumber = QStringLiteral("202400001");
        Frmvxlmcl first;
        QVERIFY(first.Form_Load());
        SelectedCaseNumber = QStringLiteral("202400002");
        Frmvxlmcl second;
        QVERIFY(second.Form_Load());
        SelectedCaseNumber.clear();
        // In a list window 新增 and 删除 are both disabled.
        QVERIFY(!first.control<QWidget>(QStringLiteral("SSCommand3"))->isEnabled());
        QVERIFY(!first.control<QWidget>(QStringLiteral("SSCommand8"))->isEnabled());

        first.setCurrentTab(1);
        second.setCurrentTab(1);
        Recordset &a = first.state().PartyRecordset;
        QCOMPARE(a.recordCount(), 2);
        // The current record is 乙, though 甲 was added first.
        QCOMPARE(a.value(QStringLiteral("xm")).toString(), QStringLiteral("乙"));
        // Every party row in the first window belongs to its own case.
        for (a.moveFirst(); !a.eof(); a.moveNext())
            QCOMPARE(a.value(QStringLiteral("sgbh")).toString(), QStringLiteral("202400001"));
        Recordset &b = second.state().PartyRecordset;
        QCOMPARE(b.recordCount(), 1);
        QCOMPARE(b.value(QStringLiteral("xm")).toString(), QStringLiteral("丙"));

        // An edit saved through one window's party row stays with its case.
        b.setValue(QStringLiteral("nl"), QStringLiteral("40"));
        b.update();
        // Only the second case's party carries the new age.
        QCOMPARE(env.text(QStringLiteral("select group_concat(sgbh) from sgdsrb where nl='40'")),
                 QStringLiteral("202400002"));
        // The first window's party count is unchanged by the other window's write.
        QCOMPARE(first.state().PartyCount, 2);
    }

    // Another officer stores the proposed number between the check and the
    // write: the refusal is Chinese and names the next free number, which
    // the number box then holds; nothing typed is lost and the next save
    // stores the case under it.
    void newCaseNumberTakenMeanwhile()
    {
        tvtest::CaseEnv env;
        // With 202400003 stored, 新增 proposes 202400004.
        env.addCase(QStringLiteral("202400003"));
        // The other officer's row arrives inside the insert itself (and goes
        // with its rollback), as only a second program could otherwise do.
        env.db().execute(QStringLiteral(
            "CREATE TRIGGER other_officer BEFORE INSERT ON sgxxzb WHEN NEW.jbnr IS NOT '他人的案件'"
            " BEGIN INSERT INTO sgxxzb (sgbh, jbnr) VALUES (NEW.sgbh, '他人的案件'); END"));
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        w.SSCommand3_Click();
        QCOMPARE(caseBox(w)->text(), QStringLiteral("202400004"));
        fillRequired(w);
        box(w, "Text1", 0)->setText(QStringLiteral("我的案件"));
        {
            tvtest::MessageBoxAnswerer a;
            a.answer(QMessageBox::Ok);
            w.GetSave0();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            QCOMPARE(a.last().text,
                     QStringLiteral("编号《202400004》刚被其他用户保存的事故使用，已改为新的编号《202400005》，请核对后再保存！"));
            QCOMPARE(a.last().icon, QMessageBox::Warning);
        }
        // Only the seeded case is left, so the window's insert was refused.
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgxxzb")), 1);
        // The box now holds the next free number, after 202400004 was taken.
        QCOMPARE(caseBox(w)->text(), QStringLiteral("202400005"));
        QCOMPARE(box(w, "Text1", 0)->text(), QStringLiteral("我的案件"));
        // The new case stays pending with its typing.
        QCOMPARE(w.state().NewCasePending, 1);

        // With the trigger gone, the next save succeeds under the offered number.
        env.db().execute(QStringLiteral("DROP TRIGGER other_officer"));
        w.GetSave0();
        QCOMPARE(env.text(QStringLiteral("select jbnr from sgxxzb where sgbh='202400005'")), QStringLiteral("我的案件"));
        QCOMPARE(w.state().NextCaseNo, QStringLiteral("202400006"));
    }

    // Two windows on one case: the later save must not write back the
    // filing boxes it showed before the other window's save.
    void twoWindowsOnOneCaseNeverLoseASave()
    {
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"));
        // Both windows are opened on the same case through the list number.
        SelectedCaseNumber = QStringLiteral("202400001");
        Frmvxlmcl first;
        QVERIFY(first.Form_Load());
        Frmvxlmcl second;
        QVERIFY(second.Form_Load());
        SelectedCaseNumber.clear();

        box(first, "Text1", 0)->setText(QStringLiteral("第一个窗口的报案内容"));
        first.GetSave0();
        // Text1(10) is stored as bardh.
        box(second, "Text1", 10)->setText(QStringLiteral("13900000000"));
        tvtest::MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        second.GetSave0();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        // The refusal starts with the typing-kept text and lists the stored values beside the
        // typing. Here the stored phone shows as empty.
        QVERIFY2(a.last().text.startsWith(typingKeptMessage({})), qPrintable(a.last().text));
        QVERIFY2(a.last().text.contains(QStringLiteral("报警电话：（空）")), qPrintable(a.last().text));
        QCOMPARE(a.last().icon, QMessageBox::Warning);
        // The second window wrote nothing: the first window's jbnr is stored and bardh is empty.
        QCOMPARE(env.text(QStringLiteral("select jbnr||'|'||ifnull(bardh,'') from sgxxzb")),
                 QStringLiteral("第一个窗口的报案内容|"));
        // The second window now shows the stored case under its own typing,
        // still unsaved, and saves normally.
        QCOMPARE(box(second, "Text1", 0)->text(), QStringLiteral("第一个窗口的报案内容"));
        // The typed phone is kept over the reloaded case.
        QCOMPARE(box(second, "Text1", 10)->text(), QStringLiteral("13900000000"));
        QCOMPARE(second.addCaption(), kUndoCaption);
        second.GetSave0();
        // The next save stores both windows' changes.
        QCOMPARE(env.text(QStringLiteral("select jbnr||'|'||bardh from sgxxzb")),
                 QStringLiteral("第一个窗口的报案内容|13900000000"));
    }

    void handedOverCaseMissing()
    {
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202400001"));
        // A list number that no stored case holds.
        SelectedCaseNumber = QStringLiteral("202400099");
        tvtest::MessageBoxAnswerer a(300);
        Frmvxlmcl w;
        // Loading fails without any box and without showing the window.
        QVERIFY(!w.Form_Load());
        QVERIFY(a.seen().isEmpty());
        QVERIFY(!w.isVisible());
    }

    void screenHeight_data()
    {
        // Each row gives the screen height in pixels, whether the window opens, and the title
        // panel's point size.
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<qreal>("titleFont");
        // 600 is the lowest height that opens, and it uses the small title font.
        QTest::newRow("600: compact title") << 600 << true << qreal(9);
        QTest::newRow("599: too low") << 599 << false << qreal(15.75);
        QTest::newRow("768") << 768 << true << qreal(15.75);
    }
    void screenHeight()
    {
        QFETCH(int, pixels);
        QFETCH(bool, opens);
        QFETCH(qreal, titleFont);
        tvtest::CaseEnv env;
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        tvtest::MessageBoxAnswerer a(500);
        if (!opens)
            a.answer(QMessageBox::Ok);
        // applyScreenHeight returns whether the window can run at that height.
        QCOMPARE(w.applyScreenHeight(pixels), opens);
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        if (!opens)
            QCOMPARE(a.last().text, QStringLiteral("显示分辨率设置太低，无法运行！"));
        auto *title = w.control<QWidget>(QStringLiteral("SSPanel1"));
        QCOMPARE(title->font().pointSizeF(), titleFont);
        auto *tabs = w.control<QWidget>(QStringLiteral("SSTab1"));
        // The tab control sits directly below the title panel.
        QCOMPARE(tabs->y(), title->y() + title->height());
        if (opens)
            QVERIFY(w.height() > tabs->y() + tabs->height());
    }

    // A full year, month or day box of the filing date says so once, by its
    // name, however many keys follow.
    void fullDateBoxSaysSoOnce_data()
    {
        // Each row names a filing-date box in name(index) form, a value filling it, and the name
        // its message uses.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("name");
        QTest::newRow("year") << "Text12(18)" << "2024" << "立案日期（年）";
        QTest::newRow("month") << "Text12(19)" << "12" << "立案日期（月）";
        QTest::newRow("day") << "Text12(20)" << "15" << "立案日期（日）";
    }
    void fullDateBoxSaysSoOnce()
    {
        QFETCH(QString, control);
        QFETCH(QString, shown);
        QFETCH(QString, name);
        tvtest::CaseEnv env;
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        w.show();
        auto *e = w.control<QLineEdit>(control);
        e->setText(shown);
        e->setFocus();
        e->deselect();
        // Places the cursor after the full value with nothing selected, so keys would be appended.
        e->end(false);
        tvtest::MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        // Two keys, but only one box comes: the first names the box, its length and the refused
        // key 3. For the year row that is 立案日期（年）, 4 and 3.
        QTest::keyClicks(e, QStringLiteral("34"));
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.texts(), QStringList{tooLongTypingMessage(name, int(shown.size()), QStringLiteral("3"))});
        // Neither key is added.
        QCOMPARE(e->text(), shown);
    }

    void filingKeys_data()
    {
        // Each row names a box, the keys typed into it and the text it keeps.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("deaths take digits only") << "Text1(11)" << "a1" << "1";
        // The serious-injury box takes letters as well as digits.
        QTest::newRow("serious injuries take every key") << "Text1(1)" << "a1" << "a1";
        // Loss keys are all kept here, so that values like full-width amounts reach the save.
        QTest::newRow("loss takes every key") << "Text1(16)" << "x9" << "x9";
        QTest::newRow("case number") << "Textkg" << "2a4" << "24";
        // Only the digit is kept in the filing-day box.
        QTest::newRow("filing day") << "Text12(20)" << "b7" << "7";
    }
    void filingKeys()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        tvtest::CaseEnv env;
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        auto *e = w.control<QLineEdit>(control);
        QVERIFY(e);
        // Clears the box so only the typed keys are compared.
        e->clear();
        QTest::keyClicks(e, typed);
        QCOMPARE(e->text(), kept);
    }
};

// Registers CaseWindowTest with the test registry included at the top.
TV_REGISTER_TEST(CaseWindowTest)
#include "tst_frmvxlmcl.moc"
