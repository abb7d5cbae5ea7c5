// Tab 谈话 in the case window: the loader and its two modes, 问答确认, the
// temporary records (recall, undo, delete, both saves), the templates,
// a failing save, and the tab without its sibling tabs.
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "interviews/interviewstore.h"
#include "interviewwindow.h"
#include "platform/multilinetext.h"
#include "platform/recordingpage.h"
#include "casefile/casestore.h"

#include <QDateTimeEdit>
#include <QTest>

using namespace tv;
using tvtest::InterviewWindow;

namespace {

const QString kCase = QStringLiteral("202400001");

// A case with two parties (张三 first), and one temporary record.
void addParties(InterviewWindow &t)
{
    // Every test in this file registers its case under kCase, either here or directly through
    // addCase.
    t.env.addCase(kCase);
    t.env.addParty(kCase, QStringLiteral("张三"), 1);
    t.env.addParty(kCase, QStringLiteral("李四"), 2);
    // 张三 gets sex code 1, phone '0', a nation and an ID number, and a stored interview with CRLF
    // breaks. 李四 keeps whatever addParty left, so later tests can read 女 for its Null sex and see
    // its thjl untouched.
    t.env.db().execute(QStringLiteral("UPDATE sgdsrb SET xb=1, lxdh='0', mz='汉', sfzh='320100198001010011',"
                                      " thjl=? WHERE xm='张三'"),
                       {QStringLiteral("问：旧问题\r\n答：旧回答")});
    // The record's interviewer, recorder and end time come back on recall: 王警官 in combo 209, 赵记录
    // in combo 210, and 9:40 in the fourth DTPicker13.
    storeHistory(t.env.db(), std::nullopt, QStringLiteral("路人甲"),
                 {QStringLiteral("问：看见了吗？\r\n答：看见了"), QStringLiteral("王警官"),
                  QStringLiteral("赵记录"), QDate(2024, 3, 1), QDateTime(QDate(2024, 3, 1), QTime(9, 0)),
                  QDateTime(QDate(2024, 3, 1), QTime(9, 40))});
}

// Selecting by text and then emitting activated acts like a user's choice, because setCurrentIndex
// alone does not emit activated. If the text is missing, QVERIFY records the failure and returns
// only from this helper.
void choose(QComboBox *c, const QString &text)
{
    const int i = c->findText(text);
    QVERIFY(i >= 0);
    c->setCurrentIndex(i);
    emit c->activated(i);
}

} // namespace

class InterviewTabTest : public QObject {
    Q_OBJECT
private slots:
    // Reaching tab 10 by setting the tab directly, not through SSCommand63, turns on free mode.
    // The chooser holds an empty entry and then the stored name, with the empty entry current.
    void freeModeByTheTitle()
    {
        InterviewWindow t;
        addParties(t);
        Frmvxlmcl &w = t.open();
        // DocKind and the recall caption are changed before the switch, so the checks below show
        // that the switch keeps DocKind and resets the caption to 调用.
        t.state().DocKind = QStringLiteral("scpds");
        t.button(QStringLiteral("SSCommand64"))->setText(QStringLiteral("删除"));
        w.setCurrentTab(10);
        QCOMPARE(w.titleCaption(), kInterviewTitle);
        QCOMPARE(t.state().FreeInterview, 1);
        QCOMPARE(t.state().DocKind, QStringLiteral("scpds"));
        QCOMPARE(t.button(QStringLiteral("SSCommand64"))->text(), QStringLiteral("调用"));
        auto *history = t.control<QComboBox>(QStringLiteral("Combo12"));
        QCOMPARE(history->count(), 2);
        QCOMPARE(history->itemText(0), QString());
        QCOMPARE(history->itemText(1), QStringLiteral("路人甲"));
        QCOMPARE(history->currentText(), QString());
        // In free mode box 23 shows 某县交警大队事故中队. In party mode the same box shows 某县交警大队.
        QCOMPARE(t.person(23)->text(), QStringLiteral("某县交警大队事故中队"));
        QCOMPARE(t.person(16)->text(), QString());
        QVERIFY(!t.person(16)->isReadOnly());
        QCOMPARE(t.control<QDateTimeEdit>(QStringLiteral("DTPicker13"), 0)->date(), QDate(2024, 3, 15));
        // In free mode every command button on the tab is enabled, the opposite of
        // partyModeWithoutParty.
        for (QPushButton *b : t.tab().controls().commands())
            QVERIFY(b->isEnabled());
    }

    void partyModeThroughTheButton()
    {
        InterviewWindow t;
        addParties(t);
        Frmvxlmcl &w = t.open();
        // enterPartyMode(1) leads to 张三, added with order 1. enterPartyMode(2) further down leads
        // to 李四, added with order 2.
        t.enterPartyMode(1);
        QCOMPARE(w.currentTab(), 10);
        QCOMPARE(t.state().FreeInterview, 0);
        // Party mode clears DocKind and fills the person boxes from the party row. Sex code 1
        // becomes 男.
        QVERIFY(t.state().DocKind.isEmpty());
        QCOMPARE(t.person(16)->text(), QStringLiteral("张三"));
        QCOMPARE(t.person(18)->text(), QStringLiteral("男"));
        QCOMPARE(t.person(22)->text(), QString());   // stored "0"
        QCOMPARE(t.person(24)->text(), QStringLiteral("汉"));
        QCOMPARE(t.person(23)->text(), QStringLiteral("某县交警大队"));
        // storedTextOf shows the party's own interview exactly as stored, CRLF included.
        QCOMPARE(storedTextOf(t.control(QStringLiteral("Text53"))), QStringLiteral("问：旧问题\r\n答：旧回答"));
        // The chooser's entries are the same as in free mode.
        QCOMPARE(t.control<QComboBox>(QStringLiteral("Combo12"))->count(), 2);

        // Back by the title: free mode again.
        w.setCurrentTab(1);
        // Going out to tab 1 and back by the title is what switches to free mode again and empties
        // the name box.
        w.setCurrentTab(10);
        QCOMPARE(t.state().FreeInterview, 1);
        QCOMPARE(t.person(16)->text(), QString());

        // The second party: sex 女 for a Null code.
        t.enterPartyMode(2);
        QCOMPARE(t.person(16)->text(), QStringLiteral("李四"));
        QCOMPARE(t.person(18)->text(), QStringLiteral("女"));
    }

    // Each row names one pending edit on tab 1 that blocks the switch: SSCommand6 showing the undo
    // caption, SSCommand7 enabled, or the first Text2 box emptied.
    void partyModeRefused_data()
    {
        QTest::addColumn<QString>("pending");
        QTest::newRow("new party") << "SSCommand6";
        QTest::newRow("edited party") << "SSCommand7";
        QTest::newRow("no name") << "Text2(0)";
    }
    void partyModeRefused()
    {
        QFETCH(QString, pending);
        InterviewWindow t;
        addParties(t);
        Frmvxlmcl &w = t.open();
        w.setCurrentTab(1);
        if (pending == QLatin1String("SSCommand6"))
            t.button(pending)->setText(kUndoCaption);
        else if (pending == QLatin1String("SSCommand7"))
            t.button(pending)->setEnabled(true);
        else
            t.control<QLineEdit>(pending)->clear();
        // With any of these edits pending, SSCommand63 leaves the window on tab 1 and leaves
        // DocKind empty.
        t.button(QStringLiteral("SSCommand63"))->click();
        QCOMPARE(w.currentTab(), 1);
        QVERIFY(t.state().DocKind.isEmpty());
    }

    // Without a current party the tab stays empty and locked.
    void partyModeWithoutParty()
    {
        InterviewWindow t;
        t.env.addCase(kCase);
        Frmvxlmcl &w = t.open();
        w.setCurrentTab(1);
        // A name typed but never stored passes the name check. Only the case exists and no party
        // row, so the tab opens but stays locked.
        t.control<QLineEdit>(QStringLiteral("Text2"), 0)->setText(QStringLiteral("未存"));
        t.button(QStringLiteral("SSCommand63"))->click();
        QCOMPARE(w.currentTab(), 10);
        QVERIFY(t.person(16)->isReadOnly());
        QVERIFY(t.control<QPlainTextEdit>(QStringLiteral("Text53"))->isReadOnly());
        for (QPushButton *b : t.tab().controls().commands())
            QVERIFY(!b->isEnabled());
    }

    // SSCommand17 appends the question from combo 301 and the answer from Text51 to Text53 as a
    // 问/答 pair joined with CRLF, then empties both inputs.
    void questionAndAnswer()
    {
        InterviewWindow t;
        t.env.addCase(kCase);
        Frmvxlmcl &w = t.open();
        w.setCurrentTab(10);
        auto *question = t.combo1(301);
        auto *answer = t.control<QLineEdit>(QStringLiteral("Text51"));
        auto *confirm = t.button(QStringLiteral("SSCommand17"));
        answer->setText(QStringLiteral("无问不答"));
        confirm->click();
        // An answer without a question adds nothing.
        QCOMPARE(storedTextOf(t.control(QStringLiteral("Text53"))), QString());
        question->setEditText(QStringLiteral("你叫什么名字？"));
        answer->setText(QStringLiteral("张三"));
        confirm->click();
        question->setEditText(QStringLiteral("当时车速多少？"));
        // The answer box was emptied by the previous confirm, so this question is still added,
        // with an empty 答.
        confirm->click();
        QCOMPARE(storedTextOf(t.control(QStringLiteral("Text53"))),
                 QStringLiteral("问：你叫什么名字？\r\n答：张三\r\n问：当时车速多少？\r\n答："));
        QVERIFY(question->currentText().isEmpty());
        QVERIFY(answer->text().isEmpty());
        // Changing the tab's pick lists leaves tab 立案 as it was.
        QCOMPARE(w.addCaption(), kAddCaption);
    }

    // Free mode: a new name is stored, stored again over itself, recalled
    // by choosing it, saved after the recall and deleted.
    void freeModeRecords()
    {
        InterviewWindow t;
        addParties(t);
        Frmvxlmcl &w = t.open();
        w.setCurrentTab(10);
        auto *history = t.control<QComboBox>(QStringLiteral("Combo12"));
        auto *recall = t.button(QStringLiteral("SSCommand64"));
        auto *save = t.button(QStringLiteral("SSCommand69"));
        auto *text = t.control<QPlainTextEdit>(QStringLiteral("Text53"));

        save->click();   // no name: nothing
        // Only the record from addParties is in lsthjl, so the save without a name added nothing.
        QCOMPARE(t.env.count(QStringLiteral("SELECT count(*) FROM lsthjl")), 1);
        // The apostrophe would end a quoted SQL literal. This name shows that saving and looking
        // up still work for such names, and the checks below pass it as a bound value.
        const QString name = QStringLiteral("O'Brien 钱七");
        t.person(16)->setText(name);
        // setText does not move the focus, so the lost-focus handler is called directly. It makes
        // the typed name the chooser's current text.
        t.tab().Text52_16_LostFocus();
        QCOMPARE(history->currentText(), name);
        // Typed with bare \n breaks. The stored text below has \r\n, so saving converts each
        // break.
        text->setPlainText(QStringLiteral("问：第一问\n答：第一答"));
        t.combo1(209)->setEditText(QStringLiteral("王警官"));
        save->click();
        QCOMPARE(t.env.text(QStringLiteral("SELECT thjl FROM lsthjl WHERE XM=?"), {name}),
                 QStringLiteral("问：第一问\r\n答：第一答"));
        QCOMPARE(t.env.text(QStringLiteral("SELECT xwr FROM lsthjl WHERE XM=?"), {name}),
                 QStringLiteral("王警官"));
        // Three entries now: the empty one, 路人甲 and the new name.
        QCOMPARE(history->count(), 3);
        QCOMPARE(history->currentText(), name);
        text->setPlainText(QStringLiteral("覆盖"));
        // A second save under the same name replaces the row instead of adding one, so the count
        // below stays 1.
        save->click();
        QCOMPARE(t.env.count(QStringLiteral("SELECT count(*) FROM lsthjl WHERE XM=?"), {name}), 1);
        QCOMPARE(t.env.text(QStringLiteral("SELECT thjl FROM lsthjl WHERE XM=?"), {name}),
                 QStringLiteral("覆盖"));

        // Choosing another name recalls it at once.
        choose(history, QStringLiteral("路人甲"));
        QCOMPARE(recall->text(), QStringLiteral("删除"));
        QCOMPARE(t.person(16)->text(), QStringLiteral("路人甲"));
        QVERIFY(t.person(16)->isReadOnly());
        QCOMPARE(storedTextOf(text), QStringLiteral("问：看见了吗？\r\n答：看见了"));
        QCOMPARE(t.combo1(210)->currentText(), QStringLiteral("赵记录"));
        QCOMPARE(t.control<QDateTimeEdit>(QStringLiteral("DTPicker13"), 3)->time(), QTime(9, 40));

        text->setPlainText(QStringLiteral("问：补充\n答：好"));
        // Saving the recalled record writes over it and returns the button to 调用, but the name box
        // stays locked.
        save->click();
        QCOMPARE(recall->text(), QStringLiteral("调用"));
        QVERIFY(t.person(16)->isReadOnly());
        QCOMPARE(t.env.text(QStringLiteral("SELECT thjl FROM lsthjl WHERE XM='路人甲'")),
                 QStringLiteral("问：补充\r\n答：好"));

        // The empty choice blanks the tab; deleting needs no question.
        choose(history, QString());
        QVERIFY(!t.person(16)->isReadOnly());
        QVERIFY(t.person(16)->text().isEmpty());
        choose(history, name);
        QCOMPARE(recall->text(), QStringLiteral("删除"));
        // With the caption 删除, SSCommand64 deletes the record, drops its name from the chooser
        // (back to two entries), empties Text53 and restores the free-mode unit in box 23.
        recall->click();
        QCOMPARE(t.env.count(QStringLiteral("SELECT count(*) FROM lsthjl WHERE XM=?"), {name}), 0);
        QCOMPARE(recall->text(), QStringLiteral("调用"));
        QCOMPARE(history->count(), 2);
        QVERIFY(storedTextOf(text).isEmpty());
        QCOMPARE(t.person(23)->text(), QStringLiteral("某县交警大队事故中队"));
    }

    // A record saved a second time is recalled as that second version, by
    // 调用 and by the chooser, and saving the recall keeps it.
    void freeModeRecallAfterSecondSave()
    {
        InterviewWindow t;
        addParties(t);
        Frmvxlmcl &w = t.open();
        w.setCurrentTab(10);
        auto *history = t.control<QComboBox>(QStringLiteral("Combo12"));
        auto *recall = t.button(QStringLiteral("SSCommand64"));
        auto *save = t.button(QStringLiteral("SSCommand69"));
        auto *text = t.control<QPlainTextEdit>(QStringLiteral("Text53"));
        const QString name = QStringLiteral("孙八");
        t.person(16)->setText(name);
        t.tab().Text52_16_LostFocus();
        text->setPlainText(QStringLiteral("问：第一问\n答：第一答"));
        // The second save replaces the first text under the same name.
        save->click();
        text->setPlainText(QStringLiteral("问：第一问\n答：第一答\n问：第二问\n答：第二答"));
        save->click();
        const QString second = QStringLiteral("问：第一问\r\n答：第一答\r\n问：第二问\r\n答：第二答");

        QCOMPARE(history->currentText(), name);
        // 调用 on the current name loads the latest stored text.
        recall->click();
        QCOMPARE(recall->text(), QStringLiteral("删除"));
        QCOMPARE(storedTextOf(text), second);
        // Saving the recall unchanged keeps the second version stored.
        save->click();
        QCOMPARE(t.env.text(QStringLiteral("SELECT thjl FROM lsthjl WHERE XM=?"), {name}), second);

        choose(history, QStringLiteral("路人甲"));
        // Going through another name and back uses the chooser's recall path, which also reads the
        // second version.
        choose(history, name);
        QCOMPARE(storedTextOf(text), second);
        save->click();
        QCOMPARE(t.env.text(QStringLiteral("SELECT thjl FROM lsthjl WHERE XM=?"), {name}), second);
        QCOMPARE(t.env.count(QStringLiteral("SELECT count(*) FROM lsthjl WHERE XM=?"), {name}), 1);
    }

    // Party mode: choosing does nothing; 调用 then 恢复 puts the text back;
    // 调用 and 保存 move the temporary record into the party row.
    void partyModeRecall()
    {
        InterviewWindow t;
        addParties(t);
        Frmvxlmcl &w = t.open();
        t.enterPartyMode(1);
        Q_UNUSED(w);
        auto *history = t.control<QComboBox>(QStringLiteral("Combo12"));
        auto *recall = t.button(QStringLiteral("SSCommand64"));
        auto *text = t.control<QPlainTextEdit>(QStringLiteral("Text53"));
        const QString own = QStringLiteral("问：旧问题\r\n答：旧回答");
        recall->click();   // empty chooser: nothing
        QCOMPARE(recall->text(), QStringLiteral("调用"));
        choose(history, QStringLiteral("路人甲"));
        QCOMPARE(storedTextOf(text), own);
        // With a name chosen, 调用 loads the record's text, keeps the party name in box 16 and
        // relabels the button 恢复.
        recall->click();
        QCOMPARE(recall->text(), QStringLiteral("恢复"));
        QCOMPARE(storedTextOf(text), QStringLiteral("问：看见了吗？\r\n答：看见了"));
        QCOMPARE(t.person(16)->text(), QStringLiteral("张三"));
        // 恢复 restores the party's own text and clears the chooser's selection. The interviewer set
        // by the recall stays.
        recall->click();
        QCOMPARE(recall->text(), QStringLiteral("调用"));
        QCOMPARE(storedTextOf(text), own);
        QVERIFY(history->currentText().isEmpty());
        QCOMPARE(t.combo1(209)->currentText(), QStringLiteral("王警官"));   // kept from the recall

        choose(history, QStringLiteral("路人甲"));
        recall->click();
        // The spaces around the phone show that it is trimmed before being stored.
        t.person(22)->setText(QStringLiteral(" 13800000000 "));
        t.person(18)->setText(QStringLiteral("女"));
        t.button(QStringLiteral("SSCommand69"))->click();
        // Worked through: thjl takes the recalled text, lxdh the trimmed 13800000000, 女 is stored
        // as xb 0, and xwr takes 王警官 from the record.
        QCOMPARE(t.env.text(QStringLiteral("SELECT thjl||'|'||lxdh||'|'||xb||'|'||xwr FROM sgdsrb WHERE xm='张三'")),
                 QStringLiteral("问：看见了吗？\r\n答：看见了|13800000000|0|王警官"));
        // Saving into the party removes the recalled temporary record. The chooser is left with
        // only its empty entry.
        QCOMPARE(t.env.count(QStringLiteral("SELECT count(*) FROM lsthjl")), 0);
        QCOMPARE(history->count(), 1);
        QVERIFY(history->currentText().isEmpty());
        QCOMPARE(recall->text(), QStringLiteral("调用"));
        // 李四's row is not written: its thjl is still read as <null>.
        QCOMPARE(t.env.text(QStringLiteral("SELECT thjl FROM sgdsrb WHERE xm='李四'")), QStringLiteral("<null>"));
    }

    // A colleague adds a question to the recalled record before the party
    // is saved: the party's interview is stored, the record is kept as the
    // colleague left it and the officer is told. A record the chooser no
    // longer names is never removed.
    void recalledRecordChangedMeanwhile()
    {
        InterviewWindow t;
        addParties(t);
        // A second record under 路人乙, with default fields, gives the last part another name to
        // choose.
        storeHistory(t.env.db(), std::nullopt, QStringLiteral("路人乙"), {});
        t.open();
        t.enterPartyMode(1);
        auto *history = t.control<QComboBox>(QStringLiteral("Combo12"));
        choose(history, QStringLiteral("路人甲"));
        t.button(QStringLiteral("SSCommand64"))->click();
        const QString added = QStringLiteral("问：看见了吗？\r\n答：看见了\r\n问：车速？\r\n答：很快");
        // This write comes after the recall, so the stored record no longer matches what was
        // loaded.
        t.env.db().execute(QStringLiteral("UPDATE lsthjl SET thjl=? WHERE XM='路人甲'"), {added});
        tvtest::MessageBoxAnswerer answers;
        // One Ok is queued for the single notice expected. allAnswered then shows that the notice
        // was actually raised.
        answers.answer(QMessageBox::Ok);
        t.button(QStringLiteral("SSCommand69"))->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        // The notice names the party and the recalled record.
        QCOMPARE(answers.texts(), QStringList{recalledRecordKeptMessage(QStringLiteral("张三"), QStringLiteral("路人甲"))});
        QCOMPARE(t.env.text(QStringLiteral("SELECT thjl FROM sgdsrb WHERE xm='张三'")),
                 QStringLiteral("问：看见了吗？\r\n答：看见了"));
        QCOMPARE(t.env.text(QStringLiteral("SELECT thjl FROM lsthjl WHERE XM='路人甲'")), added);
        QCOMPARE(t.button(QStringLiteral("SSCommand64"))->text(), QStringLiteral("调用"));

        // Recalled again, then another name chosen: saving removes neither.
        choose(history, QStringLiteral("路人甲"));
        t.button(QStringLiteral("SSCommand64"))->click();
        choose(history, QStringLiteral("路人乙"));
        t.button(QStringLiteral("SSCommand69"))->click();
        // The answer list still holds only the first notice, so this save raised no box.
        QCOMPARE(answers.texts().size(), 1);
        // Both temporary records remain.
        QCOMPARE(t.env.count(QStringLiteral("SELECT count(*) FROM lsthjl")), 2);
    }

    // The removal of the recalled record fails: nothing is stored, the
    // boxes keep what was typed, the error is shown.
    void failedPartySave()
    {
        InterviewWindow t;
        addParties(t);
        // The trigger aborts every DELETE on lsthjl with 'locked', so removing the recalled record
        // during the party save fails.
        t.env.db().execute(QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON lsthjl"
                                          " BEGIN SELECT RAISE(ABORT, 'locked'); END"));
        t.open();
        t.enterPartyMode(1);
        choose(t.control<QComboBox>(QStringLiteral("Combo12")), QStringLiteral("路人甲"));
        t.button(QStringLiteral("SSCommand64"))->click();
        t.control<QPlainTextEdit>(QStringLiteral("Text53"))->setPlainText(QStringLiteral("新的"));
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        t.button(QStringLiteral("SSCommand69"))->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.last().icon, QMessageBox::Warning);
        // The party row keeps its old text and the record stays.
        QCOMPARE(t.env.text(QStringLiteral("SELECT thjl FROM sgdsrb WHERE xm='张三'")),
                 QStringLiteral("问：旧问题\r\n答：旧回答"));
        QCOMPARE(t.env.count(QStringLiteral("SELECT count(*) FROM lsthjl")), 1);
        QCOMPARE(storedTextOf(t.control(QStringLiteral("Text53"))), QStringLiteral("新的"));
        // The boxes keep the typing and the recall state is kept too: the button still reads 恢复.
        QCOMPARE(t.button(QStringLiteral("SSCommand64"))->text(), QStringLiteral("恢复"));
    }

    // A party saved elsewhere since it was shown: nothing is written, the
    // stored party is shown afresh under the typing, and the user is told
    // what is stored.
    void partyChangedElsewhere()
    {
        InterviewWindow t;
        addParties(t);
        t.open();
        t.enterPartyMode(1);
        // This change comes after the tab loaded 张三, so the shown row is out of date when 保存 is
        // clicked.
        t.env.db().execute(QStringLiteral("UPDATE sgdsrb SET thjl='别处保存' WHERE xm='张三'"));
        t.control<QPlainTextEdit>(QStringLiteral("Text53"))->setPlainText(QStringLiteral("这里的"));
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        t.button(QStringLiteral("SSCommand69"))->click();
        QCOMPARE(answers.texts().size(), 1);
        // The notice quotes the text now stored.
        QVERIFY2(answers.last().text.contains(QStringLiteral("别处保存")), qPrintable(answers.last().text));
        QCOMPARE(t.env.text(QStringLiteral("SELECT thjl FROM sgdsrb WHERE xm='张三'")), QStringLiteral("别处保存"));
        // The stored row is not overwritten and the typing in Text53 is kept.
        QCOMPARE(storedTextOf(t.control(QStringLiteral("Text53"))), QStringLiteral("这里的"));
    }

    // The print buttons take the boxes as they stand, saved or not.
    void printsTheBoxes()
    {
        InterviewWindow t;
        t.env.addCase(kCase);
        Frmvxlmcl &w = t.open();
        w.setCurrentTab(10);
        // Every value here is typed and never saved.
        t.person(16)->setText(QStringLiteral("钱七"));
        t.person(20)->setText(QStringLiteral("东街5号"));
        t.person(15)->setText(QStringLiteral("320100"));
        t.person(21)->setText(QStringLiteral("运输公司"));
        t.person(22)->setText(QStringLiteral("138"));
        t.person(24)->setText(QStringLiteral("回"));
        t.combo1(209)->setEditText(QStringLiteral("王警官"));
        t.control<QPlainTextEdit>(QStringLiteral("Text53"))->setPlainText(QStringLiteral("问：一\n答：二"));
        PrintRecorder recorder;
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Yes);
        // Each print asks one question, answered Yes. Judging by the checks below, SSCommand67
        // gives job 0 (the inquiry) and SSCommand66 gives job 1 (the interrogation).
        t.button(QStringLiteral("SSCommand67"))->click();
        answers.answer(QMessageBox::Yes);
        t.button(QStringLiteral("SSCommand66"))->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        const QList<RecordedJob> jobs = recorder.jobs();
        QCOMPARE(jobs.size(), 2);
        // Collects the texts drawn on the first page of one recorded job.
        auto printed = [&](int job) {
            QStringList out;
            for (const PrintedText &p : jobs.at(job).pages.first().texts)
                out << p.text;
            return out;
        };
        const QStringList inquiry = printed(0);
        // The inquiry joins two boxes with a space, 20 with 15 and 21 with 22, prints 王警官 with a
        // trailing space, and leaves out box 24.
        for (const char *text : {"钱七", "东街5号 320100", "运输公司 138", "王警官 ", "问：一", "答：二", "某县交警大队"})
            QVERIFY2(inquiry.contains(QString::fromUtf8(text)), text);
        QVERIFY(!inquiry.contains(QStringLiteral("回")));
        const QStringList interrogation = printed(1);
        // The interrogation prints each box on its own, including 回, and shows the 事故中队 unit text.
        for (const char *text : {"钱七", "东街5号", "运输公司", "138", "回", "320100", "事故中队"})
            QVERIFY2(interrogation.contains(QString::fromUtf8(text)), text);
        // Printing writes no temporary record.
        QCOMPARE(t.env.count(QStringLiteral("SELECT count(*) FROM lsthjl")), 0);
    }

    // An empty number and 0 are refused with kTemplateNumberNeeded. 007 is accepted.
    void templates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("0") << QStringLiteral("0") << true;
        QTest::newRow("007") << QStringLiteral("007") << false;
    }
    void templates()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        InterviewWindow t;
        addParties(t);
        t.open();
        t.enterPartyMode(1);
        auto *number = t.control<QLineEdit>(QStringLiteral("Text45"));
        auto *text = t.control<QPlainTextEdit>(QStringLiteral("Text53"));
        // The ninth Text2 box gives the template its wzdm, 1001.
        t.control<QLineEdit>(QStringLiteral("Text2"), 8)->setText(QStringLiteral("1001"));
        number->setText(typed);
        tvtest::MessageBoxAnswerer answers;
        if (refused) {
            answers.answer(QMessageBox::Ok);
            t.button(QStringLiteral("SSCommand68"))->click();
            QCOMPARE(answers.texts(), QStringList({kTemplateNumberNeeded}));
            // Nothing reaches the thjl table on refusal.
            QCOMPARE(t.env.count(QStringLiteral("SELECT count(*) FROM thjl")), 0);
            return;
        }
        answers.answer(QMessageBox::Yes);
        t.button(QStringLiteral("SSCommand68"))->click();
        // The box is rewritten from 007 to 7 before saving.
        QCOMPARE(number->text(), QStringLiteral("7"));
        QCOMPARE(answers.texts(), QStringList({kSaveTemplateQuestion}));
        // Stored as 7.0|1001|text: wzdmid reads back as a real, and the text is the party's
        // interview already in Text53.
        QCOMPARE(t.env.text(QStringLiteral("SELECT wzdmid||'|'||wzdm||'|'||txt FROM thjl")),
                 QStringLiteral("7.0|1001|问：旧问题\r\n答：旧回答"));

        // Overwrite declined, then accepted.
        text->setPlainText(QStringLiteral("模板二"));
        answers.answer(QMessageBox::No);
        // Declining the overwrite question leaves the first text in place.
        t.button(QStringLiteral("SSCommand68"))->click();
        QCOMPARE(t.env.text(QStringLiteral("SELECT txt FROM thjl")), QStringLiteral("问：旧问题\r\n答：旧回答"));
        answers.answer(QMessageBox::Yes);
        t.button(QStringLiteral("SSCommand68"))->click();
        QCOMPARE(answers.texts().last(), kOverwriteTemplateQuestion);
        // Accepting overwrites in place, so there is still one row.
        QCOMPARE(t.env.count(QStringLiteral("SELECT count(*) FROM thjl")), 1);

        text->setPlainText(QStringLiteral("别的"));
        number->setText(QStringLiteral("0007"));
        // SSCommand70 loads by number. 0007 finds template 7 and replaces 别的 with 模板二.
        t.button(QStringLiteral("SSCommand70"))->click();
        QCOMPARE(storedTextOf(text), QStringLiteral("模板二"));
        number->setText(QStringLiteral("8"));
        // No template 8 exists, and loading it empties Text53 instead of keeping the old text.
        t.button(QStringLiteral("SSCommand70"))->click();
        QVERIFY(storedTextOf(text).isEmpty());
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    }

    // A template number beyond its range is named and nothing is stored.
    void templateNumberLimit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stored");
        // 999999999 is the highest number accepted. One more is refused, and so is a 25-digit
        // number, which is beyond even 64-bit integer range.
        QTest::newRow("high edge") << QStringLiteral("999999999") << true;
        QTest::newRow("above") << QStringLiteral("1000000000") << false;
        QTest::newRow("25 digits") << QStringLiteral("1234567890123456789012345") << false;
    }
    void templateNumberLimit()
    {
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        InterviewWindow t;
        addParties(t);
        t.open();
        t.enterPartyMode(1);
        auto *number = t.control<QLineEdit>(QStringLiteral("Text45"));
        number->setText(typed);
        tvtest::MessageBoxAnswerer answers;
        answers.answer(stored ? QMessageBox::Yes : QMessageBox::Ok);
        t.button(QStringLiteral("SSCommand68"))->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.texts(), QStringList{stored ? kSaveTemplateQuestion
                                                     : QStringLiteral("《模板编号》必须是1至999999999之间的数字，请重新输入！")});
        // In every row the box keeps the typed text unchanged.
        QCOMPARE(number->text(), typed);
        // IFNULL turns the absent max into an empty string, giving 0/ when nothing is stored.
        QCOMPARE(t.env.text(QStringLiteral("SELECT count(*)||'/'||IFNULL(max(wzdmid)||'','') FROM thjl")),
                 stored ? QStringLiteral("1/999999999.0") : QStringLiteral("0/"));
    }

    // Without tab 人员 and its siblings the tab and the panel still work.
    void withoutSiblingTabs()
    {
        InterviewWindow t(false);
        t.env.addCase(kCase);
        Frmvxlmcl &w = t.open();
        // SSCommand63 still exists without the sibling tabs.
        QVERIFY(t.button(QStringLiteral("SSCommand63")));
        w.setCurrentTab(1);
        t.button(QStringLiteral("SSCommand63"))->click();   // no party name: nothing
        QCOMPARE(w.currentTab(), 1);
        w.setCurrentTab(10);
        // Entering tab 10 by the title still gives free mode.
        QCOMPARE(t.state().FreeInterview, 1);
        QVERIFY(t.control(QStringLiteral("SSCommand75")));
        openServiceReceipt(w, {QStringLiteral("scpds"), &t.state().PartyRecordset, QString(), 1});
        // After openServiceReceipt runs, SSCommand75 is disabled.
        QVERIFY(!t.button(QStringLiteral("SSCommand75"))->isEnabled());
    }
};

TV_REGISTER_TEST(InterviewTabTest)
#include "tst_interviewtab.moc"
