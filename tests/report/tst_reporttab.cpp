// Tab 报告 in the case window: what entering it shows for a report never
// saved, saved (flags 1 and 2) and reset; 保存 and 撤销重编 with trimming,
// the date check and failing updates; paging; the party recordset reopened
// on every entry.
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "casefile/casestore.h"
#include "platform/multilinetext.h"
#include "platform/recordingpage.h"
#include "platform/panels.h"
#include "report/reportcomposer.h"
#include "report/reportstore.h"
#include "reportenv.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace tv;
using namespace tvtest;

namespace {

// Case number shared by every row the tests add and by the party rows the report lists.
const QString kCase = QStringLiteral("202400007");

// Returns a box's stored text instead of a widget property, so single-line and multi-line boxes
// compare the same way, CRLF breaks included.
QString box(Frmvxlmcl &w, const QString &name)
{
    return storedTextOf(w.control<QWidget>(name));
}

// Adds one case with two parties and one casualty. Callers put more column/value pairs in extra,
// which go after the standard ones; the stored-report tests use it to set the flag and the saved
// texts.
void addStandardCase(ReportEnv &env, const QVariantList &extra = {})
{
    QVariantList columns{QStringLiteral("sgsj"), QStringLiteral("2024-03-07 14:30:00"),
                         QStringLiteral("sgdd"), QStringLiteral("东街路口"),
                         QStringLiteral("cbr2"), QStringLiteral("王协办"),
                         QStringLiteral("bzs1"), QStringLiteral("经过文字**责任文字**建议文字"),
                         QStringLiteral("pcfa"), QStringLiteral("甲方七成")};
    env.addCase(kCase, columns + extra);
    env.party(kCase, {QStringLiteral("xm"), QStringLiteral("李四"), QStringLiteral("zr1"), 1,
                      QStringLiteral("jtfs"), 11, QStringLiteral("cphm"), QStringLiteral("苏A1"),
                      QStringLiteral("csje"), 500});
    env.party(kCase, {QStringLiteral("xm"), QStringLiteral("张三"), QStringLiteral("zr1"), 4,
                      QStringLiteral("jtfs"), 91, QStringLiteral("shcd"), 3});
    env.casualty(kCase, {QStringLiteral("xm"), QStringLiteral("王五"), QStringLiteral("jtfs"),
                         QStringLiteral("乘车"), QStringLiteral("shcd"), QStringLiteral("轻伤")});
}

} // namespace

// Each test builds its own ReportEnv and window, so no case, flag or box text carries over from
// one test to the next.
class ReportTabTest : public QObject {
    Q_OBJECT
private slots:
    void neverSavedComposesEverything()
    {
        // Without a bgbcbz column the flag stays NULL, and entering the tab composes every box
        // from the case, party and casualty rows.
        ReportEnv env;
        addStandardCase(env);
        auto w = env.window();
        QVERIFY(w);
        w->setCurrentTab(8);
        QCOMPARE(w->titleCaption(), QStringLiteral("道路交通事故综合报告"));
        QCOMPARE(w->control<QLabel>(QStringLiteral("Label34"))->text(),
                 QStringLiteral("李四、张三交通肇事一案的调查综合报告"));
        QCOMPARE(w->control<QLineEdit>(QStringLiteral("Text12"), 12)->text(), QStringLiteral("2024"));
        QCOMPARE(w->control<QLineEdit>(QStringLiteral("Text12"), 13)->text(), QStringLiteral("3"));
        QCOMPARE(w->control<QLineEdit>(QStringLiteral("Text12"), 14)->text(), QStringLiteral("15"));
        QCOMPARE(box(*w, QStringLiteral("Text24")),
                 QStringLiteral("2024年3月7日14时30分左右，在东街路口路段，发生一起交通事故，经办案人李承办、王协办现场勘查，调查取证，现将查证结果汇报如下："));
        // Parties come first, then casualties, numbered on from them: two parties make the
        // casualty number 3. Each line starts with four spaces and ends with ；, except the last,
        // which ends with 。; lines are joined with CRLF.
        QCOMPARE(box(*w, QStringLiteral("Text25")),
                 QStringLiteral("    1、当事人：李四，驾驶苏A1大型客车；\r\n"
                                "    2、当事人：张三，交通方式：步行；经医院疾病诊断为：轻伤；\r\n"
                                "    3、当事人：王五，交通方式：乘车人，经医院疾病诊断为：轻伤。"));
        QCOMPARE(box(*w, QStringLiteral("Text26")),
                 QStringLiteral("经某县物价局价格认证中心鉴定：苏A1大型客车材料费为500元。经医院诊断张三为轻伤。经医院疾病诊断，乘车人：王五为轻伤。"));
        // bzs1 is split on "**" into three parts: 经过文字 goes to Text29, 责任文字 to Text28 after
        // kResponsibilityPrefix, and 建议文字 to Text27 after kOpinionPrefix.
        QCOMPARE(box(*w, QStringLiteral("Text29")), QStringLiteral("经过文字"));
        QCOMPARE(box(*w, QStringLiteral("Text28")), kResponsibilityPrefix + QStringLiteral("责任文字"));
        QCOMPARE(box(*w, QStringLiteral("Text27")), kOpinionPrefix + QStringLiteral("建议文字"));
        QCOMPARE(box(*w, QStringLiteral("Text30")), QStringLiteral("甲方七成"));
        QCOMPARE(box(*w, QStringLiteral("Text31")), QStringLiteral("李承办"));
        QCOMPARE(box(*w, QStringLiteral("Text32")), QStringLiteral("王协办"));
        QVERIFY(w->control<QWidget>(QStringLiteral("SSCommand38"))->isEnabled());
        // Walked to its end; nothing stored.
        QVERIFY(w->state().PartyRecordset.eof());
        // env.text gives "<null>" for a NULL column, which sets an unset flag apart from an empty
        // string.
        QCOMPARE(env.text(QStringLiteral("select bgbcbz from sgxxzb")), QStringLiteral("<null>"));
    }

    // Flags 1 and 2 must behave alike; both count as a stored report.
    void storedReportShownAsStored_data()
    {
        QTest::addColumn<int>("flag");
        QTest::newRow("flag 1") << 1;
        QTest::newRow("flag 2") << 2;
    }
    void storedReportShownAsStored()
    {
        QFETCH(int, flag);
        ReportEnv env;
        // Edge cases: bzs24 is blanks only, bzs5 has leading blanks, and bzs6 has blanks on both
        // sides.
        addStandardCase(env, {QStringLiteral("bgbcbz"), flag, QStringLiteral("zhbasj"), QStringLiteral("2023-12-01"),
                              QStringLiteral("bzs24"), QStringLiteral("  "), QStringLiteral("bzs5"),
                              QStringLiteral("  存当事人"), QStringLiteral("bzs6"), QStringLiteral(" 存后果 "),
                              QStringLiteral("bzs28"), QStringLiteral("存责任"), QStringLiteral("bzs29"),
                              QStringLiteral("存经过"), QStringLiteral("bzs27"), QStringLiteral("存意见")});
        auto w = env.window();
        w->setCurrentTab(8);
        // The date boxes take their values from zhbasj (2023-12-01), not from the values a
        // never-saved report shows.
        QCOMPARE(w->control<QLineEdit>(QStringLiteral("Text12"), 12)->text(), QStringLiteral("2023"));
        QCOMPARE(w->control<QLineEdit>(QStringLiteral("Text12"), 13)->text(), QStringLiteral("12"));
        // A blank stored introduction is composed again from the case row.
        QVERIFY(box(*w, QStringLiteral("Text24")).startsWith(QStringLiteral("2024年3月7日")));
        // Leading blanks survive in Text25 only; bzs6 " 存后果 " is shown trimmed.
        QCOMPARE(box(*w, QStringLiteral("Text25")), QStringLiteral("  存当事人"));
        QCOMPARE(box(*w, QStringLiteral("Text26")), QStringLiteral("存后果"));
        QCOMPARE(box(*w, QStringLiteral("Text28")), QStringLiteral("存责任"));
        QCOMPARE(box(*w, QStringLiteral("Text29")), QStringLiteral("存经过"));
        QCOMPARE(box(*w, QStringLiteral("Text27")), QStringLiteral("存意见"));
        // Text30 always comes from pcfa, stored flag or not.
        QCOMPARE(box(*w, QStringLiteral("Text30")), QStringLiteral("甲方七成"));
    }

    void sectionsWithDeterminationAndNoParties()
    {
        ReportEnv env;
        // Flag 0 means not stored, so the old bzs24 is ignored. cbr2 is empty, so only one handler
        // is named, and with the time 00:40 the introduction shows the date alone.
        env.addCase(kCase, {QStringLiteral("sgsj"), QStringLiteral("2024-03-07 00:40:00"), QStringLiteral("sgdd"),
                            QStringLiteral("西路段"), QStringLiteral("cbr2"), QString(), QStringLiteral("bzs1"),
                            QStringLiteral("**责任**  "), QStringLiteral("bzs4"), QStringLiteral("认定书文字"),
                            QStringLiteral("bgbcbz"), 0, QStringLiteral("bzs24"), QStringLiteral("旧引言")});
        auto w = env.window();
        w->setCurrentTab(8);
        // With no party rows the title label is left empty.
        QCOMPARE(w->control<QLabel>(QStringLiteral("Label34"))->text(), QString());
        QCOMPARE(box(*w, QStringLiteral("Text24")),
                 QStringLiteral("2024年3月7日，在西路段，发生一起交通事故，经办案人李承办现场勘查，调查取证，现将查证结果汇报如下："));
        QCOMPARE(box(*w, QStringLiteral("Text25")), QString());
        // bzs1 "**责任**  " splits into an empty first part, "责任" and two blanks. Text29 gets the
        // empty part, Text28 takes bzs4 after the prefix instead of "责任", and Text27 keeps the two
        // blanks without kOpinionPrefix.
        QCOMPARE(box(*w, QStringLiteral("Text29")), QString());
        QCOMPARE(box(*w, QStringLiteral("Text28")), kResponsibilityPrefix + QStringLiteral("认定书文字"));
        QCOMPARE(box(*w, QStringLiteral("Text27")), QStringLiteral("  "));
    }

    // Another tab may leave the window's party recordset on other rows.
    void partyRecordsetReopenedOnEntry()
    {
        ReportEnv env;
        env.addCase(QStringLiteral("202400001"));
        env.party(QStringLiteral("202400001"), {QStringLiteral("xm"), QStringLiteral("别案人")});
        addStandardCase(env);
        auto w = env.window();
        // The recordset is left on another case's row before entry; the label must still name this
        // case's parties.
        w->state().PartyRecordset.open(env.db(), QStringLiteral("select * from sgdsrb where sgbh='202400001'"));
        w->setCurrentTab(8);
        QCOMPARE(w->control<QLabel>(QStringLiteral("Label34"))->text(),
                 QStringLiteral("李四、张三交通肇事一案的调查综合报告"));
    }

    void pagingAndReentry()
    {
        ReportEnv env;
        addStandardCase(env);
        auto w = env.window();
        w->setCurrentTab(8);
        auto *page1 = w->control<QWidget>(QStringLiteral("SSFrame14"));
        auto *page2 = w->control<QWidget>(QStringLiteral("SSFrame15"));
        auto *previous = w->control<QPushButton>(QStringLiteral("SSCommand40"));
        auto *next = w->control<QPushButton>(QStringLiteral("SSCommand41"));
        // The tab opens on page 1, with previous disabled and next enabled.
        QVERIFY(!isPanelHidden(page1) && isPanelHidden(page2));
        QVERIFY(!previous->isEnabled() && next->isEnabled());
        next->click();
        QVERIFY(isPanelHidden(page1) && !isPanelHidden(page2));
        // Both sides are divided by 15 and rounded, so any left edge from 352.5 up to just under
        // 367.5 twips passes as 360.
        QCOMPARE(qRound(leftTwips(page2) / 15), 360 / 15);
        QVERIFY(previous->isEnabled() && !next->isEnabled());
        previous->click();
        QVERIFY(!isPanelHidden(page1) && isPanelHidden(page2));
        next->click();
        // Edits dropped on leaving are gone and page 1 comes back when the
        // tab is entered again.
        setStoredText(w->control<QWidget>(QStringLiteral("Text29")), QStringLiteral("改过"));
        // Answering No to the save question on leaving drops the edit, so the composed text comes
        // back on re-entry.
        MessageBoxAnswerer a;
        a.answer(QMessageBox::No);
        w->setCurrentTab(1);
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text, QStringLiteral("报告信息尚未保存，是否保存？"));
        w->setCurrentTab(8);
        QVERIFY(!isPanelHidden(page1));
        QCOMPARE(box(*w, QStringLiteral("Text29")), QStringLiteral("经过文字"));
    }

    void saveStoresTrimmedTextsAndFlag()
    {
        ReportEnv env;
        addStandardCase(env);
        auto w = env.window();
        w->setCurrentTab(8);
        // Quote, dollar sign, "**", double quotes, CRLF and 10000 more characters: all must be
        // stored exactly, with no split on "**".
        const QString odd = QStringLiteral("it's $1 ** \"quoted\"\r\n第二行") + QString(10000, QChar(0x5B57));
        setStoredText(w->control<QWidget>(QStringLiteral("Text25")), QStringLiteral("  当事人 "));
        setStoredText(w->control<QWidget>(QStringLiteral("Text26")), QStringLiteral("  后果 "));
        setStoredText(w->control<QWidget>(QStringLiteral("Text29")), QStringLiteral(" ") + odd + QStringLiteral(" "));
        setStoredText(w->control<QWidget>(QStringLiteral("Text24")), QString());
        // Text12 boxes 12, 13 and 14 are year, month and day. Setting day 1 in March 2024 stores
        // zhbasj as 2024-03-01.
        w->control<QLineEdit>(QStringLiteral("Text12"), 14)->setText(QStringLiteral("1"));
        MessageBoxAnswerer a(300);
        w->control<QPushButton>(QStringLiteral("SSCommand38"))->click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        // Text25 is stored untrimmed, while Text26 and Text29 lose their outer blanks.
        QCOMPARE(env.text(QStringLiteral("select bzs5 from sgxxzb")), QStringLiteral("  当事人 "));
        QCOMPARE(env.text(QStringLiteral("select bzs6 from sgxxzb")), QStringLiteral("后果"));
        QCOMPARE(env.text(QStringLiteral("select bzs29 from sgxxzb")), odd);
        // An empty introduction is stored as an empty string, not NULL.
        QCOMPARE(env.text(QStringLiteral("select bzs24 from sgxxzb")), QString());
        QCOMPARE(env.text(QStringLiteral("select bgbcbz from sgxxzb")), QStringLiteral("1"));
        QCOMPARE(env.text(QStringLiteral("select zhbasj from sgxxzb")), QStringLiteral("2024-03-01"));
        // The boxes keep what they show; the next entry shows the stored
        // texts and composes the blank introduction.
        QCOMPARE(box(*w, QStringLiteral("Text26")), QStringLiteral("  后果 "));
        w->setCurrentTab(1);
        w->setCurrentTab(8);
        QCOMPARE(box(*w, QStringLiteral("Text29")), odd);
        QVERIFY(box(*w, QStringLiteral("Text24")).startsWith(QStringLiteral("2024年3月7日")));
        // Text28 was saved with its composed text, so the prefix comes back with it.
        QCOMPARE(box(*w, QStringLiteral("Text28")), kResponsibilityPrefix + QStringLiteral("责任文字"));
    }

    void badDateStoresNothing_data()
    {
        QTest::addColumn<QStringList>("date");
        // 2005 is not a leap year, so 30 February fails like month 13 and blank boxes.
        QTest::newRow("blank") << QStringList{QString(), QString(), QString()};
        QTest::newRow("30 February") << QStringList{QStringLiteral("2005"), QStringLiteral("2"), QStringLiteral("30")};
        QTest::newRow("month 13") << QStringList{QStringLiteral("2005"), QStringLiteral("13"), QStringLiteral("1")};
    }
    void badDateStoresNothing()
    {
        QFETCH(QStringList, date);
        ReportEnv env;
        addStandardCase(env);
        auto w = env.window();
        w->setCurrentTab(8);
        for (int i = 0; i < 3; ++i)
            w->control<QLineEdit>(QStringLiteral("Text12"), 12 + i)->setText(date.at(i));
        MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        w->control<QPushButton>(QStringLiteral("SSCommand38"))->click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text, QStringLiteral("日期格式错误！"));
        QCOMPARE(a.last().icon, QMessageBox::Warning);
        // A bad date stores nothing: the flag and bzs29 both stay NULL.
        QCOMPARE(env.text(QStringLiteral("select bgbcbz from sgxxzb")), QStringLiteral("<null>"));
        QCOMPARE(env.text(QStringLiteral("select bzs29 from sgxxzb")), QStringLiteral("<null>"));
        // After the warning the focus goes back to the year box.
        QCOMPARE(w->focusWidget(), w->control<QWidget>(QStringLiteral("Text12"), 12));
    }

    // The date boxes take digits and Backspace only.
    void dateBoxesTakeDigitsOnly()
    {
        ReportEnv env;
        addStandardCase(env);
        auto w = env.window();
        w->setCurrentTab(8);
        auto *year = w->control<QLineEdit>(QStringLiteral("Text12"), 12);
        year->clear();
        // Letters, "-" and "." are dropped as typed, leaving 2024.
        QTest::keyClicks(year, QStringLiteral("2a0-2.4"));
        QCOMPARE(year->text(), QStringLiteral("2024"));
        QTest::keyClick(year, Qt::Key_Backspace);
        QCOMPARE(year->text(), QStringLiteral("202"));
    }

    void resetBlanksAndRecomposesNextTime()
    {
        ReportEnv env;
        // A stored report (flag 1) with a saved bzs29 and date, to show what the reset clears and
        // what it keeps.
        addStandardCase(env, {QStringLiteral("bgbcbz"), 1, QStringLiteral("bzs29"), QStringLiteral("存经过"),
                              QStringLiteral("zhbasj"), QStringLiteral("2023-12-01")});
        auto w = env.window();
        w->setCurrentTab(8);
        MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        w->control<QPushButton>(QStringLiteral("SSCommand43"))->click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text, QStringLiteral("请退出本页，再次进入本页时将自动重新编辑！"));
        // The reset blanks all six text boxes at once, without waiting for the tab to be left.
        for (const char *name : {"Text24", "Text25", "Text26", "Text27", "Text28", "Text29"})
            QCOMPARE(box(*w, QString::fromLatin1(name)), QString());
        QVERIFY(!w->control<QWidget>(QStringLiteral("SSCommand38"))->isEnabled());
        // The flag goes to 0 and bzs29 to an empty string, while zhbasj is kept. Save stays
        // disabled until the tab is entered again.
        QCOMPARE(env.text(QStringLiteral("select bgbcbz from sgxxzb")), QStringLiteral("0"));
        QCOMPARE(env.text(QStringLiteral("select bzs29 from sgxxzb")), QString());
        QCOMPARE(env.text(QStringLiteral("select zhbasj from sgxxzb")), QStringLiteral("2023-12-01"));
        w->setCurrentTab(1);
        w->setCurrentTab(8);
        // Re-entry with flag 0 composes again and turns save back on.
        QVERIFY(w->control<QWidget>(QStringLiteral("SSCommand38"))->isEnabled());
        QCOMPARE(box(*w, QStringLiteral("Text29")), QStringLiteral("经过文字"));
    }

    // 打印 prints what the boxes show, unsaved edits included; nothing is stored.
    void printPrintsTheBoxes()
    {
        ReportEnv env;
        addStandardCase(env);
        auto w = env.window();
        w->setCurrentTab(8);
        // Text30 is changed but never saved, so the print must show the new value while pcfa stays
        // 甲方七成.
        w->control<QLineEdit>(QStringLiteral("Text30"))->setText(QStringLiteral("改过比例"));
        PrintRecorder recorder;
        MessageBoxAnswerer a;
        a.answer(QMessageBox::Yes);
        w->control<QPushButton>(QStringLiteral("SSCommand39"))->click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        // One Yes answer leads to exactly one print job; its first page is searched for the label,
        // the edited value and the titled heading.
        QCOMPARE(recorder.jobs().size(), 1);
        const QList<RecordedJob> jobs = recorder.jobs();
        QStringList printed;
        for (const PrintedText &t : jobs.first().pages.first().texts)
            printed << t.text;
        QVERIFY(printed.contains(QStringLiteral("    经济赔偿比例：")));
        QVERIFY(printed.contains(QStringLiteral("改过比例")));
        QVERIFY(printed.contains(QStringLiteral("关于李四、张三交通肇事一案的调查综合报告")));
        // The test expects the window state's OriginY to read 1100 after printing.
        QCOMPARE(w->state().OriginY, 1100);
        QCOMPARE(env.text(QStringLiteral("select pcfa from sgxxzb")), QStringLiteral("甲方七成"));
    }

    // A row changed elsewhere is refused whole and shown afresh under the
    // typing; a row gone is reported and the boxes keep their texts.
    void failingUpdates()
    {
        ReportEnv env;
        addStandardCase(env);
        auto w = env.window();
        w->setCurrentTab(8);
        // The row is changed behind the open tab, so the save that follows meets a row that no
        // longer matches what was read on entry.
        env.db().execute(QStringLiteral("update sgxxzb set bzs29='别处改过', pcfa='别处改过'"));
        setStoredText(w->control<QWidget>(QStringLiteral("Text29")), QStringLiteral("我的改动"));
        {
            MessageBoxAnswerer a;
            a.answer(QMessageBox::Ok);
            w->control<QPushButton>(QStringLiteral("SSCommand38"))->click();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            // The typing stays; the message names what the tab shows stored.
            QVERIFY2(a.last().text.startsWith(typingKeptMessage({})), qPrintable(a.last().text));
            QVERIFY2(a.last().text.contains(QStringLiteral("经过文字")), qPrintable(a.last().text));
        }
        // The refusal is whole: the flag stays NULL and bzs29 keeps the other writer's text.
        QCOMPARE(env.text(QStringLiteral("select bgbcbz from sgxxzb")), QStringLiteral("<null>"));
        QCOMPARE(env.text(QStringLiteral("select bzs29 from sgxxzb")), QStringLiteral("别处改过"));
        // Text30, which was not being edited, shows the row's current pcfa.
        QCOMPARE(box(*w, QStringLiteral("Text30")), QStringLiteral("别处改过"));
        QCOMPARE(box(*w, QStringLiteral("Text29")), QStringLiteral("我的改动"));

        // With the row gone, both save and reset must report exactly one message each, keep the
        // typed text, and add no new row.
        env.db().execute(QStringLiteral("delete from sgxxzb"));
        setStoredText(w->control<QWidget>(QStringLiteral("Text29")), QStringLiteral("我的改动"));
        for (const char *button : {"SSCommand38", "SSCommand43"}) {
            MessageBoxAnswerer a;
            a.answer(QMessageBox::Ok);
            w->control<QPushButton>(QString::fromLatin1(button))->click();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            QCOMPARE(a.seen().size(), 1);
            QCOMPARE(box(*w, QStringLiteral("Text29")), QStringLiteral("我的改动"));
        }
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgxxzb")), 0);
    }
};

TV_REGISTER_TEST(ReportTabTest)
#include "tst_reporttab.moc"
