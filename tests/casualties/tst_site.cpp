// Tab 勘查: loading (coded lists, the account from bzs or bzs1, the hint,
// the first phrase), the notes template, the save, the notes wrap with its
// rest, and the site record's pages with their true totals and the rest
// kept apart from the mediation record's.
#include "casefile/casestore.h"
#include "casualties/sitestore.h"
#include "casualties/sitetab.h"
#include "casualtyenv.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "platform/multilinetext.h"
#include "platform/recordingpage.h"

#include <QDateTimeEdit>
#include <QTest>

using namespace tv;
using namespace tvtest;

namespace {

// Case number of the single row that each fixture seeds and each tab reloads.
const QString kCase = QStringLiteral("202400001");
// Paragraph separator of the notes: wrapping splits on it, the template ends each item with it,
// and saving turns a bare "\n" into it (see the Text16 round trip).
const QString kCrLf = QStringLiteral("\r\n");

// Every character 200 twips wide: a first-page row holds 41 characters
// once a paragraph reaches 44, a continuation row 42.
qreal fixedWidth(const QString &s) { return 200.0 * s.size(); }

// Joins the paragraphs "第from行" … "第to行" (both ends included) with CRLF. Each paragraph is at most
// five characters, far below the 44 where fixedWidth starts cutting, so every paragraph fills
// exactly one row.
QString lines(int from, int to)
{
    QStringList l;
    for (int i = from; i <= to; ++i)
        l << QStringLiteral("第%1行").arg(i);
    return l.join(kCrLf);
}

// Index 4 is the same tab that open(4) and reenter(4) select.
SiteTab *tabOf(CasualtyWindow &cw) { return cw.window->tabAs<SiteTab>(4); }

QString textAt(const RecordedPage &page, qreal x, qreal y)
{
    for (const PrintedText &t : page.texts)
        if (qFuzzyCompare(t.x, x) && qFuzzyCompare(t.y, y))
            return t.text;
    return QStringLiteral("<none>");
}

// Presses a print button answering Yes; the one page it sent.
RecordedPage press(CasualtyWindow &cw, void (SiteTab::*button)())
{
    // The recorder and the answerer must exist before the click, or the job and the printer
    // question would escape them. A question left unasked only logs a warning; the page checks
    // then fail on their own.
    PrintRecorder recorder;
    MessageBoxAnswerer a;
    a.answer(QMessageBox::Yes);
    (tabOf(cw)->*button)();
    if (!a.allAnswered())
        qWarning("%s", qPrintable(a.failure()));
    const QList<RecordedJob> jobs = recorder.jobs();
    // Keeps only the first page of the first job, and a default-built page when nothing was sent.
    return jobs.isEmpty() || jobs.first().pages.isEmpty() ? RecordedPage{} : jobs.first().pages.first();
}

} // namespace

class SiteTest : public QObject {
    Q_OBJECT
private slots:
    // Traces siteAccountText. A bzs that is not blank comes back untouched, spaces included. A
    // blank bzs falls back to bzs1, and " 事实**依据**结论" yields the trimmed text before the first
    // "**", "事实". Text without "**" is used whole. The two star rows show an empty result when
    // "**" opens the text or follows one character.
    void account_data()
    {
        QTest::addColumn<QVariant>("bzs");
        QTest::addColumn<QVariant>("bzs1");
        QTest::addColumn<QString>("shown");
        QTest::newRow("bzs kept whole") << QVariant(QStringLiteral(" 简情 ")) << QVariant() << " 简情 ";
        QTest::newRow("facts of bzs1") << QVariant(QStringLiteral("   ")) << QVariant(QStringLiteral(" 事实**依据**结论"))
                                       << "事实";
        QTest::newRow("stars first") << QVariant() << QVariant(QStringLiteral("**依据")) << "";
        QTest::newRow("stars second") << QVariant() << QVariant(QStringLiteral("a**依据")) << "";
        QTest::newRow("no stars") << QVariant() << QVariant(QStringLiteral("全部事实")) << "全部事实";
        // An empty bzs together with an all-space bzs1 gives the hint rather than an empty
        // account.
        QTest::newRow("hint") << QVariant(QString()) << QVariant(QStringLiteral("  ")) << kAccountHint;
    }
    void account()
    {
        QFETCH(QVariant, bzs);
        QFETCH(QVariant, bzs1);
        QFETCH(QString, shown);
        QCOMPARE(siteAccountText(bzs, bzs1), shown);
    }

    // With fixedWidth and kFirstNotesPage, a page holds 12 rows. Paragraphs are trimmed, and one
    // of 100 characters cuts into 41 + 41 + 18. One of 43 characters stays whole because cutting
    // starts at 44. An empty paragraph keeps an empty row. rest holds whatever did not fit, and
    // full is true only when rest is not empty.
    void notesWrap_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<bool>("full");
        const QString hundred(100, QLatin1Char('x'));
        QTest::newRow("one row") << QStringLiteral("  短记录  ") << QStringList{QStringLiteral("短记录")} << "" << false;
        QTest::newRow("cut rows") << hundred
                                  << QStringList{hundred.left(41), hundred.mid(41, 41), hundred.mid(82)} << "" << false;
        QTest::newRow("narrower than threshold") << QString(43, QLatin1Char('y'))
                                                 << QStringList{QString(43, QLatin1Char('y'))} << "" << false;
        QTest::newRow("empty line: an empty row") << QStringLiteral("甲\r\n\r\n乙")
                                                  << QStringList{QStringLiteral("甲"), QString(), QStringLiteral("乙")} << "" << false;
        QTest::newRow("exactly full") << lines(1, 12) << lines(1, 12).split(kCrLf) << "" << false;
        // Thirteen one-row paragraphs: the 13th is the first that finds no row, so it alone
        // becomes rest.
        QTest::newRow("one over") << lines(1, 13) << lines(1, 12).split(kCrLf) << lines(13, 13) << true;
        QStringList cut = lines(1, 11).split(kCrLf);
        // Eleven rows plus the first 41 x's fill the page. rest starts with the remaining 59 x's,
        // then keeps the CRLF and "尾" that followed.
        cut << hundred.left(41);
        QTest::newRow("cut paragraph") << lines(1, 11) + kCrLf + hundred + kCrLf + QStringLiteral("尾")
                                       << cut << hundred.mid(41) + kCrLf + QStringLiteral("尾") << true;
        // Line breaks left after a full page carry no text, so nothing is left and full stays
        // false.
        QTest::newRow("full then line breaks: nothing left") << lines(1, 12) + kCrLf + kCrLf
                                                             << lines(1, 12).split(kCrLf) << "" << false;
        // Once text follows, the empty line before it is kept as rest's leading CRLF.
        QTest::newRow("full, an empty line, more") << lines(1, 12) + kCrLf + kCrLf + QStringLiteral("尾")
                                                   << lines(1, 12).split(kCrLf) << kCrLf + QStringLiteral("尾") << true;
    }
    void notesWrap()
    {
        QFETCH(QString, notes);
        QFETCH(QStringList, rows);
        QFETCH(QString, rest);
        QFETCH(bool, full);
        const NotesPage page = wrapNotes(notes, kFirstNotesPage, fixedWidth);
        QCOMPARE(page.rows, rows);
        QCOMPARE(page.rest, rest);
        QCOMPARE(page.full, full);
    }

    // A continuation page holds 22 rows. Empty or all-space text needs no page, yet a lone CRLF
    // counts as one. For 67 lines, 22 × 3 = 66 leaves one line over, so 4 pages.
    void continuationCount()
    {
        QCOMPARE(continuationPages(QString(), fixedWidth), 0);
        QCOMPARE(continuationPages(QStringLiteral("   "), fixedWidth), 0);
        QCOMPARE(continuationPages(kCrLf, fixedWidth), 1);
        QCOMPARE(continuationPages(lines(1, 22), fixedWidth), 1);
        QCOMPARE(continuationPages(lines(1, 23), fixedWidth), 2);
        QCOMPARE(continuationPages(lines(1, 67), fixedWidth), 4);
    }

    // The first phrase is prefixed with "该现场为". The empty camera operator leaves "②现场摄像人：" bare,
    // and item ④ stays empty, with every item ending in CRLF.
    void templateLines()
    {
        QCOMPARE(siteNotesTemplate(QStringLiteral("原始现场"), QString(), QStringLiteral("现场无散落物")),
                 QStringLiteral("①该现场为原始现场\r\n②现场摄像人：\r\n③现场无散落物\r\n④\r\n"));
    }

    // Entering the tab fills it from the case row with its defaults; the
    // template uses the first phrase chosen by loading; 保存 writes the row
    // back, never the hint.
    void loadTemplateAndSave()
    {
        CaseEnv env;
        // Column/value pairs for the case row: road code 10, weather code 12, investigator, and
        // accident time.
        env.addCase(kCase, {QStringLiteral("lmqk"), 10, QStringLiteral("tq"), 12, QStringLiteral("kcr"),
                            QStringLiteral("张警官"), QStringLiteral("sgsj"), QStringLiteral("2024-03-01 08:30:00")});
        // Coded phrases for the lists filled from km 177 and km 176.
        env.db().execute(QStringLiteral("INSERT INTO dworwadc (km, txt) VALUES (177, '现场无散落物'), (176, '原始现场')"));
        CasualtyWindow cw(env);
        Frmvxlmcl &w = cw.open(4);
        QCOMPARE(w.titleCaption(), kSiteTitle);
        QCOMPARE(cw.combo("Combo7", 2)->currentText(), QStringLiteral("路障"));
        QCOMPARE(cw.combo("Combo7", 0)->currentIndex(), -1);   // code 12 is no weather
        QCOMPARE(cw.combo("Combo7", 173)->currentText(), QStringLiteral("张警官"));
        QCOMPARE(w.control<QDateTimeEdit>(QStringLiteral("DTPicker6"), 0)->dateTime(),
                 QDateTime(QDate(2024, 3, 1), QTime(8, 30)));
        // This date does not come from the case row. Saving writes it to kcsj1.
        QCOMPARE(w.control<QDateTimeEdit>(QStringLiteral("DTPicker6"), 2)->dateTime(),
                 QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
        QCOMPARE(storedTextOf(cw.named("Text18")), kAccountHint);
        QCOMPARE(cw.combo("Combo7", 177)->currentText(), QStringLiteral("现场无散落物"));
        // The continuation button stays disabled until a print leaves a rest.
        QVERIFY(!cw.named("SSCommand42")->isEnabled());

        cw.combo("Combo7", 176)->setCurrentIndex(1);
        // All-space notes count as empty, so the click fills in the template. The next click, on
        // notes that are not blank, only turns "\n" into CRLF and keeps the outer spaces.
        setStoredText(cw.named("Text16"), QStringLiteral("   "));
        tabOf(cw)->SSCommand32_Click();
        QCOMPARE(storedTextOf(cw.named("Text16")),
                 QStringLiteral("①该现场为原始现场\r\n②现场摄像人：\r\n③现场无散落物\r\n④\r\n"));
        setStoredText(cw.named("Text16"), QStringLiteral("  已有记录\n第二行  "));
        tabOf(cw)->SSCommand32_Click();
        QCOMPARE(storedTextOf(cw.named("Text16")), QStringLiteral("  已有记录\r\n第二行  "));

        // Weather index 3 is saved as code 4, as the query below shows.
        cw.combo("Combo7", 0)->setCurrentIndex(3);
        // The apostrophe checks that the place survives quoting on save.
        cw.named<QLineEdit>("Text17")->setText(QStringLiteral("城关镇'东街"));
        tabOf(cw)->SSCommand33_Click();
        // Columns are joined with '|', and a NULL shows as '-'. bzs comes back as an empty string,
        // neither NULL nor the hint.
        QCOMPARE(env.text(QStringLiteral("SELECT tq||'|'||lmqk||'|'||ifnull(lmlx,'-')||'|'||sgdd||'|'||ifnull(bzs,'-')||'|'||bzs3 FROM sgxxzb")),
                 QStringLiteral("4|10|-|城关镇'东街||  已有记录\r\n第二行  "));
        QCOMPARE(env.text(QStringLiteral("SELECT kcsj1 FROM sgxxzb")), QStringLiteral("2024-03-15 10:30:00"));

        // The account is trimmed when saved and shown as saved after re-entry.
        setStoredText(cw.named("Text18"), QStringLiteral("  车辆相撞  "));
        tabOf(cw)->SSCommand33_Click();
        QCOMPARE(env.text(QStringLiteral("SELECT bzs FROM sgxxzb")), QStringLiteral("车辆相撞"));
        cw.reenter(4);
        QCOMPARE(storedTextOf(cw.named("Text18")), QStringLiteral("车辆相撞"));
    }

    // 打印 and 补充打印 over 12 + 22 + 1 rows: every page numbered with the
    // true total 3, the rest stored in the site record's own column, the
    // mediation record's rest untouched.
    void recordPagesAndRest()
    {
        CaseEnv env;
        // 35 notes lines split into 12 on the first page, 22 on one continuation page and 1 on a
        // second, so the total is 3.
        env.addCase(kCase, {QStringLiteral("bzs3"), lines(1, 35), QStringLiteral("qmbbzs"),
                            QStringLiteral("调解记录余下部分"), QStringLiteral("kcr"), QStringLiteral("张"),
                            QStringLiteral("kcr1"), QStringLiteral("李")});
        CasualtyWindow cw(env);
        cw.open(4);
        const RecordedPage first = press(cw, &SiteTab::SSCommand34_Click);
        // Origin of s21 without offsets: (-100, 500).
        QCOMPARE(textAt(first, 3100, 14200), QStringLiteral("3"));
        QCOMPARE(textAt(first, 9300, 14200), QStringLiteral("1"));
        QCOMPARE(textAt(first, 1700, 7550), QStringLiteral("第1行"));
        QCOMPARE(textAt(first, 1700, 7550 + 450 * 11), QStringLiteral("第12行"));
        // Both investigators print joined by "、".
        QCOMPARE(textAt(first, 4400, 5300), QStringLiteral("张、李"));
        QCOMPARE(first.segments.size(), 25);
        QCOMPARE(env.text(QStringLiteral("SELECT kcqmbbzs FROM sgxxzb")), lines(13, 35));
        QCOMPARE(env.text(QStringLiteral("SELECT qmbbzs FROM sgxxzb")), QStringLiteral("调解记录余下部分"));
        QVERIFY(cw.named("SSCommand42")->isEnabled());

        const RecordedPage second = press(cw, &SiteTab::SSCommand42_Click);
        QCOMPARE(textAt(second, 2250, 14050), QStringLiteral("3"));
        QCOMPARE(textAt(second, 8800, 14050), QStringLiteral("2"));
        QCOMPARE(textAt(second, 1700, 2950), QStringLiteral("第13行"));
        QCOMPARE(second.segments.size(), 28);
        QCOMPARE(env.text(QStringLiteral("SELECT kcqmbbzs FROM sgxxzb")), lines(35, 35));
        QVERIFY(cw.named("SSCommand42")->isEnabled());

        // The last page disables the button but leaves the stored rest as it was.
        const RecordedPage third = press(cw, &SiteTab::SSCommand42_Click);
        QCOMPARE(textAt(third, 2250, 14050), QStringLiteral("3"));
        QCOMPARE(textAt(third, 8800, 14050), QStringLiteral("3"));
        QCOMPARE(textAt(third, 1700, 2950), QStringLiteral("第35行"));
        QVERIFY(!cw.named("SSCommand42")->isEnabled());
        QCOMPARE(env.text(QStringLiteral("SELECT kcqmbbzs FROM sgxxzb")), lines(35, 35));

        // Printing again starts afresh and short notes leave nothing.
        cw.reenter(4);
        setStoredText(cw.named("Text16"), QStringLiteral("一行"));
        tabOf(cw)->SSCommand33_Click();
        // After re-entry the count restarts: one line gives a total of 1, and the rest is stored
        // empty rather than left NULL.
        const RecordedPage again = press(cw, &SiteTab::SSCommand34_Click);
        QCOMPARE(textAt(again, 3100, 14200), QStringLiteral("1"));
        QCOMPARE(env.text(QStringLiteral("SELECT kcqmbbzs FROM sgxxzb")), QString());
        QVERIFY(!cw.named("SSCommand42")->isEnabled());
        QCOMPARE(env.text(QStringLiteral("SELECT qmbbzs FROM sgxxzb")), QStringLiteral("调解记录余下部分"));
    }

    // No to the printer question: nothing printed, nothing stored.
    void noPrintsNothing()
    {
        CaseEnv env;
        env.addCase(kCase, {QStringLiteral("bzs3"), lines(1, 20)});
        CasualtyWindow cw(env);
        cw.open(4);
        // Answering No sends no job, and kcqmbbzs keeps its NULL, which env.text reports as
        // "<null>".
        PrintRecorder recorder;
        MessageBoxAnswerer a;
        a.answer(QMessageBox::No);
        tabOf(cw)->SSCommand34_Click();
        QVERIFY(recorder.jobs().isEmpty());
        QCOMPARE(env.text(QStringLiteral("SELECT kcqmbbzs FROM sgxxzb")), QStringLiteral("<null>"));
    }
};

TV_REGISTER_TEST(SiteTest)
#include "tst_site.moc"
