/*
 * Drives the parties tab of a loaded case window through PartyWindow and checks its effects end to
 * end. Each test seeds sgdsrb and sgxxzb rows, opens the window, then calls handlers such as
 * SSCommand7_Click or clicks the real buttons. It then compares captions, enabled states, labels
 * and the stored rows. Message boxes are answered by a MessageBoxAnswerer queued before the click,
 * whose texts() and last() give what was shown. Several tests change the database behind the open
 * window to show how saving, deleting and browsing react.
 */
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "parties/partywindow.h"
#include "platform/panels.h"

#include <QGroupBox>
#include <QTest>

using namespace tv;
using tvtest::PartyWindow;

// Each slot builds its own PartyWindow, so every test starts from the one filed case and the two
// violation codes.
class PartyCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void caseWithoutParties()
    {
        PartyWindow f;
        f.open();
        QCOMPARE(f.window->titleCaption(), QStringLiteral("交通肇事当事人信息处理"));
        // Label6 counts the stored parties and Label8 gives the position shown, as the later tests
        // bear out; both read 0 here, and AddMode -1 marks the boxes as a new party.
        QCOMPARE(f.label("Label6")->text(), QStringLiteral("0"));
        QCOMPARE(f.label("Label8")->text(), QStringLiteral("0"));
        QCOMPARE(f.state().AddMode, -1);
        QCOMPARE(f.button("SSCommand6")->text(), kAddCaption);
        QVERIFY(f.button("SSCommand15")->isEnabled());
        // Save, the two browse buttons and the two others listed stay disabled while nothing is
        // stored or typed.
        for (const char *off : {"SSCommand7", "SSCommand4", "SSCommand5", "SSCommand16", "SSCommand11"})
            QVERIFY2(!f.button(off)->isEnabled(), off);
        QVERIFY(f.button("SSCommand65")->isEnabled());
        QVERIFY(isPanelHidden(f.window->control<QWidget>(QStringLiteral("SSFrame7"))));
        // Every fixed list is only picked from; the cause list has its 58 causes.
        QCOMPARE(f.combo2(14)->count(), 58);
        QVERIFY(!f.combo2(0)->isEditable());
        QVERIFY(f.combo2(147)->isEditable());
    }

    void firstPartySavedWithTotals()
    {
        PartyWindow f;
        // cbr is emptied and qtsw set to 1, so the save must fill cbr from Combo1(135) and keep
        // qtsw.
        f.env.db().execute(QStringLiteral("UPDATE sgxxzb SET cbr=NULL, qtsw=1"));
        f.open();
        f.typeParty(QStringLiteral("张三"), QStringLiteral("小型客车"), QStringLiteral("主要"));
        f.pick(f.combo2(10), QStringLiteral("死亡"));
        f.pick(f.combo2(8), QStringLiteral("轻微损坏"));
        // The 元 after the amount is not stored: cdje reads 1500.5.
        f.text2(10)->setText(QStringLiteral("1500.5元"));
        f.window->control<QComboBox>(QStringLiteral("Combo1"), 135)->setEditText(QStringLiteral("赵承办"));
        // Typing alone switches SSCommand6 to its undo caption, enables save and disables
        // SSCommand15.
        QCOMPARE(f.button("SSCommand6")->text(), kUndoCaption);
        QVERIFY(f.button("SSCommand7")->isEnabled());
        QVERIFY(!f.button("SSCommand15")->isEnabled());
        f.tab().SSCommand7_Click();
        // xb was never chosen, so IFNULL shows '-'.
        QCOMPARE(f.env.text(QStringLiteral("SELECT xm||jtfs||zr||zr1||shcd||clsh||cdje||IFNULL(xb,'-') FROM sgdsrb")),
                 QStringLiteral("张三13主要1141500.5-"));
        // The emptied cbr now holds the handler typed into Combo1(135), and qtsw keeps its 1.
        QCOMPARE(f.env.text(QStringLiteral("SELECT dsrrs||sw||jdc||fjdc||qtsw||cbr FROM sgxxzb")),
                 QStringLiteral("11101赵承办"));
        QCOMPARE(f.label("Label6")->text(), QStringLiteral("1"));
        QCOMPARE(f.label("Label8")->text(), QStringLiteral("1"));
        QCOMPARE(f.button("SSCommand6")->text(), kAddCaption);
        QVERIFY(!f.button("SSCommand7")->isEnabled());
        QVERIFY(f.button("SSCommand16")->isEnabled());
        // The SSFrame16 group takes the saved party's name as its title.
        QCOMPARE(f.window->control<QGroupBox>(QStringLiteral("SSFrame16"))->title(), QStringLiteral("张三"));
        // The filing tab shows the new totals with the other casualties.
        f.window->setCurrentTab(0);
        QCOMPARE(f.window->control<QLineEdit>(QStringLiteral("Text1"), 11)->text(), QStringLiteral("2"));
    }

    // Through the real buttons, as an officer does: file the case, go to
    // 人员, 新增, type, 保存. Each click must reach its handler.
    void partyOfACaseJustFiled_data()
    {
        QTest::addColumn<bool>("pressAdd");
        QTest::newRow("typed at once") << false;
        QTest::newRow("after 新增") << true;
    }
    void partyOfACaseJustFiled()
    {
        QFETCH(bool, pressAdd);
        PartyWindow f;
        // Without a sgxxzb row the case is not yet filed; SSCommand2 on tab 0 files it from the
        // boxes filled below.
        f.env.db().execute(QStringLiteral("DELETE FROM sgxxzb"));
        f.open();
        f.window->setCurrentTab(0);
        auto combo1 = [&f](int i) { return f.window->control<QComboBox>(QStringLiteral("Combo1"), i); };
        f.window->control<QLineEdit>(QStringLiteral("Text1"), 5)->setText(QStringLiteral("某路段"));
        combo1(130)->setEditText(QStringLiteral("一般"));
        combo1(131)->setEditText(QStringLiteral("王接报"));
        combo1(135)->setEditText(QStringLiteral("李承办"));
        f.button("SSCommand2")->click();
        QCOMPARE(f.env.count(QStringLiteral("SELECT count(*) FROM sgxxzb")), 1);
        QCOMPARE(f.window->addCaption(), kAddCaption);
        f.window->setCurrentTab(kPartiesTab);
        QCOMPARE(f.window->currentTab(), kPartiesTab);
        // Both paths must end the same way: typing straight away and typing after 新增 each store
        // one party.
        if (pressAdd) {
            f.button("SSCommand6")->click();
            QCOMPARE(f.button("SSCommand6")->text(), kUndoCaption);
        }
        f.typeParty(QStringLiteral("张三"), QStringLiteral("小型客车"), QStringLiteral("次要"));
        f.pick(f.combo2(10), QStringLiteral("轻伤"));
        QVERIFY(f.button("SSCommand7")->isEnabled());
        f.button("SSCommand7")->click();
        QCOMPARE(f.env.text(QStringLiteral("SELECT group_concat(xm) FROM sgdsrb")), QStringLiteral("张三"));
        QCOMPARE(f.env.count(QStringLiteral("SELECT ss FROM sgxxzb")), 1);
        QCOMPARE(f.label("Label6")->text(), QStringLiteral("1"));
        QCOMPARE(f.button("SSCommand6")->text(), kAddCaption);
    }

    void saveRefusals()
    {
        PartyWindow f;
        f.open();
        // Two Ok answers, one for each refused save in order. The first save lacks a name; the
        // second has the name but its travel mode was emptied by picking an empty text.
        tvtest::MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        a.answer(QMessageBox::Ok);
        f.pick(f.combo2(1), QStringLiteral("步行"));
        f.tab().SSCommand7_Click();
        f.text2(0)->setText(QStringLiteral("李四"));
        f.pick(f.combo2(1), QString());
        f.tab().SSCommand7_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.texts(), (QStringList{QStringLiteral("必须填写当事人《姓名》！"),
                                         QStringLiteral("必须填写当事人的《交通方式》！")}));
        // Neither refused save wrote a party row.
        QCOMPARE(f.env.count(QStringLiteral("SELECT count(*) FROM sgdsrb")), 0);
    }

    void numberBoxLimits_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");   // empty: stored
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");

        const QString share = QStringLiteral("《承担比例》必须是0至100之间的数字，请重新输入！");
        const QString amount = QStringLiteral("《承担金额》必须是0至922337203685477之间的数字，请重新输入！");
        // stored is the column's text after the save. A refused box leaves the stored 40 for cdbl
        // and 300 for cdje, and csje, never set, stays empty.
        QTest::newRow("share at 100") << 2 << "100" << "" << "cdbl" << "100";
        QTest::newRow("share above") << 2 << "100.5" << share << "cdbl" << "40";
        QTest::newRow("share negative") << 2 << "-1" << share << "cdbl" << "40";
        // An input method in full-width mode types the digits U+FF10..U+FF19.
        QTest::newRow("full-width share") << 2 << "５０" << "" << "cdbl" << "50";
        QTest::newRow("full-width share above") << 2 << "１０１" << share << "cdbl" << "40";
        QTest::newRow("amount of 25 digits") << 10 << "1234567890123456789012345" << amount << "cdje" << "300";
        // An emptied amount box is accepted and stores 0.
        QTest::newRow("amount emptied stores 0") << 10 << "" << "" << "cdje" << "0";
        QTest::newRow("car damage above") << 11 << "99999999999999999"
                                          << "《车损金额》必须是0至922337203685477之间的数字，请重新输入！"
                                          << "csje" << "";
    }

    void numberBoxLimits()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        PartyWindow f;
        // One stored party with cdbl 40 and cdje 300 is the baseline every refused row compares
        // against.
        f.addParty({QStringLiteral("xm"), QStringLiteral("甲"), QStringLiteral("zr"), QStringLiteral("全部"),
                    QStringLiteral("zr1"), 0, QStringLiteral("jtfs"), 13, QStringLiteral("cdbl"), 40.0,
                    QStringLiteral("cdje"), 300});
        f.open();
        f.window->show();
        f.text2(box)->setText(typed);
        tvtest::MessageBoxAnswerer a;
        // One Ok is queued only when a refusal is expected, so allAnswered catches a refusal that
        // never came.
        if (!message.isEmpty())
            a.answer(QMessageBox::Ok);
        f.tab().SSCommand7_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        if (!message.isEmpty()) {
            QCOMPARE(a.texts(), QStringList{message});
            // A refused box keeps the typed text for correction.
            QCOMPARE(f.text2(box)->text(), typed);
        }
        // A refused box leaves the stored party as it was.
        QCOMPARE(f.env.text(QStringLiteral("SELECT IFNULL(%1,'') FROM sgdsrb").arg(column)), stored);
    }

    void addedPartyIsCurrentInRankOrder()
    {
        PartyWindow f;
        // 甲 is stored at zr1 0 and 丙 at 3; the new 乙 with 主要 is shown second, between them.
        f.addParty({QStringLiteral("xm"), QStringLiteral("甲"), QStringLiteral("zr"), QStringLiteral("全部"),
                    QStringLiteral("zr1"), 0, QStringLiteral("jtfs"), 13});
        f.addParty({QStringLiteral("xm"), QStringLiteral("丙"), QStringLiteral("zr"), QStringLiteral("次要"),
                    QStringLiteral("zr1"), 3, QStringLiteral("jtfs"), 81});
        f.open();
        QCOMPARE(f.text2(0)->text(), QStringLiteral("甲"));
        // SSCommand6 empties the boxes for a new party, and AddMode stays -1 while it is typed.
        f.tab().SSCommand6_Click();
        QCOMPARE(f.state().AddMode, -1);
        QVERIFY(f.text2(0)->text().isEmpty());
        f.typeParty(QStringLiteral("乙"), QStringLiteral("自行车"), QStringLiteral("主要"));
        f.tab().SSCommand7_Click();
        // The saved party stays shown as PartyIndex 2, which is position 2 of 3 with both browse
        // buttons on, while ids keep insertion order 甲丙乙.
        QCOMPARE(f.text2(0)->text(), QStringLiteral("乙"));
        QCOMPARE(f.state().PartyIndex, 2);
        QCOMPARE(f.label("Label8")->text(), QStringLiteral("2"));
        QCOMPARE(f.label("Label6")->text(), QStringLiteral("3"));
        QVERIFY(f.button("SSCommand4")->isEnabled());
        QVERIFY(f.button("SSCommand5")->isEnabled());
        QCOMPARE(f.env.text(QStringLiteral("SELECT group_concat(xm,'') FROM (SELECT xm FROM sgdsrb ORDER BY id)")),
                 QStringLiteral("甲丙乙"));

        // Changing a shown party writes its own row; a code typed is reported.
        tvtest::MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        // Text2(8) holds wz1. Saving 9901 on a stored party gives the advice message, and Label41
        // shows 超速行驶 where wzxx holds 超速行驶的.
        f.text2(8)->setText(QStringLiteral("9901"));
        f.tab().SSCommand7_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text, QStringLiteral("《违法代码》发生变化，建议“重新处理”！"));
        QCOMPARE(f.env.text(QStringLiteral("SELECT wz1 FROM sgdsrb WHERE xm='乙'")), QStringLiteral("9901"));
        QCOMPARE(f.label("Label41")->text(), QStringLiteral("超速行驶"));
    }

    void undoShowsTheStoredParty()
    {
        PartyWindow f;
        f.addParty({QStringLiteral("xm"), QStringLiteral("甲"), QStringLiteral("zr"), QStringLiteral("全部"),
                    QStringLiteral("jtfs"), 13});
        f.open();
        // SSCommand6 toggles: the first press starts a new party under the undo caption, and the
        // second restores the stored 甲 with AddMode 0.
        f.tab().SSCommand6_Click();
        QCOMPARE(f.button("SSCommand6")->text(), kUndoCaption);
        f.text2(0)->setText(QStringLiteral("别人"));
        f.tab().SSCommand6_Click();
        QCOMPARE(f.text2(0)->text(), QStringLiteral("甲"));
        QCOMPARE(f.button("SSCommand6")->text(), kAddCaption);
        QCOMPARE(f.state().AddMode, 0);
        QCOMPARE(f.env.count(QStringLiteral("SELECT count(*) FROM sgdsrb")), 1);
    }

    void deleteMiddleAndLast()
    {
        PartyWindow f;
        // Ranks 0, 1 and 3, each with shcd 1, plus a second 乙 at rank 4 without shcd.
        for (const auto &[name, rank] : {std::pair{"甲", 0}, std::pair{"乙", 1}, std::pair{"丙", 3}})
            f.addParty({QStringLiteral("xm"), QString::fromUtf8(name), QStringLiteral("zr1"), rank,
                        QStringLiteral("jtfs"), 13, QStringLiteral("shcd"), 1});
        // A namesake of the middle party in the same case stays.
        f.addParty({QStringLiteral("xm"), QStringLiteral("乙"), QStringLiteral("zr1"), 4, QStringLiteral("jtfs"), 13});
        f.open();
        // SSCommand5 moves to the next party, the first 乙.
        f.tab().SSCommand5_Click();
        QCOMPARE(f.text2(0)->text(), QStringLiteral("乙"));
        tvtest::MessageBoxAnswerer a;
        a.answer(QMessageBox::Yes);
        // After a Yes only the shown row goes, so one 乙 remains, and the view returns to 甲 at
        // position 1 of 3.
        f.tab().SSCommand51_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(f.env.count(QStringLiteral("SELECT count(*) FROM sgdsrb WHERE xm='乙'")), 1);
        QCOMPARE(f.text2(0)->text(), QStringLiteral("甲"));
        QCOMPARE(f.label("Label6")->text(), QStringLiteral("3"));
        QCOMPARE(f.label("Label8")->text(), QStringLiteral("1"));
        QVERIFY(!f.button("SSCommand4")->isEnabled());
        QVERIFY(f.button("SSCommand5")->isEnabled());
        // Three parties are left, two of them with shcd 1, hence 3/2.
        QCOMPARE(f.env.text(QStringLiteral("SELECT dsrrs||'/'||sw FROM sgxxzb")), QStringLiteral("3/2"));

        // Refused while an edit is pending.
        f.text2(0)->setText(QStringLiteral("甲甲"));
        a.answer(QMessageBox::Ok);
        f.tab().SSCommand51_Click();
        QCOMPARE(a.last().text, QStringLiteral("必须先《保存》或《恢复》信息后，才能删除！"));
        // Undo drops the pending edit so deleting can go on.
        f.tab().SSCommand6_Click();

        // A stored name with a quote is deleted like any other.
        f.env.db().execute(QStringLiteral("UPDATE sgdsrb SET xm='O''甲' WHERE xm='甲'"));
        // Three Yes answers delete the remaining three. With none left the window returns to tab
        // 0, and the totals read 0/0.
        for (int i = 0; i < 3; ++i) {
            a.answer(QMessageBox::Yes);
            f.tab().SSCommand51_Click();
        }
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(f.env.count(QStringLiteral("SELECT count(*) FROM sgdsrb")), 0);
        QCOMPARE(f.window->currentTab(), 0);
        QCOMPARE(f.env.text(QStringLiteral("SELECT dsrrs||'/'||sw FROM sgxxzb")), QStringLiteral("0/0"));
    }

    void browsingPastAShrunkList()
    {
        PartyWindow f;
        f.addParty({QStringLiteral("xm"), QStringLiteral("甲"), QStringLiteral("zr1"), 0, QStringLiteral("jtfs"), 13});
        f.addParty({QStringLiteral("xm"), QStringLiteral("乙"), QStringLiteral("zr1"), 1, QStringLiteral("jtfs"), 13});
        f.addParty({QStringLiteral("xm"), QStringLiteral("丙"), QStringLiteral("zr1"), 2, QStringLiteral("jtfs"), 13});
        f.open();
        f.tab().SSCommand5_Click();
        f.tab().SSCommand5_Click();
        QCOMPARE(f.text2(0)->text(), QStringLiteral("丙"));
        QVERIFY(!f.button("SSCommand5")->isEnabled());
        // A third next at the end changes nothing: Label8 stays 3.
        f.tab().SSCommand5_Click();
        QCOMPARE(f.label("Label8")->text(), QStringLiteral("3"));
        // Another window removes two parties: 上一个 runs past the end.
        f.env.db().execute(QStringLiteral("DELETE FROM sgdsrb WHERE xm IN ('乙','丙')"));
        // Previous from position 3 lands on the one row left, 甲, and the count is re-read as 1.
        f.tab().SSCommand4_Click();
        QCOMPARE(f.text2(0)->text(), QStringLiteral("甲"));
        QCOMPARE(f.label("Label8")->text(), QStringLiteral("1"));
        QCOMPARE(f.label("Label6")->text(), QStringLiteral("1"));
    }

    void failingSaveKeepsTheTypedParty()
    {
        PartyWindow f;
        f.open();
        // The trigger aborts any update of sgxxzb; after the failed save, no sgdsrb row is left
        // either.
        f.env.db().executeScript(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE UPDATE ON sgxxzb BEGIN SELECT RAISE(ABORT, '磁盘已满'); END;"));
        f.typeParty(QStringLiteral("张三"), QStringLiteral("小型客车"), QStringLiteral("主要"));
        tvtest::MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        f.tab().SSCommand7_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QVERIFY(a.last().text.contains(QStringLiteral("磁盘已满")));
        QCOMPARE(f.env.count(QStringLiteral("SELECT count(*) FROM sgdsrb")), 0);
        // The typed name, AddMode -1 and the enabled save button survive, so the same save
        // succeeds once the trigger is dropped.
        QCOMPARE(f.text2(0)->text(), QStringLiteral("张三"));
        QCOMPARE(f.state().AddMode, -1);
        QVERIFY(f.button("SSCommand7")->isEnabled());
        f.env.db().executeScript(QStringLiteral("DROP TRIGGER refuse;"));
        f.tab().SSCommand7_Click();
        QCOMPARE(f.env.count(QStringLiteral("SELECT count(*) FROM sgdsrb")), 1);
        QCOMPARE(f.label("Label6")->text(), QStringLiteral("1"));
    }

    // Two officers add a party to one case at once: the later save stores
    // nothing and says which party the colleague added (the typed one by
    // name when it is the same), never a list of empty stored boxes; the
    // typing stays as a new party and a second save stores it.
    void partyAddedByAColleagueMeanwhile_data()
    {
        QTest::addColumn<QString>("colleague");   // what the other program did
        QTest::addColumn<QString>("said");
        QTest::newRow("another party added")
            << "INSERT INTO sgdsrb (sgbh, xm, jtfs) VALUES ('202400001', '王五', 11); UPDATE sgxxzb SET dsrrs=2;"
            << "在此期间，其他窗口或其他用户为本案新增了当事人“王五”，本次保存没有写入任何内容。\n"
               "你输入的当事人“张三”仍保留在框中，请核对后再保存。";
        QTest::newRow("the same person added")
            << "INSERT INTO sgdsrb (sgbh, xm, jtfs) VALUES ('202400001', '张三', 11); UPDATE sgxxzb SET dsrrs=2;"
            << "在此期间，其他窗口或其他用户为本案新增了当事人“张三”，本次保存没有写入任何内容。\n"
               "你输入的当事人“张三”与新增的同名，仍保留在框中。如果是同一个人，请按“恢复”放弃你的输入，以免重复；"
               "否则请核对后再保存。";
        QTest::newRow("another party's death stored")
            << "UPDATE sgdsrb SET shcd=1 WHERE xm='赵六'; UPDATE sgxxzb SET sw=1;"
            << "本案已在其他窗口或由其他用户修改并保存，本次保存没有写入任何内容。\n"
               "你输入的当事人“张三”仍保留在框中，请核对后再保存。";
    }
    void partyAddedByAColleagueMeanwhile()
    {
        QFETCH(QString, colleague);
        QFETCH(QString, said);
        PartyWindow f;
        f.addParty({QStringLiteral("xm"), QStringLiteral("赵六"), QStringLiteral("jtfs"), 11});
        // dsrrs 1 matches the one stored party, 赵六, before the window opens.
        f.env.db().execute(QStringLiteral("UPDATE sgxxzb SET dsrrs=1"));
        f.open();
        f.tab().SSCommand6_Click();
        f.typeParty(QStringLiteral("张三"), QStringLiteral("小型客车"), QStringLiteral("主要"));
        // The other program's save, with the case's totals.
        f.env.db().executeScript(colleague);
        const QString names = QStringLiteral("SELECT group_concat(xm, '、') FROM (SELECT xm FROM sgdsrb ORDER BY id)");
        // stored is read after the colleague's script, so comparing against it shows the refused
        // save wrote nothing.
        const QString stored = f.env.text(names);
        tvtest::MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        f.tab().SSCommand7_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text, said);
        QCOMPARE(f.env.text(names), stored);
        QCOMPARE(f.text2(0)->text(), QStringLiteral("张三"));
        QCOMPARE(f.state().AddMode, -1);
        // A second save, with nothing changed meanwhile, appends 张三 after the stored names.
        f.tab().SSCommand7_Click();
        QCOMPARE(f.env.text(names), stored + QStringLiteral("、张三"));
    }

    void display()
    {
        PartyWindow f;
        // 甲 carries coded and raw columns; 乙 has a stored csrq and a 15-character sfzh.
        f.addParty({QStringLiteral("xm"), QStringLiteral("甲"), QStringLiteral("zr1"), 0, QStringLiteral("jtfs"), 81,
                    QStringLiteral("xb"), QStringLiteral("男"), QStringLiteral("cdje"), 0,
                    QStringLiteral("sfzh"), QStringLiteral("32010219750308122X"),
                    QStringLiteral("wz1"), QStringLiteral("9901"), QStringLiteral("wz2"), QStringLiteral("1234"),
                    QStringLiteral("qzkg"), QStringLiteral("123"), QStringLiteral("zyyyy"), 52,
                    QStringLiteral("tjnr"), QStringLiteral("$100$$50")});
        f.addParty({QStringLiteral("xm"), QStringLiteral("乙"), QStringLiteral("zr1"), 1, QStringLiteral("xb"), 0,
                    QStringLiteral("csrq"), QStringLiteral("1980年1月2日"), QStringLiteral("sfzh"),
                    QStringLiteral("320102750308121")});
        f.open();
        // For 甲, xb stored as the text 男 leaves the box empty, while 乙's xb 0 shows 女.
        QCOMPARE(f.combo2(12)->currentText(), QString());
        QCOMPARE(f.combo2(1)->currentText(), QStringLiteral("自行车"));
        QCOMPARE(f.combo2(14)->currentIndex(), 33);   // the second 违章装载
        // cdje 0 shows an empty box.
        QCOMPARE(f.text2(10)->text(), QString());
        // 甲 has no csrq; 1975-03-08 are the digits 19750308 that sit in its sfzh from the seventh
        // character.
        QCOMPARE(f.text2(14)->text(), QStringLiteral("1975-03-08"));
        QCOMPARE(f.label("Label41")->text(), QStringLiteral("超速行驶"));
        // A code missing from the table keeps its text; one too short goes.
        QCOMPARE(f.text2(9)->text(), QStringLiteral("1234"));
        QCOMPARE(f.label("Label30")->text(), QString());
        QCOMPARE(f.text2(5)->text(), QString());
        // tjnr $100$$50 gives 100 in both Text36(0) and Text37.
        QCOMPARE(f.text36(0)->text(), QStringLiteral("100"));
        QCOMPARE(f.window->control<QLineEdit>(QStringLiteral("Text37"))->text(), QStringLiteral("100"));
        QCOMPARE(f.button("SSCommand6")->text(), kAddCaption);
        // 乙's stored csrq is shown as written, and at the last party the next button is disabled.
        f.tab().SSCommand5_Click();
        QCOMPARE(f.combo2(12)->currentText(), QStringLiteral("女"));
        QCOMPARE(f.text2(14)->text(), QStringLiteral("1980年1月2日"));
        QVERIFY(f.button("SSCommand4")->isEnabled());
        QVERIFY(!f.button("SSCommand5")->isEnabled());
    }
};

TV_REGISTER_TEST(PartyCommandsTest)
#include "tst_partycommands.moc"
