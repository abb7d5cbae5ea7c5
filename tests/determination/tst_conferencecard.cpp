// The case-conference card on the recording page: ruling, title, labels and
// values with and without a margin row; the boxes that take two rows or a
// smaller size; the participants' cut; the body's font by its row count; the
// decision's lowest top and its label; and No printing nothing.
#include "common/msgboxhelper.h"
#include "common/pageframe.h"
#include "common/testregistry.h"
#include "determination/conferencecard.h"
#include "determination/conferencetab.h"
#include "docfixture.h"
#include "docprint/docitems.h"
#include "docprint/textwrap.h"

using namespace tv;
using namespace tvtest;

namespace {

// Unit name passed to Setpta2 on every print.
const QString kUnit = QStringLiteral("某县交警大队");

// Starts from fullDeterminationBoxes and sets the boxes the card prints. Party cells go in the
// order education, name, sex, age, unit, address, place, as the positions in fixedItems show.
DeterminationBoxes cardBoxes()
{
    DeterminationBoxes b = fullDeterminationBoxes();
    b.unitLabel = QStringLiteral("某县交警大队事故科");
    b.caseType = QStringLiteral("违反交通规则造成交通事故");
    b.party = {QStringLiteral("初中"), QStringLiteral("甲"), QStringLiteral("男"), QStringLiteral("35"),
               QStringLiteral("某运输公司"), QStringLiteral("城关镇"), QStringLiteral("大队会议室")};
    b.participants = QStringLiteral("李承办  王协办");
    b.decision = QStringLiteral("同意");
    return b;
}

// Prints the card through Setpta2 and returns the recorded page. Every message box raised during
// the print is answered with answer, Yes by default. When sent is given, printedPage reports
// through it whether the page went out.
RecordedPage printCard(const DeterminationBoxes &b, QMessageBox::StandardButton answer = QMessageBox::Yes,
                       bool *sent = nullptr)
{
    // The answerer is a local, so it stays in place for the whole print call below.
    MessageBoxAnswerer answerer;
    answerer.answer(answer);
    return printedPage([&](DocPrinter &p) { return Setpta2(p, b, kUnit); }, sent);
}

// Body rows counted as the card counts them (仿宋_GB2312 12 bold).
qsizetype countedRows(const DeterminationBoxes &b)
{
    // Uses the same font the card measures the body with, so the row counts here match the card's
    // own counts.
    DocPrinter printer;
    printer.setFont(QString::fromUtf8(kFangsong), 12, true);
    const TextWidthFn width = [&](const QString &t) { return printer.textWidth(t); };
    auto n = [&](const QString &t) { return breakRows(t, 8600, 8300, 80, width).size(); };
    // The body has three parts: the facts with a four-space lead, the determination after its
    // fixed opening sentence, and the decision with a twelve-space lead. Their row counts are
    // summed.
    return n(QStringLiteral("    ") + b.facts)
           + n(QStringLiteral("    根据《交通事故处理程序规定》第四十五条之规定，经会办研究认定：") + b.determination)
           + n(QString(12, QLatin1Char(' ')) + b.decision);
}

// Facts that bring the counted rows to n.
DeterminationBoxes withCountedRows(int n)
{
    // Lengthens the facts by one character at a time, so the shortest facts reaching exactly n
    // rows are returned.
    DeterminationBoxes b = cardBoxes();
    for (int len = 1;; ++len) {
        b.facts = han(len);
        if (countedRows(b) == n)
            return b;
    }
}

} // namespace

class ConferenceCardTest : public QObject {
    Q_OBJECT
private slots:
    // marginRows runs fixedItems once with and once without the margin row.
    void fixedItems_data() { marginRows(); }
    void fixedItems()
    {
        QFETCH(bool, margin);
        CaseDatabase data;
        // Origin of the values, shifted by the s61 margin setting from the base point 320,230.
        const QPoint origin = marginOrigin(data, QStringLiteral("s61"), margin, {320, 230});
        const RecordedPage page = printCard(cardBoxes());
        const QStringList texts = describeTexts(page);
        // Formats one text the way describeTexts does: font, position from the origin, then the
        // text.
        auto at = [&](const char *font, int dx, int dy, const QString &text) {
            return QStringLiteral("%1 @%2,%3 %4").arg(QString::fromUtf8(font)).arg(origin.x() + dx).arg(origin.y() + dy).arg(text);
        };
        // Labels print in 黑体 12b, single-line values in 13b, and body texts in 12b. The age gains
        // 岁, and the facts and the decision keep their four- and twelve-space leads.
        const QStringList expected = {
            at("黑体 12b", 1200, 2150, "承办单位："), at("黑体 12b", 1250, 2750, "案      别"),
            at("黑体 12b", 7650, 3500, "文化程度"), at("黑体 12b", 6200, 13750, "记  录  人"),
            at("仿宋_GB2312 13b", 2500, 2120, "某县交警大队事故科"),
            at("仿宋_GB2312 13b", 3000, 2750, "违反交通规则造成交通事故"),
            at("仿宋_GB2312 13b", 3000, 3500, "甲"), at("仿宋_GB2312 13b", 5500, 3500, "男"),
            at("仿宋_GB2312 13b", 6950, 3500, "35岁"), at("仿宋_GB2312 13b", 9000, 3500, "初中"),
            at("仿宋_GB2312 13b", 2850, 4250, "某运输公司"), at("仿宋_GB2312 13b", 7650, 4250, "城关镇"),
            at("仿宋_GB2312 13b", 2850, 5000, " 2005年 4月 1日"), at("仿宋_GB2312 13b", 7650, 5000, "大队会议室"),
            at("仿宋_GB2312 12b", 2800, 5850, "李承办  王协办"),
            at("仿宋_GB2312 12b", 1250, 7100, "    甲驾车与乙相撞"),
            at("仿宋_GB2312 12b", 1250, 11500, "            同意"),
            at("仿宋_GB2312 12b", 3800, 13750, "李承办"), at("仿宋_GB2312 12b", 8500, 13750, "王协办"),
        };
        for (const QString &item : expected)
            QVERIFY2(texts.contains(item), qPrintable(item));
        // The title is centred on origin.x + 5600 at 22 points, so its x comes from centredOn
        // rather than a fixed offset.
        const QString title = QStringLiteral("黑体 22b @%1,%2 %3")
                                  .arg(centredOn(origin.x() + 5600, kHeiti, 22, true, kConferenceTitle))
                                  .arg(origin.y() + 1450)
                                  .arg(kConferenceTitle);
        QVERIFY2(texts.contains(title), qPrintable(title));
        // The short decision 同意 prints without the 经研究决定 label; the decision test finds the label
        // with eleven characters and none with ten.
        QVERIFY(textsWith(page, QStringLiteral("经研究决定")).isEmpty());
        const QStringList segments = describeSegments(page);
        // The ruling has exactly 22 segments.
        QCOMPARE(segments.size(), 22);
        // Rules are drawn from a point 100 to the left of the values' origin.
        const int rx = origin.x() - 100, ry = origin.y();
        for (const auto &[x1, y1, x2, y2] : {std::tuple{2600, 2400, 5800, 2400}, {1200, 7000, 10000, 7000},
                                             {8000, 13500, 8000, 14200}, {10000, 2500, 10000, 14200}})
            QVERIFY(segments.contains(QStringLiteral("%1,%2-%3,%4").arg(rx + x1).arg(ry + y1).arg(rx + x2).arg(ry + y2)));
    }

    void boxes()
    {
        CaseDatabase data;
        const int ox = 320, oy = 230;
        // Prints cardBoxes with one party cell replaced. It collects the texts at exactly that x
        // whose y lies in [yFrom, yTo), written as size@y:text with y relative to oy.
        auto cell = [&](int index, const QString &text, qreal x, qreal yFrom, qreal yTo) {
            DeterminationBoxes b = cardBoxes();
            b.party[index] = text;
            QStringList out;
            for (const PrintedText &t : printCard(b).texts)
                if (t.x == ox + x && t.y >= oy + yFrom && t.y < oy + yTo)
                    out << QStringLiteral("%1@%2:%3").arg(t.size).arg(t.y - oy).arg(t.text);
            return out;
        };
        // An age that is empty, 0 or not a bare number prints nothing in the age box.
        for (const QString &age : {QString(), QStringLiteral("0"), QStringLiteral("约35")})
            QCOMPARE(cell(3, age, 6950, 3400, 3600), QStringList()); // an empty text leaves no mark
        // Twelve characters fit the unit box on one row at 13 points and 4250. The thirteenth
        // character splits the value into rows at 4100 and 4400.
        QCOMPARE(cell(4, han(12), 2850, 4000, 4500), QStringList{QStringLiteral("13@4250:") + han(12)});
        QCOMPARE(cell(4, han(13), 2850, 4000, 4500),
                 (QStringList{QStringLiteral("13@4100:") + han(12), QStringLiteral("13@4400:") + han(13).mid(12)}));
        // Nine characters at 13 points would cross the right rule: that row steps down to 11.
        QCOMPARE(cell(5, han(10), 7650, 4000, 4500),
                 (QStringList{QStringLiteral("11@4100:") + han(9), QStringLiteral("13@4400:") + han(10).mid(9)}));
        // Nine characters fit the place box on one row at 11 points. Ten characters drop to 10
        // points on the upper row at 4850.
        QCOMPARE(cell(6, han(9), 7650, 4800, 5200), QStringList{QStringLiteral("11@5000:") + han(9)});
        QCOMPARE(cell(6, han(10), 7650, 4800, 5200),
                 QStringList{QStringLiteral("10@4850:") + han(10)}); // the empty second row leaves no mark
        // Fifteen characters at 10 points split into 11 and 4 characters.
        QCOMPARE(cell(6, han(15), 7650, 4800, 5200),
                 (QStringList{QStringLiteral("10@4850:") + han(11), QStringLiteral("10@5150:") + han(15).mid(11)}));
        // Values those rows cannot hold at 9 points wrap whole at 9 onto two
        // rows of their cell, or three: a unit's row holds 18 characters, an
        // address's and a place's 12.
        const QString address = QStringLiteral("江苏省南京市玄武区中山路十八号院三单元五零二室");
        const QString place = QStringLiteral("郑州市金水区东风路与文化路交叉口以北五十米处的北侧非机动车道内");
        const QString unit = QStringLiteral("郑州市公安局交通警察支队金水大队事故中队");
        // Each entry is the party index, the value, its x and y range, and the expected rows.
        // Three rows move to 4050, 4270 and 4490 for unit and address, and to 4800, 5020 and 5240
        // for the place: a pitch of 220. The place's two-row case can mix 10 and 9 points, as with
        // 23 characters, until 24 characters force both rows to 9.
        const QList<std::tuple<int, QString, qreal, qreal, qreal, QStringList>> wrapped = {
            {4, unit, 2850, 4000, 4750, {QStringLiteral("13@4100:") + unit.first(12), QStringLiteral("13@4400:") + unit.mid(12)}},
            {4, han(31), 2850, 4000, 4750, {QStringLiteral("9@4100:") + han(18), QStringLiteral("9@4400:") + han(31).mid(18)}},
            {4, han(40), 2850, 4000, 4750,
             {QStringLiteral("9@4050:") + han(18), QStringLiteral("9@4270:") + han(36).mid(18), QStringLiteral("9@4490:") + han(40).mid(36)}},
            {5, address, 7650, 4000, 4750, {QStringLiteral("9@4100:") + address.first(12), QStringLiteral("9@4400:") + address.mid(12)}},
            {5, han(30), 7650, 4000, 4750,
             {QStringLiteral("9@4050:") + han(12), QStringLiteral("9@4270:") + han(24).mid(12), QStringLiteral("9@4490:") + han(30).mid(24)}},
            {6, han(23), 7650, 4750, 5500, {QStringLiteral("10@4850:") + han(11), QStringLiteral("9@5150:") + han(23).mid(11)}},
            {6, han(24), 7650, 4750, 5500, {QStringLiteral("9@4850:") + han(12), QStringLiteral("9@5150:") + han(24).mid(12)}},
            {6, place, 7650, 4750, 5500,
             {QStringLiteral("9@4800:") + place.first(12), QStringLiteral("9@5020:") + place.mid(12, 12),
              QStringLiteral("9@5240:") + place.mid(24)}},
        };
        for (const auto &[index, text, x, yFrom, yTo, expected] : wrapped)
            QCOMPARE(cell(index, text, x, yFrom, yTo), expected);
    }

    // participantRows keeps up to 27 characters on one row. A blank after the 27th breaks there
    // and is dropped. A blankless text is cut after 30, and runs of blanks also break.
    void participants()
    {
        QCOMPARE(participantRows(han(27)), QStringList{han(27)});
        const QString blank28 = han(27) + QStringLiteral(" ") + han(12);
        QCOMPARE(participantRows(blank28), (QStringList{han(27), han(12)}));
        QCOMPARE(participantRows(han(40)), (QStringList{han(30), han(40).mid(30)}));
        QCOMPARE(participantRows(han(29) + QStringLiteral("  ") + han(5)), (QStringList{han(29), han(5)}));
        CaseDatabase data;
        DeterminationBoxes b = cardBoxes();
        b.participants.clear();
        // Empty participants leave nothing at the participants' x, 320 + 2800, in their band.
        QCOMPARE(textsBetween(printCard(b), 230 + 5800, 230 + 6600).filter(QStringLiteral("@3120,")), QStringList());
    }

    // The body font follows the counted rows: 18 rows stay 仿宋 12 with a pitch of 350, 19 switch to
    // 宋体 12 at 320, and 21 use 宋体 11 at 300. The first three rows at x 1570 must carry that font
    // and pitch.
    void bodyFontByRows()
    {
        CaseDatabase data;
        for (const auto &[n, family, size, pitch] :
             {std::tuple{18, kFangsong, 12, 350}, {19, kSongti, 12, 320}, {21, kSongti, 11, 300}}) {
            const RecordedPage page = printCard(withCountedRows(n));
            QStringList rows;
            for (const PrintedText &t : page.texts)
                if (t.x == 320 + 1250 && t.y >= 230 + 7100 && t.y < 230 + 7100 + 3 * pitch)
                    rows << QStringLiteral("%1 %2@%3").arg(t.family).arg(t.size).arg(t.y - 230);
            QCOMPARE(rows, (QStringList{QStringLiteral("%1 %2@7100").arg(QString::fromUtf8(family)).arg(size),
                                        QStringLiteral("%1 %2@%3").arg(QString::fromUtf8(family)).arg(size).arg(7100 + pitch),
                                        QStringLiteral("%1 %2@%3").arg(QString::fromUtf8(family)).arg(size).arg(7100 + 2 * pitch)}));
        }
    }

    void decision()
    {
        CaseDatabase data;
        // 13 body rows at 350 put the decision at 11850; its label follows
        // the body size, and the names then print at 13.
        DeterminationBoxes b = withCountedRows(14);
        // Eleven characters are enough for the decision to get its label, while ten are not, as
        // checked at the end of this test.
        b.decision = han(11);
        RecordedPage page = printCard(b);
        // The label sits 20 above the decision's top, at x 1670.
        QCOMPARE(textsWith(page, QStringLiteral("经研究决定")),
                 QStringList{QStringLiteral("黑体 13b @1670,%1 经研究决定：").arg(230 + 11850 - 20)});
        // The last 李承办 is the signature, printed at 13 points at 230 + 13750.
        QCOMPARE(textsWith(page, QStringLiteral("李承办")).last(), QStringLiteral("仿宋_GB2312 13b @4120,13980 李承办"));
        // The lead of the labelled decision clears the label (1670 + 6 × 260):
        // 14 blanks at 12 points, 16 at 11.
        QCOMPARE(textsBetween(page, 230 + 11850, 230 + 11851).filter(QStringLiteral("@1570,")), QStringList{QStringLiteral("仿宋_GB2312 12b @1570,%1 ").arg(230 + 11850) + QString(14, u' ') + han(11)});
        // With 21 rows at a pitch of 300, the decision is found by its sixteen-blank lead and must
        // lie below 11500.
        b = withCountedRows(21);
        b.decision = han(11);
        page = printCard(b);
        qreal top = 0;
        for (const PrintedText &t : page.texts)
            if (t.text == QString(16, u' ') + han(11))
                top = t.y;
        QVERIFY(top > 230 + 11500);
        // In this case the label sits 70 above the decision's top.
        QCOMPARE(textsWith(page, QStringLiteral("经研究决定")),
                 QStringList{QStringLiteral("黑体 13b @1670,%1 经研究决定：").arg(top - 70)});
        b.decision = han(10);
        QVERIFY(textsWith(printCard(b), QStringLiteral("经研究决定")).isEmpty());
    }

    void noPrintsNothing()
    {
        CaseDatabase data;
        bool sent = true;
        // Answering No to the print question yields an empty page. sent starts true, so the check
        // shows that it was cleared.
        QVERIFY(printCard(cardBoxes(), QMessageBox::No, &sent).texts.isEmpty());
        QVERIFY(!sent);
    }

    // Each single-line value far longer than its box: it stays left of its
    // box's rule and of the card's right rule, and no character prints split.
    void longValuesStayInTheirBoxes_data()
    {
        // One row per box name. Each row brings a box name and a long-value pattern.
        addLongValueRows({"unit", "type", "p0", "p1", "p2", "p3", "p4", "p5", "p6", "participants", "officer",
                          "officer2"});
    }
    void longValuesStayInTheirBoxes()
    {
        QFETCH(QString, box);
        QFETCH(int, pattern);
        // Each question to cut the value is answered Yes.
        tvtest::CutAgreement agreeToCuts;
        CaseDatabase data;
        DeterminationBoxes b = cardBoxes();
        const QString text = longValue(pattern);
        // Party boxes p0 to p6 take the value in that party cell. The age is prefixed with 35,
        // because an age that does not start as a number prints nothing at all.
        if (box.startsWith(QLatin1Char('p')) && box.size() == 2)
            b.party[box.mid(1).toInt()] = box == QLatin1String("p3") ? QStringLiteral("35") + text : text;
        else
            *QMap<QString, QString *>{{"unit", &b.unitLabel},       {"type", &b.caseType},
                                      {"participants", &b.participants}, {"officer", &b.officer},
                                      {"officer2", &b.officer2}}
                 .value(box) = text;
        const RecordedPage page = printCard(b);
        // frameFaults lists any text crossing the frame or printed split, and the list must be
        // empty.
        QVERIFY2(frameFaults(page).isEmpty(), qPrintable(frameFaults(page)));
        // The leftmost point of all segments is the rule at 1200 from the rules' origin. That
        // origin lies 100 left of the values' origin.
        qreal originX = page.segments.first().x1;
        for (const PrintedSegment &s : page.segments)
            originX = std::min({originX, s.x1, s.x2});
        originX -= 1200 - 100; // the values' origin lies 100 right of the rules'
        // Boxes closed by a rule short of the right one: (dx, row y, the rule's dx).
        const QList<std::tuple<qreal, qreal, qreal>> boxes = {
            {2500, 2120, 5800}, {3000, 3500, 4700}, {5500, 3500, 6200}, {6950, 3500, 7700},
            {2850, 4050, 6200}, {2850, 4100, 6200}, {2850, 4270, 6200}, {2850, 4400, 6200}, {2850, 4490, 6200},
            {2850, 4250, 6200}, {2850, 5000, 6200}, {3800, 13750, 5800}};
        // A text belongs to a box when its x matches and its row dy does. dy is taken from the
        // first segment, which lies at 2400 below the origin.
        for (const PrintedText &t : page.texts)
            for (const auto &[dx, dy, right] : boxes)
                if (t.x == originX + dx && qAbs(t.y - page.segments.first().y1 + 2400 - dy) < 1)
                    QVERIFY2(rightEnd(t) <= originX - 100 + right, qPrintable(t.text));
    }
};

// Adds the suite to the shared registry so the test runner picks it up.
TV_REGISTER_TEST(ConferenceCardTest)
#include "tst_conferencecard.moc"
