// Values that do not fit their box: the size steps down to the legible
// floor, the value wraps onto the rows its box has, and only then the print
// asks, naming the box; No prints nothing, Yes prints what fits.
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "docprint/docprinter.h"
#include "platform/recordingpage.h"
#include "platform/textmetrics.h"

#include <QTest>

#include <array>

using namespace tv;

namespace {

const QString kQuestion = QStringLiteral("《事故地点》太长，超出部分将不能打印，继续打印吗？");

// Prints one value of box 事故地点 at 13 points into a box 1450 twips wide
// (three wrap rows when rows is set); the recorded job, or none.
QList<RecordedJob> printValue(const QString &value, bool rows, QString *cut = nullptr)
{
    PrintRecorder recorder;
    DocPrinter printer;
    const std::array<qint32, 3> wrapRows = {1805, 1975, 2145};
    printer.run([&] {
        printer.beginJob(QStringLiteral("fit"));
        printer.setFont(QStringLiteral("宋体"), 13, false);
        const QString rest = printer.textWithin(QStringLiteral("事故地点"), 7200, 1950, value, 8650, 10,
                                                rows ? std::span<const qint32>(wrapRows) : std::span<const qint32>());
        if (cut)
            *cut = rest;
        QCOMPARE(printer.fontSize(), 13.0);
    });
    return recorder.jobs();
}

QStringList described(const RecordedPage &page)
{
    QStringList out;
    for (const PrintedText &t : page.texts)
        out << QStringLiteral("%1@%2 %3").arg(t.size).arg(t.y).arg(t.text);
    return out;
}

} // namespace

class TextFitTest : public QObject {
    Q_OBJECT
private slots:
    void fitsWithoutAsking_data();
    void fitsWithoutAsking();
    void asksBeforeCutting_data();
    void asksBeforeCutting();
    void asksOnceABox();
    void rowsStepDownBeforeAsking();
};

void TextFitTest::fitsWithoutAsking_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("rows");
    QTest::addColumn<QStringList>("printed");

    const QString place = QStringLiteral("城关镇东风路与人民路交叉口以北五十米处");
    QTest::newRow("fits at its size") << QStringLiteral("城关镇") << false << QStringList{"13@1950 城关镇"};
    QTest::newRow("steps by 2 to its minimum")
        << QStringLiteral("城关镇东风路") << false << QStringList{"11@1950 城关镇东风路"};
    QTest::newRow("then by 1 to the floor")
        << QStringLiteral("城关镇东风路与人") << false << QStringList{"9@1950 城关镇东风路与人"};
    QTest::newRow("then wraps onto the box's rows")
        << place << true
        << QStringList{"9@1805 城关镇东风路与人", "9@1975 民路交叉口以北五", "9@2145 十米处"};
}

void TextFitTest::fitsWithoutAsking()
{
    QFETCH(QString, value);
    QFETCH(bool, rows);
    QFETCH(QStringList, printed);
    tvtest::MessageBoxAnswerer answerer(300);
    QString cut;
    const QList<RecordedJob> jobs = printValue(value, rows, &cut);
    QVERIFY2(answerer.seen().isEmpty(), qPrintable(answerer.texts().join(u'|')));
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(described(jobs.first().pages.first()), printed);
    QVERIFY(cut.isEmpty());
}

void TextFitTest::asksBeforeCutting_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("rows");
    QTest::addColumn<QStringList>("printedOnYes");

    QTest::newRow("one row") << QStringLiteral("城关镇东风路与人民路") << false
                             << QStringList{"9@1950 城关镇东风路与人"};
    QTest::newRow("rows") << QString(30, QChar(0x7532)) << true
                          << QStringList{"9@1805 " + QString(8, QChar(0x7532)), "9@1975 " + QString(8, QChar(0x7532)),
                                         "9@2145 " + QString(8, QChar(0x7532))};
    // A pasted text of 10,000 characters: asked, never a crash.
    QTest::newRow("10,000 characters") << QString(10000, QChar(0x4e59)) << true
                                       << QStringList{"9@1805 " + QString(8, QChar(0x4e59)),
                                                      "9@1975 " + QString(8, QChar(0x4e59)),
                                                      "9@2145 " + QString(8, QChar(0x4e59))};
}

void TextFitTest::asksBeforeCutting()
{
    QFETCH(QString, value);
    QFETCH(bool, rows);
    QFETCH(QStringList, printedOnYes);
    {
        tvtest::MessageBoxAnswerer answerer;
        answerer.answer(QMessageBox::No);
        const QList<RecordedJob> jobs = printValue(value, rows);
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.failure()));
        const tvtest::SeenMessageBox box = answerer.last();
        QCOMPARE(box.text, kQuestion);
        QCOMPARE(box.icon, QMessageBox::Question);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        // No: nothing reaches the paper.
        for (const RecordedJob &job : jobs)
            QVERIFY(job.pages.isEmpty() || job.killed);
    }
    tvtest::MessageBoxAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    QString cut;
    const QList<RecordedJob> jobs = printValue(value, rows, &cut);
    QVERIFY2(answerer.allAnswered(), qPrintable(answerer.failure()));
    QCOMPARE(jobs.size(), 1);
    QVERIFY(jobs.first().ended);
    const QStringList printed = described(jobs.first().pages.first());
    QCOMPARE(printed, printedOnYes);
    // What was cut is exactly what did not print.
    QString all;
    for (const PrintedText &t : jobs.first().pages.first().texts)
        all += t.text;
    QCOMPARE(all + cut, value);
}

void TextFitTest::asksOnceABox()
{
    PrintRecorder recorder;
    DocPrinter printer;
    tvtest::MessageBoxAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    answerer.answer(QMessageBox::Yes);
    const QString longValue(40, QChar(0x7532));
    QVERIFY(printer.run([&] {
        printer.beginJob(QStringLiteral("fit"));
        // Two copies of one box ask once; another box asks for itself.
        printer.textWithin(QStringLiteral("事故地点"), 0, 0, longValue, 1000);
        printer.textWithin(QStringLiteral("事故地点"), 0, 500, longValue, 1000);
        printer.textWithin(QStringLiteral("天气"), 0, 1000, longValue, 1000);
    }));
    QCOMPARE(answerer.texts(), (QStringList{kQuestion, QStringLiteral("《天气》太长，超出部分将不能打印，继续打印吗？")}));
    QVERIFY2(answerer.allAnswered(), qPrintable(answerer.failure()));
}

// A block of wrapped rows steps down, its pitch with it, before any row is
// cut; rows never reach the box's bottom.
void TextFitTest::rowsStepDownBeforeAsking()
{
    const auto print = [](int rows, QStringList *left) {
        PrintRecorder recorder;
        DocPrinter printer;
        printer.run([&] {
            printer.beginJob(QStringLiteral("rows"));
            printer.setFont(QStringLiteral("宋体"), 15, false);
            *left = printer.fitRows(QStringLiteral("报案内容"), 0, 1000, 400, 2600, [&] {
                // Rows of twenty characters, as many as asked for.
                return QStringList(rows, QString(20, QChar(0x7532)));
            });
            QCOMPARE(printer.fontSize(), 15.0);
        });
        return recorder.jobs();
    };
    tvtest::MessageBoxAnswerer quiet(300);
    QStringList left;
    // Four rows at 15 points fit: 1000, 1400, 1800, 2200 (ending at 2500).
    QList<RecordedJob> jobs = print(4, &left);
    QCOMPARE(jobs.first().pages.first().texts.size(), 4);
    QCOMPARE(jobs.first().pages.first().texts.last().size, 15.0);
    // Six rows step down to 10 points at a pitch of 267.
    jobs = print(6, &left);
    const QList<PrintedText> texts = jobs.first().pages.first().texts;
    QCOMPARE(texts.size(), 6);
    QCOMPARE(texts.last().size, 10.0);
    QCOMPARE(texts.last().y, 1000.0 + 5 * 267);
    QVERIFY(texts.last().y + lineHeightTwips(10) <= 2600);
    QVERIFY(quiet.seen().isEmpty());
    QVERIFY(left.isEmpty());

    tvtest::MessageBoxAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    jobs = print(20, &left);
    QVERIFY2(answerer.allAnswered(), qPrintable(answerer.failure()));
    QCOMPARE(answerer.last().text, QStringLiteral("《报案内容》太长，超出部分将不能打印，继续打印吗？"));
    // At the floor six rows of 240 fit; the other fourteen were agreed away.
    QCOMPARE(jobs.first().pages.first().texts.size(), 6);
    QCOMPARE(jobs.first().pages.first().texts.last().size, 9.0);
    QCOMPARE(left.size(), 14);
}

TV_REGISTER_TEST(TextFitTest)
#include "tst_textfit.moc"
