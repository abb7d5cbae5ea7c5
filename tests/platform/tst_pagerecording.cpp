// The page itself, seen through the recording back end: where texts and
// segments land, the current position, page breaks, the end and the abort
// of a job, orientation, and the routing of jobs to a recorder.
#include "common/testregistry.h"
#include "platform/printjob.h"
#include "platform/recordingpage.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tv;

// Each test builds a RecordedJob, hands it to a RecordingPage that fills it, and then reads back
// what the page stored, so every check is on the recorded job rather than on real output.
class PageRecordingTest : public QObject {
    Q_OBJECT
private slots:
    void itemsAtTheirPositions();
    void currentPosition();
    void pageBreaks_data();
    void pageBreaks();
    void orientation_data();
    void orientation();
    void orientationChangesFromNextPage();
    void recorderReceivesJobs();
};

void PageRecordingTest::itemsAtTheirPositions()
{
    // The job is shared, so it still holds the recorded pages after the page object stops using
    // it.
    auto job = std::make_shared<RecordedJob>();
    RecordingPage page(QStringLiteral("登记表"), job);

    page.setFont(QStringLiteral("黑体"), 18, true);
    const QString title = QStringLiteral("交通事故立案登记表");
    // The title is centred on x 5952: half the measured width, rounded to whole twips, is
    // subtracted. For nine characters at this font that is 5952 - 1620 = 4332.
    const qreal titleX = 5952 - qRound(page.textWidth(title) / 2);
    page.printText(titleX, 1200, title);
    page.setFont(QStringLiteral("仿宋_GB2312"), 10.5, false);
    // printText without coordinates prints at the current position, which is why texts[1] lands at
    // exactly 1800, 2000.
    page.setCurrentPosition(1800, 2000);
    page.printText(QStringLiteral("张三"));
    page.drawLine(1500, 1900, 10400, 1900);
    // The draw width applies only to later segments, so the first segment keeps width 1 and only
    // the second has width 2.
    page.setDrawWidth(2);
    page.drawLine(1500, 1900, 1500, 2400);
    // The checks below read the job only after endDoc, which leaves the job marked ended but not
    // killed, with its one page among the recorded pages.
    page.endDoc();

    QVERIFY(job->ended);
    QVERIFY(!job->killed);
    QCOMPARE(job->name, QStringLiteral("登记表"));
    QCOMPARE(job->pages.size(), 1);
    const RecordedPage &p = job->pages.first();
    QCOMPARE(p.texts.size(), 2);
    // 9 characters of 360 twips: half width 1620.
    QCOMPARE(p.texts[0].x, 5952.0 - 1620);
    QCOMPARE(p.texts[0].y, 1200.0);
    QCOMPARE(p.texts[0].family, QStringLiteral("黑体"));
    QCOMPARE(p.texts[0].size, 18.0);
    QCOMPARE(p.texts[0].bold, true);
    QCOMPARE(p.texts[0].text, title);
    QCOMPARE(p.texts[1].x, 1800.0);
    QCOMPARE(p.texts[1].y, 2000.0);
    QCOMPARE(p.texts[1].family, QStringLiteral("仿宋_GB2312"));
    QCOMPARE(p.texts[1].size, 10.5);
    QCOMPARE(p.texts[1].bold, false);
    QCOMPARE(p.segments.size(), 2);
    QCOMPARE(p.segments[0].x1, 1500.0);
    QCOMPARE(p.segments[0].y1, 1900.0);
    QCOMPARE(p.segments[0].x2, 10400.0);
    QCOMPARE(p.segments[0].y2, 1900.0);
    QCOMPARE(p.segments[0].width, 1);
    QCOMPARE(p.segments[1].y2, 2400.0);
    QCOMPARE(p.segments[1].width, 2);
}

void PageRecordingTest::currentPosition()
{
    auto job = std::make_shared<RecordedJob>();
    RecordingPage page(QStringLiteral("position"), job);
    page.setFont(QStringLiteral("宋体"), 10, false);

    // After a text: back to the left edge, one line lower per line.
    page.printText(1000, 2000, QStringLiteral("ab"));
    QCOMPARE(page.currentX(), 0.0);
    // At size 10 one line moves the position 200 down: 2000 + 200 = 2200, and x goes back to 0
    // rather than past the text.
    QCOMPARE(page.currentY(), 2200.0);

    // A text with line breaks prints each line at the same x.
    page.printText(700, 3000, QStringLiteral("第一行\r\n\r\n3rd"));
    QCOMPARE(page.currentX(), 0.0);
    // The three lines start at 3000 and take 200 each, so the position ends at 3000 + 3 × 200 =
    // 3600.
    QCOMPARE(page.currentY(), 3600.0);
    const QList<PrintedText> &texts = job->pages.first().texts;
    QCOMPARE(texts.size(), 3); // the empty middle line draws nothing
    QCOMPARE(texts[1].text, QStringLiteral("第一行"));
    QCOMPARE(texts[1].x, 700.0);
    QCOMPARE(texts[1].y, 3000.0);
    QCOMPARE(texts[2].text, QStringLiteral("3rd"));
    QCOMPARE(texts[2].x, 700.0);
    // The third line sits at 3000 + 2 × 200 = 3400, so the empty middle line still takes its
    // height although it records no text.
    QCOMPARE(texts[2].y, 3400.0);

    // A segment leaves the position at its end point.
    page.drawLine(100, 200, 300, 400);
    QCOMPARE(page.currentX(), 300.0);
    QCOMPARE(page.currentY(), 400.0);

    // A new page starts at the corner.
    page.newPage();
    QCOMPARE(page.currentX(), 0.0);
    QCOMPARE(page.currentY(), 0.0);
}

// Operations: T prints a text, L draws a segment, N starts a new page,
// E ends the document, K kills it.
void PageRecordingTest::pageBreaks_data()
{
    // Each row runs a string of operations and then describes the job left behind once the page
    // object is gone.
    QTest::addColumn<QString>("ops");
    QTest::addColumn<QList<int>>("itemsPerPage"); // texts + segments of each page sent
    QTest::addColumn<bool>("ended");
    QTest::addColumn<bool>("killed");
    QTest::addColumn<QList<int>>("pageNumbers"); // page() at each T

    QTest::newRow("one page") << "TLE" << QList<int>{2} << true << false << QList<int>{1};
    QTest::newRow("two pages") << "TNTLE" << QList<int>{1, 2} << true << false << QList<int>{1, 2};
    QTest::newRow("new page then end sends no empty page")
        << "TNE" << QList<int>{1} << true << false << QList<int>{1};
    // The final N opens a fourth page, but E sends only pages that were reached by output, so just
    // three one-item pages are recorded.
    QTest::newRow("three pages, last break unused")
        << "TNTNTNE" << QList<int>{1, 1, 1} << true << false << QList<int>{1, 2, 3};
    // A page left empty between two pages with output is still sent, with 0 items, and the second
    // text reports page 3.
    QTest::newRow("two breaks leave an empty page between")
        << "TNNTE" << QList<int>{1, 0, 1} << true << false << QList<int>{1, 3};
    // With no output the job never starts: nothing is recorded, and even endDoc leaves ended
    // false.
    QTest::newRow("nothing printed sends no job") << "E" << QList<int>{} << false << false << QList<int>{};
    QTest::newRow("kill after output") << "TLK" << QList<int>{2} << false << true << QList<int>{1};
    // After K, T and N are not recorded and page() stays 1, so the later texts all see page 1.
    QTest::newRow("nothing after kill") << "TKTNTE" << QList<int>{1} << false << true << QList<int>{1, 1, 1};
    // After E the later T still reports page 1, and neither it nor the segment reaches the job.
    QTest::newRow("nothing after end") << "TETLNE" << QList<int>{1} << true << false << QList<int>{1, 1};
}

void PageRecordingTest::pageBreaks()
{
    QFETCH(QString, ops);
    QFETCH(QList<int>, itemsPerPage);
    QFETCH(bool, ended);
    QFETCH(bool, killed);
    QFETCH(QList<int>, pageNumbers);

    auto job = std::make_shared<RecordedJob>();
    {
        RecordingPage page(QStringLiteral("breaks"), job);
        QList<int> seen;
        for (QChar op : ops) {
            switch (op.unicode()) {
            case 'T':
                // The number is read before printing, so it is the page the text lands on.
                seen << page.page();
                page.printText(1000, 1000, QStringLiteral("P.%1").arg(page.page()));
                break;
            case 'L': page.drawLine(0, 0, 100, 0); break;
            case 'N': page.newPage(); break;
            case 'E': page.endDoc(); break;
            case 'K': page.killDoc(); break;
            }
        }
        QCOMPARE(seen, pageNumbers);
        // A page counts as started exactly when some page is recorded, which is why the "E" row
        // expects false.
        QCOMPARE(page.isStarted(), !itemsPerPage.isEmpty());
    }

    QList<int> items;
    // Empty pages still get an entry here, giving the 0 in the "two breaks" row.
    for (const RecordedPage &p : job->pages)
        items << p.texts.size() + p.segments.size();
    QCOMPARE(items, itemsPerPage);
    QCOMPARE(job->ended, ended);
    QCOMPARE(job->killed, killed);
}

void PageRecordingTest::orientation_data()
{
    QTest::addColumn<qreal>("paperWidth");
    QTest::addColumn<qreal>("paperHeight");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<qreal>("pageWidth");
    QTest::addColumn<qreal>("pageHeight");

    // In rows with orientation 2 the page width and height are swapped, while rows with 1 keep the
    // paper's own dimensions.
    QTest::newRow("narrow upright") << 11904.0 << 15842.0 << 1 << 11904.0 << 15842.0;
    QTest::newRow("narrow turned") << 11904.0 << 15842.0 << 2 << 15842.0 << 11904.0;
    QTest::newRow("wide upright") << 21698.0 << 15842.0 << 1 << 21698.0 << 15842.0;
    QTest::newRow("wide turned") << 21698.0 << 15842.0 << 2 << 15842.0 << 21698.0;
    // A paper width of 0 skips setPaperSize, so the page keeps its default A4 size.
    QTest::newRow("a4 default") << 0.0 << 0.0 << 1 << kA4WidthTwips << kA4HeightTwips;
}

void PageRecordingTest::orientation()
{
    QFETCH(qreal, paperWidth);
    QFETCH(qreal, paperHeight);
    QFETCH(int, orientation);
    QFETCH(qreal, pageWidth);
    QFETCH(qreal, pageHeight);

    auto job = std::make_shared<RecordedJob>();
    RecordingPage page(QStringLiteral("paper"), job);
    if (paperWidth > 0)
        page.setPaperSize(paperWidth, paperHeight);
    page.setOrientation(static_cast<PageOrientation>(orientation));
    QCOMPARE(page.pageWidth(), pageWidth);
    QCOMPARE(page.pageHeight(), pageHeight);
    // The paper itself stays upright.
    QCOMPARE(qMin(page.paperWidth(), page.paperHeight()), qMin(pageWidth, pageHeight));
    QCOMPARE(page.paperWidth(), paperWidth > 0 ? paperWidth : kA4WidthTwips);

    page.printText(500, 500, QStringLiteral("P.1"));
    page.endDoc();
    QCOMPARE(job->pages.size(), 1);
    // Each recorded page carries the turned size and the orientation in effect when it was sent.
    QCOMPARE(job->pages[0].width, pageWidth);
    QCOMPARE(job->pages[0].height, pageHeight);
    QCOMPARE(int(job->pages[0].orientation), orientation);
}

void PageRecordingTest::orientationChangesFromNextPage()
{
    auto job = std::make_shared<RecordedJob>();
    RecordingPage page(QStringLiteral("paper"), job);
    page.setPaperSize(11904, 15842);
    page.printText(500, 500, QStringLiteral("1"));
    page.newPage();
    // The page was already broken before the orientation changed, so page 1 stays portrait at
    // 11904 wide. Page 2 is landscape, and its width becomes the paper height, 15842.
    page.setOrientation(PageOrientation::Landscape);
    page.printText(500, 500, QStringLiteral("2"));
    page.endDoc();

    QCOMPARE(job->pages.size(), 2);
    QCOMPARE(job->pages[0].orientation, PageOrientation::Portrait);
    QCOMPARE(job->pages[0].width, 11904.0);
    QCOMPARE(job->pages[1].orientation, PageOrientation::Landscape);
    QCOMPARE(job->pages[1].width, 15842.0);
}

void PageRecordingTest::recorderReceivesJobs()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The variable is saved here and restored at the end, so tests that run later see it
    // unchanged.
    const QByteArray savedTarget = qgetenv("TOLLVANE_PRINT_TO");
    qputenv("TOLLVANE_PRINT_TO", dir.path().toUtf8());

    {
        // Constructing a recorder makes it the current one, and while it exists pdfPrintFolder
        // reports no folder even though the variable is set.
        PrintRecorder recorder;
        QCOMPARE(PrintRecorder::current(), &recorder);
        QVERIFY(pdfPrintFolder().isEmpty());

        // A job that ends without output is not recorded: the list below holds only "second" and
        // "first".
        auto silent = openPrintJob(QStringLiteral("nothing printed"));
        silent->endDoc();

        auto first = openPrintJob(QStringLiteral("first"));
        auto second = openPrintJob(QStringLiteral("second"));
        // Jobs are kept in the order their output starts.
        second->printText(0, 0, QStringLiteral("b"));
        first->printText(0, 0, QStringLiteral("a"));
        second->endDoc();
        // Releasing the last reference to an open job records it as killed and not ended, as the
        // checks on jobs[1] show.
        first.reset(); // dropped while open: abandoned

        {
            // The inner recorder takes over as current and receives the nested job. When it is
            // destroyed, the outer recorder is current again and never sees "inner".
            PrintRecorder inner;
            auto nested = openPrintJob(QStringLiteral("inner"));
            nested->printText(0, 0, QStringLiteral("c"));
            nested->endDoc();
            QCOMPARE(inner.jobs().size(), 1);
        }
        QCOMPARE(PrintRecorder::current(), &recorder);

        const QList<RecordedJob> jobs = recorder.jobs();
        QCOMPARE(jobs.size(), 2);
        QCOMPARE(jobs[0].name, QStringLiteral("second"));
        QVERIFY(jobs[0].ended);
        QCOMPARE(jobs[0].pages.first().texts.first().text, QStringLiteral("b"));
        QCOMPARE(jobs[1].name, QStringLiteral("first"));
        QVERIFY(!jobs[1].ended);
        QVERIFY(jobs[1].killed);

        // clear empties the list while the recorder stays current.
        recorder.clear();
        QVERIFY(recorder.jobs().isEmpty());
    }

    // Without a recorder the job goes to the PDF folder again.
    QCOMPARE(PrintRecorder::current(), nullptr);
    // With no recorder left, the folder is read from the variable again.
    QCOMPARE(pdfPrintFolder(), dir.path());
    qputenv("TOLLVANE_PRINT_TO", savedTarget);
    // Setting the variable to an empty value would leave it defined, so it is removed when it held
    // nothing before.
    if (savedTarget.isEmpty())
        qunsetenv("TOLLVANE_PRINT_TO");
}

TV_REGISTER_TEST(PageRecordingTest)
#include "tst_pagerecording.moc"
