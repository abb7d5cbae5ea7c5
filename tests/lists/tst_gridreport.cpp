/*
 * Drives the grid report printer against pages that record every text and rule instead of printing
 * them, and checks the layout it produces. It covers the orientation chosen from the column
 * widths, rows per page, the heading and page number on each page, cell placement, the summary
 * line, and what happens with too-wide grids, printer errors and cancellation. Each test fills a
 * fresh GridTestDb and opens it into a Recordset. It then calls drawGridReport, printReportJob or
 * PrintGridReport with a RecordingPage whose RecordedJob it inspects afterwards. init and cleanup
 * set and clear the process-wide program folder, fixed clock and LongWork hook around each test so
 * that none of them carries into the next.
 */
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "gridtestdb.h"
#include "grid/gridcmd.h"
#include "grid/gridreport.h"
#include "platform/clock.h"
#include "platform/longwork.h"
#include "platform/pdfpage.h"
#include "platform/profile.h"
#include "platform/recordingpage.h"
#include "platform/textmetrics.h"
#include "shell/appstate.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <algorithm>
#include <QTest>
#include <cmath>

using namespace tv;

// Registers ReportOutcome with Qt's metatype system so it can be a data column in orientation_data
// and be read back with QFETCH.
Q_DECLARE_METATYPE(tv::ReportOutcome)

namespace {

// Four visible columns of 5600 twips in all (1200 + 1500 + 1500 + 1400). The format strings of the
// last two render 1234.5 as "1234.50" and dates as yyyy-mm-dd, as cellsAndPositions checks.
QList<DataGridColumn> reportColumns()
{
    return {{"编号", "sgbh", "", true, 1200, 0},
            {"姓名", "xm", "", true, 1500, 0},
            {"直接损失", "zjss", "0.00", true, 1500, 3},
            {"日期", "sgsj", "yyyy-mm-dd", true, 1400, 3}};
}

double even(double v) { return std::nearbyint(v); }   // the test runs in round-to-even mode

// Counts exact matches rather than stopping at the first one, so a caption printed twice on one
// page fails the comparisons against 1.
int textsOnPage(const RecordedPage &p, const QString &text)
{
    int n = 0;
    for (const PrintedText &t : p.texts)
        n += t.text == text;
    return n;
}

// Returns the first match or null. The pointer points into p.texts and stays valid only while that
// page's list is unchanged.
const PrintedText *findText(const RecordedPage &p, const QString &text)
{
    for (const PrintedText &t : p.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

// A printer that fails after a number of texts.
class FailingPage : public RecordingPage {
public:
    // failAfter is how many texts pass through before a call throws; with 100, the 101st text
    // raises PrintError.
    FailingPage(std::shared_ptr<RecordedJob> job, int failAfter)
        : RecordingPage("fail", std::move(job)), m_left(failAfter)
    {
    }

protected:
    void deviceText(qreal x, qreal y, const QString &line) override
    {
        // Decrements before the check and throws before forwarding, so the failing text is never
        // recorded on the page.
        if (--m_left < 0)
            throw PrintError("paper jam");
        RecordingPage::deviceText(x, y, line);
    }

private:
    int m_left;
};

} // namespace

class GridReportTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void orientation_data();
    void orientation();
    void rowsPerPage_data();
    void rowsPerPage();
    void rowsInsideThePaper_data();
    void rowsInsideThePaper();
    void headingOnEveryPage();
    void cellsAndPositions();
    void hiddenAndNarrowColumns();
    void summary_data();
    void summary();
    void summaryOfNegativeColumn();
    void summaryNeedsColumnAndKind_data();
    void summaryNeedsColumnAndKind();
    void callerRecordsetUnchanged();
    void confirmationAndTooWide();
    void printerFailureAbandonsJob();
    void cancelAbandonsJob();
    void progressOfLongReport();

private:
    // Made in init and deleted in cleanup, so each test starts with an empty temporary folder and
    // a fresh database.
    QTemporaryDir *m_dir = nullptr;
    tvtest::GridTestDb *m_db = nullptr;
};

void GridReportTest::init()
{
    m_dir = new QTemporaryDir;
    setProgramFolder(m_dir->path());
    // Fixing the clock makes the date text printed on continuation pages predictable for
    // headingOnEveryPage.
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    m_db = new tvtest::GridTestDb;
}

void GridReportTest::cleanup()
{
    // Clears the hook that cancelAbandonsJob and progressOfLongReport install; if left in place,
    // it would cancel jobs or compare values inside later tests.
    LongWork::setTestHook({});
    delete m_db;
    Clock::reset();
    setProgramFolder(QString());
    delete m_dir;
}

// odx 1 selects the 11904-twip paper and 0 the 21698-twip one (see paperWidth below). On the
// narrow paper, 10904 (the paper width less 1000) still fits upright, one twip more turns the
// page, and landscape takes up to 14842. The wide paper fits up to 20698 upright and is never
// turned, so 20699 is too wide.
void GridReportTest::orientation_data()
{
    QTest::addColumn<int>("odx");
    QTest::addColumn<double>("total");
    QTest::addColumn<ReportOutcome>("outcome");
    QTest::addColumn<int>("orientation");
    const int up = int(PageOrientation::Portrait), turned = int(PageOrientation::Landscape);
    QTest::newRow("narrow fits upright") << 1 << 10904.0 << ReportOutcome::Printed << up;
    QTest::newRow("narrow one twip more turns") << 1 << 10905.0 << ReportOutcome::Printed << turned;
    QTest::newRow("narrow turned at most") << 1 << 14842.0 << ReportOutcome::Printed << turned;
    QTest::newRow("narrow too wide") << 1 << 14843.0 << ReportOutcome::TooWide << 0;
    QTest::newRow("wide upright") << 0 << 20698.0 << ReportOutcome::Printed << up;
    QTest::newRow("wide never turns") << 0 << 20699.0 << ReportOutcome::TooWide << 0;
}

void GridReportTest::orientation()
{
    QFETCH(int, odx);
    QFETCH(double, total);
    QFETCH(ReportOutcome, outcome);
    QFETCH(int, orientation);
    m_db->addRows({{"1", "a"}});
    Recordset rs;
    m_db->open(rs);
    // A visible column of 100 twips is not printed but still counts in the width.
    QList<DataGridColumn> cols{{"编号", "sgbh", "", true, total - 100, 0},
                               {"窄", "xm", "", true, 100, 0}};
    ReportSettings s;
    s.odx = odx;
    auto job = std::make_shared<RecordedJob>();
    RecordingPage page("r", job);
    QCOMPARE(drawGridReport(page, rs, cols, "标题", s), outcome);
    if (outcome == ReportOutcome::TooWide) {
        QVERIFY(job->pages.isEmpty());
        return;
    }
    QCOMPARE(job->pages.size(), 1);
    QCOMPARE(int(job->pages[0].orientation), orientation);
    // The paper's short side: the page width when upright, the page height when turned.
    const double paperWidth = odx == 0 ? 21698 : 11904;
    QCOMPARE(orientation == int(PageOrientation::Portrait) ? job->pages[0].width
                                                           : job->pages[0].height,
             paperWidth);
    // The 100-twip column's caption is absent, even though its width is what pushed the total past
    // each limit.
    QCOMPARE(findText(job->pages[0], "窄"), nullptr);
}

void GridReportTest::rowsPerPage_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("perPage");
    // Upright pages hold 45 rows, so a 46th row spills onto page 2. The 12000-twip column turns
    // the default narrow paper, whose pages hold 32 rows, so 70 rows split into 32, 32 and 6.
    QTest::newRow("45 fill an upright page") << 5600.0 << 45 << QList<int>{45};
    QTest::newRow("the 46th starts page 2") << 5600.0 << 46 << QList<int>{45, 1};
    QTest::newRow("turned narrow page holds 32") << 12000.0 << 70 << QList<int>{32, 32, 6};
}

void GridReportTest::rowsPerPage()
{
    QFETCH(double, total);
    QFETCH(int, rows);
    QFETCH(QList<int>, perPage);
    QList<QVariantList> data;
    for (int i = 0; i < rows; ++i)
        data.append({QString("r%1").arg(i), "x"});
    m_db->addRows(data);
    Recordset rs;
    m_db->open(rs);
    QList<DataGridColumn> cols{{"编号", "sgbh", "", true, total, 0}};
    auto job = std::make_shared<RecordedJob>();
    RecordingPage page("r", job);
    QCOMPARE(drawGridReport(page, rs, cols, "标题", ReportSettings{}), ReportOutcome::Printed);
    QVERIFY(job->ended);
    QCOMPARE(job->pages.size(), perPage.size());
    for (int p = 0; p < perPage.size(); ++p) {
        int cells = 0;
        // Data cells are the texts "r0", "r1" and so on; the caption, title and "P.n" do not start
        // with 'r', so this counts the rows drawn on the page.
        for (const PrintedText &t : job->pages[p].texts)
            cells += t.text.startsWith('r');
        QCOMPARE(cells, perPage[p]);
    }
}

void GridReportTest::rowsInsideThePaper_data()
{
    QTest::addColumn<int>("odx");
    QTest::addColumn<double>("total");   // 5600: upright, 12000: turned on the narrow paper
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("rows");
    // Top margins from 0 to 300 twips, with 321 rows for each paper and orientation, so each case
    // spans several page breaks.
    for (const int top : {0, 100, 200, 300}) {
        QTest::addRow("narrow upright, top %d", top) << 1 << 5600.0 << top << 321;
        QTest::addRow("narrow turned, top %d", top) << 1 << 12000.0 << top << 321;
        QTest::addRow("wide, top %d", top) << 0 << 15000.0 << top << 321;
    }
    // The last page full of rows: the summary has no room left below them.
    QTest::newRow("turned, top 0, last page full") << 1 << 12000.0 << 0 << 340;
    QTest::newRow("upright, top 0, last page full") << 1 << 5600.0 << 0 << 329;
    QTest::newRow("upright, top 500, last page full") << 1 << 5600.0 << 500 << 90;
}

// Whatever the top margin (the setup takes 0 and up), every row of every
// page, its rules and its text, lies on the paper, every record is printed
// once, and so is the summary.
void GridReportTest::rowsInsideThePaper()
{
    QFETCH(int, odx);
    QFETCH(double, total);
    QFETCH(int, top);
    QFETCH(int, rows);
    m_db->addNumberedRows(rows);
    Recordset rs;
    m_db->open(rs);
    ReportSettings s;
    s.odx = odx;
    s.top = top;
    // sumEnd 0, with column 1 and skCount, adds a count summary of the single column, labelled
    // "编号总计行：" and counted below.
    s.sumEnd = 0;
    s.sumName = 1;
    s.sumValue = skCount;
    auto job = std::make_shared<RecordedJob>();
    RecordingPage page("r", job);
    QCOMPARE(drawGridReport(page, rs, {{"编号", "sgbh", "", true, total, 0}}, "标题", s),
             ReportOutcome::Printed);
    // Maps each 9-pt text (the row cells' size) to how often it appears; the keys must be the
    // numbers 0 to rows-1 written by addNumberedRows.
    QMap<QString, int> printed;
    int summaries = 0;
    QStringList outside;
    for (int p = 0; p < job->pages.size(); ++p) {
        const RecordedPage &pg = job->pages[p];
        for (const PrintedSegment &sg : pg.segments)
            if (std::max(sg.y1, sg.y2) > pg.height)
                outside << QString("page %1: rule at %2 of %3").arg(p + 1).arg(std::max(sg.y1, sg.y2)).arg(pg.height);
        for (const PrintedText &t : pg.texts) {
            // A text reaches from its y down by the line height of its size, and that bottom must
            // stay within the page height.
            if (t.y + lineHeightTwips(t.size) > pg.height)
                outside << QString("page %1: \"%2\" down to %3 of %4")
                               .arg(p + 1).arg(t.text).arg(t.y + lineHeightTwips(t.size)).arg(pg.height);
            if (t.size == 9)
                ++printed[t.text];
            summaries += t.text == QStringLiteral("编号总计行：");
        }
    }
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join('\n')));
    // Equal counts plus each number appearing exactly once show that no row is dropped or repeated
    // at a page break.
    QCOMPARE(printed.size(), rows);
    for (int i = 0; i < rows; ++i)
        QVERIFY2(printed.value(QString::number(i)) == 1, qPrintable(QString::number(i)));
    // One summary in total, including the cases where the rows fill the last page.
    QCOMPARE(summaries, 1);
}

// 100 rows at 45 per upright page make three pages of 45, 45 and 10.
void GridReportTest::headingOnEveryPage()
{
    m_db->addNumberedRows(100);
    Recordset rs;
    m_db->open(rs);
    ReportSettings s;
    s.label1 = "副标题文字";
    auto job = std::make_shared<RecordedJob>();
    RecordingPage page("r", job);
    drawGridReport(page, rs, reportColumns(), "交通事故一览表", s);
    QCOMPARE(job->pages.size(), 3);
    // T is the table width; the table starts at the 500-twip left edge, so its right edge is 500 +
    // T = 6100.
    const double T = 1200 + 1500 + 1500 + 1400;
    for (int p = 0; p < 3; ++p) {
        const RecordedPage &pg = job->pages[p];
        QCOMPARE(textsOnPage(pg, "交通事故一览表"), 1);
        for (const QString &caption : QStringList{"编号", "姓名", "直接损失", "日期"})
            QCOMPARE(textsOnPage(pg, caption), 1);
        // The label1 subtitle is printed only on the first page, while the clock's date is printed
        // only on the pages after it.
        QCOMPARE(textsOnPage(pg, "副标题文字"), p == 0 ? 1 : 0);
        QCOMPARE(textsOnPage(pg, "2024-3-5"), p == 0 ? 0 : 1);
        const QString pageNo = QString("P.%1").arg(p + 1);
        const PrintedText *no = findText(pg, pageNo);
        QVERIFY(no);
        // The page number is right-aligned to the table's right edge: for "P.1" x is 6100 minus
        // its rounded width at 10 pt, and y is 1200.
        QCOMPARE(no->x, 500 + T - even(lineWidthTwips(pageNo, 10)));
        QCOMPARE(no->y, 1200.0);
        QCOMPARE(no->family, QString("Arial"));
        // The header box's top line spans the whole width.
        bool top = false;
        for (const PrintedSegment &sg : pg.segments)
            top = top || (sg.x1 == 500 && sg.y1 == 1500 && sg.x2 == 500 + T && sg.y2 == 1500);
        QVERIFY(top);
        QVERIFY(std::all_of(pg.segments.begin(), pg.segments.end(),
                            [](const PrintedSegment &sg) { return sg.width == 2; }));
    }
    const PrintedText *title = findText(job->pages[0], "交通事故一览表");
    // The title is centred over the table: x is 500 + 2800 minus half its 18-pt width rounded, and
    // y is 500.
    QCOMPARE(title->x, 500 + T / 2 - even(lineWidthTwips("交通事故一览表", 18) / 2));
    QCOMPARE(title->y, 500.0);
    QCOMPARE(title->size, 18.0);
    QVERIFY(title->bold);
    QCOMPARE(title->family, QString("华康简魏碑"));
}

// One row whose name is far wider than its 1500-twip column, an empty third value, an amount and a
// date.
void GridReportTest::cellsAndPositions()
{
    m_db->addRows({{"1", "一个很长很长很长的名字", QVariant(), 1234.5, "2004-5-6"}});
    Recordset rs;
    m_db->open(rs);
    auto job = std::make_shared<RecordedJob>();
    RecordingPage page("r", job);
    drawGridReport(page, rs, reportColumns(), "T", ReportSettings{});
    const RecordedPage &pg = job->pages[0];
    // Text: left edge + 50, not cut; numbers and dates right-aligned in the small font.
    const PrintedText *name = findText(pg, "一个很长很长很长的名字");
    QVERIFY(name);
    QCOMPARE(name->x, 500 + 1200 + 50.0);
    // The first data row spans y 2100 to 2400. Text is centred in it by going 150 down (half of
    // the 300-twip row) and then up by half the 9-pt line height.
    QCOMPARE(name->y, 2100 + 150 - even(lineHeightTwips(9) / 2));
    QCOMPARE(name->family, QString("宋体"));
    const PrintedText *amount = findText(pg, "1234.50");
    QVERIFY(amount);
    // The amount is right-aligned in the third column: its right edge is 500 + 1200 + 1500 + 1500
    // = 4700, less the 8-pt text width plus a 50-twip pad, rounded together.
    QCOMPARE(amount->x, 500 + 1200 + 1500 + 1500 - even(lineWidthTwips("1234.50", 8) + 50));
    QCOMPARE(amount->family, QString("Arial"));
    QCOMPARE(amount->size, 8.0);
    // The date format pads the month and day to two digits.
    QVERIFY(findText(pg, "2004-05-06"));
    // The first row's bottom line runs to the last right edge.
    bool bottom = false;
    for (const PrintedSegment &sg : pg.segments)
        bottom = bottom || (sg.x1 == 500 && sg.y1 == 2400 && sg.x2 == 500 + 5600 && sg.y2 == 2400);
    QVERIFY(bottom);
}

void GridReportTest::hiddenAndNarrowColumns()
{
    m_db->addRows({{"1", "甲", 3, 5.0}});
    Recordset rs;
    m_db->open(rs);
    QList<DataGridColumn> cols = reportColumns();
    // Hiding 姓名 removes its 1500 twips from the width, while the 80-twip 日期 column is not drawn
    // but still counts, so the right edge for the page number is 500 + 1200 + 1500 + 80.
    cols[1].Visible = false;
    cols[3].Width = 80;
    auto job = std::make_shared<RecordedJob>();
    RecordingPage page("r", job);
    drawGridReport(page, rs, cols, "T", ReportSettings{});
    const RecordedPage &pg = job->pages[0];
    QCOMPARE(findText(pg, "甲"), nullptr);
    QCOMPARE(findText(pg, "姓名"), nullptr);
    QCOMPARE(findText(pg, "日期"), nullptr);
    // The 80-twip column still widens the page-number position.
    const PrintedText *no = findText(pg, "P.1");
    QCOMPARE(no->x, 500 + 1200 + 1500 + 80 - even(lineWidthTwips("P.1", 10)));
}

// The label is the column caption followed by the kind's word. For the values 10, empty and 20:
// the sum is 30, the count is 2 (non-empty values), the max is 20 and the min is 10. The average
// is 30 / 3 = 10 because the empty row still counts in the divisor.
void GridReportTest::summary_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::newRow("sum") << int(skSum) << "直接损失合计：" << "30.00";
    QTest::newRow("count") << int(skCount) << "直接损失总计行：" << "2";
    QTest::newRow("max") << int(skMax) << "直接损失最大值：" << "20.00";
    QTest::newRow("min") << int(skMin) << "直接损失最小值：" << "10.00";
    QTest::newRow("average over every row") << int(skAverage) << "直接损失平均值：" << "10.00";
}

void GridReportTest::summary()
{
    QFETCH(int, kind);
    QFETCH(QString, label);
    QFETCH(QString, value);
    // The fourth values fill the 直接损失 column (zjss), as cellsAndPositions shows with 1234.5.
    m_db->addRows({{"1", "a", 0, 10}, {"2", "b", 0, QVariant()}, {"3", "c", 0, 20}});
    Recordset rs;
    m_db->open(rs);
    QList<DataGridColumn> cols = reportColumns();
    cols[2].Visible = false;   // a hidden summary column is still summarised
    ReportSettings s;
    s.sumEnd = 0;
    // sumName counts columns from 1, so 3 selects 直接损失, the column hidden above.
    s.sumName = 3;
    s.sumValue = kind;
    auto job = std::make_shared<RecordedJob>();
    RecordingPage page("r", job);
    drawGridReport(page, rs, cols, "T", s);
    const RecordedPage &pg = job->pages.last();
    const PrintedText *l = findText(pg, label);
    QVERIFY(l);
    // b is the top of the summary row, right below three 300-twip data rows: 2100 + 900 = 3000.
    const double b = 2100 + 3 * 300;
    QCOMPARE(l->x, 550.0);
    // The label starts at 550 (the left edge plus 50) and is centred in its row like a cell, but
    // in 9.4-pt type.
    QCOMPARE(l->y, b + 150 - even(lineHeightTwips(9.4) / 2));
    const PrintedText *v = nullptr;
    for (const PrintedText &t : pg.texts)
        if (t.text == value && t.size == 10)
            v = &t;
    QVERIFY2(v, qPrintable(value));
    QCOMPARE(v->x, 550 + even(lineWidthTwips(label, 9.4)));
    QCOMPARE(v->family, QString("Arial"));
}

void GridReportTest::summaryOfNegativeColumn()
{
    // An empty first value does not make 0 the maximum of negative numbers.
    m_db->addRows({{"1", "a", 0, QVariant()}, {"2", "b", 0, -5}, {"3", "c", 0, -2}});
    Recordset rs;
    m_db->open(rs);
    ReportSettings s;
    s.sumEnd = 0;
    s.sumName = 3;
    s.sumValue = skMax;
    auto job = std::make_shared<RecordedJob>();
    RecordingPage page("r", job);
    drawGridReport(page, rs, reportColumns(), "T", s);
    // With the empty first row skipped, the maximum of -5 and -2 is -2.00.
    QVERIFY(findText(job->pages.last(), "-2.00"));
}

// Each row disables the summary in one way: sumEnd not 0, kind 0, or a column number outside 1 to
// 4.
void GridReportTest::summaryNeedsColumnAndKind_data()
{
    QTest::addColumn<int>("sumEnd");
    QTest::addColumn<int>("sumName");
    QTest::addColumn<int>("sumValue");
    QTest::newRow("sumEnd 1") << 1 << 3 << 1;
    QTest::newRow("no kind") << 0 << 3 << 0;
    QTest::newRow("column past the grid") << 0 << 5 << 1;
    QTest::newRow("no column") << 0 << 0 << 1;
}

void GridReportTest::summaryNeedsColumnAndKind()
{
    QFETCH(int, sumEnd);
    QFETCH(int, sumName);
    QFETCH(int, sumValue);
    m_db->addRows({{"1", "a", 0, 10}});
    Recordset rs;
    m_db->open(rs);
    ReportSettings s;
    s.sumEnd = sumEnd;
    s.sumName = sumName;
    s.sumValue = sumValue;
    auto job = std::make_shared<RecordedJob>();
    RecordingPage page("r", job);
    drawGridReport(page, rs, reportColumns(), "T", s);
    // With one data row ending at y 2400, a summary would put a text containing "：" at or below
    // that line.
    for (const PrintedText &t : job->pages[0].texts)
        QVERIFY2(!t.text.contains("：") && t.y < 2400, qPrintable(t.text));
}

void GridReportTest::callerRecordsetUnchanged()
{
    // The filter keeps the rows whose third value is above 1 (b, c, d), the descending sort orders
    // them d, c, b, and moveNext leaves the cursor on c.
    m_db->addRows({{"1", "a", 1}, {"2", "b", 2}, {"3", "c", 3}, {"4", "d", 4}});
    Recordset rs;
    m_db->open(rs);
    rs.setFilter("swrs > 1");
    rs.setSort("swrs DESC");
    rs.moveNext();
    auto job = std::make_shared<RecordedJob>();
    RecordingPage page("r", job);
    drawGridReport(page, rs, reportColumns(), "T", ReportSettings{});
    // After the report, the caller's current row, filter and sort are as they were before.
    QCOMPARE(rs.value("xm").toString(), QString("c"));
    QCOMPARE(rs.filter(), QString("swrs > 1"));
    QCOMPARE(rs.sort(), QString("swrs DESC"));
    // Rows in the caller's filter and sort order.
    QStringList names;
    // The single lowercase letters are the 姓名 cells.
    for (const PrintedText &t : job->pages[0].texts)
        if (t.text.size() == 1 && t.text[0].isLower())
            names << t.text;
    QCOMPARE(names, QStringList({"d", "c", "b"}));
}

// PrintGridReport asks for confirmation before printing, and MessageBoxAnswerer supplies the
// queued answers. No records no job; Yes records one finished job.
void GridReportTest::confirmationAndTooWide()
{
    m_db->addRows({{"1", "a"}});
    Recordset rs;
    m_db->open(rs);
    DataGrid grid;
    grid.setDesignedColumns(reportColumns());
    grid.setDataSource(&rs);
    PrintRecorder recorder;
    {
        tvtest::MessageBoxAnswerer a;
        a.answer(QMessageBox::No);
        PrintGridReport(rs, grid, "T", "Frmvxlmcx");
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text, QString("请检查打印机是否接电与装纸,开始打印吗？"));
        QCOMPARE(recorder.jobs().size(), 0);
    }
    {
        tvtest::MessageBoxAnswerer a;
        a.answer(QMessageBox::Yes);
        PrintGridReport(rs, grid, "T", "Frmvxlmcx");
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(recorder.jobs().size(), 1);
        QVERIFY(recorder.jobs()[0].ended);
    }
    // Column 1 at 20000 twips makes the total 24100, past both paper limits seen in orientation,
    // so after Yes only the warning (answered with Ok) appears and no second job is recorded.
    grid.setColumnWidthTwips(1, 20000);
    {
        tvtest::MessageBoxAnswerer a;
        a.answer(QMessageBox::Yes);
        a.answer(QMessageBox::Ok);
        PrintGridReport(rs, grid, "T", "Frmvxlmcx");
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text, QString("纸张宽度不够，请调整列表网格中列的宽度或更改打印设置！"));
        QCOMPARE(a.last().icon, QMessageBox::Warning);
        QCOMPARE(recorder.jobs().size(), 1);
    }
}

// 60 rows of four cells give far more than 100 texts, so the page throws partway through page 1.
void GridReportTest::printerFailureAbandonsJob()
{
    m_db->addNumberedRows(60);
    Recordset rs;
    m_db->open(rs);
    auto job = std::make_shared<RecordedJob>();
    FailingPage page(job, 100);
    tvtest::MessageBoxAnswerer a;
    a.answer(QMessageBox::Ok);
    printReportJob(page, rs, reportColumns(), "T", "Frmvxlmcx");
    QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
    // printReportJob shows the PrintError text in a message box and kills the job instead of
    // ending it.
    QVERIFY(a.last().text.contains("paper jam"));
    QVERIFY(page.isKilled());
    QVERIFY(job->killed);
    QVERIFY(!job->ended);
}

void GridReportTest::cancelAbandonsJob()
{
    m_db->addNumberedRows(200);
    Recordset rs;
    m_db->open(rs);
    // 取消 pressed once 60 rows (past the first page) are drawn.
    LongWork::setTestHook([](LongWork &w) {
        if (w.done() >= 60)
            w.cancel();
    });
    // No answers are queued; seen() being empty below shows that no message box was opened for
    // either cancel.
    tvtest::MessageBoxAnswerer quiet;
    {
        auto job = std::make_shared<RecordedJob>();
        RecordingPage page("r", job);
        printReportJob(page, rs, reportColumns(), "T", "Frmvxlmcx");
        QVERIFY(page.isKilled());
        QVERIFY(job->killed);
        QVERIFY(!job->ended);
    }
    QTemporaryDir pdfFolder;
    {
        PdfPage page(pdfFolder.path(), "T");
        printReportJob(page, rs, reportColumns(), "T", "Frmvxlmcx");
        QVERIFY(page.isStarted());
        QVERIFY(page.isKilled());
    }
    // A cancelled PDF job leaves no file in its folder.
    QVERIFY(QDir(pdfFolder.path()).entryList(QDir::Files).isEmpty());
    // Nothing is said about a cancel.
    QVERIFY2(quiet.allAnswered(), qPrintable(quiet.failure()));
    QVERIFY(quiet.seen().isEmpty());
    // The caller's recordset is untouched.
    QCOMPARE(rs.value("sgbh").toString(), QString("0"));
}

// 200 rows at 45 per page make five pages (4 × 45 = 180, then 20).
void GridReportTest::progressOfLongReport()
{
    m_db->addNumberedRows(200);
    Recordset rs;
    m_db->open(rs);
    QStringList steps;
    QList<qint64> done;
    // A failing QCOMPARE here returns only from the lambda, and Qt Test still records the failure.
    // done is sampled only while a total is set.
    LongWork::setTestHook([&](LongWork &w) {
        QCOMPARE(w.heading(), QString("正在打印报表《T》..."));
        // Consecutive repeats of a label are skipped, so steps holds one entry per page.
        if (!w.label().isEmpty() && (steps.isEmpty() || steps.last() != w.label()))
            steps << w.label();
        if (w.total() > 0) {
            QCOMPARE(w.total(), 200);
            done << w.done();
        }
    });
    auto job = std::make_shared<RecordedJob>();
    RecordingPage page("r", job);
    printReportJob(page, rs, reportColumns(), "T", "Frmvxlmcx");
    QVERIFY(job->ended);
    QCOMPARE(job->pages.size(), 5);
    QCOMPARE(steps, QStringList({"第 1 页", "第 2 页", "第 3 页", "第 4 页", "第 5 页"}));
    QVERIFY(std::is_sorted(done.begin(), done.end()));
    // Progress counts rows, from 1 up to all 200, and never goes back.
    QCOMPARE(done.first(), 1);
    QCOMPARE(done.last(), 200);
}

TV_REGISTER_TEST(GridReportTest)
#include "tst_gridreport.moc"
