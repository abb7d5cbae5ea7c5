// Both interview records on the recording page: the form and the values
// of page 1, question and plain rows with their cuts, the one-character
// rest, blank lines, an exactly full page, continuation pages, the joined
// lines of the inquiry record, and a failing printer.
#include "casefile/casefixture.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "docprint/docprinter.h"
#include "interviews/interviewrecords.h"
#include "platform/recordingpage.h"
#include "platform/textmetrics.h"

#include <QTest>

using namespace tv;

namespace {

// Widths on the recording page: a Chinese character is one em (300 twips
// at 15 pt), so T = 8500 takes 28 characters whole and cuts 29 or more.
QString chars(int n, const QString &lead = QString())
{
    // The lead counts toward n, so chars(28, "问：") is the two lead characters plus 26 copies of
    // the fill, 28 in all. Under the rowCuts metric each of them is 300 twips wide.
    return lead + QString(n - int(lead.size()), QChar(0x7532));   // 甲
}

// Builds a fully filled sheet so the page-1 tests can find each value at its place. The start 9:05
// and end 10:40 come out as the separate texts "9", "5", "10" and "40" in interrogationPageOne.
InterviewSheet sheet()
{
    InterviewSheet s;
    s.interviewer = QStringLiteral("王警官");
    s.recorder = QStringLiteral("赵记录");
    s.date = QDate(2024, 3, 5);
    s.start = QDateTime(QDate(2024, 3, 5), QTime(9, 5));
    s.end = QDateTime(QDate(2024, 3, 5), QTime(10, 40));
    // Entry i goes into person box kFirstPersonBox + i, so the array needs at least
    // kPersonBoxCount entries. interrogationPageOne checks that the tenth value appears nowhere on
    // the interrogation page.
    const char *values[] = {"江苏省某县", "320100198001010011", "张三", "1980-1-1", "男", "高中",
                            "某县城关镇东街5号", "某县运输公司", "13800000000", "别处", "汉"};
    for (int i = 0; i < kPersonBoxCount; ++i)
        s.person[size_t(i)] = QString::fromUtf8(values[i]);
    s.unitName = QStringLiteral("某县交警大队");
    s.subUnitName = QStringLiteral("事故中队");
    return s;
}

// Prints one record and returns what the recorder captured. The answerer replies Yes to the
// confirmation box, which continuationPages shows is asked once per record. The recorder and the
// answerer are locals, so their jobs and texts are copied out before they go out of scope.
QList<RecordedJob> print(InterviewRecordKind kind, const InterviewSheet &s,
                         QStringList *messages = nullptr)
{
    PrintRecorder recorder;
    DocPrinter printer;
    tvtest::MessageBoxAnswerer answers;
    answers.answer(QMessageBox::Yes);
    printInterviewRecord(printer, kind, s);
    // The message texts are copied only when the caller asks for them; most tests pass no list.
    if (messages)
        *messages = answers.texts();
    return recorder.jobs();
}

// "family size bold @x,y text" of every text of a page.
QStringList texts(const RecordedPage &page)
{
    // Bold adds "b" to the size and plain text adds nothing. So the title reads "宋体 20b @4152,1770
    // …" (5952 − 1800 = 4152), while body text reads "宋体 13 @1350,…".
    QStringList out;
    for (const PrintedText &t : page.texts)
        out << QStringLiteral("%1 %2%3 @%4,%5 %6")
                   .arg(t.family)
                   .arg(t.size)
                   .arg(t.bold ? QStringLiteral("b") : QString())
                   .arg(t.x)
                   .arg(t.y)
                   .arg(t.text);
    return out;
}

// The text rows of a page: texts in 仿宋 15 at or below the first row's y.
QList<PrintedText> rows(const RecordedPage &page, qreal firstY)
{
    // Both conditions are needed: the header values are also in 仿宋 15 but sit above firstY. The
    // 12- and 14-point boxes are left out by their size.
    QList<PrintedText> out;
    for (const PrintedText &t : page.texts)
        if (t.family == QStringLiteral("仿宋_GB2312") && t.size == 15 && t.y >= firstY)
            out << t;
    return out;
}

} // namespace

// Each slot makes its own CaseDatabase or printer setup, so no state carries from one test to the
// next.
class InterviewRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void interrogationPageOne()
    {
        // The database lives for the whole test. inquiryPageOne shows that a margin set on it
        // moves the page origin.
        tvtest::CaseDatabase db;
        const QList<RecordedJob> jobs = print(InterviewRecordKind::Interrogation, sheet());
        QCOMPARE(jobs.size(), 1);
        const QStringList t = texts(jobs.first().pages.first());
        // X0 = 1750, Y0 = 1020 at offsets 0.
        for (const QString &expected : {
                 // Positions follow from X0 = 1750. The ruled lines start at X0 − 400 = 1350, the
                 // answer starts at X0 + 300 = 2050, and the page counter starts at 1750 + 8300 −
                 // 9 × 260 = 7710.
                 QStringLiteral("宋体 20b @%1,1770 讯问笔录（第　次）").arg(5952 - 1800),
                 QStringLiteral("宋体 13 @1350,2820 时间：______年____月____日____时___分至______年____月____日____时___分"),
                 QStringLiteral("宋体 13 @1650,7320 问：我们是_________________________________的工作人员，现依法对你"),
                 QStringLiteral("宋体 13 @1350,8670 %1").arg(QString(69, QLatin1Char('_'))),
                 QStringLiteral("宋体 13 @1350,13070 %1").arg(QString(69, QLatin1Char('_'))),
                 QStringLiteral("宋体 13 @1350,14270 被讯问人（签名捺指印）："),
                 QStringLiteral("宋体 13 @%1,14270 第　　页　共　　页").arg(1750 + 8300 - 9 * 260),
                 QStringLiteral("宋体 13 @8150,14270 1"),
                 QStringLiteral("仿宋_GB2312 15 @2150,2770 2024"),
                 QStringLiteral("仿宋_GB2312 15 @3280,2770 3"),
                 QStringLiteral("仿宋_GB2312 15 @4810,2770 9"),
                 QStringLiteral("仿宋_GB2312 15 @5570,2770 5"),
                 QStringLiteral("仿宋_GB2312 15 @6480,2770 2024"),
                 QStringLiteral("仿宋_GB2312 15 @9100,2770 10"),
                 QStringLiteral("仿宋_GB2312 15 @9820,2770 40"),
                 QStringLiteral("仿宋_GB2312 15 @2380,3210 某县交警大队"),
                 QStringLiteral("仿宋_GB2312 15 @2380,3650 王警官 赵记录"),
                 QStringLiteral("仿宋_GB2312 15 @6250,3650 事故中队"),
                 QStringLiteral("仿宋_GB2312 15 @2380,4090 赵记录"),
                 QStringLiteral("仿宋_GB2312 15 @6250,4090 事故中队"),
                 QStringLiteral("仿宋_GB2312 15 @2800,4530 张三"),
                 QStringLiteral("仿宋_GB2312 15 @6450,4530   无"),
                 QStringLiteral("仿宋_GB2312 15 @2200,5460 汉"),
                 QStringLiteral("仿宋_GB2312 15 @2680,6800 某县运输公司"),
                 QStringLiteral("仿宋_GB2312 14 @3000,7270 某县交警大队"),
                 QStringLiteral("仿宋_GB2312 15 @2050,8620 听明白了。"),
             })
            QVERIFY2(t.contains(expected), qPrintable(expected));
        // Joining all texts checks every line of the page at once, not just one box.
        QVERIFY(!t.join(QLatin1Char('\n')).contains(QStringLiteral("别处")));
    }

    void inquiryPageOne()
    {
        tvtest::CaseDatabase db;
        // With this margin, X0 moves from the interrogation form's 1750 to 1880. The inquiry form
        // has its own layout, so not every y shifts by the same 50.
        db.setMargin(QStringLiteral("x71"), 10, 5);   // 100 twips right, 50 down
        InterviewSheet s = sheet();
        const QList<RecordedJob> jobs = print(InterviewRecordKind::Inquiry, s);
        QCOMPARE(jobs.size(), 1);
        const QStringList t = texts(jobs.first().pages.first());
        // X0 = 1880, Y0 = 760.
        for (const QString &expected : {
                 QStringLiteral("宋体 20b @%1,1810 询问笔录（第　次）").arg(5952 - 1800),
                 QStringLiteral("仿宋_GB2312 15 @2130,2790  2024"),
                 QStringLiteral("仿宋_GB2312 15 @6340,2790  2024"),
                 QStringLiteral("仿宋_GB2312 12 @6330,4640 1980-1-1"),
                 QStringLiteral("仿宋_GB2312 15 @9280,4590 高中"),
                 QStringLiteral("仿宋_GB2312 14 @2880,6390 某县交警大队"),
                 QStringLiteral("仿宋_GB2312 15 @2130,7760 听清楚了。"),
                 QStringLiteral("宋体 13b @8480,14310 1"),
                 QStringLiteral("宋体 13 @1480,14310 被询问人（签名捺指印）： "),
                 // 28 characters: 11 pt.
                 QStringLiteral("仿宋_GB2312 11 @3880,5560 某县城关镇东街5号 320100198001010011"),
                 // 15 characters: 15 pt.
                 QStringLiteral("仿宋_GB2312 15 @4180,5940 某县运输公司 13800000000"),
             })
            QVERIFY2(t.contains(expected), qPrintable(expected));
        // The check is by x alone, so any text at all in that column fails it.
        QVERIFY(!t.join(QLatin1Char('\n')).contains(QStringLiteral("@2180")));   // no ethnicity
    }

    void joinedLines_data()
    {
        // The address box gets addressLength − 1 characters and box 15 is emptied. The joined line
        // is then one character longer than the address, which the 45 case confirms by adding the
        // rows up to exactly 45.
        QTest::addColumn<int>("addressLength");
        QTest::addColumn<QStringList>("expected");
        // The font size is chosen by length: 21 characters still fit at 15 pt. From 22 up to at
        // least 35 the line drops to 11 pt and moves to y 5510.
        QTest::newRow("21") << 21 << QStringList{QStringLiteral("15 @3780,5440")};
        QTest::newRow("22") << 22 << QStringList{QStringLiteral("11 @3780,5510")};
        QTest::newRow("35") << 35 << QStringList{QStringLiteral("11 @3780,5510")};
        // Too wide for one row even at 9 points: two rows at 9 points.
        QTest::newRow("45") << 45 << QStringList{QStringLiteral("9 @3780,5370"), QStringLiteral("9 @3780,5550")};
    }
    void joinedLines()
    {
        QFETCH(int, addressLength);
        QFETCH(QStringList, expected);
        tvtest::CaseDatabase db;
        InterviewSheet s = sheet();
        // Box indexes are box numbers minus kFirstPersonBox, as in sheet().
        s.person[size_t(15 - kFirstPersonBox)].clear();
        s.person[size_t(20 - kFirstPersonBox)] = chars(addressLength - 1);
        const QList<RecordedJob> jobs = print(InterviewRecordKind::Inquiry, s);
        QStringList found;
        // Only the joined line is drawn at x 3780, so filtering on x collects exactly its rows.
        for (const PrintedText &t : jobs.first().pages.first().texts)
            if (t.x == 3780)
                found << QStringLiteral("%1 @%2,%3").arg(t.size).arg(t.x).arg(t.y);
        QCOMPARE(found, expected);
        if (addressLength == 45) {
            // Checks that the last text drawn on page 1 is in 仿宋_GB2312.
            QCOMPARE(jobs.first().pages.first().texts.last().family, QStringLiteral("仿宋_GB2312"));
            int total = 0;
            for (const PrintedText &t : jobs.first().pages.first().texts)
                if (t.x == 3780)
                    total += int(t.text.size());
            QCOMPARE(total, 45);
        }
    }

    // Rows of page 1 of the interrogation record: question rows at X0 - 400
    // cut at 8500, plain rows at X0 + 180 cut at 7900; the ruled lines end
    // at X0 + 8570 (69 underscores of 130 twips from X0 - 400).
    void rowCuts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");   // "x:length"
        // With 300 twips per character, 28 characters end at 8400, inside the 8500 cut.
        QTest::newRow("28 whole") << chars(28, QStringLiteral("问：")) << QStringList{"1350:28"};
        // The 29 wide characters end at 8700 and the narrow one adds 150, giving 8850. That is
        // still inside the line end of 8970, so the row keeps all 30 characters.
        QTest::newRow("one narrow character left joins its row")
            << chars(29, QStringLiteral("问：")) + QLatin1Char('a') << QStringList{"1350:30"};
        // 30 characters would end at X0 + 8600, past the line.
        QTest::newRow("30: the last character goes on alone")
            << chars(30, QStringLiteral("问：")) << QStringList{"1350:29", "1930:1"};
        // The cut row takes the character that crosses 8500 as long as the row still ends by 8970.
        // That gives 29 characters ending at 8700, and the remaining 2 go on a plain row.
        QTest::newRow("31 cut") << chars(31, QStringLiteral("答：")) << QStringList{"1350:29", "1930:2"};
        // Plain rows cut at 7900 and end their line at 8390. 27 characters end at 8100, so 60
        // characters give rows of 27, 27 and 6.
        QTest::newRow("plain cut at 27") << chars(60) << QStringList{"1930:27", "1930:27", "1930:6"};
        // Under 21 characters, yet wider than the line: cut inside it.
        QTest::newRow("short wide text inside its line")
            << QStringLiteral("问：") + QString(17, QChar(0x3000)) + QStringLiteral("尾")
            << QStringList{"1350:11", "1930:9"};
        // The empty paragraph between the two lines still takes a row of length 0 at the plain
        // position.
        QTest::newRow("blank line: an empty row of its own") << QStringLiteral("问：一\r\n\r\n答：二")
                                                             << QStringList{"1350:3", "1930:0", "1350:3"};
    }
    void rowCuts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QString rest;
        // The 10 is the number of rows allowed. Every case fits in that, which is why rest must
        // come back empty. The two pairs are the cut and the line end for question rows and for
        // plain rows.
        const QList<RecordRow> r = takeRecordRows(text, 10, {8500, 8570 + 400}, {7900, 8570 - 180},
                                                  [](const QString &s) {
                                                      // The width rule is: ASCII is half an em (150),
                                                      // U+3000 is 900, and everything else is 300.
                                                      qreal w = 0;
                                                      for (QChar c : s)
                                                          w += c.unicode() < 128 ? 150
                                                               : c.unicode() == 0x3000 ? 900
                                                                                       : 300;
                                                      return w;
                                                  },
                                                  &rest);
        QStringList found;
        for (const RecordRow &row : r)
            found << QStringLiteral("%1:%2").arg(row.questionOrAnswer ? 1350 : 1930).arg(row.text.size());
        QCOMPARE(found, expected);
        QVERIFY(rest.isEmpty());
    }

    // Every text row of page 1 and of the continuation pages ends within the
    // ruled line it is written on, and the rows together hold the record.
    void rowsWithinTheirLines_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("interrogation") << int(InterviewRecordKind::Interrogation);
        QTest::newRow("inquiry") << int(InterviewRecordKind::Inquiry);
    }
    void rowsWithinTheirLines()
    {
        QFETCH(int, kind);
        tvtest::CaseDatabase db;
        InterviewSheet s = sheet();
        // Questions and answers of every length around a row's cut, plain
        // paragraphs, and numbers that move whole to the next row.
        QStringList paragraphs;
        // Odd n gets a question and even n an answer. Lengths 20 to 62 cover one, two and three
        // rows on both sides of each cut.
        for (int n = 20; n <= 62; ++n)
            paragraphs << chars(n, n % 2 ? QStringLiteral("问：") : QStringLiteral("答："));
        // The mix of digits and a full-width comma tests cuts between narrow and wide characters.
        paragraphs << chars(59) << chars(25) + QStringLiteral("320105197802113015，电话13800000000");
        s.text = paragraphs.join(QStringLiteral("\r\n"));
        const QList<RecordedJob> jobs = print(InterviewRecordKind(kind), s);
        // The paragraphs are long enough to need at least two continuation pages.
        QVERIFY(jobs.size() >= 3);
        const QString answer = kind == int(InterviewRecordKind::Interrogation) ? QStringLiteral("听明白了。")
                                                                               : QStringLiteral("听清楚了。");
        QString printed;
        QStringList crossing;
        for (int page = 0; page < jobs.size(); ++page) {
            const QList<PrintedText> &all = jobs.at(page).pages.first().texts;
            qreal lineEnd = 0, firstLine = 1e9;
            for (const PrintedText &t : all)
                if (!t.text.isEmpty() && t.text.count(QLatin1Char('_')) == t.text.size()) {
                    lineEnd = std::max(lineEnd, t.x + lineWidthTwips(t.text, t.size));
                    firstLine = std::min(firstLine, t.y);
                }
            QVERIFY(lineEnd > 0);
            for (const PrintedText &t : all) {
                // This skips texts in other fonts, the header values more than 100 twips above the
                // first ruled line, and the printed answer to the opening question.
                if (t.family != QStringLiteral("仿宋_GB2312") || t.y < firstLine - 100 || t.text == answer)
                    continue;
                printed += t.text;
                if (t.x + lineWidthTwips(t.text, t.size) > lineEnd)
                    crossing << QStringLiteral("page %1 @%2,%3 ends at %4, its line at %5: %6")
                                    .arg(page + 1).arg(t.x).arg(t.y)
                                    .arg(t.x + lineWidthTwips(t.text, t.size)).arg(lineEnd).arg(t.text);
            }
        }
        QVERIFY2(crossing.isEmpty(), qPrintable(crossing.join(QLatin1Char('\n'))));
        // The rows, read in print order, must equal the text without its line breaks. A character
        // lost or doubled at a cut or a page break would show up here.
        QCOMPARE(printed, withoutLineBreaks(s.text));
    }

    // Exactly ten rows fill page 1; one more row makes page 2, without a
    // question, with the rest of the cut paragraph and what follows.
    void continuationPages()
    {
        tvtest::CaseDatabase db;
        InterviewSheet s = sheet();
        QStringList paragraphs;
        for (int i = 0; i < 10; ++i)
            paragraphs << chars(20, QStringLiteral("问："));
        s.text = paragraphs.join(QStringLiteral("\r\n"));
        QCOMPARE(print(InterviewRecordKind::Interrogation, s).size(), 1);

        // Nine questions, then an answer whose first row ends page 1.
        paragraphs.removeLast();
        s.text = paragraphs.join(QStringLiteral("\r\n"));
        // The 60-character answer takes the tenth row of page 1 with 29 characters, and its rest
        // is carried to page 2.
        s.text += QStringLiteral("\r\n") + chars(60, QStringLiteral("答："));
        // Each 10-character question is one row: 2 answer rows plus 25 questions make 27 rows. The
        // check below puts 21 of them on page 2 and 6 on page 3.
        for (int i = 0; i < 25; ++i)
            s.text += QStringLiteral("\r\n") + chars(10, QStringLiteral("问："));
        QStringList messages;
        const QList<RecordedJob> jobs = print(InterviewRecordKind::Interrogation, s, &messages);
        // The confirmation is asked once for the whole record, even though three jobs follow.
        QCOMPARE(messages, QStringList({kConfirmPrintQuestion}));
        QCOMPARE(jobs.size(), 3);
        // Each page is printed as its own job, and each job must be ended.
        for (const RecordedJob &j : jobs)
            QVERIFY(j.ended && j.pages.size() == 1);
        // Page 2: X0 = -420, Y0 = 840; the answer's rest first (28 and 3
        // characters, plain rows), then the questions.
        const RecordedPage &two = jobs.at(1).pages.first();
        const QStringList t = texts(two);
        QVERIFY(t.contains(QStringLiteral("宋体 20b @%1,1790 续    页").arg(5952 - 800)));
        QVERIFY(t.contains(QStringLiteral("宋体 20 @1380,2740 %1").arg(QString(44, QLatin1Char('_')))));
        QVERIFY(t.contains(QStringLiteral("宋体 13 @1430,14340 被讯问人签名：")));
        QVERIFY(t.contains(QStringLiteral("宋体 13b @7930,14340  2")));
        const QList<PrintedText> r2 = rows(two, 840 + 1950);
        QCOMPARE(r2.size(), 21);
        QCOMPARE(r2.first().x, -420 + 2400);   // the cut answer goes on plain
        QCOMPARE(r2.first().y, 840 + 1950);
        QCOMPARE(r2.at(2).x, -420 + 1850);
        // Rows are 530 twips apart, so the third row sits two steps below the first.
        QCOMPARE(r2.at(2).y, 840 + 1950 + 2 * 530);
        const QList<PrintedText> r3 = rows(jobs.at(2).pages.first(), 840 + 1950);
        QCOMPARE(r3.size(), 6);
        QVERIFY(texts(jobs.at(2).pages.first()).contains(QStringLiteral("宋体 13b @7930,14340  3")));
        // Inquiry: 12 rows on page 1.
        const QList<RecordedJob> inquiry = print(InterviewRecordKind::Inquiry, s);
        // The inquiry form holds 12 rows on page 1. Even so, the same text still needs three
        // pages.
        QCOMPARE(rows(inquiry.first().pages.first(), 710 + 7450).size(), 12);
        QCOMPARE(inquiry.size(), 3);
        QVERIFY(texts(inquiry.at(1).pages.first()).contains(QStringLiteral("宋体 20b @%1,1720 续　　页").arg(5952 - 800)));
    }

    void emptyTextAndRefusals()
    {
        tvtest::CaseDatabase db;
        // An empty text prints no body rows at all.
        QCOMPARE(rows(print(InterviewRecordKind::Inquiry, sheet()).first().pages.first(), 710 + 7450).size(), 0);
        {
            PrintRecorder recorder;
            DocPrinter printer;
            tvtest::MessageBoxAnswerer answers;
            // Answering No to the confirmation makes printInterviewRecord return false before any
            // job is opened.
            answers.answer(QMessageBox::No);
            QVERIFY(!printInterviewRecord(printer, InterviewRecordKind::Interrogation, sheet()));
            QVERIFY(recorder.jobs().isEmpty());
        }
        // A printer that fails on page 2: page 1 stays printed.
        InterviewSheet s = sheet();
        // 348 characters need more than the ten rows of page 1, so a second job is opened.
        s.text = chars(29 * 12, QStringLiteral("问："));
        PrintRecorder recorder;
        DocPrinter printer;
        int opened = 0;
        // The opener counts the jobs. The second open throws PrintError, and the first is handed
        // to the recorder as usual.
        printer.setJobOpener([&](const QString &name) -> std::unique_ptr<PrintPage> {
            if (++opened == 2)
                throw PrintError(QStringLiteral("paper jam"));
            return recorder.open(name);
        });
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Yes);
        // This Ok answers the warning box; the code after the call checks that box's text and
        // icon.
        answers.answer(QMessageBox::Ok);
        printInterviewRecord(printer, InterviewRecordKind::Interrogation, s);
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.texts().last(), kPrinterFailed);
        QCOMPARE(answers.last().icon, QMessageBox::Warning);
        // Only the page-1 job reaches the recorder, and it stays recorded after the failure.
        QCOMPARE(recorder.jobs().size(), 1);
    }
};

// Registers the class so the shared test runner executes its slots.
TV_REGISTER_TEST(InterviewRecordsTest)
#include "tst_interviewrecords.moc"
