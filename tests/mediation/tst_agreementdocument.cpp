// The mediation agreement: the first page's items, rules and person rows for
// one full case, columns and clauses following the number of persons, the
// address sizes, a damage clause of two rows and around its width, the text over continuation
// pages with the page limit, a declined continuation, an empty text, the
// payment clause on the ruled rows or whole on the next page, and the page
// as PDF.
#include "common/layoutcheck.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "mediationfixtures.h"
#include "docprint/docprinter.h"
#include "docprint/margins.h"
#include "mediation/agreementdocument.h"
#include "platform/recordingpage.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace tv;
using namespace tvtest;

namespace {

const QString kPayment = QStringLiteral("四、赔偿费给付方式：以现金方式一次性给付，自各方签字之日起生效。");

AgreementBoxes boxesWith(int parties, int casualties, const QString &terms)
{
    AgreementBoxes b;
    b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(14, 5));
    b.place = QStringLiteral("城关镇东街路口");
    for (int i = 0; i < parties; ++i)
        b.persons << AgreementPerson{QStringLiteral("当事人%1").arg(i + 1), QStringLiteral("男"), QStringLiteral("35"),
                                     QStringLiteral("城关镇"), QStringLiteral("小型轿车豫A12345"), false};
    for (int i = 0; i < casualties; ++i)
        b.persons << AgreementPerson{QStringLiteral("伤者%1").arg(i + 1), QStringLiteral("女"), QStringLiteral("20"),
                                     QStringLiteral("东街"), QStringLiteral("步行"), true};
    b.determination = QStringLiteral("2005001");
    b.damage = QStringLiteral("张三受伤");
    b.terms = terms;
    b.payment = QStringLiteral("以现金方式一次性给付");
    b.year = QStringLiteral("2005");
    b.month = QStringLiteral("4");
    b.day = QStringLiteral("9");
    return b;
}

QString paragraphs(int count)
{
    QStringList p;
    for (int i = 1; i <= count; ++i)
        p << QStringLiteral("第%1段").arg(i);
    return p.join(QStringLiteral("\r\n"));
}

QList<RecordedJob> print(const AgreementBoxes &b, std::initializer_list<QMessageBox::StandardButton> answers,
                         const ValueProbe &probe = {})
{
    PrintOffsetX = 0;
    PrintOffsetY = 0;
    PrintRecorder recorder;
    DocPrinter printer;
    printer.setValueProbe(probe);
    tvtest::MessageBoxAnswerer answerer;
    for (auto a : answers)
        answerer.answer(a);
    printAgreement(printer, b);
    return recorder.jobs();
}

QString at(const RecordedPage &page, qreal x, qreal y)
{
    QStringList out;
    for (const PrintedText &t : page.texts)
        if (t.x == x && t.y == y)
            out << QStringLiteral("%1 %2%3 %4").arg(t.family).arg(t.size).arg(t.bold ? QStringLiteral("b") : QString()).arg(t.text);
    return out.join(QLatin1Char('|'));
}

// The texts of the agreement text rows and the payment clause (x 1700 from
// the given y on).
QStringList textRows(const RecordedPage &page, qreal fromY)
{
    QStringList out;
    for (const PrintedText &t : page.texts)
        if (t.x == 1700 && t.y >= fromY && t.y < 11000)
            out << t.text;
    return out;
}

// Every text on a row, left to right, joined.
QString rowText(const RecordedPage &page, qreal y)
{
    QList<PrintedText> row;
    for (const PrintedText &t : page.texts)
        if (t.y == y)
            row << t;
    std::sort(row.begin(), row.end(), [](const PrintedText &a, const PrintedText &b) { return a.x < b.x; });
    QString out;
    for (const PrintedText &t : row)
        out += t.text;
    return out;
}

// A payment method as long as an officer may type one.
QString longPayment(int chars)
{
    const QString part = QStringLiteral("甲方于本调解书生效之日起十日内向乙方支付医疗费、误工费共计23456元（其中已垫付5000元），");
    QString out;
    while (out.size() < chars)
        out += part;
    return out + QStringLiteral("余款于三十日内付清");
}

qreal separatorBottom(const RecordedPage &page)
{
    for (const PrintedSegment &s : page.segments)
        if (s.x1 == 7550 && s.x2 == 7550)
            return s.y2;
    return -1;
}

} // namespace

class AgreementDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void firstPage();
    void personCount_data();
    void personCount();
    void addressSizes_data();
    void addressSizes();
    void damageOfTwoRows();
    void damageAroundTheRowWidth_data();
    void damageAroundTheRowWidth();
    void continuationPages();
    void declinedContinuation();
    void emptyText();
    void paymentClause_data();
    void paymentClause();
    void rendersToPdf();
};

void AgreementDocumentTest::firstPage()
{
    const auto jobs = print(boxesWith(1, 1, QStringLiteral("甲方赔偿乙方五千元")), {QMessageBox::Yes});
    QCOMPARE(jobs.size(), 1);
    const RecordedPage &page = jobs[0].pages.value(0);
    QCOMPARE(at(page, 3500, 1800), QStringLiteral("黑体 21b 交通事故损害赔偿调解书"));
    QCOMPARE(at(page, 3700, 2550), QStringLiteral("宋体 13b 2005  年  3  月  7  日  14  时  5  分"));
    QCOMPARE(at(page, 3100, 2920), QStringLiteral("宋体 13b 城关镇东街路口"));
    QCOMPARE(at(page, 7450, 13700), QStringLiteral("宋体 13b 2005 年 4 月 9 日"));
    QCOMPARE(at(page, 1700, 4100), QStringLiteral("仿宋_GB2312 12b 当事人1"));
    QCOMPARE(at(page, 7650, 4100), QStringLiteral("仿宋_GB2312 12b 小型轿车豫A12345"));
    QCOMPARE(at(page, 3650, 4550), QStringLiteral("仿宋_GB2312 12b 20岁"));
    QCOMPARE(at(page, 7650, 4550), QStringLiteral("仿宋_GB2312 12b 步行"));
    // n = 2: clause 一 at 3900 + 900, the text two rows below clause 三.
    // The determination number is a value in its own box on the clause's row.
    QCOMPARE(rowText(page, 700 + 4800), QStringLiteral("一、肇事经过和责任认定详见事故认定书第2005001号；"));
    QCOMPARE(at(page, 1700, 700 + 4800), QStringLiteral("宋体 12b 一、肇事经过和责任认定详见事故认定书第"));
    QCOMPARE(at(page, 1700, 700 + 5250), QStringLiteral("宋体 12b 二、损害后果：张三受伤；"));
    QCOMPARE(textRows(page, 700 + 6600), (QStringList{QStringLiteral("甲方赔偿乙方五千元"), kPayment}));
    QCOMPARE(separatorBottom(page), 700 + 3780 + 900.0);
    QCOMPARE(page.segments.size(), 5 + 15 + 3 + 4 + 1);
}

void AgreementDocumentTest::personCount_data()
{
    QTest::addColumn<int>("parties");
    QTest::addColumn<int>("casualties");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one casualty") << 0 << 1;
    QTest::newRow("ten") << 6 << 4;
}

void AgreementDocumentTest::personCount()
{
    QFETCH(int, parties);
    QFETCH(int, casualties);
    const int n = parties + casualties;
    const auto jobs = print(boxesWith(parties, casualties, QStringLiteral("条款")), {QMessageBox::Yes, QMessageBox::No});
    const RecordedPage &page = jobs.value(0).pages.value(0);
    QCOMPARE(separatorBottom(page), 700 + 3780 + 450.0 * n);
    QVERIFY(at(page, 1700, 700 + 3900 + 450 * n).contains(QStringLiteral("一、肇事经过")));
    QVERIFY(at(page, 1700, 700 + 3900 + 450 * n + 1800).endsWith(QStringLiteral("条款")));
}

void AgreementDocumentTest::addressSizes_data()
{
    QTest::addColumn<bool>("casualty");
    QTest::addColumn<int>("length");
    QTest::addColumn<qreal>("size");
    QTest::newRow("party 11") << false << 11 << 12.0;
    QTest::newRow("party 12") << false << 12 << 10.0;
    QTest::newRow("casualty 10") << true << 10 << 12.0;
    QTest::newRow("casualty 11") << true << 11 << 10.0;
}

void AgreementDocumentTest::addressSizes()
{
    QFETCH(bool, casualty);
    QFETCH(int, length);
    QFETCH(qreal, size);
    AgreementBoxes b = boxesWith(casualty ? 0 : 1, casualty ? 1 : 0, QString());
    b.persons[0].address = QString(length, QChar(u'址'));
    const auto jobs = print(b, {QMessageBox::Yes});
    bool found = false;
    for (const PrintedText &t : jobs.value(0).pages.value(0).texts)
        if (t.x == 4350 && t.y == 4100) {
            QCOMPARE(t.size, size);
            found = true;
        } else if (t.x == 7650 && t.y == 4100) {
            QCOMPARE(t.size, 12.0);
        }
    QVERIFY(found);
}

void AgreementDocumentTest::damageOfTwoRows()
{
    AgreementBoxes b = boxesWith(1, 0, QStringLiteral("条款"));
    b.damage = QStringLiteral("张三李四王五赵六受伤，车辆不完全损坏，护栏损坏，路灯杆折断，绿化带受损");
    const auto jobs = print(b, {QMessageBox::Yes});
    const RecordedPage &page = jobs.value(0).pages.value(0);
    const qreal y1 = 700 + 3900 + 450;
    const QString first = at(page, 1700, y1 + 450);
    const QString second = at(page, 2100, y1 + 900);
    QVERIFY(second.endsWith(QStringLiteral("；")));
    QCOMPARE(first.mid(7) + second.mid(7).chopped(1), QStringLiteral("二、损害后果：") + b.damage);
    QVERIFY(at(page, 1700, y1 + 1350).startsWith(QStringLiteral("宋体 12b 三、")));
    QCOMPARE(textRows(page, y1 + 2250).value(0), QStringLiteral("条款"));
}

void AgreementDocumentTest::damageAroundTheRowWidth_data()
{
    QTest::addColumn<QString>("damage");
    // Plain damages from one row well short of the clause's width to two
    // rows, so that the width is reached at the last character, at the
    // closing 「；」 and just before them; the same with a kilometre post, a
    // closing bracket and an amount at the end of the damage.
    for (int n = 20; n <= 30; ++n)
        QTest::addRow("plain %d", n) << QString(n, QChar(u'伤'));
    for (int n = 14; n <= 24; ++n)
        QTest::addRow("post %d", n) << QString(n, QChar(u'伤')) + QStringLiteral("K69+300");
    for (int n = 20; n <= 28; ++n)
        QTest::addRow("bracket %d", n) << QString(n, QChar(u'伤')) + QStringLiteral("（轻微）");
    for (int n = 16; n <= 24; ++n)
        QTest::addRow("amount %d", n) << QString(n, QChar(u'伤')) + QStringLiteral("损失234567.89");
}

// The clause and its closing 「；」 keep the break rule wherever the clause's
// width falls: no row starts with a closing mark, a number stays whole, and
// the clause prints whole, in order, on its one or two rows, with no
// question and nothing over a rule or another text.
void AgreementDocumentTest::damageAroundTheRowWidth()
{
    QFETCH(QString, damage);
    AgreementBoxes b = boxesWith(1, 0, QStringLiteral("条款"));
    b.damage = damage;
    const auto jobs = print(b, {QMessageBox::Yes});
    QCOMPARE(jobs.size(), 1);
    const RecordedPage &page = jobs.value(0).pages.value(0);
    QCOMPARE(layoutFaults(jobs.value(0)), QString());
    const qreal y1 = 700 + 3900 + 450;
    QStringList rows;
    for (const PrintedText &t : page.texts)
        if ((t.x == 1700 && t.y == y1 + 450) || (t.x == 2100 && t.y == y1 + 900))
            rows << t.text;
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows.join(QString()), QStringLiteral("二、损害后果：") + damage + QStringLiteral("；"));
    for (const QString &row : rows) {
        QVERIFY2(!QStringLiteral("，。、；：）」』》！？,.;:)!?").contains(row.front()), qPrintable(rows.join(u'|')));
        for (const QString &number : {QStringLiteral("K69+300"), QStringLiteral("234567.89")})
            if (damage.contains(number))
                QVERIFY2(rows.filter(number).size() == 1, qPrintable(rows.join(u'|')));
    }
    // The third clause follows the damage's last row.
    QVERIFY(at(page, 1700, y1 + 450 * (rows.size() + 1)).startsWith(QStringLiteral("宋体 12b 三、")));
}

void AgreementDocumentTest::continuationPages()
{
    const auto jobs = print(boxesWith(1, 1, paragraphs(30)), {QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Yes});
    QCOMPARE(jobs.size(), 3);
    const QStringList first = textRows(jobs[0].pages.value(0), 700 + 6600);
    QCOMPARE(first.size(), 8);
    QCOMPARE(first.last(), QStringLiteral("第8段"));
    const RecordedPage &second = jobs[1].pages.value(0);
    const QStringList rows = textRows(second, 700 + 2100);
    QCOMPARE(rows.size(), 18);
    QCOMPARE(rows.first(), QStringLiteral("第9段"));
    QCOMPARE(at(second, 1700, 700 + 2100), QStringLiteral("宋体 13b 第9段"));
    QCOMPARE(at(second, 7450, 13700), QStringLiteral("宋体 13b  年  月  日"));
    QCOMPARE(textRows(jobs[2].pages.value(0), 700 + 2100),
             (QStringList{QStringLiteral("第27段"), QStringLiteral("第28段"), QStringLiteral("第29段"),
                          QStringLiteral("第30段"), kPayment}));
    // The continuation title is centred whatever the left offset.
    bool centred = false;
    for (const PrintedText &t : second.texts)
        centred |= t.text == kAgreementNextTitle && t.y == 1800 && t.x > 2000;
    QVERIFY(centred);
}

void AgreementDocumentTest::declinedContinuation()
{
    const auto jobs = print(boxesWith(1, 1, paragraphs(30)), {QMessageBox::Yes, QMessageBox::No});
    QCOMPARE(jobs.size(), 1);
    QVERIFY(jobs[0].ended);
    QVERIFY(!textRows(jobs[0].pages.value(0), 0).contains(kPayment));
}

void AgreementDocumentTest::emptyText()
{
    const auto jobs = print(boxesWith(1, 0, QStringLiteral("   ")), {QMessageBox::Yes});
    QCOMPARE(jobs.size(), 1);
    const RecordedPage &page = jobs[0].pages.value(0);
    QVERIFY(!textRows(page, 0).contains(kPayment));
    QVERIFY(at(page, 2100, 700 + 4350 + 1350).endsWith(QStringLiteral("之规定，我队作如下调解意见：")));
}

void AgreementDocumentTest::paymentClause_data()
{
    QTest::addColumn<QString>("terms");
    QTest::addColumn<QString>("payment");
    QTest::addColumn<int>("page");     // where the clause begins
    QTest::addColumn<qreal>("top");    // its first row
    QTest::addColumn<qreal>("size");   // in the font of that page
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("probed"); // the value given by the probe, as the layout test gives it
    QString wide;
    for (int i = 0; i < 20; ++i)
        wide += QStringLiteral("甲方赔偿乙方五千元，");
    // n = 2: the text begins at 6600, the last ruled row holds 9750.
    QTest::newRow("long, on the rows after the text") << QStringLiteral("条款") << longPayment(120) << 0 << 700 + 7050.0 << 12.0 << 1 << false;
    QTest::newRow("empty, the clause all the same") << QStringLiteral("条款") << QString() << 0 << 700 + 7050.0 << 12.0 << 1 << false;
    QTest::newRow("long, whole on the next page") << paragraphs(6) << longPayment(120) << 1 << 700 + 2100.0 << 13.0 << 2 << false;
    QTest::newRow("long from the probe, whole on the next page") << paragraphs(6) << longPayment(120) << 1 << 700 + 2100.0 << 13.0 << 2 << true;
    QTest::newRow("ordinary, on the last ruled row") << paragraphs(7) << QStringLiteral("现金一次付清") << 0 << 700 + 9750.0 << 12.0 << 1 << false;
    QTest::newRow("longer than a page, over two more") << QStringLiteral("条款") << longPayment(700) << 1 << 700 + 2100.0 << 13.0 << 3 << false;
    QTest::newRow("after a paragraph over the page end") << paragraphs(6) + QStringLiteral("\r\n") + wide << longPayment(120) << 1 << 700 + 4350.0 << 13.0 << 2 << false;
}

// The clause's rows stand on the ruled rows in the font of their page, above
// the closing paragraph: no row crosses a rule or another text, and the
// clause prints whole, going on to the next page rather than below the last
// ruled row. A paragraph of the text going on over a page end is measured
// again in the next page's larger font, inside the frame.
void AgreementDocumentTest::paymentClause()
{
    QFETCH(QString, terms);
    QFETCH(QString, payment);
    QFETCH(int, page);
    QFETCH(qreal, top);
    QFETCH(qreal, size);
    QFETCH(int, pages);
    QFETCH(bool, probed);
    AgreementBoxes b = boxesWith(1, 1, terms);
    ValueProbe probe;
    if (probed)
        probe = [&](const QString &box, ValueKind, const QString &value) {
            return box == QStringLiteral("赔偿费给付方式") ? payment : value;
        };
    else
        b.payment = payment;
    const auto jobs = print(b, {QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Yes}, probe);
    QCOMPARE(jobs.size(), pages);
    for (const RecordedJob &job : jobs)
        QCOMPARE(layoutFaults(job), QString());
    // The rows from the clause's first on, over the pages after it: the
    // clause whole and last.
    QStringList rows = textRows(jobs.value(page).pages.value(0), top);
    for (int k = page + 1; k < jobs.size(); ++k)
        rows << textRows(jobs.at(k).pages.value(0), 700 + 2100);
    const QString clause = QStringLiteral("四、赔偿费给付方式：") + payment + QStringLiteral("，自各方签字之日起生效。");
    QCOMPARE(inkOf(rows.join(QString())), inkOf(clause));
    bool found = false;
    for (const PrintedText &t : jobs.value(page).pages.value(0).texts)
        if (t.text.startsWith(QStringLiteral("四、赔偿费给付方式："))) {
            QCOMPARE(QPointF(t.x, t.y), QPointF(1700, top));
            QCOMPARE(t.size, size);
            found = true;
        }
    QVERIFY(found);
}

void AgreementDocumentTest::rendersToPdf()
{
    if (!hasPdfTool())
        QSKIP("poppler-utils (pdftotext) not installed");
    QTemporaryDir dir;
    const QString text = printedPdfText(dir.filePath(QStringLiteral("pdf")), [] {
        DocPrinter printer;
        QVERIFY(printAgreement(printer, boxesWith(1, 1, QStringLiteral("甲方赔偿乙方五千元"))));
    });
    for (const QString &expected : {kAgreementDocTitle, QStringLiteral("当事人1"), QStringLiteral("甲方赔偿乙方五千元"),
                                    QStringLiteral("四、赔偿费给付方式：以现金方式一次性给付")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
}

TV_REGISTER_TEST(AgreementDocumentTest)
#include "tst_agreementdocument.moc"
