/*
 * Drives GridCommand, which runs the command found in the global GridCommandCode on a Recordset
 * and its DataGrid for one column, list title and layout section. init builds four rows and five
 * designed columns in a GridTestWindow and clears the find and report globals; cleanup resets
 * GridCommandCode. Dialogs are answered by ModalWidgetHandler callbacks and message boxes by
 * MessageBoxAnswerer, and each is set up before the GridCommand call that opens it. The tests
 * cover menu codes, sorting, filtering, find and find next, column visibility, statistics,
 * cancelling, and stopping a long read.
 */
#include "common/cancelhook.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "gridtestdb.h"
#include "gridtestwindow.h"
#include "grid/frmfinter.h"
#include "grid/frmgridvis.h"
#include "grid/frmprint.h"
#include "grid/frmsumodx.h"
#include "grid/gridcmd.h"
#include "grid/gridcommand.h"
#include "grid/gridlayout.h"
#include "grid/gridmenus.h"
#include "shell/appstate.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tv;
using tvtest::ModalWidgetHandler;

namespace {

// Answers the next FrmFinter with an operator index and a value.
std::unique_ptr<ModalWidgetHandler> answerFinter(int op, const QString &value,
                                                 QString *caption = nullptr)
{
    // Fills the next FrmFinter: it records "title|label" when asked, picks the operator by combo
    // index, types the value and accepts with SSCommand2.
    return ModalWidgetHandler::forClass<FrmFinter>([=](FrmFinter *d) {
        if (caption)
            *caption = d->windowTitle() + "|" + d->Label1->text();
        d->Combo1->setCurrentIndex(op);
        d->Text1->setText(value);
        d->SSCommand2->click();
    });
}

// Indexes of FrmFinter's operator combo. Ge gives ">=" and Like gives "LIKE 'value%'" in the
// filters built below.
enum Op { Eq = 0, Ge = 1, Le = 2, Gt = 3, Lt = 4, Like = 5, Ne = 6 };

} // namespace

class GridCommandTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuItemsLeaveTheirCode_data();
    void menuItemsLeaveTheirCode();
    void sortKeysAndGridOrder();
    void headerClickPopsMenuAndRuns();
    void twoFiltersNarrow();
    void filterMatchingNothingRestoresStoredLayout();
    void likeOnNumberAndBadDate();
    void findAndFindNext();
    void findNextFromAnotherList();
    void refusedConditionGoesThroughFailurePath();
    void typedValueTakenAsTyped_data();
    void typedValueTakenAsTyped();
    void listWithoutRowsDoesNothing();
    void columnVisibility();
    void statisticMessage();
    void cancelStoresLayoutAndClears();
    void stoppedReadingLeavesTheListAsItWas_data();
    void stoppedReadingLeavesTheListAsItWas();

private:
    QTemporaryDir *m_dir = nullptr;
    tvtest::GridTestDb *m_db = nullptr;
    Recordset *m_rs = nullptr;
    tvtest::GridTestWindow *m_w = nullptr;
};

void GridCommandTest::init()
{
    m_dir = new QTemporaryDir;
    setProgramFolder(m_dir->path());
    m_db = new tvtest::GridTestDb;
    // swrs holds 1, 2, 3 and 0, and zjss holds 100, 250, empty and -50. The statistic and filter
    // tests rely on these values.
    m_db->addRows({{"200400001", "张三", 1, 100.0, "2004-1-5"},
                   {"200400002", "李四", 2, 250.0, "2004-5-1"},
                   {"200400003", "张五", 3, QVariant(), "2004-6-9"},
                   {"200400004", "王六", 0, -50.0, "2004-7-1"}});
    m_rs = new Recordset;
    m_db->open(*m_rs);
    m_w = new tvtest::GridTestWindow(m_rs);
    m_w->DataGrid1->setDesignedColumns({{"事故编号", "sgbh", "", true, 1200, 0},
                                        {"姓名", "xm", "", true, 1000, 0},
                                        {"死亡", "swrs", "", true, 600, 1},
                                        {"直接损失", "zjss", "0.00", true, 1000, 3},
                                        {"日期", "sgsj", "", true, 1200, 0}});
    m_w->DataGrid1->rebind();
    // These globals outlive a test, so a find left by one test would otherwise carry into the
    // next.
    FindCriteria.clear();
    FindListTitle.clear();
    ReportSection.clear();
}

void GridCommandTest::cleanup()
{
    delete m_w;
    delete m_rs;
    delete m_db;
    setProgramFolder(QString());
    delete m_dir;
    GridCommandCode = gcNone;
}

void GridCommandTest::menuItemsLeaveTheirCode_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("code");
    QTest::newRow("筛选") << "mnuddwhere" << int(gcFilter);
    QTest::newRow("查找") << "mnuddfindaa" << int(gcFind);
    QTest::newRow("查找下一个") << "mnuddfindbb" << int(gcFindNext);
    QTest::newRow("升序排序") << "mnuddSortaa" << int(gcSortAsc);
    QTest::newRow("降序排序") << "mnuddSortbb" << int(gcSortDesc);
    QTest::newRow("数据统计") << "mnuddSum" << int(gcStatistics);
    QTest::newRow("网格调整") << "mnuddGrid" << int(gcColumns);
    QTest::newRow("打印设置") << "mnuddOdx" << int(gcPrintSetup);
    QTest::newRow("报表打印") << "mnuddPrint" << int(gcPrint);
    QTest::newRow("取消筛选/排序") << "mnuddclose" << int(gcCancel);
}

void GridCommandTest::menuItemsLeaveTheirCode()
{
    QFETCH(QString, item);
    QFETCH(int, code);
    // Every item must leave its own code. The find-next item must stay disabled, since no find has
    // run, unless it is the item being triggered.
    GridCommandCode = gcNone;
    QAction *a = m_w->gridItem(item);
    QVERIFY(a);
    a->setEnabled(true);
    a->trigger();
    QCOMPARE(GridCommandCode, code);
    QVERIFY(!m_w->gridItem("mnuddfindbb")->isEnabled() || item == "mnuddfindbb");
}

void GridCommandTest::sortKeysAndGridOrder()
{
    DataGrid &g = *m_w->DataGrid1;
    GridCommandCode = gcSortDesc;
    // Sorting swrs DESC puts 张五 (3) first, and the call records its section in ReportSection.
    GridCommand(*m_rs, g, 2, "交通事故查询", "Frmvxlmcx");
    QCOMPARE(ReportSection, QString("Frmvxlmcx"));
    QCOMPARE(m_rs->sort(), QString("swrs DESC"));
    QCOMPARE(g.cellText(0, 1), QString("张五"));
    GridCommandCode = gcSortAsc;
    // Each new key is put in front of the earlier ones, giving "swrs ASC ,xm ASC ". The lowest
    // swrs, 0, then brings 王六 to the top.
    GridCommand(*m_rs, g, 1, "交通事故查询", "Frmvxlmcx");
    GridCommandCode = gcSortAsc;
    GridCommand(*m_rs, g, 2, "交通事故查询", "Frmvxlmcx");
    QCOMPARE(m_rs->sort(), QString("swrs ASC ,xm ASC "));
    QCOMPARE(g.cellText(0, 1), QString("王六"));
    QVERIFY(!QApplication::overrideCursor());
}

void GridCommandTest::headerClickPopsMenuAndRuns()
{
    // The list's header click: GridCommandCode back to none, the menu pops up,
    // the chosen item leaves its code and the command runs on that column.
    GridCommandCode = gcFind;
    bool popped = false;
    // The timer fires inside the popup's own event loop. It checks that the popup is the window's
    // mnudddd menu and then picks descending sort.
    QTimer::singleShot(50, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        popped = menu == m_w->mnudddd;
        m_w->gridItem("mnuddSortbb")->trigger();
        menu->close();
    });
    emit m_w->DataGrid1->horizontalHeader()->sectionClicked(2);
    QVERIFY(popped);
    QCOMPARE(m_rs->sort(), QString("swrs DESC"));
    // Dismissed without a choice: nothing runs.
    QTimer::singleShot(50, this, [] {
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
    });
    // The menu is closed without a choice, so the code returns to none and the sort is unchanged.
    emit m_w->DataGrid1->horizontalHeader()->sectionClicked(1);
    QCOMPARE(GridCommandCode, int(gcNone));
    QCOMPARE(m_rs->sort(), QString("swrs DESC"));
}

void GridCommandTest::twoFiltersNarrow()
{
    DataGrid &g = *m_w->DataGrid1;
    QString seen;
    {
        // swrs >= 1 keeps three rows. The second filter is joined with And, and Like '张%' narrows
        // them to 张三 and 张五.
        auto h = answerFinter(Ge, "1", &seen);
        GridCommandCode = gcFilter;
        GridCommand(*m_rs, g, 2, "交通事故查询", "Frmvxlmcx");
        QVERIFY(h->done());
    }
    QCOMPARE(seen, QString("筛选条件|死亡"));
    {
        auto h = answerFinter(Like, "张");
        GridCommandCode = gcFilter;
        GridCommand(*m_rs, g, 1, "交通事故查询", "Frmvxlmcx");
    }
    QCOMPARE(m_rs->filter(), QString("swrs >= 1 And xm LIKE '张%'"));
    QCOMPARE(g.rowCount(), 2);
    QCOMPARE(g.cellText(1, 1), QString("张五"));
}

void GridCommandTest::filterMatchingNothingRestoresStoredLayout()
{
    DataGrid &g = *m_w->DataGrid1;
    g.setColumnCaption(1, "当事人");
    // The stored layout has caption 当事人. The later caption is never stored, so restoring the
    // layout must drop it.
    SaveGridLayout(g, "Frmvxlmcx", *m_rs);
    g.setColumnCaption(1, "未存");   // changed since the last store: lost
    GridCommandCode = gcSortDesc;
    GridCommand(*m_rs, g, 0, "交通事故查询", "Frmvxlmcx");
    tvtest::MessageBoxAnswerer a;
    a.answer(QMessageBox::Ok);
    // No name equals 赵. The warning appears, then the filter and sort are cleared, all 4 rows
    // return and the stored layout is applied again.
    auto h = answerFinter(Eq, "赵");
    GridCommandCode = gcFilter;
    GridCommand(*m_rs, g, 1, "交通事故查询", "Frmvxlmcx");
    QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
    QCOMPARE(a.last().text, QString("查无此筛选条件的数据,请另换一个试一试！"));
    QCOMPARE(a.last().icon, QMessageBox::Warning);
    QCOMPARE(m_rs->filter().size() > 1, false);
    QCOMPARE(m_rs->sort().trimmed(), QString());
    QCOMPARE(g.rowCount(), 4);
    QCOMPARE(g.column(1).Caption, QString("当事人"));
}

void GridCommandTest::likeOnNumberAndBadDate()
{
    DataGrid &g = *m_w->DataGrid1;
    {
        tvtest::MessageBoxAnswerer a;
        // Like on the number column swrs is accepted by the dialog but applies no filter and shows
        // no message.
        auto h = answerFinter(Like, "3");
        GridCommandCode = gcFilter;
        GridCommand(*m_rs, g, 2, "交通事故查询", "Frmvxlmcx");
        QVERIFY(h->done());
        QVERIFY(a.seen().isEmpty());
        QCOMPARE(m_rs->filter().size() > 1, false);
    }
    {
        tvtest::MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        // 2004-2-30 is not a real date, so the date column refuses it with a message and the rows
        // stay as they were.
        auto h = answerFinter(Ge, "2004-2-30");
        GridCommandCode = gcFilter;
        GridCommand(*m_rs, g, 4, "交通事故查询", "Frmvxlmcx");
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text, QString("日期格式输入错误！"));
        QCOMPARE(g.rowCount(), 4);
    }
    {
        // Cancelled dialog: nothing happens.
        auto h = ModalWidgetHandler::forClass<FrmFinter>([](FrmFinter *d) { d->reject(); });
        GridCommandCode = gcFilter;
        GridCommand(*m_rs, g, 2, "交通事故查询", "Frmvxlmcx");
        QVERIFY(h->done());
        // A rejected dialog leaves the stored operator and value empty.
        QVERIFY(FilterOperator.isEmpty() && FilterValue.isEmpty());
    }
}

void GridCommandTest::findAndFindNext()
{
    DataGrid &g = *m_w->DataGrid1;
    // The search starts from the last row and still reaches 张三 at row 0.
    m_rs->moveLast();
    QString seen;
    {
        auto h = answerFinter(Like, "张", &seen);
        GridCommandCode = gcFind;
        GridCommand(*m_rs, g, 1, "交通事故查询", "Frmvxlmcx");
    }
    QCOMPARE(seen, QString("查找|姓名"));
    QCOMPARE(FindCriteria, QString("xm LIKE '张%'"));
    QCOMPARE(m_rs->value("xm").toString(), QString("张三"));   // the first row is searched too
    QCOMPARE(g.currentIndex().row(), 0);
    QVERIFY(isFindNextEnabled());
    GridCommandCode = gcFindNext;
    // Find next moves on from 张三 to the next match, 张五 at row 2.
    GridCommand(*m_rs, g, 1, "交通事故查询", "Frmvxlmcx");
    QCOMPARE(m_rs->value("xm").toString(), QString("张五"));
    QCOMPARE(g.currentIndex().row(), 2);
    tvtest::MessageBoxAnswerer a;
    a.answer(QMessageBox::Ok);
    // There is no third match. The message shows, the record goes back to 张五, and the stored
    // condition and find next are cleared.
    GridCommandCode = gcFindNext;
    GridCommand(*m_rs, g, 1, "交通事故查询", "Frmvxlmcx");
    QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
    QCOMPARE(a.last().text, QString("未能查找到此条件的记录！"));
    QCOMPARE(m_rs->value("xm").toString(), QString("张五"));   // back on the remembered row
    QVERIFY(FindCriteria.isEmpty());
    QVERIFY(!isFindNextEnabled());
}

void GridCommandTest::findNextFromAnotherList()
{
    DataGrid &g = *m_w->DataGrid1;
    {
        auto h = answerFinter(Gt, "1");
        GridCommandCode = gcFind;
        // The find is stored under another list title and section, and the current record ends on
        // a row with swrs above 1.
        GridCommand(*m_rs, g, 2, "事故当事人查询", "Frmvxlmcx1");
    }
    QVERIFY(isFindNextEnabled());
    // Chosen in a list of another title: the stored condition runs here and
    // finds, so the item is enabled again.
    m_rs->moveFirst();
    GridCommandCode = gcFindNext;
    // The stored condition runs on this list from 张三 (swrs 1) and stops at 李四 (swrs 2).
    // FindListTitle then takes this list's title.
    GridCommand(*m_rs, g, 2, "交通事故查询", "Frmvxlmcx");
    QCOMPARE(FindListTitle, QString("交通事故查询"));
    QCOMPARE(m_rs->value("xm").toString(), QString("李四"));
    QVERIFY(isFindNextEnabled());
}

void GridCommandTest::refusedConditionGoesThroughFailurePath()
{
    DataGrid &g = *m_w->DataGrid1;
    // A condition naming a field this list lacks is refused. That clears the title, disables find
    // next and restores the cursor.
    FindCriteria = "qtsw > 1";   // a field this list does not have
    FindListTitle = "交通事故查询";
    setFindNextEnabled(true);
    tvtest::MessageBoxAnswerer a;
    a.answer(QMessageBox::Ok);
    GridCommandCode = gcFindNext;
    GridCommand(*m_rs, g, 1, "交通事故查询", "Frmvxlmcx");
    QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
    QCOMPARE(a.last().text, QString("使用的参数不正确或数据类型不匹配！"));
    QVERIFY(FindListTitle.isEmpty());
    QVERIFY(!isFindNextEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

void GridCommandTest::typedValueTakenAsTyped_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");   // empty: none
    QTest::addColumn<int>("rows");          // shown afterwards
    const QString none = QStringLiteral("查无此筛选条件的数据,请另换一个试一试！");
    // The quote and Or stay inside the value. No name is like "x' Or xm Like '", so the message
    // shows and all 4 rows remain.
    QTest::newRow("筛选 包含, a quote, Or and a Like")
        << int(gcFilter) << 1 << int(Like) << "x' Or xm Like '" << none << 4;
    QTest::newRow("筛选 等于, a quote, Or and a comparison")
        << int(gcFilter) << 1 << int(Eq) << "x' Or 'a'='a" << none << 4;
    // Every name differs from the whole string, so all 4 rows stay with no message.
    QTest::newRow("筛选 不等于, a quote, Or and a comparison")
        << int(gcFilter) << 1 << int(Ne) << "x' Or 'a'='a" << "" << 4;
    // The whole string is compared as one text value, which leaves 2 rows.
    QTest::newRow("筛选 大于, a quote and Or")
        << int(gcFilter) << 1 << int(Gt) << "张' Or xm <> '" << "" << 2;
    QTest::newRow("查找 包含, a quote, Or and a Like")
        << int(gcFind) << 1 << int(Like) << "x' Or xm Like '" << "未能查找到此条件的记录！" << 4;
    // Read as 2004-05-01, the condition keeps the rows of 5-1, 6-9 and 7-1, which makes 3.
    QTest::newRow("筛选 日期 in full-width digits and slashes")
        << int(gcFilter) << 4 << int(Ge) << "２００４／０５／０１" << "" << 3;
    // Before 2004-05-01 0:00:01 are 1-5 and 5-1 at midnight, which makes 2.
    QTest::newRow("筛选 日期 and time in full-width")
        << int(gcFilter) << 4 << int(Lt) << "２００４－０５－０１\u3000０：００：０１" << "" << 2;
}

// The value typed into the condition dialog is a value whatever it holds:
// the rows shown are those it matches, with no error.
void GridCommandTest::typedValueTakenAsTyped()
{
    QFETCH(int, command);
    QFETCH(int, column);
    QFETCH(int, op);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(int, rows);
    DataGrid &g = *m_w->DataGrid1;
    tvtest::MessageBoxAnswerer a;
    if (!message.isEmpty())
        a.answer(QMessageBox::Ok);
    auto h = answerFinter(op, value);
    GridCommandCode = GridCmd(command);
    GridCommand(*m_rs, g, column, "交通事故查询", "Frmvxlmcx");
    QVERIFY(h->done());
    QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
    QCOMPARE(a.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(g.rowCount(), rows);
}

void GridCommandTest::listWithoutRowsDoesNothing()
{
    Recordset empty;
    // The list is emptied. Each command must then return without a dialog or message, yet still
    // record its section.
    m_db->connection().execute("DELETE FROM lst");
    m_db->open(empty);
    m_w->DataGrid1->setDataSource(&empty);
    tvtest::MessageBoxAnswerer a;
    for (int code : {int(gcPrintSetup), int(gcFilter), int(gcStatistics), int(gcPrint)}) {
        GridCommandCode = code;
        GridCommand(empty, *m_w->DataGrid1, 0, "交通事故查询", "Frmvxlmcx2");
        QCOMPARE(ReportSection, QString("Frmvxlmcx2"));
    }
    // The wait gives any delayed dialog or box time to appear before the checks.
    QTest::qWait(50);
    QVERIFY(a.seen().isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
}

void GridCommandTest::columnVisibility()
{
    DataGrid &g = *m_w->DataGrid1;
    // A column with an empty caption is left out of FrmGridVis, and its visibility is never
    // changed.
    g.setColumnCaption(3, "");   // not listed, not changed
    g.setColumnVisible(3, false);
    QStringList rows;
    {
        auto h = ModalWidgetHandler::forClass<FrmGridVis>([&](FrmGridVis *d) {
            for (int i = 0; i < d->List1->count(); ++i)
                rows << d->List1->item(i)->text();
            // Item 1 is 姓名. Unchecking it and confirming hides grid column 1 and clears its
            // Visible flag.
            d->List1->item(1)->setCheckState(Qt::Unchecked);
            d->SSCommand1->click();
        });
        GridCommandCode = gcColumns;
        GridCommand(*m_rs, g, 0, "交通事故查询", "Frmvxlmcx");
        QVERIFY(h->done());
    }
    QCOMPARE(rows, QStringList({"事故编号", "姓名", "死亡", "日期"}));
    QVERIFY(!g.column(1).Visible);
    QVERIFY(g.isColumnHidden(1));
    QVERIFY(!g.column(3).Visible);
    QVERIFY(g.column(4).Visible);
    {
        auto h = ModalWidgetHandler::forClass<FrmGridVis>([](FrmGridVis *d) {
            d->List1->item(0)->setCheckState(Qt::Unchecked);
            // Escape discards the unchecked first item, so column 0 stays visible.
            QTest::keyClick(d, Qt::Key_Escape);
        });
        GridCommandCode = gcColumns;
        GridCommand(*m_rs, g, 0, "交通事故查询", "Frmvxlmcx");
        QVERIFY(h->done());
    }
    QVERIFY(g.column(0).Visible);
}

void GridCommandTest::statisticMessage()
{
    DataGrid &g = *m_w->DataGrid1;
    // The filter keeps 张三, 李四 and 张五. Their zjss sum is 100 + 250 + empty = 350, shown with the
    // column's "0.00" format as 350.00.
    m_rs->setFilter("swrs >= 1");
    g.refresh();
    m_rs->moveLast();
    tvtest::MessageBoxAnswerer a;
    a.answer(QMessageBox::Ok);
    QString title;
    auto h = ModalWidgetHandler::forClass<FrmSumOdx>([&](FrmSumOdx *d) {
        title = d->SSPanel1->text();
        d->SSOption1[0]->setChecked(true);
        d->SSCommand1->click();
    });
    GridCommandCode = gcStatistics;
    GridCommand(*m_rs, g, 3, "交通事故查询", "Frmvxlmcx");
    QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
    QCOMPARE(title, QString("直接损失"));
    QCOMPARE(a.last().text, QString("《直接损失》的求和统计结果：350.00"));
    QCOMPARE(a.last().icon, QMessageBox::Information);
    // The current record returns to 张五, where moveLast had put it before the statistic walked the
    // rows.
    QCOMPARE(m_rs->value("xm").toString(), QString("张五"));
}

void GridCommandTest::cancelStoresLayoutAndClears()
{
    DataGrid &g = *m_w->DataGrid1;
    m_rs->setFilter("swrs >= 1");
    m_rs->setSort("xm DESC");
    // The width is stored into the layout before cancel clears the filter and sort, and it is
    // applied again after, so it stays at 2222.
    g.setColumnWidthTwips(1, 2222);
    GridCommandCode = gcCancel;
    GridCommand(*m_rs, g, 0, "交通事故查询", "Frmvxlmcx");
    QCOMPARE(m_rs->filter().size() > 1, false);
    QCOMPARE(m_rs->sort().trimmed(), QString());
    QCOMPARE(g.rowCount(), 4);
    QCOMPARE(g.column(1).Width, 2222.0);   // stored first, then applied again
    QCOMPARE(readLayoutList(gridLayoutFile(), "Frmvxlmcx", "Width").value(1), QString("2222"));
}

// A long list still being read: a command that needs every row shows the
// reading's progress, and 取消 there ends the command without a word.
void GridCommandTest::stoppedReadingLeavesTheListAsItWas_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("升序排序") << int(gcSortAsc);
    QTest::newRow("降序排序") << int(gcSortDesc);
    QTest::newRow("数据统计") << int(gcStatistics);
    QTest::newRow("报表打印") << int(gcPrint);
}

void GridCommandTest::stoppedReadingLeavesTheListAsItWas()
{
    QFETCH(int, code);
    // 5000 more rows are read InSteps, so the list is still incomplete when the command starts.
    m_db->connection().executeScript(
        "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 5000)"
        " INSERT INTO lst (sgbh, xm) SELECT i, 'x' FROM k");
    Recordset list;
    list.open(m_db->connection(), "SELECT * FROM lst ORDER BY id", {}, LockType::ReadOnly,
              FetchMode::InSteps);
    DataGrid &g = *m_w->DataGrid1;
    // The statistic asks its kind in a dialog first, and a grid on the list
    // would read the rest meanwhile: there the grid shows other rows.
    const bool gridOnList = code != gcStatistics;
    if (gridOnList)
        g.setDataSource(&list);
    const int shown = g.rowCount();
    const QString first = g.cellText(0, 0);

    tvtest::MessageBoxAnswerer boxes(500);
    auto sumKind = ModalWidgetHandler::forClass<FrmSumOdx>([](FrmSumOdx *d) {
        d->SSOption1[0]->setChecked(true);
        d->SSCommand1->click();
    });
    {
        // Pressing 取消 in the progress for reading the rest must end the command. No box, no
        // cursor, no sort and no completed fetch may be left behind.
        tvtest::CancelAtCall cancel(QStringLiteral("正在读取其余的记录..."), 2);
        GridCommandCode = code;
        GridCommand(list, g, 0, "交通事故查询", "Frmvxlmcx");
        QVERIFY(cancel.pressed());
    }
    QVERIFY(!LongWork::current());
    QVERIFY(boxes.seen().isEmpty());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(list.sort(), QString());
    QVERIFY(!list.fetchComplete());
    QCOMPARE(g.cellText(0, 0), first);
    QVERIFY(g.rowCount() >= shown);
    // list is local, so the grid is pointed back at m_rs before list is destroyed.
    if (gridOnList)
        g.setDataSource(m_rs);
}

TV_REGISTER_TEST(GridCommandTest)
#include "tst_gridcommand.moc"
