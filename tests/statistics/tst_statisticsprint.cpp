// The printout of the statistics windows on the recording page: the
// conditions page for every check-box state of each window, its typefaces
// and totals line, the two questions, a result without rows, a window
// without a result, and a printer failing on the conditions page.
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "statsenv.h"

#include "platform/recordingpage.h"
#include "statistics/conditionspage.h"
#include "statistics/statisticswindow.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tv;
using tvtest::StatsEnv;

namespace {

// The first of the two questions that the 打印 button asks. conditionsPage answers Yes and then No,
// and expects the texts in that order.
const QString kAskConditions = QStringLiteral("请检查打印机是否接电与装纸,开始统计条件打印吗？");
const QString kAskReport = QStringLiteral("请检查打印机是否接电与装纸,开始打印吗？");

// Turns each printed text into "text@x,y family/size", adding " bold" when the text is bold. Texts
// stay in print order, so a whole page can be compared as one list of strings, both position and
// typeface.
QStringList pageLines(const RecordedPage &page)
{
    QStringList lines;
    for (const PrintedText &t : page.texts)
        lines << QStringLiteral("%1@%2,%3 %4/%5%6")
                     .arg(t.text)
                     .arg(t.x)
                     .arg(t.y)
                     .arg(t.family)
                     .arg(t.size)
                     .arg(t.bold ? QStringLiteral(" bold") : QString());
    return lines;
}

// Builds one expected line in the format of pageLines and always adds " bold". For example,
// line("合计人次： 3人次", 500, 2500, "宋体/10") gives "合计人次： 3人次@500,2500 宋体/10 bold".
QString line(const QString &text, int x, int y, const char *font)
{
    return QStringLiteral("%1@%2,%3 %4 bold").arg(text).arg(x).arg(y).arg(QString::fromUtf8(font));
}

// The rows of a range: labels, then values.
QStringList rangeLines(const QString &kind, int y, const char *labelFont, const char *valueFont)
{
    // Any kind other than "dates" yields the number rows. The two labels (x 1500 and 4000) come
    // before the two values (x 2500 and 5000), because the page is expected to print them in that
    // order. The start date is expected as "2024-12-1", without padding the day.
    const bool dates = kind == QStringLiteral("dates");
    return {line(dates ? QStringLiteral("起始日期：") : QStringLiteral("起始编号："), 1500, y, labelFont),
            line(dates ? QStringLiteral("截止日期：") : QStringLiteral("截止编号："), 4000, y, labelFont),
            line(dates ? QStringLiteral("2024-12-1") : QStringLiteral("202400001"), 2500, y, valueFont),
            line(dates ? QStringLiteral("2024-12-20") : QStringLiteral("202400003"), 5000, y, valueFont)};
}

// A recording page whose third device text throws PrintError. The first two texts are recorded as
// usual, so printing fails partway through the conditions page.
class FailingPage : public RecordingPage {
public:
    explicit FailingPage(std::shared_ptr<RecordedJob> job)
        : RecordingPage(QStringLiteral("fail"), std::move(job))
    {
    }
    // Runs abandonOpenJob when the page object is destroyed, which happens after
    // printConditionsPage has returned.
    ~FailingPage() override { abandonOpenJob(); }

protected:
    void deviceText(qreal x, qreal y, const QString &text) override
    {
        // The counter is raised before the test, so calls 1 and 2 print and call 3 throws "打印机脱机".
        // printerFailureAbandonsTheJob looks for that text in the error message.
        if (++m_texts > 2)
            throw PrintError(QStringLiteral("打印机脱机"));
        RecordingPage::deviceText(x, y, text);
    }

private:
    // The number of deviceText calls made on this page so far.
    int m_texts = 0;
};

// Three cases in December with a party and a casualty each.
void addThreeCases(StatsEnv &env)
{
    // Cases 202400001 to 202400003 fall on 2024-12-01 to 12-03 at 08:00. Each case has one party
    // "甲" and one casualty "乙". That matches the expected totals line of 3 人次 for the two person
    // windows.
    for (int i = 1; i <= 3; ++i) {
        // With i from 1 to 3, the numbers stay nine digits long. A two-digit i would make a longer
        // number.
        const QString number = QStringLiteral("20240000%1").arg(i);
        env.addCase({number, QStringLiteral("2024-12-0%1 08:00:00").arg(i), 3, "国道", 0, 0, 0, 0,
                     0, 0, 0, "简易"});
        env.addParty(number, QStringLiteral("甲"), QStringLiteral("全部"));
        env.addCasualty(number, QStringLiteral("乙"), QStringLiteral("男"));
    }
}

} // namespace

class StatisticsPrintTest : public QObject {
    Q_OBJECT
private slots:
    void conditionsPage_data();
    void conditionsPage();
    void questions_data();
    void questions();
    void noRowsPrintsThePageOnly();
    void windowWithoutResultPrintsThePageOnly();
    void printerFailureAbandonsTheJob();
};

void StatisticsPrintTest::conditionsPage_data()
{
    // kind holds a StatisticsKind as an int, so the rows can loop over the kinds.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("dateOff");
    QTest::addColumn<bool>("numberOff");
    QTest::addColumn<int>("option");   // -1: the last one
    QTest::addColumn<QStringList>("rows");

    const char *page = "宋体/10";
    const char *a10 = "Arial/10";
    const char *a12 = "Arial/12";
    const QString dates = QStringLiteral("dates"), numbers = QStringLiteral("numbers");
    // Parties and casualties print one totals line at x 500, 400 below the last range. For
    // example, with both ranges it sits at 2500, after the number rows at 2100.
    const auto total = [&](int y, const char *font) {
        return QStringList{line(QStringLiteral("合计人次： 3人次"), 500, y, font)};
    };
    const int acc = int(StatisticsKind::Accidents);
    // When both ranges are on, the first range sits at y 1700 and the second at 2100. The expected
    // fonts change from row to row and from window to window: here the date values and the whole
    // number range are Arial/10, while the date labels are 宋体/10. So the typeface of each text is
    // checked, not only its position.
    QTest::newRow("accidents, both") << acc << false << false << 0
        << rangeLines(dates, 1700, page, a10) + rangeLines(numbers, 2100, a10, a10);
    QTest::newRow("accidents, dates") << acc << false << true << -1 << rangeLines(dates, 1700, page, page);
    QTest::newRow("accidents, numbers") << acc << true << false << 1
        << rangeLines(numbers, 1700, page, page);
    // With both ranges off, only the three heading lines are expected, and the accidents window
    // never prints a totals line.
    QTest::newRow("accidents, none") << acc << true << true << -1 << QStringList{};
    for (StatisticsKind kind : {StatisticsKind::Parties, StatisticsKind::Casualties}) {
        // Row names come from the window's formName, for example "Frmfueerb, numbers".
        const QByteArray name = statisticsConfig(kind).formName.toLatin1();
        QTest::newRow(name + ", both") << int(kind) << false << false << 0
            << rangeLines(dates, 1700, page, page) + rangeLines(numbers, 2100, page, page) + total(2500, page);
        QTest::newRow(name + ", dates") << int(kind) << false << true << -1
            << rangeLines(dates, 1700, page, page) + total(2100, page);
        // Numbers alone on the person windows: the labels are in the page font, but the values and
        // the totals line are expected in Arial/12.
        QTest::newRow(name + ", numbers") << int(kind) << true << false << 1
            << rangeLines(numbers, 1700, page, a12) + total(2100, a12);
        QTest::newRow(name + ", none") << int(kind) << true << true << -1 << QStringList{};
    }
}

// Sets up the window through its own controls, prints with Yes to the conditions page and No to
// the report, then compares the single recorded page line by line.
void StatisticsPrintTest::conditionsPage()
{
    QFETCH(int, kind);
    QFETCH(bool, dateOff);
    QFETCH(bool, numberOff);
    QFETCH(int, option);
    QFETCH(QStringList, rows);
    StatsEnv env;
    addThreeCases(env);
    StatisticsWindow w{StatisticsKind(kind)};
    const StatisticsConfig &config = w.config();
    // -1 picks the last option. The parties window has ten options, so it resolves to 9.
    if (option < 0)
        option = int(config.options.size()) - 1;
    w.SSOption1(option)->setChecked(true);
    // The design state has 编号 ticked and 日期 clear. Numbers are switched on by clicking before the
    // texts are typed, because ticking 编号 empties and locks the number boxes.
    if (!numberOff)
        w.SSCheck1(1)->click();
    w.Text1(0)->setText(QStringLiteral("202400001"));
    w.Text1(1)->setText(QStringLiteral("202400003"));
    // 日期 starts clear, so one click turns the date range off. This comes after the texts, so the
    // number boxes are already filled.
    if (dateOff)
        w.SSCheck1(0)->click();

    PrintRecorder recorder;
    tvtest::MessageBoxAnswerer answers;
    answers.answer(QMessageBox::Yes);
    answers.answer(QMessageBox::No);
    // SSCommand(3) is 打印. It asks both questions before returning, because the answerer has
    // already been loaded with both answers.
    w.SSCommand(3)->click();
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    QCOMPARE(answers.texts(), (QStringList{kAskConditions, kAskReport}));
    QCOMPARE(answers.seen().first().icon, QMessageBox::Question);

    const QList<RecordedJob> jobs = recorder.jobs();
    // No to the report leaves exactly one job, ended, with one page of 10000 by 3000.
    QCOMPARE(jobs.size(), 1);
    QVERIFY(jobs.first().ended);
    QCOMPARE(jobs.first().pages.size(), 1);
    const RecordedPage &page = jobs.first().pages.first();
    QCOMPARE(page.width, 10000.0);
    QCOMPARE(page.height, 3000.0);
    // Every variant begins with the method heading at (500,600), the chosen option's caption at
    // (1500,1000) and the conditions heading at (500,1400), all in 宋体/10. The range and totals
    // rows follow.
    const QStringList expected = QStringList{line(config.methodHeading, 500, 600, "宋体/10"),
                                             line(config.options.at(option).caption, 1500, 1000, "宋体/10"),
                                             line(config.conditionsHeading, 500, 1400, "宋体/10")}
                                 + rows;
    QCOMPARE(pageLines(page), expected);
}

void StatisticsPrintTest::questions_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("jobs");
    // No at the first question prints nothing. The answerer holds only one answer, so allAnswered
    // also shows that no second question was asked.
    QTest::newRow("no at the first") << QList<int>{QMessageBox::No} << 0;
    QTest::newRow("yes, then no") << QList<int>{QMessageBox::Yes, QMessageBox::No} << 1;
    QTest::newRow("yes to both") << QList<int>{QMessageBox::Yes, QMessageBox::Yes} << 2;
}

void StatisticsPrintTest::questions()
{
    QFETCH(QList<int>, answers);
    StatsEnv env;
    addThreeCases(env);
    StatisticsWindow w{StatisticsKind::Parties};
    PrintRecorder recorder;
    tvtest::MessageBoxAnswerer answerer;
    // The answers are queued in order as standard buttons, and each message box takes the next
    // one.
    for (int a : answers)
        answerer.answer(QMessageBox::StandardButton(a));
    w.SSCommand(3)->click();
    QVERIFY2(answerer.allAnswered(), qPrintable(answerer.failure()));
    const QList<RecordedJob> jobs = recorder.jobs();
    QTEST(int(jobs.size()), "jobs");
    // The second job is the report of the grid. It must hold the parties window's title, its first
    // option's heading and the category 一般.
    if (jobs.size() == 2) {
        // The report of the grid's rows under the window's title.
        QStringList texts;
        for (const PrintedText &t : jobs.at(1).pages.first().texts)
            texts << t.text;
        QVERIFY2(texts.contains(QStringLiteral("交通事故当事人数据统计")), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("事故等级")));
        QVERIFY(texts.contains(QStringLiteral("一般")));
    }
}

void StatisticsPrintTest::noRowsPrintsThePageOnly()
{
    // Without cases the grid has no rows. Only the first question is expected, since seen() has
    // size 1, and a single job is printed.
    StatsEnv env;   // no cases at all
    StatisticsWindow w{StatisticsKind::Casualties};
    QCOMPARE(w.DataGrid1()->rowCount(), 0);
    PrintRecorder recorder;
    tvtest::MessageBoxAnswerer answers;
    answers.answer(QMessageBox::Yes);
    w.SSCommand(3)->click();
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    QCOMPARE(answers.seen().size(), 1);
    QCOMPARE(recorder.jobs().size(), 1);
    // The empty totals box prints as it stands.
    QVERIFY(pageLines(recorder.jobs().first().pages.first()).contains(line(QStringLiteral("合计人次：人次"), 500, 2100, "宋体/10")));
}

void StatisticsPrintTest::windowWithoutResultPrintsThePageOnly()
{
    StatsEnv env;
    // Dropping the view that the parties statement reads from (sgtj2) makes the run in the
    // constructor fail.
    DbConnection().execute(QStringLiteral("DROP VIEW sgtj2"));
    // Building the window through a pointer lets the constructor run inside the block where the
    // answerer that closes its error message is alive.
    std::unique_ptr<StatisticsWindow> w;
    {
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);   // the opening run fails
        w = std::make_unique<StatisticsWindow>(StatisticsKind::Parties);
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    }
    // With no open result, printing still asks its first question and prints just the conditions
    // page.
    QVERIFY(!w->ResultRecordset().isOpen());
    PrintRecorder recorder;
    tvtest::MessageBoxAnswerer answers;
    answers.answer(QMessageBox::Yes);
    w->SSCommand(3)->click();
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    QCOMPARE(answers.seen().size(), 1);
    QCOMPARE(recorder.jobs().size(), 1);
}

void StatisticsPrintTest::printerFailureAbandonsTheJob()
{
    auto job = std::make_shared<RecordedJob>();
    // Calls printConditionsPage directly on the failing page, with no window. The failure must
    // come back as false, as an error message answered with Ok, and as a job that is killed rather
    // than ended.
    FailingPage page(job);
    ConditionsPageInput input;
    input.kind = StatisticsKind::Parties;
    input.optionCaption = QStringLiteral("事故等级统计");
    tvtest::MessageBoxAnswerer answers;
    answers.answer(QMessageBox::Ok);
    QVERIFY(!printConditionsPage(page, input));
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    QVERIFY(answers.last().text.contains(QStringLiteral("打印机脱机")));
    QVERIFY(job->killed);
    QVERIFY(!job->ended);
}

TV_REGISTER_TEST(StatisticsPrintTest)
#include "tst_statisticsprint.moc"
