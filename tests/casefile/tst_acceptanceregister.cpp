// The acceptance register: every item of one full case at its place; the
// cause's size steps, the source and way of reporting, the report cut into
// seven rows, the opinion with the party's name; the offsets of c31 moving
// all but the centred header; nothing printed after No or without a case
// row; a database failure mid-page; the boxes filled from a stored case;
// and the page rendered to PDF.
#include "common/msgboxhelper.h"
#include "casefile/acceptanceregister.h"
#include "casefile/caseenv.h"
#include "casefile/casetab.h"
#include "casefile/filingboxes.h"
#include "casefile/frmvxlmcl.h"
#include "casefixture.h"
#include "common/pageframe.h"
#include "common/testregistry.h"
#include "docprint/docprinter.h"
#include "platform/clock.h"
#include "platform/controlarray.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace tv;
using namespace tvtest;

namespace {

// 31 characters, more than the first report row holds: 26 go on that row and the remaining 5 on
// the next.
const QString kReport = QStringLiteral("李四驾驶小型轿车行至城关镇东街路口时与行人张三相撞张三受伤住院");

// Every box the register prints is filled; the reporter name and the opinion carry surrounding
// spaces, and the expected page shows them trimmed (李四, 经初查：张三建议受理).
FilingBoxes fullBoxes()
{
    FilingBoxes b;
    b.caseNumber = QStringLiteral("200500012");
    b.cause = QStringLiteral("机动车与行人相撞");
    b.reportWay = QStringLiteral("110报警");
    b.reportTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    b.reporterName = QStringLiteral("  李四 ");
    b.reporterSex = QStringLiteral("男");
    b.reporterPhone = QStringLiteral("13800000000");
    b.reporterAddress = QStringLiteral("城关镇东街5号");
    b.reporterRemark = QStringLiteral("无");
    b.opinion = QStringLiteral(" 建议受理 ");
    b.partyName = QStringLiteral("张三");
    b.facts = QStringLiteral("简要案情");
    return b;
}

// Stores one case whose report text (bzs) is given; a null value stores Null.
void storeCase(Connection &db, const QVariant &bzs)
{
    // Only the case number and the report text are set; every other column keeps its default.
    db.execute(QStringLiteral("INSERT INTO sgxxzb (sgbh, bzs) VALUES (?, ?)"),
               {QStringLiteral("200500012"), bzs});
}

// Builds the describe() line for a non-bold 仿宋_GB2312 text, e.g. fang(15, 3300, 3690, "110指令")
// gives "仿宋_GB2312 15 @3300,3690 110指令".
QString fang(qreal size, qreal x, qreal y, const QString &text)
{
    return QStringLiteral("仿宋_GB2312 %1 @%2,%3 %4").arg(size).arg(x).arg(y).arg(text);
}

// Prints the register answering the printer question with Yes.
QList<RecordedJob> printRegister(const FilingBoxes &boxes, const Recordset &cases,
                                 QStringList *boxTexts = nullptr,
                                 QMessageBox::StandardButton answer = QMessageBox::Yes)
{
    // The recorder collects the jobs that Setpla sends while it lives; the answerer replies to the
    // print question first and to any later box with Ok.
    PrintRecorder recorder;
    DocPrinter printer;
    tvtest::MessageBoxAnswerer answerer;
    answerer.answer(answer);
    answerer.answer(QMessageBox::Ok);
    Setpla(printer, boxes, cases);
    // Read after printing, so it holds the text of every message box that was shown.
    if (boxTexts)
        *boxTexts = answerer.texts();
    return recorder.jobs();
}

// A stand-in tab holding one box of another tab that the register reads
// (the party name of tab 人员, the facts of tab 审批).
class BoxTab : public CaseTab {
public:
    BoxTab(Frmvxlmcl &w, QString array, int index)
        : CaseTab(w), m_array(std::move(array)), m_index(index) {}
    QWidget *page() override
    {
        auto *p = new QWidget;
        // A non-negative index makes a control-array member; a negative one makes a single box
        // named after the array.
        if (m_index >= 0)
            createArrayMember<QLineEdit>(p, m_array, m_index);
        else
            (new QLineEdit(p))->setObjectName(m_array);
        return p;
    }
    void load() override {}

private:
    QString m_array;
    int m_index;
};

// The texts printed in the report rows and the opinion row of a register
// (an empty row prints nothing).
QStringList reportAndOpinion(const QList<RecordedJob> &jobs)
{
    // Anything other than one job with one page yields "<no page>", so the comparison fails with a
    // visible value.
    if (jobs.size() != 1 || jobs[0].pages.size() != 1)
        return {QStringLiteral("<no page>")};
    QStringList out;
    // The band from 8000 to 13810 spans the report rows and the opinion row; the family filter
    // drops the 宋体 labels 报案内容 and 受案意见.
    for (const PrintedText &t : jobs[0].pages[0].texts)
        if (t.y >= 8000 && t.y < 13810 && t.family == QStringLiteral("仿宋_GB2312"))
            out << t.text;
    return out;
}

} // namespace

class AcceptanceRegisterTest : public QObject {
    Q_OBJECT
private slots:
    void fullCase();
    void values_data();
    void values();
    void longValuesStayInTheirBoxes_data();
    void longValuesStayInTheirBoxes();
    void offsetsMoveAllButHeader();
    void nothingPrinted_data();
    void nothingPrinted();
    void databaseFailureMidPage();
    void boxesFromStoredCase();
    void newCasePrintsItsOwnReport();
    void factsSection_data();
    void factsSection();
    void rendersToPdf();
};

void AcceptanceRegisterTest::fullCase()
{
    CaseDatabase data;
    storeCase(data.db(), kReport);
    Recordset cases;
    // The same ordered, optimistic query is used by every test that prints from a stored case.
    cases.open(data.db(), QStringLiteral("SELECT * From sgxxzb order by sgbh"), {}, LockType::Optimistic);

    const QList<RecordedJob> jobs = printRegister(fullBoxes(), cases);
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs[0].name, kAcceptanceRegisterTitle);
    QVERIFY(jobs[0].ended);
    QCOMPARE(jobs[0].pages.size(), 1);
    const RecordedPage &page = jobs[0].pages[0];

    // Origin (1800, 790) with the seeded offsets 0, 0.
    const QStringList expected = {
        // Header, centred on the page: 11 x 460 and 1560 twips wide.
        QStringLiteral("宋体 23b @3422,1840 受理交通事故案件登记表"),
        QStringLiteral("宋体 13b @5172,2480  第 00012 号"),
        QStringLiteral("宋体 13 @1650,3090 案    由"),
        QStringLiteral("宋体 13 @1650,3720 案件来源"),
        QStringLiteral("宋体 13 @1650,4350 报警时间"),
        QStringLiteral("宋体 13 @1650,4980 报警方式"),
        QStringLiteral("宋体 13 @2300,5740 姓   名"),
        QStringLiteral("宋体 13 @5700,5740 性别"),
        QStringLiteral("宋体 13 @7100,5620 报警(联"),
        QStringLiteral("宋体 13 @7150,5890 系电话)"),
        QStringLiteral("宋体 13 @2300,6420 住址(或"),
        QStringLiteral("宋体 13 @2300,6690 单 位 )"),
        QStringLiteral("宋体 13 @2300,7390 附   注"),
        QStringLiteral("宋体 13 @1600,6090 报"),
        QStringLiteral("宋体 13 @1600,6590 警"),
        QStringLiteral("宋体 13 @1600,7090 人"),
        QStringLiteral("宋体 13 @1650,8090 报案内容："),
        QStringLiteral("宋体 13 @1650,13290 受案意见"),
        QStringLiteral("宋体 13 @1650,14110 领导审批"),
        fang(15, 3300, 3090, QStringLiteral("机动车与行人相撞")),
        fang(15, 3300, 3690, QStringLiteral("110指令")),
        fang(15, 3300, 4340, QStringLiteral("2005年3月7日9时05分")),
        fang(15, 3300, 4940, QStringLiteral("电话")),
        fang(15, 3900, 5740, QStringLiteral("李四")),
        fang(15, 6550, 5740, QStringLiteral("男")),
        fang(15, 8200, 5740, QStringLiteral("13800000000")),
        fang(15, 3700, 6540, QStringLiteral("城关镇东街5号")),
        fang(15, 3700, 7340, QStringLiteral("无")),
        // Row 1 takes 26 Chinese characters (52 units), row 2 the rest.
        fang(13, 3100, 8090, kReport.left(26)),
        fang(13, 1650, 8460, kReport.mid(26)),
        fang(13, 3300, 13290, QStringLiteral("经初查：张三建议受理")),
    };
    // Compares the texts in print order, so a change of order fails as well as a change of place.
    QCOMPARE(describeTexts(page), expected);

    // Rules relative to the origin, e.g. {-400, 2100, 8400, 2100} becomes 1400,2890-10200,2890.
    static const int rules[][4] = {
        {-400, 2100, 8400, 2100},   {-400, 2730, 8400, 2730},   {-400, 3360, 8400, 3360},
        {-400, 3990, 8400, 3990},   {-400, 4620, 8400, 4620},   {250, 5460, 8400, 5460},
        {250, 6300, 8400, 6300},    {-400, 7140, 8400, 7140},   {-400, 12170, 8400, 12170},
        {-400, 13020, 8400, 13020}, {-400, 13780, 8400, 13780}, {-400, 2100, -400, 13780},
        {8400, 2100, 8400, 13780},  {1250, 2100, 1250, 4620},   {250, 4620, 250, 7140},
        {1800, 4620, 1800, 7140},   {3750, 4620, 3750, 5460},   {4550, 4620, 4550, 5460},
        {5200, 4620, 5200, 5460},   {6300, 4620, 6300, 5460},   {1250, 12170, 1250, 13780},
    };
    QStringList segments;
    // Shifts each rule by the origin (1800, 790) to absolute twips.
    for (const auto &r : rules)
        segments << QStringLiteral("%1,%2-%3,%4").arg(1800 + r[0]).arg(790 + r[1]).arg(1800 + r[2]).arg(790 + r[3]);
    QCOMPARE(describeSegments(page), segments);
    for (const PrintedSegment &s : page.segments)
        QCOMPARE(s.width, 1);
}

void AcceptanceRegisterTest::values_data()
{
    // Each row changes the full case and names the band of the page (absolute
    // y from, to) whose texts it checks.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("bzs");
    QTest::addColumn<int>("yFrom");
    QTest::addColumn<int>("yTo");
    QTest::addColumn<QStringList>("expected");

    const QVariant report = kReport;
    // Bands are absolute y values on the page, so a text that leaves its row also leaves the band.
    const int causeFrom = 2890, causeTo = 3520;  // row of 案由
    const int wayFrom = 3520, wayTo = 5410;      // rows of 案件来源 to 报警方式
    const int reportFrom = 8000, reportTo = 12960;
    const int opinionFrom = 12960, opinionTo = 13810;

    QTest::newRow("empty cause prints the default at 15")
        << "cause" << "" << report << causeFrom << causeTo
        << QStringList{fang(15, 3300, 3090, QStringLiteral("违反交通规则造成交通事故"))};
    QTest::newRow("cause of 22 at 15") << "cause" << han(22) << report << causeFrom << causeTo
                                       << QStringList{fang(15, 3300, 3090, han(22))};
    QTest::newRow("cause of 23 at 13") << "cause" << han(23) << report << causeFrom << causeTo
                                       << QStringList{fang(13, 3300, 3090, han(23))};
    QTest::newRow("cause of 26 at 13") << "cause" << han(26) << report << causeFrom << causeTo
                                       << QStringList{fang(13, 3300, 3090, han(26))};
    QTest::newRow("cause of 27 at 11") << "cause" << han(27) << report << causeFrom << causeTo
                                       << QStringList{fang(11, 3300, 3090, han(27))};
    QTest::newRow("cause of 31 on one row at 11") << "cause" << han(31) << report << causeFrom << causeTo
                                                  << QStringList{fang(11, 3300, 3090, han(31))};
    // Two rows start 120 above the single row (2970 against 3090), so the band starts 200 higher.
    QTest::newRow("cause of 32 on two rows at 12")
        << "cause" << han(32) << report << causeFrom - 200 << causeTo
        << QStringList{fang(12, 3300, 2970, han(26)), fang(12, 3300, 3210, han(32).mid(26))};

    // The report time is the same in every way row, since the way box changes only the source and
    // way texts.
    const QString time = fang(15, 3300, 4340, QStringLiteral("2005年3月7日9时05分"));
    QTest::newRow("110 report: 110指令 and 电话")
        << "way" << "110报警" << report << wayFrom << wayTo
        << QStringList{fang(15, 3300, 3690, QStringLiteral("110指令")), time,
                       fang(15, 3300, 4940, QStringLiteral("电话"))};
    QTest::newRow("telephone report: itself and 电话")
        << "way" << "电话报警" << report << wayFrom << wayTo
        << QStringList{fang(15, 3300, 3690, QStringLiteral("电话报警")), time,
                       fang(15, 3300, 4940, QStringLiteral("电话"))};
    QTest::newRow("any other way: the same text twice")
        << "way" << "来队报案" << report << wayFrom << wayTo
        << QStringList{fang(15, 3300, 3690, QStringLiteral("来队报案")), time,
                       fang(15, 3300, 4940, QStringLiteral("来队报案"))};

    // Expected rows: 26 characters, then six rows of 32 at 8460, 8830 and so on to 10310; 26 + 6 x
    // 32 = 218, so characters 218 to 249 are not printed.
    QStringList longReport{fang(13, 3100, 8090, han(250).left(26))};
    for (int row = 0; row < 6; ++row)
        longReport << fang(13, 1650, 8460 + 370 * row, han(250).mid(26 + 32 * row, 32));
    QTest::newRow("report of 250: 26, then 32 on six rows, the last 32 dropped")
        << "none" << "" << QVariant(han(250)) << reportFrom << reportTo << longReport;
    QTest::newRow("report starting with * prints whole")
        << "none" << "" << QVariant(QStringLiteral("*事故经过")) << reportFrom << reportTo
        << QStringList{fang(13, 3100, 8090, QStringLiteral("*事故经过"))};
    QTest::newRow("report cut before its *")
        << "none" << "" << QVariant(QStringLiteral("事故经过*其他")) << reportFrom << reportTo
        << QStringList{fang(13, 3100, 8090, QStringLiteral("事故经过"))};
    // A typed but Null QString variant stores Null in bzs.
    QTest::newRow("Null report: the facts box")
        << "none" << "" << QVariant(QMetaType(QMetaType::QString)) << reportFrom << reportTo
        << QStringList{fang(13, 3100, 8090, QStringLiteral("简要案情"))};
    QTest::newRow("empty report: the facts box")
        << "none" << "" << QVariant(QStringLiteral("")) << reportFrom << reportTo
        << QStringList{fang(13, 3100, 8090, QStringLiteral("简要案情"))};

    QTest::newRow("opinion 建议受理 gets the lead and the name")
        << "opinion" << "建议受理" << report << opinionFrom << opinionTo
        << QStringList{fang(13, 3300, 13290, QStringLiteral("经初查：张三建议受理"))};
    QTest::newRow("opinion with the lead gets the name after it")
        << "opinion" << "经初查：建议受理" << report << opinionFrom << opinionTo
        << QStringList{fang(13, 3300, 13290, QStringLiteral("经初查：张三建议受理"))};
    QTest::newRow("other opinion stays as it is")
        << "opinion" << " 不予受理 " << report << opinionFrom << opinionTo
        << QStringList{fang(13, 3300, 13290, QStringLiteral("不予受理"))};
    // 26 Chinese characters at 13 points fill the row up to the right rule;
    // 27 and 28 step down to 11 rather than cross it.
    QTest::newRow("opinion of 26") << "opinion" << han(26) << report << opinionFrom << opinionTo
                                   << QStringList{fang(13, 3300, 13290, han(26))};
    QTest::newRow("opinion of 27 steps down") << "opinion" << han(27) << report << opinionFrom << opinionTo
                                              << QStringList{fang(11, 3300, 13290, han(27))};
    // 27 characters, two of them Latin letters, are narrow enough to stay on one row at 13 points.
    QTest::newRow("opinion of 27 narrow enough stays at 13")
        << "opinion" << han(25) + QStringLiteral("ab") << report << opinionFrom << opinionTo
        << QStringList{fang(13, 3300, 13290, han(25) + QStringLiteral("ab"))};
    QTest::newRow("opinion of 28 starts 100 further left")
        << "opinion" << han(28) << report << opinionFrom << opinionTo
        << QStringList{fang(11, 3200, 13290, han(28))};
    QTest::newRow("opinion of 29 on two rows")
        << "opinion" << han(29) << report << opinionFrom << opinionTo
        << QStringList{fang(13, 3300, 13040, han(26)), fang(13, 3300, 13310, han(29).mid(26))};
    // A second row too wide steps down whole; only below 9 points is it cut,
    // after the question (answered Yes).
    QTest::newRow("opinion beyond 50: its second row steps down whole")
        << "opinion" << han(60) << report << opinionFrom << opinionTo
        << QStringList{fang(13, 3300, 13040, han(26)), fang(10, 3300, 13310, han(60).mid(26))};
    // 80 characters: 26 on the first row, then 54 left; at 9 points the second row still does not
    // fit, so it is cut to 38 and the last 16 are dropped.
    QTest::newRow("cause beyond 58: its second row cut at the right rule at 9 points")
        << "cause" << han(80) << report << causeFrom - 200 << causeTo
        << QStringList{fang(12, 3300, 2970, han(26)), fang(9, 3300, 3210, han(80).mid(26, 38))};
}

void AcceptanceRegisterTest::values()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QVariant, bzs);
    QFETCH(int, yFrom);
    QFETCH(int, yTo);
    QFETCH(QStringList, expected);

    CaseDatabase data;
    storeCase(data.db(), bzs);
    Recordset cases;
    cases.open(data.db(), QStringLiteral("SELECT * From sgxxzb order by sgbh"), {}, LockType::Optimistic);

    FilingBoxes boxes = fullBoxes();
    // Rows marked "none" change only the stored report and print the full case's boxes.
    if (box == QLatin1String("cause"))
        boxes.cause = text;
    else if (box == QLatin1String("way"))
        boxes.reportWay = text;
    else if (box == QLatin1String("opinion"))
        boxes.opinion = text;

    // Answers Yes to each question to cut a value while it lives.
    tvtest::CutAgreement agreeToCuts;
    const QList<RecordedJob> jobs = printRegister(boxes, cases);
    QCOMPARE(jobs.size(), 1);
    // The family filter keeps the printed values and drops the 宋体 labels inside the band.
    QCOMPARE(textsBetween(jobs[0].pages[0], yFrom, yTo).filter(QStringLiteral("仿宋_GB2312")), expected);
}

void AcceptanceRegisterTest::longValuesStayInTheirBoxes_data()
{
    // One row per box, each with a long-value pattern.
    addLongValueRows({"cause", "way", "name", "sex", "phone", "address", "remark", "opinion", "party", "facts"});
}

// Every box with a value far longer than its row: each value stays left of
// its box's right rule (name and sex have rules of their own), nothing goes
// past the table, and no character prints split.
void AcceptanceRegisterTest::longValuesStayInTheirBoxes()
{
    QFETCH(QString, box);
    QFETCH(int, pattern);
    // Each question to cut the value is answered Yes.
    tvtest::CutAgreement agreeToCuts;

    CaseDatabase data;
    // The report is stored Null, so the facts box fills the report rows.
    storeCase(data.db(), QVariant(QMetaType(QMetaType::QString)));
    Recordset cases;
    cases.open(data.db(), QStringLiteral("SELECT * From sgxxzb order by sgbh"), {}, LockType::Optimistic);

    const QString text = longValue(pattern);
    FilingBoxes b = fullBoxes();
    // fields and names list the boxes in the same order, so the index of a name selects its field.
    QString *fields[] = {&b.cause,         &b.reportWay,      &b.reporterName, &b.reporterSex,
                         &b.reporterPhone, &b.reporterAddress, &b.reporterRemark, &b.opinion,
                         &b.partyName,     &b.facts};
    const QStringList names = {"cause", "way",    "name",    "sex",   "phone",
                               "address", "remark", "opinion", "party", "facts"};
    *fields[names.indexOf(box)] = text;

    const QList<RecordedJob> jobs = printRegister(b, cases);
    QCOMPARE(jobs.size(), 1);
    const RecordedPage &page = jobs[0].pages[0];
    // Fails with the list of faults that frameFaults reports for the page.
    QVERIFY2(frameFaults(page).isEmpty(), qPrintable(frameFaults(page)));
    QStringList past;
    for (const PrintedText &t : page.texts) {
        // Name texts start at 3900 and stop at the rule at 5550; sex texts start at 6550 and stop
        // at 7000; any other text stops at the table's right rule at 10200.
        const qreal right = t.x == 1800 + 2100 ? 1800 + 3750 : t.x == 1800 + 4750 ? 1800 + 5200 : 1800 + 8400;
        if (rightEnd(t) > right)
            past << describe(t);
    }
    QCOMPARE(past, QStringList());
}

void AcceptanceRegisterTest::offsetsMoveAllButHeader()
{
    CaseDatabase data;
    storeCase(data.db(), kReport);
    Recordset cases;
    cases.open(data.db(), QStringLiteral("SELECT * From sgxxzb order by sgbh"), {}, LockType::Optimistic);

    const QList<RecordedJob> base = printRegister(fullBoxes(), cases);
    // Offsets are in units of 10 twips, so 100 and -20 move the page by +1000 in x and -200 in y.
    data.setMargin(QStringLiteral("c31"), 100, -20);
    const QList<RecordedJob> moved = printRegister(fullBoxes(), cases);
    QCOMPARE(base.size(), 1);
    QCOMPARE(moved.size(), 1);

    const RecordedPage &a = base[0].pages[0];
    const RecordedPage &b = moved[0].pages[0];
    QCOMPARE(b.texts.size(), a.texts.size());
    for (int i = 0; i < a.texts.size(); ++i) {
        // The first two texts are the centred title and number: they keep their x but still move
        // 200 up.
        const bool header = i < 2;
        QCOMPARE(b.texts[i].text, a.texts[i].text);
        QCOMPARE(b.texts[i].x, a.texts[i].x + (header ? 0 : 1000));
        QCOMPARE(b.texts[i].y, a.texts[i].y - 200);
    }
    QCOMPARE(b.segments.size(), a.segments.size());
    for (int i = 0; i < a.segments.size(); ++i) {
        // Only x1 and y2 are checked for each segment.
        QCOMPARE(b.segments[i].x1, a.segments[i].x1 + 1000);
        QCOMPARE(b.segments[i].y2, a.segments[i].y2 - 200);
    }
}

void AcceptanceRegisterTest::nothingPrinted_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("caseStored");

    QTest::newRow("No at the question") << QMessageBox::No << true;
    QTest::newRow("no case row") << QMessageBox::Yes << false;
}

void AcceptanceRegisterTest::nothingPrinted()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, caseStored);

    CaseDatabase data;
    if (caseStored)
        storeCase(data.db(), kReport);
    Recordset cases;
    cases.open(data.db(), QStringLiteral("SELECT * From sgxxzb order by sgbh"), {}, LockType::Optimistic);

    QStringList boxes;
    // No job is created in either row.
    QCOMPARE(printRegister(fullBoxes(), cases, &boxes, answer).size(), 0);
    // Only the question; a missing row is passed over silently.
    QCOMPARE(boxes, QStringList{kConfirmPrintQuestion});
}

void AcceptanceRegisterTest::databaseFailureMidPage()
{
    CaseDatabase data;
    storeCase(data.db(), kReport);
    // A case recordset without the report column: reading it fails after
    // the header and the table have gone to the printer.
    Recordset cases;
    // Only sgbh is selected, so reading bzs fails.
    cases.open(data.db(), QStringLiteral("SELECT sgbh From sgxxzb"));

    QStringList boxes;
    const QList<RecordedJob> jobs = printRegister(fullBoxes(), cases, &boxes);
    QCOMPARE(jobs.size(), 1);
    QVERIFY(jobs[0].killed);
    QVERIFY(!jobs[0].ended);
    // The second box reports the failure; only its presence is checked, not its wording.
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0], kConfirmPrintQuestion);
    QVERIFY(!boxes[1].isEmpty());
}

void AcceptanceRegisterTest::boxesFromStoredCase()
{
    CaseDatabase data;
    // The cause is given as QString() and reads back as kDefaultCause; bzs1 holds three sections
    // separated by **.
    data.db().execute(
        QStringLiteral("INSERT INTO sgxxzb (sgbh, anyou, jbfs, jbsj, jbnr, sgdd, swqk, barxm, barxb, bardh,"
                       " barzz, barbz, saryj, cbr, cbr2, tbsj, bzs1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {QStringLiteral("200500012"), QString(), QStringLiteral("110报警"),
         QDateTime(QDate(2005, 3, 7), QTime(9, 5)), QStringLiteral("报案内容"), QStringLiteral("东街"),
         QStringLiteral("车损"), QStringLiteral("李四"), QStringLiteral("男"), QStringLiteral("138"),
         QStringLiteral("东街5号"), QStringLiteral("无"), QStringLiteral("建议受理"), QStringLiteral("王五"),
         QStringLiteral("赵六"), QDate(2005, 3, 8), QStringLiteral("简要案情**责任**意见")});
    // A second case with nothing but its number, read after moveNext.
    data.db().execute(QStringLiteral("INSERT INTO sgxxzb (sgbh) VALUES (?)"), {QStringLiteral("200500013")});
    data.db().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm) VALUES (?, ?)"),
                      {QStringLiteral("200500012"), QStringLiteral("张三")});
    Recordset cases;
    cases.open(data.db(), QStringLiteral("SELECT * From sgxxzb order by sgbh"), {}, LockType::Optimistic);
    Recordset parties;
    parties.open(data.db(), QStringLiteral("SELECT * From sgdsrb"));

    const FilingBoxes b = filingBoxesFromCaseRow(cases, &parties);
    QCOMPARE(b.caseNumber, QStringLiteral("200500012"));
    QCOMPARE(b.cause, kDefaultCause);
    QCOMPARE(b.reportWay, QStringLiteral("110报警"));
    QCOMPARE(b.reportTime, QDateTime(QDate(2005, 3, 7), QTime(9, 5)));
    QCOMPARE(b.reportContent, QStringLiteral("报案内容"));
    QCOMPARE(b.place, QStringLiteral("东街"));
    QCOMPARE(b.losses, QStringLiteral("车损"));
    QCOMPARE(b.reporterName, QStringLiteral("李四"));
    QCOMPARE(b.reporterSex, QStringLiteral("男"));
    QCOMPARE(b.reporterPhone, QStringLiteral("138"));
    QCOMPARE(b.reporterAddress, QStringLiteral("东街5号"));
    QCOMPARE(b.reporterRemark, QStringLiteral("无"));
    QCOMPARE(b.opinion, QStringLiteral("建议受理"));
    QCOMPARE(b.officer, QStringLiteral("王五"));
    QCOMPARE(b.officer2, QStringLiteral("赵六"));
    // Filing year, month and day come from tbsj without leading zeros: 2005-3-8.
    QCOMPARE(b.filingYear + QLatin1Char('-') + b.filingMonth + QLatin1Char('-') + b.filingDay,
             QStringLiteral("2005-3-8"));
    // Only the first section of bzs1 becomes the facts.
    QCOMPARE(b.facts, QStringLiteral("简要案情"));
    QCOMPARE(b.partyName, QStringLiteral("张三"));

    // A case stored with nothing but its number: Null dates show the clock.
    Clock::setFixed(QDateTime(QDate(2024, 6, 1), QTime(8, 30)));
    cases.moveNext();
    // Called without the party recordset.
    const FilingBoxes empty = filingBoxesFromCaseRow(cases);
    Clock::reset();
    QCOMPARE(empty.caseNumber, QStringLiteral("200500013"));
    QCOMPARE(empty.cause, kDefaultCause);
    QCOMPARE(empty.reportTime, QDateTime(QDate(2024, 6, 1), QTime(8, 30)));
    QCOMPARE(empty.filingYear + QLatin1Char('-') + empty.filingMonth + QLatin1Char('-') + empty.filingDay,
             QStringLiteral("2024-6-1"));
    QVERIFY(empty.opinion.isEmpty());
    QVERIFY(empty.facts.isEmpty());
}

// While a new case is entered the case row and the boxes of the other tabs
// still hold the case shown before: none of it goes on the new register.
void AcceptanceRegisterTest::newCasePrintsItsOwnReport()
{
    // The party-name tab is registered at index 1 and the facts tab at index 5; the guard clears
    // them when the test ends, also when it fails.
    registerCaseTab(1, [](Frmvxlmcl &w) { return std::make_unique<BoxTab>(w, QStringLiteral("Text2"), 0); });
    registerCaseTab(5, [](Frmvxlmcl &w) { return std::make_unique<BoxTab>(w, QStringLiteral("Text9"), -1); });
    const auto forgetTabs = qScopeGuard([] { clearCaseTabs(); });
    tvtest::CaseEnv env;
    env.addCase(QStringLiteral("202400001"), {QStringLiteral("bzs"), QStringLiteral("旧案事故经过"),
                                              QStringLiteral("saryj"), QStringLiteral("建议受理")});
    Frmvxlmcl w;
    // Loading the window shows the stored case, whose report and opinion come from bzs and saryj.
    QVERIFY(w.Form_Load());
    w.control<QLineEdit>(QStringLiteral("Text2"), 0)->setText(QStringLiteral("张三"));
    w.control<QLineEdit>(QStringLiteral("Text9"))->setText(QStringLiteral("旧案简要案情"));
    const auto print = [&w] {
        PrintRecorder recorder;
        tvtest::MessageBoxAnswerer answerer;
        answerer.answer(QMessageBox::Yes);
        w.SSCommand12_Click();
        return recorder.jobs();
    };
    // The old case prints its own report and the opinion with the party name typed into Text2.
    QCOMPARE(reportAndOpinion(print()),
             (QStringList{QStringLiteral("旧案事故经过"), QStringLiteral("经初查：张三建议受理")}));

    // Starts a new case while the case row and the other tabs still hold the old one.
    w.SSCommand3_Click();
    w.control<QComboBox>(QStringLiteral("Combo1"), 128)->setEditText(QStringLiteral("建议受理"));
    w.control<QLineEdit>(QStringLiteral("Text1"), 8)->setText(QStringLiteral("王五"));
    const QList<RecordedJob> jobs = print();
    // The report rows stay empty and the opinion gets the lead without the old party name.
    QCOMPARE(reportAndOpinion(jobs), QStringList{QStringLiteral("经初查：建议受理")});
    // What is typed for the new case is printed.
    QVERIFY(describeTexts(jobs[0].pages[0]).contains(fang(15, 3900, 5740, QStringLiteral("王五"))));
}

void AcceptanceRegisterTest::factsSection_data()
{
    QTest::addColumn<QString>("sections");
    QTest::addColumn<QString>("facts");

    QTest::newRow("three sections") << "事故经过**责任**意见" << "事故经过";
    QTest::newRow("two sections") << "事故经过**责任" << "事故经过";
    QTest::newRow("no separator: all of it") << "事故经过" << "事故经过";
    QTest::newRow("separator first: empty") << "**责任**意见" << "";
    // The only character before the first ** is not returned; the result is empty.
    QTest::newRow("a single character reads as empty") << "甲**责任**意见" << "";
    QTest::newRow("empty") << "" << "";
}

void AcceptanceRegisterTest::factsSection()
{
    QFETCH(QString, sections);
    QFETCH(QString, facts);
    // caseFactsSection is checked on its own, without a database.
    QCOMPARE(caseFactsSection(sections), facts);
}

void AcceptanceRegisterTest::rendersToPdf()
{
    // The check reads the PDF back with pdftotext, so without it the test is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils (pdftotext) not installed");
    CaseDatabase data;
    storeCase(data.db(), kReport);
    Recordset cases;
    cases.open(data.db(), QStringLiteral("SELECT * From sgxxzb order by sgbh"), {}, LockType::Optimistic);

    const QString folder = QDir(data.folder()).filePath(QStringLiteral("pdf"));
    // Both the old value and whether it was set are kept, so the variable is restored exactly, or
    // unset again.
    const QByteArray old = qgetenv("TOLLVANE_PRINT_TO");
    const bool had = qEnvironmentVariableIsSet("TOLLVANE_PRINT_TO");
    qputenv("TOLLVANE_PRINT_TO", folder.toUtf8());
    {
        DocPrinter printer;
        tvtest::MessageBoxAnswerer answerer;
        answerer.answer(QMessageBox::Yes);
        QVERIFY(Setpla(printer, fullBoxes(), cases));
    }
    if (had)
        qputenv("TOLLVANE_PRINT_TO", old);
    else
        qunsetenv("TOLLVANE_PRINT_TO");

    // Exactly one PDF is expected in the folder.
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QDir(folder).filePath(files.first()),
                QStringLiteral("-")});
    // Waits at most 30 seconds for pdftotext.
    QVERIFY(tool.waitForFinished(30000));
    QString text = QString::fromUtf8(tool.readAllStandardOutput());
    // All whitespace is removed, so " 第 00012 号" is matched as 第00012号 however the extraction
    // spaces it.
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    for (const QString &expected :
         {QStringLiteral("受理交通事故案件登记表"), QStringLiteral("第00012号"), QStringLiteral("110指令"),
          QStringLiteral("2005年3月7日9时05分"), QStringLiteral("13800000000"), kReport.left(26),
          QStringLiteral("经初查：张三建议受理"), QStringLiteral("领导审批")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
}

// Adds this class to the tests run by the shared test runner.
TV_REGISTER_TEST(AcceptanceRegisterTest)
#include "tst_acceptanceregister.moc"
