// The catalogue window: adding entries (序号 range, 页号 required, numeric
// order, texts as typed), grid edits dropped by 新增 and printed by 打印, the
// batch save and its refusal, the pick lists without index floor, Esc; the
// printout's wrapped cells and positions, more than 24 entries and more than a
// page holds; a deleted case's number reused.
#include "casefile/casefixture.h"
#include "casefile/casestore.h"
#include "common/layoutcheck.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "platform/datagrid.h"
#include "report/catalogue.h"
#include "report/frmsgml.h"
#include "reportenv.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using namespace tv;
using namespace tvtest;

namespace {

// The case every catalogue here belongs to unless a test passes another number.
const QString kCase = QStringLiteral("202400005");

struct Catalogue {
    // Sets the global case number before building the window. The deleted-case test shows the
    // window lists only entries stored under that number.
    explicit Catalogue(const QString &caseNumber = kCase)
    {
        CatalogueCaseNumber = caseNumber;
        window = std::make_unique<Frmsgml>();
    }
    QLineEdit *box(const char *name) { return window->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    // The combo boxes form a control array, named with their index in brackets.
    QComboBox *combo(int index) { return window->findChild<QComboBox *>(QStringLiteral("Combo1(%1)").arg(index)); }
    DataGrid *grid() { return window->findChild<DataGrid *>(QStringLiteral("DataGrid1")); }
    // Fills serial, pages, remark and the name combo, then presses 新增. An empty name or remark is
    // typed as empty.
    void add(const QString &serial, const QString &pages, const QString &name = QString(),
             const QString &remark = QString())
    {
        box("Text1")->setText(serial);
        box("Text2")->setText(pages);
        box("Text3")->setText(remark);
        combo(12)->setEditText(name);
        window->SSCommand3_Click();
    }
    // Reads the display text of one column for every grid row, top to bottom.
    QStringList column(int col)
    {
        QStringList out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            out << grid()->model()->index(r, col).data().toString();
        return out;
    }
    // setData must succeed. A failing QVERIFY only leaves this helper, not the calling test.
    void edit(int row, int col, const QVariant &value)
    {
        QVERIFY(grid()->model()->setData(grid()->model()->index(row, col), value));
    }
    // Queues the answers in order, presses 打印 (SSCommand4) and returns every job recorded. Each
    // page asks once, so a longer catalogue needs one Yes per page.
    QList<RecordedJob> print(const QList<QMessageBox::StandardButton> &answers = {QMessageBox::Yes})
    {
        PrintRecorder recorder;
        MessageBoxAnswerer a;
        for (auto b : answers)
            a.answer(b);
        window->SSCommand4_Click();
        return recorder.jobs();
    }
    std::unique_ptr<Frmsgml> window;
};

// Gives every text printed exactly at height y as "x text", in drawing order. This places each
// column of an entry row by its x.
QStringList entryTexts(const RecordedPage &page, qreal y)
{
    QStringList out;
    for (const PrintedText &t : page.texts)
        if (t.y == y)
            out << QStringLiteral("%1 %2").arg(t.x).arg(t.text);
    return out;
}

} // namespace

class CatalogueTest : public QObject {
    Q_OBJECT
private slots:
    void windowLayout()
    {
        ReportEnv env;
        Catalogue c;
        // The window opens modal, with the date box at 2004-12-06, six grid columns and one entry
        // in combo 11.
        QCOMPARE(c.window->windowTitle(), QStringLiteral("交通事故案卷目录"));
        QVERIFY(c.window->isModal());
        QCOMPARE(c.window->findChild<QDateEdit *>(QStringLiteral("DTPicker1"))->date(), QDate(2004, 12, 6));
        QCOMPARE(c.grid()->columnCount(), 6);
        QCOMPARE(c.grid()->column(0).Caption, QStringLiteral("序号"));
        QCOMPARE(c.window->findChild<QPushButton *>(QStringLiteral("SSCommand3"))->text(), QStringLiteral("新增(&Z)"));
        QCOMPARE(c.combo(11)->count(), 1);
    }

    // 序号 accepts 1 to 99 inclusive. Zero, 100, an empty box and a 25-digit number are all refused.
    void serialLimit_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<bool>("stored");
        QTest::newRow("inside") << "50" << true;
        QTest::newRow("low edge") << "1" << true;
        QTest::newRow("high edge") << "99" << true;
        QTest::newRow("below") << "0" << false;
        QTest::newRow("above") << "100" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("25 digits") << "1234567890123456789012345" << false;
    }

    // A refused 序号 is named, keeps its text and the focus; nothing is
    // stored. The grid's 序号 keeps the same range.
    void serialLimit()
    {
        QFETCH(QString, serial);
        QFETCH(bool, stored);
        ReportEnv env;
        Catalogue c;
        // The window is shown so that the focus check at the end means something.
        c.window->show();
        MessageBoxAnswerer a;
        if (!stored)
            a.answer(QMessageBox::Ok);
        c.add(serial, QStringLiteral("1"));
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgml")), stored ? 1 : 0);
        // After a stored entry the serial box is cleared. Typing 100 into the grid's 序号 cell is
        // refused with the same message, and the cell keeps its value.
        if (stored) {
            QVERIFY(c.box("Text1")->text().isEmpty());
            const QModelIndex cell = c.grid()->model()->index(0, 0);
            a.answer(QMessageBox::Ok);
            QVERIFY(!c.grid()->model()->setData(cell, QStringLiteral("100")));
            QVERIFY(a.waitAnswered());
            QCOMPARE(a.texts(), QStringList{QStringLiteral("《序号》必须是1至99之间的数字，请重新输入！")});
            QCOMPARE(cell.data().toString(), serial);
            return;
        }
        QCOMPARE(a.texts(), QStringList{QStringLiteral("《序号》必须是1至99之间的数字，请重新输入！")});
        QCOMPARE(c.box("Text1")->text(), serial);
        QCOMPARE(c.window->focusWidget(), c.box("Text1"));
    }

    void addRules()
    {
        ReportEnv env;
        Catalogue c;
        // Without 页号 nothing is stored, and all four inputs keep what was typed.
        c.add(QStringLiteral("5"), QString(), QStringLiteral("名"), QStringLiteral("注"));
        QCOMPARE(c.box("Text1")->text(), QStringLiteral("5"));
        QCOMPARE(c.box("Text3")->text(), QStringLiteral("注"));
        QCOMPARE(c.combo(12)->currentText(), QStringLiteral("名"));
        QCOMPARE(env.count(QStringLiteral("select count(*) from sgml")), 0);

        // Quotes, $, asterisks, a 10000-character name and the remark's spaces are all stored
        // exactly as typed.
        const QString odd = QStringLiteral("it's \"$\" ** ") + QString(10000, QLatin1Char('x'));
        c.add(QStringLiteral("99"), QStringLiteral("3-4"), odd, QStringLiteral("  备 "));
        c.add(QStringLiteral("7"), QStringLiteral("1"));
        c.add(QStringLiteral("2"), QStringLiteral("1"));
        c.add(QStringLiteral("12"), QStringLiteral("1"));
        // The grid sorts serials as numbers, 2, 7, 12, 99, not as text, which would put 12 first.
        QCOMPARE(c.column(0), (QStringList{QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("99")}));
        QCOMPARE(env.text(QStringLiteral("select mc from sgml where kg=99")), odd);
        QCOMPARE(env.text(QStringLiteral("select bz from sgml where kg=99")), QStringLiteral("  备 "));
        // The date comes from the date box's default, and sgkg from the window's case number.
        QCOMPARE(env.text(QStringLiteral("select rq from sgml where kg=99")), QStringLiteral("2004-12-06"));
        QCOMPARE(env.text(QStringLiteral("select sgkg from sgml where kg=99")), kCase);
        // A successful add clears the serial, pages and name but keeps the date.
        QVERIFY(c.box("Text1")->text().isEmpty() && c.box("Text2")->text().isEmpty());
        QVERIFY(c.combo(12)->currentText().isEmpty());
        QCOMPARE(c.window->findChild<QDateEdit *>(QStringLiteral("DTPicker1"))->date(), QDate(2004, 12, 6));
    }

    void gridEditsDroppedByAddPrintedByPrintSavedBySave()
    {
        ReportEnv env;
        Catalogue c;
        c.add(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("原名称"));
        c.edit(0, 2, QStringLiteral("改名称"));
        // The unsaved grid edit of the name is printed as it stands.
        const auto jobs = c.print();
        // An empty text leaves nothing on the recording page.
        QCOMPARE(entryTexts(jobs.first().pages.first(), 3620).at(1), QStringLiteral("3250 改名称"));
        {
            // 新增 asks about the grid edit first; 否 drops it.
            MessageBoxAnswerer no;
            no.answer(QMessageBox::No);
            c.add(QStringLiteral("2"), QStringLiteral("1"));
            QVERIFY2(no.allAnswered(), qPrintable(no.failure()));
        }
        QCOMPARE(c.column(2).first(), QStringLiteral("原名称"));

        c.edit(0, 2, QStringLiteral("改名称"));
        // Row 1 is the entry added with serial 2; saving changes its 序号 to 9.
        c.edit(1, 0, 9);
        MessageBoxAnswerer a(300);
        // 保存 stores every pending edit at once without any message. The serials stay in order as 1
        // and 9.
        c.window->SSCommand1_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(env.text(QStringLiteral("select mc from sgml where kg=1")), QStringLiteral("改名称"));
        QCOMPARE(c.column(0), (QStringList{QStringLiteral("1"), QStringLiteral("9")}));
    }

    // The 日期 cell takes a date as the date box under the grid does, the
    // digits alone too, and prints and stores it; a text that is no date is
    // refused in words that name the column 日期, and the cell keeps its date.
    void dateCellTypedAsTheDateBoxTakesIt_data()
    {
        // Column 3 is 日期. Eight bare digits are taken as a date, while text that is no date is
        // refused and the cell keeps 2004-12-06.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("told");
        QTest::newRow("digits only") << QStringLiteral("20260109") << QStringLiteral("6800 2026年1月9日")
                                     << QStringLiteral("2026-01-09") << QString();
        QTest::newRow("no date") << QStringLiteral("xyz") << QStringLiteral("6800 2004年12月6日")
                                 << QStringLiteral("2004-12-06") << QStringLiteral("“xyz”不符合字段“日期”的数据类型。");
    }
    void dateCellTypedAsTheDateBoxTakesIt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, printed);
        QFETCH(QString, stored);
        QFETCH(QString, told);
        ReportEnv env;
        Catalogue c;
        c.add(QStringLiteral("1"), QStringLiteral("1"));
        {
            MessageBoxAnswerer refusal;
            if (!told.isEmpty())
                refusal.answer(QMessageBox::Ok);
            // setData returns true only when no refusal is expected.
            QCOMPARE(c.grid()->model()->setData(c.grid()->model()->index(0, 3), typed), told.isEmpty());
            QVERIFY(refusal.waitAnswered());
            QVERIFY2(refusal.allAnswered(), qPrintable(refusal.failure()));
            QCOMPARE(refusal.texts(), told.isEmpty() ? QStringList() : QStringList{told});
        }
        // The date prints at x 6800 in the year-month-day form.
        QCOMPARE(entryTexts(c.print().first().pages.first(), 3620).at(1), printed);
        MessageBoxAnswerer none;
        c.window->SSCommand1_Click();
        QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
        QCOMPARE(env.text(QStringLiteral("select rq from sgml where kg=1")), stored);
    }

    // A row changed or deleted elsewhere meanwhile: nothing of the batch is
    // stored and the edits stay pending, laid over the rows as stored (a
    // deleted row's edit dropped), so the next 保存 stores them.
    void refusedBatchKeepsEdits_data()
    {
        // Both edits are pending when the row kg=2 is changed or deleted by another statement.
        // That makes the whole batch refused.
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QStringList>("shownAfter");
        QTest::addColumn<QStringList>("storedAfter");
        QTest::newRow("changed") << "update sgml set mc='别处', bz='备' where kg=2"
                                 << QStringList{"甲改", "乙改"} << QStringList{"甲改", "乙改"};
        QTest::newRow("deleted") << "delete from sgml where kg=2" << QStringList{"甲改"} << QStringList{"甲改"};
    }
    void refusedBatchKeepsEdits()
    {
        QFETCH(QString, elsewhere);
        QFETCH(QStringList, shownAfter);
        QFETCH(QStringList, storedAfter);
        ReportEnv env;
        Catalogue c;
        c.add(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("甲"));
        c.add(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("乙"));
        c.edit(0, 2, QStringLiteral("甲改"));
        c.edit(1, 2, QStringLiteral("乙改"));
        env.db().execute(elsewhere);
        MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        c.window->SSCommand1_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        // Nothing of the refused batch reaches the table; kg=1 still holds 甲.
        QCOMPARE(env.text(QStringLiteral("select mc from sgml where kg=1")), QStringLiteral("甲"));
        // The edits lie over the rows as now stored. For a deleted row only 甲改 remains to show.
        QCOMPARE(c.column(2), shownAfter);
        QVERIFY(c.window->entries().pendingChanges() > 0);

        // The next 保存 stores what is left, and nothing more is pending.
        MessageBoxAnswerer none;
        c.window->SSCommand1_Click();
        QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
        // group_concat joins the names in kg order, so the stored list can be compared with
        // storedAfter.
        QCOMPARE(env.text(QStringLiteral("select group_concat(mc, ',') from (select mc from sgml order by kg)")),
                 storedAfter.join(u','));
        QCOMPARE(c.window->entries().pendingChanges(), 0);
    }

    void pickListsWithoutFloor()
    {
        ReportEnv env;
        // Two phrases filed under km 12 become items of the name combo 12.
        for (const char *phrase : {"询问笔录", "现场图"})
            env.db().execute(QStringLiteral("insert into dworwadc (txt,km) values (?,12)"), {QString::fromUtf8(phrase)});
        Catalogue c;
        QComboBox *name = c.combo(12);
        QCOMPARE(name->count(), 3);
        // A typed number picks an item instead of keeping the text; 2 gives 现场图. validate then
        // reports false.
        name->setEditText(QStringLiteral("2"));
        QVERIFY(!pickListBehaviour(name)->validate());
        QCOMPARE(name->currentText(), QStringLiteral("现场图"));
        // A new name asks whether to add it to the code table. Answering Yes stores it under km
        // 12.
        name->setEditText(QStringLiteral("新文书"));
        MessageBoxAnswerer a;
        a.answer(QMessageBox::Yes);
        QVERIFY(pickListBehaviour(name)->validate());
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text, QStringLiteral("你输入的新条目要添加进汉字编码中吗？"));
        QCOMPARE(env.count(QStringLiteral("select count(*) from dworwadc where km=12 and txt='新文书'")), 1);
    }

    void escCloses()
    {
        ReportEnv env;
        Catalogue c;
        c.window->show();
        // Esc in a box closes the window as rejected.
        QTest::keyClick(c.box("Text2"), Qt::Key_Escape);
        QVERIFY(!c.window->isVisible());
        QCOMPARE(c.window->result(), int(QDialog::Rejected));
    }

    void printout()
    {
        ReportEnv env;
        Catalogue c;
        c.add(QStringLiteral("1"), QStringLiteral("1"), QString(20, QChar(0x540D)), QStringLiteral("六个字的备注"));
        c.add(QStringLiteral("2"), QStringLiteral("12-4"));
        c.add(QStringLiteral("3"), QStringLiteral("123456"));
        const auto jobs = c.print();
        QCOMPARE(jobs.size(), 1);
        const RecordedPage &page = jobs.first().pages.first();
        // The 8-character title is 420 twips a character at 21 points. Centring it on 5952 puts it
        // at 5952 - 1680 = 4272.
        QCOMPARE(describe(page.texts.first()), QStringLiteral("宋体 21b @%1,1800 交通事故案卷目录").arg(5952 - 4 * 420));
        // The printout has 2 + 24 + 7 = 33 rules. Rule 25 is the horizontal line at y 14060 across
        // 1400 to 10200.
        QCOMPARE(page.segments.size(), 2 + 24 + 7);
        QCOMPARE(describe(page.segments.at(25)), QStringLiteral("1400,14060-10200,14060"));
        // The first entry row is at y 3620. The empty name and remark leave only serial, date and
        // pages.
        QCOMPARE(entryTexts(page, 3620), (QStringList{QStringLiteral("1600 1"), QStringLiteral("6800 2004年12月6日"),
                                                      QStringLiteral("8600 1")}));
        // Names and remarks too wide for their cells take both rows of the
        // cell at 9 points, whole.
        QCOMPARE(entryTexts(page, 3525), (QStringList{QStringLiteral("3250 ") + QString(18, QChar(0x540D)),
                                                      QStringLiteral("9100 六个字的备")}));
        QCOMPARE(entryTexts(page, 3745), (QStringList{QStringLiteral("3250 ") + QString(2, QChar(0x540D)),
                                                      QStringLiteral("9100 注")}));
        for (const PrintedText &t : page.texts)
            if (t.y == 3525 || t.y == 3745)
                QCOMPARE(t.size, 9.0);
        // Entry rows are 440 apart: the second entry is at 4060 and the third at 4500. A longer 页号
        // starts further left, 8500 for 12-4 and 8450 for 123456.
        QCOMPARE(entryTexts(page, 4060).at(2), QStringLiteral("8500 12-4"));
        QCOMPARE(entryTexts(page, 4500).at(2), QStringLiteral("8450 123456"));
        // Answering No to the print question prints nothing.
        QVERIFY(c.print({QMessageBox::No}).isEmpty());
    }

    // 责任者 keeps one row at 10 points, takes the cell's two rows at 9, and
    // a unit's name of up to 21 characters three rows at 7 inside the cell's
    // rules; only a longer one asks before it is cut.
    void makerRows_data()
    {
        // 责任者 prints at x 2000. Up to 21 characters fit as three 7-character rows at 7 points, at
        // y 3510, 3650 and 3790.
        QTest::addColumn<QString>("maker");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<qreal>("size");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("one row") << QStringLiteral("事故中队") << false << qreal(10) << QStringList{QStringLiteral("3620 事故中队")};
        QTest::newRow("two rows") << QStringLiteral("某县公安局交通警察大队") << false << qreal(9)
                                  << QStringList{QStringLiteral("3525 某县公安局交"), QStringLiteral("3745 通警察大队")};
        QTest::newRow("unit of 20 characters")
            << QStringLiteral("郑州市公安局交通警察支队金水大队事故中队") << false << qreal(7)
            << QStringList{QStringLiteral("3510 郑州市公安局交"), QStringLiteral("3650 通警察支队金水"),
                           QStringLiteral("3790 大队事故中队")};
        // With 22 characters a second Yes is needed, and the last character is cut, leaving 21.
        QTest::newRow("22 characters")
            << QStringLiteral("郑州市公安局交通警察支队金水大队事故处理中队") << true << qreal(7)
            << QStringList{QStringLiteral("3510 郑州市公安局交"), QStringLiteral("3650 通警察支队金水"),
                           QStringLiteral("3790 大队事故处理中")};
    }
    void makerRows()
    {
        QFETCH(QString, maker);
        QFETCH(bool, asked);
        QFETCH(qreal, size);
        QFETCH(QStringList, rows);
        ReportEnv env;
        // The entry is stored before the window is built, so the window loads it with its rows.
        env.db().execute(QStringLiteral("insert into sgml (sgkg,kg,zrz,mc,yh) values (?,1,?,'现场勘查笔录','1-3')"),
                         {kCase, maker});
        Catalogue c;
        const auto jobs = c.print(asked ? QList{QMessageBox::Yes, QMessageBox::Yes} : QList{QMessageBox::Yes});
        QCOMPARE(jobs.size(), 1);
        const RecordedPage &page = jobs.first().pages.first();
        QStringList printed;
        for (const PrintedText &t : page.texts)
            if (t.x == 2000) {
                printed << QStringLiteral("%1 %2").arg(t.y).arg(t.text);
                QCOMPARE(t.size, size);
            }
        QCOMPARE(printed, rows);
        // layoutFaults must find nothing for any 责任者 length.
        QCOMPARE(layoutFaults(page), QString());
    }

    void emptyCataloguePrintsTheForm()
    {
        ReportEnv env;
        Catalogue c;
        const RecordedPage page = c.print().first().pages.first();
        // An empty catalogue still prints the form's 11 texts, ending with the note.
        QCOMPARE(page.texts.size(), 11);
        QCOMPARE(page.texts.last().text, QStringLiteral("注:责任者指文书制作单位或制作人。"));
    }

    void manyEntries()
    {
        ReportEnv env;
        for (int i = 1; i <= 32; ++i)
            env.db().execute(QStringLiteral("insert into sgml (sgkg,kg,yh) values (?,?,'1')"), {kCase, i});
        Catalogue c;
        auto jobs = c.print({QMessageBox::Yes, QMessageBox::Yes});
        QCOMPARE(jobs.size(), 2);
        // The table holds 24; the 25th opens the next page's table at its
        // first row, nothing prints below a table or over its note.
        const RecordedPage &first = jobs.at(0).pages.first();
        const RecordedPage &second = jobs.at(1).pages.first();
        // The 24th entry sits on the table's last row: 3620 + 23 × 440 = 13740.
        QCOMPARE(entryTexts(first, 13740).value(0), QStringLiteral("1600 24"));
        QCOMPARE(second.texts.first().text, QStringLiteral("交通事故案卷目录"));
        for (int k = 0; k < 8; ++k)
            QCOMPARE(entryTexts(second, 3620 + 440 * k).value(0), QStringLiteral("1600 %1").arg(25 + k));
        for (const RecordedPage *page : {&first, &second})
            for (const PrintedText &t : page->texts)
                QVERIFY2(t.y < 14000 || t.text.startsWith(QStringLiteral("注:")), qPrintable(t.text));
        // Answering No to the second page's question leaves only the first page's job.
        QCOMPARE(c.print({QMessageBox::Yes, QMessageBox::No}).size(), 1);
    }

    void deletedCaseNumberReusedShowsEmptyCatalogue()
    {
        ReportEnv env;
        env.addCase(kCase);
        env.db().execute(QStringLiteral("insert into sgml (sgkg,kg,yh) values (?,1,'1')"), {kCase});
        // An entry stored before the case is deleted must not show once the number is used again.
        deleteCase(env.db(), kCase);
        env.addCase(kCase);
        Catalogue c;
        QCOMPARE(c.grid()->model()->rowCount(), 0);
    }
};

// Registered so the test runner finds it.
TV_REGISTER_TEST(CatalogueTest)
#include "tst_catalogue.moc"
