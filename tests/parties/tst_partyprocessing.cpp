/*
 * Checks the processing mode of the party tab. It covers entering it with SSCommand15, what it
 * fills in from the party's violations or stored record, and how SSCommand16 validates and stores
 * decision and approval numbers, fines and facts. It also covers how SSCommand45 resets a
 * processed party and how the same save button stores fees outside processing. Tests add the party
 * with addProcessableParty, and sometimes other rows straight into the test database, before
 * opening the window. They then read sgdsrb back through env.text, where NULL reads as <null>.
 * Message boxes are met by a MessageBoxAnswerer whose queued answers are used in order.
 */
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "parties/partywindow.h"
#include "platform/multilinetext.h"
#include "platform/panels.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

using namespace tv;
using tvtest::PartyWindow;

namespace {

// Adds a party as alternating column names and values: a name, a main responsibility, violation
// codes 9901 and 9902, and a plate. more appends further pairs, such as stored processing columns
// or existing numbers.
void addProcessableParty(PartyWindow &f, const QVariantList &more = {})
{
    QVariantList columns{QStringLiteral("xm"), QStringLiteral("张三"), QStringLiteral("zr"),
                         QStringLiteral("主要"), QStringLiteral("zr1"), 1, QStringLiteral("jtfs"), 13,
                         QStringLiteral("cphm"), QStringLiteral("X12345"), QStringLiteral("wz1"),
                         QStringLiteral("9901"), QStringLiteral("wz2"), QStringLiteral("9902")};
    f.addParty(columns + more);
}

QString facts(PartyWindow &f)
{
    // The facts box is the first Text3 control; its text is read through storedTextOf rather than
    // a line-edit accessor.
    return storedTextOf(f.window->control<QWidget>(QStringLiteral("Text3"), 0));
}

} // namespace

class PartyProcessingTest : public QObject {
    Q_OBJECT
private slots:
    void enterForAPartyNotProcessed()
    {
        PartyWindow f;
        // The dworwadc row with km 142 is what combo 142 shows by default on entry.
        f.env.db().execute(QStringLiteral("INSERT INTO dworwadc (km, txt) VALUES (142, '某银行')"));
        addProcessableParty(f);
        f.open();
        f.tab().SSCommand15_Click();
        QVERIFY(f.tab().inProcessingMode());
        // Entering swaps the panels: SSFrame5 hides, SSFrame7 shows, the save button's caption
        // changes and the name box turns read-only.
        QVERIFY(isPanelHidden(f.window->control<QWidget>(QStringLiteral("SSFrame5"))));
        QVERIFY(!isPanelHidden(f.window->control<QWidget>(QStringLiteral("SSFrame7"))));
        QCOMPARE(f.button("SSCommand16")->text(), QStringLiteral("保存处理信息"));
        QVERIFY(f.text2(0)->isReadOnly());
        // Violation 1 from 9901: dm2 9002, fine 200.
        QCOMPARE(f.combo3(140)->currentText(), QStringLiteral("道路交通安全法"));
        QCOMPARE(f.combo3(141)->currentText(), QStringLiteral("罚款200元"));
        QCOMPARE(f.text3(11)->text(), QStringLiteral("200"));
        QCOMPARE(f.text3(12)->text(), QStringLiteral("3"));
        QCOMPARE((QStringList{f.text3(1)->text(), f.text3(7)->text(), f.text3(8)->text()}),
                 (QStringList{QStringLiteral("90"), QString(), QStringLiteral("2")}));
        QCOMPARE(f.text3(9)->text(), QStringLiteral("15"));
        QCOMPARE(f.combo3(142)->currentText(), QStringLiteral("某银行"));
        // Violation 2 from 9902: dm2 710, a fine of four digits.
        QCOMPARE((QStringList{f.text3(13)->text(), f.text3(14)->text(), f.text3(15)->text()}),
                 (QStringList{QStringLiteral("7"), QStringLiteral("1"), QString()}));
        QCOMPARE(f.text3(17)->text(), QStringLiteral("2000"));
        QVERIFY(f.combo3(139)->currentText().isEmpty());
        // With no numbers stored, decision and approval both show 00000, and the year box
        // Text12[5] shows 2024.
        QCOMPARE(f.window->control<QLineEdit>(QStringLiteral("Text4"))->text(), QStringLiteral("00000"));
        QCOMPARE(f.text3(2)->text(), QStringLiteral("00000"));
        QCOMPARE(f.window->control<QLineEdit>(QStringLiteral("Text12"), 5)->text(), QStringLiteral("2024"));
        QCOMPARE(facts(f), QStringLiteral("于2024年3月1日14时5分左右，驾驶X12345小型客车在某路12KM+300M路段，"
                                          "发生交通事故，负该事故的主要责任。"));
        // While processing an unsaved party, the selector, reprocess and print buttons start
        // disabled.
        QVERIFY(!f.selector()->isEnabled());
        QVERIFY(!f.button("SSCommand45")->isEnabled());
        QVERIFY(!f.button("SSCommand11")->isEnabled());

        // Leaving shows the party again; nothing was stored.
        f.tab().SSCommand15_Click();
        QVERIFY(!f.tab().inProcessingMode());
        QVERIFY(!f.text2(0)->isReadOnly());
        QCOMPARE(f.env.text(QStringLiteral("SELECT bcbz FROM sgdsrb")), QStringLiteral("<null>"));
    }

    // The law and penalty boxes that 处理 fills (looked up from the
    // violation, or shown from the stored record) are the program's phrases:
    // a Tab through them with nothing typed offers nothing for the pick list.
    void tabThroughFilledBoxesAsksNothing_data()
    {
        QTest::addColumn<QVariantList>("stored");
        QTest::newRow("looked up") << QVariantList{};
        // bcbz 1 marks the row as processed, so entry shows the stored tf/thly and tf2/thly2 texts
        // instead of looking them up.
        QTest::newRow("stored record") << QVariantList{QStringLiteral("bcbz"), QStringLiteral("1"), QStringLiteral("tf"),
                                                       QStringLiteral("道路交通安全法实施条例"), QStringLiteral("thly"),
                                                       QStringLiteral("罚款200元"), QStringLiteral("tf2"),
                                                       QStringLiteral("道路交通安全法"), QStringLiteral("thly2"),
                                                       QStringLiteral("警告")};
    }
    void tabThroughFilledBoxesAsksNothing()
    {
        QFETCH(QVariantList, stored);
        PartyWindow f;
        addProcessableParty(f, stored);
        f.open();
        f.window->show();
        f.window->activateWindow();
        // The window must be active for Tab to move focus and fire the leaving handlers.
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.tab().SSCommand15_Click();
        QVERIFY(f.tab().inProcessingMode());
        // No answer is queued on this answerer, so the closing allAnswered check covers every Tab
        // in the loop.
        tvtest::MessageBoxAnswerer none(500);
        for (int box : {140, 141, 143, 144}) {
            const QString shown = f.combo3(box)->currentText();
            QVERIFY(!shown.isEmpty());
            f.combo3(box)->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            // The Tab goes to QApplication::focusWidget(), whatever widget actually took focus
            // after setFocus.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            // The filled text must come through the focus change unchanged.
            QCOMPARE(f.combo3(box)->currentText(), shown);
        }
        QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
    }

    void tabSwitchLeavesProcessingMode()
    {
        PartyWindow f;
        addProcessableParty(f);
        f.open();
        f.tab().SSCommand15_Click();
        QVERIFY(f.tab().inProcessingMode());
        // Switching to another tab and back leaves processing. The frames swap back, the name box
        // and combo2(0) are editable again, and the caption returns to kFeeSaveCaption.
        f.window->setCurrentTab(0);
        f.window->setCurrentTab(kPartiesTab);
        QVERIFY(!f.tab().inProcessingMode());
        QVERIFY(!isPanelHidden(f.window->control<QWidget>(QStringLiteral("SSFrame5"))));
        QVERIFY(isPanelHidden(f.window->control<QWidget>(QStringLiteral("SSFrame7"))));
        QVERIFY(!f.text2(0)->isReadOnly());
        QVERIFY(f.combo2(0)->isEnabled());
        QVERIFY(!f.button("SSCommand45")->isEnabled());
        QCOMPARE(f.button("SSCommand16")->text(), kFeeSaveCaption);
    }

    void entryRefusals()
    {
        PartyWindow f;
        // This party has no zr column, so it has no responsibility.
        f.addParty({QStringLiteral("xm"), QStringLiteral("甲"), QStringLiteral("jtfs"), 13});
        f.open();
        tvtest::MessageBoxAnswerer a;
        // Two clicks, two refusals. The first fails for the missing responsibility; the second
        // fails, after the name is edited without saving, for the unsaved party details.
        a.answer(QMessageBox::Ok);
        a.answer(QMessageBox::Ok);
        f.tab().SSCommand15_Click();
        f.text2(0)->setText(QStringLiteral("乙"));
        f.tab().SSCommand15_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.texts(), (QStringList{
                                QStringLiteral("未选择《事故责任》，不便下面的程序处理！可以暂时填写一个，以后可改！"),
                                QStringLiteral("请先保存或恢复《人员信息》！")}));
        QVERIFY(!f.tab().inProcessingMode());
    }

    void processingSaveNumbersAndFacts()
    {
        PartyWindow f;
        addProcessableParty(f);
        // Another party of the year holds decision 00041.
        f.env.addCase(QStringLiteral("202400002"), {QStringLiteral("textnd"), QStringLiteral("2024")});
        // With 00041 and 00003 the highest numbers of 2024, auto-numbering gives one more each:
        // 00042 and 00004.
        f.env.db().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, kg2, spbh) VALUES ('202400002','李四','00041','00003')"));
        f.open();
        f.tab().SSCommand15_Click();
        // Checking Check11[2] is stored in gg; the expected 0010000 has its third flag set.
        f.window->control<QCheckBox>(QStringLiteral("Check11"), 2)->setChecked(true);
        f.combo3(141)->setEditText(QStringLiteral("罚款150元，暂扣驾驶证1个月"));
        QCOMPARE(f.text3(11)->text(), QStringLiteral("150"));
        tvtest::MessageBoxAnswerer a;
        // Both Yes answers accept auto-numbering, the decision question first and the approval
        // question second.
        a.answer(QMessageBox::Yes);
        a.answer(QMessageBox::Yes);
        f.tab().SSCommand16_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.texts(), (QStringList{QStringLiteral("你没有确定决定书编号，需要自动编号吗？"),
                                         QStringLiteral("你没有确定审批表编号，需要自动编号吗？")}));
        // The saved row gets bcbz 1, the fine 150 read from the penalty text in yd, the penalty
        // text itself in thly, and the decision date in jdsj.
        QCOMPARE(f.env.text(QStringLiteral("SELECT kg2||'/'||spbh||'/'||bcbz||'/'||gg||'/'||yd||'/'||thly||'/'||jdsj FROM sgdsrb WHERE xm='张三'")),
                 QStringLiteral("00042/00004/1/0010000/150/罚款150元，暂扣驾驶证1个月/2024-03-15"));
        QCOMPARE(f.window->control<QLineEdit>(QStringLiteral("Text4"))->text(), QStringLiteral("00042"));
        // After saving, the selector opens, but printing stays off until facts are saved.
        QVERIFY(f.selector()->isEnabled());
        QVERIFY(!f.button("SSCommand11")->isEnabled());

        // 第一条 without saved facts: the proposed sentence, printing still off.
        f.selector()->setCurrentIndex(0);
        f.tab().Combo10_Click();
        QCOMPARE(facts(f), QStringLiteral("于2024年3月1日14时5分左右，驾驶X12345小型客车在某路12KM+300M路段"
                                          "发生交通事故，同时发现有超速行驶的违法行为。"));
        QVERIFY(!f.button("SSCommand11")->isEnabled());
        // Saving again stores those facts in bzsa, and only then are the four print buttons
        // enabled.
        f.tab().SSCommand16_Click();
        QCOMPARE(f.env.text(QStringLiteral("SELECT bzsa FROM sgdsrb WHERE xm='张三'")), facts(f));
        for (const char *b : {"SSCommand11", "SSCommand13", "SSCommand14", "SSCommand72"})
            QVERIFY2(f.button(b)->isEnabled(), b);

        // 第三条 without a code is refused.
        a.answer(QMessageBox::Ok);
        // Item 2 needs a third violation code, which this party lacks. The selector is reset to no
        // item and printing stays off.
        f.selector()->setCurrentIndex(2);
        f.tab().Combo10_Click();
        QCOMPARE(a.last().text, QStringLiteral("请输入违法代码！"));
        QCOMPARE(f.selector()->currentIndex(), -1);
        QVERIFY(!f.button("SSCommand11")->isEnabled());

        // Processed: the next entry shows the stored record.
        f.tab().SSCommand15_Click();
        f.tab().SSCommand15_Click();
        QVERIFY(f.button("SSCommand45")->isEnabled());
        QCOMPARE(f.state().OldDecisionNo, QStringLiteral("00042"));
        QCOMPARE(f.combo3(141)->currentText(), QStringLiteral("罚款150元，暂扣驾驶证1个月"));
        QVERIFY(f.window->control<QCheckBox>(QStringLiteral("Check11"), 2)->isChecked());

        // 重新处理 resets the stored state at once and keeps the numbers.
        f.tab().SSCommand45_Click();
        QCOMPARE(f.env.text(QStringLiteral("SELECT bcbz||'/'||bzsa FROM sgdsrb WHERE xm='张三'")), QStringLiteral("0/"));
        QCOMPARE(f.window->control<QLineEdit>(QStringLiteral("Text4"))->text(), QStringLiteral("00042"));
        QCOMPARE(f.combo3(141)->currentText(), QStringLiteral("罚款200元"));
        QVERIFY(facts(f).endsWith(QStringLiteral("负该事故的主要责任。")));
    }

    void saveValidationOrder()
    {
        PartyWindow f;
        addProcessableParty(f);
        // Another party in the same case holds decision 00007, which the clash check later meets.
        f.env.db().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, zr1, kg2) VALUES (?, '李四', 9, '00007')"),
                           {tvtest::kPartyCase});
        f.open();
        f.tab().SSCommand15_Click();
        auto text12 = [&f](int i) { return f.window->control<QLineEdit>(QStringLiteral("Text12"), i); };
        // Both Text12[1] and Text12[4] at 13 fail the date check. Fixing only [1] still fails,
        // which gives the second date message counted below.
        text12(1)->setText(QStringLiteral("13"));
        text12(4)->setText(QStringLiteral("13"));
        tvtest::MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        f.tab().SSCommand16_Click();
        QCOMPARE(a.last().text, QStringLiteral("日期格式错误！"));
        text12(1)->setText(QStringLiteral("3"));
        a.answer(QMessageBox::Ok);
        f.tab().SSCommand16_Click();
        QCOMPARE(a.seen().size(), 2);
        text12(4)->setText(QStringLiteral("3"));
        auto *decision = f.window->control<QLineEdit>(QStringLiteral("Text4"));
        // Four digits fail the five-digit rule before any lookup is made.
        decision->setText(QStringLiteral("0007"));
        a.answer(QMessageBox::Ok);
        f.tab().SSCommand16_Click();
        QCOMPARE(a.last().text, QStringLiteral("《决定书编号》必须是5位数字，请重新输入！"));
        // 00007 belongs to the other party, so the save is refused again and bcbz stays <null>.
        decision->setText(QStringLiteral("00007"));
        a.answer(QMessageBox::Ok);
        f.tab().SSCommand16_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text, QStringLiteral(" 你输入的《决定书编号》已经存在,请重新输入《编号》！"));
        QCOMPARE(f.env.text(QStringLiteral("SELECT bcbz FROM sgdsrb WHERE xm='张三'")), QStringLiteral("<null>"));
        // The Validate handler refuses it too; a free one passes.
        a.answer(QMessageBox::Ok);
        // Text4_Validate returns true when it refuses the number, here the clash with 00007.
        QVERIFY(f.tab().Text4_Validate());
        decision->setText(QStringLiteral("00008"));
        QVERIFY(!f.tab().Text4_Validate());
        // The remembered number passes unread; "00000" always passes.
        f.state().OldDecisionNo = QStringLiteral("00007");
        decision->setText(QStringLiteral("00007"));
        QVERIFY(!f.tab().Text4_Validate());
        decision->setText(QStringLiteral("00000"));
        QVERIFY(!f.tab().Text4_Validate());
        // The five-digit rule applies in Validate too.
        decision->setText(QStringLiteral("0008"));
        QVERIFY(f.tab().Text4_Validate());
        decision->setText(QStringLiteral("0'1ab"));
        QVERIFY(!f.tab().Text4_Validate());

        // An empty first law: both numbers "00000" without a question.
        f.combo3(140)->setEditText(QString());
        f.text2(9)->setReadOnly(false);
        f.tab().SSCommand16_Click();
        QCOMPARE(f.env.text(QStringLiteral("SELECT kg2||'/'||spbh||'/'||bcbz FROM sgdsrb WHERE xm='张三'")),
                 QStringLiteral("00000/00000/1"));
    }

    // The party's own numbers typed back after 重新处理 are no clash; a
    // malformed approval number and a fine that is no amount are refused
    // naming their box; a fine in full-width digits or with separators is
    // stored as the amount it shows.
    void ownNumbersAndAmounts_data()
    {
        QTest::addColumn<QString>("approval");
        QTest::addColumn<QString>("penalty");
        QTest::addColumn<QString>("message");   // empty: stored
        QTest::addColumn<QString>("stored");
        // The range message that the 20-digit row expects.
        const QString fine = QStringLiteral("《第一违法罚款》必须是0至922337203685477之间的数字，请重新输入！");
        QTest::newRow("own numbers") << "00004" << "罚款200元" << QString() << "00042/00004/200";
        // Full-width digits are read as the amount they show, 2000.
        QTest::newRow("full-width fine") << "00004" << "罚款２０００元" << QString() << "00042/00004/2000";
        QTest::newRow("separators") << "00004" << "罚款2,000元" << QString() << "00042/00004/2000";
        QTest::newRow("approval 9") << "9" << "罚款200元" << QStringLiteral("《审批表编号》必须是5位数字，请重新输入！")
                                    << "00042/00004/<null>";
        const QString noAmount = QStringLiteral("《第一违法罚款》不是金额：只能输入数字，整数部分可每三位用逗号或空格分开，"
                                                "小数点后最多两位，请重新输入！");
        // A plain or full-width blank between thousands groups is treated like a comma.
        QTest::newRow("blank between groups") << "00004" << "罚款2 000元" << QString() << "00042/00004/2000";
        QTest::newRow("full-width blank between groups") << "00004" << "罚款2　000元" << QString() << "00042/00004/2000";
        // Chinese numerals, an exponent, hex and a third decimal place are refused as no amount,
        // leaving yd <null>.
        QTest::newRow("chinese numerals") << "00004" << "罚款一千元" << noAmount << "00042/00004/<null>";
        QTest::newRow("exponent") << "00004" << "罚款1e3元" << noAmount << "00042/00004/<null>";
        QTest::newRow("hex") << "00004" << "罚款0x10元" << noAmount << "00042/00004/<null>";
        QTest::newRow("third decimal") << "00004" << "罚款0.00005元" << noAmount << "00042/00004/<null>";
        // Twenty plain digits fail the range rather than the amount format.
        QTest::newRow("20 digits") << "00004" << "罚款12345678901234567890元" << fine << "00042/00004/<null>";
    }
    void ownNumbersAndAmounts()
    {
        QFETCH(QString, approval);
        QFETCH(QString, penalty);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        PartyWindow f;
        // The party already holds 00042 and 00004 with bcbz 0. The other party of the case holds
        // 00041 and 00003, so typing the party's own numbers back must not count as a clash.
        addProcessableParty(f, {QStringLiteral("kg2"), QStringLiteral("00042"), QStringLiteral("spbh"),
                                QStringLiteral("00004"), QStringLiteral("bcbz"), QStringLiteral("0")});
        f.env.db().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, zr1, kg2, spbh) VALUES (?, '李四', 9, '00041', '00003')"),
                           {tvtest::kPartyCase});
        f.open();
        f.tab().SSCommand15_Click();
        f.window->control<QLineEdit>(QStringLiteral("Text4"))->setText(QStringLiteral("00042"));
        f.text3(2)->setText(approval);
        f.combo3(141)->setEditText(penalty);
        tvtest::MessageBoxAnswerer a;
        if (!message.isEmpty())
            a.answer(QMessageBox::Ok);
        f.tab().SSCommand16_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        if (!message.isEmpty())
            QCOMPARE(a.last().text, message);
        // IFNULL shows a refused save as <null> in yd, while kg2 and spbh keep the values stored
        // before.
        QCOMPARE(f.env.text(QStringLiteral("SELECT kg2||'/'||spbh||'/'||IFNULL(yd,'<null>') FROM sgdsrb WHERE xm='张三'")),
                 stored);
    }

    void feeSave()
    {
        PartyWindow f;
        addProcessableParty(f);
        f.open();
        // Fees are saved outside processing. 100 + 2.5 gives 102.5 in Text37 and jjss; box 15
        // holds free text and is not added.
        f.text36(0)->setText(QStringLiteral("100"));
        f.text36(1)->setText(QStringLiteral("2.5"));
        f.text36(15)->setText(QStringLiteral("300元营养费"));
        f.tab().SSCommand16_Click();
        QCOMPARE(f.window->control<QLineEdit>(QStringLiteral("Text37"))->text(), QStringLiteral("102.5"));
        // tjnr holds all 16 fee boxes, each prefixed by $: $100, $2.5, then boxes 2 to 14 empty as
        // a lone $ each, then $300元营养费.
        QCOMPARE(f.env.text(QStringLiteral("SELECT jjss||'/'||tjnr FROM sgdsrb")),
                 QStringLiteral("102.5/$100$2.5") + QString(13, QLatin1Char('$')) + QStringLiteral("$300元营养费"));
        // Refused while the frame shows every party's sums.
        f.window->state().FeeSummaryShown = true;
        f.text36(0)->setText(QStringLiteral("999"));
        tvtest::MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        f.tab().SSCommand16_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(f.env.text(QStringLiteral("SELECT jjss FROM sgdsrb")), QStringLiteral("102.5"));
    }

    // The fee amounts keep to 0 and the money column's range; a refused box
    // is named and the stored fees stay.
    void feeAmountLimits_data()
    {
        // Each row types into one fee box. A refusal names that box, and jjss stays <null> because
        // nothing was stored before.
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");   // empty: stored
        QTest::addColumn<QString>("stored");    // jjss afterwards

        // The upper edge of the range is itself accepted.
        QTest::newRow("high edge") << 2 << "922337203685477" << "" << "922337203685477";
        QTest::newRow("negative") << 2 << "-5"
                                  << "《住院伙食补助费》必须是0至922337203685477之间的数字，请重新输入！" << "<null>";
        QTest::newRow("25 digits") << 12 << "1234567890123456789012345"
                                   << "《第13项费用》必须是0至922337203685477之间的数字，请重新输入！" << "<null>";
        const QString noAmount = QStringLiteral("不是金额：只能输入数字，整数部分可每三位用逗号或空格分开，小数点后最多两位，请重新输入！");
        // Commas and a dot give 1234.5, stored without the trailing zero.
        QTest::newRow("groups and decimals") << 0 << "1,234.50" << "" << "1234.5";
        QTest::newRow("blank groups") << 1 << "1 500" << "" << "1500";
        QTest::newRow("full-width") << 0 << "１２３４" << "" << "1234";
        // A leading full-width blank is dropped and the full-width digits are read as 200.
        QTest::newRow("full-width blank") << 13 << "　２００" << "" << "200";
        QTest::newRow("exponent") << 0 << "1e3" << QStringLiteral("《医药费》") + noAmount << "<null>";
        QTest::newRow("hex") << 11 << "0x10" << QStringLiteral("《车辆修理费》") + noAmount << "<null>";
        QTest::newRow("third decimal") << 13 << "0.00005" << QStringLiteral("《第14项费用》") + noAmount << "<null>";
        // A blank inside a three-digit group is not a separator, so the text is no amount.
        QTest::newRow("blank inside a group") << 3 << "20 0" << QStringLiteral("《护理费》") + noAmount << "<null>";
    }
    void feeAmountLimits()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        PartyWindow f;
        addProcessableParty(f);
        f.open();
        f.text36(box)->setText(typed);
        tvtest::MessageBoxAnswerer a;
        if (!message.isEmpty())
            a.answer(QMessageBox::Ok);
        f.tab().SSCommand16_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        if (!message.isEmpty()) {
            QCOMPARE(a.texts(), QStringList{message});
            // A refused text stays in its box for correction.
            QCOMPARE(f.text36(box)->text(), typed);
        }
        QCOMPARE(f.env.text(QStringLiteral("SELECT jjss FROM sgdsrb")), stored);
    }
};

TV_REGISTER_TEST(PartyProcessingTest)
#include "tst_partyprocessing.moc"
