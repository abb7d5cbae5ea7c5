// The simple-procedure document: the header, responsibility and date values
// at their places, the persons table's row allocation, the licence number
// and way-of-travel splits, the facts and mediation blocks, nothing printed
// after No or without a case row, and the page as PDF.
#include "casefile/casefixture.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "docprint/docprinter.h"
#include "mediation/simpleproceduredocument.h"
#include "mediationfixtures.h"
#include "platform/recordingpage.h"
#include "platform/recordset.h"

#include <QTest>

using namespace tv;
using namespace tvtest;

namespace {

// A party's eleven fields: the address at index 3, licence at 4, number at 5 and way of travel at
// 6 are the ones the tests change; the default number has 18 digits and the travel 4 characters.
QStringList partyRow(const QString &name, const QString &licence = QStringLiteral("C1"),
                     const QString &number = QStringLiteral("410101197001010011"),
                     const QString &travel = QStringLiteral("小型轿车"))
{
    return {name, QStringLiteral("男"), QStringLiteral("35"), QStringLiteral("城关镇"), licence, number, travel,
            QStringLiteral("豫A12345"), QStringLiteral("未让行"), QStringLiteral("全部"), QString()};
}

// A casualty has nine fields; index 3 is the address, and "步行" at index 6 is what rowAllocation
// finds at x 8800.
QStringList casualtyRow(const QString &name)
{
    return {name, QStringLiteral("女"), QStringLiteral("20"), QStringLiteral("东街"), QStringLiteral("行人"),
            QStringLiteral("轻伤"), QStringLiteral("步行"), QStringLiteral("200500012"), QString()};
}

// Only shares[0] is filled, so values finds nothing at the second share's place.
SimpleProcedureBoxes fullBoxes(int parties, int casualties)
{
    SimpleProcedureBoxes b;
    b.authority = QStringLiteral("城关交警中队");
    b.officer = QStringLiteral("王警官");
    b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    b.place = QStringLiteral("东街路口");
    b.weather = QStringLiteral("晴");
    for (int i = 0; i < parties; ++i)
        b.parties << partyRow(QStringLiteral("当事人%1").arg(i + 1));
    for (int i = 0; i < casualties; ++i)
        b.casualties << casualtyRow(QStringLiteral("伤者%1").arg(i + 1));
    b.facts = QStringLiteral("李四驾车与张三相撞");
    b.shares[0] = QStringLiteral("全部");
    b.mediation = QStringLiteral("李四赔偿张三五百元");
    b.year = QStringLiteral("2005");
    b.month = QStringLiteral("4");
    b.day = QStringLiteral("9");
    return b;
}

// Inserts one case row and opens the recordset on it; jobs is kept so nothingPrinted can look at
// it after print returns.
struct Printing {
    Printing()
    {
        data.db().execute(QStringLiteral("INSERT INTO sgxxzb (sgbh) VALUES ('200500012')"));
        cases.open(data.db(), QStringLiteral("SELECT * From sgxxzb"), {}, LockType::Optimistic);
    }
    RecordedPage print(const SimpleProcedureBoxes &b, QMessageBox::StandardButton answer = QMessageBox::Yes)
    {
        PrintRecorder recorder;
        DocPrinter printer;
        MessageBoxAnswerer answerer;
        answerer.answer(answer);
        answerer.answer(QMessageBox::Yes); // a question before a cut, if any
        printSimpleProcedure(printer, b, cases);
        jobs = recorder.jobs();
        // value() yields an empty page when there is no job or page, so a refused print compares
        // as blank text.
        return jobs.value(0).pages.value(0);
    }
    CaseDatabase data;
    Recordset cases;
    QList<RecordedJob> jobs;
};

// Every text at exactly (x, y) is listed as "size text" and joined by "|", so two texts at one
// place show both; an empty result means none.
QString at(const RecordedPage &page, qreal x, qreal y)
{
    QStringList out;
    for (const PrintedText &t : page.texts)
        if (t.x == x && t.y == y)
            out << QStringLiteral("%1 %2").arg(t.size).arg(t.text);
    return out.join(QLatin1Char('|'));
}

QStringList namesOnRows(const RecordedPage &page)
{
    QStringList out;
    // Table rows at y 4650, 5090 and 5530; mid(3) drops the two-digit size and its blank ("12 "),
    // leaving the name or an empty string.
    for (int t = 0; t < 3; ++t)
        out << at(page, 1170, 4650 + 440 * t).mid(3);
    return out;
}

} // namespace

class SimpleProcedureDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void values();
    void rowAllocation_data();
    void rowAllocation();
    void splits_data();
    void splits();
    void addressCells_data();
    void addressCells();
    void questionPerPerson();
    void questionPerPersonOfOneName_data();
    void questionPerPersonOfOneName();
    void blocks();
    void nothingPrinted();
    void rendersToPdf();
};

void SimpleProcedureDocumentTest::values()
{
    Printing p;
    const RecordedPage page = p.print(fullBoxes(1, 0));
    // Header values print at 12 points; address and plate print at 9 in the table.
    QCOMPARE(at(page, 2500, 3300), QStringLiteral("12 城关交警中队"));
    QCOMPARE(at(page, 7200, 3300), QStringLiteral("12 王警官"));
    // The accident time prints as year-month-day without leading zeros, then hours, minutes and
    // seconds.
    QCOMPARE(at(page, 1900, 3750), QStringLiteral("12 2005-3-7 9:05:00"));
    QCOMPARE(at(page, 9250, 3750), QStringLiteral("12 晴"));
    QCOMPARE(at(page, 3300, 4650), QStringLiteral("9 城关镇"));
    QCOMPARE(at(page, 5500, 4650), QStringLiteral("12 C1"));
    QCOMPARE(at(page, 7850, 4650), QStringLiteral("9 豫A12345"));
    QCOMPARE(at(page, 8800, 4650), QStringLiteral("12 未让行"));
    QCOMPARE(at(page, 3200, 9450), QStringLiteral("12 全部"));
    // The second share is empty, so nothing prints at x 5000.
    QCOMPARE(at(page, 5000, 9450), QString());
    // The facts start with four blanks.
    QCOMPARE(at(page, 1800, 6000), QStringLiteral("12     李四驾车与张三相撞"));
    QCOMPARE(at(page, 1800, 10300), QStringLiteral("12 李四赔偿张三五百元"));
    QCOMPARE((QStringList{at(page, 2000, 12300), at(page, 2850, 12300), at(page, 3500, 12300)}),
             (QStringList{"12 2005", "12 4", "12 9"}));
    // Every text is 宋体 and none is bold.
    for (const PrintedText &t : page.texts)
        QVERIFY(t.family == QStringLiteral("宋体") && !t.bold);
}

void SimpleProcedureDocumentTest::rowAllocation_data()
{
    QTest::addColumn<int>("parties");
    QTest::addColumn<int>("casualties");
    QTest::addColumn<QStringList>("rows");
    // Parties take rows from the top and a fourth is dropped; after one party two casualties fit,
    // after two parties one; with no parties only 伤者1 is placed, on the first row.
    QTest::newRow("none") << 0 << 0 << QStringList{{}, {}, {}};
    QTest::newRow("four parties") << 4 << 2 << QStringList{"当事人1", "当事人2", "当事人3"};
    QTest::newRow("three parties") << 3 << 1 << QStringList{"当事人1", "当事人2", "当事人3"};
    QTest::newRow("two parties") << 2 << 3 << QStringList{"当事人1", "当事人2", "伤者1"};
    QTest::newRow("one and one") << 1 << 1 << QStringList{"当事人1", "伤者1", {}};
    QTest::newRow("one and three") << 1 << 3 << QStringList{"当事人1", "伤者1", "伤者2"};
    QTest::newRow("casualties only") << 0 << 3 << QStringList{"伤者1", {}, {}};
}

void SimpleProcedureDocumentTest::rowAllocation()
{
    QFETCH(int, parties);
    QFETCH(int, casualties);
    QFETCH(QStringList, rows);
    Printing p;
    const RecordedPage page = p.print(fullBoxes(parties, casualties));
    QCOMPARE(namesOnRows(page), rows);
    // A casualty's way of travel stands where a party's cause does.
    for (int t = 0; t < 3; ++t)
        if (rows[t].startsWith(QStringLiteral("伤者")))
            QCOMPARE(at(page, 8800, 4650 + 440 * t), QStringLiteral("12 步行"));
}

void SimpleProcedureDocumentTest::splits_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("travel");
    QTest::addColumn<QStringList>("numberLines"); // upper, base, lower
    QTest::addColumn<QStringList>("travelLines");
    // 18 digits split 9 and 9 at upper y 4570 and lower y 4750; a 4-character travel splits 3 and
    // 1.
    QTest::newRow("18 and 4") << QStringLiteral("410101197001010011") << QStringLiteral("小型轿车")
                              << QStringList{"9 410101197", "", "9 001010011"} << QStringList{"9 小型轿", "", "9 车"};
    // 15 digits split 9 and 6; a 3-character travel stays whole on the base line at 4650.
    QTest::newRow("15 and 3") << QStringLiteral("410101197001010") << QStringLiteral("自行车")
                              << QStringList{"9 410101197", "", "9 001010"} << QStringList{"", "9 自行车", ""};
    QTest::newRow("short number whole") << QStringLiteral("A1234") << QStringLiteral("步行")
                                        << QStringList{"", "9 A1234", ""} << QStringList{"", "9 步行", ""};
    // A number its two lines cannot hold asks first (answered Yes here):
    // the lower line holds what fits.
    QTest::newRow("past the lower line asks") << QStringLiteral("41010119700101001199") << QString()
                                              << QStringList{"9 410101197", "", "9 0010100119"}
                                              << QStringList{"", "", ""};
}

void SimpleProcedureDocumentTest::splits()
{
    QFETCH(QString, number);
    QFETCH(QString, travel);
    QFETCH(QStringList, numberLines);
    QFETCH(QStringList, travelLines);
    Printing p;
    SimpleProcedureBoxes b = fullBoxes(0, 0);
    // fullBoxes(0, 0) leaves 甲 the only party, so its cells are on the first row at y 4650.
    b.parties << partyRow(QStringLiteral("甲"), QStringLiteral("C1"), number, travel);
    const RecordedPage page = p.print(b);
    QCOMPARE((QStringList{at(page, 6200, 4570), at(page, 6200, 4650), at(page, 6200, 4750)}), numberLines);
    QCOMPARE((QStringList{at(page, 7200, 4570), at(page, 7200, 4650), at(page, 7200, 4750)}), travelLines);
}

void SimpleProcedureDocumentTest::addressCells_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("lines"); // upper, base, lower
    // 11 characters stay whole on the base line at 9 points.
    QTest::newRow("11 on the base line") << QStringLiteral("郑州市金水区文化路五号")
                                         << QStringList{"", "9 郑州市金水区文化路五号", ""};
    // 22 characters split 11 and 11 at 9 points.
    QTest::newRow("22 on two lines at 9")
        << QStringLiteral("江苏省南京市玄武区中山路十八号院三单元五零二")
        << QStringList{"9 江苏省南京市玄武区中山", "", "9 路十八号院三单元五零二"};
    // An identity card's 23 characters: the same two lines at 8 points.
    QTest::newRow("23 on two lines at 8")
        << QStringLiteral("江苏省南京市玄武区中山路十八号院三单元五零二室")
        << QStringList{"8 江苏省南京市玄武区中山路十", "", "8 八号院三单元五零二室"};
    // 30 characters split 15 and 15 at 7 points.
    QTest::newRow("30 on two lines at 7")
        << QStringLiteral("新疆维吾尔自治区伊犁哈萨克自治州伊宁市解放路十八号院三单元")
        << QStringList{"7 新疆维吾尔自治区伊犁哈萨克自治", "", "7 州伊宁市解放路十八号院三单元"};
}

// The address cell (3300-5450, two lines 180 apart) takes an address on
// its base line, on its two lines at 9 points, or on the same two lines at
// 8 or 7 points, without a question.
void SimpleProcedureDocumentTest::addressCells()
{
    QFETCH(QString, address);
    QFETCH(QStringList, lines);
    // The same address is checked in a party row and in a casualty row, each with a fresh
    // Printing.
    for (bool casualty : {false, true}) {
        Printing p;
        // Exactly one person, so the address lands in row 1's cell.
        SimpleProcedureBoxes b = fullBoxes(casualty ? 0 : 1, casualty ? 1 : 0);
        (casualty ? b.casualties : b.parties)[0][3] = address;
        MessageBoxAnswerer answerer;
        answerer.answer(QMessageBox::Yes);
        PrintRecorder recorder;
        DocPrinter printer;
        printSimpleProcedure(printer, b, p.cases);
        // Only the print confirmation is shown: none of these lengths asks about a cut.
        QCOMPARE(answerer.texts(), QStringList{kConfirmPrintQuestion});
        const RecordedPage page = recorder.jobs().value(0).pages.value(0);
        QCOMPARE((QStringList{at(page, 3300, 4570), at(page, 3300, 4650), at(page, 3300, 4750)}), lines);
    }
}

// An address no cell holds is asked for by each person's cell, naming the
// person: the second one is not cut without its own question.
void SimpleProcedureDocumentTest::questionPerPerson()
{
    Printing p;
    SimpleProcedureBoxes b = fullBoxes(1, 2);
    // 46 characters, longer than the 30 that addressCells fits at 7 points; all three persons get
    // this address.
    b.parties[0][3] = QStringLiteral("江苏省南京市玄武区中山路十八号院三单元五零二室").repeated(2);
    b.casualties[0][3] = b.parties[0][3];
    b.casualties[1][3] = b.parties[0][3];
    // The second casualty has no name, so its question names row 3 instead.
    b.casualties[1][0].clear();
    // agree collects the cut questions; the answerer's Yes covers the confirmation.
    CutAgreement agree;
    MessageBoxAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    PrintRecorder recorder;
    DocPrinter printer;
    printSimpleProcedure(printer, b, p.cases);
    // A party's cell is asked as 单位住址, a casualty's as 家庭住址, each once, in row order.
    QCOMPARE(agree.texts(), (QStringList{QStringLiteral("《单位住址（当事人1）》太长，超出部分将不能打印，继续打印吗？"),
                                         QStringLiteral("《家庭住址（伤者1）》太长，超出部分将不能打印，继续打印吗？"),
                                         QStringLiteral("《家庭住址（第3行）》太长，超出部分将不能打印，继续打印吗？")}));
}

void SimpleProcedureDocumentTest::questionPerPersonOfOneName_data()
{
    QTest::addColumn<QStringList>("parties");
    QTest::addColumn<QStringList>("casualties");
    QTest::addColumn<QStringList>("boxes"); // the boxes asked for, in order
    QTest::newRow("two parties") << QStringList{"张伟", "张伟"} << QStringList{}
                                 << QStringList{"单位住址（张伟，第1行）", "单位住址（张伟，第2行）"};
    QTest::newRow("two parties, a casualty of another name")
        << QStringList{"张伟", "张伟"} << QStringList{"李娜"}
        << QStringList{"单位住址（张伟，第1行）", "单位住址（张伟，第2行）", "家庭住址（李娜）"};
    QTest::newRow("a party and a casualty")
        << QStringList{"张伟"} << QStringList{"张伟", "李娜"}
        << QStringList{"单位住址（张伟，第1行）", "家庭住址（张伟，第2行）", "家庭住址（李娜）"};
    // Names are compared without their outer blanks, so these two count as one name.
    QTest::newRow("names apart from their blanks")
        << QStringList{"张伟 "} << QStringList{" 张伟"}
        << QStringList{"单位住址（张伟，第1行）", "家庭住址（张伟，第2行）"};
    // A paste of 10,000 characters into the name: the question shows the
    // name's start and the row, not the paste.
    const QString paste = QStringLiteral("艾力·阿卜杜·热合曼、").repeated(1000);
    // A long name is shown by its first 12 characters and "…".
    const QString start = QStringLiteral("艾力·阿卜杜·热合曼、艾…");
    // Shortened, the two names match, so each also gets its row; being too long, each name is
    // itself asked for before its address.
    QTest::newRow("two pasted names that differ at their end")
        << QStringList{paste, paste + QStringLiteral("甲")} << QStringList{}
        << QStringList{"姓名（" + start + "，第1行）", "单位住址（" + start + "，第1行）",
                       "姓名（" + start + "，第2行）", "单位住址（" + start + "，第2行）"};
}

// Two persons of one name, each with an address too long for the cell,
// are asked for each: the question names the row beside the name, so the
// officer knows whose address is cut.
void SimpleProcedureDocumentTest::questionPerPersonOfOneName()
{
    QFETCH(QStringList, parties);
    QFETCH(QStringList, casualties);
    QFETCH(QStringList, boxes);
    Printing p;
    SimpleProcedureBoxes b = fullBoxes(0, 0);
    // A 46-character address in every row, too long for the cell.
    const QString address = QStringLiteral("江苏省南京市玄武区中山路十八号院三单元五零二室").repeated(2);
    for (const QString &name : parties)
        b.parties << partyRow(name);
    for (const QString &name : casualties)
        b.casualties << casualtyRow(name);
    for (QStringList &row : b.parties)
        row[3] = address;
    for (QStringList &row : b.casualties)
        row[3] = address;
    CutAgreement agree;
    MessageBoxAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    PrintRecorder recorder;
    DocPrinter printer;
    // With every question answered Yes the print still succeeds.
    QVERIFY(printSimpleProcedure(printer, b, p.cases));
    QStringList questions;
    for (const QString &box : boxes)
        questions << QStringLiteral("《%1》太长，超出部分将不能打印，继续打印吗？").arg(box);
    QCOMPARE(agree.texts(), questions);
}

void SimpleProcedureDocumentTest::blocks()
{
    Printing p;
    SimpleProcedureBoxes b = fullBoxes(1, 0);
    const QString facts = QStringLiteral("李四驾驶小型轿车行至城关镇东街路口时与行人张三相撞致张三受伤").repeated(3);
    b.facts = QStringLiteral("  ") + facts;
    // A short paragraph, a blank line, a long paragraph and a trailing break.
    b.mediation = QStringLiteral("第一段") + QStringLiteral("\r\n\r\n") + QStringLiteral("赔偿医疗费误工费护理费共计").repeated(5)
                  + QStringLiteral("\r\n");
    const RecordedPage page = p.print(b);
    QStringList factLines;
    QStringList mediationLines;
    for (const PrintedText &t : page.texts) {
        // Fact lines lie at x 1800 from y 6000 up to the share row at 9450; mediation lines from
        // 10300 on.
        if (t.x == 1800 && t.y >= 6000 && t.y < 9450)
            factLines << t.text;
        if (t.x == 1800 && t.y >= 10300)
            mediationLines << t.text;
    }
    QVERIFY(factLines.size() > 1);
    // The joined fact lines give the facts behind four blanks where two were typed, so later fact
    // lines carry no indent.
    QCOMPARE(factLines.join(QString()), QStringLiteral("    ") + facts);
    QCOMPARE(mediationLines.first(), QStringLiteral("第一段"));
    QVERIFY(mediationLines.size() > 2);
    // The blank line takes no line of its own; later lines of a cut
    // paragraph start with three blanks.
    QVERIFY(mediationLines.at(1).startsWith(QStringLiteral("赔偿")));
    // The cut paragraph's later lines each start with three blanks.
    for (int k = 2; k < mediationLines.size(); ++k)
        QVERIFY(mediationLines.at(k).startsWith(QStringLiteral("   ")));
}

void SimpleProcedureDocumentTest::nothingPrinted()
{
    Printing p;
    // After No no page is printed.
    p.print(fullBoxes(1, 1), QMessageBox::No);
    QVERIFY(p.jobs.isEmpty() || p.jobs[0].pages.isEmpty());
    // moveLast then moveNext leaves no current case row, so even a Yes must print no page.
    p.cases.moveLast();
    p.cases.moveNext();
    p.print(fullBoxes(1, 1));
    QVERIFY(p.jobs.isEmpty() || p.jobs[0].pages.isEmpty());
}

void SimpleProcedureDocumentTest::rendersToPdf()
{
    if (!hasPdfTool())
        QSKIP("poppler-utils (pdftotext) not installed");
    Printing p;
    // The PDF is written below the case database folder.
    const QString text = printedPdfText(p.data.folder() + QStringLiteral("/pdf"), [&] {
        DocPrinter printer;
        QVERIFY(printSimpleProcedure(printer, fullBoxes(1, 1), p.cases));
    });
    for (const QString &expected : {QStringLiteral("城关交警中队"), QStringLiteral("当事人1"), QStringLiteral("伤者1"),
                                    QStringLiteral("李四赔偿张三五百元")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
}

TV_REGISTER_TEST(SimpleProcedureDocumentTest)
#include "tst_simpleproceduredocument.moc"
