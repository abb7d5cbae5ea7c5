// The document printer's own steps: centring, the printer question, the
// guard on the source row, and a printer or database failing in the middle
// of a document (the job is killed, never left open, and the failure shown).
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "docprint/docprinter.h"
#include "platform/connection.h"
#include "platform/longwork.h"
#include "platform/recordingpage.h"
#include "platform/recordset.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tv;

namespace {
// A recording page whose device fails at a chosen text, or at the end.
class FailingPage : public RecordingPage {
public:
    // failAtText counts the texts this page is asked to draw, starting at 1, so 2 fails on the
    // second text and 0 never matches; the page's own name is always "failing", whatever name the
    // job was opened under.
    FailingPage(std::shared_ptr<RecordedJob> job, int failAtText, bool failAtEnd)
        : RecordingPage(QStringLiteral("failing"), std::move(job)), m_failAt(failAtText),
          m_failAtEnd(failAtEnd)
    {
    }
    ~FailingPage() override { abandonOpenJob(); }

protected:
    void deviceText(qreal x, qreal y, const QString &line) override
    {
        // The counter rises before the comparison, so the text that throws is counted too and
        // never reaches the recording device.
        if (++m_texts == m_failAt)
            throw PrintError(QStringLiteral("打印机脱机"));
        RecordingPage::deviceText(x, y, line);
    }
    void deviceEndJob() override
    {
        // The throw comes before the base class ends the job, so the shared RecordedJob is never
        // marked ended.
        if (m_failAtEnd)
            throw PrintError(QStringLiteral("打印机脱机"));
        RecordingPage::deviceEndJob();
    }

private:
    int m_texts = 0;
    int m_failAt;
    bool m_failAtEnd;
};

// Which of the three failures failureEndsDocument provokes: a printer error on the second text, a
// printer error when the job ends, or a database read of a column the table lacks.
enum class Failure { PrinterMidPage, PrinterAtEnd, DatabaseMidPage };
} // namespace

// Both enums are declared as metatypes so that QTest data columns can hold them.
Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(tv::CenterMode)

class DocPrinterTest : public QObject {
    Q_OBJECT
private slots:
    void centerX_data();
    void centerX();
    void question_data();
    void question();
    void guard_data();
    void guard();
    void nextPage_data();
    void nextPage();
    void failureEndsDocument_data();
    void failureEndsDocument();
    void cancelAbandonsJobSilently();
};

void DocPrinterTest::centerX_data()
{
    QTest::addColumn<qreal>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<CenterMode>("mode");
    QTest::addColumn<bool>("unrounded");
    QTest::addColumn<bool>("reportedWidth");
    QTest::addColumn<qreal>("x");

    // Each character here measures 20 twips a point: five characters at 12.35 points give 1235,
    // and two at 13 points give 520.
    const QString five = QStringLiteral("交通事故表");
    // Half of 1235 is 617.5, which rounds to the even 618; 5952 − 618 = 5334, so the default
    // centre is 5952 and not half of the page's 11906.
    QTest::newRow("1235 wide: half 618") << 12.35 << five << 1235.0 << CenterMode::Page << false << false << 5334.0;
    // Half of 1233 is 616.5, which goes to the even 616 rather than up; 5952 − 616 = 5336.
    QTest::newRow("1233 wide: half 616") << 12.33 << five << 1233.0 << CenterMode::Page << false << false << 5336.0;
    // With rounding off, the half stays 617.5: 5952 − 617.5 = 5334.5.
    QTest::newRow("half width unrounded") << 12.35 << five << 1235.0 << CenterMode::Page << true << false << 5334.5;
    // The recording page is A4, 11906 twips wide.
    QTest::newRow("on the page's own width")
        << 12.35 << five << 1235.0 << CenterMode::Page << false << true << 5335.0;
    // OriginX 1000 and centre 4000; "居中" in 13 points is 520 wide.
    QTest::newRow("origin mode") << 13.0 << QStringLiteral("居中") << 520.0 << CenterMode::Origin << false << false
                                 << 4740.0;
}

void DocPrinterTest::centerX()
{
    QFETCH(qreal, size);
    QFETCH(QString, text);
    QFETCH(qreal, width);
    QFETCH(CenterMode, mode);
    QFETCH(bool, unrounded);
    QFETCH(bool, reportedWidth);
    QFETCH(qreal, x);

    PrintRecorder recorder;
    DocPrinter printer;
    // OriginX only matters in Origin mode, where the given centre 4000 is counted from it: 1000 +
    // 4000 − 520 / 2 = 4740.
    printer.OriginX = 1000;
    printer.beginJob(QStringLiteral("centre"));
    printer.setFont(QStringLiteral("宋体"), size, true);
    // The width is checked before the position, so a wrong x can be told apart from a wrong
    // measurement.
    QCOMPARE(printer.textWidth(text), width);
    // CenterOptions takes the rounding switch first, hence the negated unrounded, then whether to
    // centre on the page's reported width (11906 / 2 = 5953, so 5953 − 618 = 5335).
    QCOMPARE(printer.CenterX(text, mode, 4000, CenterOptions{!unrounded, reportedWidth}), x);
}

void DocPrinterTest::question_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("printed");

    QTest::newRow("Yes prints") << kConfirmPrintQuestion << QMessageBox::Yes << true;
    QTest::newRow("No prints nothing") << kConfirmPrintQuestion << QMessageBox::No << false;
    // A document's own question text is shown as given, with the same caption, icon and buttons as
    // the standard one.
    QTest::newRow("a document's own question") << QStringLiteral("开始打印第二联吗？") << QMessageBox::Yes << true;
}

void DocPrinterTest::question()
{
    QFETCH(QString, question);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, printed);

    PrintRecorder recorder;
    DocPrinter printer;
    tvtest::MessageBoxAnswerer answerer;
    answerer.answer(answer);
    // run reports whether a job was sent; on No the body returns before beginJob, so there is no
    // job and the result is false.
    const bool sent = printer.run([&] {
        if (!printer.ConfirmPrint(question))
            return;
        printer.beginJob(QStringLiteral("question"));
        printer.text(0, 0, QStringLiteral("甲"));
    });
    QCOMPARE(sent, printed);
    QCOMPARE(recorder.jobs().size(), printed ? 1 : 0);
    // Exactly one box is expected whatever the answer, so a No must not bring up a second message.
    QCOMPARE(answerer.seen().size(), 1);
    const tvtest::SeenMessageBox &box = answerer.seen().first();
    QCOMPARE(box.text, question);
    QCOMPARE(box.caption, QStringLiteral("Tollvane"));
    QCOMPARE(box.icon, QMessageBox::Question);
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.defaultButton, QMessageBox::Yes);
}

void DocPrinterTest::guard_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("printed");

    QTest::newRow("on a row") << "row" << true;
    QTest::newRow("past the last row") << "end" << false;
    QTest::newRow("no rows") << "empty" << false;
    QTest::newRow("never opened") << "closed" << false;
}

void DocPrinterTest::guard()
{
    QFETCH(QString, state);
    QFETCH(bool, printed);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Connection db;
    db.open(dir.filePath(QStringLiteral("guard.db")));
    db.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT)"));
    // In the "empty" state the table is created but gets no row.
    if (state != QLatin1String("empty"))
        db.execute(QStringLiteral("INSERT INTO t (a) VALUES (?)"), {QStringLiteral("x")});
    Recordset source;
    // In the "closed" state the recordset is never opened.
    if (state != QLatin1String("closed"))
        source.open(db, QStringLiteral("SELECT * FROM t"));
    // The table has one row, so one moveNext leaves the recordset past its end.
    if (state == QLatin1String("end"))
        source.moveNext();

    PrintRecorder recorder;
    DocPrinter printer;
    tvtest::MessageBoxAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    const bool sent = printer.run([&] {
        // The question is asked before the guard runs, so it is shown even when the guard then
        // refuses.
        if (!printer.ConfirmPrint())
            return;
        // guard refuses a recordset that is closed, has no rows or is past its end, and it shows
        // no box of its own; only the question text is expected.
        if (!DocPrinter::guard(source))
            return;
        printer.beginJob(QStringLiteral("guard"));
        printer.text(0, 0, QStringLiteral("甲"));
    });
    QCOMPARE(sent, printed);
    QCOMPARE(recorder.jobs().size(), printed ? 1 : 0);
    // The question comes first, the guard fails silently after it.
    QCOMPARE(answerer.texts(), QStringList{kConfirmPrintQuestion});
}

void DocPrinterTest::nextPage_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<int>("jobs");

    QTest::newRow("Yes: the next page is its own job") << QMessageBox::Yes << 2;
    QTest::newRow("No ends the document") << QMessageBox::No << 1;
}

void DocPrinterTest::nextPage()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(int, jobs);

    PrintRecorder recorder;
    DocPrinter printer;
    tvtest::MessageBoxAnswerer answerer;
    // The first answer is for the print question; the second, taken from the row, is for the
    // next-page question.
    answerer.answer(QMessageBox::Yes);
    answerer.answer(answer);
    QVERIFY(printer.run([&] {
        if (!printer.ConfirmPrint())
            return;
        // Each page is begun and ended as its own job, and the next-page question is asked only
        // between pages.
        for (int page = 1; page <= 2; ++page) {
            printer.beginJob(QStringLiteral("page %1").arg(page));
            printer.text(0, 0, QString::number(page));
            printer.endJob();
            if (page < 2 && !printer.askNextPage())
                return;
        }
    }));
    // Both rows see both questions; on No the body returns before page 2 is begun, leaving one
    // job.
    QCOMPARE(answerer.texts(), (QStringList{kConfirmPrintQuestion, kNextPageQuestion}));
    QCOMPARE(answerer.seen().last().icon, QMessageBox::Question);
    const QList<RecordedJob> recorded = recorder.jobs();
    QCOMPARE(recorded.size(), jobs);
    for (const RecordedJob &job : recorded) {
        QVERIFY(job.ended);
        QCOMPARE(job.pages.size(), 1);
    }
}

void DocPrinterTest::failureEndsDocument_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("message");

    QTest::newRow("printer fails mid-page") << Failure::PrinterMidPage << QStringLiteral("打印机脱机");
    QTest::newRow("printer fails at the end") << Failure::PrinterAtEnd << QStringLiteral("打印机脱机");
    QTest::newRow("database fails mid-page") << Failure::DatabaseMidPage << QString();
}

void DocPrinterTest::failureEndsDocument()
{
    QFETCH(Failure, failure);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Connection db;
    db.open(dir.filePath(QStringLiteral("fail.db")));
    db.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT)"));
    db.execute(QStringLiteral("INSERT INTO t (a) VALUES (?)"), {QStringLiteral("x")});
    Recordset source;
    source.open(db, QStringLiteral("SELECT * FROM t"));

    // The job record is shared with the page, so its killed and ended flags can still be read
    // after the page is gone.
    auto job = std::make_shared<RecordedJob>();
    DocPrinter printer;
    // The job name is ignored; only PrinterMidPage fails on a text (the second one, "乙"), and a
    // count of 0 never fires.
    printer.setJobOpener([&](const QString &) {
        return std::make_unique<FailingPage>(job, failure == Failure::PrinterMidPage ? 2 : 0,
                                             failure == Failure::PrinterAtEnd);
    });
    tvtest::MessageBoxAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    // after becomes true only if the body runs to its end, and that happens only when the failure
    // comes at endJob, after the body has returned.
    bool after = false;
    const bool sent = printer.run([&] {
        printer.beginJob(QStringLiteral("fail"));
        printer.text(0, 0, QStringLiteral("甲"));
        if (failure == Failure::DatabaseMidPage)
            printer.text(0, 300, source.value(QStringLiteral("no_such_column")).toString());
        printer.text(0, 600, QStringLiteral("乙"));
        printer.text(0, 900, QStringLiteral("丙"));
        after = true;
    });

    // Each failure leaves no sent job and no open job, kills the job instead of ending it, and
    // shows one warning.
    QVERIFY(!sent);
    QVERIFY(!printer.hasJob());
    QVERIFY(job->killed);
    QVERIFY(!job->ended);
    QCOMPARE(after, failure == Failure::PrinterAtEnd);
    QCOMPARE(answerer.seen().size(), 1);
    const tvtest::SeenMessageBox &box = answerer.seen().first();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.caption, QStringLiteral("Tollvane"));
    QVERIFY(!box.text.isEmpty());
    // The database failure's text is not fixed, so for that row it is only required to be
    // non-empty.
    if (!message.isEmpty())
        QCOMPARE(box.text, message);

    // The printer is fit for the next document.
    PrintRecorder recorder;
    // Clearing the opener sends the next job to the recorder created just above, which shows the
    // failed run left the printer able to print.
    printer.setJobOpener({});
    QVERIFY(printer.run([&] {
        printer.beginJob(QStringLiteral("next"));
        printer.text(0, 0, QStringLiteral("甲"));
    }));
    QCOMPARE(recorder.jobs().size(), 1);
    QVERIFY(recorder.jobs().first().ended);
}

void DocPrinterTest::cancelAbandonsJobSilently()
{
    auto job = std::make_shared<RecordedJob>();
    DocPrinter printer;
    // The page records into the job declared above, so its flags can be read after run returns.
    printer.setJobOpener([&](const QString &name) { return std::make_unique<RecordingPage>(name, job); });
    tvtest::MessageBoxAnswerer answerer;
    LongWork work(nullptr, QStringLiteral("正在打印..."), true);
    const bool sent = printer.run([&] {
        printer.beginJob(QStringLiteral("第一页"));
        printer.text(0, 0, QStringLiteral("甲"));
        work.cancel();
        workProgress(1, 2);
        printer.text(0, 300, QStringLiteral("乙"));
    });
    // A cancelled print ends like a failure, with the job killed and never ended, but no box is
    // shown.
    QVERIFY(!sent);
    QVERIFY(!printer.hasJob());
    QVERIFY(job->killed);
    QVERIFY(!job->ended);
    QVERIFY2(answerer.allAnswered(), qPrintable(answerer.failure()));
    QVERIFY(answerer.seen().isEmpty());
}

TV_REGISTER_TEST(DocPrinterTest)
#include "tst_docprinter.moc"
