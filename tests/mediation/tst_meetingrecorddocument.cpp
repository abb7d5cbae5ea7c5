// The meeting record: page 1's items at their places, the ten-row limit
// over the opinion items and the free text with the rest it stores, the
// continuation pages one press at a time with the state they leave for
// 补打印, times before 1:00, the place and officers, nothing printed after
// No or without a case row, and the page as PDF.
#include "casefile/casefixture.h"
#include "common/layoutcheck.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "mediationfixtures.h"
#include "docprint/docprinter.h"
#include "mediation/meetingrecorddocument.h"
#include "platform/recordingpage.h"
#include "platform/recordset.h"
#include "shell/appstate.h"

#include <QDir>
#include <QTest>

using namespace tv;
using namespace tvtest;

namespace {

// Case number of the one sgxxzb row that each RecordPrinting inserts; storedRest and storeRest
// read and write qmbbzs on this row only.
const QString kCase = QStringLiteral("200500012");
// Paragraph separator for free text and the stored rest; paragraphCutAtLimit counts its two
// characters when it takes "\r\n末段" (4 characters) off the end of the rest.
const QString kCrLf = QStringLiteral("\r\n");

// Fills every page-1 box; person k's six fields sit at persons[6*k] to persons[6*k+5], so person 2
// (k = 1) has name "当事人2", age "32" and an identity number ending in 2, as firstPage expects.
MeetingRecordPage fullBoxes()
{
    MeetingRecordPage b;
    b.start = QDateTime(QDate(2005, 4, 9), QTime(9, 5));
    b.end = QDateTime(QDate(2005, 4, 9), QTime(10, 40));
    b.place = QStringLiteral("事故处理中队调解室");
    b.officer1 = QStringLiteral("王警官");
    b.officer2 = QStringLiteral("赵警官");
    for (int k = 0; k < 3; ++k) {
        const QString n = QString::number(k + 1);
        b.record.persons[6 * k] = QStringLiteral("当事人") + n;
        b.record.persons[6 * k + 1] = QStringLiteral("男");
        b.record.persons[6 * k + 2] = QStringLiteral("3") + n;
        b.record.persons[6 * k + 3] = QStringLiteral("城关镇") + n + QStringLiteral("号");
        b.record.persons[6 * k + 4] = QStringLiteral("41010119700101001") + n;
        b.record.persons[6 * k + 5] = QStringLiteral("1380000000") + n;
    }
    b.record.item1 = QStringLiteral(" 双方同意调解 ");
    b.record.item2 = QStringLiteral("李四赔偿张三医疗费");
    b.record.freeText = QStringLiteral("张三同意");
    return b;
}

// Paragraphs of one row each: "第1段" … "第n段" joined by CR LF.
QString shortParagraphs(int from, int to)
{
    // Each paragraph fits one row, so in rowLimit the count of printed rows is the two item rows
    // plus one row per paragraph until ten is reached.
    QStringList p;
    for (int i = from; i <= to; ++i)
        p << QStringLiteral("第%1段").arg(i);
    return p.join(kCrLf);
}

// Holds a case database with one case row and an optimistic recordset on it, kept open across
// calls so that a page-1 press and later continuation presses see the same row and the rest it
// stores.
class RecordPrinting {
public:
    // The row is inserted before the recordset opens, so m_cases starts with a current row.
    RecordPrinting()
    {
        m_data.db().execute(QStringLiteral("INSERT INTO sgxxzb (sgbh) VALUES (?)"), {kCase});
        m_cases.open(m_data.db(), QStringLiteral("SELECT * From sgxxzb where sgbh=?"), {kCase},
                     LockType::Optimistic);
    }
    QList<RecordedJob> first(const MeetingRecordPage &boxes, MeetingPrintResult *result = nullptr,
                             QMessageBox::StandardButton answer = QMessageBox::Yes)
    {
        return print(answer, result, [&](DocPrinter &p) { return printMeetingRecord(p, m_data.db(), m_cases, boxes); });
    }
    // Page 1 answering the questions in turn; *messages gets their texts.
    QList<RecordedJob> firstAnswering(const MeetingRecordPage &boxes, const QList<QMessageBox::StandardButton> &answers,
                                      QStringList *messages)
    {
        // Unlike print, the answers are queued exactly as given with no trailing Ok, so the test
        // decides every reply in order.
        PrintRecorder recorder;
        DocPrinter printer;
        MessageBoxAnswerer answerer;
        for (const QMessageBox::StandardButton answer : answers)
            answerer.answer(answer);
        printMeetingRecord(printer, m_data.db(), m_cases, boxes);
        *messages = answerer.texts();
        return recorder.jobs();
    }
    QList<RecordedJob> next(MeetingPrintResult *result = nullptr, QMessageBox::StandardButton answer = QMessageBox::Yes)
    {
        // The continuation takes no boxes: it reads the rest from the current row of m_cases.
        return print(answer, result, [&](DocPrinter &p) { return printMeetingContinuation(p, m_data.db(), m_cases); });
    }
    QVariant storedRest()
    {
        // A separate recordset reads the column from the database, so the check does not depend on
        // what m_cases has cached.
        Recordset rs;
        rs.open(m_data.db(), QStringLiteral("SELECT qmbbzs From sgxxzb where sgbh=?"), {kCase});
        return rs.value(QStringLiteral("qmbbzs"));
    }
    void storeRest(const QVariant &rest)
    {
        m_data.db().execute(QStringLiteral("UPDATE sgxxzb SET qmbbzs=? where sgbh=?"), {rest, kCase});
        // The requery lets m_cases see the value written behind it; without it the continuation
        // would read the old rest.
        m_cases.requery();
    }
    Recordset &cases() { return m_cases; }
    CaseDatabase &data() { return m_data; }

private:
    // Each press gets its own recorder, printer and answerer, destroyed on return, so no queued
    // answer or recorded job carries over to the next press; the chosen answer goes to the first
    // message and an Ok follows for a second.
    template <typename Print>
    QList<RecordedJob> print(QMessageBox::StandardButton answer, MeetingPrintResult *result, Print &&run)
    {
        PrintRecorder recorder;
        DocPrinter printer;
        MessageBoxAnswerer answerer;
        answerer.answer(answer);
        answerer.answer(QMessageBox::Ok);
        const MeetingPrintResult r = run(printer);
        if (result)
            *result = r;
        return recorder.jobs();
    }
    CaseDatabase m_data;
    Recordset m_cases;
};

const RecordedPage &onlyPage(const QList<RecordedJob> &jobs)
{
    // Any job count other than one, or a job with other than one page, yields this empty page, so
    // the lookups below find nothing and the comparisons fail instead of indexing out of range.
    static const RecordedPage none;
    return jobs.size() == 1 && jobs[0].pages.size() == 1 ? jobs[0].pages[0] : none;
}

// The opinion rows of page 1 (at x 1300, from y 10110 on) or the rows of a
// continuation page (x 1400, between title and signature).
QStringList bodyRows(const QList<RecordedJob> &jobs, qreal x, qreal fromY, qreal toY)
{
    QStringList out;
    // x must match exactly: a text that starts off the column is not counted as a row.
    for (const PrintedText &t : onlyPage(jobs).texts)
        if (t.x == x && t.y >= fromY && t.y < toY)
            out << t.text;
    return out;
}

QStringList firstRows(const QList<RecordedJob> &jobs)
{
    // The high upper bound keeps rows below the ten ruled lines, which itemsPastTheLimit and
    // itemsAtThePaperEnd count.
    return bodyRows(jobs, 1300, 10110, 100000);
}

QStringList nextRows(const QList<RecordedJob> &jobs)
{
    // 2000 to 14000 leaves out the title at y 1750 and the signature text at 450 + 13700 = 14150.
    return bodyRows(jobs, 1400, 2000, 14000);
}

QString textAt(const QList<RecordedJob> &jobs, qreal x, qreal y)
{
    // Only the first text at exactly (x, y) is returned, as "family size[b] text", e.g. "宋体 13b
    // …"; the empty string means nothing stands there.
    for (const PrintedText &t : onlyPage(jobs).texts)
        if (t.x == x && t.y == y)
            return QStringLiteral("%1 %2%3 %4").arg(t.family).arg(t.size).arg(t.bold ? QStringLiteral("b") : QString()).arg(t.text);
    return QString();
}

} // namespace

class MeetingRecordDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void firstPage();
    void times_data();
    void times();
    void placeAndOfficers_data();
    void placeAndOfficers();
    void rowLimit_data();
    void rowLimit();
    void paragraphCutAtLimit();
    void itemsPastTheLimit();
    void itemsAtThePaperEnd_data();
    void itemsAtThePaperEnd();
    void continuationPresses();
    void emptyRest_data();
    void emptyRest();
    void nothingPrinted();
    void rendersToPdf();
};

void MeetingRecordDocumentTest::firstPage()
{
    RecordPrinting p;
    MeetingPrintResult r;
    const auto jobs = p.first(fullBoxes(), &r);
    // Three short opinion rows fit, so the page prints, its job ends and no rest is stored.
    QVERIFY(r.printed);
    QVERIFY(!r.restLeft);
    QVERIFY(jobs.value(0).ended);
    QVERIFY(p.storedRest().isNull());
    // Origin x41 without a row: -200, 0.
    QCOMPARE(textAt(jobs, 1700, 3100), QStringLiteral("宋体 13b 开 始 时 间 _________年______月______日______时______分"));
    QCOMPARE(textAt(jobs, 3600, 3060), QStringLiteral("仿宋_GB2312 15 2005"));
    // End time 10:40 puts its minute "40" at x 8100 on the end-time line, y 3500.
    QCOMPARE(textAt(jobs, 8100, 3500), QStringLiteral("仿宋_GB2312 15 40"));
    QCOMPARE(textAt(jobs, 3400, 4250), QStringLiteral("仿宋_GB2312 13 事故处理中队调解室"));
    QCOMPARE(textAt(jobs, 3400, 4700), QStringLiteral("仿宋_GB2312 13 王警官、赵警官"));
    // Person 2: 1350 below person 1, the name from the start of its blank;
    // the identity number in 宋体.
    QCOMPARE(textAt(jobs, 4850, 6520), QStringLiteral("仿宋_GB2312 13b 当事人2"));
    QCOMPARE(textAt(jobs, 3200, 6970), QStringLiteral("宋体 13b 410101197001010012"));
    QCOMPARE(textAt(jobs, 7600, 6970), QStringLiteral("仿宋_GB2312 13b 13800000002"));
    QCOMPARE(textAt(jobs, 3400, 7420), QStringLiteral("仿宋_GB2312 13b 城关镇2号"));
    QCOMPARE(textAt(jobs, 9100, 7870), QStringLiteral("仿宋_GB2312 13b 33"));
    // Items are trimmed (item1's outer blanks go) and indented by three blanks; the free text
    // follows on the third row.
    QCOMPARE(firstRows(jobs), (QStringList{QStringLiteral("   双方同意调解"), QStringLiteral("   李四赔偿张三医疗费"),
                                           QStringLiteral("   张三同意")}));
    // The third row stands at 10110 + 2 × 450.
    QCOMPARE(textAt(jobs, 1300, 10110 + 900), QStringLiteral("仿宋_GB2312 13b    张三同意"));
    const auto &lines = onlyPage(jobs).segments;
    // Ten ruled lines, 450 apart from y 10450: the last at 10450 + 9 × 450 = 14500.
    QCOMPARE(lines.size(), 10);
    for (int j = 0; j < 10; ++j) {
        QCOMPARE(lines[j].x1, 1300.0);
        QCOMPARE(lines[j].x2, 10100.0);
        QCOMPARE(lines[j].y1, 10450.0 + 450 * j);
    }
    // The title is centred on the page whatever the offsets.
    bool title = false;
    for (const PrintedText &t : onlyPage(jobs).texts)
        title |= t.text == kMeetingRecordTitle && t.y == 1750 && t.size == 20 && t.bold;
    QVERIFY(title);
}

void MeetingRecordDocumentTest::times_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    // Both 0:00 and 0:59 leave hour and minute blank, so a time before 1:00 loses its minutes as
    // well; from 1:00 both print.
    QTest::newRow("date only") << QTime(0, 0) << QString() << QString();
    QTest::newRow("0:59") << QTime(0, 59) << QString() << QString();
    QTest::newRow("1:00") << QTime(1, 0) << QStringLiteral("仿宋_GB2312 15 1") << QStringLiteral("仿宋_GB2312 15 0");
    QTest::newRow("9:05") << QTime(9, 5) << QStringLiteral("仿宋_GB2312 15 9") << QStringLiteral("仿宋_GB2312 15 5");
}

void MeetingRecordDocumentTest::times()
{
    QFETCH(QTime, time);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    RecordPrinting p;
    MeetingRecordPage b = fullBoxes();
    b.start = QDateTime(QDate(2005, 4, 9), time);
    const auto jobs = p.first(b);
    QCOMPARE(textAt(jobs, 7000, 3060), hour);
    QCOMPARE(textAt(jobs, 8100, 3060), minute);
    // The month (4) prints in every case: only hour and minute depend on the time.
    QCOMPARE(textAt(jobs, 5000, 3060), QStringLiteral("仿宋_GB2312 15 4"));
}

void MeetingRecordDocumentTest::placeAndOfficers_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("officer1");
    QTest::addColumn<QString>("officer2");
    QTest::addColumn<QString>("printedPlace");
    QTest::addColumn<QString>("printedOfficers");
    QTest::newRow("blanks give the unit") << QStringLiteral("   ") << QStringLiteral("王") << QString()
                                          << QStringLiteral("城关交警中队") << QStringLiteral("王");
    QTest::newRow("blanks around kept") << QStringLiteral(" 调解室 ") << QString() << QStringLiteral("赵")
                                        << QStringLiteral(" 调解室 ") << QStringLiteral("、赵");
}

void MeetingRecordDocumentTest::placeAndOfficers()
{
    QFETCH(QString, place);
    QFETCH(QString, officer1);
    QFETCH(QString, officer2);
    QFETCH(QString, printedPlace);
    QFETCH(QString, printedOfficers);
    // UnitName is global and is saved here so it can be put back.
    const QString unit = UnitName;
    UnitName = QStringLiteral("城关交警中队");
    RecordPrinting p;
    MeetingRecordPage b = fullBoxes();
    b.place = place;
    b.officer1 = officer1;
    b.officer2 = officer2;
    const auto jobs = p.first(b);
    // Restored right after printing, before any QCOMPARE can return early, so a failing check
    // leaves no changed unit name for later tests.
    UnitName = unit;
    QCOMPARE(textAt(jobs, 3400, 4250), QStringLiteral("仿宋_GB2312 13 ") + printedPlace);
    QCOMPARE(textAt(jobs, 3400, 4700), QStringLiteral("仿宋_GB2312 13 ") + printedOfficers);
}

void MeetingRecordDocumentTest::rowLimit_data()
{
    QTest::addColumn<QString>("freeText");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QVariant>("rest");
    // Blanks alone print no row.
    QTest::newRow("empty: no row") << QString() << 2 << QVariant();
    // 2 item rows + 8 paragraphs fill exactly ten rows, so nothing is stored.
    QTest::newRow("ends on the tenth row") << shortParagraphs(1, 8) << 10 << QVariant();
    // 2 item rows + paragraphs 1 to 8 fill the ten; paragraphs 9 and 10 are stored as the rest.
    QTest::newRow("paragraphs follow the tenth") << shortParagraphs(1, 10) << 10
                                                 << QVariant(shortParagraphs(9, 10));
    // The blank line's row shows nothing: nine texts, and the page is full.
    QTest::newRow("a blank line takes a row") << (shortParagraphs(1, 7) + kCrLf + kCrLf + shortParagraphs(8, 9)) << 9
                                              << QVariant(shortParagraphs(8, 9));
}

void MeetingRecordDocumentTest::rowLimit()
{
    QFETCH(QString, freeText);
    QFETCH(int, rows);
    QFETCH(QVariant, rest);
    RecordPrinting p;
    MeetingRecordPage b = fullBoxes();
    b.record.freeText = freeText;
    MeetingPrintResult r;
    const QStringList printed = firstRows(p.first(b, &r));
    QCOMPARE(printed.size(), rows);
    // Index 2 is always the first free-text row, after the two item rows.
    QCOMPARE(printed.value(2), freeText.isEmpty() ? QString() : QStringLiteral("   第1段"));
    QCOMPARE(p.storedRest(), rest);
    // restLeft is true exactly when a rest was stored.
    QCOMPARE(r.restLeft, !rest.isNull());
}

void MeetingRecordDocumentTest::paragraphCutAtLimit()
{
    RecordPrinting p;
    MeetingRecordPage b = fullBoxes();
    // A 15-character clause repeated 12 times: far longer than the one row left after 2 item rows
    // and 7 paragraphs.
    const QString tail = QStringLiteral("赔偿款项分期给付的具体安排如下").repeated(12);
    b.record.freeText = shortParagraphs(1, 7) + kCrLf + tail + kCrLf + QStringLiteral("末段");
    const QStringList printed = firstRows(p.first(b));
    QCOMPARE(printed.size(), 10);
    const QString rest = p.storedRest().toString();
    // The cut paragraph goes on first, then the next one on a row of its own.
    QVERIFY(rest.endsWith(kCrLf + QStringLiteral("末段")));
    const QString unprinted = rest.left(rest.size() - 4);
    QVERIFY(!unprinted.isEmpty());
    // The tenth row holds the tail's start with no indent, and row plus stored part give back the
    // tail with no character lost or doubled.
    QCOMPARE(printed.last() + unprinted, tail);

    MeetingPrintResult r;
    // The next press prints the rest and leaves nothing further.
    const QStringList next = nextRows(p.next(&r));
    QCOMPARE(next.last(), QStringLiteral("末段"));
    // The continuation rows rejoin into the unprinted part, and "末段" starts a row of its own.
    QCOMPARE(next.mid(0, next.size() - 1).join(QString()), unprinted);
    QVERIFY(!r.restLeft);
}

void MeetingRecordDocumentTest::itemsPastTheLimit()
{
    RecordPrinting p;
    MeetingRecordPage b = fullBoxes();
    // An 18-character clause repeated 20 times (360 characters) needs more rows than the ten ruled
    // ones.
    b.record.item1 = QStringLiteral("双方就医疗费误工费护理费交通费的数额").repeated(20);
    b.record.freeText = shortParagraphs(1, 2);
    MeetingPrintResult r;
    const QStringList printed = firstRows(p.first(b, &r));
    // More than 11 rows: item1 alone runs past the ruled ten.
    QVERIFY(printed.size() > 11);
    QCOMPARE(printed.mid(0, printed.size() - 2).join(QString()), QStringLiteral("   ") + b.record.item1);
    QCOMPARE(printed.last(), QStringLiteral("   第1段"));
    // The free text still gets exactly one row after the items; its second paragraph becomes the
    // rest.
    QCOMPARE(p.storedRest(), QVariant(QStringLiteral("第2段")));
    QVERIFY(r.restLeft);
}

void MeetingRecordDocumentTest::itemsAtThePaperEnd_data()
{
    QTest::addColumn<int>("repeats");    // of an 18-character clause in the first item
    QTest::addColumn<QMessageBox::StandardButton>("answer"); // to a question about it
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("printed");
    // 20 repeats run below the ruled rows but stay on the paper, so no question; 40 repeats pass
    // the paper end and ask.
    QTest::newRow("past the ruled rows, on the paper") << 20 << QMessageBox::Ok << false << true;
    QTest::newRow("past the paper: Yes prints what fits") << 40 << QMessageBox::Yes << true << true;
    QTest::newRow("past the paper: No prints nothing") << 40 << QMessageBox::No << true << false;
}

// An opinion item goes on below the ruled rows while the paper holds its
// rows and the free text's one row after them; one longer asks before it
// is cut, naming its box.
void MeetingRecordDocumentTest::itemsAtThePaperEnd()
{
    QFETCH(int, repeats);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, asked);
    QFETCH(bool, printed);
    RecordPrinting p;
    MeetingRecordPage b = fullBoxes();
    b.record.item1 = QStringLiteral("双方就医疗费误工费护理费交通费的数额").repeated(repeats);
    b.record.freeText = QStringLiteral("末段");
    QStringList messages;
    // The first Yes goes to the first message shown; the chosen answer is queued twice so it also
    // covers any further question.
    const auto jobs = p.firstAnswering(b, {QMessageBox::Yes, answer, answer}, &messages);
    QCOMPARE(messages.contains(QStringLiteral("《意见1）》太长，超出部分将不能打印，继续打印吗？")), asked);
    // A page counts as printed only when its job ended; after No there is either no job or one
    // that never ended.
    QCOMPARE(!jobs.isEmpty() && jobs[0].ended, printed);
    if (!printed)
        return;
    QCOMPARE(layoutFaults(jobs[0]), QString());
    // item1 is on the page whole exactly when no question was asked.
    QCOMPARE(missingText(jobs[0], QStringLiteral("   ") + b.record.item1).isEmpty(), !asked);
    const QStringList rows = firstRows(jobs);
    QCOMPARE(rows.last(), QStringLiteral("   末段"));
}

void MeetingRecordDocumentTest::continuationPresses()
{
    RecordPrinting p;
    // 45 one-row paragraphs behind two blanks; twenty rows per continuation page gives presses of
    // 20, 20 and 5 rows.
    p.storeRest(QStringLiteral("  ") + shortParagraphs(1, 45));
    const int expected[] = {20, 20, 5};
    for (int press = 0; press < 3; ++press) {
        MeetingPrintResult r;
        const auto jobs = p.next(&r);
        const QStringList rows = nextRows(jobs);
        QCOMPARE(rows.size(), expected[press]);
        // Press 0 starts at 第1段, press 1 at 第21段, press 2 at 第41段; the stored leading blanks never
        // print.
        QCOMPARE(rows.first(), QStringLiteral("第%1段").arg(press * 20 + 1));
        QCOMPARE(r.restLeft, press < 2);
        QCOMPARE(onlyPage(jobs).segments.size(), 20);
        // Every press rules 20 lines, however few rows it fills; the last at 450 + 2630 + 530 × 19
        // = 13150.
        QCOMPARE(onlyPage(jobs).segments.last().y1, 450.0 + 2630 + 530 * 19);
    }
    // The last rest stays stored: nothing here clears it.
    QCOMPARE(p.storedRest(), QVariant(shortParagraphs(41, 45)));
}

void MeetingRecordDocumentTest::emptyRest_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("null") << QVariant();
    QTest::newRow("blanks") << QVariant(QStringLiteral("   "));
}

void MeetingRecordDocumentTest::emptyRest()
{
    QFETCH(QVariant, stored);
    RecordPrinting p;
    // A null rest and one of blanks alone both count as no rest.
    p.storeRest(stored);
    MeetingPrintResult r;
    const auto jobs = p.next(&r);
    QVERIFY(r.printed);
    QVERIFY(!r.restLeft);
    QCOMPARE(onlyPage(jobs).segments.size(), 20);
    // The signature line stands at 450 + 13700 = 14150, below the last ruled line.
    QCOMPARE(textAt(jobs, 1400, 450 + 13700), QStringLiteral("仿宋_GB2312 13b 当事人（签字）："));
    bool title = false;
    for (const PrintedText &t : onlyPage(jobs).texts)
        title |= t.text == kMeetingContinuationTitle && t.y == 1750 && t.bold;
    QVERIFY(title);
    // With no rest the page still prints title, lines and signature, but no rows.
    QVERIFY(nextRows(jobs).isEmpty());
}

void MeetingRecordDocumentTest::nothingPrinted()
{
    RecordPrinting p;
    MeetingRecordPage b = fullBoxes();
    // Twelve paragraphs would leave a rest if printed, so a null rest afterwards shows that No
    // stores nothing.
    b.record.freeText = shortParagraphs(1, 12);
    MeetingPrintResult r;
    QVERIFY(p.first(b, &r, QMessageBox::No).isEmpty());
    QVERIFY(!r.printed);
    // A continuation refused with No opens no page either.
    QVERIFY(p.next(&r, QMessageBox::No).isEmpty());
    QVERIFY(!r.printed);
    QVERIFY(p.storedRest().isNull());
    // No current case row: no page at all, no open job.
    p.cases().moveLast();
    p.cases().moveNext();
    // Without a current row neither press may give a page: no job, or a job without pages, both
    // pass.
    for (const auto &jobs : {p.first(b, &r), p.next(&r)}) {
        QVERIFY(!r.printed);
        QVERIFY(jobs.isEmpty() || jobs[0].pages.isEmpty());
    }
    // Neither press stored a rest without a case row.
    QVERIFY(p.storedRest().isNull());
}

void MeetingRecordDocumentTest::rendersToPdf()
{
    // The PDF check needs pdftotext and is skipped when it is missing.
    if (!hasPdfTool())
        QSKIP("poppler-utils (pdftotext) not installed");
    RecordPrinting p;
    // The PDF is written below the case database folder, so each run has its own file.
    const QString text = printedPdfText(QDir(p.data().folder()).filePath(QStringLiteral("pdf")), [&] {
        DocPrinter printer;
        QVERIFY(printMeetingRecord(printer, p.data().db(), p.cases(), fullBoxes()).printed);
    });
    // Title, the joined officers, the third person, the opinion label and item2 must all survive
    // into the PDF text.
    for (const QString &expected :
         {kMeetingRecordTitle, QStringLiteral("王警官、赵警官"), QStringLiteral("当事人3"),
          QStringLiteral("各方意见及调解结果："), QStringLiteral("李四赔偿张三医疗费")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
}

TV_REGISTER_TEST(MeetingRecordDocumentTest)
#include "tst_meetingrecorddocument.moc"
