// The report printer on the recording page: header and title on one and
// two lines, the slot cursor through introduction and sections, skipped
// sections, parentheticals, page breaks inside a text and before a heading
// with the reload question answered Yes and No, a long introduction paged,
// the compensation line present and absent, the closing block.
#include "casefile/casefixture.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "docprint/docprinter.h"
#include "report/reportprinter.h"

#include <QTest>

using namespace tv;
using namespace tvtest;

namespace {

// Every field fits on one line. The padded introduction, share and officer check trimming. The
// one-character consequences are meant to be skipped, and the course carries a parenthetical to be
// removed. The day is empty.
ReportPrintout shortReport()
{
    ReportPrintout r;
    r.countyName = QStringLiteral("某县");
    r.title = QStringLiteral("甲交通肇事一案的调查综合报告");
    r.introduction = QStringLiteral("  引言文字  ");
    r.parties = QStringLiteral("    1、当事人：甲。");
    r.consequences = QStringLiteral("短");
    r.course = QStringLiteral("经过（删去的话）文字");
    r.responsibility = QStringLiteral("责任认定文字");
    r.opinion = QStringLiteral("承办人建议：");
    r.share = QStringLiteral(" 五五 ");
    r.officer = QStringLiteral(" 李承办 ");
    r.secondOfficer = QStringLiteral("王协办");
    r.year = QStringLiteral("2024");
    r.month = QStringLiteral("3");
    r.day = QString();
    return r;
}

// n lines of 10 characters, joined by CR LF.
QString manyLines(int n)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << han(10, i);
    return lines.join(QStringLiteral("\r\n"));
}

// The recorded print jobs, plus the message-box texts in the order they were asked.
struct Printed {
    QList<RecordedJob> jobs;
    QStringList questions;
};

// Answers are queued in order, one per question. The default single Yes answers the print
// confirmation. The recorder and answerer are created before printReport and read after it.
Printed print(const ReportPrintout &report, const QList<QMessageBox::StandardButton> &answers = {QMessageBox::Yes})
{
    PrintRecorder recorder;
    DocPrinter printer;
    MessageBoxAnswerer answerer;
    for (auto a : answers)
        answerer.answer(a);
    printReport(printer, report);
    return {recorder.jobs(), answerer.texts()};
}

// Describes only the first page of a job. Each page break in these tests shows up as one more job.
QStringList texts(const RecordedJob &job)
{
    return describeTexts(job.pages.first());
}

} // namespace

// Each test gets a fresh CaseDatabase that is reset afterwards, so the margin set in
// marginMovesEverything does not carry over.
class ReportPrinterTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CaseDatabase> m_db;
private slots:
    void init() { m_db = std::make_unique<CaseDatabase>(); }
    void cleanup() { m_db.reset(); }

    void onePageReport()
    {
        const Printed p = print(shortReport());
        QCOMPARE(p.questions, QStringList{kConfirmPrintQuestion});
        QCOMPARE(p.jobs.size(), 1);
        QCOMPARE(p.jobs.first().name, kReportJobName);
        const qreal page = p.jobs.first().pages.first().width;
        // Centres a text of the given width on the page, offset by the 200 origin. Widths are
        // characters times 360 for 18 points, or for a 16-point heading 320 per character plus 160
        // per space.
        const auto centre = [&](qreal width) { return page / 2 + 200 - width / 2; };
        // Origin 200, 1100 (x21 offsets 0); slots at OriginY + 200.
        QCOMPARE(texts(p.jobs.first()), (QStringList{
            QStringLiteral("黑体 18b @%1,1800 某县公安交通巡逻警察大队").arg(centre(12 * 360)),
            QStringLiteral("黑体 18b @%1,2300 关于甲交通肇事一案的调查综合报告").arg(centre(16 * 360)),
            QStringLiteral("仿宋_GB2312 14 @1400,3300     引言文字"),
            QStringLiteral("楷体_GB2312 16 @%1,3800 当 事 人 情 况").arg(centre(320 * 5 + 160 * 4)),
            QStringLiteral("仿宋_GB2312 14 @1400,4300     1、当事人：甲。"),
            // 损害后果 (one character) is left out; 事故经过 loses its parenthetical.
            QStringLiteral("楷体_GB2312 16 @%1,4800 事 故 经 过").arg(centre(320 * 4 + 160 * 3)),
            QStringLiteral("仿宋_GB2312 14 @1400,5300     经过文字"),
            QStringLiteral("楷体_GB2312 16 @%1,5800 责 任 认 定").arg(centre(320 * 4 + 160 * 3)),
            QStringLiteral("仿宋_GB2312 14 @1400,6300     责任认定文字"),
            QStringLiteral("楷体_GB2312 16 @%1,6800 处 理 意 见").arg(centre(320 * 4 + 160 * 3)),
            QStringLiteral("仿宋_GB2312 14 @1400,7300     承办人建议："),
            QStringLiteral("仿宋_GB2312 14 @900,7800     经济赔偿比例："),
            QStringLiteral("仿宋_GB2312 14 @3420,7800 五五"),
            QStringLiteral("楷体_GB2312 16 @900,8300     特此报告。"),
            QStringLiteral("楷体_GB2312 16 @6200,9300 办案人："),
            QStringLiteral("楷体_GB2312 16 @7700,9300 李承办  王协办"),
            QStringLiteral("楷体_GB2312 16 @6700,9680 2024 年"),
            QStringLiteral("楷体_GB2312 16 @7900,9680 3 月"),
            QStringLiteral("楷体_GB2312 16 @8650,9680  日"),
        }));
    }

    // Answering No to the confirmation produces no job.
    void noToConfirmationPrintsNothing()
    {
        const Printed p = print(shortReport(), {QMessageBox::No});
        QVERIFY(p.jobs.isEmpty());
    }

    void titleOnTwoLines_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("split after 一案") << QStringLiteral("张三、李四、王五")
                                        << QStringLiteral("关于张三、李四、王五交通肇事一案")
                                        << QStringLiteral("的调查综合报告");
        QTest::newRow("no 一案的: 15 characters") << QStringLiteral("张三、李四、王五、赵六、钱七、孙八、周九")
                                               << QStringLiteral("关于张三、李四、王五、赵六、钱")
                                               << QStringLiteral("七、孙八、周九");
    }
    void titleOnTwoLines()
    {
        QFETCH(QString, names);
        QFETCH(QString, first);
        QFETCH(QString, second);
        ReportPrintout r = shortReport();
        // A long list of names is used as the whole title, without 一案的, so it can only be split at
        // 15 characters. The 15 are 关于 plus 13.
        r.title = names.size() > 10 ? names : names + QStringLiteral("交通肇事一案的调查综合报告");
        const Printed p = print(r);
        const QStringList t = texts(p.jobs.first());
        // A two-line title sits at 2250 and 2700 instead of one line at 2300.
        QVERIFY(t.at(1).contains(QStringLiteral(",2250 ") + first));
        QVERIFY(t.at(2).contains(QStringLiteral(",2700 ") + second));
        // The cursor starts 400 twips lower.
        QVERIFY(t.at(3).startsWith(QStringLiteral("仿宋_GB2312 14 @1400,3700 ")));
    }

    void emptyTitleAndCounty()
    {
        ReportPrintout r = shortReport();
        r.title.clear();
        r.countyName.clear();
        const QStringList t = texts(print(r).jobs.first());
        // An empty county leaves just the fixed part of the header, and an empty title leaves 关于
        // alone.
        QVERIFY(t.at(0).endsWith(QStringLiteral(",1800 公安交通巡逻警察大队")));
        QVERIFY(t.at(1).endsWith(QStringLiteral(",2300 关于")));
    }

    void parentheticals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed");
        // Each full-width （ is removed up to the next ）, and an unclosed （ is removed to the end.
        QTest::newRow("two") << QStringLiteral("甲（乙）丙（丁") << QStringLiteral("甲丙");
        // Nesting is not tracked: the first ） closes the parenthetical, so 丙）丁 is left.
        QTest::newRow("nested") << QStringLiteral("（甲（乙）丙）丁") << QStringLiteral("丙）丁");
        QTest::newRow("half-width stay") << QStringLiteral("甲(乙)丙") << QStringLiteral("甲(乙)丙");
        QTest::newRow("none") << QStringLiteral("甲乙") << QStringLiteral("甲乙");
    }
    void parentheticals()
    {
        QFETCH(QString, text);
        QFETCH(QString, printed);
        QCOMPARE(withoutParentheticals(text), printed);
    }

    // A course made of one parenthetical still prints its heading and an
    // indent line; lines wrap at 8600 twips (31 characters of 14 points).
    void courseOfOneParentheticalAndWrapping()
    {
        ReportPrintout r = shortReport();
        r.course = QStringLiteral("（一二三四五六）");
        // 40 characters wrap as 29 after the four-space indent, then 11 on the next slot 500
        // lower, with no indent.
        r.responsibility = han(40);
        const QStringList t = texts(print(r).jobs.first());
        QVERIFY(t.contains(QStringLiteral("仿宋_GB2312 14 @1400,5300     ")));
        QVERIFY(t.contains(QStringLiteral("仿宋_GB2312 14 @1400,6300     ") + han(29)));
        QVERIFY(t.contains(QStringLiteral("仿宋_GB2312 14 @1400,6800 ") + han(11, 29)));
    }

    // Blank lines print nothing; a line break at the head of a paragraph
    // is not drawn.
    void paragraphs()
    {
        ReportPrintout r = shortReport();
        r.parties = QStringLiteral("第一段\r\n\r\n第二段\r\n第三段");
        const QStringList t = texts(print(r).jobs.first());
        const int at = t.indexOf(QStringLiteral("仿宋_GB2312 14 @1400,4300     第一段"));
        QVERIFY(at > 0);
        // The blank line takes no slot, so 第二段 follows 第一段 by 500, and neither it nor 第三段 is
        // indented.
        QCOMPARE(t.at(at + 1), QStringLiteral("仿宋_GB2312 14 @1400,4800 第二段"));
        QCOMPARE(t.at(at + 2), QStringLiteral("仿宋_GB2312 14 @1400,5300 第三段"));
    }

    void pageBreakInsideText_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void pageBreakInsideText()
    {
        QFETCH(bool, goOn);
        ReportPrintout r = shortReport();
        r.parties = manyLines(25);
        // The first answer confirms printing, and the second answers the next-page question.
        const Printed p = print(r, {QMessageBox::Yes, goOn ? QMessageBox::Yes : QMessageBox::No});
        QCOMPARE(p.questions.last(), kNextPageQuestion);
        QCOMPARE(p.jobs.size(), goOn ? 2 : 1);
        // Slots 3000 to 13000 on the first page: 21 lines.
        const QStringList first = texts(p.jobs.at(0));
        // Slot y plus 1300 is the printed y, so slots 3000 to 13000 give (13000 − 3000) / 500 + 1
        // = 21 lines, the last at 14300.
        QCOMPARE(first.last(), QStringLiteral("仿宋_GB2312 14 @1400,14300 ") + han(10, 20));
        if (!goOn)
            return;
        const QStringList second = texts(p.jobs.at(1));
        QCOMPARE(second.first(), QStringLiteral("仿宋_GB2312 14 @1400,1800 ") + han(10, 21));
        QCOMPARE(second.at(3), QStringLiteral("仿宋_GB2312 14 @1400,3300 ") + han(10, 24));
        QVERIFY(second.at(4).contains(QStringLiteral(",3800 事 故 经 过")));
        QVERIFY(!second.join(QLatin1Char('\n')).contains(QStringLiteral("公安交通巡逻警察大队")));
    }

    // A text ending exactly at the page's foot: the next heading opens the
    // next page at slot 500.
    void pageBreakBeforeHeading()
    {
        ReportPrintout r = shortReport();
        // 21 lines fill the page down to 14300, so the 事故经过 heading opens page two at 1800 and its
        // text follows at 2300.
        r.parties = manyLines(21);
        const Printed p = print(r, {QMessageBox::Yes, QMessageBox::Yes});
        QCOMPARE(p.jobs.size(), 2);
        const QStringList second = texts(p.jobs.at(1));
        QVERIFY(second.first().contains(QStringLiteral(",1800 事 故 经 过")));
        QCOMPARE(second.at(1), QStringLiteral("仿宋_GB2312 14 @1400,2300     经过文字"));
    }

    // A long introduction goes on over the next page instead of running off.
    void longIntroductionIsPaged()
    {
        ReportPrintout r = shortReport();
        // 930 characters make at least 30 lines, more than the page holds from the introduction's
        // slot.
        r.introduction = han(31 * 30);
        const Printed p = print(r, {QMessageBox::Yes, QMessageBox::Yes});
        QCOMPARE(p.jobs.size(), 2);
        // Nothing on the first page may lie below 14300, the last slot.
        for (const PrintedText &t : p.jobs.at(0).pages.first().texts)
            QVERIFY2(t.y <= 14300, qPrintable(describe(t)));
        QVERIFY(texts(p.jobs.at(1)).first().startsWith(QStringLiteral("仿宋_GB2312 14 @1400,1800 ")));
    }

    void closingWithoutCompensation()
    {
        ReportPrintout r = shortReport();
        // A share of only spaces drops the compensation line.
        r.share = QStringLiteral("  ");
        const QStringList t = texts(print(r).jobs.first());
        QVERIFY(!t.join(QLatin1Char('\n')).contains(QStringLiteral("经济赔偿比例")));
        // One blank slot between the last text line (7300) and the closing.
        QVERIFY(t.contains(QStringLiteral("楷体_GB2312 16 @900,8300     特此报告。")));
    }

    void marginMovesEverything()
    {
        // Margins 10 and −20 move the introduction from 1400,3300 to 1500,3100, ten times the
        // stored values.
        m_db->setMargin(QStringLiteral("x21"), 10, -20);
        const QStringList t = texts(print(shortReport()).jobs.first());
        QCOMPARE(t.at(2), QStringLiteral("仿宋_GB2312 14 @1500,3100     引言文字"));
    }
};

TV_REGISTER_TEST(ReportPrinterTest)
#include "tst_reportprinter.moc"
