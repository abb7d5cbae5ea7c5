/*
 * Drives the mediation, record, parties and casualty fee tabs of the case window against a test
 * database. Each slot seeds rows under kCase through Env, opens the window through Window or a
 * bare Frmvxlmcl, presses buttons by object name and compares boxes, stored columns, message texts
 * and printed pages. Questions are answered in advance through MessageBoxAnswerer and print jobs
 * are caught by PrintRecorder, so nothing waits for input. init registers the mediation tabs
 * before each slot, and cleanup clears the case tabs and resets the simple-mediation composer
 * after it. Several slots write to the database behind the window to check how saves treat rows
 * changed or deleted meanwhile.
 */
#include "casefile/caseenv.h"
#include "casualties/casualtytabs.h"
#include "casefile/frmvxlmcl.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "casefile/mediationcompose.h"
#include "casefile/compensationitems.h"
#include "casefile/typedboxes.h"
#include "mediation/mediationstore.h"
#include "mediation/mediationrecord.h"
#include "mediation/mediationtab.h"
#include "mediation/casualtyfees.h"
#include "mediation/partyfees.h"
#include "interviews/interviewtab.h"
#include "parties/partiestab.h"
#include "mediation/recordtab.h"
#include "mediationfixtures.h"
#include "platform/datagrid.h"
#include "platform/multilinetext.h"
#include "platform/panels.h"
#include "platform/recordingpage.h"
#include "shell/appstate.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tv;

namespace {

// Every row Env inserts and every Window opens belongs to this case number; other cases are added
// only to test lookups across cases.
const QString kCase = QStringLiteral("202400001");

// Adds the case, party and casualty rows each slot needs on top of CaseEnv's database; each extra
// list is flat column/value pairs.
struct Env : tvtest::CaseEnv {
    // The case with its procedure and further column/value pairs.
    void addCase(const QString &number, const QVariantList &extra = {})
    {
        QVariantList rest;
        QString procedure = QStringLiteral("一般");
        // The loop steps by pairs and stops when no value follows, so an odd trailing element is
        // dropped. clfs is held back from the insert and written afterwards by its own UPDATE,
        // defaulting to 一般.
        for (int i = 0; i + 1 < extra.size(); i += 2) {
            if (extra.at(i).toString() == QStringLiteral("clfs"))
                procedure = extra.at(i + 1).toString();
            else
                rest << extra.at(i) << extra.at(i + 1);
        }
        tvtest::CaseEnv::addCase(number, rest);
        db().execute(QStringLiteral("UPDATE sgxxzb SET clfs=? WHERE sgbh=?"), {procedure, number});
    }
    // Inserts an sgdsrb row under kCase with jtfs fixed at 11 and zr built from the rank, e.g.
    // rank 0 gives "责任0" as simpleLoader expects in Label23(0); extra pairs add columns. Returns
    // the new rowid for later lookups.
    qint64 party(const QString &name, int rank, const QVariantList &extra = {})
    {
        QString columns = QStringLiteral("sgbh, xm, zr1, jtfs, zr");
        QString marks = QStringLiteral("?,?,?,11,?");
        QVariantList values{kCase, name, rank, QStringLiteral("责任") + QString::number(rank)};
        for (int i = 0; i + 1 < extra.size(); i += 2) {
            columns += QStringLiteral(",") + extra.at(i).toString();
            marks += QStringLiteral(",?");
            values << extra.at(i + 1);
        }
        // Column names come from the slot's own pairs and are spliced into the SQL; only the
        // values are bound.
        db().execute(QStringLiteral("INSERT INTO sgdsrb (%1) VALUES (%2)").arg(columns, marks), values);
        return db().lastInsertId();
    }
    // The consent, injury and items arguments go to tytj, shcd and tjnr of a new sgswryb row under
    // kCase.
    void casualty(const QString &name, const QVariant &consent, const QString &injury, const QString &items = {})
    {
        db().execute(QStringLiteral("INSERT INTO sgswryb (sgbh, xm, tytj, shcd, tjnr) VALUES (?,?,?,?,?)"),
                     {kCase, name, consent, injury, items});
    }
};

// Opens kCase in a fresh window on the mediation tab; loaded keeps Form_Load's result so slots can
// assert it.
struct Window {
    Window()
    {
        // w is built before this body runs, but Form_Load is called only afterwards, so the global
        // case number is in place when it loads.
        SelectedCaseNumber = kCase;
        loaded = w.Form_Load();
        w.setCurrentTab(kMediationTab);
    }
    // Looks a widget up by object name; findChild gives null when none matches, which label and
    // click then dereference.
    template <class T = QWidget>
    T *c(const QString &name) const { return w.findChild<T *>(name); }
    // text and setText go through storedTextOf and setStoredText, so they accept any widget found
    // by name, while label needs a QLabel.
    QString text(const QString &name) const { return storedTextOf(c(name)); }
    QString label(const QString &name) const { return c<QLabel>(name)->text(); }
    void setText(const QString &name, const QString &value) const { setStoredText(c(name), value); }
    void click(const QString &name) const { c<QPushButton>(name)->click(); }
    Frmvxlmcl w;
    bool loaded = false;
};

// Clicks a print button answering Yes: the texts of the one page it sent,
// or "<no single page>".
QStringList printedTexts(const Window &win, const QString &button)
{
    // The recorder and the Yes answer exist before the click, so the print job and any confirming
    // question are caught instead of shown.
    PrintRecorder recorder;
    tvtest::MessageBoxAnswerer answers;
    answers.answer(QMessageBox::Yes);
    win.click(button);
    const QList<RecordedJob> jobs = recorder.jobs();
    // Anything but exactly one job of one page collapses to a marker text, so the callers'
    // contains checks fail plainly.
    if (jobs.size() != 1 || jobs[0].pages.size() != 1)
        return {QStringLiteral("<no single page>")};
    QStringList texts;
    for (const PrintedText &t : jobs[0].pages[0].texts)
        texts << t.text;
    return texts;
}

} // namespace

class MediationTabTest : public QObject {
    Q_OBJECT
private slots:
    // Each slot starts with the mediation tabs registered; slots that need more tabs register them
    // themselves.
    void init() { registerMediation(); }
    void cleanup()
    {
        // Registered tabs and the composer are reset so what a slot installed, such as
        // casualtyFeesStoreTheChosenRow's grid tab, does not carry into the next slot.
        clearCaseTabs();
        registerSimpleMediationComposer({});
    }

    void agreementLoader()
    {
        Env env;
        env.addCase(kCase, {"bzs2", "条款", "zjss", 3000.5, "zffs", "转账", "rdsbh", "2024001",
                            "swqk", "车辆损坏"});
        // Six parties and three casualties, one of each refusing: the counts below come out as 5
        // and 2, and the refusers are listed casualty first, then party.
        env.party(QStringLiteral("拒绝甲"), 0, {"tytj", "不"});
        for (int i = 1; i <= 5; ++i)
            env.party(QStringLiteral("当事人%1").arg(i), i, {"shcd", i == 2 ? "3" : "1", "cdje", i == 1 ? QVariant() : QVariant(100 * i)});
        env.casualty(QStringLiteral("拒绝乙"), QStringLiteral("不"), QStringLiteral("轻伤"));
        env.casualty(QStringLiteral("伤者丙"), QVariant(), QStringLiteral("重伤"));
        env.casualty(QStringLiteral("死者丁"), QStringLiteral("同意"), QStringLiteral("死亡"));
        Window win;
        QVERIFY(win.loaded);
        QCOMPARE(win.w.titleCaption(), kAgreementTitle);
        // The general procedure hides SSFrame11 and shows SSFrame12; a refuser makes the
        // termination toggle visible.
        QVERIFY(isPanelHidden(win.c("SSFrame11")));
        QVERIFY(!isPanelHidden(win.c("SSFrame12")));
        QCOMPARE(win.w.state().RefuserNames, QStringLiteral("拒绝乙、拒绝甲"));
        QVERIFY(win.c("SSCommand46(0)")->isVisibleTo(win.c("SSFrame19")));
        QCOMPARE(win.w.state().PartyCount, 5);
        QCOMPARE(win.w.state().CasualtyCount, 2);
        QCOMPARE(win.c<DataGrid>("DataGrid3")->rowCount(), 5);
        QCOMPARE(win.c<DataGrid>("DataGrid4")->rowCount(), 2);
        // Label43 and Text35 follow the grid order; party 1's null cdje shows as "0", the others
        // 100 times their rank.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(win.label(QStringLiteral("Label43(%1)").arg(i)), QStringLiteral("当事人%1").arg(i + 1));
            QCOMPARE(win.text(QStringLiteral("Text35(%1)").arg(i)), i == 0 ? QStringLiteral("0") : QString::number(100 * (i + 1)));
        }
        // Only 伤者丙 and 当事人2 are named: 死者丁 with 死亡 and parties with shcd "1" are not, and swqk
        // 车辆损坏 becomes 车辆不完全损坏.
        QCOMPARE(win.label("Label40"), QStringLiteral("伤者丙、当事人2受伤；车辆不完全损坏"));
        QCOMPARE(win.label("Label38"), QStringLiteral("2024001"));
        QCOMPARE(win.text("Text15"), QStringLiteral("条款"));
        QCOMPARE(win.text("Text40"), QStringLiteral("3000.5"));
        QCOMPARE(win.c<QComboBox>("Combo8")->currentText(), QStringLiteral("转账"));
        // With no jasj stored, the year and month boxes are still filled, the month without a
        // leading zero.
        QCOMPARE(win.text("Text12(15)"), QStringLiteral("2024"));
        QCOMPARE(win.text("Text12(16)"), QStringLiteral("3"));
    }

    void simpleLoader()
    {
        Env env;
        // bzs1 holds parts split by "**"; Text13 shows only the first part.
        env.addCase(kCase, {"clfs", "简易", "bzs1", "事实经过**责任**意见", "bzs2", "调解结果",
                            "jytjhjfy", 1500, "jasj", "2023-12-01"});
        env.party(QStringLiteral("甲"), 0);
        env.party(QStringLiteral("乙"), 1);
        Window win;
        QCOMPARE(win.w.titleCaption(), kSimpleMediationTitle);
        // The simple procedure shows SSFrame11, and with no refuser the termination toggle stays
        // hidden.
        QVERIFY(!isPanelHidden(win.c("SSFrame11")));
        QVERIFY(!win.c("SSCommand46(0)")->isVisibleTo(win.c("SSFrame19")));
        QCOMPARE(win.w.state().RefuserNames, QString());
        QCOMPARE(win.text("Text13"), QStringLiteral("事实经过"));
        QCOMPARE(win.text("Text14"), QStringLiteral("调解结果"));
        QCOMPARE(win.label("Label26(2)"), QStringLiteral("1500元"));
        // Label23 shows zr per party; the third is empty as there are only two parties.
        QCOMPARE((QStringList{win.label("Label23(0)"), win.label("Label23(1)"), win.label("Label23(2)")}),
                 (QStringList{"责任0", "责任1", ""}));
        // jasj is split into year, month and day boxes, month and day without leading zeros.
        QCOMPARE((QStringList{win.text("Text12(9)"), win.text("Text12(10)"), win.text("Text12(11)")}),
                 (QStringList{"2023", "12", "1"}));
    }

    void nobodyConsentsShowsTheOpenCase()
    {
        Env env;
        // The other case is added first, so the check on Text15 proves the loader picks kCase's
        // row rather than the first one.
        env.addCase(QStringLiteral("202400002"), {"bzs2", "别的案件"});
        env.addCase(kCase, {"bzs2", "本案"});
        env.party(QStringLiteral("甲"), 0, {"tytj", "不"});
        Window win;
        QCOMPARE(win.text("Text15"), QStringLiteral("本案"));
        // With the only party refusing, no party counts, the grid is empty and the first agreement
        // row is hidden.
        QCOMPARE(win.w.state().PartyCount, 0);
        QCOMPARE(win.c<DataGrid>("DataGrid3")->rowCount(), 0);
        QVERIFY(!win.c("Label43(0)")->isVisibleTo(win.c("SSFrame12")));
        QCOMPARE(win.w.state().RefuserNames, QStringLiteral("甲"));
    }

    void composersFillTheirFrames()
    {
        Env env;
        env.addCase(kCase);
        // Packed items 0, 1 and 9 appear in the composed text as 医药费, 误工费 and 交通费.
        env.party(QStringLiteral("甲"), 0, {"tjnr", tvtest::packedItems({{0, "1000"}})});
        env.party(QStringLiteral("乙"), 1, {"tjnr", tvtest::packedItems({{1, "500.5"}})});
        env.casualty(QStringLiteral("丙"), QVariant(), QStringLiteral("轻伤"), tvtest::packedItems({{9, "20"}}));
        // 丁 refuses, so its 99 is left out: 1000 + 500.5 + 20 = 1520.5, all of it typed as 甲's
        // share, hence "由甲全部承担".
        env.casualty(QStringLiteral("丁"), QStringLiteral("不"), QStringLiteral("轻伤"), tvtest::packedItems({{9, "99"}}));
        Window win;
        win.setText("Text35(0)", "1520.5");
        win.click("SSCommand31");
        QCOMPARE(win.text("Text15"), QStringLiteral("1、甲：医药费：1000元；\r\n2、乙：误工费：500.5元；\r\n3、丙：交通费：20元；\r\n"
                                                    "以上费用合计人民币1520.5元，由甲全部承担。"));
        // The composer writes the total into Text40 with a leading blank.
        QCOMPARE(win.text("Text40"), QStringLiteral(" 1520.5"));
        // Tab 通案 reaches the simple composer through the determination seam.
        win.w.state().CallMode = 2;
        // qmbtjs is called directly with CallMode 2 set, and the simple composer fills Label26(2)
        // with the same 1520.5.
        qmbtjs(win.w);
        QCOMPARE(win.label("Label26(2)"), QStringLiteral("1520.5元"));
        // A second 编辑 asks first; No keeps the text.
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::No);
        win.setText("Text15", "手改");
        win.click("SSCommand31");
        QCOMPARE(win.text("Text15"), QStringLiteral("手改"));
        // The only question asked is the re-edit one, and the queued No is used by it.
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("已有编辑内容,开始重新编辑吗？")});
    }

    void agreementSave()
    {
        Env env;
        env.addCase(kCase, {"zjss", 800});
        // Both parties share a name containing an apostrophe, so only their rowids tell them apart
        // in the checks below.
        const qint64 first = env.party(QStringLiteral("王'某"), 0);
        const qint64 second = env.party(QStringLiteral("王'某"), 1);
        Window win;
        win.setText("Text15", "  条款\r\n ");
        win.setText("Text40", "");
        win.setText("Text35(0)", "100");
        win.setText("Text35(1)", "");
        win.c<QComboBox>("Combo8")->setEditText(QStringLiteral("以现金方式一次性给付"));
        win.click("SSCommand49");
        // Blanks before the text and after the last line break are dropped while the line break is
        // kept; an empty Text40 leaves zjss at 800 and an empty share stores 0.
        QCOMPARE(env.text("SELECT bzs2 FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral("条款\r\n"));
        QCOMPARE(env.text("SELECT zjss FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral("800"));
        QCOMPARE(env.text("SELECT zffs FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral("以现金方式一次性给付"));
        QCOMPARE(env.text("SELECT date(jasj) FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral("2024-03-15"));
        QCOMPARE(env.text("SELECT cdje FROM sgdsrb WHERE rowid=?", {first}), QStringLiteral("100"));
        QCOMPARE(env.text("SELECT cdje FROM sgdsrb WHERE rowid=?", {second}), QStringLiteral("0"));

        // A party deleted since loading is reported; the rest is stored.
        env.db().execute(QStringLiteral("DELETE FROM sgdsrb WHERE rowid=?"), {second});
        win.setText("Text40", "2000");
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        win.click("SSCommand49");
        QCOMPARE(answers.texts(), QStringList{partiesGoneMessage({QStringLiteral("王'某")})});
        QCOMPARE(env.text("SELECT zjss FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral("2000"));
    }

    // The shares and the total keep to 0 and the money column's range; a
    // refused box is named, keeps its text, and nothing of the agreement is
    // stored.
    // Enter in an agreement amount or the total moves on, as in the date
    // boxes beside them, and leaves the amount as typed.
    void enterMovesOnFromTheAmounts()
    {
        Env env;
        env.addCase(kCase);
        for (int i = 1; i <= 4; ++i)
            env.party(QStringLiteral("当事人%1").arg(i), i);
        Window win;
        // Focus only moves in a shown, active window, so the slot waits for activation and then
        // for focus before each key press.
        win.w.show();
        QVERIFY(QTest::qWaitForWindowActive(&win.w));
        for (const QString &name : {QStringLiteral("Text35(0)"), QStringLiteral("Text35(3)"), QStringLiteral("Text40")}) {
            auto *box = win.c<QLineEdit>(name);
            box->setFocus();
            QVERIFY2(QTest::qWaitFor([box] { return box->hasFocus(); }, 1000), qPrintable(name));
            box->setText(QStringLiteral("120"));
            // Return must take focus off the box and leave "120" as typed, with no reformatting.
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY2(!box->hasFocus(), qPrintable(name));
            QCOMPARE(box->text(), QStringLiteral("120"));
        }
    }

    void agreementAmountLimits_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");   // empty: stored
        QTest::addColumn<QString>("total");     // zjss afterwards
        QTest::addColumn<QString>("share");     // cdje of the first party afterwards

        // The edge value is accepted and one above it refused; the message names the box by its
        // caption, e.g. 第1位当事人承担金额 for Text35(0).
        const QString share = QStringLiteral("《第1位当事人承担金额》必须是0至922337203685477之间的数字，请重新输入！");
        const QString total = QStringLiteral("《合计》必须是0至922337203685477之间的数字，请重新输入！");
        // Setup has zjss 10 and cdje 5, and the slot types 7 as the share and empties Text40:
        // stored share rows end with total 10 (an empty total keeps zjss) and the share as typed,
        // refused rows keep 10 and 5, and a stored total row gets the share 7.
        QTest::newRow("share inside") << "Text35(0)" << "300" << "" << "10" << "300";
        QTest::newRow("share at the edge") << "Text35(0)" << "922337203685477" << "" << "10" << "922337203685477";
        QTest::newRow("share above") << "Text35(0)" << "922337203685478" << share << "10" << "5";
        QTest::newRow("share of 25 digits") << "Text35(0)" << "1234567890123456789012345" << share << "10" << "5";
        QTest::newRow("total at 0") << "Text40" << "0" << "" << "0" << "7";
        QTest::newRow("total negative") << "Text40" << "-1" << total << "10" << "5";
        QTest::newRow("total of 25 digits") << "Text40" << "1234567890123456789012345" << total << "10" << "5";
        const QString noAmount = QStringLiteral("不是金额：只能输入数字，整数部分可每三位用逗号或空格分开，小数点后最多两位，请重新输入！");
        QTest::newRow("total in words") << "Text40" << "一百" << QStringLiteral("《合计》") + noAmount << "10" << "5";
        // Accepted forms: comma or blank grouping of the integer part, full-width digits and
        // blanks, and at most two decimals, e.g. "1,234.50" stored as 1234.5; exponents, hex and a
        // third decimal are refused as not amounts.
        QTest::newRow("total grouped") << "Text40" << "1,234.50" << "" << "1234.5" << "7";
        QTest::newRow("total with a blank") << "Text40" << "1 500" << "" << "1500" << "7";
        QTest::newRow("total full-width") << "Text40" << "　２００" << "" << "200" << "7";
        QTest::newRow("total with an exponent") << "Text40" << "1e3" << QStringLiteral("《合计》") + noAmount << "10" << "5";
        QTest::newRow("share in hex") << "Text35(0)" << "0x10" << QStringLiteral("《第1位当事人承担金额》") + noAmount
                                      << "10" << "5";
        QTest::newRow("share of a third decimal")
            << "Text35(0)" << "0.00005" << QStringLiteral("《第1位当事人承担金额》") + noAmount << "10" << "5";
        QTest::newRow("share full-width grouped") << "Text35(0)" << "１，２００" << "" << "10" << "1200";
    }
    void agreementAmountLimits()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, total);
        QFETCH(QString, share);
        Env env;
        // bzs2 "旧" survives only when the whole save is refused, so the bzs2 check tells a refused
        // save from a stored one.
        env.addCase(kCase, {"bzs2", "旧", "zjss", 10});
        env.party(QStringLiteral("甲"), 0, {"cdje", 5});
        Window win;
        win.setText("Text15", "新条款");
        win.setText("Text40", "");
        win.setText("Text35(0)", "7");
        win.setText(box, typed);
        tvtest::MessageBoxAnswerer answers;
        // An Ok answer is queued only when a message is expected; allAnswered then checks it was
        // used.
        if (!message.isEmpty())
            answers.answer(QMessageBox::Ok);
        win.click("SSCommand49");
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(env.text("SELECT zjss FROM sgxxzb WHERE sgbh=?", {kCase}), total);
        QCOMPARE(env.text("SELECT cdje FROM sgdsrb"), share);
        QCOMPARE(env.text("SELECT bzs2 FROM sgxxzb WHERE sgbh=?", {kCase}),
                 message.isEmpty() ? QStringLiteral("新条款") : QStringLiteral("旧"));
        if (!message.isEmpty()) {
            QCOMPARE(answers.texts(), QStringList{message});
            // On refusal the box keeps the officer's typing for correction.
            QCOMPARE(win.text(box), typed);
        }
    }

    void failingPartyUpdateRollsBackWhole()
    {
        Env env;
        env.addCase(kCase, {"bzs2", "旧", "zjss", 10});
        const qint64 party = env.party(QStringLiteral("甲"), 0, {"cdje", 5});
        Window win;
        // The trigger is created after loading, so only the save's update of cdje is aborted; a
        // TEMP trigger belongs to the connection that creates it, so this relies on the window
        // writing through env.db()'s connection.
        env.db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE OF cdje ON sgdsrb "
                                        "BEGIN SELECT RAISE(ABORT, '拒绝'); END"));
        win.setText("Text15", "新条款");
        win.setText("Text40", "99");
        win.setText("Text35(0)", "7");
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        win.click("SSCommand49");
        // One message, and bzs2 and zjss still old: the case row's update is undone along with the
        // failing party update.
        QCOMPARE(answers.seen().size(), 1);
        QCOMPARE(env.text("SELECT bzs2 FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral("旧"));
        QCOMPARE(env.text("SELECT zjss FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral("10"));
        QCOMPARE(env.text("SELECT cdje FROM sgdsrb WHERE rowid=?", {party}), QStringLiteral("5"));
        QCOMPARE(win.text("Text15"), QStringLiteral("新条款"));
        // The window's case recordset still holds the stored value, not the unsaved typing, while
        // Text15 keeps the typing.
        QCOMPARE(win.w.state().CaseRecordset.value(QStringLiteral("bzs2")).toString(), QStringLiteral("旧"));
    }

    void badDateStoresNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("yearBox");
        QTest::addColumn<QString>("procedure");
        QTest::newRow("agreement") << "SSCommand49" << "Text12(15)" << "一般";
        QTest::newRow("simple") << "SSCommand29(0)" << "Text12(9)" << "简易";
    }
    void badDateStoresNothing()
    {
        QFETCH(QString, button);
        QFETCH(QString, yearBox);
        QFETCH(QString, procedure);
        Env env;
        env.addCase(kCase, {"clfs", procedure, "bzs2", "旧"});
        const qint64 party = env.party(QStringLiteral("甲"), 0, {"cdje", 5});
        Window win;
        // The window is shown so the focus check at the end can see which box got it.
        win.w.show();
        win.setText("Text15", "新");
        win.setText("Text14", "新");
        win.setText("Text35(0)", "9");
        // Takes the index between the parentheses: "Text12(15)" has size 10, mid(7, 2) gives 15,
        // so boxes 16 and 17 get month 2 and day 30, a day that does not exist.
        const int y = yearBox.mid(7, yearBox.size() - 8).toInt();
        win.setText(QStringLiteral("Text12(%1)").arg(y + 1), "2");
        win.setText(QStringLiteral("Text12(%1)").arg(y + 2), "30");
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        win.click(button);
        QCOMPARE(answers.texts(), QStringList{kBadDate});
        QCOMPARE(env.text("SELECT bzs2 FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral("旧"));
        QCOMPARE(env.text("SELECT cdje FROM sgdsrb WHERE rowid=?", {party}), QStringLiteral("5"));
        // After the bad-date message focus goes to the year box of the frame whose button was
        // pressed.
        QCOMPARE(win.w.focusWidget(), win.c(yearBox));
    }

    void terminationPanel()
    {
        Env env;
        env.addCase(kCase, {"tjdsr", ""});
        // Only the other case holds a termination number, 202400007, so the proposal at load is
        // one past it: 202400008.
        env.addCase(QStringLiteral("202400002"), {"tjzjkg", "202400007"});
        env.party(QStringLiteral("甲"), 0, {"tytj", "不"});
        Window win;
        QCOMPARE(win.w.state().NextTerminationNo, QStringLiteral("202400008"));
        auto *toggle = win.c<QPushButton>("SSCommand46(0)");
        QVERIFY(toggle->isVisibleTo(win.c("SSFrame19")));
        toggle->click();
        // The toggle's caption flips and the termination frame SSFrame20 opens with the proposal,
        // the refuser's name and the date parts.
        QCOMPARE(toggle->text(), QStringLiteral("转调解书"));
        QVERIFY(!isPanelHidden(win.c("SSFrame20")));
        QCOMPARE(win.text("Text10(13)"), QStringLiteral("202400008"));
        QCOMPARE(win.text("Text10(7)"), QStringLiteral("甲"));
        QCOMPARE((QStringList{win.text("Text10(10)"), win.text("Text10(11)"), win.text("Text10(12)")}),
                 (QStringList{"2024", "3", "15"}));

        tvtest::MessageBoxAnswerer answers;
        // The date is checked first, then the number.
        win.setText("Text10(11)", "2");
        win.setText("Text10(12)", "30");
        win.setText("Text10(13)", "20240001");
        answers.answer(QMessageBox::Ok);
        // The first press holds both faults but yields only kBadDate; with day 28 the second
        // yields kBadNumber for the eight-digit 20240001.
        win.click("SSCommand46(2)");
        win.setText("Text10(12)", "28");
        answers.answer(QMessageBox::Ok);
        win.click("SSCommand46(2)");
        QCOMPARE(answers.texts(), (QStringList{kBadDate, kBadNumber}));
        // After the refused number the box goes back to the proposal and nothing is stored.
        QCOMPARE(win.text("Text10(13)"), QStringLiteral("202400008"));
        QCOMPARE(env.text("SELECT tjzjkg FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral("<null>"));

        // Another number typed is stored; the proposal moves one past its own value.
        win.setText("Text10(13)", " 202400050 ");
        win.setText("Text10(9)", " 赔偿数额分歧 ");
        // Blanks around the typed number and reason are trimmed before storing, and tjzjsj takes
        // the date boxes.
        win.click("SSCommand46(2)");
        QCOMPARE(env.text("SELECT tjzjkg FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral("202400050"));
        QCOMPARE(env.text("SELECT bzszj FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral("赔偿数额分歧"));
        QCOMPARE(env.text("SELECT date(tjzjsj) FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral("2024-02-28"));
        QCOMPARE(win.w.state().NextTerminationNo, QStringLiteral("202400009"));
        // A stored number stays.
        win.setText("Text10(13)", "202400051");
        answers.answer(QMessageBox::Ok);
        win.click("SSCommand46(2)");
        // Once stored, a different typed number is refused with the stored one named, and the
        // proposal does not advance.
        QCOMPARE(answers.texts().last(), kTerminationNumberFixed.arg("202400050"));
        QCOMPARE(env.text("SELECT tjzjkg FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral("202400050"));
        QCOMPARE(win.w.state().NextTerminationNo, QStringLiteral("202400009"));
        toggle->click();
        QCOMPARE(toggle->text(), QStringLiteral("调解终结"));
        QVERIFY(isPanelHidden(win.c("SSFrame20")));
        // Every queued answer was used by a message.
        QVERIFY(answers.pendingAnswers() == 0);
    }

    // The proposal follows the highest well-formed serial of the case's
    // year: a typo of another year never steers it, a number stored with a
    // line break counts, and a used-up year is said.
    void terminationProposalFollowsTheCaseYear()
    {
        Env env;
        env.addCase(kCase, {"textnd", "2024"});
        // 202800001 is of another year, "202400006\r\n" carries a line break and 202400005 is
        // lower, so the highest serial of the case's year is 6 and the proposal 202400007.
        env.addCase(QStringLiteral("202400002"), {"tjzjkg", "202800001"});
        env.addCase(QStringLiteral("202400003"), {"tjzjkg", "202400006\r\n"});
        env.addCase(QStringLiteral("202400004"), {"tjzjkg", "202400005"});
        env.party(QStringLiteral("甲"), 0, {"tytj", "不"});
        Window win;
        win.click("SSCommand46(0)");
        QCOMPARE(win.text("Text10(13)"), QStringLiteral("202400007"));
        win.click("SSCommand46(2)");
        QCOMPARE(env.text("SELECT tjzjkg FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral("202400007"));

        env.db().execute(QStringLiteral("UPDATE sgxxzb SET tjzjkg=NULL WHERE sgbh=?"), {kCase});
        env.db().execute(QStringLiteral("UPDATE sgxxzb SET tjzjkg='202499999' WHERE sgbh='202400004'"));
        // resync makes the window's case recordset see the NULL just written behind it.
        win.w.state().CaseRecordset.resync();
        // This click closes the panel left open above; the next reopens it and computes the
        // proposal again, now finding 202499999 stored.
        win.click("SSCommand46(0)");
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        win.click("SSCommand46(0)");
        QCOMPARE(answers.texts(), QStringList{kTerminationYearUsedUp});
        QCOMPARE(win.text("Text10(13)"), QString());
        answers.answer(QMessageBox::Ok);
        win.click("SSCommand46(2)");
        // With the box left empty, saving is refused as a bad number and nothing is stored.
        QCOMPARE(answers.texts().last(), kBadNumber);
        QCOMPARE(env.text("SELECT tjzjkg FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral("<null>"));
    }

    // A used-up year (its last serial stored): the panel says so and leaves
    // the box empty; a save of the empty box is refused and the box stays
    // empty, so pressing again stores nothing either. The window's own
    // proposal follows the year too: nothing of the next year is offered.
    void usedUpTerminationYearStoresNothing()
    {
        Env env;
        env.addCase(kCase, {"textnd", "2024"});
        env.addCase(QStringLiteral("202400002"), {"textnd", "2024", "tjzjkg", "202499999"});
        env.party(QStringLiteral("甲"), 0, {"tytj", "不"});
        Window win;
        QCOMPARE(win.w.state().NextTerminationNo, QString());
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        win.click("SSCommand46(0)");
        QCOMPARE(win.text("Text10(13)"), QString());
        win.setText("Text10(9)", "赔偿数额分歧");
        for (int press = 0; press < 2; ++press) {
            answers.answer(QMessageBox::Ok);
            win.click("SSCommand46(2)");
            QCOMPARE(win.text("Text10(13)"), QString());
        }
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.texts(), (QStringList{kTerminationYearUsedUp, kBadNumber, kBadNumber}));
        QCOMPARE(env.text("SELECT tjzjkg FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral("<null>"));
        QCOMPARE(env.text("SELECT bzszj FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral("<null>"));
        QCOMPARE(env.count(QStringLiteral("SELECT count(*) FROM sgxxzb WHERE tjzjkg LIKE '2025%'")), 0);
    }

    // Another case's number typed over the case's own is refused naming the
    // box, nothing is stored, and the document prints the stored number.
    void storedTerminationNumberStays()
    {
        Env env;
        env.addCase(kCase, {"tjzjkg", "202400050", "bzszj", "旧理由"});
        env.addCase(QStringLiteral("202400002"), {"tjzjkg", "202400007"});
        env.party(QStringLiteral("甲"), 0, {"tytj", "不"});
        Window win;
        win.w.show();
        win.click("SSCommand46(0)");
        QCOMPARE(win.text("Text10(13)"), QStringLiteral("202400050"));
        auto *number = win.c<QLineEdit>("Text10(13)");
        number->setFocus();
        number->selectAll();
        // The number box takes digits only: the typed "x" is dropped, leaving 202400007.
        QTest::keyClicks(number, QStringLiteral("20240x0007"));
        QCOMPARE(number->text(), QStringLiteral("202400007"));
        win.setText("Text10(9)", "新理由");
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        win.click("SSCommand46(2)");
        // The reason typed with the refused number is not stored either: tjzjkg and bzszj keep
        // their old pair.
        QCOMPARE(answers.texts(), QStringList{kTerminationNumberFixed.arg("202400050")});
        QCOMPARE(env.text("SELECT tjzjkg||'|'||bzszj FROM sgxxzb WHERE sgbh=?", {kCase}),
                 QStringLiteral("202400050|旧理由"));
        QCOMPARE(win.text("Text10(13)"), QStringLiteral("202400050"));

        win.setText("Text10(13)", "202400007");
        // With another number typed again, printing still uses the stored 202400050.
        const QStringList printed = printedTexts(win, "SSCommand46(1)");
        QVERIFY(printed.contains(QStringLiteral("202400050")));
        QVERIFY(!printed.contains(QStringLiteral("202400007")));
    }

    void terminationNumberTakenByAnotherWindow()
    {
        Env env;
        env.addCase(kCase);
        env.addCase(QStringLiteral("202400002"));
        env.party(QStringLiteral("甲"), 0, {"tytj", "不"});
        Window win;
        const QString proposal = win.w.state().NextTerminationNo;
        // No case holds a number yet, so the first serial of the year is proposed.
        QCOMPARE(proposal, QStringLiteral("202400001"));
        win.click("SSCommand46(0)");
        QCOMPARE(win.text("Text10(13)"), proposal);
        // Another window stored the same proposal for another case meanwhile.
        env.db().execute(QStringLiteral("UPDATE sgxxzb SET tjzjkg='202400001' WHERE sgbh='202400002'"));
        win.setText("Text10(9)", "理由");
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        win.click("SSCommand46(2)");
        // The save finds the proposal taken and refuses; the box then offers the next free serial,
        // 202400002, which the next press stores.
        QCOMPARE(answers.texts(), QStringList{kTerminationNumberTaken});
        QCOMPARE(env.text("SELECT tjzjkg FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral("<null>"));
        QCOMPARE(env.text("SELECT bzszj FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral("<null>"));
        QCOMPARE(win.text("Text10(13)"), QStringLiteral("202400002"));
        win.click("SSCommand46(2)");
        QCOMPARE(env.text("SELECT tjzjkg FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral("202400002"));
    }

    // A colleague ended the case's mediation meanwhile: the save stores
    // nothing, the panel shows the stored termination with the officer's
    // typing back over it, and the message names each box whose stored
    // value differs; saved again, the typing is stored.
    void staleTerminationNamesItsBoxes()
    {
        Env env;
        env.addCase(kCase);
        env.party(QStringLiteral("甲"), 0, {"tytj", "不"});
        env.party(QStringLiteral("乙"), 1, {"tytj", "不"});
        Window win;
        win.click("SSCommand46(0)");
        win.setText("Text10(9)", "赔偿数额分歧");
        win.setText("Text10(6)", "乙");
        // This update plays the colleague's save after the panel was filled, while the window
        // still holds what it loaded.
        env.db().execute(QStringLiteral("UPDATE sgxxzb SET tjzjkg='202400001', bzszj='一方拒绝调解', tjdsr='丙',"
                                        " tjzjsj='2024-03-20' WHERE sgbh=?"),
                         {kCase});
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        win.click("SSCommand46(2)");
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        // Only the boxes typed into, 当事人 and 终结原因, are named, each with its stored value.
        QCOMPARE(answers.texts(), QStringList{typingKeptMessage(
                                      {QStringLiteral("当事人：丙"), QStringLiteral("终结原因：一方拒绝调解")})});
        QVERIFY(!isPanelHidden(win.c("SSFrame20")));
        // What was not typed shows as stored.
        QCOMPARE(win.text("Text10(12)"), QStringLiteral("20"));
        QCOMPARE(env.text("SELECT bzszj||'|'||tjdsr FROM sgxxzb WHERE sgbh=?", {kCase}),
                 QStringLiteral("一方拒绝调解|丙"));
        QCOMPARE(win.text("Text10(9)"), QStringLiteral("赔偿数额分歧"));
        QCOMPARE(win.text("Text10(6)"), QStringLiteral("乙"));
        // The second press compares against what was just shown, so the typing now goes in over
        // the colleague's save.
        win.click("SSCommand46(2)");
        QCOMPARE(env.text("SELECT tjzjkg||'|'||bzszj||'|'||tjdsr FROM sgxxzb WHERE sgbh=?", {kCase}),
                 QStringLiteral("202400001|赔偿数额分歧|乙"));
    }

    void recordTabProposesAndKeepsItems()
    {
        Env env;
        // sgtjjl holds item 1 and free text but no person, so the person boxes are proposed from
        // the case's party and casualty.
        env.addCase(kCase, {"sgtjjl", QString(18, u'$') + "$项一$$自由$文本", "zctjr2", ""});
        env.party(QStringLiteral("甲"), 0, {"xb", 0, "nl", "35", "sfzh", "ID1", "dwdz", "某地"});
        env.casualty(QStringLiteral("丙"), QVariant(), QStringLiteral("轻伤"));
        SelectedCaseNumber = kCase;
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        w.setCurrentTab(kRecordTab);
        auto text = [&](const QString &name) { return storedTextOf(w.findChild<QWidget *>(name)); };
        auto combo = [&](const QString &name) { return w.findChild<QComboBox *>(name)->currentText(); };
        QCOMPARE(w.titleCaption(), kRecordTitle);
        // xb 0 gives 女 and nl 35 gives 35岁; the casualty lands in the second person's first box,
        // Text42(6), and the third person's is empty.
        QCOMPARE((QStringList{text("Text42(0)"), text("Text42(1)"), text("Text42(2)"), text("Text42(3)"),
                              text("Text42(4)"), text("Text42(6)"), text("Text42(10)")}),
                 (QStringList{"甲", "女", "35岁", "某地", "ID1", "丙", ""}));
        QCOMPARE(combo("Combo9(190)"), QStringLiteral("项一"));
        QCOMPARE(text("Text43"), QStringLiteral("自由$文本"));
        // With no tjdd stored, Text44(1) starts from UnitName.
        QCOMPARE(text("Text44(1)"), UnitName);
        QCOMPARE(w.state().PartyCount, 1);
        QCOMPARE(w.state().CasualtyCount, 1);

        // ASCII blanks go; a full-width blank the officer typed stays.
        w.findChild<QLineEdit *>("Text44(1)")->setText(QStringLiteral("  调解室　 "));
        w.findChild<QComboBox *>("Combo9(192)")->setEditText(QStringLiteral("　李警官 "));
        w.findChild<QComboBox *>("Combo9(193)")->setEditText(QStringLiteral(" 王警官　"));
        w.findChild<QLineEdit *>("Text42(5)")->setText(QStringLiteral("电话"));
        w.findChild<QPushButton *>("SSCommand61")->click();
        QCOMPARE(env.text("SELECT zctjr1||'/'||zctjr2 FROM sgxxzb WHERE sgbh=?", {kCase}),
                 QStringLiteral("　李警官/王警官　"));
        const QString stored = env.text("SELECT sgtjjl FROM sgxxzb WHERE sgbh=?", {kCase});
        // The contact box Text42(5), never proposed, is stored as typed in person field 5, and the
        // free text keeps its "$".
        QCOMPARE(readMediationRecord(stored).persons.at(5), QStringLiteral("电话"));
        QCOMPARE(readMediationRecord(stored).freeText, QStringLiteral("自由$文本"));
        QCOMPARE(env.text("SELECT tjdd FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral("调解室　"));

        // Re-entry shows the stored record, not a proposal.
        env.db().execute(QStringLiteral("UPDATE sgdsrb SET xm='改名' WHERE sgbh=?"), {kCase});
        w.setCurrentTab(kMediationTab);
        w.setCurrentTab(kRecordTab);
        // Party 甲 was renamed in sgdsrb, but the record now holds persons, so the stored name is
        // shown.
        QCOMPARE(text("Text42(0)"), QStringLiteral("甲"));
        QCOMPARE(text("Text42(5)"), QStringLiteral("电话"));

        // A "$" pasted into a listed field refuses the save, naming the box.
        w.findChild<QComboBox *>("Combo9(191)")->setEditText(QStringLiteral("a$b"));
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        w.findChild<QPushButton *>("SSCommand61")->click();
        // Combo9(191) is reported as "2）", the caption recordBoxWithSeparator gives for item 2,
        // and sgtjjl keeps the last stored text.
        QCOMPARE(answers.texts(), QStringList{separatorInBox(QStringLiteral("2）"))});
        QCOMPARE(env.text("SELECT sgtjjl FROM sgxxzb WHERE sgbh=?", {kCase}), stored);
    }

    void summaryToggleOnPartiesTab()
    {
        registerParties();
        registerMediation();
        Env env;
        // pcfa " 比例= 7:3 " comes out as ShareText "7:3" in the summary.
        env.addCase(kCase, {"pcfa", " 比例= 7:3 "});
        // Item 14 of 甲 holds a caption rather than an amount; the summary replaces it with a fixed
        // one.
        env.party(QStringLiteral("甲"), 0, {"tjnr", tvtest::packedItems({{0, "100"}, {14, "3号车损失"}})});
        env.party(QStringLiteral("乙"), 1);
        env.casualty(QStringLiteral("丙"), QVariant(), QStringLiteral("轻伤"), tvtest::packedItems({{0, "50.5"}}));
        SelectedCaseNumber = kCase;
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        w.setCurrentTab(1);
        auto box = [&](int i) { return w.findChild<QLineEdit *>(QStringLiteral("Text36(%1)").arg(i))->text(); };
        auto *toggle = w.findChild<QPushButton *>("SSCommand50");
        QCOMPARE(w.findChild<QLineEdit *>("Text37")->text(), QStringLiteral("100"));
        toggle->click();
        QCOMPARE(toggle->text(), QStringLiteral("个人费用"));
        // Summary mode adds the casualty's item 0 to the party's: 100 + 50.5 = 150.5, also the
        // total; boxes 14 and 15 show fixed captions and the save button SSCommand65 is disabled.
        QCOMPARE(box(0), QStringLiteral("150.5"));
        QCOMPARE(box(1), QString());
        QCOMPARE(box(14), QStringLiteral("其他费用二"));
        QCOMPARE(box(15), QStringLiteral("其他费用一"));
        QCOMPARE(w.findChild<QLineEdit *>("Text37")->text(), QStringLiteral("150.5"));
        QCOMPARE(w.contributionAs<PartyFees>()->ShareText, QStringLiteral("7:3"));
        QVERIFY(!w.findChild<QWidget *>("SSCommand65")->isEnabled());
        // Back in personal mode the party's own items, caption and total return and saving is
        // enabled again.
        toggle->click();
        QCOMPARE(toggle->text(), QStringLiteral("调解汇总"));
        QCOMPARE(box(14), QStringLiteral("3号车损失"));
        QCOMPARE(w.findChild<QLineEdit *>("Text37")->text(), QStringLiteral("100"));
        QVERIFY(w.findChild<QWidget *>("SSCommand65")->isEnabled());
    }

    void casualtyFeesStoreTheChosenRow()
    {
        // A stand-in for tab 伤亡: its grid over the case's casualties.
        struct CasualtyGrid : CaseTab {
            using CaseTab::CaseTab;
            QWidget *page() override
            {
                // The page and its grid are built once on first request, the grid named DataGrid1
                // because the slot looks it up by that name.
                if (!m_page) {
                    m_page = new QWidget;
                    grid = new DataGrid(m_page);
                    grid->setObjectName(QStringLiteral("DataGrid1"));
                }
                return m_page;
            }
            void load() override
            {
                // The grid's recordset lives in the shared window state and is ordered by id, so
                // grid row 1 is the second casualty inserted.
                auto &rs = state().GridRecordset;
                rs.open(openDbConnection(), QStringLiteral("SELECT * From sgswryb Where sgbh=? order by id"),
                        {window().openCaseNumber()});
                rs.detach();
                state().CasualtyCount = rs.recordCount();
                grid->setDataSource(&rs);
            }
            QWidget *m_page = nullptr;
            DataGrid *grid = nullptr;
        };
        // Registered under kCasualtiesTab for this slot only; cleanup clears it.
        registerCaseTab(kCasualtiesTab, [](Frmvxlmcl &w) { return std::make_unique<CasualtyGrid>(w); });
        registerInterviews();
        Env env;
        env.addCase(kCase);
        // Two casualties share a name and differ only in item 0, 1 and 2, so only the stored rows
        // show which one was saved.
        env.casualty(QStringLiteral("王某"), QVariant(), QStringLiteral("轻伤"), tvtest::packedItems({{0, "1"}}));
        env.casualty(QStringLiteral("王某"), QVariant(), QStringLiteral("轻伤"), tvtest::packedItems({{0, "2"}}));
        SelectedCaseNumber = kCase;
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        w.setCurrentTab(kCasualtiesTab);
        auto *fees = w.contributionAs<CasualtyFees>();
        QVERIFY(fees);
        // Saving is disabled and the panel caption empty until a casualty is chosen; choosing with
        // no row selected leaves the name empty.
        QVERIFY(!w.findChild<QWidget *>("SSCommand54(0)")->isEnabled());
        QCOMPARE(w.findChild<QLabel *>("SSPanel3")->text(), QStringLiteral("《    》事故调解费用编辑"));
        w.findChild<QPushButton *>("SSCommand55")->click();   // nothing selected
        QCOMPARE(fees->CasualtyName, QString());
        w.findChild<DataGrid *>("DataGrid1")->selectRow(1);
        w.findChild<QPushButton *>("SSCommand55")->click();
        QCOMPARE(fees->CasualtyName, QStringLiteral("王某"));
        // Choosing row 1 sets CasualtyRow to 1 and shows that casualty's item 0, 2.
        QCOMPARE(w.state().CasualtyRow, 1);
        QCOMPARE(w.findChild<QLineEdit *>("Text39(0)")->text(), QStringLiteral("2"));
        QCOMPARE(w.findChild<QLabel *>("SSPanel3")->text(), QStringLiteral("《王某》事故调解费用编辑"));
        w.findChild<QLineEdit *>("Text39(0)")->setText(QStringLiteral("300"));
        w.findChild<QLineEdit *>("Text39(14)")->setText(QStringLiteral("9号"));
        w.findChild<DataGrid *>("DataGrid1")->selectRow(0);   // another row clicked meanwhile
        // The save goes to the casualty chosen with SSCommand55, not to row 0 selected since: only
        // the second row gets jjss 300 and the first keeps its item 0 of 1.
        w.findChild<QPushButton *>("SSCommand54(0)")->click();
        QCOMPARE(w.findChild<QLineEdit *>("Text38")->text(), QStringLiteral("300"));
        QCOMPARE(env.text("SELECT jjss FROM sgswryb ORDER BY id LIMIT 1"),
                 QStringLiteral("<null>"));
        QCOMPARE(env.text("SELECT jjss FROM sgswryb ORDER BY id LIMIT 1 OFFSET 1"), QStringLiteral("300"));
        QCOMPARE(costItems(env.text("SELECT tjnr FROM sgswryb ORDER BY id LIMIT 1")).amounts.value(0),
                 QStringLiteral("1"));
        // Chosen again, the casualty shows what was stored.
        w.findChild<DataGrid *>("DataGrid1")->selectRow(1);
        w.findChild<QPushButton *>("SSCommand55")->click();
        QCOMPARE(w.findChild<QLineEdit *>("Text39(0)")->text(), QStringLiteral("300"));
        QCOMPARE(w.findChild<QLineEdit *>("Text39(14)")->text(), QStringLiteral("9号"));
        // The disability receipt of the chosen (second) casualty.
        w.findChild<QPushButton *>("SSCommand54(2)")->click();
        // The disability receipt opens in SSFrame18 for the chosen second casualty, with its name
        // in Text46(4).
        QCOMPARE(w.findChild<QLineEdit *>("Text48")->text(), QStringLiteral("2002"));
        QCOMPARE(w.findChild<QLineEdit *>("Text46(4)")->text(), QStringLiteral("王某"));
        QVERIFY(!isPanelHidden(w.findChild<QWidget *>("SSFrame18")));
    }

    // Two officers on one casualty's fees, each with a connection of its
    // own: the save from the items read before the other's save is refused
    // and stores nothing; a casualty deleted meanwhile is gone.
    void staleCasualtyFeesRefused()
    {
        Env env;
        env.addCase(kCase);
        env.casualty(QStringLiteral("王某"), QVariant(), QStringLiteral("轻伤"));
        const qint64 id = env.db().lastInsertId();
        // A second connection to the same database file plays the other officer.
        tv::Connection other;
        other.open(env.path);
        const QString select = QStringLiteral("SELECT tjnr FROM sgswryb WHERE id=?");
        // Both sides read the same tjnr before either saves; that read is the baseline each save
        // passes.
        const QVariant mine = env.db().scalar(select, {id});
        const QVariant theirs = other.scalar(select, {id});
        const QString two = tvtest::packedItems({{0, "2000"}});
        const QString one = tvtest::packedItems({{0, "1000"}});
        // The first save matches its baseline and is stored; the second's baseline is now stale,
        // so it returns Changed and the row keeps 2000.
        QCOMPARE(saveCasualtyFees(other, kCase, id, theirs, two, Money::fromWhole(2000)), FeesSaved::Stored);
        QCOMPARE(saveCasualtyFees(env.db(), kCase, id, mine, one, Money::fromWhole(1000)), FeesSaved::Changed);
        QCOMPARE(env.text(QStringLiteral("SELECT tjnr||'/'||jjss FROM sgswryb")), two + QStringLiteral("/2000"));
        // Passing the current items as baseline lets the save through; after the row is deleted
        // through the other connection, the save returns Gone.
        QCOMPARE(saveCasualtyFees(env.db(), kCase, id, two, one, Money::fromWhole(1000)), FeesSaved::Stored);
        QCOMPARE(env.text(QStringLiteral("SELECT tjnr FROM sgswryb")), one);
        other.execute(QStringLiteral("DELETE FROM sgswryb"));
        QCOMPARE(saveCasualtyFees(env.db(), kCase, id, one, two, Money::fromWhole(2000)), FeesSaved::Gone);
    }

    // In the window: the stale save says so, keeps the typing over the
    // stored items, and saved again stores it.
    void staleCasualtyFeesKeepTyping()
    {
        registerCasualtyTabs();
        Env env;
        env.addCase(kCase);
        env.casualty(QStringLiteral("王某"), QVariant(), QStringLiteral("轻伤"), tvtest::packedItems({{0, "500"}}));
        SelectedCaseNumber = kCase;
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        w.setCurrentTab(kCasualtiesTab);
        w.findChild<DataGrid *>("DataGrid1")->selectRow(0);
        w.findChild<QPushButton *>("SSCommand55")->click();
        QCOMPARE(w.findChild<QLineEdit *>("Text39(0)")->text(), QStringLiteral("500"));
        w.findChild<QLineEdit *>("Text39(0)")->setText(QStringLiteral("1000"));
        // Written behind the window, after its items were loaded.
        env.db().execute(QStringLiteral("UPDATE sgswryb SET tjnr=?"), {tvtest::packedItems({{0, "2000"}})});
        {
            tvtest::MessageBoxAnswerer a;
            a.answer(QMessageBox::Ok);
            // The message names the casualty and shows the stored 2000, the stored items stay, and
            // the box keeps the typed 1000.
            w.findChild<QPushButton *>("SSCommand54(0)")->click();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            QVERIFY2(a.last().text.startsWith(QStringLiteral("“王某”的调解费用已在其他窗口或由其他用户修改并保存")),
                     qPrintable(a.last().text));
            QVERIFY2(a.last().text.contains(QStringLiteral("2000")), qPrintable(a.last().text));
        }
        QCOMPARE(costItems(env.text("SELECT tjnr FROM sgswryb")).amounts.value(0), QStringLiteral("2000"));
        QCOMPARE(w.findChild<QLineEdit *>("Text39(0)")->text(), QStringLiteral("1000"));
        // The second save runs against the items just reported, so the typing is stored.
        w.findChild<QPushButton *>("SSCommand54(0)")->click();
        QCOMPARE(costItems(env.text("SELECT tjnr FROM sgswryb")).amounts.value(0), QStringLiteral("1000"));
        SelectedCaseNumber.clear();
    }

    void simpleSave()
    {
        Env env;
        env.addCase(kCase, {"clfs", "简易"});
        Window win;
        win.setText("Text14", " 结果 ");
        // Label26(2) is read back as an amount: its "元" is dropped and the value stored to two
        // decimals.
        win.c<QLabel>("Label26(2)")->setText(QStringLiteral("12345678901.25元"));
        win.click("SSCommand29(0)");
        // Unlike the agreement terms, the simple result is stored with its blanks.
        QCOMPARE(env.text("SELECT bzs2 FROM sgxxzb WHERE sgbh=?", {kCase}), QStringLiteral(" 结果 "));
        QCOMPARE(env.text("SELECT printf('%.2f', jytjhjfy) FROM sgxxzb WHERE sgbh=?", {kCase}),
                 QStringLiteral("12345678901.25"));
    }

    // The simple-procedure form prints the frame's boxes as they stand.
    void simpleProcedureButton()
    {
        Env env;
        env.addCase(kCase, {"clfs", "简易", "bzs2", "旧调解"});
        env.party(QStringLiteral("甲"), 0);
        Window win;
        win.setText("Text14", QStringLiteral("新调解"));
        // The unsaved Text14 is printed, together with the party's name from the case.
        const QStringList texts = printedTexts(win, "SSCommand30");
        QVERIFY(texts.contains(QStringLiteral("新调解")));
        QVERIFY(texts.contains(QStringLiteral("甲")));
    }

    // The agreement prints the stored terms, not unsaved edits, and the
    // persons of both grids.
    void agreementButton()
    {
        Env env;
        env.addCase(kCase, {"bzs2", "存储条款"});
        env.party(QStringLiteral("甲"), 0);
        env.casualty(QStringLiteral("丙"), QVariant(), QStringLiteral("轻伤"));
        Window win;
        win.setText("Text15", QStringLiteral("未存条款"));
        const QStringList texts = printedTexts(win, "SSCommand48");
        QVERIFY(texts.contains(QStringLiteral("存储条款")));
        QVERIFY(!texts.contains(QStringLiteral("未存条款")));
        QVERIFY(texts.contains(QStringLiteral("甲")));
        QVERIFY(texts.contains(QStringLiteral("丙")));
    }

    // The print buttons read the boxes as they stand; 补打印 follows what
    // each print left and nothing else.
    void printButtons()
    {
        Env env;
        env.addCase(kCase, {"sgdd", "东街"});
        env.party(QStringLiteral("甲"), 0, {"tytj", "不"});
        Window win;
        // The termination panel is opened and the typed number, not a proposal, is printed with
        // the case's sgdd.
        win.click("SSCommand46(0)");
        win.setText("Text10(13)", "202400099");
        const QStringList texts = printedTexts(win, "SSCommand46(1)");
        QVERIFY(texts.contains(QStringLiteral("202400099")));
        QVERIFY(texts.contains(QStringLiteral("东街")));
        // Printing stores nothing.
        QCOMPARE(env.text("SELECT count(*) FROM sgxxzb WHERE sgbh=? AND tjzjkg IS NOT NULL", {kCase}),
                 QStringLiteral("0"));

        {
            // The number typed is the panel's typing, asked about on leaving.
            tvtest::MessageBoxAnswerer a;
            a.answer(QMessageBox::No);
            // Leaving the tab with the typed number asks to save it; the No answer declines.
            win.w.setCurrentTab(kRecordTab);
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            QCOMPARE(a.texts(), QStringList{QStringLiteral("调解终结信息尚未保存，是否保存？")});
        }
        auto *more = win.c<QPushButton>("SSCommand62");
        // SSCommand62 starts disabled, as no print has left anything over yet.
        QVERIFY(!more->isEnabled());
        QStringList paragraphs;
        for (int i = 1; i <= 12; ++i)
            paragraphs << QStringLiteral("第%1段").arg(i);
        // Twelve paragraphs joined by CRLF go into the free text.
        win.setText("Text43", paragraphs.join(QStringLiteral("\r\n")));
        // Presses a button with one queued answer and returns how many print jobs it sent.
        const auto press = [&](const char *button, QMessageBox::StandardButton answer) {
            PrintRecorder recorder;
            tvtest::MessageBoxAnswerer answers;
            answers.answer(answer);
            win.click(QString::fromLatin1(button));
            return recorder.jobs().size();
        };
        QCOMPARE(press("SSCommand60", QMessageBox::Yes), 1);
        QVERIFY(more->isEnabled());
        // Paragraphs 9 to 12 were left over and stored in qmbbzs, and SSCommand62 is now enabled.
        QCOMPARE(env.text("SELECT qmbbzs FROM sgxxzb WHERE sgbh=?", {kCase}),
                 paragraphs.mid(8).join(QStringLiteral("\r\n")));
        // Answering No prints nothing and keeps the button enabled; Yes prints the leftover and
        // disables it again.
        QCOMPARE(press("SSCommand62", QMessageBox::No), 0);
        QVERIFY(more->isEnabled());
        QCOMPARE(press("SSCommand62", QMessageBox::Yes), 1);
        QVERIFY(!more->isEnabled());
    }
};

TV_REGISTER_TEST(MediationTabTest)
#include "tst_mediationtab.moc"
