// The buttons of the mediation plan on the case window: the party plan
// hides the receipt panel, prints the current party and leaves the party
// list on it by position; the summary state, not the frame caption, picks
// the all-parties plan (and lets a party of that name save its items); an
// empty party list prints nothing; the casualty plan prints the chosen
// casualty of tab 伤亡.
#include "casefile/caseenv.h"
#include "casefile/frmvxlmcl.h"
#include "casualties/casualtytabs.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "interviews/interviewtab.h"
#include "mediation/mediationtab.h"
#include "mediationfixtures.h"
#include "parties/partiestab.h"
#include "platform/amounttext.h"
#include "platform/datagrid.h"
#include "platform/panels.h"
#include "platform/recordingpage.h"
#include "shell/appstate.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tv;

namespace {

const QString kCase = QStringLiteral("202400001");
const QString kLegalBasis = QStringLiteral("根据《办法》第三十五、三十六、三十七条之规定，调解方案如下：");

struct Env : tvtest::CaseEnv {
    Env()
    {
        addCase(kCase, {"sgdd", "东街路口"});
    }
    void party(const QString &name, int rank, const QString &items = {})
    {
        db().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, zr1, jtfs, tjnr) VALUES (?,?,?,11,?)"),
                     {kCase, name, rank, items});
    }
};

struct Window {
    explicit Window(int tab)
    {
        SelectedCaseNumber = kCase;
        loaded = w.Form_Load();
        w.setCurrentTab(tab);
    }
    template <class T = QPushButton>
    T *c(const QString &name) const { return w.findChild<T *>(name); }
    // Presses the button with the answer; the texts of the one page sent,
    // empty when no job started.
    QStringList press(const QString &button, QMessageBox::StandardButton answer = QMessageBox::Yes) const
    {
        PrintRecorder recorder;
        tvtest::MessageBoxAnswerer answers;
        answers.answer(answer);
        c(button)->click();
        const QList<RecordedJob> jobs = recorder.jobs();
        if (jobs.isEmpty())
            return {};
        if (jobs.size() != 1 || jobs[0].pages.size() != 1)
            return {QStringLiteral("<no single page>")};
        QStringList texts;
        for (const PrintedText &t : jobs[0].pages[0].texts)
            texts << t.text;
        return texts;
    }
    Frmvxlmcl w;
    bool loaded = false;
};

} // namespace

class MediationPlanButtonsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        registerParties();
        registerCasualtyTabs();
        registerMediation();
        registerInterviews();
    }
    void cleanup() { clearCaseTabs(); }

    void partyPlanStandsOnCurrentParty()
    {
        Env env;
        env.party(QStringLiteral("甲"), 0);
        env.party(QStringLiteral("甲"), 1, tvtest::packedItems({{1, "800"}}));
        env.party(QStringLiteral("乙"), 2);
        Window win(1);
        QVERIFY(win.loaded);
        win.c(QStringLiteral("SSCommand5"))->click(); // 下一个: the second 甲
        QCOMPARE(win.w.state().PartyIndex, 2);
        win.c(QStringLiteral("SSCommand65"))->click(); // the receipt panel opens
        auto *receipt = win.c<QWidget>(QStringLiteral("SSFrame18"));
        QVERIFY(!isPanelHidden(receipt));
        // No: the panel is hidden all the same, nothing printed.
        QCOMPARE(win.press(QStringLiteral("SSCommand56"), QMessageBox::No), QStringList());
        QVERIFY(isPanelHidden(receipt));
        const QStringList texts = win.press(QStringLiteral("SSCommand56"));
        QCOMPARE(texts.count(QStringLiteral("甲")), 3); // two rows and the person line
        QVERIFY(texts.contains(QStringLiteral("乙")));
        QVERIFY(texts.contains(QStringLiteral("当事人：")));
        QVERIFY(texts.contains(QStringLiteral(" 800元")));
        QVERIFY(texts.contains(QStringLiteral("合计费用：")) && texts.contains(QStringLiteral("800元")));
        QVERIFY(texts.contains(QStringLiteral("东街路口")));
        // Back on the second party, not on the first of that name.
        QCOMPARE(win.w.state().PartyRecordset.absolutePosition(), 2);
        QCOMPARE(win.w.state().PartyIndex, 2);
    }

    // The plan prints the boxes as they stand: saved, an item reopens and
    // prints as the amount it shows; a box that is no amount is named and
    // nothing is printed.
    void boxesPrintAsTheAmountsTheyShow()
    {
        Env env;
        env.party(QStringLiteral("甲"), 0);
        {
            Window win(1);
            win.c<QLineEdit>(QStringLiteral("Text36(0)"))->setText(QStringLiteral("1,234.50"));
            win.c<QLineEdit>(QStringLiteral("Text36(1)"))->setText(QStringLiteral("　１ ５００"));
            tvtest::MessageBoxAnswerer none;
            win.c(QStringLiteral("SSCommand16"))->click();
            QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
        }
        QCOMPARE(env.text(QStringLiteral("SELECT jjss FROM sgdsrb")), QStringLiteral("2734.5"));
        Window win(1);
        QCOMPARE(win.c<QLineEdit>(QStringLiteral("Text37"))->text(), QStringLiteral("2734.5"));
        QStringList texts = win.press(QStringLiteral("SSCommand56"));
        QVERIFY2(texts.contains(QStringLiteral(" 1234.5元")), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral(" 1500元")));
        QVERIFY(texts.contains(QStringLiteral("合计费用：")) && texts.contains(QStringLiteral("2734.5元")));
        win.c<QLineEdit>(QStringLiteral("Text36(1)"))->setText(QStringLiteral("1e3"));
        PrintRecorder recorder;
        tvtest::MessageBoxAnswerer refusal;
        refusal.answer(QMessageBox::Ok);
        win.c(QStringLiteral("SSCommand56"))->click();
        QCOMPARE(refusal.texts(), QStringList{notAnAmountMessage(QStringLiteral("误工费"))});
        QVERIFY(recorder.jobs().isEmpty());
    }

    void summaryStatePicksAllParties()
    {
        Env env;
        env.party(QStringLiteral("全部当事人"), 0, tvtest::packedItems({{0, "100"}}));
        env.party(QStringLiteral("乙"), 1, tvtest::packedItems({{0, "50"}}));
        Window win(1);
        QCOMPARE(win.c<QGroupBox>(QStringLiteral("SSFrame16"))->title(), QStringLiteral("全部当事人"));
        QStringList texts = win.press(QStringLiteral("SSCommand56"));
        QVERIFY(texts.contains(QStringLiteral("当事人：")));
        QVERIFY(!texts.contains(kLegalBasis));
        QVERIFY(texts.contains(QStringLiteral(" 100元")));
        // The party of that name saves its own items too.
        win.c<QLineEdit>(QStringLiteral("Text36(0)"))->setText(QStringLiteral("120"));
        {
            tvtest::MessageBoxAnswerer none;
            win.c(QStringLiteral("SSCommand16"))->click();
            QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
        }
        QCOMPARE(env.text(QStringLiteral("SELECT jjss FROM sgdsrb WHERE xm=?"), {QStringLiteral("全部当事人")}),
                 QStringLiteral("120"));
        win.c(QStringLiteral("SSCommand50"))->click(); // 调解汇总
        texts = win.press(QStringLiteral("SSCommand56"));
        QVERIFY(texts.contains(kLegalBasis));
        QVERIFY(texts.contains(QStringLiteral(" 170元")));
        // Showing another party ends the summary, whatever the toggle says.
        win.c(QStringLiteral("SSCommand5"))->click();
        texts = win.press(QStringLiteral("SSCommand56"));
        QVERIFY(!texts.contains(kLegalBasis));
        QCOMPARE(texts.count(QStringLiteral("乙")), 2);
        QVERIFY(texts.contains(QStringLiteral(" 50元")));
    }

    void emptyPartyListPrintsNothing()
    {
        Env env;
        Window win(1);
        QCOMPARE(win.press(QStringLiteral("SSCommand56")), QStringList());
    }

    void casualtyPlan()
    {
        Env env;
        env.party(QStringLiteral("甲"), 0);
        env.db().execute(QStringLiteral("INSERT INTO sgswryb (sgbh, xm, xb, nl, jtfs, tjnr) VALUES (?,?,?,?,?,?)"),
                         {kCase, QStringLiteral("丙"), QStringLiteral("女"), QStringLiteral("20"),
                          QStringLiteral("步行"), tvtest::packedItems({{2, "60"}})});
        Window win(2);
        auto *plan = win.c(QStringLiteral("SSCommand54(1)"));
        QVERIFY(!plan->isEnabled());
        win.c<DataGrid>(QStringLiteral("DataGrid1"))->selectRow(0);
        win.c(QStringLiteral("SSCommand55"))->click();
        QVERIFY(plan->isEnabled());
        const QStringList texts = win.press(QStringLiteral("SSCommand54(1)"));
        QCOMPARE(texts.count(QStringLiteral("丙")), 2); // the casualty row and the person line
        QVERIFY(texts.contains(QStringLiteral("甲")));
        QVERIFY(texts.contains(QStringLiteral("20岁")));
        QVERIFY(texts.contains(QStringLiteral("步行")));
        QVERIFY(texts.contains(QStringLiteral(" 60元")));
        QVERIFY(texts.contains(QStringLiteral("无")));
        QCOMPARE(win.c<DataGrid>(QStringLiteral("DataGrid1"))->currentIndex().row(), 0);
    }
};

TV_REGISTER_TEST(MediationPlanButtonsTest)
#include "tst_mediationplanbuttons.moc"
