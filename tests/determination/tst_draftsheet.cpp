// The determination draft sheet on the recording page: its fixed items and
// rules with and without a margin row, the party paragraphs by count, the
// lowest starts of the two sections, their size steps, a case of a hundred
// parties printed in order, No and no parties printing nothing, and the
// page rendered to PDF.
#include "common/layoutcheck.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "determination/draftsheet.h"
#include "docfixture.h"
#include "docprint/docitems.h"
#include "docprint/textwrap.h"

#include <QDir>
#include <QStandardPaths>

using namespace tv;
using namespace tvtest;

namespace {

// Unit name passed to every print; it appears alone in the 承办单位 row and, joined with
// kDraftSheetTitle, as the centred title.
const QString kUnit = QStringLiteral("某县交警大队");

// Arms a MessageBoxAnswerer with answer (Yes by default) before printing, so any question the
// sheet asks is answered without a user; sent is handed on to printedPage.
RecordedPage printSheet(const DeterminationBoxes &b, const QList<DocumentParty> &parties,
                        QMessageBox::StandardButton answer = QMessageBox::Yes, bool *sent = nullptr)
{
    MessageBoxAnswerer answerer;
    answerer.answer(answer);
    return printedPage([&](DocPrinter &p) { return printDraftSheet(p, b, parties, kUnit); }, sent);
}

// fullDeterminationBoxes plus two handler names, which the sheet prints together as "李承办  王协办"
// with two spaces between them.
DeterminationBoxes sheetBoxes()
{
    DeterminationBoxes b = fullDeterminationBoxes();
    b.handler = QStringLiteral("李承办");
    b.handler2 = QStringLiteral("王协办");
    return b;
}

// Parties 人1 to 人n, all 男; each prints as one paragraph such as "    人1，男。".
QList<DocumentParty> named(int n)
{
    QList<DocumentParty> list;
    for (int i = 0; i < n; ++i) {
        DocumentParty p;
        p.xm = QStringLiteral("人%1").arg(i + 1);
        p.xb1 = QStringLiteral("男");
        list << p;
    }
    return list;
}

// The fewest characters that the sheet wraps into n lines at 13 points.
QString textOfLines(qsizetype n)
{
    DocPrinter printer;
    printer.setFont(QString::fromUtf8(kSongti), 13, false);
    // Grows the text one character at a time, wrapping it behind the four-space indent with the
    // widths 8500 and 8200, until the wrap gives exactly n lines; the returned text lacks the
    // indent.
    for (int len = 1;; ++len)
        if (wrapWidthLines(QStringLiteral("    ") + han(len), 8500, 8200, false,
                           [&](const QString &t) { return printer.textWidth(t); })
                .size()
            == n)
            return han(len);
}

// "size@y" of the 宋体 lines at x 1550 (dx 1700) from yFrom on.
QStringList rowsFrom(const RecordedPage &page, qreal yFrom, qreal yTo)
{
    QStringList out;
    // 1550 is the column 1700 plus the -150 x origin used in these tests; the y range is half
    // open, so a row exactly at yTo is left out.
    for (const PrintedText &t : page.texts)
        if (t.family == QStringLiteral("宋体") && t.x == 1550 && t.y >= yFrom && t.y < yTo)
            out << QStringLiteral("%1@%2").arg(t.size).arg(t.y);
    return out;
}

} // namespace

class DraftSheetTest : public QObject {
    Q_OBJECT
private slots:
    void fixedItems_data();
    void fixedItems();
    void partiesByCount_data();
    void partiesByCount();
    void sectionSteps();
    void hundredPartiesInOrder();
    void nothingPrinted();
    void rendersToPdf();
};

void DraftSheetTest::fixedItems_data()
{
    marginRows();
}

void DraftSheetTest::fixedItems()
{
    QFETCH(bool, margin);
    CaseDatabase data;
    // Every expected position below is relative to this origin; {-150, 800} is what marginOrigin
    // is given for case s91, with or without the margin row.
    const QPoint origin = marginOrigin(data, QStringLiteral("s91"), margin, {-150, 800});
    const int ox = origin.x(), oy = origin.y();
    const RecordedPage page = printSheet(sheetBoxes(), named(1));
    const QStringList texts = describeTexts(page);
    // Builds one line in describeTexts' "font @x,y text" form; at origin (-150, 800), 黑体 13 at
    // 1750,2000 becomes "黑体 13 @1600,2800 承办单位".
    auto at = [&](const char *font, int dx, int dy, const QString &text) {
        return QStringLiteral("%1 @%2,%3 %4").arg(QString::fromUtf8(font)).arg(ox + dx).arg(oy + dy).arg(text);
    };
    const QStringList expected = {
        at("黑体 13", 1750, 2000, "承办单位"),     at("仿宋_GB2312 12b", 3050, 2000, kUnit),
        at("黑体 13", 1750, 2600, " 拟稿人"),     at("仿宋_GB2312 13b", 4350, 2600, "李承办"),
        at("宋体 13", 2650, 3250, "2005 年 4 月 1 日 "), at("黑体 13", 6750, 2000, "核"),
        at("黑体 13", 8750, 3200, "人"),          at("黑体 13", 1650, 3800, "交通事故发生时间： "),
        at("宋体 13", 4000, 3800, "2005年3月7日9时5分"), at("宋体 13", 2650, 4200, "城关镇东街路口"),
        at("宋体 13", 2650, 4600, "晴"),            at("黑体 13", 1650, 5200, "当事方基本情况："),
        at("黑体 13", 1750, 13300, "承办人： "),     at("仿宋_GB2312 13", 2750, 13300, "李承办  王协办"),
        at("宋体 13b", 7500, 13300, "2005 年 4 月 1 日 "),
        at("宋体 13", 1700, 5500, "    人1，男。"),
        // Short parties and facts: the sections start at their lowest rows.
        at("黑体 13", 1650, 7330, "交通事故基本事实："), at("宋体 13", 1700, 7700, "    甲驾车与乙相撞"),
        at("黑体 13", 1650, 10630, "交通事故形成原因及当事人责任或者意外原因："),
        at("宋体 13", 1700, 11000, "    甲负全部责任"),
    };
    // Only membership is checked, so the order of the expected list and any extra texts on the
    // page do not matter.
    for (const QString &item : expected)
        QVERIFY2(texts.contains(item), qPrintable(item));
    // Title and number are bold, matching the b suffix and the true passed to centredOn, and
    // centred on x 5900 past the origin, so their start x depends on each text's measured width.
    for (const auto &[family, size, dy, text] :
         {std::tuple{kHeiti, 17, 1000, kUnit + kDraftSheetTitle}, {kSongti, 13, 1500, QStringLiteral("编号： 12")}}) {
        const QString item = QStringLiteral("%1 %2b @%3,%4 %5")
                                 .arg(QString::fromUtf8(family))
                                 .arg(size)
                                 .arg(centredOn(ox + 5900, family, size, true, text))
                                 .arg(oy + dy)
                                 .arg(text);
        QVERIFY2(texts.contains(item), qPrintable(item));
    }
    QStringList rules;
    // Kept in drawing order because the comparison below is exact; the section rules at 7200 and
    // 10500 sit 130 above the headings expected at 7330 and 10630.
    for (const auto &[x1, y1, x2, y2] :
         {std::tuple{1500, 1800, 10300, 1800}, {1500, 3690, 10300, 3690}, {1500, 4980, 10300, 4980},
          {1500, 13600, 10300, 13600}, {1500, 2430, 6550, 2430}, {1500, 3060, 6550, 3060},
          {1500, 1800, 1500, 13600}, {10300, 1800, 10300, 13600}, {3000, 1800, 3000, 3060},
          {6550, 1800, 6550, 3690}, {7150, 1800, 7150, 3690}, {8550, 1800, 8550, 3690},
          {9150, 1800, 9150, 3690}, {1500, 7200, 10300, 7200}, {1500, 10500, 10300, 10500}})
        rules << QStringLiteral("%1,%2-%3,%4").arg(ox + x1).arg(oy + y1).arg(ox + x2).arg(oy + y2);
    QCOMPARE(describeSegments(page), rules);
}

void DraftSheetTest::partiesByCount_data()
{
    partyCountRows();
}

void DraftSheetTest::partiesByCount()
{
    QFETCH(int, count);
    QFETCH(int, size);
    QFETCH(int, pitch);
    CaseDatabase data;
    storeParties(data.db(), count);
    const RecordedPage page = printSheet(sheetBoxes(), readParties(data.db()));
    QStringList rows, marks, expected, expectedMarks;
    for (const PrintedText &t : page.texts)
        if (t.x == 1550 && t.y >= 6300 && t.y < 8000) {
            rows << QStringLiteral("%1@%2").arg(t.size).arg(t.y);
            marks << t.text.right(1);
        }
    // Row j is expected at 6300 + j × pitch; every paragraph but the last ends in ；, the last in
    // 。, so three parties give ；；。.
    for (int j = 0; j < count; ++j) {
        expected << QStringLiteral("%1@%2").arg(size).arg(6300 + j * pitch);
        expectedMarks << (j + 1 == count ? QStringLiteral("。") : QStringLiteral("；"));
    }
    QCOMPARE(rows, expected);
    QCOMPARE(marks, expectedMarks);
}

void DraftSheetTest::sectionSteps()
{
    CaseDatabase data;
    const int oy = 800;
    // Longer facts shrink the font and pitch while the first row stays at 7700 past the origin;
    // for 9 lines the rows are 12@8500, 12@8825, 12@9150 and so on, up to the rule at 10500.
    for (const auto &[lines, size, pitch] : {std::tuple{8, 13, 350}, {9, 12, 325}, {10, 11, 300}}) {
        DeterminationBoxes b = sheetBoxes();
        b.facts = textOfLines(lines);
        const RecordedPage page = printSheet(b, named(1));
        const QStringList rows = rowsFrom(page, oy + 7700, oy + 10500);
        QVERIFY(!rows.isEmpty());
        for (qsizetype i = 0; i < rows.size(); ++i)
            QCOMPARE(rows.at(i), QStringLiteral("%1@%2").arg(size).arg(oy + 7700 + i * pitch));
    }
    // The determination section starts at 11000 and steps 13/340, 12/310, then straight to 10/290
    // at 8 lines.
    for (const auto &[lines, size, pitch] : {std::tuple{6, 13, 340}, {7, 12, 310}, {8, 10, 290}}) {
        DeterminationBoxes b = sheetBoxes();
        b.determination = textOfLines(lines);
        const RecordedPage page = printSheet(b, named(1));
        const QStringList rows = rowsFrom(page, oy + 11000, oy + 20000);
        QVERIFY(!rows.isEmpty());
        for (qsizetype i = 0; i < rows.size(); ++i)
            QCOMPARE(rows.at(i), QStringLiteral("%1@%2").arg(size).arg(oy + 11000 + i * pitch));
    }
}

void DraftSheetTest::hundredPartiesInOrder()
{
    CaseDatabase data;
    // The parties fill their rows in order down to the determination's
    // lowest start; the rest is cut only after the officer agreed, and
    // nothing runs off the paper.
    CutAgreement agree;
    const RecordedPage page = printSheet(sheetBoxes(), named(100));
    QVERIFY(agree.texts().contains(QStringLiteral("《当事方基本情况》太长，超出部分将不能打印，继续打印吗？")));
    QList<qreal> ys;
    for (const PrintedText &t : page.texts)
        if (t.x == 1550 && t.text.startsWith(QStringLiteral("    人")))
            ys << t.y;
    // More than ten but fewer than a hundred rows shows the list was cut, neither dropped nor
    // printed whole.
    QVERIFY(ys.size() > 10 && ys.size() < 100);
    // The first party sits at 6300 and the last must stay above 10500, where fixedItems finds the
    // determination rule.
    QCOMPARE(ys.first(), 800 + 5500);
    QVERIFY(ys.last() < 800 + 10500);
    QVERIFY(std::is_sorted(ys.begin(), ys.end()));
    const QStringList facts = textsWith(page, QStringLiteral("交通事故基本事实"));
    QCOMPARE(facts.size(), 1);
    // The part after the first comma up to the first space is the heading's y in the "@x,y" form;
    // the facts heading must fall below the last party.
    QVERIFY(facts.first().section(u',', 1).section(u' ', 0, 0).toInt() > ys.last());
    QVERIFY(layoutFaults(page).isEmpty());
}

void DraftSheetTest::nothingPrinted()
{
    CaseDatabase data;
    // sent starts true so the check below proves the No answer set it to false.
    bool sent = true;
    QVERIFY(printSheet(sheetBoxes(), named(1), QMessageBox::No, &sent).texts.isEmpty());
    QVERIFY(!sent);
    PrintRecorder recorder;
    MessageBoxAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    DocPrinter printer;
    // With a Yes answer but no parties, printDraftSheet reports failure and the recorder sees no
    // print job.
    QVERIFY(!printDraftSheet(printer, sheetBoxes(), {}, kUnit));
    QVERIFY(recorder.jobs().isEmpty());
}

void DraftSheetTest::rendersToPdf()
{
    // Skipped rather than failed where pdftotext is missing, since the PDF's text is read back
    // through it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils (pdftotext) not installed");
    CaseDatabase data;
    storeParties(data.db(), 2);
    MessageBoxAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    int files = 0;
    const QString text = printedToPdf(
        data, [&](DocPrinter &printer) { QVERIFY(printDraftSheet(printer, sheetBoxes(), readParties(data.db()), kUnit)); },
        &files);
    QCOMPARE(files, 1);
    // The extracted text lacks the spaces printed in "编号： 12" and "李承办  王协办", so the expected
    // strings leave them out.
    for (const QString &expected :
         {QStringLiteral("某县交警大队交通事故认定书(拟稿纸)"), QStringLiteral("编号：12"), QStringLiteral("甲，男，初中文化"),
          QStringLiteral("甲驾车与乙相撞"), QStringLiteral("甲负全部责任"), QStringLiteral("李承办王协办")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
}

TV_REGISTER_TEST(DraftSheetTest)
#include "tst_draftsheet.moc"
