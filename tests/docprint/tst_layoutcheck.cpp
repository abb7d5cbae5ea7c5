// The layout check the document tests share: it must flag rows drawn over
// each other, rules through a row and rows past the paper, and pass a ruled
// form whose rows sit between their rules; and it must tell a text printed
// whole over several rows from one that lost characters.
#include "common/layoutcheck.h"
#include "common/testregistry.h"

#include <QTest>

using namespace tv;

namespace {
// Builds one text row in a fixed family at x, y; size defaults to 12 points.
PrintedText row(qreal x, qreal y, const QString &text, qreal size = 12)
{
    PrintedText t;
    t.family = QStringLiteral("仿宋_GB2312");
    t.size = size;
    t.x = x;
    t.y = y;
    t.text = text;
    return t;
}

// A page 11906 by 16838 twips, with the given texts and rules.
RecordedPage page(QList<PrintedText> texts, QList<PrintedSegment> segments = {})
{
    RecordedPage p;
    p.width = 11906;
    p.height = 16838;
    p.texts = std::move(texts);
    p.segments = std::move(segments);
    return p;
}

PrintedSegment rule(qreal x1, qreal y1, qreal x2, qreal y2)
{
    // The fifth field of each rule is given as 1.
    return {x1, y1, x2, y2, 1};
}

// Six characters: at 12 points each is 240 wide, so a row at x 1000 ends at 2440.
const QString kRow = QStringLiteral("事故经过如下");
} // namespace

Q_DECLARE_METATYPE(tv::RecordedPage)

class LayoutCheckTest : public QObject {
    Q_OBJECT
private slots:
    void faults_data();
    void faults();
    void missingText_data();
    void missingText();
};

void LayoutCheckTest::faults_data()
{
    QTest::addColumn<RecordedPage>("page");
    QTest::addColumn<QString>("fault"); // what the report names; empty: none

    // 12 points: a row is 240 twips high, a Chinese character 240 wide.
    QTest::newRow("rows on their rules") << page({row(1000, 1000, kRow), row(1000, 1300, kRow)},
                                                 {rule(900, 1260, 9000, 1260), rule(900, 1560, 9000, 1560)})
                                         << QString();
    // The row at 1000 is 240 high and ends at 1240, exactly where the next one starts, so they
    // touch without overlapping.
    QTest::newRow("rows touching, one below the other")
        << page({row(1000, 1000, kRow), row(1000, 1240, kRow)}) << QString();
    // 1000 + 1440 = 2440: the second row starts where the first ends.
    QTest::newRow("rows side by side touching")
        << page({row(1000, 1000, kRow), row(2440, 1000, kRow)}) << QString();
    // A value drawn over a label's underscores is allowed even though the two texts overlap.
    QTest::newRow("a value on the underscores of a fill-in line")
        << page({row(1000, 1000, QStringLiteral("时间：______年____月")), row(1800, 960, QStringLiteral("2005"))})
        << QString();
    // 天 spans 1000–1240, 气 1240–1480 and the colon 1480–1720; its empty half begins at 1600, so
    // 1620 is allowed, while 1400 lands on 气.
    QTest::newRow("a value in the empty half of its label's colon")
        << page({row(1000, 1000, QStringLiteral("天气：")), row(1620, 1000, QStringLiteral("晴"))}) << QString();
    QTest::newRow("a value over its label's last character")
        << page({row(1000, 1000, QStringLiteral("天气：")), row(1400, 1000, QStringLiteral("晴"))})
        << QStringLiteral(" over ");
    // Rows are 240 high, so rows at 1260 and 1300 overlap by 200.
    QTest::newRow("a break drawn 260 lower over the next row")
        << page({row(1000, 1000, kRow), row(1000, 1260, kRow), row(1000, 1300, kRow)}) << QStringLiteral(" over ");
    // y 1100 lies inside the row's band of 1000–1240.
    QTest::newRow("a rule through a row")
        << page({row(1000, 1000, kRow)}, {rule(900, 1100, 9000, 1100)}) << QStringLiteral("crossed by");
    // x 2000 lies inside the row's span of 1000–2440.
    QTest::newRow("a column rule through a row")
        << page({row(1000, 1000, kRow)}, {rule(2000, 500, 2000, 3000)}) << QStringLiteral("crossed by");
    // x 2440 is the row's right end, so the rule touches the row without crossing it.
    QTest::newRow("a rule beside a row's end")
        << page({row(1000, 1000, kRow)}, {rule(2440, 500, 2440, 3000)}) << QString();
    // The line from (900, 900) to (3000, 1400) passes through the band of 1000–1240 while x is
    // still within the row.
    QTest::newRow("a slanting rule through a row")
        << page({row(1000, 1000, kRow)}, {rule(900, 900, 3000, 1400)}) << QStringLiteral("crossed by");
    // 11000 + 1440 = 12440, past the page width of 11906.
    QTest::newRow("past the right edge")
        << page({row(11000, 1000, kRow)}) << QStringLiteral("off the paper");
    // 16700 + 240 = 16940, past the page height of 16838.
    QTest::newRow("below the paper")
        << page({row(1000, 16700, kRow)}) << QStringLiteral("off the paper");
}

void LayoutCheckTest::faults()
{
    QFETCH(RecordedPage, page);
    QFETCH(QString, fault);
    // The report is empty when there are no faults; a fault row passes if the report contains the
    // fragment named in its column.
    const QString faults = tvtest::layoutFaults(page);
    if (fault.isEmpty())
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    else
        QVERIFY2(faults.contains(fault), qPrintable(faults));
}

void LayoutCheckTest::missingText_data()
{
    QTest::addColumn<RecordedPage>("page");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("cut");
    QTest::addColumn<bool>("whole");

    // The stored text holds CRLF breaks, an empty line and a full-width blank where the printed
    // rows break; the rows also add a label before, an indent of four spaces and a signature row
    // after.
    const QString stored = QStringLiteral("一、车辆甲\r\n\r\n二、车辆乙　右转");
    const RecordedPage rows = page({row(0, 0, QStringLiteral("检验结果：")), row(0, 300, QStringLiteral("    一、车辆甲")),
                                    row(0, 600, QString()), row(0, 900, QStringLiteral("二、车辆乙")),
                                    row(0, 1200, QStringLiteral("右转")), row(0, 1500, QStringLiteral("检验人"))});
    QTest::newRow("rows, indents and an empty row") << rows << stored << QString() << true;
    // 左转 is stored but never printed, so the text is not whole.
    QTest::newRow("a lost tail") << rows << stored + QStringLiteral("左转") << QString() << false;
    // When the cut names exactly the tail that is missing, the print still counts as whole.
    QTest::newRow("a tail the officer let go") << rows << stored + QStringLiteral("左转")
                                               << QStringLiteral("左转") << true;
    const RecordedPage swapped = page({row(0, 0, QStringLiteral("二、车辆乙")), row(0, 300, QStringLiteral("一、车辆甲"))});
    // The same characters in the wrong row order do not count as whole.
    QTest::newRow("rows out of order") << swapped << QStringLiteral("一、车辆甲二、车辆乙") << QString() << false;
}

void LayoutCheckTest::missingText()
{
    QFETCH(RecordedPage, page);
    QFETCH(QString, stored);
    QFETCH(QString, cut);
    QFETCH(bool, whole);
    RecordedJob job;
    job.pages << page;
    const QString missing = tvtest::missingText(job, stored, cut);
    QCOMPARE(missing.isEmpty(), whole);
}

TV_REGISTER_TEST(LayoutCheckTest)
#include "tst_layoutcheck.moc"
