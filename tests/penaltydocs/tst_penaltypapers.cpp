// The three paper buttons on tab 人员 of a case window: the violation
// refusal, the two decision copies and their questions, the notification
// record from the stored evidence, the approval form's front and back with
// declined questions and restarts, and a printer failing mid-page.
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "parties/partywindow.h"
#include "penaltydocs/penaltypapers.h"
#include "platform/recordingpage.h"

#include <QTabWidget>
#include <QTest>

using namespace tv;
using namespace tvtest;

namespace {

// Alternating key and value pairs, added once for each party that PapersWindow creates. The values
// the assertions look for come from this row: 张三 on the notification, 00017 in the decision
// number, 00003 as OldApprovalNo and in the approval number, the sentence printed after 当事人, and
// the law, 90, 2 and 罚款200元 in the approval opinion.
const QVariantList kProcessedParty = {
    QStringLiteral("xm"), QStringLiteral("张三"), QStringLiteral("zr"), QStringLiteral("主要"),
    QStringLiteral("zr1"), 1, QStringLiteral("jtfs"), 13, QStringLiteral("cphm"), QStringLiteral("X12345"),
    QStringLiteral("wz1"), QStringLiteral("9901"), QStringLiteral("tf"), QStringLiteral("道路交通安全法"),
    QStringLiteral("d1"), QStringLiteral("90"), QStringLiteral("d3"), QStringLiteral("2"),
    QStringLiteral("thly"), QStringLiteral("罚款200元"), QStringLiteral("yd"), QStringLiteral("200"),
    QStringLiteral("gf"), QStringLiteral("3"), QStringLiteral("d4"), QStringLiteral("15"),
    QStringLiteral("ty"), QStringLiteral("某银行"), QStringLiteral("bzsa"), QStringLiteral("驾驶车辆超速行驶。"),
    QStringLiteral("gg"), QStringLiteral("1000001"), QStringLiteral("kg2"), QStringLiteral("00017"),
    QStringLiteral("spbh"), QStringLiteral("00003"), QStringLiteral("bcbz"), QStringLiteral("1")};

// A case window on tab 人员 with processed parties, 第一条 chosen.
struct PapersWindow {
    // Registers the penalty documents, adds the given number of identical parties, opens the
    // window, then calls choose(0). approvalRestartsOnItsFront passes 2 so that the next-party
    // button has a second party to move to.
    explicit PapersWindow(int parties = 1)
    {
        registerPenaltyDocs();
        for (int i = 0; i < parties; ++i)
            f.addParty(kProcessedParty);
        f.open();
        choose(0);
    }
    // Processing mode with the stored record, the violation chosen.
    void choose(int violation)
    {
        // SSCommand15 toggles processing mode, as the "leaves processing" click below shows. It is
        // clicked only when the mode is off, so a second choose() on a window that is already
        // processing does not turn the mode off.
        if (!f.tab().inProcessingMode())
            f.tab().SSCommand15_Click();
        // Combo10_Click is called directly after the index is set, so the chosen violation's
        // handler runs for the new index even when that index was chosen before.
        f.selector()->setCurrentIndex(violation);
        f.tab().Combo10_Click();
    }
    // Dereferences whatever PenaltyPapers::of returns for the window, so the papers must already
    // belong to the opened window.
    PenaltyPapers &papers() { return *PenaltyPapers::of(*f.window); }
    // The approval button's caption shows which side prints next, kApprovalFrontCaption or
    // kApprovalBackCaption.
    QString approvalCaption() { return f.button("SSCommand13")->text(); }
    // Clicks the button answering its boxes in turn; the texts of the boxes
    // shown (one answered by none ends with a note of it).
    QStringList press(const char *name, std::initializer_list<QMessageBox::StandardButton> answers)
    {
        MessageBoxAnswerer a;
        for (QMessageBox::StandardButton b : answers)
            a.answer(b);
        f.button(name)->click();
        QStringList texts = a.texts();
        // A box that no answer covered adds the failure note, so a QCOMPARE against the expected
        // questions fails and shows it.
        if (!a.allAnswered())
            texts << a.failure();
        return texts;
    }
    PartyWindow f;
};

// Records texts until the nth, which fails as a jammed printer does.
class JammingPage : public RecordingPage {
public:
    JammingPage(const QString &name, std::shared_ptr<RecordedJob> job, int jamAt)
        : RecordingPage(name, std::move(job)), m_jamAt(jamAt)
    {
    }

protected:
    // m_count is incremented before the compare, so with jamAt 10 the first nine texts are
    // recorded and the tenth throws PrintError instead of being recorded.
    void deviceText(qreal x, qreal y, const QString &line) override
    {
        if (++m_count == m_jamAt)
            throw PrintError(QStringLiteral("打印机卡纸。"));
        RecordingPage::deviceText(x, y, line);
    }

private:
    int m_jamAt;
    int m_count = 0;
};

// Looks only at the first page. A job with no pages gets an empty page from value(0) and so yields
// false.
bool hasText(const RecordedJob &job, const QString &text)
{
    for (const PrintedText &t : job.pages.value(0).texts) {
        if (t.text == text)
            return true;
    }
    return false;
}

} // namespace

class PenaltyPapersTest : public QObject {
    Q_OBJECT
private slots:
    void noViolationChosen()
    {
        PapersWindow w;
        // Index -1 means no violation is chosen. Each of the three buttons must show the same
        // warning, print nothing and leave the approval caption on the front.
        w.f.selector()->setCurrentIndex(-1);
        w.f.text3(1)->setText(QStringLiteral(" 90 "));
        PrintRecorder recorder;
        MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        a.answer(QMessageBox::Ok);
        a.answer(QMessageBox::Ok);
        w.papers().SSCommand11_Click();
        w.papers().SSCommand14_Click();
        w.papers().SSCommand13_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.texts(), QStringList(3, QStringLiteral("请选择处理哪一条违法行为！")));
        QCOMPARE(a.last().icon, QMessageBox::Warning);
        // Text3(1) ends up trimmed even though every click is refused.
        QCOMPARE(w.f.text3(1)->text(), QStringLiteral("90"));
        QVERIFY(recorder.jobs().isEmpty());
        QCOMPARE(w.approvalCaption(), kApprovalFrontCaption);
    }

    void noLawOrArticleIsSilent()
    {
        PapersWindow w;
        // With Text3(1) at 0, both buttons return without showing a box and without starting a
        // print job.
        w.f.text3(1)->setText(QStringLiteral("0"));
        PrintRecorder recorder;
        MessageBoxAnswerer a(300);
        w.papers().SSCommand11_Click();
        w.papers().SSCommand13_Click();
        QVERIFY(a.seen().isEmpty());
        QVERIFY(recorder.jobs().isEmpty());
    }

    void decisionCopies()
    {
        PapersWindow w;
        PrintRecorder recorder;
        // The party copy is declined and the file copy accepted, so exactly one job is recorded
        // and it carries 此联附卷.
        QCOMPARE(w.press("SSCommand11", {QMessageBox::No, QMessageBox::Yes}), (QStringList{QStringLiteral("请放入决定书 《当事人》 联,开始打印吗？"),
                                         QStringLiteral("请放入决定书 《附卷》 联,开始打印吗？")}));
        QCOMPARE(recorder.jobs().size(), 1);
        const RecordedJob job = recorder.jobs().first();
        QVERIFY(hasText(job, QStringLiteral("此联附卷")));
        QVERIFY(hasText(job, QStringLiteral("公（ 交 ）决字[2024]第00017号")));
        QVERIFY(hasText(job, QStringLiteral("    以上事实有书证，被害人陈述等证据证明。")));
        QVERIFY(hasText(job, QStringLiteral("当事人驾驶车辆超速行驶。")));
        QCOMPARE(w.f.state().CallMode, 2);
    }

    void notificationRecord()
    {
        PapersWindow w;
        PrintRecorder recorder;
        // The notification asks a single question before it prints.
        QCOMPARE(w.press("SSCommand14", {QMessageBox::Yes}), QStringList{QStringLiteral("请检查打印机是否接电与装纸,开始打印吗？")});
        QCOMPARE(recorder.jobs().size(), 1);
        const RecordedJob job = recorder.jobs().first();
        QVERIFY(hasText(job, QStringLiteral("公安行政处罚告知笔录")));
        QVERIFY(hasText(job, QStringLiteral("张三")));
        // A fine of 200 gives no hearing.
        QVERIFY(!hasText(job, QStringLiteral("公安局")));
    }

    void approvalFrontThenBack()
    {
        PapersWindow w;
        PrintRecorder recorder;
        const QStringList frontQuestion{QStringLiteral("请放入审批表（正面）,开始打印吗？")};
        // Declining the front prints nothing and keeps the caption on the front. Accepting it
        // prints, turns the caption to the back and stores approval number 00003 from the party
        // row.
        QCOMPARE(w.press("SSCommand13", {QMessageBox::No}), frontQuestion);
        QCOMPARE(w.approvalCaption(), kApprovalFrontCaption);
        QCOMPARE(w.press("SSCommand13", {QMessageBox::Yes}), frontQuestion);
        QCOMPARE(w.approvalCaption(), kApprovalBackCaption);
        QCOMPARE(w.f.state().OldApprovalNo, QStringLiteral("00003"));
        // The back asks its own question and returns the caption to the front, giving two jobs in
        // all: front, then back.
        QCOMPARE(w.press("SSCommand13", {QMessageBox::Yes}),
                 QStringList{QStringLiteral("请放入审批表（反面）,开始打印吗？")});
        QCOMPARE(w.approvalCaption(), kApprovalFrontCaption);
        const QList<RecordedJob> jobs = recorder.jobs();
        QCOMPARE(jobs.size(), 2);
        QVERIFY(hasText(jobs.at(0), QStringLiteral("公( 交 )行审字〔2024〕第00003号")));
        QString opinion;
        // The opinion is made of the 15-point 仿宋_GB2312 texts drawn above y 3000 on the back,
        // joined in the order they were drawn.
        for (const PrintedText &t : jobs.at(1).pages.value(0).texts) {
            if (t.family == QStringLiteral("仿宋_GB2312") && t.size == 15 && t.y < 3000)
                opinion += t.text;
        }
        QCOMPARE(opinion, QStringLiteral("      根据《道路交通安全法》第90条第2项之规定，拟对张三罚款200元，请审批。"));
    }

    void approvalRestartsOnItsFront()
    {
        PapersWindow w(2);
        PrintRecorder recorder;
        // After each front the caption shows the back. Each of these actions must return it to the
        // front: leaving processing and moving to the next party, changing the selected violation,
        // and switching to tab 0.
        auto printFront = [&] {
            w.press("SSCommand13", {QMessageBox::Yes});
            QCOMPARE(w.approvalCaption(), kApprovalBackCaption);
        };
        printFront();
        w.f.tab().SSCommand15_Click(); // leaves processing
        QVERIFY(w.f.button("SSCommand5")->isEnabled());
        w.f.button("SSCommand5")->click(); // the next party
        QCOMPARE(w.approvalCaption(), kApprovalFrontCaption);
        w.choose(0);
        printFront();
        w.f.selector()->setCurrentIndex(1);
        QCOMPARE(w.approvalCaption(), kApprovalFrontCaption);
        w.choose(0);
        printFront();
        w.f.window->setCurrentTab(0);
        QCOMPARE(w.approvalCaption(), kApprovalFrontCaption);
    }

    void printerFailingMidPage()
    {
        PapersWindow w;
        PrintRecorder recorder;
        std::shared_ptr<RecordedJob> jammed = std::make_shared<RecordedJob>();
        int opened = 0;
        // The first job opened jams at its tenth text and later jobs go to the recorder, so the
        // recorder counts only the jobs that did not jam.
        w.papers().printer().setJobOpener([&](const QString &name) -> std::unique_ptr<PrintPage> {
            if (++opened == 1)
                return std::make_unique<JammingPage>(name, jammed, 10);
            return recorder.open(name);
        });
        // Answers in order: Yes to the party copy, Ok to the jam error, Yes to the file copy.
        MessageBoxAnswerer a;
        a.answer(QMessageBox::Yes);
        a.answer(QMessageBox::Ok);
        a.answer(QMessageBox::Yes);
        w.f.button("SSCommand11")->click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        // The second box shown carries the PrintError text.
        QCOMPARE(a.texts().value(1), QStringLiteral("打印机卡纸。"));
        // The jammed job is killed and never ended.
        QVERIFY(jammed->killed);
        QVERIFY(!jammed->ended);
        // The file copy is a job of its own and prints whole.
        QCOMPARE(recorder.jobs().size(), 1);
        QVERIFY(recorder.jobs().first().ended);
        // A failing front leaves the caption on the front.
        opened = 0;
        a.answer(QMessageBox::Yes);
        a.answer(QMessageBox::Ok);
        w.f.button("SSCommand13")->click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(w.approvalCaption(), kApprovalFrontCaption);
    }
};

TV_REGISTER_TEST(PenaltyPapersTest)
#include "tst_penaltypapers.moc"
