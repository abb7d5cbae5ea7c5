// 打印事故认定书 on tab 通案: the number refused below 1, the two copy
// questions each printing its copy, the printer chosen by the procedure,
// and a case without parties printing nothing.
#include "casefile/caseenv.h"
#include "casefile/frmvxlmcl.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "determination/approvaltab.h"
#include "determination/conferencetab.h"
#include "determination/draftsheet.h"
#include "determination/generaldetermination.h"
#include "docprint/docprinter.h"
#include "determination/simpledetermination.h"
#include "platform/recordingpage.h"
#include "shell/appstate.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace tv;

namespace {

// Drives the 打印事故认定书 button of the conference tab through a real Frmvxlmcl window. Each test first
// seeds a CaseEnv database with case kCase and its parties. press() then sets SelectedCaseNumber,
// calls Form_Load, types the number into Text41, queues the message-box answers and calls the
// tab's SSCommand37_Click. It returns the questions shown and the print jobs recorded.
// registerDetermination runs before every test and clearCaseTabs after it, so no tab state carries
// from one test to the next.
const QString kCase = QStringLiteral("202400001");

// Holds what one press produced: the message-box texts in the order they appeared, and the
// recorded print jobs.
struct Run {
    QStringList questions;
    QList<RecordedJob> jobs;
};

// Opens the case on tab 通案, types the number and presses the button.
Run press(const QString &number, const QList<QMessageBox::StandardButton> &answers)
{
    // The global selection has to be set before Form_Load. If loading fails, press returns an
    // empty Run, and the callers' comparisons against expected questions then fail.
    SelectedCaseNumber = kCase;
    Frmvxlmcl w;
    if (!w.Form_Load())
        return {};
    w.setCurrentTab(kConferenceTab);
    w.findChild<QLineEdit *>(QStringLiteral("Text41"))->setText(number);
    // The recorder and answerer are created only after the window has loaded, so they capture just
    // what the click produces. The answers are queued in the order the questions are expected.
    PrintRecorder recorder;
    tvtest::MessageBoxAnswerer answerer;
    for (auto a : answers)
        answerer.answer(a);
    // The slot is called directly, not through a mouse click as in draftSheetButton.
    w.tabAs<ConferenceTab>(kConferenceTab)->SSCommand37_Click();
    return {answerer.texts(), recorder.jobs()};
}

// Collects the first-page texts that begin with 当事人签名. value(0) yields a default page for a job
// with no pages, so the result is then empty.
QStringList signatures(const RecordedJob &job)
{
    QStringList out;
    for (const PrintedText &t : job.pages.value(0).texts)
        if (t.text.startsWith(QStringLiteral("当事人签名")))
            out << t.text;
    return out;
}

} // namespace

class DeterminationButtonTest : public QObject {
    Q_OBJECT
private slots:
    void init() { registerDetermination(); }
    void cleanup() { clearCaseTabs(); }

    // An empty, zero or non-numeric number brings up only kAskNumberFirst, which one Ok answers,
    // and no job is recorded. Each pass builds a new window against the same database.
    void refusesNumberBelowOne()
    {
        tvtest::CaseEnv env;
        env.addCase(kCase);
        env.addParty(kCase, QStringLiteral("甲"), 1);
        for (const QString &number : {QString(), QStringLiteral("0"), QStringLiteral("abc")}) {
            const Run run = press(number, {QMessageBox::Ok});
            QCOMPARE(run.questions, QStringList{kAskNumberFirst});
            QVERIFY(run.jobs.isEmpty());
        }
    }

    // Each row gives the case's clfs, the answers to the party-copy and file-copy questions, and
    // the expected job names in order, party copy first. Both 简易 and an empty clfs select the
    // simple printer.
    void copiesByAnswer_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QStringList>("jobs");
        const QString general = kGeneralDeterminationTitle, simple = kSimpleDeterminationTitle;
        QTest::newRow("general, both") << "一般" << int(QMessageBox::Yes) << int(QMessageBox::Yes)
                                       << QStringList{general, general};
        QTest::newRow("general, none") << "一般" << int(QMessageBox::No) << int(QMessageBox::No) << QStringList{};
        QTest::newRow("simple, file copy") << "简易" << int(QMessageBox::No) << int(QMessageBox::Yes)
                                           << QStringList{simple};
        QTest::newRow("empty procedure prints simple") << "" << int(QMessageBox::Yes) << int(QMessageBox::No)
                                                       << QStringList{simple};
    }
    void copiesByAnswer()
    {
        QFETCH(QString, procedure);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QStringList, jobs);
        tvtest::CaseEnv env;
        env.addCase(kCase);
        // The UPDATE has no WHERE clause, so it sets clfs on every row of sgxxzb.
        env.db().execute(QStringLiteral("UPDATE sgxxzb SET clfs=?"), {procedure});
        env.addParty(kCase, QStringLiteral("甲"), 1);
        env.addParty(kCase, QStringLiteral("乙"), 2);
        const Run run = press(QStringLiteral("12"),
                              {QMessageBox::StandardButton(first), QMessageBox::StandardButton(second)});
        // Both questions are asked whatever the first answer, so a No to the party copy does not
        // skip the file-copy question.
        QCOMPARE(run.questions, (QStringList{kAskPartyCopy, kAskFileCopy}));
        QStringList names;
        for (const RecordedJob &job : run.jobs) {
            // A job counts only if it was ended, not merely begun.
            QVERIFY(job.ended);
            names << job.name;
        }
        QCOMPARE(names, jobs);
        // The general party copy has no signature line; the file copy signs
        // for the case's two parties.
        if (procedure == QStringLiteral("一般") && jobs.size() == 2) {
            QCOMPARE(signatures(run.jobs[0]), QStringList());
            QCOMPARE(signatures(run.jobs[1]), QStringList{QStringLiteral("当事人签名：________   ________")});
        }
    }

    // Clicks SSCommand73(2) with the mouse, once declining and once confirming.
    // DeterminationPartyCount is reset to 0 before each pass, so the check afterwards shows what
    // this pass did: a confirmed print sets it to the case's two parties, and a declined one
    // leaves it at 0.
    void draftSheetButton()
    {
        tvtest::CaseEnv env;
        env.addCase(kCase);
        env.addParty(kCase, QStringLiteral("甲"), 1);
        env.addParty(kCase, QStringLiteral("乙"), 2);
        SelectedCaseNumber = kCase;
        Frmvxlmcl w;
        QVERIFY(w.Form_Load());
        w.setCurrentTab(kConferenceTab);
        for (auto answer : {QMessageBox::No, QMessageBox::Yes}) {
            w.state().DeterminationPartyCount = 0;
            PrintRecorder recorder;
            tvtest::MessageBoxAnswerer answerer;
            answerer.answer(answer);
            QTest::mouseClick(w.findChild<QAbstractButton *>(QStringLiteral("SSCommand73(2)")), Qt::LeftButton);
            QCOMPARE(answerer.texts(), QStringList{kConfirmPrintQuestion});
            const bool yes = answer == QMessageBox::Yes;
            QCOMPARE(recorder.jobs().size(), yes ? 1 : 0);
            if (yes)
                QCOMPARE(recorder.jobs()[0].name, kDraftSheetTitle);
            QCOMPARE(w.state().DeterminationPartyCount, yes ? 2 : 0);
        }
    }

    // With no parties stored, each Yes is followed by kNoPartiesToPrint, which Ok acknowledges.
    // The file-copy question is still asked after the first refusal, and no job is recorded.
    void noPartiesPrintsNothing()
    {
        tvtest::CaseEnv env;
        env.addCase(kCase);
        const Run run = press(QStringLiteral("12"), {QMessageBox::Yes, QMessageBox::Ok, QMessageBox::Yes,
                                                     QMessageBox::Ok});
        QCOMPARE(run.questions, (QStringList{kAskPartyCopy, kNoPartiesToPrint, kAskFileCopy, kNoPartiesToPrint}));
        QVERIFY(run.jobs.isEmpty());
    }
};

TV_REGISTER_TEST(DeterminationButtonTest)
#include "tst_determinationbutton.moc"
