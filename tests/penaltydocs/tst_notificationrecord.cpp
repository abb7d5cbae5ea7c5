// The notification record: its basis rule (article -2, untrimmed second and
// third violations), the hearing rule at its threshold, the penalty row's
// size by length, the body's size steps and wrapped rows, the offsets of
// c61, and nothing printed after No or without a party row.
#include "casefile/casefixture.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "docprint/docprinter.h"
#include "paperfixture.h"
#include "shell/appstate.h"

#include <QTest>
#include "penaltydocs/notificationrecord.h"
#include "platform/recordset.h"

using namespace tv;
using namespace tvtest;

namespace {

// One stored party whose evidence flags are gg.
class PartyRow {
public:
    // Inserts one sgdsrb row for case 202400001 with party 张三 and the given gg bound as a query
    // parameter, then opens parties over every row of sgdsrb with optimistic locking; the default
    // gg is the same "1000001" the notice tests compose with.
    explicit PartyRow(const QVariant &gg = QStringLiteral("1000001"))
    {
        data.db().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, gg) VALUES ('202400001', '张三', ?)"), {gg});
        parties.open(data.db(), QStringLiteral("SELECT * From sgdsrb"), {}, LockType::Optimistic);
    }
    // Declared before parties, so parties is destroyed first and never outlives the database it
    // was opened on.
    CaseDatabase data;
    Recordset parties;
};

// Prints one notice through Setpgzs with every message box answered by answer and returns the jobs
// the recorder captured; the default Yes lets the print go ahead, while No is how a test checks
// that nothing is printed.
QList<RecordedJob> printNotice(const NoticeTexts &t, const PenaltyBoxes &b, const Recordset &parties,
                               QMessageBox::StandardButton answer = QMessageBox::Yes)
{
    PrintRecorder recorder;
    DocPrinter printer;
    MessageBoxAnswerer answerer;
    answerer.answer(answer);
    Setpgzs(printer, t, b, parties);
    return recorder.jobs();
}

} // namespace

class NotificationRecordTest : public QObject {
    Q_OBJECT
private slots:
    void basisAndBody()
    {
        PenaltyBoxes b = fullPenaltyBoxes(1);
        b.article = QStringLiteral("-2");
        // With article "-2" the first violation's basis leaves the article out and names only its
        // clauses, while the third violation keeps "第-2条" as written.
        QCOMPARE(legalBasis(b, ArticleRule::Notice), QStringLiteral("根据《道路交通安全法》第1款和第2款第3项"));
        b = fullPenaltyBoxes(3);
        b.article = QStringLiteral("-2");
        QCOMPARE(legalBasis(b, ArticleRule::Notice), QStringLiteral("根据《道路交通安全法》第-2条"));
        b = fullPenaltyBoxes(2);
        b.article = QStringLiteral("90 ");
        // The trailing space of "90 " survives into the basis, and the gg given here adds the
        // evidence sentence naming 书证 and 被害人陈述 between the facts and the basis.
        const NoticeTexts t = composeNotice(b, QStringLiteral("1000001"));
        QCOMPARE(t.body, QStringLiteral("    你") + b.facts + QStringLiteral("以上事实有书证，被害人陈述等证据证实。")
                             + QStringLiteral("根据《道路交通安全法》第90 条第 2款之规定"));
        b.penalty.clear();
        // With no penalty and no gg the body is only the indent, "你" and the facts, with neither
        // an evidence nor a basis sentence.
        const NoticeTexts bare = composeNotice(b, {});
        QCOMPARE(bare.body, QStringLiteral("    你") + b.facts);
        QVERIFY(bare.penalty.isEmpty());
        QCOMPARE(bare.hearingFlag, 1); // the fine of 2000 still gives the hearing
    }

    void hearingRule()
    {
        // 2000 is the threshold: 2000 gives the hearing and 1999.5 does not, a revocation gives it
        // with a zero fine, and empty boxes give none.
        QCOMPARE(hearingFlag(QStringLiteral("罚款2000元"), QStringLiteral("2000")), 1);
        QCOMPARE(hearingFlag(QStringLiteral("罚款1999.5元"), QStringLiteral("1999.5")), 0);
        QCOMPARE(hearingFlag(QStringLiteral("吊销驾驶证"), QStringLiteral("0")), 1);
        QCOMPARE(hearingFlag(QString(), QString()), 0);
        // The fine box as the amount it shows, however it is grouped.
        QCOMPARE(hearingFlag(QStringLiteral("罚款2 000元"), QStringLiteral("2 000")), 1);
        QCOMPARE(hearingFlag(QStringLiteral("罚款2,000元"), QStringLiteral("2,000")), 1);
        QCOMPARE(hearingFlag(QStringLiteral("罚款２０００元"), QStringLiteral("２０００")), 1);
    }

    void hearingRowsAndPenaltySize()
    {
        PartyRow row;
        PenaltyBoxes b = fullPenaltyBoxes(2);
        NoticeTexts t = composeNotice(b, {});
        // The penalty is replaced after composing, so its length alone decides the size: 14
        // characters print at 15 points and 15 characters at 12.
        t.penalty = QString(14, QChar(0x4E1C));
        // The hearing is asked for at the office's own county bureau.
        CountyName = QStringLiteral("示例县");
        // value(0) yields an empty job and page when nothing is printed, so the lookups fail their
        // assertions instead of indexing out of range.
        RecordedPage page = printNotice(t, b, row.parties).value(0).pages.value(0);
        const std::optional<PrintedText> penalty = itemOf(page, t.penalty);
        QVERIFY(penalty);
        QCOMPARE(penalty->size, 15);
        // Stepping down from 15 to 12 points also moves the penalty 30 lower, from 1750 + 7110 to
        // 1750 + 7140.
        QCOMPARE(penalty->y, 1750 + 7110);
        QCOMPARE(where(page, QStringLiteral("示例县公安局")), QStringLiteral("仿宋_GB2312 15 bold @2390,10750"));
        t.penalty = QString(15, QChar(0x4E1C));
        page = printNotice(t, b, row.parties).value(0).pages.value(0);
        QCOMPARE(itemOf(page, t.penalty)->size, 12);
        QCOMPARE(itemOf(page, t.penalty)->y, 1750 + 7140);
        // A zero hearing flag drops both the penalty row and the bureau's name from the page.
        t.hearingFlag = 0;
        page = printNotice(t, b, row.parties).value(0).pages.value(0);
        QVERIFY(!itemOf(page, t.penalty));
        QVERIFY(!itemOf(page, QStringLiteral("示例县公安局")));
        CountyName.clear();
    }

    void bodySizes()
    {
        // Each pair is a body length and its expected size and pitch at the boundaries: below 180
        // is 14 points on 330, 180 to 209 is 13 on 300, and 210 and up is 12 on 250.
        const QList<std::pair<int, BodyStep>> cases = {
            {179, {14, 330}}, {180, {13, 300}}, {209, {13, 300}}, {210, {12, 250}}};
        for (const auto &[length, step] : cases)
            QCOMPARE(noticeBodyStep(length), step);
    }

    void bodyRows()
    {
        PartyRow row;
        // The expected positions below add 100 to x and 200 to y over the plain sums, matching the
        // c61 margins of 10 and 20 set here.
        row.data.setMargin(QStringLiteral("c61"), 10, 20);
        const PenaltyBoxes b = fullPenaltyBoxes(1);
        NoticeTexts t;
        // The body is 4 + 1 + 60 + 4 + 10 = 79 characters, under 180, so it prints at 14 points on
        // a pitch of 330; the doubled line break leaves an empty paragraph.
        t.body = QStringLiteral("    你") + QString(60, QChar(0x4E1C)) + QStringLiteral("\r\n\r\n")
                 + QString(10, QChar(0x897F));
        const RecordedPage page = printNotice(t, b, row.parties).value(0).pages.value(0);
        QList<PrintedText> body;
        for (const PrintedText &p : page.texts) {
            // Body rows are picked out by their shared left edge, so the other texts on the page
            // are ignored.
            if (p.x == 100 + 2110 - 370)
                body << p;
        }
        QVERIFY(body.size() >= 3);
        QCOMPARE(body.first().y, 200 + 1750 + 4720);
        QCOMPARE(body.first().size, 14);
        QVERIFY(body.first().text.startsWith(QStringLiteral("    你")));
        // Each row follows at the pitch; the empty paragraph takes a row of its own.
        for (int i = 1; i + 1 < body.size(); ++i)
            QCOMPARE(body.at(i).y, body.at(i - 1).y + 330);
        // The last row sits two pitches below the one before it because the empty paragraph
        // between them takes a row.
        QCOMPARE(body.last().y, body.at(body.size() - 2).y + 2 * 330);
        QCOMPARE(body.last().text, QString(10, QChar(0x897F)));
        QCOMPARE(where(page, QStringLiteral("张三")), QStringLiteral("仿宋_GB2312 15 bold @3290,4400"));
        QCOMPARE(page.segments.size(), 4);
    }

    void nothingAfterNoOrWithoutParty()
    {
        PartyRow row;
        const PenaltyBoxes b = fullPenaltyBoxes(1);
        const NoticeTexts t = composeNotice(b, {});
        // Answering No to the message box prints nothing.
        QVERIFY(printNotice(t, b, row.parties, QMessageBox::No).isEmpty());
        // Moving past the last row leaves no current party, and then nothing is printed even when
        // the answer is Yes.
        row.parties.moveLast();
        row.parties.moveNext();
        QVERIFY(printNotice(t, b, row.parties).isEmpty());
    }
};

TV_REGISTER_TEST(NotificationRecordTest)
#include "tst_notificationrecord.moc"
