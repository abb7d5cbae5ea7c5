// The filing register: every item of one full case at its place (title
// between the two raises of the origin, the ten rules, the wrapped report
// content, the numbered losses); the composed texts; the report content's
// lines; the losses split at their separators; the origin after a refusal
// and after a print, with and without the margin row.
#include "common/msgboxhelper.h"
#include "platform/textmetrics.h"
#include "casefile/filingboxes.h"
#include "casefile/filingregister.h"
#include "casefixture.h"
#include "common/pageframe.h"
#include "common/testregistry.h"
#include "docprint/docprinter.h"
#include "docprint/margins.h"

using namespace tv;
using namespace tvtest;

namespace {

// Thirty characters; with the four-blank indent they wrap after 20, as fullCase expects.
const QString kContent = han(30);

// A case with every box filled. The report content has one blank before it and two after, which
// the print drops before adding its own four-blank indent. The losses hold a blank after "，" and
// three pieces, giving three numbered rows.
FilingBoxes fullBoxes()
{
    FilingBoxes b;
    b.reportTime = QDateTime(QDate(2004, 5, 3), QTime(14, 5));
    b.place = QStringLiteral("城关镇东街与人民路交叉口");
    b.reportWay = QStringLiteral("电话报警");
    b.reportContent = QStringLiteral(" ") + kContent + QStringLiteral("  ");
    b.losses = QStringLiteral("轿车前部损坏， 自行车报废；伤者住院");
    b.officer = QStringLiteral("王五");
    b.officer2 = QStringLiteral("赵六");
    b.filingYear = QStringLiteral("2004");
    b.filingMonth = QStringLiteral("5");
    b.filingDay = QStringLiteral("4");
    return b;
}

// Records every job started while printFilingRegister runs, with the answerer giving answer to
// each question; when boxTexts is given, it receives the question texts. The recorder and the
// answerer are created before printing so that they catch all of it. With No the print is refused
// and no job is recorded.
QList<RecordedJob> printRegister(const FilingBoxes &boxes, DocPrinter &printer,
                                 QMessageBox::StandardButton answer = QMessageBox::Yes,
                                 QStringList *boxTexts = nullptr)
{
    PrintRecorder recorder;
    tvtest::MessageBoxAnswerer answerer;
    answerer.answer(answer);
    printFilingRegister(printer, boxes);
    if (boxTexts)
        *boxTexts = answerer.texts();
    return recorder.jobs();
}

// Formats one printed text as describeTexts does: family, size, "b" when bold, "@x,y" and the
// text. For example, song(13, false, 1850, 2750, "X") gives "宋体 13 @1850,2750 X".
QString song(qreal size, bool bold, qreal x, qreal y, const QString &text)
{
    return QStringLiteral("宋体 %1%2 @%3,%4 %5")
        .arg(size)
        .arg(bold ? QStringLiteral("b") : QString())
        .arg(x)
        .arg(y)
        .arg(text);
}

// The same format for the 仿宋_GB2312 family, which the report time, place, way and content use.
QString fang(qreal size, bool bold, qreal x, qreal y, const QString &text)
{
    return QStringLiteral("仿宋_GB2312 %1%2 @%3,%4 %5")
        .arg(size)
        .arg(bold ? QStringLiteral("b") : QString())
        .arg(x)
        .arg(y)
        .arg(text);
}

} // namespace

class FilingRegisterTest : public QObject {
    Q_OBJECT
private slots:
    void fullCase();
    void composedValues_data();
    void composedValues();
    void reportContent_data();
    void reportContent();
    void longReportContentStaysInItsRows();
    void lossRows_data();
    void lossRows();
    void origin_data();
    void origin();
    void longValuesStayInTheirBoxes_data();
    void longValuesStayInTheirBoxes();
};

// Prints one full case with margin c21 at 10, 5. The expected lists are compared whole, so both
// the items and their print order are fixed, for the texts and for the ten rules.
void FilingRegisterTest::fullCase()
{
    CaseDatabase data;
    data.setMargin(QStringLiteral("c21"), 10, 5); // 100 right, 50 down
    DocPrinter printer;
    const QList<RecordedJob> jobs = printRegister(fullBoxes(), printer);
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs[0].name, kFilingRegisterTitle);
    QVERIFY(jobs[0].ended);
    QCOMPARE(jobs[0].pages.size(), 1);
    const RecordedPage &page = jobs[0].pages[0];

    // OriginX = 100 - 100; the title at 50 + 300 + 200 + 1300, then OriginY = 750.
    const int y = 750;
    // The content is printed with a four-blank indent ahead of the trimmed box text.
    const QString indented = QStringLiteral("    ") + kContent;
    // Every row except the title is placed from OriginY 750, and with OriginX 0 the x values are
    // the form's own. The report way sits on the first content row at 3200, the content starts at
    // 3800 in steps of 400, and the losses heading at 5980 has one numbered row every 400 below
    // it.
    const QStringList expected = {
        // Nine characters of 420 twips, centred on the page.
        song(21, true, 4062, 1850, QStringLiteral("交通事故立案登记表")),
        song(13, false, 1850, y + 2000, QStringLiteral("报案时间")),
        fang(15, false, 4000, y + 2000, QStringLiteral("2004 年 5 月 3 日 14 时 5 分")),
        song(13, false, 1850, y + 2600, QStringLiteral("事故地点")),
        fang(15, false, 3500, y + 2600, QStringLiteral("城关镇东街与人民路交叉口")),
        song(13, false, 1850, y + 4320, QStringLiteral("报案内容")),
        song(13, false, 3500, y + 3200, QStringLiteral("  接：")),
        fang(15, true, 4200, y + 3200, QStringLiteral("电话报警")),
        // Four blanks and 20 characters reach 6500 twips first.
        fang(15, false, 3500, y + 3800, indented.left(24)),
        fang(15, false, 3500, y + 4200, indented.mid(24)),
        song(13, false, 1850, y + 6780, QStringLiteral("初 步 调")),
        song(13, false, 1850, y + 7280, QStringLiteral("查 内 容")),
        song(13, false, 1850, y + 9300, QStringLiteral("办 案 人")),
        song(13, false, 1850, y + 9700, QStringLiteral("意    见")),
        song(15, true, 4900, y + 10360, QStringLiteral("王五 、赵六")),
        song(13, false, 7500, y + 10400, QStringLiteral("2004 年 5 月 4 日")),
        song(13, false, 3600, y + 10400, QStringLiteral("交通警察：")),
        song(13, false, 1850, y + 12000, QStringLiteral("领    导")),
        song(13, false, 1850, y + 12500, QStringLiteral("批    示")),
        song(13, false, 7100, y + 13400, QStringLiteral("      年    月    日")),
        song(13, false, 4000, y + 13400, QStringLiteral("签名：")),
        song(15, true, 3500, y + 5980, QStringLiteral("经初步调查，此事故造成以下损失：")),
        song(15, false, 4050, y + 6380, QStringLiteral("1、轿车前部损坏，")),
        song(15, false, 4050, y + 6780, QStringLiteral("2、自行车报废；")),
        song(15, false, 4050, y + 7180, QStringLiteral("3、伤者住院")),
        song(15, true, 3500, y + 8500, QStringLiteral("    根据《交通事故处理程序规定》第二十条之")),
        song(15, true, 3500, y + 8900, QStringLiteral("规定，请予立案。")),
    };
    QCOMPARE(describeTexts(page), expected);

    // The ten rules in print order, as x1, y1, x2, y2 before OriginY is added: seven horizontals
    // from 1500 to 10300, then the left, right and 3250 verticals from 1800 to 13800.
    static const int rules[][4] = {
        {1500, 1800, 10300, 1800},   {1500, 10820, 10300, 10820}, {1500, 2430, 10300, 2430},
        {1500, 3060, 10300, 3060},   {1500, 5780, 10300, 5780},   {1500, 8300, 10300, 8300},
        {1500, 13800, 10300, 13800}, {1500, 1800, 1500, 13800},   {10300, 1800, 10300, 13800},
        {3250, 1800, 3250, 13800},
    };
    // Each segment reads "x1,y1-x2,y2", with OriginY 750 added to both ys.
    QStringList segments;
    for (const auto &r : rules)
        segments << QStringLiteral("%1,%2-%3,%4").arg(r[0]).arg(y + r[1]).arg(r[2]).arg(y + r[3]);
    QCOMPARE(describeSegments(page), segments);
}

// In these rows the officers are joined with " 、" when the second one is set, so an empty first
// leaves " 、赵六", while an empty second prints the first alone. The filing date boxes are used as
// typed, so "05" and " 4" give "05 月  4 日". The report time has no padding, and midnight reads "0
// 时 0 分".
void FilingRegisterTest::composedValues_data()
{
    QTest::addColumn<QString>("officer");
    QTest::addColumn<QString>("officer2");
    QTest::addColumn<QStringList>("date");
    QTest::addColumn<QDateTime>("reportTime");
    QTest::addColumn<QString>("officers");
    QTest::addColumn<QString>("filed");
    QTest::addColumn<QString>("reported");

    const QStringList date{QStringLiteral("2004"), QStringLiteral("5"), QStringLiteral("4")};
    const QDateTime time(QDate(2004, 5, 3), QTime(14, 5));
    QTest::newRow("second officer empty") << "王五" << "" << date << time << "王五" << "2004 年 5 月 4 日"
                                          << "2004 年 5 月 3 日 14 时 5 分";
    QTest::newRow("first officer empty") << "" << "赵六" << date << time << " 、赵六" << "2004 年 5 月 4 日"
                                         << "2004 年 5 月 3 日 14 时 5 分";
    QTest::newRow("date boxes taken as they stand, midnight")
        << "王五" << "赵六" << QStringList{"2004", "05", " 4"} << QDateTime(QDate(2004, 12, 31), QTime(0, 0))
        << "王五 、赵六" << "2004 年 05 月  4 日" << "2004 年 12 月 31 日 0 时 0 分";
}

// Prints on the default origin and checks that the composed values appear anywhere in the list,
// without fixing their order.
void FilingRegisterTest::composedValues()
{
    QFETCH(QString, officer);
    QFETCH(QString, officer2);
    QFETCH(QStringList, date);
    QFETCH(QDateTime, reportTime);
    QFETCH(QString, officers);
    QFETCH(QString, filed);
    QFETCH(QString, reported);

    CaseDatabase data;
    FilingBoxes boxes = fullBoxes();
    boxes.officer = officer;
    boxes.officer2 = officer2;
    boxes.filingYear = date.at(0);
    boxes.filingMonth = date.at(1);
    boxes.filingDay = date.at(2);
    boxes.reportTime = reportTime;
    DocPrinter printer;
    const QList<RecordedJob> jobs = printRegister(boxes, printer);
    QCOMPARE(jobs.size(), 1);
    const QStringList texts = describeTexts(jobs[0].pages[0]);
    // Seeded offsets 0, 0: OriginX -100, OriginY 700 after the title.
    QVERIFY(texts.contains(fang(15, false, 3900, 2700, reported)));
    // Each position is fullCase's offset shifted by this origin: the report time at 4000 - 100 =
    // 3900 and 2000 + 700 = 2700, the officers at 4800, 11060 and the filing date at 7400, 11100.
    QVERIFY(texts.contains(song(15, true, 4800, 11060, officers)));
    QVERIFY(texts.contains(song(13, false, 7400, 11100, filed)));
}

// Blank lines are dropped from the expected rows, so an empty or blank-only box, which leaves just
// the indent, expects nothing printed. Twenty-six x's stay on one line below 6500, and han(20)
// after the indent stays on one line although it is 6600 wide, since its last character is what
// reaches 6500.
void FilingRegisterTest::reportContent_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("empty: no row") << "" << QStringList{QStringLiteral("    ")};
    QTest::newRow("blanks only: none either") << "   " << QStringList{QStringLiteral("    ")};
    const QString narrow = QStringLiteral("    ") + han(20); // 6600 wide
    QTest::newRow("narrower than 6500: one line")
        << QStringLiteral("  ") + QString(26, QLatin1Char('x')) << QStringList{QStringLiteral("    ") + QString(26, QLatin1Char('x'))};
    QTest::newRow("reaching 6500 with its last character: one line") << han(20) << QStringList{narrow};
}

// Only the fang texts at x 3400 (3500 less 100) from y 4500 (3800 plus 700) are content rows, each
// 400 below the one before.
void FilingRegisterTest::reportContent()
{
    QFETCH(QString, box);
    QFETCH(QStringList, lines);

    CaseDatabase data;
    FilingBoxes boxes = fullBoxes();
    boxes.reportContent = box;
    DocPrinter printer;
    const QList<RecordedJob> jobs = printRegister(boxes, printer);
    QCOMPARE(jobs.size(), 1);
    // Lines at OriginX + 3500 and OriginY + 3800 + 400 k (OriginY 700).
    QStringList expected;
    for (int k = 0; k < lines.size(); ++k)
        if (!lines.at(k).trimmed().isEmpty())
            expected << fang(15, false, 3400, 4500 + 400 * k, lines.at(k));
    QStringList printed;
    for (const PrintedText &t : jobs[0].pages[0].texts)
        if (t.x == 3400 && t.y >= 4500 && t.family == QStringLiteral("仿宋_GB2312"))
            printed << describe(t);
    QCOMPARE(printed, expected);
}

// A content longer than its rows at 15 points steps down to stay above the
// rule over the losses, printing every character without a question; one
// beyond the rows at 9 points asks first (Yes prints what fits).
void FilingRegisterTest::longReportContentStaysInItsRows()
{
    // For each length, every content row at x 3400 must end, at its own size's line height, no
    // lower than the rule at 700 + 5780, and its size must never fall below 9. The 186-character
    // case prints it all with no question. For 10000 characters, CutAgreement answers the one
    // question, and the printed text, with its four-blank indent cut off, must begin the box text.
    for (const int length : {186, 10000}) {
        CaseDatabase data;
        FilingBoxes boxes = fullBoxes();
        boxes.reportContent = han(length);
        DocPrinter printer;
        tvtest::CutAgreement agreeToCuts;
        const QList<RecordedJob> jobs = printRegister(boxes, printer);
        QCOMPARE(jobs.size(), 1);
        QString printed;
        for (const PrintedText &t : jobs[0].pages[0].texts)
            if (t.x == 3400 && t.y >= 4500 && t.family == QStringLiteral("仿宋_GB2312")) {
                // OriginY 700: the rule over the losses lies at 700 + 5780.
                QVERIFY2(t.y + lineHeightTwips(t.size) <= 700 + 5780, qPrintable(describe(t)));
                QVERIFY(t.size >= 9);
                printed += t.text;
            }
        if (length == 186) {
            QCOMPARE(printed, QStringLiteral("    ") + boxes.reportContent);
            QVERIFY(agreeToCuts.texts().isEmpty());
        } else {
            QVERIFY(boxes.reportContent.startsWith(printed.mid(4)));
            QCOMPARE(agreeToCuts.texts(),
                     QStringList{QStringLiteral("《报案内容》太长，超出部分将不能打印，继续打印吗？")});
        }
    }
}

// Each piece ends at the first "，", "；", "," or ";" and keeps it, and pieces are numbered "n、"
// only when there are at least two. A separator at the very end makes no second piece, and an
// empty piece prints as its separator. Blanks after a separator are dropped and those before it
// kept; the whole box is trimmed, so blank input gives no rows.
void FilingRegisterTest::lossRows_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("three pieces") << "A，B；C" << QStringList{"1、A，", "2、B；", "3、C"};
    QTest::newRow("no separator: one row, no number") << "A" << QStringList{"A"};
    QTest::newRow("separator at the very end only") << "A，" << QStringList{"A，"};
    QTest::newRow("an empty piece prints as its separator") << "a,,b" << QStringList{"1、a,", "2、,", "3、b"};
    QTest::newRow("blanks after a separator dropped") << "A， B" << QStringList{"1、A，", "2、B"};
    QTest::newRow("blanks before a separator kept") << "A ，B" << QStringList{"1、A ，", "2、B"};
    QTest::newRow("the earliest separator wins") << "A；B,C;D，E"
                                                 << QStringList{"1、A；", "2、B,", "3、C;", "4、D，", "5、E"};
    QTest::newRow("blanks around the text") << "  A，B  " << QStringList{"1、A，", "2、B"};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("blanks only") << "   " << QStringList{};
}

void FilingRegisterTest::lossRows()
{
    QFETCH(QString, box);
    QFETCH(QStringList, rows);
    QCOMPARE(filingLossRows(box), rows);
}

// Margin values are scaled by 10, so 30, -10 moves 300 right and 100 up. Across these rows OriginX
// is the x offset less 100, and the title stands at 1800 plus the y offset. OriginY is 700 plus
// the y offset after printing but 300 plus it after a refusal: 700 - 100 = 600 and 300 - 100 =
// 200.
void FilingRegisterTest::origin_data()
{
    QTest::addColumn<bool>("marginRow");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<int>("originX");
    QTest::addColumn<int>("originY");
    QTest::addColumn<int>("titleY");

    // Margin row c21 at 30, -10 (300 right, 100 up) or missing.
    QTest::newRow("printed") << true << QMessageBox::Yes << 200 << 600 << 1700;
    QTest::newRow("refused") << true << QMessageBox::No << 200 << 200 << -1;
    QTest::newRow("no margin row, printed") << false << QMessageBox::Yes << -100 << 700 << 1800;
    QTest::newRow("no margin row, refused") << false << QMessageBox::No << -100 << 300 << -1;
}

// The origin is seeded at 12345 so that the rows show it is set afresh, not added to. Either
// answer goes to the one confirm question, MarginCode is left at c21, and a refusal prints no job.
// The title stays at x 4062 whether OriginX is 200 or -100.
void FilingRegisterTest::origin()
{
    QFETCH(bool, marginRow);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(int, originX);
    QFETCH(int, originY);
    QFETCH(int, titleY);

    CaseDatabase data;
    if (marginRow)
        data.setMargin(QStringLiteral("c21"), 30, -10);
    else
        data.dropMargin(QStringLiteral("c21"));
    DocPrinter printer;
    printer.OriginX = 12345; // from a document before
    printer.OriginY = 12345;
    QStringList boxes;
    const QList<RecordedJob> jobs = printRegister(fullBoxes(), printer, answer, &boxes);

    QCOMPARE(boxes, QStringList{kConfirmPrintQuestion});
    QCOMPARE(MarginCode, QStringLiteral("c21"));
    QCOMPARE(printer.OriginX, originX);
    QCOMPARE(printer.OriginY, originY);
    QCOMPARE(jobs.size(), titleY < 0 ? 0 : 1);
    if (titleY >= 0) {
        const PrintedText &title = jobs[0].pages[0].texts.first();
        QCOMPARE(title.text, kFilingRegisterTitle);
        QCOMPARE(title.x, 4062.0);
        QCOMPARE(title.y, qreal(titleY));
    }
}

// Rows come from addLongValueRows, with the box names that longValuesStayInTheirBoxes looks up in
// its own list.
void FilingRegisterTest::longValuesStayInTheirBoxes_data()
{
    addLongValueRows({"place", "way", "officer", "year", "losses", "content"});
}

// Each box with a value far longer than its row: nothing past the table's
// right rule, the officers left of the filing date, no character split.
void FilingRegisterTest::longValuesStayInTheirBoxes()
{
    QFETCH(QString, box);
    QFETCH(int, pattern);
    // Each question to cut the value is answered Yes.
    tvtest::CutAgreement agreeToCuts;
    FilingBoxes b = fullBoxes();
    // fields and names share one order, so the index found for box picks the matching field; a new
    // box needs an entry in both lists.
    QString *fields[] = {&b.place, &b.reportWay, &b.officer, &b.filingYear, &b.losses, &b.reportContent};
    const QStringList names = {"place", "way", "officer", "year", "losses", "content"};
    *fields[names.indexOf(box)] = longValue(pattern);

    CaseDatabase data;
    DocPrinter printer;
    const QList<RecordedJob> jobs = printRegister(b, printer);
    QCOMPARE(jobs.size(), 1);
    const RecordedPage &page = jobs[0].pages[0];
    // An empty frameFaults result is the condition, and its text is shown on failure.
    QVERIFY2(frameFaults(page).isEmpty(), qPrintable(frameFaults(page)));
    // Texts at OriginX + 4900 are the officers row, as in fullCase. Each must end by OriginX +
    // 7500, where the filing date starts.
    for (const PrintedText &t : page.texts)
        if (t.x == printer.OriginX + 4900)
            QVERIFY2(rightEnd(t) <= printer.OriginX + 7500, qPrintable(t.text));
}

TV_REGISTER_TEST(FilingRegisterTest)
#include "tst_filingregister.moc"
