// The mediation plan: the fixed texts and rules with and without a margin
// row, the party rows chosen for five and eight parties and different
// current parties, the party cells, the casualty plan beside one party, the
// right-aligned amount texts, items 13 and 14, the share text sizes, the
// 经办人 line, the body of each variant, nothing printed after No or without
// a party, and the page as PDF.
#include "casefile/casefixture.h"
#include "common/layoutcheck.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "docprint/docprinter.h"
#include "mediation/mediationplandocument.h"
#include "mediation/planpersons.h"
#include "mediationfixtures.h"
#include "platform/recordingpage.h"
#include "platform/recordset.h"

#include <QTest>

using namespace tv;
using namespace tvtest;

namespace {

// The origin without a margin row.
constexpr qreal kX = -150;
// kX and kY are the origin that at() and onRow() add, so every expected position in this file is
// an offset from it.
constexpr qreal kY = 670;
// Every party row uses this case number; partyRows adds one row under another number, which must
// not be read.
const QString kCase = QStringLiteral("200500012");

PlanPerson person(const QString &name)
{
    // Every cell but the name is fixed text, so rows differ only by name.
    return PlanPerson{name, QStringLiteral("男"), QStringLiteral("35岁"), QStringLiteral("城关镇"),
                      QStringLiteral("小型客车"), QStringLiteral("全部"), QStringLiteral("十级")};
}

PlanBoxes fullBoxes(PlanVariant variant, int parties = 2)
{
    // A fully filled plan: optional generated parties 当事人1…, a casualty, item 0 and the total both
    // 1200. Tests change only what they check; zero parties gives the no-party case.
    PlanBoxes b;
    b.variant = variant;
    b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    b.place = QStringLiteral("城关镇东街路口");
    b.officer1 = QStringLiteral("李承办");
    b.officer2 = QStringLiteral("王协办");
    for (int i = 0; i < parties; ++i)
        b.parties << person(QStringLiteral("当事人%1").arg(i + 1));
    b.casualty = planCasualty(QStringLiteral("伤者"), QStringLiteral("女"), QStringLiteral("20"),
                              QStringLiteral("东街"), QStringLiteral("步行"));
    // Sized to all sixteen fields, so boxes 13–15 can be set directly.
    b.items = QStringList(kCompensationFields);
    b.items[0] = QStringLiteral("1200");
    b.total = QStringLiteral("1200");
    b.person = QStringLiteral("当事人1");
    b.shares = QStringLiteral("甲方七成乙方三成");
    return b;
}

struct Printing {
    RecordedPage print(const PlanBoxes &b, QMessageBox::StandardButton answer = QMessageBox::Yes)
    {
        // The recorder and answerer live for one call; the answer is queued for the first question
        // asked.
        PrintRecorder recorder;
        DocPrinter printer;
        MessageBoxAnswerer answerer;
        answerer.answer(answer);
        // sent keeps printMediationPlan's result for the nothing-printed checks.
        sent = printMediationPlan(printer, b);
        jobs = recorder.jobs();
        // value(0) gives an empty page when no job or page exists, so callers can still query it.
        return jobs.value(0).pages.value(0);
    }
    CaseDatabase data;
    QList<RecordedJob> jobs;
    bool sent = false;
};

// "size[b] text" of every text at (dx, dy) from the origin without margins.
QString at(const RecordedPage &page, qreal dx, qreal dy)
{
    QStringList out;
    for (const PrintedText &t : page.texts)
        if (t.x == kX + dx && t.y == kY + dy)
            out << QStringLiteral("%1%2 %3").arg(t.size).arg(t.bold ? QStringLiteral("b") : QString(), t.text);
    return out.join(QLatin1Char('|'));
}

QList<PrintedText> onRow(const RecordedPage &page, qreal dy)
{
    QList<PrintedText> out;
    for (const PrintedText &t : page.texts)
        if (t.y == kY + dy)
            out << t;
    return out;
}

// The right edge of a text as the printer measures it.
qreal rightEdge(const PrintedText &t)
{
    DocPrinter printer;
    // Measuring with the text's own family, size and weight gives the same width the printer uses
    // for right alignment.
    printer.setFont(t.family, t.size, t.bold);
    return t.x + printer.textWidth(t.text);
}

} // namespace

class MediationPlanDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void fixedItemsAndRules_data();
    void fixedItemsAndRules();
    void partyRows_data();
    void partyRows();
    void partyCells();
    void casualtyPlanBesideOneParty();
    void amountTexts_data();
    void amountTexts();
    void items13And14();
    void shareText_data();
    void shareText();
    void longShareAsksBeforeItsCut();
    void officersLine();
    void variantBodies();
    void nothingPrinted();
    void rendersToPdf();
};

void MediationPlanDocumentTest::fixedItemsAndRules_data()
{
    QTest::addColumn<bool>("margins");
    QTest::newRow("no margin row") << false;
    QTest::newRow("margin row") << true;
}

void MediationPlanDocumentTest::fixedItemsAndRules()
{
    QFETCH(bool, margins);
    Printing p;
    // Margin row c41 at (30, -20) should move every item by (300, -200), ten units per margin
    // unit; without the row nothing moves.
    if (margins)
        p.data.setMargin(QStringLiteral("c41"), 30, -20);
    else
        p.data.dropMargin(QStringLiteral("c41"));
    const RecordedPage page = p.print(fullBoxes(PlanVariant::Party));
    QCOMPARE(p.jobs.size(), 1);
    QCOMPARE(p.jobs[0].name, kMediationPlanTitle);
    QCOMPARE(p.jobs[0].pages.size(), 1);
    // Subtracting the shifts lets one set of expected texts and segments serve both rows.
    const qreal shiftX = margins ? 300 : 0;
    const qreal shiftY = margins ? -200 : 0;
    // Every item moves with the offsets, the title centred on OriginX + 5900.
    QStringList texts;
    for (PrintedText t : page.texts) {
        t.x -= shiftX;
        t.y -= shiftY;
        texts << describe(t);
    }
    const PrintedText title = page.texts.first();
    QCOMPARE(title.text, kMediationPlanTitle);
    // The title's middle, x plus half its measured width, must lie within 0.5 of origin + 5900.
    QVERIFY(qAbs(title.x + (rightEdge(title) - title.x) / 2 - (kX + shiftX + 5900)) <= 0.5);
    QCOMPARE(title.y, kY + shiftY + 1080);
    for (const QString &expected : {
             QStringLiteral("黑体 13 @1500,2670 事故时间"),
             QStringLiteral("宋体 13b @3150,2670 2005  年  3  月  7  日  9  时  5  分"),
             QStringLiteral("宋体 13b @2850,3270 城关镇东街路口"),
             QStringLiteral("黑体 13 @8900,3920 伤残等级"),
             QStringLiteral("黑体 13 @1500,10870 赔偿比例"),
             QStringLiteral("黑体 13 @6200,10870 经办人"),
             QStringLiteral("黑体 13 @1500,11570 备   注"),
             QStringLiteral("黑体 13 @1800,13650 批"),
             QStringLiteral("黑体 13 @5800,12450 大"),
         })
        QVERIFY2(texts.contains(expected), qPrintable(expected));
    // The rule count is 25 with or without the margin row.
    QCOMPARE(page.segments.size(), 25);
    const auto segment = [&](int i) {
        PrintedSegment s = page.segments.at(i);
        return QStringLiteral("%1,%2-%3,%4").arg(s.x1 - shiftX).arg(s.y1 - shiftY).arg(s.x2 - shiftX).arg(s.y2 - shiftY);
    };
    QCOMPARE(segment(0), QStringLiteral("1350,2470-10150,2470"));
    QCOMPARE(segment(8), QStringLiteral("1350,10720-10150,10720"));
    QCOMPARE(segment(13), QStringLiteral("2600,2470-2600,6250"));
    QCOMPARE(segment(24), QStringLiteral("6400,12020-6400,14470"));
}

void MediationPlanDocumentTest::partyRows_data()
{
    QTest::addColumn<int>("parties");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("rows");
    // The first two rows are 甲1 and 甲2 in each case; the third varies with the current party. With
    // eight parties, the 7th or 8th current still prints 甲3, while the 6th prints 甲6. With two
    // parties the third row is empty.
    QTest::newRow("5, fifth current") << 5 << 5 << QStringList{"甲1", "甲2", "甲5"};
    QTest::newRow("5, fourth current") << 5 << 4 << QStringList{"甲1", "甲2", "甲4"};
    QTest::newRow("5, second current") << 5 << 2 << QStringList{"甲1", "甲2", "甲3"};
    QTest::newRow("8, sixth current") << 8 << 6 << QStringList{"甲1", "甲2", "甲6"};
    QTest::newRow("8, eighth current") << 8 << 8 << QStringList{"甲1", "甲2", "甲3"};
    QTest::newRow("8, seventh current") << 8 << 7 << QStringList{"甲1", "甲2", "甲3"};
    QTest::newRow("2 parties") << 2 << 1 << QStringList{"甲1", "甲2", ""};
}

// The rows are read from the party list, which stands on the current party
// again afterwards, even when two parties share a name.
void MediationPlanDocumentTest::partyRows()
{
    QFETCH(int, parties);
    QFETCH(int, current);
    QFETCH(QStringList, rows);
    Printing p;
    for (int i = 1; i <= parties; ++i)
        p.data.db().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, zr1, jtfs) VALUES (?,?,?,11)"),
                            {kCase, QStringLiteral("甲%1").arg(i), i});
    // Another case's row with zr1 0 would sort first if the list were not filtered by case.
    p.data.db().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, zr1, jtfs) VALUES (?,?,0,11)"),
                        {QStringLiteral("200500099"), QStringLiteral("别案")});
    Recordset list;
    list.open(p.data.db(), QStringLiteral("SELECT * From sgdsrb Where sgbh=? order by zr1,jtfs"), {kCase},
              LockType::Optimistic);
    // The list stands on the current party before the rows are read.
    list.setAbsolutePosition(current);
    PlanBoxes b = fullBoxes(PlanVariant::Party, 0);
    b.parties = readPlanParties(list, p.data.db(), planPartyPositions(PlanVariant::Party, parties, current), current);
    // Reading other rows must leave the list back on the current party.
    QCOMPARE(list.absolutePosition(), current);
    const RecordedPage page = p.print(b);
    QStringList printed;
    for (int k = 0; k < 3; ++k)
        printed << at(page, 1670, 3900 + 650 * k).section(QLatin1Char(' '), 1);
    QCOMPARE(printed, rows);
    QCOMPARE(at(page, 1670, 3900), QStringLiteral("13b 甲1"));
}

void MediationPlanDocumentTest::partyCells()
{
    Printing p;
    Connection &db = p.data.db();
    db.execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, xb, nl, dwdz, jtfs, zr, hwsh, zr1) VALUES "
                              "(?,'甲',0,'35','城关镇东街','13','主要','十级',1),"
                              "(?,'乙',1,'0','城关镇东街一百二十号','9','次要',NULL,2),"
                              "(?,'丙',NULL,NULL,NULL,'77',NULL,NULL,3)"),
               {kCase, kCase, kCase});
    // Only code 9 gets a cllxb row, so code 77 has no name to print.
    db.execute(QStringLiteral("INSERT INTO cllxb (dm, cllx) VALUES ('9','其他非机动车辆')"));
    Recordset list;
    list.open(db, QStringLiteral("SELECT * From sgdsrb Where sgbh=? order by zr1,jtfs"), {kCase});
    PlanBoxes b = fullBoxes(PlanVariant::Party, 0);
    b.parties = readPlanParties(list, db, planPartyPositions(PlanVariant::Party, 3, 1), 1);
    const RecordedPage page = p.print(b);
    const auto row = [&](int k) {
        QStringList cells;
        // The seven cell offsets along each party row, 650 apart between rows.
        for (int dx : {1670, 3050, 3750, 4500, 6650, 8250, 9050})
            cells << at(page, dx, 3900 + 650 * k);
        return cells;
    };
    QCOMPARE(row(0), (QStringList{"13b 甲", "13b 女", "13b 35岁", "13b 城关镇东街", "13b 小型客车", "13b 主要",
                                  "13b 十级"}));
    // An address over 8 characters at 9 points, a travel mode over 5 at 10;
    // age 0 prints nothing.
    QCOMPARE(row(1), (QStringList{"13b 乙", "13b 男", "", "9b 城关镇东街一百二十号", "10b 其他非机动车辆",
                                  "13b 次要", ""}));
    // Null columns and a code without a cllxb row print empty cells.
    QCOMPARE(row(2), (QStringList{"13b 丙", "", "", "", "", "", ""}));
}

void MediationPlanDocumentTest::casualtyPlanBesideOneParty()
{
    Printing p;
    PlanBoxes b = fullBoxes(PlanVariant::Casualty, 1);
    b.casualty = planCasualty(QStringLiteral("伤者"), QStringLiteral("女"), QString(),
                              QStringLiteral("城关镇东街一百二十一号"), QStringLiteral("自行车骑行"));
    b.person = QStringLiteral("伤者");
    const RecordedPage page = p.print(b);
    // In this plan the one party is printed in the first row, not bold, and the casualty in bold
    // in the second; there is no third row.
    QCOMPARE(at(page, 1670, 3900), QStringLiteral("13 当事人1"));
    QCOMPARE(at(page, 1670, 4550), QStringLiteral("13b 伤者"));
    // An empty age still prints "岁"; long address and travel at 9 points.
    QCOMPARE(at(page, 3750, 4550), QStringLiteral("13b 岁"));
    QCOMPARE(at(page, 4500, 4550), QStringLiteral("9b 城关镇东街一百二十一号"));
    QCOMPARE(at(page, 6650, 4550), QStringLiteral("9b 自行车骑行"));
    QCOMPARE(at(page, 1670, 5200), QString());
    // The casualty row has no cell at 8250.
    QCOMPARE(at(page, 8250, 4550), QString());
    // The body of this plan is at 12 points; its total amount starts at 4200, against 4300 at 13
    // points in variantBodies.
    QCOMPARE(at(page, 1800, 5850), QStringLiteral("12 当事人："));
    QCOMPARE(at(page, 2800, 5850), QStringLiteral("12b 伤者"));
    QCOMPARE(at(page, 1800, 6350), QStringLiteral("12b 1、医疗费："));
    QCOMPARE(at(page, 3000, 10200), QStringLiteral("12b 无"));
    QCOMPARE(at(page, 3000, 10900), QStringLiteral("12b 合计费用："));
    QCOMPARE(at(page, 4200, 10900), QStringLiteral("12b 1200元"));
}

void MediationPlanDocumentTest::amountTexts_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("printed");
    // A printed amount gets a leading blank and a single 元, however the box was typed.
    QTest::newRow("whole") << QStringLiteral("1200") << QStringLiteral(" 1200元");
    QTest::newRow("trailing zero") << QStringLiteral("350.50") << QStringLiteral(" 350.5元");
    QTest::newRow("below one") << QStringLiteral("0.5") << QStringLiteral(" 0.5元");
    QTest::newRow("with yuan") << QStringLiteral("80元") << QStringLiteral(" 80元");
    QTest::newRow("grouped") << QStringLiteral("1,234.50") << QStringLiteral(" 1234.5元");
    QTest::newRow("blank groups") << QStringLiteral("1 500") << QStringLiteral(" 1500元");
    QTest::newRow("full-width") << QStringLiteral("　２，０００") << QStringLiteral(" 2000元");
    // Zero, empty, non-numeric and negative boxes each print "/".
    QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("/");
    QTest::newRow("empty") << QString() << QStringLiteral("/");
    QTest::newRow("letters") << QStringLiteral("abc") << QStringLiteral("/");
    QTest::newRow("negative") << QStringLiteral("-20") << QStringLiteral("/");
}

void MediationPlanDocumentTest::amountTexts()
{
    QFETCH(QString, box);
    QFETCH(QString, printed);
    Printing p;
    PlanBoxes b = fullBoxes(PlanVariant::Party);
    // Items 4 and 11 share row 7790, in the left and right columns.
    b.items[3] = box;  // item 4, left column
    b.items[10] = box; // item 11, right column
    const RecordedPage page = p.print(b);
    // Right edges 5500 and 9500 from the origin bound the two columns.
    for (const auto &[dy, right] : {std::pair{7790, 5500}, std::pair{7790, 9500}}) {
        const QList<PrintedText> row = onRow(page, dy);
        const auto amount = std::find_if(row.begin(), row.end(), [&](const PrintedText &t) {
            // The amount is the text within 3000 left of the edge that holds no 费, which skips the
            // item label.
            return t.x > kX + right - 3000 && t.x < kX + right && !t.text.contains(QStringLiteral("费"));
        });
        QVERIFY(amount != row.end());
        QCOMPARE(amount->text, printed);
        QVERIFY(amount->bold && amount->size == 13 && amount->family == QStringLiteral("宋体"));
        // Right alignment must hold to 0.01.
        QVERIFY2(qAbs(rightEdge(*amount) - (kX + right)) < 0.01, qPrintable(QString::number(rightEdge(*amount))));
    }
}

void MediationPlanDocumentTest::items13And14()
{
    Printing p;
    PlanBoxes b = fullBoxes(PlanVariant::Party);
    RecordedPage page = p.print(b);
    // Item 13 always prints, with or without a name; item 14 needs one.
    QCOMPARE(at(page, 6000, 8750), QStringLiteral("13b 13、"));
    // Without a name, row 9230 holds only item 7's label and amount, so item 14 is not printed.
    QVERIFY(onRow(page, 9230).size() == 2); // items 7: label and amount
    // Box 15's name goes with item 13 and box 14's with item 14; box 13 is item 14's amount.
    b.items[15] = QStringLiteral("营养费");
    b.items[14] = QStringLiteral("鉴定费");
    b.items[13] = QStringLiteral("300");
    page = p.print(b);
    // The typed names are values of their own, right after the number.
    const auto row = [&](qreal dy) {
        QStringList texts;
        for (const PrintedText &t : onRow(page, dy))
            texts << t.text;
        return texts;
    };
    QCOMPARE(at(page, 6000, 8750), QStringLiteral("13b 13、"));
    QVERIFY(row(8750).contains(QStringLiteral("营养费")));
    QVERIFY(row(9230).contains(QStringLiteral("鉴定费")));
    QCOMPARE(at(page, 6000, 9230), QStringLiteral("13b 14、"));
    // Item 14's amount is right-aligned to the right column's edge like any other amount.
    QVERIFY(std::any_of(page.texts.begin(), page.texts.end(), [](const PrintedText &t) {
        return t.y == kY + 9230 && t.text == QStringLiteral(" 300元") && qAbs(rightEdge(t) - (kX + 9500)) < 0.01;
    }));
}

void MediationPlanDocumentTest::shareText_data()
{
    QTest::addColumn<QString>("share");
    QTest::addColumn<QStringList>("rows"); // at 10100, 10200, 10350
    // Up to 13 characters start at 13 points, up to 15 at 11, on one row;
    // longer at 11 on two rows. Each steps down until its cell holds it.
    const QString mixed = QStringLiteral("甲方承担70%，乙方承担30%");
    // Mixed text of 13 characters fits at 13 points, but 13 Han characters drop to 11, and 14 or
    // 15 to 10.
    QTest::newRow("13 mixed") << QStringLiteral("甲方70%乙方30%") << QStringList{"", "13b 甲方70%乙方30%", ""};
    QTest::newRow("15 mixed") << mixed << QStringList{"", "11b " + mixed, ""};
    QTest::newRow("13") << han(13) << QStringList{"", "11b " + han(13), ""};
    QTest::newRow("14") << han(14) << QStringList{"", "10b " + han(14), ""};
    QTest::newRow("15") << han(15) << QStringList{"", "10b " + han(15), ""};
    // Twenty Han characters split 13 + 7 over the outer rows at 11 points.
    QTest::newRow("20") << han(20) << QStringList{"11b " + han(13), "", "11b " + han(20).mid(13)};
    // An explicit line break gives the two outer rows.
    QTest::newRow("two lines") << QStringLiteral("甲方七成\r\n乙方三成")
                               << QStringList{"11b 甲方七成", "", "11b 乙方三成"};
}

void MediationPlanDocumentTest::shareText()
{
    QFETCH(QString, share);
    QFETCH(QStringList, rows);
    Printing p;
    PlanBoxes b = fullBoxes(PlanVariant::AllParties);
    b.shares = share;
    const RecordedPage page = p.print(b);
    // A single row prints at 10200; two rows use 10100 and 10350.
    QCOMPARE((QStringList{at(page, 3000, 10100), at(page, 3000, 10200), at(page, 3000, 10350)}), rows);
    // layoutFaults reports nothing for the page.
    QCOMPARE(layoutFaults(page), QString());
    // The total after it is back at 13.
    QCOMPARE(at(page, 3000, 10900), QStringLiteral("13b 合计费用："));
    QCOMPARE(at(page, 4300, 10900), QStringLiteral("13b 1200元"));
}

void MediationPlanDocumentTest::longShareAsksBeforeItsCut()
{
    PlanBoxes b = fullBoxes(PlanVariant::AllParties);
    // Sixty characters exceed what three rows can hold, so a second question is asked.
    b.shares = han(60);
    for (const auto answer : {QMessageBox::Yes, QMessageBox::No}) {
        PrintRecorder recorder;
        DocPrinter printer;
        MessageBoxAnswerer answerer;
        // The first answer goes to the printer question, the second to the cut warning.
        answerer.answer(QMessageBox::Yes); // the printer
        answerer.answer(answer);
        const bool sent = printMediationPlan(printer, b);
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.failure()));
        QCOMPARE(answerer.texts().value(1), QStringLiteral("《赔偿比例》太长，超出部分将不能打印，继续打印吗？"));
        QCOMPARE(sent, answer == QMessageBox::Yes);
        if (answer == QMessageBox::No) {
            // After No, any started job is killed and never ended, and the call returns false.
            for (const RecordedJob &job : recorder.jobs())
                QVERIFY(job.killed && !job.ended);
            continue;
        }
        // Three rows at the legible floor, inside the cell.
        const RecordedPage page = recorder.jobs().value(0).pages.value(0);
        // Rows of 16 characters at 9 points, 205 apart: 3 × 16 = 48 print, the last 12 are cut.
        QCOMPARE(at(page, 3000, 10100), QStringLiteral("9b ") + han(60).mid(0, 16));
        QCOMPARE(at(page, 3000, 10305), QStringLiteral("9b ") + han(60).mid(16, 16));
        QCOMPARE(at(page, 3000, 10510), QStringLiteral("9b ") + han(60).mid(32, 16));
        QCOMPARE(layoutFaults(page), QString());
    }
}

void MediationPlanDocumentTest::officersLine()
{
    Printing p;
    PlanBoxes b = fullBoxes(PlanVariant::Party);
    // Two officers are joined with " 、"; with one, only that name prints.
    QCOMPARE(at(p.print(b), 7800, 10200), QStringLiteral("13b 李承办 、王协办"));
    b.officer2.clear();
    QCOMPARE(at(p.print(b), 7800, 10200), QStringLiteral("13b 李承办"));
    // The third text on that row, in 仿宋_GB2312, is the officer name.
    QCOMPARE(describe(onRow(p.print(b), 10200).at(2)), QStringLiteral("仿宋_GB2312 13b @7650,10870 李承办"));
}

void MediationPlanDocumentTest::variantBodies()
{
    Printing p;
    PlanBoxes b = fullBoxes(PlanVariant::Party);
    b.total.clear();
    RecordedPage page = p.print(b);
    QCOMPARE(at(page, 1800, 5850), QStringLiteral("13 当事人："));
    QCOMPARE(at(page, 2800, 5850), QStringLiteral("13b 当事人1"));
    QCOMPARE(at(page, 3000, 10200), QStringLiteral("13b 甲方七成乙方三成"));
    QCOMPARE(at(page, 3000, 10900), QStringLiteral("13b 合计费用："));
    // An empty total still prints 元 alone.
    QCOMPARE(at(page, 4300, 10900), QStringLiteral("13b 元"));
    b.variant = PlanVariant::AllParties;
    page = p.print(b);
    // The all-parties plan swaps the 当事人： label for the legal basis sentence and prints no name
    // after it.
    QCOMPARE(at(page, 1800, 5850),
             QStringLiteral("13 根据《办法》第三十五、三十六、三十七条之规定，调解方案如下："));
    QCOMPARE(at(page, 2800, 5850), QString());
}

void MediationPlanDocumentTest::nothingPrinted()
{
    Printing p;
    p.print(fullBoxes(PlanVariant::Party), QMessageBox::No);
    QVERIFY(p.jobs.isEmpty() && !p.sent);
    // No party: not even the fixed part is sent.
    for (PlanVariant v : {PlanVariant::Party, PlanVariant::AllParties, PlanVariant::Casualty}) {
        // With zero parties, no variant sends any job.
        p.print(fullBoxes(v, 0));
        QVERIFY(p.jobs.isEmpty() && !p.sent);
    }
    // A current party beyond the list leaves no row to print.
    QVERIFY(planPartyPositions(PlanVariant::Party, 3, 4).isEmpty());
    QVERIFY(planPartyPositions(PlanVariant::AllParties, 0, 0).isEmpty());
    // The casualty variant gives the first two positions even when the current party is past the
    // list.
    QCOMPARE(planPartyPositions(PlanVariant::Casualty, 4, 9), (QList<int>{1, 2}));
}

void MediationPlanDocumentTest::rendersToPdf()
{
    if (!hasPdfTool())
        QSKIP("poppler-utils (pdftotext) not installed");
    Printing p;
    PlanBoxes b = fullBoxes(PlanVariant::Party);
    // A "0" box prints "/", checked below as 8、死亡补偿费：/.
    b.items[7] = QStringLiteral("0");
    // printedPdfText runs the printing callback with the given folder and returns the PDF's text,
    // in which the officers read 李承办、王协办.
    const QString text = printedPdfText(p.data.folder() + QStringLiteral("/pdf"), [&] {
        DocPrinter printer;
        QVERIFY(printMediationPlan(printer, b));
    });
    for (const QString &expected : {kMediationPlanTitle, QStringLiteral("城关镇东街路口"), QStringLiteral("当事人2"),
                                    QStringLiteral("1、医疗费：1200元"), QStringLiteral("8、死亡补偿费：/"),
                                    QStringLiteral("李承办、王协办"), QStringLiteral("合计费用：1200元")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
}

TV_REGISTER_TEST(MediationPlanDocumentTest)
#include "tst_mediationplandocument.moc"
