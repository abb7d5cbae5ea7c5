// The shared metric rule of printed text and the faces it stands for.
#include "common/testregistry.h"
#include "platform/recordingpage.h"
#include "platform/textmetrics.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QTest>

using namespace tv;

// Widths and heights come back in twentieths of a point, so one em at p points is 20·p; every
// expectation below is built from that.
class PageMetricsTest : public QObject {
    Q_OBJECT
private slots:
    void width_data();
    void width();
    void height_data();
    void height();
    void faces_data();
    void faces();
};

void PageMetricsTest::width_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<qreal>("expected");

    // Full-width characters count one em and others half an em: at 10 points Hello is 5 × 100 =
    // 500 and 交通事故 is 4 × 200 = 800.
    QTest::newRow("empty") << QString() << 10.0 << 0.0;
    QTest::newRow("ascii half em") << QStringLiteral("Hello") << 10.0 << 500.0;
    QTest::newRow("cjk one em") << QStringLiteral("交通事故") << 10.0 << 800.0;
    QTest::newRow("full-width punctuation") << QStringLiteral("，。：（）") << 12.0 << 1200.0;
    QTest::newRow("full-width digits") << QStringLiteral("１２") << 9.0 << 360.0;
    // The euro sign counts half, like 5, giving 100 + 100; a character outside the basic plane,
    // though two UTF-16 units, counts once at full width, 200; the Hangul syllable counts half.
    QTest::newRow("euro sign is single byte") << QStringLiteral("€5") << 10.0 << 200.0;
    QTest::newRow("outside the basic plane counts full") << QStringLiteral("\U0001F600") << 10.0 << 200.0;
    QTest::newRow("Extension B counts full") << QStringLiteral("\U0002000B") << 10.0 << 200.0;
    QTest::newRow("hangul outside gbk") << QStringLiteral("한") << 10.0 << 100.0;
    // At 9.4 points an em is 188: 合计： gives 3 × 188 and P.12 gives 4 × 94, so a fractional size is
    // kept rather than rounded to 9.
    QTest::newRow("mixed at 9.4") << QStringLiteral("合计：P.12") << 9.4 << 3 * 188.0 + 4 * 94.0;
    QTest::newRow("fraction 10.5") << QStringLiteral("A中") << 10.5 << 105.0 + 210.0;
    QTest::newRow("spaces") << QStringLiteral("送    达") << 18.0 << 2 * 360.0 + 4 * 180.0;
    // Lines split at CR LF or a lone LF and the widest counts: abc is 300 and 中文 is 400, so the
    // result is 400.
    QTest::newRow("widest line of several") << QStringLiteral("abc\r\n中文") << 10.0 << 400.0;
    QTest::newRow("lf alone breaks too") << QStringLiteral("中\n中文字") << 10.0 << 600.0;
}

void PageMetricsTest::width()
{
    QFETCH(QString, text);
    QFETCH(qreal, points);
    QFETCH(qreal, expected);

    // Bold and the family never change the width.
    const struct { const char *family; bool bold; } fonts[] = {
        {"宋体", false}, {"黑体", true}, {"仿宋_GB2312", false}, {"楷体_GB2312", true}, {"Arial", true}};
    std::shared_ptr<RecordedJob> job = std::make_shared<RecordedJob>();
    RecordingPage page(QStringLiteral("metrics"), job);
    for (const auto &font : fonts) {
        page.setFont(QString::fromUtf8(font.family), points, font.bold);
        QCOMPARE(page.textWidth(text), expected);
    }
}

void PageMetricsTest::height_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<qreal>("expected");

    QTest::newRow("one line at 9") << QStringLiteral("中文 abc") << 9.0 << 180.0;
    QTest::newRow("fraction 9.4") << QStringLiteral("X") << 9.4 << 188.0;
    QTest::newRow("fraction 10.5") << QStringLiteral("X") << 10.5 << 210.0;
    // Height is 20·p per line: empty text is still one line, CR LF is one break, a lone CR or LF
    // is one each, and a trailing break adds an empty line, so a\r\n at 10 points is 400.
    QTest::newRow("empty is one line") << QString() << 12.0 << 240.0;
    QTest::newRow("crlf two lines") << QStringLiteral("a\r\nb") << 12.0 << 480.0;
    QTest::newRow("blank line between") << QStringLiteral("a\r\n\r\nb") << 10.0 << 600.0;
    QTest::newRow("cr and lf alone") << QStringLiteral("a\rb\nc") << 10.0 << 600.0;
    QTest::newRow("trailing break") << QStringLiteral("a\r\n") << 10.0 << 400.0;
}

void PageMetricsTest::height()
{
    QFETCH(QString, text);
    QFETCH(qreal, points);
    QFETCH(qreal, expected);

    std::shared_ptr<RecordedJob> job = std::make_shared<RecordedJob>();
    RecordingPage page(QStringLiteral("metrics"), job);
    page.setFont(QStringLiteral("宋体"), points, false);
    QCOMPARE(page.textHeight(text), expected);
    // Bold must not change the height either.
    page.setFontBold(true);
    QCOMPARE(page.textHeight(text), expected);
}

void PageMetricsTest::faces_data()
{
    QTest::addColumn<QString>("documentFamily");
    QTest::addColumn<QString>("face");
    QTest::addColumn<bool>("emHigh");

    // deviceFontFamily maps each document family to a face used for drawing; an unknown family
    // falls back to the same face as 宋体.
    QTest::newRow("song") << QStringLiteral("宋体") << QStringLiteral("AR PL SungtiL GB") << true;
    QTest::newRow("fangsong") << QStringLiteral("仿宋_GB2312") << QStringLiteral("AR PL SungtiL GB") << true;
    QTest::newRow("kai") << QStringLiteral("楷体_GB2312") << QStringLiteral("AR PL KaitiM GB") << true;
    QTest::newRow("hei") << QStringLiteral("黑体") << QStringLiteral("WenQuanYi Zen Hei Mono") << false;
    QTest::newRow("arial") << QStringLiteral("Arial") << QStringLiteral("WenQuanYi Zen Hei Mono") << false;
    QTest::newRow("unknown face") << QStringLiteral("华康简魏碑") << QStringLiteral("AR PL SungtiL GB") << true;
}

// The faces we draw with must have the advances of the rule, or paper and
// computed layout part ways.
void PageMetricsTest::faces()
{
    QFETCH(QString, documentFamily);
    QFETCH(QString, face);
    QFETCH(bool, emHigh);

    QCOMPARE(deviceFontFamily(documentFamily), face);
    for (bool bold : {false, true}) {
        // At size 1000 advances read directly in thousandths of an em: 1000 for the CJK samples
        // and the full-width comma, 500 for the Latin letter, digit and period.
        const QFont font = deviceFont(documentFamily, 1000, bold);
        QCOMPARE(QFontInfo(font).family(), face);
        const QFontMetricsF metrics(font);
        for (const QString &sample : {QStringLiteral("中"), QStringLiteral("，"), QStringLiteral("赔")})
            QCOMPARE(qRound(metrics.horizontalAdvance(sample)), 1000);
        for (const QString &sample : {QStringLiteral("A"), QStringLiteral("7"), QStringLiteral(".")})
            QCOMPARE(qRound(metrics.horizontalAdvance(sample)), 500);
        // Only faces marked emHigh are also held to an ascent plus descent of one em.
        if (emHigh)
            QCOMPARE(qRound(metrics.ascent() + metrics.descent()), 1000);
    }
}

TV_REGISTER_TEST(PageMetricsTest)
#include "tst_pagemetrics.moc"
