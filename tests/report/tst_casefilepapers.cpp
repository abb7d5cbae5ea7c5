// The case-file papers: the reading sheet's items, place size rule, number
// and time forms; the photo cover's time parts and guard; the case-file
// cover's time and place rules, Null officers and guard; the buttons of tab
// 记录 reading the case window's boxes, and the catalogue hand-over.
#include "casefile/casefixture.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "docprint/docprinter.h"
#include "platform/recordset.h"
#include "report/casefilepapers.h"
#include "report/casefilepaperspart.h"
#include "report/frmsgml.h"
#include "reportenv.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>

using namespace tv;
using namespace tvtest;

namespace {

// Builds the recorder and the answerer before running print, so every job and message box raised
// inside the call is caught. It returns the jobs collected while both still exist. The single
// queued answer defaults to Yes, which every paper here needs before it prints.
QList<RecordedJob> answered(const std::function<void()> &print,
                            QMessageBox::StandardButton answer = QMessageBox::Yes)
{
    PrintRecorder recorder;
    MessageBoxAnswerer a;
    a.answer(answer);
    print();
    return recorder.jobs();
}

// The year box (2007) differs from the year in the case number (2006). readingSheet expects
// 200700042, the year box followed by the number's last five digits, so the printed number is
// built from both boxes. The empty second officer still leaves two spaces after the officer's
// name.
ReadingSheetBoxes sheetBoxes()
{
    ReadingSheetBoxes b;
    b.caseYear = QStringLiteral("2007");
    b.caseNumber = QStringLiteral("200600042");
    b.accidentTime = QDateTime(QDate(2007, 1, 5), QTime(8, 5));
    b.place = QStringLiteral("城关镇东街");
    b.officer = QStringLiteral("李承办");
    b.secondOfficer = QString();
    return b;
}

} // namespace

class CaseFilePapersTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CaseDatabase> m_db;
private slots:
    // Each test starts on a new CaseDatabase, so rows inserted by one test never reach the next.
    void init() { m_db = std::make_unique<CaseDatabase>(); }
    void cleanup() { m_db.reset(); }

    void readingSheet()
    {
        DocPrinter printer;
        const auto jobs = answered([&] { printReadingSheet(printer, sheetBoxes()); });
        QCOMPARE(jobs.size(), 1);
        // Only the first page of the single job is checked; all the sheet's texts and rules are on
        // it.
        const RecordedPage &page = jobs.first().pages.first();
        const QStringList t = describeTexts(page);
        // Origin -150, 1430; the title centred on OriginX + 5900.
        QCOMPARE(t.first(), QStringLiteral("黑体 20b @%1,1780 交通事故案卷阅卷处理单").arg(-150 + 5900 - 11 * 200));
        QVERIFY(t.contains(QStringLiteral("仿宋_GB2312 15b @2550,4180 200700042")));
        QVERIFY(t.contains(QStringLiteral("仿宋_GB2312 15b @6650,3460 2007年1月5日08时05分")));
        QVERIFY(t.contains(QStringLiteral("仿宋_GB2312 15b @6650,4200 城关镇东街")));
        QVERIFY(t.contains(QStringLiteral("仿宋_GB2312 15b @6650,4950 李承办  ")));
        QVERIFY(t.contains(QStringLiteral("黑体 14 @1550,12630 见")));
        // The sheet has 15 rules. The last is the vertical rule at x 6450 that runs from y 3230 to
        // 5480 beside the time, place and officer values.
        QCOMPARE(page.segments.size(), 15);
        QCOMPARE(describe(page.segments.at(14)), QStringLiteral("6450,3230-6450,5480"));
    }

    // Row names count a Chinese character as two units and a Latin one as one. Up to 22 units the
    // place keeps 15 points at y 4200. At 23 or 24 units it drops to 12 points and moves to y
    // 4180.
    void readingSheetPlaceSize_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("printed");
        QTest::newRow("22 units") << han(11) << QStringLiteral("仿宋_GB2312 15b @6650,4200 ");
        QTest::newRow("24 units") << han(12) << QStringLiteral("仿宋_GB2312 12b @6650,4180 ");
        QTest::newRow("23 Latin") << QString(23, QLatin1Char('a')) << QStringLiteral("仿宋_GB2312 12b @6650,4180 ");
    }
    void readingSheetPlaceSize()
    {
        QFETCH(QString, place);
        QFETCH(QString, printed);
        ReadingSheetBoxes b = sheetBoxes();
        b.place = place;
        DocPrinter printer;
        const QStringList t = describeTexts(answered([&] { printReadingSheet(printer, b); }).first().pages.first());
        // Each expected prefix ends in a space, so appending the place gives the whole described
        // text.
        QVERIFY(t.contains(printed + place));
        // The officer line is checked again to show that the smaller size applies to the place
        // alone.
        QVERIFY(t.contains(QStringLiteral("仿宋_GB2312 15b @6650,4950 李承办  ")));
    }

    void photoCover()
    {
        // The NULL in sxr shows that an empty column does not stop the cover from printing.
        m_db->db().execute(QStringLiteral("insert into sgxxzb (sgbh, sgdd, sxr) values ('200700001', '东街', NULL)"));
        Recordset cases;
        cases.open(m_db->db(), QStringLiteral("select * from sgxxzb"));
        // The first time fills the row at y 5800, the second the row at y 11520. The tab test
        // feeds the second from kcsj1.
        PhotoCoverBoxes b{QDateTime(QDate(2007, 1, 5), QTime(8, 5)), QDateTime(QDate(2007, 2, 6), QTime(0, 0))};
        DocPrinter printer;
        const QStringList t = describeTexts(answered([&] { printPhotoCover(printer, b, cases); }).first().pages.first());
        QCOMPARE(t.first(), QStringLiteral("黑体 28b @2000,3200       交 通 事 故 照 片"));
        // The first 15 texts are the form's own words; the case values follow them. Time parts
        // print without zero padding: 08:05 gives 8 and 5, and 00:00 gives 0 and 0.
        const QStringList values = t.mid(15);
        QCOMPARE(values, (QStringList{
            QStringLiteral("宋体 15b @4200,5800 2007"), QStringLiteral("宋体 15b @5300,5800 1"),
            QStringLiteral("宋体 15b @6100,5800 5"), QStringLiteral("宋体 15b @6850,5800 8"),
            QStringLiteral("宋体 15b @7700,5800 5"), QStringLiteral("宋体 15b @4500,7670 东街"),
            QStringLiteral("宋体 15b @4200,11520 2007"),
            QStringLiteral("宋体 15b @5300,11520 2"), QStringLiteral("宋体 15b @6100,11520 6"),
            QStringLiteral("宋体 15b @6850,11520 0"), QStringLiteral("宋体 15b @7700,11520 0")}));
        // Without a case row nothing comes out after Yes.
        cases.moveLast();
        // moveNext after moveLast leaves the recordset past its last row with no current record.
        // The cover then prints no job, even though the message is answered Yes.
        cases.moveNext();
        QVERIFY(answered([&] { printPhotoCover(printer, b, cases); }).isEmpty());
    }

    void caseFileCover_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QVariant>("place");
        QTest::addColumn<QStringList>("printed");
        // Widths: 320 twips a Chinese character, 160 any other, at 16 points.
        const auto centred = [](qreal c, qreal width, qreal y, const QString &text) {
            return QStringLiteral("宋体 16 @%1,%2 %3").arg(c - width / 2).arg(y).arg(text);
        };
        // At hour 0 the hour and minute parts are left out, even with 30 minutes. A 14-character
        // place fits one row at y 7650, centred on 6100.
        QTest::newRow("0:30, 14 characters")
            << QStringLiteral("2007-01-05 00:30:00") << QVariant(han(14))
            << QStringList{centred(6200, 17 * 160, 6450, QStringLiteral("2007   1    5    ")),
                           centred(6100, 14 * 320, 7650, han(14))};
        // With a nonzero hour, both time parts print. A 15-character place splits into 12 and 3
        // characters at y 7350 and 7700. Both rows start where the full 15-character width centred
        // on 6200 would start: 6200 - 2400 = 3800.
        QTest::newRow("8:05, 15 characters")
            << QStringLiteral("2007-01-05 08:05:00") << QVariant(han(15))
            << QStringList{centred(6200, 26 * 160, 6450, QStringLiteral("2007   1    5    8    5   ")),
                           QStringLiteral("宋体 16 @%1,7350 %2").arg(6200 - 15 * 320 / 2.0).arg(han(12)),
                           QStringLiteral("宋体 16 @%1,7700 %2").arg(6200 - 15 * 320 / 2.0).arg(han(3, 12))};
        // A run of digits at the cut goes whole onto the second row.
        QTest::newRow("31 characters, a number at the cut")
            << QStringLiteral("2007-01-05 00:00:00")
            << QVariant(QStringLiteral("107国道K695+300米处（郑州市惠济区古荥镇黄河大桥南）"))
            << QStringList{QStringLiteral("宋体 16 @%1,7350 107国道").arg(6200 - (11 * 160 + 20 * 320) / 2),
                           QStringLiteral("宋体 16 @%1,7700 K695+300米处（郑州市惠济区古荥镇黄河大桥南）")
                               .arg(6200 - (11 * 160 + 20 * 320) / 2)};
        // A NULL place prints nothing for the place, and the date text is still centred as usual.
        QTest::newRow("Null place") << QStringLiteral("2007-01-05 00:00:00") << QVariant()
                                    << QStringList{centred(6200, 17 * 160, 6450, QStringLiteral("2007   1    5    "))};
    }
    void caseFileCover()
    {
        QFETCH(QString, time);
        QFETCH(QVariant, place);
        QFETCH(QStringList, printed);
        // The time and place are bound; an invalid QVariant binds as NULL. cbr2 is NULL, so only
        // one officer is named.
        m_db->db().execute(QStringLiteral("insert into sgxxzb (sgbh, sgsj, sgdd, cbr, cbr2) values ('200700001', ?, ?, '李', NULL)"),
                           {time, place});
        Recordset cases;
        cases.open(m_db->db(), QStringLiteral("select * from sgxxzb"));
        DocPrinter printer;
        const QStringList t = describeTexts(answered([&] { printCaseFileCover(printer, cases); }).first().pages.first());
        // The number stands where it stood after its label in one text.
        QCOMPARE(t.first(), QStringLiteral("宋体 12b @7200,1500 立案编号："));
        // The label 立案编号： is 5 characters at 12 points, 240 twips each. The number therefore
        // starts at 7200 + 1200 = 8400.
        QCOMPARE(t.at(1), QStringLiteral("宋体 12b @%1,1500 200700001").arg(7200 + 5 * 240));
        QCOMPARE(t.at(2), QStringLiteral("宋体 16 @5360,5100 交通肇事"));
        for (const QString &line : printed)
            QVERIFY2(t.contains(line), qPrintable(line + QStringLiteral(" in ") + t.join(QLatin1Char('|'))));
        // Officers cbr and a NULL cbr2 print as the name followed by a single space.
        QCOMPARE(t.last(), QStringLiteral("宋体 16 @6550,9800 李 "));
    }

    void caseFileCoverWithoutRowPrintsNothing()
    {
        // An empty query and a recordset that was never opened must both print nothing.
        Recordset cases;
        cases.open(m_db->db(), QStringLiteral("select * from sgxxzb"));
        DocPrinter printer;
        QVERIFY(answered([&] { printCaseFileCover(printer, cases); }).isEmpty());
        Recordset closed;
        QVERIFY(answered([&] { printCaseFileCover(printer, closed); }).isEmpty());
    }
};

// The buttons on tab 记录 of a case window.
class CaseFilePapersTabTest : public QObject {
    Q_OBJECT
private slots:
    void buttonsReadTheBoxesAndOpenTheCatalogue()
    {
        ReportEnv env;
        // The column and value pairs set the place, accident time, survey time, second officer and
        // year. The test later reads these back from the window's boxes.
        env.addCase(QStringLiteral("202400003"), {QStringLiteral("sgdd"), QStringLiteral("西街"), QStringLiteral("sgsj"),
                                                  QStringLiteral("2024-02-01 09:15:00"), QStringLiteral("kcsj1"),
                                                  QStringLiteral("2024-02-01 10:20:00"), QStringLiteral("cbr2"), QStringLiteral("王协办"),
                                                  QStringLiteral("textnd"), QStringLiteral("2024")});
        tv::reloadMarginRecordset();
        auto w = env.window();
        QVERIFY(w);
        // SSCommand44 is a control array; the index selects one of its three buttons.
        auto button = [&](int i) { return w->control<QPushButton>(QStringLiteral("SSCommand44"), i); };
        QCOMPARE(button(0)->text(), QStringLiteral("事故照片封面"));
        QCOMPARE(button(1)->text(), QStringLiteral("事故案卷目录"));
        QCOMPARE(button(2)->text(), QStringLiteral("卷宗阅卷单"));
        w->setCurrentTab(9);

        // Unsaved box edits print as they stand.
        w->control<QLineEdit>(QStringLiteral("Text1"), 5)->setText(QStringLiteral("改过的地点"));
        // Button 2 prints the reading sheet from the boxes as they are, so the unsaved place 改过的地点
        // appears in it. On this sheet the hour and minute are padded to two digits, and the two
        // officers are joined by two spaces.
        QList<RecordedJob> jobs = answered([&] { button(2)->click(); });
        QStringList texts;
        for (const PrintedText &t : jobs.first().pages.first().texts)
            texts << t.text;
        QVERIFY(texts.contains(QStringLiteral("改过的地点")));
        QVERIFY(texts.contains(QStringLiteral("202400003")));
        QVERIFY(texts.contains(QStringLiteral("2024年2月1日09时15分")));
        QVERIFY(texts.contains(QStringLiteral("李承办  王协办")));

        // The photo time of tab 勘查 comes from kcsj1 while that tab is not built.
        jobs = answered([&] { button(0)->click(); });
        texts.clear();
        // Only the photo time row at y 11520 is kept. Its parts come from kcsj1 (10:20), not from
        // the accident time (09:15).
        for (const PrintedText &t : jobs.first().pages.first().texts)
            if (t.y == 11520)
                texts << t.text;
        QCOMPARE(texts, (QStringList{QStringLiteral("2024"), QStringLiteral("2"), QStringLiteral("1"),
                                     QStringLiteral("10"), QStringLiteral("20")}));

        // Getpfm prints the case-file cover directly. Its first two texts are the label and the
        // case number.
        jobs = answered([&] { w->contributionAs<CaseFilePapers>()->Getpfm(); });
        QCOMPARE(jobs.first().pages.first().texts.first().text, QStringLiteral("立案编号："));
        QCOMPARE(jobs.first().pages.first().texts.at(1).text, QStringLiteral("202400003"));

        bool opened = false;
        // The handler inspects the catalogue when it opens modally: the catalogue must have the
        // case window as parent and the expected title. It then rejects the dialog so the click
        // returns.
        auto handler = ModalWidgetHandler::forClass<Frmsgml>([&](Frmsgml *f) {
            opened = f->parentWidget() == w.get() && f->windowTitle() == QStringLiteral("交通事故案卷目录");
            f->reject();
        });
        button(1)->click();
        QVERIFY(handler->done());
        QVERIFY(opened);
        // The button leaves the window's case number in the global CatalogueCaseNumber.
        QCOMPARE(CatalogueCaseNumber, QStringLiteral("202400003"));
    }
};

// Both classes are registered so the test runner finds them.
TV_REGISTER_TEST(CaseFilePapersTest)
TV_REGISTER_TEST(CaseFilePapersTabTest)
#include "tst_casefilepapers.moc"
