// The approval form's reverse and the simple-procedure values on the
// recording page: every item and rule at its place with and without a
// margin row, the cuts and size steps of the place, damage and opinion, the
// two party rows, the body wrap, and nothing printed after No or without a
// case row.
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "determination/approvalreverse.h"
#include "determination/casefacts.h"
#include "determination/generalapprovalform.h"
#include "determination/simpleapprovalfill.h"
#include "docfixture.h"
#include "docprint/docitems.h"
#include "partyrows.h"

using namespace tv;
using namespace tvtest;

namespace {

// Builds a simple-approval fill for two parties: the first example party gets an age of 35, and
// the second has no age. The facts keep blanks on both sides, which the fill test expects to be
// trimmed before printing. The month "03" and day "8" are printed just as given.
SimpleApprovalBoxes fillBoxes()
{
    SimpleApprovalBoxes b;
    b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    b.place = QStringLiteral("城关镇东街路口");
    QMap<int, QString> first = firstParty();
    first[pgNl] = QStringLiteral("35");
    b.parties = {partyRow(first), partyRow(secondParty())};
    b.facts = QStringLiteral(" 甲驾车与乙相撞 ");
    b.responsibility = QStringLiteral("甲负全部责任");
    b.grade = QStringLiteral("轻微事故");
    b.damage = QStringLiteral("车辆损坏");
    b.opinion = QStringLiteral("拟按简易程序处理");
    b.filledBy = QStringLiteral("王填表");
    b.year = QStringLiteral("2005");
    b.month = QStringLiteral("03");
    b.day = QStringLiteral("8");
    return b;
}

// Prints the values for a stored case (or none) answering answer.
RecordedPage printFill(CaseDatabase &data, const SimpleApprovalBoxes &b, bool withCase = true,
                       QMessageBox::StandardButton answer = QMessageBox::Yes, bool *sent = nullptr)
{
    // With withCase false, sgxxzb stays empty, so the recordset opened below has no case row;
    // fillPrintsNothing relies on this.
    if (withCase)
        data.db().execute(QStringLiteral("INSERT INTO sgxxzb (sgbh) VALUES (?)"), {kDocCase});
    Recordset cases;
    cases.open(data.db(), QStringLiteral("SELECT * From sgxxzb"));
    // The answerer must live until printedPage returns, because a question the print asks, such as
    // a cut, is answered while printing.
    MessageBoxAnswerer answerer;
    answerer.answer(answer);
    // printedPage gives an empty page unless exactly one job of one page ended, so a print that
    // stops early shows up as a page with no texts.
    return printedPage([&](DocPrinter &p) { return printSimpleApprovalFill(p, b, cases); }, sent);
}

// Builds the description that describeTexts gives for a plain 宋体 text, e.g. songti(12, 5530, 3030,
// "甲") gives "宋体 12 @5530,3030 甲".
QString songti(qreal size, qreal x, qreal y, const QString &text)
{
    return QStringLiteral("宋体 %1 @%2,%3 %4").arg(size).arg(x).arg(y).arg(text);
}

// Even indices take the first example party and odd ones the second, each renamed to han(1, i);
// formPartyLayouts uses 0, 4 and 7 parties.
GeneralApprovalBoxes formBoxes(int parties = 2)
{
    GeneralApprovalBoxes b;
    b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    b.place = QStringLiteral("城关镇东街路口");
    b.county = QStringLiteral("示例县");
    for (int i = 0; i < parties; ++i) {
        QMap<int, QString> p = i % 2 ? secondParty() : firstParty();
        p[pgXm] = han(1, i);
        b.parties << partyRow(p);
    }
    b.year = QStringLiteral("2005");
    b.month = QStringLiteral("4");
    b.day = QStringLiteral("1");
    return b;
}

// Prints the form for a case whose officers are given (Null cbr2 when empty).
RecordedPage printForm(CaseDatabase &data, const GeneralApprovalBoxes &b, const QString &cbr2 = QStringLiteral("王协办"),
                       bool withCase = true, QMessageBox::StandardButton answer = QMessageBox::Yes)
{
    // An empty cbr2 is stored as NULL; the officers' text then prints only "李承办" instead of
    // "李承办、王协办" (see formOpinionAndShares).
    if (withCase)
        data.db().execute(QStringLiteral("INSERT INTO sgxxzb (sgbh, cbr, cbr2) VALUES (?, ?, ?)"),
                          {kDocCase, QStringLiteral("李承办"), cbr2.isEmpty() ? QVariant() : QVariant(cbr2)});
    Recordset cases;
    cases.open(data.db(), QStringLiteral("SELECT * From sgxxzb"));
    MessageBoxAnswerer answerer;
    answerer.answer(answer);
    // No sent flag is wired here; formPrintsNothing judges only by the empty page.
    return printedPage([&](DocPrinter &p) { return printGeneralApprovalForm(p, b, cases); });
}

// "size@dy:text" of the texts at dx, relative to the form's bare origin.
QStringList column(const RecordedPage &page, qreal dx, qreal dyFrom, qreal dyTo)
{
    // x must equal the bare origin -80 plus dx exactly, and y falls in the half-open range
    // [650+dyFrom, 650+dyTo); the y is reported relative to 650, e.g. a text at 4450 reads
    // "13@3800:…".
    QStringList out;
    for (const PrintedText &t : page.texts)
        if (t.x == -80 + dx && t.y >= 650 + dyFrom && t.y < 650 + dyTo)
            out << QStringLiteral("%1@%2:%3").arg(t.size).arg(t.y - 650).arg(t.text);
    return out;
}

} // namespace

class ApprovalDocsTest : public QObject {
    Q_OBJECT
private slots:
    // Each test runs once without a margin row and once with offsets 10 and 20 for the form's
    // code.
    void reverse_data() { marginRows(); }
    void reverse()
    {
        QFETCH(bool, margin);
        CaseDatabase data;
        // With the s51 margin row, every expected x and y moves by 100 and 200 twips from the base
        // (-80, 0).
        const QPoint o = marginOrigin(data, QStringLiteral("s51"), margin, {-80, 0});
        MessageBoxAnswerer answerer;
        answerer.answer(QMessageBox::Yes);
        const RecordedPage page = printedPage([](DocPrinter &p) { return printApprovalReverse(p); });
        QStringList expected;
        // Prints a label one character per y, down the label column at x 1950; "审案人意见" takes 2800
        // to 4800 in steps of 500. ys must hold one value per character, since i indexes the
        // string.
        const auto labels = [&](const char *chars, std::initializer_list<int> ys) {
            int i = 0;
            for (int y : ys)
                expected << QStringLiteral("黑体 13 @%1,%2 %3").arg(o.x() + 1950).arg(o.y() + y).arg(QString::fromUtf8(chars).at(i++));
        };
        // Each opinion block ends with a bold "签名：" at 5150 and a blank date at 7750 on one row.
        const auto signature = [&](int y) {
            expected << QStringLiteral("宋体 13b @%1,%2 签名：").arg(o.x() + 5150).arg(o.y() + y)
                     << QStringLiteral("宋体 13b @%1,%2 年   月   日").arg(o.x() + 7750).arg(o.y() + y);
        };
        labels("审案人意见", {2800, 3300, 3800, 4300, 4800});
        signature(5600);
        labels("审批部门领导意见", {6500, 6900, 7300, 7700, 8100, 8500, 8900, 9300});
        signature(9670);
        labels("长批示", {11450, 12050, 12650});
        signature(13920);
        // QCOMPARE checks the whole list in order, so an extra text or a changed order fails.
        QCOMPARE(describeTexts(page), expected);
        QStringList rules;
        // Seven rules: top and bottom, the two block separators at 6080 and 10150, both sides, and
        // the label column's edge at 2750.
        for (const auto &[x1, y1, x2, y2] :
             {std::tuple{1500, 1800, 10300, 1800}, {1500, 14400, 10300, 14400}, {1500, 6080, 10300, 6080},
              {1500, 10150, 10300, 10150}, {1500, 1800, 1500, 14400}, {10300, 1800, 10300, 14400},
              {2750, 1800, 2750, 14400}})
            rules << QStringLiteral("%1,%2-%3,%4").arg(o.x() + x1).arg(o.y() + y1).arg(o.x() + x2).arg(o.y() + y2);
        QCOMPARE(describeSegments(page), rules);
    }

    void fill_data() { marginRows(); }
    void fill()
    {
        QFETCH(bool, margin);
        CaseDatabase data;
        // The fill's base origin is (30, 1180); the y31 margin row shifts it like the others.
        const QPoint o = marginOrigin(data, QStringLiteral("y31"), margin, {30, 1180});
        const RecordedPage page = printFill(data, fillBoxes());
        auto at = [&](qreal size, int dx, int dy, const QString &text) { return songti(size, o.x() + dx, o.y() + dy, text); };
        // The full list shows the derived values. The time is at 9 points with zero-padded
        // "09时05分", and the age becomes "35岁". The second party prints no age. The body is the
        // trimmed facts with the responsibility appended, indented by four spaces.
        QCOMPARE(describeTexts(page),
                 (QStringList{at(9, 2200, 1850, "2005年3月7日09时05分"), at(12, 5500, 1850, "城关镇东街路口"),
                              at(12, 2200, 2450, "甲"), at(12, 4000, 2450, "男"), at(12, 5050, 2450, "35岁"),
                              at(12, 6900, 2450, "某运输公司"), at(12, 2200, 3040, "乙"), at(12, 4000, 3040, "女"),
                              at(12, 6900, 3040, "某村"), at(12, 1600, 4100, "    甲驾车与乙相撞甲负全部责任"),
                              at(12, 2500, 8800, "轻微事故"), at(12, 5000, 8800, "车辆损坏"),
                              at(12, 2500, 9500, "拟按简易程序处理"), at(12, 2300, 12250, "王填表"),
                              at(12, 6300, 12250, "2005"), at(12, 7200, 12250, "03"), at(12, 8200, 12250, "8")}));
        // The fill prints onto a preprinted form, so it draws no rules at all.
        QVERIFY(page.segments.isEmpty());
    }

    // The worked cuts: a 19-character place stays at 12 points at 1850. At 20 it drops to 10
    // points at 1750. At 45 it gets two rows of 20 at 1750 and 1950, and the last 5 are not
    // printed. Damage wraps to two rows at 18 (17 plus 1), and an opinion of 60 keeps two rows of
    // 27.
    void fillCuts()
    {
        // Values longer than their two rows are cut with the officer's Yes.
        CutAgreement agree;
        const int ox = 30, oy = 1180;
        // Each call opens a fresh CaseDatabase, so every print sees exactly one case row; only
        // texts at the box's exact x inside the y band are kept.
        auto texts = [&](SimpleApprovalBoxes b, qreal dx, qreal yFrom, qreal yTo) {
            CaseDatabase data;
            QStringList out;
            for (const PrintedText &t : printFill(data, b).texts)
                if (t.x == ox + dx && t.y >= oy + yFrom && t.y < oy + yTo)
                    out << QStringLiteral("%1@%2:%3").arg(t.size).arg(t.y - oy).arg(t.text);
            return out;
        };
        SimpleApprovalBoxes b = fillBoxes();
        b.place = han(19);
        QCOMPARE(texts(b, 5500, 1700, 2000), QStringList{QStringLiteral("12@1850:") + han(19)});
        b.place = han(20);
        QCOMPARE(texts(b, 5500, 1700, 2000), QStringList{QStringLiteral("10@1750:") + han(20)});
        b.place = han(45);
        QCOMPARE(texts(b, 5500, 1700, 2000),
                 (QStringList{QStringLiteral("10@1750:") + han(20), QStringLiteral("10@1950:") + han(45).mid(20, 20)}));
        b = fillBoxes();
        b.damage = han(17);
        QCOMPARE(texts(b, 5000, 8600, 9000), QStringList{QStringLiteral("12@8800:") + han(17)});
        b.damage = han(18);
        QCOMPARE(texts(b, 5000, 8600, 9000),
                 (QStringList{QStringLiteral("10@8700:") + han(17), QStringLiteral("10@8900:") + han(18).mid(17)}));
        b = fillBoxes();
        b.opinion = han(60);
        QCOMPARE(texts(b, 2500, 9300, 9700),
                 (QStringList{QStringLiteral("10@9400:") + han(27), QStringLiteral("10@9600:") + han(60).mid(27, 27)}));
        // Only the 45-character place and the 60-character opinion asked, in that order; the
        // 18-character damage fits its two rows and asks nothing.
        QCOMPARE(agree.texts(), (QStringList{QStringLiteral("《事故地点》太长，超出部分将不能打印，继续打印吗？"),
                                             QStringLiteral("《承办人意见》太长，超出部分将不能打印，继续打印吗？")}));
        // Address of 10 at 10 points, whole; five parties print two rows.
        b = fillBoxes();
        // Five parties share one 10-character address, yet only two rows print (2450 and 3040), so
        // the fill holds two party rows.
        QMap<int, QString> p = firstParty();
        p[pgDwdz] = han(10);
        b.parties = {partyRow(p), partyRow(p), partyRow(p), partyRow(p), partyRow(p)};
        QCOMPARE(texts(b, 6900, 2400, 5000),
                 (QStringList{QStringLiteral("10@2450:") + han(10), QStringLiteral("10@3040:") + han(10)}));
        b.parties = {partyRow(p)};
        QCOMPARE(texts(b, 2200, 2400, 3500), QStringList{QStringLiteral("12@2450:甲")});
        // A long body runs on at 310 twips.
        b = fillBoxes();
        // 80 characters need at least three rows; row k starts at 4100 + 310·k, e.g. the third row
        // at 4720.
        b.facts = han(80);
        const QStringList body = texts(b, 1600, 4000, 8000);
        QVERIFY(body.size() >= 3);
        for (qsizetype k = 0; k < body.size(); ++k)
            QVERIFY(body.at(k).startsWith(QStringLiteral("12@%1:").arg(4100 + 310 * k)));
    }

    // A value cut after its count of characters keeps an amount whole on
    // one row and starts no row with a closing mark: the cut moves back, and
    // the second row holds what the first left (the two rows hold as many
    // characters as before).
    void fillCutsKeepNumbers_data()
    {
        // Traced cuts: the damage would cut "12345" after 17 characters as "123|45", so the cut
        // moves back to 14. In the second row, a cut after "受轻伤" would start the next row with
        // "；", so it moves back one to "受轻". The opinion's 27 would split "2000", so it stops at
        // 25, and the place stops at 17 before "K695+300".
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("amount at the damage's cut")
            << "damage" << QStringLiteral("两车损坏，一人受伤，直接损失12345元")
            << QStringList{"10@8700:两车损坏，一人受伤，直接损失", "10@8900:12345元"};
        QTest::newRow("mark at the damage's cut")
            << "damage" << QStringLiteral("甲车损坏，乙车损坏，行人张三受轻伤；李四受重伤")
            << QStringList{"10@8700:甲车损坏，乙车损坏，行人张三受轻", "10@8900:伤；李四受重伤"};
        QTest::newRow("fine at the opinion's cut")
            << "opinion" << QStringLiteral("建议按简易程序处理，对驾驶人李四处以警告并处以罚款2000元；对张三不予处罚")
            << QStringList{"10@9400:建议按简易程序处理，对驾驶人李四处以警告并处以罚款", "10@9600:2000元；对张三不予处罚"};
        QTest::newRow("kilometre post at the place's cut")
            << "place" << QStringLiteral("城关镇东风路与人民路交叉口以北国道K695+300米处")
            << QStringList{"10@1750:城关镇东风路与人民路交叉口以北国道", "10@1950:K695+300米处"};
    }
    void fillCutsKeepNumbers()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QStringList, rows);
        SimpleApprovalBoxes b = fillBoxes();
        // Each box maps to a pointer into b and its x offset, so writing through the pointer
        // changes b itself.
        const QMap<QString, std::pair<QString *, qreal>> boxes = {
            {QStringLiteral("damage"), {&b.damage, 5000}}, {QStringLiteral("opinion"), {&b.opinion, 2500}},
            {QStringLiteral("place"), {&b.place, 5500}}};
        *boxes.value(box).first = value;
        CaseDatabase data;
        QStringList found;
        // The grade "轻微事故" prints at 8800 at the opinion's x of 2500, so it is excluded to leave
        // only the opinion's rows.
        for (const PrintedText &t : printFill(data, b).texts)
            if (t.x == 30 + boxes.value(box).second && t.text != QStringLiteral("轻微事故"))
                found << QStringLiteral("%1@%2:%3").arg(t.size).arg(t.y - 1180).arg(t.text);
        QCOMPARE(found, rows);
    }

    void formFrame_data() { marginRows(); }
    void formFrame()
    {
        QFETCH(bool, margin);
        CaseDatabase data;
        // The general form's bare origin is (-80, 650); s41 is its margin code.
        const QPoint o = marginOrigin(data, QStringLiteral("s41"), margin, {-80, 650});
        const RecordedPage page = printForm(data, formBoxes());
        const QStringList texts = describeTexts(page);
        auto at = [&](const char *font, int dx, int dy, const QString &text) {
            return QStringLiteral("%1 @%2,%3 %4").arg(QString::fromUtf8(font)).arg(o.x() + dx).arg(o.y() + dy).arg(text);
        };
        // Only containment is checked, a subset of the page. The county "示例县" prints as "示例", and
        // the two officers are joined by "、".
        for (const QString &item :
             {at("黑体 13", 1650, 1950, "事故时间"), at("宋体 13", 4350, 1950, "2005 年 3 月 7 日 9 时 5 分"),
              at("黑体 13", 4250, 2550, "县（区）"), at("黑体 13", 4250, 3170, "工作单位或住址（职务）"),
              at("黑体 13", 1950, 9000, "见"), at("宋体 13b", 8250, 13400, "年   月   日"),
              at("宋体 13", 3300, 2550, "示例"), at("宋体 13", 5400, 2550, "城关镇东街路口"),
              at("仿宋_GB2312 13", 1650, 3800, "甲"), at("仿宋_GB2312 13", 4150, 4400, "某村"),
              at("黑体 13", 2950, 9700, "注：附事故认定书"), at("宋体 13b", 5150, 9700, "签名："),
              at("仿宋_GB2312 13", 5850, 9700, "李承办、王协办"), at("宋体 13b", 7950, 9700, "2005年 4月 1日"),
              at("黑体 13", 1950, 10526, "主"), at("黑体 13", 1950, 13286, "示")})
            QVERIFY2(texts.contains(item), qPrintable(item));
        // The title's x comes from centredOn, which measures it in 黑体 21 bold and centres it on
        // 5900 the same way the printer does.
        const QString title = QStringLiteral("黑体 21b @%1,%2 %3")
                                  .arg(centredOn(o.x() + 5900, kHeiti, 21, true, kGeneralApprovalFormTitle))
                                  .arg(o.y() + 1100)
                                  .arg(kGeneralApprovalFormTitle);
        QVERIFY2(texts.contains(title), qPrintable(title));
        // The full-width rule at 10350 separates the opinion block from the one below.
        QVERIFY(describeSegments(page).contains(
            QStringLiteral("%1,%2-%3,%2").arg(o.x() + 1500).arg(o.y() + 10350).arg(o.x() + 10300)));
    }

    void formPartyLayouts()
    {
        // With no parties, two separators make three cells. Four parties print 13-point rows 450
        // apart. Seven parties print only five rows, at 12 points and 360 apart.
        for (const auto &[count, separators, rows] :
             {std::tuple{0, QList<int>{4200, 4800}, QStringList{}},
              {4, QList<int>{4050, 4500, 4950}, QStringList{"13@3710", "13@4160", "13@4610", "13@5060"}},
              {7, QList<int>{3960, 4320, 4680, 5040}, QStringList{"12@3680", "12@4040", "12@4400", "12@4760", "12@5120"}}}) {
            CaseDatabase data;
            const RecordedPage page = printForm(data, formBoxes(count));
            QStringList cellRules;
            // Only horizontal segments strictly inside the party band (3600 to 5400 relative) are
            // counted as cell rules.
            for (const PrintedSegment &seg : page.segments)
                if (seg.y1 == seg.y2 && seg.y1 > 650 + 3600 && seg.y1 < 650 + 5400)
                    cellRules << QString::number(seg.y1 - 650);
            QStringList expectedRules;
            for (int y : separators)
                expectedRules << QString::number(y);
            QCOMPARE(cellRules, expectedRules);
            QStringList names;
            // The name cells are compared by "size@dy" alone, cutting the text after the colon.
            for (const QString &cell : column(page, 1650, 3600, 5400))
                names << cell.section(u':', 0, 0);
            QCOMPARE(names, rows);
        }
    }

    void formAddressAndCounty()
    {
        // Traced examples of countyPart: a name with "县" keeps what precedes it ("示例县某区" gives
        // "示例", "县城" gives nothing). Otherwise a trailing "区" is cut ("某市东区" gives "某市东"), and
        // "某市" is kept whole.
        for (const auto &[county, cut] : {std::pair{"示例县某区", "示例"}, {"某市东区", "某市东"}, {"县城", ""}, {"某市", "某市"}})
            QCOMPARE(countyPart(QString::fromUtf8(county)), QString::fromUtf8(cut));
        // An address steps down on its row, then wraps at 9 points onto
        // the two rows of its cell: in three cells at the form's two-line
        // offsets, in five cells between the cell's rules.
        for (const auto &[count, length, rows] :
             {std::tuple{1, 13, QStringList{QStringLiteral("11@3800:") + han(13)}},
              {1, 30, QStringList{QStringLiteral("9@3640:") + han(17), QStringLiteral("9@3930:") + han(30).mid(17)}},
              {5, 14, QStringList{QStringLiteral("11@3680:") + han(14)}},
              {5, 30, QStringList{QStringLiteral("9@3600:") + han(17), QStringLiteral("9@3780:") + han(30).mid(17)}}}) {
            GeneralApprovalBoxes b = formBoxes(count);
            // The first party's address is replaced. Thirteen characters fit at 11 points with one
            // party, fourteen with five. At 30 characters the address wraps at 9 points as 17 plus
            // 13.
            b.parties[0][pgDwdz] = han(length);
            CaseDatabase data;
            const RecordedPage page = printForm(data, b);
            QCOMPARE(column(page, 4150, 3500, 3960), rows);
            // The five-party layout keeps the injury column at 12 points in the first row, at
            // 3680.
            if (count == 5)
                QCOMPARE(column(page, 7500, 3600, 3700), QStringList{QStringLiteral("12@3680:轻伤")});
        }
    }

    void formOpinionAndShares()
    {
        // The length of the measuring text chooses the font.
        for (const auto &[length, family, size] : {std::tuple{340, "仿宋_GB2312", 13}, {341, "仿宋_GB2312", 12},
                                                   {440, "仿宋_GB2312", 12}, {441, "宋体", 11}}) {
            GeneralApprovalBoxes b = formBoxes();
            // facts gets length minus 8 characters, so length is the measured length. Up to 340
            // prints 仿宋_GB2312 at 13 points, 341 to 440 prints it at 12, and 441 switches to 宋体 at
            // 11.
            b.facts = han(length - 8);
            CaseDatabase data;
            const RecordedPage page = printForm(data, b);
            const QStringList first = column(page, 2900, 5600, 5601);
            QCOMPARE(first.size(), 1);
            QVERIFY2(first.first().startsWith(QStringLiteral("%1@5600:").arg(size)), qPrintable(first.first()));
            // The font family is read from the full description of the first row's text, since
            // column drops it.
            QCOMPARE(textsWith(page, first.first().section(u':', 1)).first().section(u' ', 0, 0), QString::fromUtf8(family));
        }
        // Twenty-two share characters fit after "承担比例：" on the 6330 row. A 23rd wraps to 6680, 350
        // below.
        for (const auto &[shares, rows] : {std::pair{22, 1}, {23, 2}}) {
            GeneralApprovalBoxes b = formBoxes();
            b.shares = han(shares);
            CaseDatabase data;
            const RecordedPage page = printForm(data, b, QString());
            QCOMPARE(column(page, 2950, 6330, 6331), QStringList{QStringLiteral("13@6330:承担比例：")});
            QStringList expected{QStringLiteral("13@6330:") + han(22)};
            if (rows == 2)
                expected << QStringLiteral("13@6680:") + han(shares).mid(22);
            QCOMPARE(column(page, 4100, 6300, 7000), expected);
            QCOMPARE(column(page, 5850, 9700, 9701), QStringList{QStringLiteral("13@9700:李承办")});
        }
        // A long opinion moves the signature row to 100 below the text.
        GeneralApprovalBoxes b = formBoxes();
        b.facts = han(300);
        b.penalties = han(100);
        CaseDatabase data;
        const RecordedPage page = printForm(data, b);
        const QStringList lines = column(page, 2900, 5600, 13850);
        const qint32 y = 5600 + 300 * qint32(lines.size());
        QVERIFY(y > 9700);
        QCOMPARE(column(page, 2950, 5600, 14000), QStringList{QStringLiteral("12@%1:注：附事故认定书").arg(y + 100)});
    }

    void formPrintsNothing()
    {
        // Both a No answer with a case row and no case row at all must leave the page without
        // texts or rules.
        for (bool withCase : {true, false}) {
            CaseDatabase data;
            const RecordedPage page =
                printForm(data, formBoxes(), QString(), withCase, withCase ? QMessageBox::No : QMessageBox::Yes);
            QVERIFY(page.texts.isEmpty() && page.segments.isEmpty());
        }
    }

    void fillPrintsNothing()
    {
        // sent starts true so the check proves printFill wrote false into it.
        bool sent = true;
        {
            CaseDatabase data;
            QVERIFY(printFill(data, fillBoxes(), true, QMessageBox::No, &sent).texts.isEmpty());
            QVERIFY(!sent);
        }
        CaseDatabase data;
        // The test holds its own recorder, so it can check that no job was started at all when the
        // case row is missing.
        PrintRecorder recorder;
        QVERIFY(printFill(data, fillBoxes(), false, QMessageBox::Yes, &sent).texts.isEmpty());
        QVERIFY(!sent);
        QVERIFY(recorder.jobs().isEmpty());
    }
};

// Registers the class with the test registry; the moc include supplies the Q_OBJECT code for this
// source file.
TV_REGISTER_TEST(ApprovalDocsTest)
#include "tst_approvaldocs.moc"
