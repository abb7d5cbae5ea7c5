// The termination document: every row of one full case at the fixed origin
// (margins ignored), the number beside its centred row, the accident place
// cut by units and the reason by characters, the question for a reason the
// paper cannot hold, nothing printed after No, and the page as PDF.
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "mediationfixtures.h"
#include "docprint/docprinter.h"
#include "docprint/margins.h"
#include "mediation/terminationdocument.h"
#include "platform/recordingpage.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tv;
using namespace tvtest;

namespace {

// Font families named in the expected rows: the template rows, the dates and the place use kSong,
// while the party, the other side and the reason use kFang.
const QString kSong = QStringLiteral("宋体");
const QString kFang = QStringLiteral("仿宋_GB2312");

// One case with every box filled. The place has a space at each end, which the print trims:
// fullCase expects 城关镇东街路口 at 8100,3770. The accident time supplies the year, month and day
// printed on row 3770.
TerminationBoxes fullBoxes()
{
    TerminationBoxes b;
    b.number = QStringLiteral("200500007");
    b.party = QStringLiteral("李四");
    b.otherSide = QStringLiteral("张三、王五");
    b.reason = QStringLiteral("双方对赔偿数额分歧较大");
    b.year = QStringLiteral("2005");
    b.month = QStringLiteral("4");
    b.day = QStringLiteral("9");
    b.place = QStringLiteral(" 城关镇东街路口 ");
    b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    return b;
}

// Renders one printed text as "family size[b] @x,y text", e.g. 宋体 13 @1400,5600 followed by the
// rule. x and y go through the same QString::arg(qreal) as in item, so equal numbers give equal
// strings.
QString shown(const PrintedText &t)
{
    return QStringLiteral("%1 %2%3 @%4,%5 %6")
        .arg(t.family)
        .arg(t.size)
        .arg(t.bold ? QStringLiteral("b") : QString())
        .arg(t.x)
        .arg(t.y)
        .arg(t.text);
}

// Builds the expected string for a size-13 text in the format shown() produces. The size-21 title
// is spelled out by hand in fullCase.
QString item(const QString &family, bool bold, qreal x, qreal y, const QString &text)
{
    return QStringLiteral("%1 13%2 @%3,%4 %5")
        .arg(family)
        .arg(bold ? QStringLiteral("b") : QString())
        .arg(x)
        .arg(y)
        .arg(text);
}

// Prints with the given answers; the texts of the questions asked go to
// *asked.
QList<RecordedJob> print(const TerminationBoxes &boxes, std::initializer_list<QMessageBox::StandardButton> answers,
                         QStringList *asked = nullptr)
{
    // The recorder exists for the whole print, and jobs() is read from it before it goes out of
    // scope.
    PrintRecorder recorder;
    DocPrinter printer;
    tvtest::MessageBoxAnswerer answerer;
    // Answers are queued in the order the questions come: the confirm question first, then any
    // too-long question.
    for (auto a : answers)
        answerer.answer(a);
    printTermination(printer, boxes);
    // asked is assigned, not appended to, so a list reused across two prints holds only the second
    // print's questions.
    if (asked)
        *asked = answerer.texts();
    return recorder.jobs();
}

QStringList pageTexts(const QList<RecordedJob> &jobs)
{
    // Anything other than one job with one page yields a single marker line. A comparison against
    // the expected rows then fails with a readable difference instead of indexing a missing page.
    if (jobs.size() != 1 || jobs[0].pages.size() != 1)
        return {QStringLiteral("<no single page>")};
    QStringList out;
    for (const PrintedText &t : jobs[0].pages[0].texts)
        out << shown(t);
    return out;
}

// The texts printed at one y (the values rows sit 30 above their template).
QStringList textsAt(const QList<RecordedJob> &jobs, qreal y)
{
    QStringList out;
    // With no single page the list is empty, so value(0) or value(1) on it gives an empty string,
    // which the reason and place tests read as an empty row.
    if (jobs.size() == 1 && jobs[0].pages.size() == 1)
        for (const PrintedText &t : jobs[0].pages[0].texts)
            if (t.y == y)
                out << t.text;
    return out;
}

// Computes the x expected for a centred text. A separate DocPrinter, with OriginX -100 and the
// given font, centres the text in CenterMode::Origin with 5900, so the expectation follows
// measured width rather than a fixed number.
qreal centred(const QString &family, qreal size, bool bold, const QString &text)
{
    DocPrinter p;
    p.OriginX = -100;
    p.setFont(family, size, bold);
    return p.CenterX(text, CenterMode::Origin, 5900);
}

} // namespace

// Each *_data slot feeds rows, through QFETCH, to the slot of the same name; every print goes
// through print() with a fresh recorder and printer.
class TerminationDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void fullCase();
    void reasonCuts_data();
    void reasonCuts();
    void reasonKeepsNumbers_data();
    void reasonKeepsNumbers();
    void longReasonAsksFirst_data();
    void longReasonAsksFirst();
    void placeCuts_data();
    void placeCuts();
    void noPrintsNothing();
    void noAccidentTime();
    void rendersToPdf();
};

void TerminationDocumentTest::fullCase()
{
    // The document takes no margin row: offsets left by another document
    // do not move it.
    PrintOffsetX = 500;
    PrintOffsetY = -300;
    QStringList asked;
    // One Yes answers the confirm question, and asked must then hold only that question, so a full
    // case asks nothing else.
    const auto jobs = print(fullBoxes(), {QMessageBox::Yes}, &asked);
    QCOMPARE(asked, QStringList{kConfirmPrintQuestion});
    QCOMPARE(jobs.size(), 1);
    QVERIFY(jobs[0].ended);
    const QStringList texts = pageTexts(jobs);
    const QString title = QStringLiteral("交通事故损害赔偿调解终结书");
    const QString numberRow = QStringLiteral("第           号");
    // The number row is centred, and the number itself prints 400 to the right of that row's x, at
    // the same y of 2800.
    const qreal rowX = centred(kSong, 13, false, numberRow);
    // Each rule row is 68 underscores: rows 5600, 6200 and 11900.
    const QString rule(68, QLatin1Char('_'));
    // Template rows come first in print order, then the values. Each value sits 30 above its
    // template row (3770 over 3800, 4370 over 4400, 4970 over 5000, 6770 over 6800), except the
    // number, which shares 2800. The accident date has a leading space and no zero padding (" 3"
    // for March); the mediation date has neither.
    const QStringList expected = {
        QStringLiteral("黑体 21b @%1,1800 %2").arg(centred(QStringLiteral("黑体"), 21, true, title)).arg(title),
        item(kSong, false, rowX, 2800, numberRow),
        item(kSong, false, 2000, 3800,
             QStringLiteral("事故时间__________年______月______日，事故地点_________________")),
        item(kSong, false, 1400, 4400,
             QStringLiteral("___________________________，当事人_______________________________与")),
        item(kSong, false, 1400, 5000,
             QStringLiteral("_______________________发生交通事故，因_____________________________")),
        item(kSong, false, 1400, 5600, rule),
        item(kSong, false, 1400, 6200, rule),
        item(kSong, false, 1400, 6800,
             QStringLiteral("未能达成协议，公安机关交通管理部门于__________年_______月_______日")),
        item(kSong, false, 1400, 7400, QStringLiteral("调解终结。对损害赔偿争议，当事人可以向人民法院提起民事诉讼。")),
        item(kSong, false, 7900, 10800, QStringLiteral("（印   章）")),
        item(kSong, false, 7100, 11300, QStringLiteral("年        月        日")),
        item(kSong, false, 1400, 11900, rule),
        item(kSong, false, 2000, 12500,
             QStringLiteral("注：《民法通则》第一百三十五条规定，“向人民法院请求保护民事权")),
        item(kSong, false, 1400, 13100, QStringLiteral("利的诉讼时效期间为二年”。")),
        item(kSong, false, 2000, 13700,
             QStringLiteral("《民法通则》第一百三十六条第一款规定，“身体受到伤害要求赔偿的")),
        item(kSong, false, 1400, 14300, QStringLiteral("民事权利诉讼时效期间为一年”。")),
        item(kSong, false, rowX + 400, 2800, QStringLiteral("200500007")),
        item(kSong, false, 3300, 3770, QStringLiteral(" 2005")),
        item(kSong, false, 4700, 3770, QStringLiteral(" 3")),
        item(kSong, false, 5900, 3770, QStringLiteral(" 7")),
        item(kSong, false, 8100, 3770, QStringLiteral("城关镇东街路口")),
        item(kFang, false, 6500, 4370, QStringLiteral("李四")),
        item(kFang, true, 1600, 4970, QStringLiteral("张三、王五")),
        item(kFang, true, 6600, 4970, QStringLiteral("双方对赔偿数额分歧较大")),
        item(kSong, false, 6700, 6770, QStringLiteral("2005")),
        item(kSong, false, 8200, 6770, QStringLiteral("4")),
        item(kSong, false, 9100, 6770, QStringLiteral("9")),
    };
    // The whole list is compared in order, so an extra, missing or reordered text fails.
    QCOMPARE(texts, expected);
    // Both offsets must be 0 after the print, not the 500 and -300 set before it.
    QCOMPARE(PrintOffsetX, qint16(0));
    QCOMPARE(PrintOffsetY, qint16(0));
}

void TerminationDocumentTest::reasonCuts_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("rows"); // at rows 14, 16 and 18
    // The string has no break marks, so its cuts fall purely by count: 13 characters in row 14,
    // then up to 33 in each of rows 16 and 18.
    const QString r = QStringLiteral("甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥")
                          .repeated(4); // 88 characters
    // Cuts fall after 13 and after 13+33 = 46; 79 = 13+33+33 fills all three rows exactly.
    QTest::newRow("13 in row 14 only") << 13 << QStringList{r.left(13), {}, {}};
    QTest::newRow("14th alone in row 16") << 14 << QStringList{r.left(13), r.mid(13, 1), {}};
    QTest::newRow("46 fill rows 14 and 16") << 46 << QStringList{r.left(13), r.mid(13, 33), {}};
    QTest::newRow("47th alone in row 18") << 47 << QStringList{r.left(13), r.mid(13, 33), r.mid(46, 1)};
    QTest::newRow("79 fill all three") << 79 << QStringList{r.left(13), r.mid(13, 33), r.mid(46, 33)};
}

void TerminationDocumentTest::reasonCuts()
{
    QFETCH(int, length);
    QFETCH(QStringList, rows);
    TerminationBoxes b = fullBoxes();
    b.reason = QStringLiteral("甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥").repeated(4).left(length);
    QStringList asked;
    const auto jobs = print(b, {QMessageBox::Yes}, &asked);
    // Up to 79 characters, only the confirm question is asked.
    QCOMPARE(asked.size(), 1);
    QStringList got;
    // At 4970 the other side prints first and the reason second, hence value(1). The reason alone
    // fills 5570 and 6170.
    got << textsAt(jobs, 4970).value(1) << textsAt(jobs, 5570).value(0) << textsAt(jobs, 6170).value(0);
    QCOMPARE(got, rows);
}

void TerminationDocumentTest::reasonKeepsNumbers_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("rows"); // at rows 14, 16 and 18
    // 对方不同意支付医疗费 is 10 characters. A cut at 13 would split 3000, so row 14 ends before the amount
    // and the amount starts row 16.
    QTest::newRow("amount at the first cut")
        << QStringLiteral("对方不同意支付医疗费3000元及误工费")
        << QStringList{"对方不同意支付医疗费", "3000元及误工费", {}};
    // Row 14 takes a full 13 characters. Row 16 stops at 31, because 33 would end inside 12345, so
    // the whole amount moves to row 18.
    QTest::newRow("amount at the second cut")
        << QStringLiteral("双方对赔偿数额分歧较大，甲方要求乙方赔偿车辆损失、医疗费、误工费、护理费及精神损失费共计12345元，乙方不同意")
        << QStringList{"双方对赔偿数额分歧较大，甲", "方要求乙方赔偿车辆损失、医疗费、误工费、护理费及精神损失费共计",
                       "12345元，乙方不同意"};
    // The first 13 characters end with 人, which would make row 16 start with ；. 人 therefore moves
    // down, and row 14 keeps 12 characters.
    QTest::newRow("mark at the first cut")
        << QStringLiteral("乙方下落不明无法联系到本人；其家属拒绝调解")
        << QStringList{"乙方下落不明无法联系到本", "人；其家属拒绝调解", {}};
}

// The reason's rows are cut after their counts where the break rule allows:
// an amount stays whole, and no row starts with a closing mark.
void TerminationDocumentTest::reasonKeepsNumbers()
{
    QFETCH(QString, reason);
    QFETCH(QStringList, rows);
    TerminationBoxes b = fullBoxes();
    b.reason = reason;
    QStringList asked;
    const auto jobs = print(b, {QMessageBox::Yes}, &asked);
    QCOMPARE(asked, QStringList{kConfirmPrintQuestion});
    QStringList got;
    got << textsAt(jobs, 4970).value(1) << textsAt(jobs, 5570).value(0) << textsAt(jobs, 6170).value(0);
    QCOMPARE(got, rows);
}

void TerminationDocumentTest::longReasonAsksFirst_data()
{
    // The answer given to the too-long question; in this test the confirm question always gets
    // Yes.
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("yes prints what fits") << QMessageBox::Yes;
    QTest::newRow("no prints nothing") << QMessageBox::No;
}

// A reason its three rows cannot hold, even at the legible floor, asks
// before it is cut, naming the box; one of 80 characters still fits.
void TerminationDocumentTest::longReasonAsksFirst()
{
    QFETCH(QMessageBox::StandardButton, answer);
    TerminationBoxes b = fullBoxes();
    // Eighty characters with a distinct last one: only the confirm question follows.
    b.reason = QString(80, QChar(u'因'));
    b.reason[79] = QChar(u'尾');
    QStringList asked;
    print(b, {QMessageBox::Yes}, &asked);
    QCOMPARE(asked, QStringList{kConfirmPrintQuestion});
    // Two hundred characters: after the confirm question a second question asks about the reason
    // box.
    b.reason = QString(200, QChar(u'因'));
    b.reason[199] = QChar(u'尾');
    const auto jobs = print(b, {QMessageBox::Yes, answer}, &asked);
    QCOMPARE(asked, (QStringList{kConfirmPrintQuestion,
                                 QStringLiteral("《调解终结理由》太长，超出部分将不能打印，继续打印吗？")}));
    // After No there is either no job or a killed one.
    if (answer == QMessageBox::No) {
        QVERIFY(jobs.isEmpty() || jobs[0].killed);
        return;
    }
    // After Yes the part that fits prints, including a run of 33 因, and the final 尾 is dropped.
    QVERIFY(pageTexts(jobs).join(QString()).contains(QString(33, QChar(u'因'))));
    QVERIFY(!pageTexts(jobs).join(QString()).contains(QChar(u'尾')));
}

void TerminationDocumentTest::placeCuts_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("head"); // row 8
    QTest::addColumn<QString>("rest"); // row 10
    // Nine Chinese characters split 8 and 1, while sixteen single-byte ones split 15 and 1,
    // because the cut counts units, not characters.
    QTest::newRow("nine Chinese") << QStringLiteral("城关镇东街十字路口") << QStringLiteral("城关镇东街十字路")
                                  << QStringLiteral("口");
    QTest::newRow("sixteen single-byte") << QStringLiteral("0123456789ABCDEF") << QStringLiteral("0123456789ABCDE")
                                         << QStringLiteral("F");
    QTest::newRow("short stays whole") << QStringLiteral("东街") << QStringLiteral("东街") << QString();
    // The rest row takes everything after the head, here 12 characters, without a further cut.
    QTest::newRow("long rest uncut") << QStringLiteral("城关镇东街十字路口往北五百米处加油站门前")
                                     << QStringLiteral("城关镇东街十字路") << QStringLiteral("口往北五百米处加油站门前");
    // Spaces only are trimmed to nothing, so neither row prints any text.
    QTest::newRow("empty prints nothing") << QStringLiteral("   ") << QString() << QString();
}

void TerminationDocumentTest::placeCuts()
{
    QFETCH(QString, place);
    QFETCH(QString, head);
    QFETCH(QString, rest);
    TerminationBoxes b = fullBoxes();
    b.place = place;
    const auto jobs = print(b, {QMessageBox::Yes});
    QStringList row8;
    QStringList row10;
    // value() returns empty defaults when no job or page exists, so a missing print yields empty
    // rows instead of a crash.
    for (const PrintedText &t : jobs.value(0).pages.value(0).texts) {
        // The head sits at x 8100; the rest sits at x 1400 on 4370, which also holds 李四 at 6500.
        if (t.y == 3770 && t.x == 8100)
            row8 << t.text;
        if (t.y == 4370 && t.x == 1400)
            row10 << t.text;
    }
    // An empty expectation means no text at all, not a printed empty string.
    QCOMPARE(row8, head.isEmpty() ? QStringList() : QStringList{head});
    QCOMPARE(row10, rest.isEmpty() ? QStringList() : QStringList{rest});
}

void TerminationDocumentTest::noPrintsNothing()
{
    // No to the confirm question leaves no job, or a job without pages.
    const auto jobs = print(fullBoxes(), {QMessageBox::No});
    QVERIFY(jobs.isEmpty() || jobs[0].pages.isEmpty());
}

void TerminationDocumentTest::noAccidentTime()
{
    TerminationBoxes b = fullBoxes();
    // An invalid QDateTime drops the " 2005", " 3" and " 7" values, leaving only the place on row
    // 3770.
    b.accidentTime = QDateTime();
    const auto jobs = print(b, {QMessageBox::Yes});
    QCOMPARE(textsAt(jobs, 3770), QStringList{QStringLiteral("城关镇东街路口")});
}

void TerminationDocumentTest::rendersToPdf()
{
    // printedPdfText turns the printed page into text through pdftotext, so the test is skipped
    // where that tool is absent.
    if (!hasPdfTool())
        QSKIP("poppler-utils (pdftotext) not installed");
    QTemporaryDir dir;
    const QString text = printedPdfText(dir.filePath(QStringLiteral("pdf")), [] {
        DocPrinter printer;
        QVERIFY(printTermination(printer, fullBoxes()));
    });
    // Each string is checked on its own and named in the failure message.
    for (const QString &expected :
         {QStringLiteral("交通事故损害赔偿调解终结书"), QStringLiteral("200500007"), QStringLiteral("城关镇东街路口"),
          QStringLiteral("张三、王五"), QStringLiteral("双方对赔偿数额分歧较大"), QStringLiteral("民事权利诉讼时效期间为一年")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
}

TV_REGISTER_TEST(TerminationDocumentTest)
#include "tst_terminationdocument.moc"
