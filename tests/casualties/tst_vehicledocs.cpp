// The documents of tab 车辆 on the recording page: the technical report's
// items and its two-pass result and analysis, the cell rules of the
// non-motor report with its 26 segments, and the photo cover's values.
#include "casefile/casefixture.h"
#include "casualties/vehicledocs.h"
#include "common/layoutcheck.h"
#include "common/msgboxhelper.h"
#include "common/pageframe.h"
#include "common/testregistry.h"
#include "docprint/docprinter.h"
#include "shell/appstate.h"

#include <QTest>

using namespace tv;
using namespace tvtest;

namespace {

const QString kHan = QStringLiteral("损");

VehicleBoxes motorBoxes()
{
    VehicleBoxes b;
    b.combo5 = {{150, QStringLiteral("某县交警大队")}, {152, QStringLiteral("检验制动")},
                {153, QStringLiteral("路试")}, {154, QStringLiteral("拆检")},
                {157, QStringLiteral("制动失效")}, {158, QStringLiteral("王工")},
                {159, QStringLiteral("工程师")}};
    b.typeName = QStringLiteral("小型客车");
    b.plate = QStringLiteral("苏A12345");
    b.engine = QStringLiteral("E1");
    b.chassis = QStringLiteral("C1");
    b.number = QStringLiteral("202400006");
    b.inspected = QDateTime(QDate(2024, 3, 5), QTime(9, 5));
    b.accidentTime = QDateTime(QDate(2024, 3, 1), QTime(8, 30));
    b.hasParty = true;
    b.xm = QStringLiteral("李四");
    b.nl = QVariant();
    b.dwdz = QStringLiteral("城关镇");
    return b;
}

// Prints with Yes to the printer question; the one page sent (or none).
QList<RecordedPage> print(bool (*doc)(DocPrinter &, const VehicleBoxes &), const VehicleBoxes &b,
                          QMessageBox::StandardButton answer = QMessageBox::Yes)
{
    PrintRecorder recorder;
    DocPrinter printer;
    MessageBoxAnswerer a;
    a.answer(answer);
    doc(printer, b);
    QList<RecordedPage> pages;
    for (const RecordedJob &job : recorder.jobs())
        pages += job.pages;
    return pages;
}

// The texts printed at (x, y), described.
QStringList at(const RecordedPage &page, qreal x, qreal y)
{
    QStringList out;
    for (const PrintedText &t : page.texts)
        if (qFuzzyCompare(t.x + 1, x + 1) && qFuzzyCompare(t.y + 1, y + 1))
            out << describe(t);
    return out;
}

QStringList rowsAtX(const RecordedPage &page, qreal x, qreal fromY, qreal toY)
{
    QStringList out;
    for (const PrintedText &t : page.texts)
        if (qFuzzyCompare(t.x + 1, x + 1) && t.y >= fromY && t.y <= toY)
            out << QStringLiteral("%1:%2").arg(t.y).arg(t.text.size());
    return out;
}

} // namespace

class VehicleDocsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { SubUnitName = QStringLiteral("事故科"); UnitName = QStringLiteral("某县交警大队"); }

    // j81: origin (-120, 1200); title and number centred on 5900; values
    // in 楷体 bold; short wrapped texts on one line.
    void technicalReportItems()
    {
        CaseDatabase db;
        const QList<RecordedPage> pages = print(printTechnicalReport, motorBoxes());
        QCOMPARE(pages.size(), 1);
        const RecordedPage &p = pages.first();
        QCOMPARE(at(p, 2580, 3250), QStringList{QStringLiteral("楷体_GB2312 13b @2580,3250 某县交警大队")});
        QCOMPARE(at(p, 1410, 5400), QStringList{QStringLiteral("楷体_GB2312 13b @1410,5400     检验制动")});
        QCOMPARE(at(p, 5080, 6600), QStringList{QStringLiteral("楷体_GB2312 13b @5080,6600 事故科")});
        QCOMPARE(at(p, 1410, 7400), QStringList{QStringLiteral("楷体_GB2312 13b @1410,7400     路试拆检")});
        QCOMPARE(at(p, 1410, 13000), QStringList{QStringLiteral("楷体_GB2312 13b @1410,13000        制动失效")});
        QCOMPARE(at(p, 7180, 14300), QStringList{QStringLiteral("楷体_GB2312 13b @7180,14300 2024年3月5日")});
        QCOMPARE(at(p, 8080, 13700), QStringList{QStringLiteral("楷体_GB2312 13b @8080,13700 王工")});
        bool numberLine = false;
        for (const PrintedText &t : p.texts)
            if (t.text == QStringLiteral("第 202400006 号")) {
                numberLine = true;
                QCOMPARE(t.y, 2350.0);
                // 1950 twips wide, centred on -120 + 5900.
                QCOMPARE(t.x, 4805.0);
            }
        QVERIFY(numberLine);
    }

    // An empty or zero number prints six blanks between "第 " and " 号".
    void emptyNumber()
    {
        CaseDatabase db;
        VehicleBoxes b = motorBoxes();
        b.number = QStringLiteral("0");
        bool found = false;
        const RecordedPage page = print(printTechnicalReport, b).first();
        for (const PrintedText &t : page.texts)
            found = found || t.text == QStringLiteral("第        号");
        QVERIFY(found);
    }

    // The result counted with four blanks: 7 lines start below the label,
    // 8 lines start on the label's row behind nine blanks; the analysis
    // likewise at 3 and 4 lines.
    void twoPassResultAndAnalysis_data()
    {
        QTest::addColumn<int>("resultChars");
        QTest::addColumn<int>("analysisChars");
        QTest::addColumn<QStringList>("resultRows");
        QTest::addColumn<QStringList>("analysisRows");
        // Rows of 34 characters after a first row of 32 (four blanks) or 29 (nine).
        QTest::newRow("seven and three")
            << 32 + 34 * 5 + 10 << 32 + 34 + 10
            << QStringList{"8600:36", "9000:34", "9400:34", "9800:34", "10200:34", "10600:34", "11000:10"}
            << QStringList{"11800:36", "12200:34", "12600:10"};
        QTest::newRow("eight and four")
            << 32 + 34 * 6 + 10 << 32 + 34 * 2 + 10
            << QStringList{"8200:38", "8600:34", "9000:34", "9400:34", "9800:34", "10200:34", "10600:34", "11000:13"}
            << QStringList{"11400:38", "11800:34", "12200:34", "12600:13"};
    }
    void twoPassResultAndAnalysis()
    {
        QFETCH(int, resultChars);
        QFETCH(int, analysisChars);
        QFETCH(QStringList, resultRows);
        QFETCH(QStringList, analysisRows);
        CaseDatabase db;
        VehicleBoxes b = motorBoxes();
        b.combo5[157] = QString();
        b.result = QStringLiteral("  ") + kHan.repeated(resultChars);
        b.analysis = kHan.repeated(analysisChars);
        const RecordedPage p = print(printTechnicalReport, b).first();
        QCOMPARE(rowsAtX(p, 1410, 8200, 11000), resultRows);
        QCOMPARE(rowsAtX(p, 1410, 11400, 12600), analysisRows);
    }

    // c91: origin (-140, 1070); the cells' size and row rules.
    void nonMotorCells_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("printed");
        // The address cell starts 45 twips left of the form's 8900 so that
        // three rows at 9 points hold an ID-card address.
        QTest::newRow("5 chars") << "城关镇东街" << QStringList{"仿宋_GB2312 13b @8715,3070 城关镇东街"};
        QTest::newRow("6 chars") << "城关镇东街五" << QStringList{"仿宋_GB2312 10b @8715,3070 城关镇东街五"};
        QTest::newRow("12 chars") << "城关镇东街五号院三单元"
                                  << QStringList{"仿宋_GB2312 9b @8715,2885 城关镇东街五号院", "仿宋_GB2312 9b @8715,3095 三单元"};
        QTest::newRow("23 chars") << "河南省郑州市金水区文化路街道办事处建设路20号"
                                  << QStringList{"仿宋_GB2312 9b @8715,2885 河南省郑州市金水", "仿宋_GB2312 9b @8715,3095 区文化路街道办事",
                                                 "仿宋_GB2312 9b @8715,3305 处建设路20号"};
        QTest::newRow("null") << QString() << QStringList{};
    }
    void nonMotorCells()
    {
        QFETCH(QString, address);
        QFETCH(QStringList, printed);
        CaseDatabase db;
        VehicleBoxes b = motorBoxes();
        b.dwdz = address.isNull() ? QVariant() : QVariant(address);
        const RecordedPage p = print(printNonMotorReport, b).first();
        QStringList got = at(p, 8715, 3070) + at(p, 8715, 2885) + at(p, 8715, 3095) + at(p, 8715, 3305);
        QCOMPARE(got, printed);
        QCOMPARE(p.segments.size(), 26);
        QCOMPARE(describe(p.segments.at(25)), QStringLiteral("10160,2870-10160,14070"));
    }

    void nonMotorRules()
    {
        CaseDatabase db;
        VehicleBoxes b = motorBoxes();
        b.place = QString(9, QChar(0x4E1C)) + QLatin1Char('1');    // 19 units
        b.nonMotorType = QStringLiteral("自行车类别");              // 5 characters
        b.combo6 = {{164, QStringLiteral("   ")}, {163, QStringLiteral(" 良好")},
                    {162, QString(200, QLatin1Char('a'))}, {169, kHan.repeated(100)}};
        // Beyond its two rows 其它部件状况 is cut once the officer agrees.
        tvtest::CutAgreement agree;
        const QList<RecordedPage> pages = print(printNonMotorReport, b);
        QCOMPARE(agree.texts(), QStringList{QStringLiteral("《其它部件状况》太长，超出部分将不能打印，继续打印吗？")});
        QVERIFY(!pages.isEmpty());
        const RecordedPage p = pages.first();
        QVERIFY(at(p, 7560, 3670).first().startsWith(QStringLiteral("宋体 13b @7560,")));
        QCOMPARE(at(p, 2860, 4320), QStringList{QStringLiteral("仿宋_GB2312 11b @2860,4320 自行车类别")});
        QVERIFY(at(p, 3060, 6220).isEmpty());   // blank bell
        QCOMPARE(at(p, 7560, 6220), QStringList{QStringLiteral("仿宋_GB2312 13b @7560,6220  良好")});
        // Its two rows stand level with the label 其它部件 / 状况.
        // At 9 points each row holds what is as wide as the box.
        QCOMPARE(at(p, 3060, 7370).first(), QStringLiteral("仿宋_GB2312 9b @3060,7370 ") + QString(78, QLatin1Char('a')));
        QCOMPARE(at(p, 3060, 7770).first(), QStringLiteral("仿宋_GB2312 9b @3060,7770 ") + QString(78, QLatin1Char('a')));
        QCOMPARE(rowsAtX(p, 3460, 8670, 8670), QStringList{QStringLiteral("8670:29")});
        QCOMPARE(rowsAtX(p, 3060, 9070, 9470), QStringList({QStringLiteral("9070:31"), QStringLiteral("9470:31")}));
        QCOMPARE(at(p, 2660, 14250), QStringList{QStringLiteral("宋体 13b @2660,14250 某县交警大队")});

        b.place = QString(10, QChar(0x4E1C));   // 20 units
        const RecordedPage wide = print(printNonMotorReport, b).first();
        QVERIFY(at(wide, 7560, 3670).first().startsWith(QStringLiteral("宋体 12b @7560,")));
    }

    // A maker's name with its model number and a size with its three
    // measures take a third row at 9 points in their cells (3060-3690),
    // each row 15 inside the cell's rules, whole and without a question.
    void nonMotorThirdRow_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<qreal>("dx");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("厂牌") << 170 << QStringLiteral("雅迪牌TDR2089Z型电动自行车") << qreal(5000)
                              << QStringList{"3075 雅迪牌", "3285 TDR2089Z型", "3495 电动自行车"};
        QTest::newRow("尺寸") << -1 << QStringLiteral("1.72米×0.62米×1.05米") << qreal(9400)
                              << QStringList{"3075 1.72米×", "3285 0.62米×", "3495 1.05米"};
        // Two rows at 9 points still stand 120 above and below the row.
        QTest::newRow("厂牌 on two rows") << 170 << QStringLiteral("雅迪牌电动自行车") << qreal(5000)
                                          << QStringList{"3130 雅迪牌电动", "3370 自行车"};
    }
    void nonMotorThirdRow()
    {
        QFETCH(int, box);
        QFETCH(QString, value);
        QFETCH(qreal, dx);
        QFETCH(QStringList, rows);
        CaseDatabase db;
        VehicleBoxes b = motorBoxes();
        (box < 0 ? b.size : b.combo6[box]) = value;
        MessageBoxAnswerer answerer;
        answerer.answer(QMessageBox::Yes);
        PrintRecorder recorder;
        DocPrinter printer;
        printNonMotorReport(printer, b);
        QCOMPARE(answerer.texts(), QStringList{kConfirmPrintQuestion});
        const RecordedPage p = recorder.jobs().value(0).pages.value(0);
        QStringList found;
        for (const PrintedText &t : p.texts)
            if (t.x == dx - 140 && t.y > 1070 + 3060 && t.y < 1070 + 3690)
                found << QStringLiteral("%1 %2").arg(t.y - 1070).arg(t.text);
        QCOMPARE(found, rows);
        QVERIFY2(layoutFaults(p).isEmpty(), qPrintable(layoutFaults(p)));
    }

    // Without a party after 鉴定 the question is asked and nothing printed.
    void nonMotorWithoutParty()
    {
        CaseDatabase db;
        VehicleBoxes b = motorBoxes();
        b.hasParty = false;
        QVERIFY(print(printNonMotorReport, b).isEmpty());
        QVERIFY(print(printPhotoCover, b).isEmpty());
    }

    void photoCover()
    {
        CaseDatabase db;
        db.setMargin(QStringLiteral("sd1"), 20, 30);
        VehicleBoxes b = motorBoxes();
        b.combo5[150] = QString();
        const RecordedPage p = print(printPhotoCover, b).first();
        QCOMPARE(describe(p.texts.first()), QStringLiteral("黑体 26b @1900,3550      交 通 事 故 检 验 照 片"));
        QStringList values;
        for (const PrintedText &t : p.texts)
            if (t.family == QStringLiteral("宋体"))
                values << describe(t);
        QCOMPARE(values, QStringList({QStringLiteral("宋体 15b @4500,6420 2024"), QStringLiteral("宋体 15b @5700,6420 3"),
                                      QStringLiteral("宋体 15b @6500,6420 5"), QStringLiteral("宋体 15b @7300,6420 9"),
                                      QStringLiteral("宋体 15b @8150,6420 5"),
                                      QStringLiteral("宋体 15b @4800,8370 某县交警大队")}));
    }

    // Each single-line value of the non-motor vehicle report far longer than
    // its box: it stays left of its box's rule and of the table's right rule,
    // and no character prints split.
    void nonMotorLongValues_data()
    {
        addLongValueRows({"xm", "sex", "nl", "dwdz", "place", "type", "plate", "size", "stamp", "c170",
                          "c167", "c168", "c166", "c165", "c164", "c163", "c198", "c199", "c162"});
    }
    void nonMotorLongValues()
    {
        QFETCH(QString, box);
        QFETCH(int, pattern);
        // Each question to cut the value is answered Yes.
        tvtest::CutAgreement agreeToCuts;
        CaseDatabase db;
        VehicleBoxes b = motorBoxes();
        const QString text = longValue(pattern);
        const QMap<QString, QString *> fields = {{"sex", &b.sex},     {"place", &b.place}, {"type", &b.nonMotorType},
                                                 {"plate", &b.nonMotorPlate}, {"size", &b.size}, {"stamp", &b.stamp}};
        if (box == QLatin1String("xm"))
            b.xm = text;
        else if (box == QLatin1String("nl"))
            b.nl = text;
        else if (box == QLatin1String("dwdz"))
            b.dwdz = text;
        else if (box.startsWith(QLatin1Char('c')))
            b.combo6[box.mid(1).toInt()] = text;
        else
            *fields.value(box) = text;
        const RecordedPage p = print(printNonMotorReport, b).first();
        QVERIFY2(frameFaults(p).isEmpty(), qPrintable(frameFaults(p)));
        // Boxes closed by a rule short of the table's right one (dx, right).
        const QList<std::pair<qreal, qreal>> boxes = {{3100, 4450}, {5350, 6050}, {7050, 7600}, {3000, 4150},
                                                      {5000, 6050}, {7000, 7600}, {5050, 6050}, {3200, 6050}};
        for (const PrintedText &t : p.texts)
            for (const auto &[dx, right] : boxes)
                if (t.x == dx - 140 && t.y > 1070 + 1800 && t.y < 1070 + 6210)
                    QVERIFY2(rightEnd(t) <= right - 140, qPrintable(t.text));
    }
};

TV_REGISTER_TEST(VehicleDocsTest)
#include "tst_vehicledocs.moc"
