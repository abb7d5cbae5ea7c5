// The two determination printers on the recording page: every fixed item and
// rule at its place with and without a margin row, the party block and the
// party table by count, the signature lines by copy and count, the place
// cuts, the step-downs of the facts and determination blocks, the guard
// against a case without parties, and both pages rendered to PDF.
#include "common/layoutcheck.h"
#include "common/msgboxhelper.h"
#include "common/pageframe.h"
#include "common/testregistry.h"
#include "determination/generaldetermination.h"
#include "determination/simpledetermination.h"
#include "docfixture.h"
#include "docprint/docitems.h"
#include "docprint/textwrap.h"

#include <QDir>
#include <QStandardPaths>

using namespace tv;
using namespace tvtest;

namespace {

// Checks, on the recording page, what the two determination printers draw: ybzrrds for the general
// form and ybzrrdsj for the simple one. Each printer runs inside printedPage with a DocPrinter.
// Its page is compared as text descriptions (family, size, position, text) and as rule segments
// against offsets from an origin, which comes from marginOrigin in the margin-row tests. Helpers
// build parties, find the shortest run that wraps to a given number of lines at 13 points, and
// count wrapped lines at any size, so the step-down tests follow the same wrapping the printers
// use. Shared helpers are checked directly, and a last test renders both pages to PDF and reads
// them back with pdftotext.
RecordedPage printGeneral(const DeterminationBoxes &b, const QList<DocumentParty> &parties, int callMode,
                          bool *sent = nullptr)
{
    // The general printer gets a fixed heading string, which generalFixedItems expects centred at
    // the top of the page. The call mode and sent are passed through unchanged.
    return printedPage([&](DocPrinter &p) { return ybzrrds(p, b, parties, callMode, QStringLiteral("某县交警大队")); },
                       sent);
}

// The office's own unit, which heads the simple determination.
const QString kUnit = QStringLiteral("示例县公安局交通巡逻警察大队");

// The simple printer takes no call mode and is always headed with kUnit; sent is passed through to
// printedPage.
RecordedPage printSimple(const DeterminationBoxes &b, const QList<DocumentParty> &parties, bool *sent = nullptr)
{
    return printedPage([&](DocPrinter &p) { return ybzrrdsj(p, b, parties, kUnit); }, sent);
}

// Only xm and xb1 are set from the arguments; every other field keeps its default.
DocumentParty party(const QString &name, const QString &sex)
{
    DocumentParty p;
    p.xm = name;
    p.xb1 = sex;
    return p;
}

// Builds n parties from han(1, i) with i from 0, all 男, so the names differ by index.
QList<DocumentParty> parties(int n)
{
    QList<DocumentParty> list;
    for (int i = 0; i < n; ++i)
        list << party(han(1, i), QStringLiteral("男"));
    return list;
}

// The fewest characters of a run that wrap into n lines at 13 points.
QString textOfLines(const char *family, qreal width, int n)
{
    DocPrinter printer;
    printer.setFont(QString::fromUtf8(family), 13, false);
    // Each length is measured with the 13-point font set on printer, using the same width for the
    // first and later lines. The four spaces added before han(len) count in the wrap but are left
    // out of the returned run.
    for (int len = 1;; ++len) {
        const QString text = QStringLiteral("    ") + han(len);
        if (wrapWidthLines(text, width, width, false, [&](const QString &t) { return printer.textWidth(t); }).size()
            == n)
            return han(len);
    }
}

// The lines of a block wrapped at a size.
qsizetype lineCount(const char *family, qreal size, qreal width, const QString &text)
{
    // A run chosen by textOfLines at 13 points can be re-wrapped here at the smaller size a
    // step-down picks, and may give fewer lines.
    DocPrinter printer;
    printer.setFont(QString::fromUtf8(family), size, false);
    return wrapWidthLines(QStringLiteral("    ") + text, width, width, false,
                          [&](const QString &t) { return printer.textWidth(t); })
        .size();
}

// The (size, y) pairs of the texts in a font at x.
QStringList sizesAndRows(const RecordedPage &page, const QString &family, qreal x, qreal yFrom, qreal yTo)
{
    // x must match exactly and y must fall in [yFrom, yTo). Matches are written as size@y in page
    // order, so a tight range keeps other blocks at the same x out.
    QStringList out;
    for (const PrintedText &t : page.texts)
        if (t.family == family && t.x == x && t.y >= yFrom && t.y < yTo)
            out << QStringLiteral("%1@%2").arg(t.size).arg(t.y);
    return out;
}

} // namespace

// Each slot with a _data partner runs once per row of its table. Both fixed-item tests use the
// margin rows from marginRows.
class DeterminationPrintTest : public QObject {
    Q_OBJECT
private slots:
    void sharedRules();
    void partyParagraphs();
    void generalFixedItems_data();
    void generalFixedItems();
    void generalSignature_data();
    void generalSignature();
    void generalPartyBlock_data();
    void generalPartyBlock();
    void generalPlaceCut();
    void generalStepDowns();
    void simpleFixedItems_data();
    void simpleFixedItems();
    void simplePlaceAndCells();
    void simplePartyTable_data();
    void simplePartyTable();
    void simpleFactsAndResult();
    void simpleLongValues_data();
    void simpleLongValues();
    void simpleLongPlaceWhole_data();
    void simpleLongPlaceWhole();
    void noPartiesNoJob();
    void rendersToPdf();
};

// Numbers shorter than six digits are padded with zeros, while longer or already padded ones print
// as given, and an empty number leaves only the two spaces. withoutBrackets drops every full-width
// bracket group with its contents, and an unclosed group runs to the end of the text.
void DeterminationPrintTest::sharedRules()
{
    const QList<std::pair<QString, QString>> numbers = {
        {"12", "第 000012 号"}, {"200500042", "第 200500042 号"}, {"000012", "第 000012 号"}, {"", "第  号"}};
    for (const auto &[number, row] : numbers)
        QCOMPARE(determinationNumberRow(number), row);
    const QList<std::pair<QString, QString>> brackets = {
        {"甲（乙）丙", "甲丙"}, {"甲（乙", "甲"}, {"甲（乙）", "甲"}, {"甲（乙）丙（丁）戊", "甲丙戊"}, {"甲乙", "甲乙"}};
    for (const auto &[typed, cleaned] : brackets)
        QCOMPARE(withoutBrackets(typed), cleaned);
    // The printers' note: 轻伤 counts even inside a removed group, 重伤 only
    // when it survives the cleaning.
    QVERIFY(printerInjuryNoteDue(QStringLiteral("甲（轻伤）"), QStringLiteral("甲")));
    QVERIFY(!printerInjuryNoteDue(QStringLiteral("甲（重伤）"), QStringLiteral("甲")));
    QVERIFY(printerInjuryNoteDue(QStringLiteral("甲重伤"), QStringLiteral("甲重伤")));
    // A text that already ends in kInjuryNote does not get the note again.
    QVERIFY(!printerInjuryNoteDue(QStringLiteral("甲受伤") + kInjuryNote, QStringLiteral("甲受伤") + kInjuryNote));
    // The loader's note: an injury word at the very start does not count.
    QCOMPARE(withLoaderInjuryNote(QStringLiteral("受伤"), 0), QStringLiteral("受伤"));
    // The note is added for an injury word after the first position, or when the second argument
    // is 1, even with no injury word.
    QCOMPARE(withLoaderInjuryNote(QStringLiteral("甲受伤"), 0), QStringLiteral("甲受伤") + kInjuryNote);
    QCOMPARE(withLoaderInjuryNote(QStringLiteral("甲"), 1), QStringLiteral("甲") + kInjuryNote);
}

// The bool chooses the ending: true ends the paragraph in 。 and false in ；. Empty fields are left
// out entirely, wh is trimmed, 文盲 prints bare while 初中 gets 文化, and an mz of 汉 prints as 汉族.
void DeterminationPrintTest::partyParagraphs()
{
    DocumentParty bare = party(QStringLiteral("甲"), QStringLiteral("男"));
    bare.wh = QStringLiteral(" 文盲 ");
    QCOMPARE(partyParagraph(bare, true), QStringLiteral("    甲，男，文盲。"));
    DocumentParty full = party(QStringLiteral("乙"), QStringLiteral("女"));
    full.csrq = QStringLiteral("1970年1月1日");
    full.wh = QStringLiteral("初中");
    full.mz = QStringLiteral("汉族");
    full.sfzh = QStringLiteral("320100");
    full.dah = QStringLiteral("D1");
    full.dwdz = QStringLiteral("城关镇");
    full.jtgj = QStringLiteral("步行");
    QCOMPARE(partyParagraph(full, false),
             QStringLiteral("    乙，女，生于1970年1月1日，初中文化，汉族，身份证号：320100，档案号：D1，"
                            "住址：城关镇，交通方式：步行；"));
    full.mz = QStringLiteral("汉");
    QVERIFY(partyParagraph(full, false).contains(QStringLiteral("，汉族，")));
}

void DeterminationPrintTest::generalFixedItems_data()
{
    // The rows carry the bool margin column that both fixed-item tests fetch.
    marginRows();
}

void DeterminationPrintTest::generalFixedItems()
{
    QFETCH(bool, margin);
    CaseDatabase data;
    storeParties(data.db(), 1);
    // One party is stored, so the facts and cause offsets below (5600, 6350) assume the height of
    // a one-party block.
    const QPoint origin = marginOrigin(data, QStringLiteral("y71"), margin, {-140, 130});
    const int ox = origin.x(), oy = origin.y();
    const RecordedPage page = printGeneral(fullDeterminationBoxes(), readParties(data.db()), 2);
    const QStringList texts = describeTexts(page);
    auto at = [&](const char *font, int dx, int dy, const QString &text) {
        return QStringLiteral("%1 @%2,%3 %4").arg(QString::fromUtf8(font)).arg(ox + dx).arg(oy + dy).arg(text);
    };
    const QStringList expected = {
        at("宋体 13", 1650, 3500, "交通事故发生时间："),
        at("宋体 13", 8450, 3500, "天气："),
        at("宋体 13", 1650, 3950, "交通事故发生地点："),
        at("仿宋_GB2312 15", 4050, 3500, "2005年3月7日9时5分"),
        at("仿宋_GB2312 15", 9200, 3500, "晴"),
        at("仿宋_GB2312 15", 4050, 3950, "城关镇东街路口"),
        at("宋体 13b", 1650, 12550, "当事人签名：__________ "),
        at("宋体 13b", 1650, 12950, "交通警察：(签名或盖章)"),
        at("宋体 13b", 8000, 12550, "（印 章）"),
        at("宋体 15", 4600, 12900, "李承办 王协办"),
        at("宋体 15b", 7200, 13000, "2005 年 4 月 1 日 "),
        at("黑体 13", 1650, 4900, "当事方基本情况："),
        at("黑体 13", 1650, 5600 + 50, "交通事故基本事实："),
        at("仿宋_GB2312 13", 1650, 5600 + 400, "    甲驾车与乙相撞"),
        at("黑体 13", 1600, 6350 + 100, "事故形成原因及当事人责任或者意外原因："),
        at("仿宋_GB2312 13", 1650, 6350 + 450, "    甲负全部责任"),
    };
    for (const QString &item : expected)
        QVERIFY2(texts.contains(item), qPrintable(item));
    // The header centres on the page whatever the margin.
    for (const auto &[size, dy, text] : {std::tuple{20, 1900, QStringLiteral("某县交警大队")},
                                        {20, 2400, kGeneralDeterminationTitle},
                                        {13, 3100, QStringLiteral("第 000012 号")}}) {
        const QString item = QStringLiteral("宋体 %1b @%2,%3 %4")
                                 .arg(size)
                                 .arg(centredOn(5952, kSongti, size, true, text))
                                 .arg(oy + dy)
                                 .arg(text);
        QVERIFY2(texts.contains(item), qPrintable(item));
    }
    QCOMPARE(textsWith(page, QStringLiteral("接到此认定书后")).size(), 1);
    // The notice must print exactly once, and only its start is fixed: font and position as at()
    // builds them with an empty text.
    QVERIFY(textsWith(page, QStringLiteral("接到此认定书后")).first().startsWith(at("仿宋_GB2312 10", 1550, 13500, "")));
    QStringList rules;
    // describeSegments must equal this list exactly and in order. It holds the top and bottom
    // rules, the section rules at 3400 and 4850, both sides, the rule under the parties ending at
    // 10250, and the facts rule at 6350.
    for (const auto &[x1, y1, x2, y2] : {std::tuple{1500, 1650, 10300, 1650}, {1500, 3400, 10300, 3400},
                                         {1500, 4850, 10300, 4850}, {1500, 13300, 10300, 13300},
                                         {1500, 1650, 1500, 13300}, {10300, 1650, 10300, 13300},
                                         {1500, 5600, 10250, 5600}, {1500, 6350, 10300, 6350}})
        rules << QStringLiteral("%1,%2-%3,%4").arg(ox + x1).arg(oy + y1).arg(ox + x2).arg(oy + y2);
    QCOMPARE(describeSegments(page), rules);
}

void DeterminationPrintTest::generalSignature_data()
{
    // Call mode 1 prints no signature line. Mode 2 prints one whose blanks follow the party count:
    // one blank for one party, two for two, and a single long run for four.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("callMode");
    QTest::addColumn<QString>("line");
    QTest::newRow("party copy") << 2 << 1 << QString();
    QTest::newRow("file copy, one") << 1 << 2 << QStringLiteral("当事人签名：__________ ");
    QTest::newRow("file copy, two") << 2 << 2 << QStringLiteral("当事人签名：________   ________");
    QTest::newRow("file copy, four") << 4 << 2 << QStringLiteral("当事人签名：______________________________");
}

void DeterminationPrintTest::generalSignature()
{
    QFETCH(int, count);
    QFETCH(int, callMode);
    QFETCH(QString, line);
    CaseDatabase data;
    // Positions here are absolute: 1510,12680 are the generalFixedItems offsets 1650,12550 moved
    // by -140,130.
    const RecordedPage page = printGeneral(fullDeterminationBoxes(), parties(count), callMode);
    const QStringList found = textsWith(page, QStringLiteral("当事人签名"));
    QCOMPARE(found, line.isEmpty() ? QStringList() : QStringList{QStringLiteral("宋体 13b @1510,12680 ") + line});
}

void DeterminationPrintTest::generalPartyBlock_data()
{
    partyCountRows();
}

void DeterminationPrintTest::generalPartyBlock()
{
    QFETCH(int, count);
    QFETCH(int, size);
    QFETCH(int, pitch);
    CaseDatabase data;
    storeParties(data.db(), count);
    const RecordedPage page = printGeneral(fullDeterminationBoxes(), readParties(data.db()), 1);
    QStringList rows;
    QStringList ends;
    // A party row is a 仿宋_GB2312 text at or below 5380 that starts with the four-space indent and
    // contains a full-width comma. That excludes single-line values and the facts text, which have
    // no comma.
    for (const PrintedText &t : page.texts)
        if (t.family == QStringLiteral("仿宋_GB2312") && t.y >= 5380 && t.text.startsWith(QStringLiteral("    "))
            && t.text.contains(QStringLiteral("，"))) {
            rows << QStringLiteral("%1@%2").arg(t.size).arg(t.y);
        }
    // Each party of the fixture fits one line.
    QStringList expected;
    for (int k = 0; k < count; ++k)
        expected << QStringLiteral("%1@%2").arg(size).arg(5380 + k * pitch);
    QCOMPARE(rows, expected);
    for (const PrintedText &t : page.texts)
        if (t.family == QStringLiteral("仿宋_GB2312") && t.x == 1510 && t.y >= 5380 && t.y < 5380 + count * pitch)
            ends << t.text.right(1);
    // The list is count - 1 semicolons and then a full stop; for one party it is just 。.
    QStringList marks(count - 1, QStringLiteral("；"));
    QCOMPARE(ends, marks << QStringLiteral("。"));
    // The rule under the parties stops 50 twips short of the border.
    const QString rule = QStringLiteral("1360,%1-10110,%1").arg(5380 + count * pitch);
    QVERIFY2(describeSegments(page).contains(rule), qPrintable(rule));
}

void DeterminationPrintTest::generalPlaceCut()
{
    // At 20 characters the place fits whole on its row at 3910,4080. At 25 the first 20 stay there
    // and the other 5 move to a second row, starting at 1510 and 450 lower.
    for (int length : {20, 25}) {
        DeterminationBoxes b = fullDeterminationBoxes();
        b.place = han(length);
        CaseDatabase data;
        const RecordedPage page = printGeneral(b, parties(1), 1);
        QStringList expected{QStringLiteral("仿宋_GB2312 15 @3910,4080 ") + han(20)};
        if (length > 20)
            expected << QStringLiteral("仿宋_GB2312 15 @1510,4530 ") + han(length).mid(20);
        QCOMPARE(textsBetween(page, 4080, 4600).filter(QRegularExpression(QStringLiteral("^仿宋"))), expected);
    }
}

void DeterminationPrintTest::generalStepDowns()
{
    // Lines are counted at 13 points; the block then wraps again at the size
    // chosen, so fewer lines may print.
    CaseDatabase data;
    // partyEnd is 130 + 5250 + 350 = 5730, the end of the one-party block. The facts start 400
    // below it, at 6130.
    const int partyEnd = 130 + 5250 + 350;
    // Longer facts trade size for pitch: 6 lines at 13/350, 7 at 12/325, 8 at 11/300. Rows are
    // checked only up to the number lineCount gives at that size.
    for (const auto &[lines, size, pitch] : {std::tuple{6, 13, 350}, {7, 12, 325}, {8, 11, 300}}) {
        DeterminationBoxes b = fullDeterminationBoxes();
        b.facts = textOfLines(kFangsong, 8400, lines);
        const qsizetype printed = lineCount(kFangsong, size, 8400, b.facts);
        const RecordedPage page = printGeneral(b, parties(1), 1);
        QStringList expected;
        for (int i = 0; i < printed; ++i)
            expected << QStringLiteral("%1@%2").arg(size).arg(partyEnd + 400 + i * pitch);
        QCOMPARE(sizesAndRows(page, QStringLiteral("仿宋_GB2312"), 1510, partyEnd + 400, partyEnd + 400 + printed * pitch),
                 expected);
        // The cause heading follows at the facts' size.
        const qsizetype factsEnd = partyEnd + 400 + printed * pitch;
        QCOMPARE(textsWith(page, QStringLiteral("事故形成原因")),
                 QStringList{QStringLiteral("黑体 %1 @1460,%2 事故形成原因及当事人责任或者意外原因：")
                                 .arg(size)
                                 .arg(factsEnd + 100)});
        // The rule closing the facts block must sit exactly at factsEnd, so it moves with the
        // step-down.
        QVERIFY(describeSegments(page).contains(QStringLiteral("1360,%1-10160,%1").arg(factsEnd)));
    }
    // The determination block steps down the same way, except that 12 points uses a pitch of 320,
    // not 325.
    for (const auto &[lines, size, pitch] : {std::tuple{6, 13, 350}, {7, 12, 320}, {8, 11, 300}}) {
        DeterminationBoxes b = fullDeterminationBoxes();
        b.determination = textOfLines(kFangsong, 8400, lines);
        const RecordedPage page = printGeneral(b, parties(1), 1);
        // 5730 + 400 + 350 + 450 = 6930. This assumes the default facts take one 350 line and the
        // determination starts 450 below the facts rule, as in generalFixedItems.
        const int top = partyEnd + 400 + 350 + 450;
        QStringList expected;
        for (int i = 0; i < lineCount(kFangsong, size, 8400, b.determination); ++i)
            expected << QStringLiteral("%1@%2").arg(size).arg(top + i * pitch);
        QCOMPARE(sizesAndRows(page, QStringLiteral("仿宋_GB2312"), 1510, top, 13000), expected);
    }
}

void DeterminationPrintTest::simpleFixedItems_data()
{
    // Reuses the margin rows, so simpleFixedItems fetches the same margin column.
    generalFixedItems_data();
}

void DeterminationPrintTest::simpleFixedItems()
{
    QFETCH(bool, margin);
    CaseDatabase data;
    // Offsets are taken from the origin marginOrigin gives for s11, so the same list checks the
    // page with and without the margin row.
    const QPoint origin = marginOrigin(data, QStringLiteral("s11"), margin, {-120, 1400});
    const int ox = origin.x(), oy = origin.y();
    const RecordedPage page = printSimple(fullDeterminationBoxes(), parties(2));
    const QStringList texts = describeTexts(page);
    auto at = [&](int dx, int dy, const QString &text) {
        return QStringLiteral("宋体 13 @%1,%2 %3").arg(ox + dx).arg(oy + dy).arg(text);
    };
    // The place is expected at 10 points, 100 above the 13-point items on its row. The two party
    // names sit 530 apart at 1700, and the facts and determination texts at 2300 keep the
    // four-space indent.
    QStringList expected = {
        at(1650, 1950, "事故时间："), at(2950, 1950, "2005年3月7日9时5分"), at(5900, 1950, "事故地点： "),
        at(7200, 1850, "城关镇东街路口").replace("宋体 13", "宋体 10"),
        at(8650, 1950, "天气： 晴"),  at(1650, 2500, "当事人姓名"), at(3150, 2600, "联系方式"),
        at(4850, 2550, "驾 驶 证 号"), at(7250, 2500, "车牌号码"), at(8650, 2500, "保险凭证号"),
        at(1700, 4200, "交"), at(1700, 6700, "实"), at(1700, 7600, "责"), at(1700, 10600, "果"),
        at(2350, 6700, "当事人签名：_____________  _____________"),
        at(2350, 10000, "当事人签名：_____________  _____________"),
        at(8500, 10400, "(印 章)"), at(2350, 10800, "交通警察：___________"), at(8000, 10800, "年    月    日"),
        at(1700, 3000, "甲"), at(1700, 3530, "乙"),
        at(2300, 4100, "    甲驾车与乙相撞"), at(2300, 7300, "    甲负全部责任"),
        at(1550, 11730, "民事诉讼：").replace("宋体 13", "宋体 10"),
    };
    for (const QString &item : expected)
        QVERIFY2(texts.contains(item), qPrintable(item));
    // The header rows centre on the middle of the box, a half twip.
    for (const auto &[family, size, dy, text] :
         {std::tuple{kSongti, 17, 350, kUnit}, {kHeiti, 20, 850, kSimpleDeterminationTitle},
          {kSongti, 13, 1500, QStringLiteral("第 000012 号")}}) {
        const QString item = QStringLiteral("%1 %2b @%3,%4 %5")
                                 .arg(QString::fromUtf8(family))
                                 .arg(size)
                                 .arg(centredOn(ox + 5922.5, family, size, true, text))
                                 .arg(oy + dy)
                                 .arg(text);
        QVERIFY2(texts.contains(item), qPrintable(item));
    }
    // The rules must match exactly and in order. They are seven horizontal rules across the box,
    // then the two sides and the column rule from 3920 down to 11200, then four column rules in
    // the party table between 2330 and 3920.
    QStringList rules;
    for (int dy : {1800, 2330, 2860, 3390, 3920, 7100, 11200})
        rules << QStringLiteral("%1,%2-%3,%2").arg(ox + 1500).arg(oy + dy).arg(ox + 10320);
    for (const auto &[dx, y1] : {std::pair{1500, 1800}, {10320, 1800}, {2150, 3920}})
        rules << QStringLiteral("%1,%2-%1,%3").arg(ox + dx).arg(oy + y1).arg(oy + 11200);
    for (int dx : {3050, 4350, 7000, 8500})
        rules << QStringLiteral("%1,%2-%1,%3").arg(ox + dx).arg(oy + 2330).arg(oy + 3920);
    QCOMPARE(describeSegments(page), rules);
}

void DeterminationPrintTest::simplePlaceAndCells()
{
    CaseDatabase data;
    // The fixed origin -120,1400 is used here with no margin row.
    const int ox = -120, oy = 1400;
    // Six characters at 13 points would run into the weather label: 11.
    for (const auto &[length, rows] :
         {std::pair{6, QStringList{"11@3350:6"}}, {5, QStringList{"13@3350:5"}}, {7, QStringList{"10@3250:7"}}, {10, QStringList{"10@3250:7", "10@3450:3"}}}) {
        DeterminationBoxes b = fullDeterminationBoxes();
        b.place = han(length);
        const RecordedPage page = printSimple(b, parties(1));
        QStringList found;
        for (const PrintedText &t : page.texts)
            if (t.x == ox + 7200)
                found << QStringLiteral("%1@%2:%3").arg(t.size).arg(t.y).arg(t.text.size());
        QCOMPARE(found, rows);
    }
    // Telephone of 11 from 12 points, stepped down to 10 whole on its row; of 8
    // on one row at 13; insurance of 9 at 11.
    QList<DocumentParty> list = parties(2);
    list[0].lxdh = QStringLiteral("13800000001");
    list[0].bxzh = QStringLiteral("BX1234567");
    list[1].lxdh = QStringLiteral("12345678");
    list[1].bxzh = QStringLiteral("BX123456");
    const RecordedPage page = printSimple(fullDeterminationBoxes(), list);
    QStringList cells;
    for (const PrintedText &t : page.texts)
        if ((t.x == ox + 3100 || t.x == ox + 8600) && t.y >= oy + 2800 && t.y < oy + 3800)
            cells << describe(t);
    // 2980 and 8480 are ox + 3100 and ox + 8600. The rows 4400 and 4930 are oy + 3000 and the next
    // party row 530 lower.
    QCOMPARE(cells, (QStringList{QStringLiteral("宋体 10 @2980,4400 13800000001"),
                                 QStringLiteral("宋体 11 @8480,4400 BX1234567"),
                                 QStringLiteral("宋体 13 @2980,4930 12345678"),
                                 QStringLiteral("宋体 13 @8480,4930 BX123456")}));
}

void DeterminationPrintTest::simplePartyTable_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("signature");
    // The blanks shorten for four parties: three shorter blanks instead of one or two longer ones.
    QTest::newRow("one") << 1 << QStringLiteral("当事人签名：_____________");
    QTest::newRow("two") << 2 << QStringLiteral("当事人签名：_____________  _____________");
    QTest::newRow("four") << 4 << QStringLiteral("当事人签名：________  ________  ________");
}

void DeterminationPrintTest::simplePartyTable()
{
    QFETCH(int, count);
    QFETCH(QString, signature);
    CaseDatabase data;
    storeParties(data.db(), count);
    const RecordedPage page = printSimple(fullDeterminationBoxes(), readParties(data.db()));
    QStringList names;
    for (const PrintedText &t : page.texts)
        if (t.x == -120 + 1700 && t.text.size() == 1 && QStringLiteral("甲乙丙丁").contains(t.text))
            names << QStringLiteral("%1@%2").arg(t.text).arg(t.y - 1400);
    QStringList expected;
    for (int i = 0; i < count; ++i)
        expected << QStringLiteral("%1@%2").arg(QStringLiteral("甲乙丙丁").at(i)).arg(3000 + 530 * i);
    QCOMPARE(names, expected); // a third row runs on below the table at 4060
    // Both signature lines, at 8100 and 11400, carry the same blanks.
    QCOMPARE(textsWith(page, QStringLiteral("当事人签名")),
             (QStringList{QStringLiteral("宋体 13 @2230,8100 ") + signature,
                          QStringLiteral("宋体 13 @2230,11400 ") + signature}));
}

void DeterminationPrintTest::simpleFactsAndResult()
{
    CaseDatabase data;
    const int ox = -120, oy = 1400;
    // Facts wrap at 7800 in 宋体 and step down like the general form's facts, 13/350, 12/325,
    // 11/300, from oy + 4100. Only rows below 7250 are collected.
    for (const auto &[lines, size, pitch] : {std::tuple{6, 13, 350}, {7, 12, 325}, {8, 11, 300}}) {
        DeterminationBoxes b = fullDeterminationBoxes();
        b.facts = textOfLines(kSongti, 7800, lines);
        const RecordedPage page = printSimple(b, parties(1));
        QStringList expected;
        for (int i = 0; i < lineCount(kSongti, size, 7800, b.facts); ++i)
            expected << QStringLiteral("%1@%2").arg(size).arg(oy + 4100 + i * pitch);
        QCOMPARE(sizesAndRows(page, QStringLiteral("宋体"), ox + 2300, oy + 4100, oy + 7250), expected);
    }
    // Three paragraphs, each from a new line, only the first indented.
    DeterminationBoxes b = fullDeterminationBoxes();
    b.determination = QStringLiteral("甲负全部责任\r\n乙无责任\r\n调解达成协议");
    const RecordedPage page = printSimple(b, parties(1));
    // Each \r\n starts a new row 350 lower, from 8700 at x 2180. Filtering on @2180, keeps other
    // texts in the range out.
    QCOMPARE(textsBetween(page, oy + 7300, oy + 8400).filter(QStringLiteral("@2180,")),
             (QStringList{QStringLiteral("宋体 13 @2180,8700     甲负全部责任"),
                          QStringLiteral("宋体 13 @2180,9050 乙无责任"),
                          QStringLiteral("宋体 13 @2180,9400 调解达成协议")}));
}

void DeterminationPrintTest::simpleLongPlaceWhole_data()
{
    // Each row gives a place and the texts expected between the two top rules from x 5900 on, as
    // size@x,y offsets in page order.
    QTest::addColumn<QString>("place");
    QTest::addColumn<QStringList>("rows");
    // Sixteen characters fill the place's own two rows at 9 points.
    QTest::newRow("two rows of its box") << QStringLiteral("城关镇东风路与人民路交叉口以北五")
        << QStringList{"9@7200,1805 城关镇东风路与人", "9@7200,2150 民路交叉口以北五", "13@5900,1950 事故地点： ",
                       "13@8650,1950 天气： 晴"};
    // Longer: the second row runs from under the label to the right rule,
    // the label and the weather at 10 points above it.
    QTest::newRow("nineteen") << QStringLiteral("城关镇东风路与人民路交叉口以北五十米处")
        << QStringList{"9@7200,1805 城关镇东风路与人", "9@5900,2150 民路交叉口以北五十米处", "10@5900,1950 事故地点： ",
                       "10@8650,1950 天气： 晴"};
    QTest::newRow("thirty-one") << QStringLiteral("郑州市金水区东风路与文化路交叉口以北五十米处的北侧非机动车道内")
        << QStringList{"9@7200,1805 郑州市金水区东风", "9@5900,2150 路与文化路交叉口以北五十米处的北侧非机动车道内",
                       "10@5900,1950 事故地点： ", "10@8650,1950 天气： 晴"};
    // The road number and the kilometre post stay whole on the first row.
    // Within the form's two rows of seven at 10 points the cut moves back
    // before a kilometre post or a closing mark.
    QTest::newRow("kilometre post at the cut") << QStringLiteral("S228线K45+300处")
        << QStringList{"10@7200,1850 S228线", "10@7200,2050 K45+300处", "13@5900,1950 事故地点： ",
                       "13@8650,1950 天气： 晴"};
    QTest::newRow("mark at the cut") << QStringLiteral("城关镇东风路口，北侧")
        << QStringList{"10@7200,1850 城关镇东风路", "10@7200,2050 口，北侧", "13@5900,1950 事故地点： ",
                       "13@8650,1950 天气： 晴"};
    QTest::newRow("kilometre post") << QStringLiteral("107国道K695+300米处（郑州市惠济区古荥镇黄河大桥南）")
        << QStringList{"9@7200,1805 107国道K695+300", "9@5900,2150 米处（郑州市惠济区古荥镇黄河大桥南）",
                       "10@5900,1950 事故地点： ", "10@8650,1950 天气： 晴"};
}

// A place longer than the form's two rows of seven prints whole at 9 points
// in the top row, over nothing and across no rule, without a question; so
// does one the cut of those two rows would split.
void DeterminationPrintTest::simpleLongPlaceWhole()
{
    QFETCH(QString, place);
    QFETCH(QStringList, rows);
    CaseDatabase data;
    DeterminationBoxes b = fullDeterminationBoxes();
    b.place = place;
    // seen() must stay empty after the print, so none of these places raises a cut question.
    tvtest::MessageBoxAnswerer quiet(300);
    const RecordedPage page = printSimple(b, parties(1));
    QVERIFY(quiet.seen().isEmpty());
    const int ox = -120, oy = 1400;
    QStringList found;
    for (const PrintedText &t : page.texts)
        if (t.x >= ox + 5900 && t.y > oy + 1800 && t.y < oy + 2330)
            found << QStringLiteral("%1@%2,%3 %4").arg(t.size).arg(t.x - ox).arg(t.y - oy).arg(t.text);
    QCOMPARE(found, rows);
    QVERIFY2(tvtest::layoutFaults(page).isEmpty(), qPrintable(tvtest::layoutFaults(page)));
}

void DeterminationPrintTest::noPartiesNoJob()
{
    CaseDatabase data;
    PrintRecorder recorder;
    DocPrinter printer;
    // Both printers return false for an empty party list and start no job, even with call mode 2
    // and an empty heading.
    QVERIFY(!ybzrrds(printer, fullDeterminationBoxes(), {}, 2, QString()));
    QVERIFY(!ybzrrdsj(printer, fullDeterminationBoxes(), {}, kUnit));
    QVERIFY(recorder.jobs().isEmpty());
}

void DeterminationPrintTest::rendersToPdf()
{
    // The test is skipped unless pdftotext is found on the path.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils (pdftotext) not installed");
    CaseDatabase data;
    storeParties(data.db(), 2);
    int files = 0;
    // The lambda calls both printers, and files must come back as 2. The expected number row is
    // written without inner spaces, unlike the recorded 第 000012 号.
    const QString text = printedToPdf(
        data,
        [&](DocPrinter &printer) {
            QVERIFY(ybzrrds(printer, fullDeterminationBoxes(), readParties(data.db()), 2, QStringLiteral("某县交警大队")));
            QVERIFY(ybzrrdsj(printer, fullDeterminationBoxes(), readParties(data.db()), kUnit));
        },
        &files);
    QCOMPARE(files, 2);
    for (const QString &expected :
         {QStringLiteral("交通事故认定书"), QStringLiteral("事故认定书"), QStringLiteral("第000012号"),
          QStringLiteral("甲，男，初中文化，汉族，住址：城关镇1号，"), QStringLiteral("甲驾车与乙相撞"),
          QStringLiteral("当事人签名"), QStringLiteral("13800000000"), QStringLiteral("民事诉讼：")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
}

void DeterminationPrintTest::simpleLongValues_data()
{
    // One set of long-value rows per named box. The names are the keys simpleLongValues maps to
    // fields.
    addLongValueRows({"place", "weather", "xm", "lxdh", "sfzh", "cphm", "bxzh"});
}

// Each single-line value of the simple determination far longer than its
// box: it stays left of its box's edge and of the table's right rule, its rows
// print over nothing, and no character prints split.
void DeterminationPrintTest::simpleLongValues()
{
    QFETCH(QString, box);
    QFETCH(int, pattern);
    // Each question to cut the value is answered Yes.
    tvtest::CutAgreement agreeToCuts;
    CaseDatabase data;
    DeterminationBoxes b = fullDeterminationBoxes();
    QList<DocumentParty> list = parties(2);
    DocumentParty &p = list[1];
    // Maps each box name to the DeterminationBoxes member or second-party field it fills. Only
    // that one field is replaced with longValue(pattern).
    const QMap<QString, QString *> fields = {{"place", &b.place}, {"weather", &b.weather}, {"xm", &p.xm},
                                             {"lxdh", &p.lxdh},   {"sfzh", &p.sfzh},       {"cphm", &p.cphm},
                                             {"bxzh", &p.bxzh}};
    *fields.value(box) = longValue(pattern);
    const RecordedPage page = printSimple(b, list);
    QVERIFY2(frameFaults(page).isEmpty(), qPrintable(frameFaults(page)));
    QVERIFY2(tvtest::layoutFaults(page).isEmpty(), qPrintable(tvtest::layoutFaults(page)));
    // The origin x is recovered from the first segment, which simpleFixedItems shows to be the top
    // rule at ox + 1500, so the check holds for any origin.
    qreal originX = page.segments.first().x1 - 1500;
    // Boxes closed short of the right rule: (dx, right).
    const QList<std::pair<qreal, qreal>> boxes = {{7200, 8650}, {1700, 3050}, {3100, 4350}, {4450, 7000}, {7100, 8500}};
    // Every text that starts exactly at a box's left offset must end at or before that box's right
    // offset. Texts at any other x are left to frameFaults and layoutFaults.
    for (const PrintedText &t : page.texts)
        for (const auto &[dx, right] : boxes)
            if (t.x == originX + dx)
                QVERIFY2(rightEnd(t) <= originX + right, qPrintable(t.text));
}

TV_REGISTER_TEST(DeterminationPrintTest)
#include "tst_determinationprint.moc"
