// The approval form: the officer's opinion (none without a penalty), the
// front's number line, cause size steps, accident time with and without
// hours, sex and address fallbacks, evidence rows by length; the back's
// opinion rows, officers and date; the offsets of c71 and c81.
#include "casefile/casefixture.h"
#include "common/msgboxhelper.h"
#include "common/pageframe.h"
#include "common/testregistry.h"
#include "docprint/docprinter.h"
#include "paperfixture.h"

#include <QTest>
#include "penaltydocs/approvalform.h"
#include "platform/clock.h"
#include "platform/recordset.h"
#include "platform/textmetrics.h"

using namespace tv;
using namespace tvtest;

namespace {

// Owns a CaseDatabase and one party row for case 202400001. The pairs give column names, which go
// into the SQL text, and values, which are bound. An odd trailing element is ignored by the loop
// bound. With no pairs the row has only sgbh. parties is declared after data, so it is destroyed
// first.
class PartyRow {
public:
    // Stored columns of the party (name/value pairs after sgbh).
    explicit PartyRow(const QVariantList &columns = {})
    {
        QString names = QStringLiteral("sgbh");
        QString marks = QStringLiteral("?");
        QVariantList values{QStringLiteral("202400001")};
        for (int i = 0; i + 1 < columns.size(); i += 2) {
            names += QLatin1Char(',') + columns.at(i).toString();
            marks += QStringLiteral(",?");
            values << columns.at(i + 1);
        }
        data.db().execute(QStringLiteral("INSERT INTO sgdsrb (%1) VALUES (%2)").arg(names, marks), values);
        // Every sgdsrb row is opened, and the recordset starts on the inserted party.
        parties.open(data.db(), QStringLiteral("SELECT * From sgdsrb"), {}, LockType::Optimistic);
    }
    CaseDatabase data;
    Recordset parties;
};

// Pre-answers Yes to the message box shown while printing, composes the texts and prints the
// front. If nothing was recorded, value(0) yields a default page, so checks fail rather than
// crash.
RecordedPage front(const PenaltyBoxes &b, const Recordset &parties)
{
    PrintRecorder recorder;
    DocPrinter printer;
    MessageBoxAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    Setpspb1(printer, composeApproval(b), b, parties);
    return recorder.jobs().value(0).pages.value(0);
}

// Like front, but prints the back with the given texts instead of composing them.
RecordedPage back(const ApprovalTexts &t, const PenaltyBoxes &b, const Recordset &parties)
{
    PrintRecorder recorder;
    DocPrinter printer;
    MessageBoxAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    Setpspb2(printer, t, b, parties);
    return recorder.jobs().value(0).pages.value(0);
}

// xb 0 prints as 女 on the front. dwdz and xzz print in separate boxes at different x.
const QVariantList kFullParty = {
    QStringLiteral("xm"), QStringLiteral("张三"), QStringLiteral("xb"), 0, QStringLiteral("mz"), QStringLiteral("汉"),
    QStringLiteral("csrq"), QStringLiteral("1990-01-01"), QStringLiteral("wh"), QStringLiteral("高中"),
    QStringLiteral("sfzh"), QStringLiteral("110101199001011234"), QStringLiteral("zjmc"), QStringLiteral("身份证"),
    QStringLiteral("dwdz"), QStringLiteral("城关镇东街5号"), QStringLiteral("xzz"), QStringLiteral("城关镇西街100号院"),
    QStringLiteral("gzdw"), QStringLiteral("某厂"), QStringLiteral("gg"), QStringLiteral("1111111")};

} // namespace

class ApprovalFormTest : public QObject {
    Q_OBJECT
private slots:
    // A fixed clock keeps date-dependent printing stable. cleanup resets it so that later tests
    // see real time.
    void init() { Clock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(10, 0))); }
    void cleanup() { Clock::reset(); }

    // Clause and item given as "0" and the cleared further parts leave only 第90条 in the opinion.
    // The cause is the violation label. An empty penalty gives an empty opinion, and an empty
    // label falls back to a fixed cause text.
    void opinionAndCause()
    {
        PenaltyBoxes b = fullPenaltyBoxes(1);
        b.article = QStringLiteral("90");
        b.clause = b.item = QStringLiteral("0");
        b.furtherClause.clear();
        b.furtherItem.clear();
        b.penalty = QStringLiteral("罚款200元");
        b.partyName = QStringLiteral("王某");
        ApprovalTexts t = composeApproval(b);
        QCOMPARE(t.officerOpinion, QStringLiteral("根据《道路交通安全法》第90条之规定，拟对王某罚款200元，请审批。"));
        QCOMPARE(t.cause, QStringLiteral("超速行驶"));
        b.penalty.clear();
        b.violationLabel.clear();
        t = composeApproval(b);
        QVERIFY(t.officerOpinion.isEmpty());
        QCOMPARE(t.cause, QStringLiteral("违反交通规则造成交通事故"));
    }

    void frontItems()
    {
        PartyRow row(kFullParty);
        PenaltyBoxes b = fullPenaltyBoxes(2);
        const RecordedPage page = front(b, row.parties);
        // The decision number 00017 and violation 2 make up the -2 suffix.
        QVERIFY(itemOf(page, QStringLiteral("公( 交 )行审字〔2024〕第00017-2号")));
        QCOMPARE(where(page, QStringLiteral("公( 交 )行受字〔2024〕第00001号")),
                 QStringLiteral("仿宋_GB2312 13 bold @4220,4030"));
        // The title is left-aligned with the underline printed below it.
        QCOMPARE(itemOf(page, QStringLiteral("公安行政处罚审批表"))->x, itemOf(page, QStringLiteral("__________"))->x);
        QCOMPARE(page.segments.size(), 30);
        QCOMPARE(where(page, QStringLiteral("女")), QStringLiteral("仿宋_GB2312 13 bold @7280,4630"));
        QCOMPARE(where(page, QStringLiteral("身份证 110101199001011234")), QStringLiteral("仿宋_GB2312 13 bold @6730,5780"));
        // xzz and dwdz start 300 apart in x.
        QCOMPARE(itemOf(page, QStringLiteral("城关镇西街100号院"))->x, 1820 + 3610);
        QCOMPARE(itemOf(page, QStringLiteral("城关镇东街5号"))->x, 1820 + 3910);
        QCOMPARE(itemOf(page, QStringLiteral("某厂"))->y, 1200 + 6280);
        QCOMPARE(itemOf(page, QStringLiteral("无"))->y, 1200 + 6980);
        // Accident 14:05: date and time rows at size 12.
        QCOMPARE(where(page, QStringLiteral("2004年1月31日")), QStringLiteral("仿宋_GB2312 12 bold @8430,3330"));
        QCOMPARE(where(page, QStringLiteral("14时05分")), QStringLiteral("仿宋_GB2312 12 bold @8730,3600"));
        // All seven flags: 62 characters in rows of 23, 25 and 14, save
        // that the third row would start with 「，」: the cut moves a
        // character back.
        QCOMPARE(textsAt(page, 1200 + 12230).value(0).size(), 23);
        // The second row has 24 characters, one short of 25, because the cut moved back a
        // character.
        QCOMPARE(textsAt(page, 1200 + 12580).value(0).size(), 24);
        QCOMPARE(textsAt(page, 1200 + 12930).value(0), QStringLiteral("论，勘验、检查笔录等证据证实。"));
    }

    // xb 5 still prints 女, and a row without xb prints 男. Missing columns print 无 in their boxes.
    // An accident at 00:00 prints the date alone, at size 13 and at 8330,3480 instead of the
    // size-12 rows. An empty gg prints no evidence row.
    void fallbacks()
    {
        PartyRow row({QStringLiteral("xm"), QStringLiteral("张三"), QStringLiteral("xb"), 5});
        PenaltyBoxes b = fullPenaltyBoxes(1);
        b.accidentTime = QDateTime(QDate(2004, 5, 3), QTime(0, 0));
        const RecordedPage page = front(b, row.parties);
        QVERIFY(itemOf(page, QStringLiteral("女")));
        QCOMPARE(textsAt(page, 1200 + 5180), QStringList{QStringLiteral("无")});
        QCOMPARE(textsAt(page, 1200 + 5760), QStringList{QStringLiteral("无")});
        QCOMPARE(textsAt(page, 1200 + 6280), QStringList{QStringLiteral("无")});
        QCOMPARE(where(page, QStringLiteral("2004年5月3日")), QStringLiteral("仿宋_GB2312 13 bold @8330,3480"));
        QCOMPARE(textsAt(page, 1200 + 12330), QStringList{});
        PartyRow missingSex({QStringLiteral("dwdz"), QStringLiteral("东街")});
        const RecordedPage other = front(b, missingSex.parties);
        QVERIFY(itemOf(other, QStringLiteral("男")));
        QCOMPARE(textsAt(other, 1200 + 5180), QStringList{QStringLiteral("东街")});
    }

    // Up to 11 characters print at 13 on one row. From 12 to 15 they print at 11 on one row, and
    // 16 splits at 11 into rows of 14 and 2.
    void causeSizes_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<qreal>>("sizes");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("11") << 11 << QList<qreal>{13} << QList<int>{11};
        QTest::newRow("12") << 12 << QList<qreal>{11} << QList<int>{12};
        QTest::newRow("15") << 15 << QList<qreal>{11} << QList<int>{15};
        QTest::newRow("16") << 16 << QList<qreal>{11, 11} << QList<int>{14, 2};
    }
    void causeSizes()
    {
        QFETCH(int, length);
        QFETCH(QList<qreal>, sizes);
        QFETCH(QList<int>, rows);
        PartyRow row;
        PenaltyBoxes b = fullPenaltyBoxes(1);
        // The label is filled with one character repeated length times.
        b.violationLabel = QString(length, QChar(0x4E1C));
        const RecordedPage page = front(b, row.parties);
        QList<qreal> seenSizes;
        QList<int> seenRows;
        for (const PrintedText &p : page.texts) {
            // Only cause rows start at this x, so the lists collect the cause alone.
            if (p.x == 1820 + 1710) {
                seenSizes << p.size;
                seenRows << int(p.text.size());
            }
        }
        QCOMPARE(seenSizes, sizes);
        QCOMPARE(seenRows, rows);
    }

    void evidenceRowsByLength()
    {
        // Flags whose sentence has 23, 24, 49 and 50 characters: one, two, two and three rows,
        // each ending inside the table's right rule (a second row of 26 steps down).
        const QList<std::pair<int, QList<int>>> cases = {
            {23, {1200 + 12330}}, {24, {1200 + 12330, 1200 + 12680}},
            {49, {1200 + 12330, 1200 + 12680}}, {50, {1200 + 12230, 1200 + 12580, 1200 + 12930}}};
        for (const auto &[length, ys] : cases) {
            QString gg;
            // Tries every seven-flag string, 1 to 127, and keeps the first whose sentence has the
            // wanted length. Flag k is bit k, so bits 1 gives "1000000". QVERIFY2 reports the
            // length if none fits.
            for (int bits = 1; bits < 128 && gg.isEmpty(); ++bits) {
                QString flags;
                for (int k = 0; k < 7; ++k)
                    flags += (bits >> k) & 1 ? QLatin1Char('1') : QLatin1Char('0');
                if (approvalEvidence(flags).size() == length)
                    gg = flags;
            }
            QVERIFY2(!gg.isEmpty(), qPrintable(QString::number(length)));
            PartyRow row({QStringLiteral("gg"), gg});
            const RecordedPage page = front(fullPenaltyBoxes(1), row.parties);
            QString printed;
            QList<int> seen;
            for (const PrintedText &p : page.texts) {
                // The band covers every evidence row height. Items at 1200+12280 are skipped, as
                // is any other font family.
                if (p.y >= 1200 + 12230 && p.y <= 1200 + 12930 && p.y != 1200 + 12280
                    && p.family == QStringLiteral("仿宋_GB2312")) {
                    seen << int(p.y);
                    printed += p.text;
                    QVERIFY2(p.x + lineWidthTwips(p.text, p.size) <= 1820 + 8400, qPrintable(p.text));
                }
            }
            QCOMPARE(seen, ys);
            // Joined back together, the rows equal the sentence, so the cut drops or repeats
            // nothing.
            QCOMPARE(printed, approvalEvidence(gg));
        }
        // Only the seventh flag set gives the shortest sentence. Empty flags give none.
        QCOMPARE(approvalEvidence(QStringLiteral("0000001")), QStringLiteral("以上事实有书证等证据证实。"));
        QVERIFY(approvalEvidence(QString()).isEmpty());
    }

    void backSide()
    {
        PartyRow row;
        // With the c81 margin set, the back's x positions are 100 more, as the first rule at
        // 100+1390 shows.
        row.data.setMargin(QStringLiteral("c81"), 10, 0);
        const PenaltyBoxes b = fullPenaltyBoxes(1);
        ApprovalTexts t;
        // Sixty characters take at least two rows at 450 apart. The first six characters are
        // blanks, so the opinion prints indented.
        t.officerOpinion = QString(60, QChar(0x4E1C));
        const RecordedPage page = back(t, b, row.parties);
        QCOMPARE(page.segments.size(), 8);
        QCOMPARE(page.segments.first().x1, 100 + 1390);
        QCOMPARE(page.segments.first().y1, 1800);
        // The opinion from (PrintOffsetX + 2600, 2270) down at 450.
        QList<PrintedText> opinion;
        for (const PrintedText &p : page.texts) {
            if (p.x == 100 + 2600 && p.family == QStringLiteral("仿宋_GB2312"))
                opinion << p;
        }
        QVERIFY(opinion.size() >= 2);
        QCOMPARE(opinion.first().y, 2270);
        QCOMPARE(opinion.at(1).y, 2270 + 450);
        QCOMPARE(QStringList({opinion.first().text, opinion.at(1).text}).join(QString()).left(6), QStringLiteral("      "));
        // The two officers print joined by two blanks.
        QCOMPARE(where(page, QStringLiteral("李警官  王警官")), QStringLiteral("仿宋_GB2312 15 bold @4500,4470"));
        QCOMPARE(where(page, QStringLiteral("2024")), QStringLiteral("宋体 15 bold @6900,4470"));
        QCOMPARE(where(page, QStringLiteral("领")), QStringLiteral("黑体 13 @1790,11800"));
        QCOMPARE(where(page, QStringLiteral("领导：")), QStringLiteral("宋体 13 bold @3190,13900"));
        // The unit's opinion arrives empty: its box prints no row of blanks.
        QCOMPARE(textsAt(page, 470 + 4900), QStringList());
    }

    // Answering No makes both calls return false. With the recordset moved past its only row, both
    // return false even after Yes. The recorder captures no job in either case.
    void nothingAfterNoOrWithoutParty()
    {
        PartyRow row;
        const PenaltyBoxes b = fullPenaltyBoxes(1);
        PrintRecorder recorder;
        DocPrinter printer;
        {
            MessageBoxAnswerer answerer;
            answerer.answer(QMessageBox::No);
            answerer.answer(QMessageBox::No);
            QVERIFY(!Setpspb1(printer, composeApproval(b), b, row.parties));
            QVERIFY(!Setpspb2(printer, composeApproval(b), b, row.parties));
        }
        row.parties.moveNext();
        MessageBoxAnswerer answerer;
        answerer.answer(QMessageBox::Yes);
        answerer.answer(QMessageBox::Yes);
        QVERIFY(!Setpspb1(printer, composeApproval(b), b, row.parties));
        QVERIFY(!Setpspb2(printer, composeApproval(b), b, row.parties));
        QVERIFY(recorder.jobs().isEmpty());
    }

    // A party column far longer than its box: each value stays left of its
    // box's rule (name, sex and birth date have rules of their own) and of
    // the table's right rule, and no character prints split.
    void longValuesStayInTheirBoxes_data()
    {
        // Adds one data row for each named party column, fetched below as box and pattern.
        addLongValueRows({"xm", "mz", "csrq", "wh", "sfzh", "gzdw", "dwdz", "xzz"});
    }
    void longValuesStayInTheirBoxes()
    {
        QFETCH(QString, box);
        QFETCH(int, pattern);
        // Each question to cut the value is answered Yes.
        tvtest::CutAgreement agreeToCuts;
        PartyRow row({box, longValue(pattern)});
        const RecordedPage page = front(fullPenaltyBoxes(1), row.parties);
        QVERIFY(!page.texts.isEmpty());
        // frameFaults returns its complaints as text, so an empty result passes and the message
        // shows them otherwise.
        QVERIFY2(frameFaults(page).isEmpty(), qPrintable(frameFaults(page)));
        // Each pair is a box's left x and the farthest its text may reach. Text starting at
        // 1820+3010 must end by 1820+4200.
        const QList<std::pair<qreal, qreal>> boxes = {{3010, 4200}, {5460, 5900}, {3410, 5350}};
        for (const PrintedText &t : page.texts)
            for (const auto &[x, right] : boxes)
                if (t.x == 1820 + x)
                    QVERIFY2(rightEnd(t) <= 1820 + right, qPrintable(t.text));
    }
};

TV_REGISTER_TEST(ApprovalFormTest)
#include "tst_approvalform.moc"
