// Values that do not fit their box: the size steps down to the legible
// floor, the value wraps onto the rows its box has, and only then the print
// asks, naming the box; No prints nothing, Yes prints what fits.
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "platform/recordingpage.h"
#include "platform/textmetrics.h"

#include <memory>

#include <QTest>

#include <algorithm>
#include <array>
#include <stdexcept>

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
        const QString rest = printer.fit({QStringLiteral("事故地点"), ValueKind::Text, 7200, 1950, 8650, 10,
                                          rows ? std::span<const qint32>(wrapRows) : std::span<const qint32>()},
                                         value);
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
    void asksForEachValueOfAName();
    void namesWholeWhereTextFits_data();
    void namesWholeWhereTextFits();
    void rowsStepDownBeforeAsking();
    void rightAlignedStaysInItsBox_data();
    void rightAlignedStaysInItsBox();
    void blankValuesPrintNothing();
    void probeReplacesEveryValue();
    void valueItemWithoutBoxIsRefused();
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
        printer.fit({QStringLiteral("事故地点"), ValueKind::Text, 0, 0, 1000}, longValue);
        printer.fit({QStringLiteral("事故地点"), ValueKind::Text, 0, 500, 1000}, longValue);
        printer.fit({QStringLiteral("天气"), ValueKind::Text, 0, 1000, 1000}, longValue);
    }));
    QCOMPARE(answerer.texts(), (QStringList{kQuestion, QStringLiteral("《天气》太长，超出部分将不能打印，继续打印吗？")}));
    QVERIFY2(answerer.allAnswered(), qPrintable(answerer.failure()));
}

// Boxes of one name in two persons' rows, each given its own value too long
// for it, ask each for itself: a Yes for one person's address is no Yes
// for the other's.
void TextFitTest::asksForEachValueOfAName()
{
    PrintRecorder recorder;
    DocPrinter printer;
    tvtest::CutAgreement agree;
    const QString first = QStringLiteral("江苏省南京市玄武区中山路十八号院三单元五零二室");
    const QString second = QStringLiteral("河南省郑州市金水区东风路与文化路交叉口北二百米");
    QVERIFY(printer.run([&] {
        printer.beginJob(QStringLiteral("fit"));
        printer.setFont(QStringLiteral("宋体"), 9, false);
        const std::array<qint32, 2> rows0 = {0, 200};
        const std::array<qint32, 2> rows1 = {440, 640};
        printer.fit({QStringLiteral("住址"), ValueKind::Address, 0, 0, 1000, 0, rows0}, first);
        printer.fit({QStringLiteral("住址"), ValueKind::Address, 0, 440, 1000, 0, rows1}, second);
    }));
    const QString question = QStringLiteral("《住址》太长，超出部分将不能打印，继续打印吗？");
    QCOMPARE(agree.texts(), (QStringList{question, question}));
}

namespace {

const QChar kDot(0x00B7);

// Names of 2 to 12 characters: without a dot, and with one or two dots
// (never two together) at every place inside the name.
QStringList dottedNames(int dots)
{
    static const QString pool = QStringLiteral("艾力阿卜杜热合曼约翰肯尼迪史密斯古丽");
    QStringList names;
    for (int n = 2; n <= 12; ++n) {
        const auto name = [&](QList<int> at) {
            QString s;
            for (int i = 0, k = 0; i < n; ++i)
                s += at.contains(i) ? kDot : pool.at(k++);
            return s;
        };
        if (dots == 0)
            names << name({});
        for (int i = 1; dots > 0 && i < n - 1; ++i) {
            if (dots == 1)
                names << name({i});
            for (int j = i + 2; dots == 2 && j < n - 1; ++j)
                names << name({i, j});
        }
    }
    return names;
}

// Two and three officers of every sort of name, joined by the gap.
QStringList officerLists(const QString &gap)
{
    const QStringList officers = {QStringLiteral("张三"), QStringLiteral("欧阳长风"), QStringLiteral("阿依古丽·买买提"),
                                  QStringLiteral("艾力·阿卜杜·热合曼"), QStringLiteral("约翰·史密斯"),
                                  QStringLiteral("阿卜杜热合曼·买买提")};
    QStringList lists;
    for (const QString &a : officers)
        for (const QString &b : officers) {
            lists << a + gap + b;
            for (const QString &c : officers)
                lists << a + gap + b + gap + c;
        }
    return lists;
}

QString withoutBlanks(QString text)
{
    return text.remove(QLatin1Char(' ')).remove(QChar(0x3000));
}

} // namespace

void TextFitTest::namesWholeWhereTextFits_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("rows");
    for (int rows = 1; rows <= 3; ++rows) {
        const QByteArray n = QByteArray::number(rows) + (rows == 1 ? " row" : " rows");
        QTest::newRow("names without a dot, " + n) << dottedNames(0) << rows;
        QTest::newRow("names with a dot, " + n) << dottedNames(1) << rows;
        QTest::newRow("names with two dots, " + n) << dottedNames(2) << rows;
        QTest::newRow("officers joined by 、, " + n) << officerLists(QStringLiteral("、")) << rows;
        QTest::newRow("officers with a blank between, " + n) << officerLists(QStringLiteral(" ")) << rows;
    }
}

// A box of names holds every value that the same box holds as any text:
// whole, asking nothing, on its rows and inside its room, and no row starts
// with a name's middle dot. (艾力·阿卜杜·热合曼 in a box of two rows of six
// characters once kept 「阿卜杜·」 whole on the second row and lost 热合曼.)
void TextFitTest::namesWholeWhereTextFits()
{
    QFETCH(QStringList, values);
    QFETCH(int, rows);
    auto job = std::make_shared<RecordedJob>();
    DocPrinter printer;
    printer.setJobOpener([job](const QString &name) { return std::make_unique<RecordingPage>(name, job); });
    tvtest::CutAgreement agree;
    const std::array<qint32, 3> rowDy = {0, 300, 600};
    const std::span<const qint32> wrapRows = rows > 1 ? std::span<const qint32>(rowDy).first(size_t(rows))
                                                      : std::span<const qint32>();
    QStringList faults;
    int held = 0;
    printer.run([&] {
        printer.beginJob(QStringLiteral("names"));
        // At the floor size: the rows are the question, not the size.
        printer.setFont(QStringLiteral("宋体"), kLegibleFloorSize, false);
        // Rooms of 2 to 12 characters of 180 twips, in half characters.
        for (qint32 room = 360; room <= 2160; room += 90) {
            for (const QString &value : values) {
                if (!printer.holds(value, room, rows))
                    continue;
                ++held;
                const qsizetype before = job->pages.isEmpty() ? 0 : job->pages.last().texts.size();
                const QString cut = printer.fit({QStringLiteral("姓名"), ValueKind::Name, 0, 0, room, 0, wrapRows}, value);
                QStringList printed;
                for (const PrintedText &t : job->pages.last().texts.mid(before)) {
                    printed << t.text;
                    if (t.text.startsWith(kDot) || lineWidthTwips(t.text, t.size) > room || std::find(rowDy.begin(), rowDy.end(), qint32(t.y)) == rowDy.end())
                        faults << QStringLiteral("%1 in %2: row 「%3」").arg(value).arg(room).arg(t.text);
                }
                if (!cut.isEmpty() || withoutBlanks(printed.join(QString())) != withoutBlanks(value))
                    faults << QStringLiteral("%1 in %2: %3").arg(value).arg(room).arg(printed.join(u'/'));
            }
        }
    });
    QVERIFY(held > 0);
    QVERIFY2(agree.texts().isEmpty(), qPrintable(agree.texts().join(u'\n')));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join(u'\n')));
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
            *left = printer.fitRows({QStringLiteral("报案内容"), ValueKind::Text, 0, 1000, 400, 2600},
                                    QStringLiteral("甲"), [&](const QString &) {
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

void TextFitTest::rightAlignedStaysInItsBox_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<qreal>("size");
    QTest::addColumn<QString>("printed");
    // The box is 1030 twips wide: " 1200元" fits at 13 points; a larger
    // amount drops its leading blank and steps down to 9.
    QTest::newRow("fits") << QStringLiteral(" 1200元") << 13.0 << QStringLiteral(" 1200元");
    QTest::newRow("steps down") << QStringLiteral(" 234567.89元") << 9.0 << QStringLiteral("234567.89元");
}

// A right-aligned amount ends at its box's right edge and never starts left
// of the box, however wide it is.
void TextFitTest::rightAlignedStaysInItsBox()
{
    QFETCH(QString, amount);
    QFETCH(qreal, size);
    QFETCH(QString, printed);
    PrintRecorder recorder;
    DocPrinter printer;
    tvtest::MessageBoxAnswerer quiet(300);
    printer.run([&] {
        printer.beginJob(QStringLiteral("amount"));
        printer.setFont(QStringLiteral("宋体"), 13, true);
        FitBox box{QStringLiteral("被抚养人生活费"), ValueKind::Amount, 8470, 6830, 9500};
        box.alignRight = true;
        printer.fit(box, amount);
    });
    QVERIFY(quiet.seen().isEmpty());
    const PrintedText t = recorder.jobs().first().pages.first().texts.first();
    QCOMPARE(t.text, printed);
    QCOMPARE(t.size, size);
    QVERIFY(t.x >= 8470);
    QCOMPARE(t.x + lineWidthTwips(t.text, t.size), 9500.0);
}

// A value of nothing but line breaks and blanks prints no row and asks
// nothing, in a one-row box and in a box of rows.
void TextFitTest::blankValuesPrintNothing()
{
    PrintRecorder recorder;
    DocPrinter printer;
    tvtest::MessageBoxAnswerer quiet(300);
    qint32 end = 0;
    printer.run([&] {
        printer.beginJob(QStringLiteral("blank"));
        printer.setFont(QStringLiteral("宋体"), 13, false);
        const QString blank = QStringLiteral("\r\n\r\n  \r\n");
        printer.fit({QStringLiteral("住址"), ValueKind::Address, 0, 1000, 500}, blank);
        printer.fitRows({QStringLiteral("调解意见"), ValueKind::Text, 0, 2000, 400, 2300}, blank,
                        [](const QString &text) { return text.split(QStringLiteral("\r\n")); }, &end);
    });
    QVERIFY(quiet.seen().isEmpty());
    QVERIFY(recorder.jobs().isEmpty() || recorder.jobs().first().pages.isEmpty()
            || recorder.jobs().first().pages.first().texts.isEmpty());
    QCOMPARE(end, 2000);
}

// The probe sees every fitted value with its box and kind, and what it
// returns is what prints.
void TextFitTest::probeReplacesEveryValue()
{
    PrintRecorder recorder;
    DocPrinter printer;
    QStringList seen;
    printer.setValueProbe([&](const QString &box, ValueKind kind, const QString &value) {
        seen << QStringLiteral("%1 %2 %3").arg(box).arg(int(kind)).arg(value);
        return box;
    });
    static constexpr std::array items = {
        DocText{kSongti, 12, false, 0, 500, nullptr, 0, Place::Origin, 3000, 0, "当事人", 0, ValueKind::Name},
    };
    printer.run([&] {
        printer.beginJob(QStringLiteral("probe"));
        printer.setFont(QStringLiteral("宋体"), 12, false);
        printer.fit({QStringLiteral("事故地点"), ValueKind::Place, 0, 1000, 3000}, QStringLiteral("东街"));
        printer.fitRows({QStringLiteral("事实"), ValueKind::Text, 0, 1500, 300, 3000}, QStringLiteral("经过"),
                        [](const QString &text) { return QStringList{text}; });
        drawTexts(printer, items, [](int) { return QStringLiteral("张三"); });
    });
    QCOMPARE(seen, (QStringList{QStringLiteral("事故地点 3 东街"), QStringLiteral("事实 0 经过"),
                                QStringLiteral("当事人 1 张三")}));
    QStringList printed;
    // The recorder hands out a copy: keep it while its texts are read.
    const QList<RecordedJob> jobs = recorder.jobs();
    for (const PrintedText &t : jobs.first().pages.first().texts)
        printed << t.text;
    QCOMPARE(printed, (QStringList{QStringLiteral("事故地点"), QStringLiteral("事实"), QStringLiteral("当事人")}));
}

// A document's value item without its box is a fault of the document: the
// print fails loudly rather than print the value anywhere.
void TextFitTest::valueItemWithoutBoxIsRefused()
{
    static constexpr std::array noRight = {DocText{kSongti, 12, false, 0, 500, nullptr, 0, Place::Origin, 0, 0, "姓名"}};
    static constexpr std::array noName = {DocText{kSongti, 12, false, 0, 500, nullptr, 0, Place::Origin, 900}};
    for (std::span<const DocText> items : {std::span<const DocText>(noRight), std::span<const DocText>(noName)}) {
        PrintRecorder recorder;
        DocPrinter printer;
        printer.beginJob(QStringLiteral("refused"));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, drawTexts(printer, items, [](int) { return QStringLiteral("张三"); }));
    }
}

TV_REGISTER_TEST(TextFitTest)
#include "tst_textfit.moc"
