// The three case lists on a generated database: what each shows, the
// hand-over of the selected case to the case window and to the lists of one
// accident, the grid commands and keys on a list, and the stored layout.
#include "common/fixture.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "gridtestwindow.h"

#include "casefile/frmvxlmcl.h"
#include "lists/caselistconfig.h"
#include "lists/caselistopeners.h"
#include "lists/caselistwindow.h"
#include "grid/gridcmd.h"
#include "grid/gridlayout.h"
#include "grid/gridreport.h"
#include "platform/clock.h"
#include "platform/datagrid.h"
#include "platform/profile.h"
#include "platform/recordingpage.h"
#include "shell/appstate.h"
#include "shell/frmmain.h"
#include "shell/menuregistry.h"
#include "shell/waithelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

using namespace tv;

namespace {

// A generated database opened as the program's connection, with the
// grid-layout file in a temporary program folder.
struct ListEnv {
    QTemporaryDir dir;
    explicit ListEnv(int cases = 40)
    {
        resetAppState();
        Clock::setFixed(QDateTime(QDate(2024, 12, 20), QTime(10, 30)));
        setProgramFolder(dir.path());
        const QString path = dir.filePath(QStringLiteral("woktsg.mdb"));
        tvtest::FixtureOptions options;
        options.cases = cases;
        // One year, today in it: the case window then asks nothing on loading.
        options.firstYear = 2024;
        options.years = 1;
        tvtest::makeFixtureDatabase(path, options);
        MainConnectionString = path;
        UnitName = QStringLiteral("某县交警大队");
        RegionCode = QStringLiteral("320100");
        YearCutoffDay = 31;
        openDbConnection();
    }
    ~ListEnv()
    {
        resetAppState();
        setProgramFolder(QString());
        Clock::reset();
    }
    int count(const QString &sql, const QVariantList &values = {})
    {
        return DbConnection().scalar(sql, values).toInt();
    }
    // A case with at least one row in table (sgdsrb or sgswryb).
    QString caseWithRowsIn(const QString &table)
    {
        return DbConnection()
            .scalar(QStringLiteral("SELECT sgbh FROM %1 GROUP BY sgbh ORDER BY COUNT(*) DESC, sgbh "
                                   "LIMIT 1").arg(table))
            .toString();
    }
};

// The grid row showing case number in its first column, -1 when none.
int rowOfCase(DataGrid &grid, const QString &number)
{
    for (int r = 0; r < grid.rowCount(); ++r)
        if (grid.cellText(r, 0) == number)
            return r;
    return -1;
}

std::unique_ptr<CaseListWindow> openList(CaseListKind kind)
{
    return std::make_unique<CaseListWindow>(kind);
}

} // namespace

class CaseListsTest : public QObject {
    Q_OBJECT
private slots:
    void queryForKind_data();
    void queryForKind();
    void opensEachList_data();
    void opensEachList();
    void keyColumnsShowTheirValues_data();
    void keyColumnsShowTheirValues();
    void defaultListPrintsOnWidePaper_data();
    void defaultListPrintsOnWidePaper();
    void handsCaseToCaseWindow();
    void longListShowsFirstRowsFirst();
    void listsOfOneAccident_data();
    void listsOfOneAccident();
    void gridCommandAndLayout();
    void keysCloseAndReload_data();
    void keysCloseAndReload();
    void menuItemsOpenLists_data();
    void menuItemsOpenLists();
    void tabReachesEveryButton_data();
    void tabReachesEveryButton();
    void closedListLeavesNoFrame_data();
    void closedListLeavesNoFrame();
};

void CaseListsTest::queryForKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    const QString quote = QStringLiteral("2024'; DROP TABLE sgxxzb; --");
    QTest::newRow("accidents never filtered") << int(CaseListKind::Accidents) << "202400001"
                                              << "SELECT * From sgcx2" << QVariantList{};
    QTest::newRow("parties of one case") << int(CaseListKind::Parties) << "202400001"
                                         << "SELECT * From sgdsrcx where sgbh=?"
                                         << QVariantList{"202400001"};
    QTest::newRow("casualties of one case") << int(CaseListKind::Casualties) << "20"
                                            << "SELECT * From sgcx3 where sgbh=?" << QVariantList{"20"};
    QTest::newRow("one character is no case") << int(CaseListKind::Parties) << "2"
                                              << "SELECT * From sgdsrcx" << QVariantList{};
    QTest::newRow("empty: every row") << int(CaseListKind::Casualties) << ""
                                      << "SELECT * From sgcx3" << QVariantList{};
    QTest::newRow("quote is bound, not pasted") << int(CaseListKind::Parties) << quote
                                                << "SELECT * From sgdsrcx where sgbh=?"
                                                << QVariantList{quote};
}

void CaseListsTest::queryForKind()
{
    QFETCH(int, kind);
    QFETCH(QString, number);
    const CaseListQuery q = caseListQuery(CaseListKind(kind), number);
    QTEST(q.sql, "sql");
    QTEST(q.values, "values");
}

void CaseListsTest::opensEachList_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("firstAndLast");   // caption, field of the first and last column
    QTest::newRow("accidents") << int(CaseListKind::Accidents) << "Frmvxlmcx" << "交通事故信息查询数据"
                               << "交 通 事 故 信 息 查 询" << "sgxxzb"
                               << QStringList{"登记编号", "sgbh", "审批时间", "spsj"};
    QTest::newRow("parties") << int(CaseListKind::Parties) << "Frmvxlmcx1" << "交通事故当事人详情信息查询"
                             << "交通事故当事人详情信息查询" << "sgdsrb"
                             << QStringList{"事故编号", "sgbh", "责任", "zr"};
    QTest::newRow("casualties") << int(CaseListKind::Casualties) << "Frmvxlmcx2"
                                << "交通事故涉及伤亡人员详情信息查询" << "交通事故涉及伤亡人员详情信息查询"
                                << "sgswryb" << QStringList{"事故编号", "sgbh", "事故地点", "sgdd"};
}

void CaseListsTest::opensEachList()
{
    QFETCH(int, kind);
    QFETCH(QString, formName);
    QFETCH(QString, table);
    QFETCH(QStringList, firstAndLast);
    ListEnv env;
    const int rows = env.count(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    QVERIFY(rows > 0);

    auto list = openList(CaseListKind(kind));
    QCOMPARE(list->objectName(), formName);
    QTEST(list->windowTitle(), "caption");
    QTEST(list->SSPanel1()->text(), "title");
    QVERIFY(list->ListRecordset().isOpen());
    DataGrid &grid = *list->DataGrid1();
    // Opened from the menu, with nothing handed over: every row.
    QCOMPARE(grid.rowCount(), rows);
    QCOMPARE(grid.column(0).Caption, firstAndLast.at(0));
    QCOMPARE(grid.column(0).DataField, firstAndLast.at(1));
    const DataGridColumn &last = grid.column(grid.columnCount() - 1);
    QCOMPARE(last.Caption, firstAndLast.at(2));
    QCOMPARE(last.DataField, firstAndLast.at(3));
    QVERIFY(!waitWindow());
    // The first opening stores the built-in layout under the form name.
    QCOMPARE(readLayoutList(gridLayoutFile(), formName, QStringLiteral("Caption")).size(),
             grid.columnCount());
}

void CaseListsTest::keyColumnsShowTheirValues_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("whole");    // shown whole whatever the paper
    QTest::addColumn<QStringList>("widened");  // shown whole while the paper allows
    QTest::newRow("accidents") << int(CaseListKind::Accidents) << QStringList{"sgbh", "xm1", "cbr"}
                               << QStringList{"sgsj", "tbsj", "spsj"};
    QTest::newRow("parties") << int(CaseListKind::Parties) << QStringList{"sgbh", "xm", "sfzh"}
                             << QStringList{"cphm", "sgsj"};
    QTest::newRow("casualties") << int(CaseListKind::Casualties) << QStringList{"sgbh", "xm"}
                                << QStringList{"sgsj"};
}

// With no stored layout, the case number, names, identity numbers, plates
// and times show whole in their columns as the grid draws a cell: the text
// within the style's margins on either side, the grid line taken from the
// cell's right. Checked on every cell of the generated cases, a 9-digit case
// number and the longest typical value (a 4-character name, an 18-digit
// number). The case numbers, names and identity numbers always; the times
// and plates as far as the wide paper holds the whole list.
void CaseListsTest::keyColumnsShowTheirValues()
{
    QFETCH(int, kind);
    QFETCH(QStringList, whole);
    QFETCH(QStringList, widened);
    ListEnv env;
    auto list = openList(CaseListKind(kind));
    DataGrid &grid = *list->DataGrid1();
    QVERIFY(grid.rowCount() > 0);
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    // The width the style lays the text out in, as it decides on eliding.
    const auto textWidth = [&grid](const QString &text) {
        QTextLayout layout(text, grid.font());
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        return line.naturalTextWidth();
    };
    const CaseListConfig &config = caseListConfig(CaseListKind(kind));
    double total = 0;
    for (int column = 0; column < grid.columnCount(); ++column)
        total += grid.column(column).Width;
    // The default list prints on the wide paper.
    QVERIFY(total <= kWidePaperTableWidth);
    const bool paperFull = total > kWidePaperTableWidth - 16;
    QStringList cut;
    for (int column = 0; column < grid.columnCount(); ++column) {
        const QString field = grid.column(column).DataField;
        if (!whole.contains(field) && !widened.contains(field))
            continue;
        if (!whole.contains(field) && paperFull
            && grid.column(column).Width > config.columns.at(column).Width)
            continue;
        QStringList texts{config.typicalValues.value(field)};
        if (field == QStringLiteral("sgbh"))
            texts << QStringLiteral("202700001");
        for (int row = 0; row < grid.rowCount(); ++row)
            texts << grid.cellText(row, column);
        const int room = grid.visualRect(grid.model()->index(0, column)).width() - 2 * margin;
        for (const QString &text : texts)
            if (textWidth(text) > room)
                cut << QStringLiteral("%1 \"%2\" %3 > %4").arg(field, text).arg(textWidth(text)).arg(room);
    }
    cut.removeDuplicates();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void CaseListsTest::defaultListPrintsOnWidePaper_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("accidents") << int(CaseListKind::Accidents);
    QTest::newRow("parties") << int(CaseListKind::Parties);
    QTest::newRow("casualties") << int(CaseListKind::Casualties);
}

// With no stored layout, 打印 on the wide continuous paper prints the list
// with every column, upright, after the one printer question.
void CaseListsTest::defaultListPrintsOnWidePaper()
{
    QFETCH(int, kind);
    ListEnv env;
    QVERIFY(writeProfileString(gridLayoutFile(), QStringLiteral("Printer"), QStringLiteral("Odx"),
                               QStringLiteral("0")));
    auto list = openList(CaseListKind(kind));
    PrintRecorder recorder;
    tvtest::MessageBoxAnswerer answers;
    answers.answer(QMessageBox::Yes);
    list->printClick();
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("请检查打印机是否接电与装纸,开始打印吗？")});
    const QList<RecordedJob> jobs = recorder.jobs();
    QCOMPARE(jobs.size(), 1);
    QVERIFY(jobs.first().ended);
    const RecordedPage &page = jobs.first().pages.first();
    QCOMPARE(page.width, 21698.0);
    QCOMPARE(page.orientation, PageOrientation::Portrait);
    QStringList printed;
    for (const PrintedText &t : page.texts)
        printed << t.text;
    for (const DataGridColumn &c : caseListConfig(CaseListKind(kind)).columns)
        QVERIFY2(printed.contains(c.Caption), qPrintable(c.Caption));
}

void CaseListsTest::handsCaseToCaseWindow()
{
    ListEnv env;
    auto list = openList(CaseListKind::Accidents);
    DataGrid &grid = *list->DataGrid1();
    QVERIFY(grid.rowCount() >= 3);

    // No row selected: nothing opens.
    grid.clearSelection();
    QVERIFY(!list->caseClick());
    QVERIFY(SelectedCaseNumber.isEmpty());

    const QString number = grid.cellText(1, 0);
    grid.selectRow(1);
    QPointer<Frmvxlmcl> first = list->caseClick();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(!first->isModal());
    QCOMPARE(first->openCaseNumber(), number);
    QVERIFY(!first->control<QAbstractButton>(QStringLiteral("SSCommand3"))->isEnabled());
    QVERIFY(!first->control<QAbstractButton>(QStringLiteral("SSCommand8"))->isEnabled());
    QVERIFY(SelectedCaseNumber.isEmpty());
    QCOMPARE(list->ListRecordset().value(QStringLiteral("sgbh")).toString(), number);

    // A second press opens a second window on the same case.
    QPointer<Frmvxlmcl> second = list->caseClick();
    QVERIFY(second && second != first);
    QCOMPARE(second->openCaseNumber(), number);

    // A case deleted after the list was loaded is still listed, but opens
    // no window and shows no message.
    const QString gone = grid.cellText(2, 0);
    DbConnection().execute(QStringLiteral("DELETE FROM sgxxzb WHERE sgbh=?"), {gone});
    const int rows = grid.rowCount();
    grid.selectRow(2);
    QVERIFY(!list->caseClick());
    QVERIFY(SelectedCaseNumber.isEmpty());
    QCOMPARE(grid.rowCount(), rows);
    QCOMPARE(rowOfCase(grid, gone), 2);
    QVERIFY(!QApplication::activeModalWidget());
    delete first.data();
    delete second.data();
}

// A list longer than its first screen shows the first rows at once and the
// rest while the window is idle; a case far down still opens.
void CaseListsTest::longListShowsFirstRowsFirst()
{
    ListEnv env(400);
    const int rows = env.count(QStringLiteral("SELECT COUNT(*) FROM sgdsrb"));
    auto list = openList(CaseListKind::Parties);
    DataGrid &grid = *list->DataGrid1();
    QVERIFY(grid.rowCount() > 0);
    QVERIFY(grid.rowCount() < rows);
    QTRY_COMPARE(grid.rowCount(), rows);

    const QString number = grid.cellText(rows - 1, 0);
    QCOMPARE(number,
             DbConnection().scalar(QStringLiteral("SELECT MAX(sgbh) FROM sgdsrb")).toString());
    grid.selectRow(rows - 1);
    QPointer<Frmvxlmcl> window = list->caseClick();
    QVERIFY(window);
    QCOMPARE(window->openCaseNumber(), number);
    delete window.data();
}

void CaseListsTest::listsOfOneAccident_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("table");
    QTest::newRow("parties") << int(CaseListKind::Parties) << "sgdsrb";
    QTest::newRow("casualties") << int(CaseListKind::Casualties) << "sgswryb";
}

void CaseListsTest::listsOfOneAccident()
{
    QFETCH(int, kind);
    QFETCH(QString, table);
    ListEnv env;
    const QString number = env.caseWithRowsIn(table);
    const int rows = env.count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE sgbh=?").arg(table), {number});
    QVERIFY(rows > 0);
    QVERIFY(rows < env.count(QStringLiteral("SELECT COUNT(*) FROM ") + table));

    auto accidents = openList(CaseListKind::Accidents);
    DataGrid &grid = *accidents->DataGrid1();
    const int row = rowOfCase(grid, number);
    QVERIFY(row >= 0);
    grid.selectRow(row);
    const bool parties = CaseListKind(kind) == CaseListKind::Parties;
    QPointer<CaseListWindow> one = parties ? accidents->partiesClick() : accidents->casualtiesClick();
    QVERIFY(one);
    QCOMPARE(int(one->config().kind), kind);
    QVERIFY(SelectedCaseNumber.isEmpty());
    DataGrid &oneGrid = *one->DataGrid1();
    QCOMPARE(oneGrid.rowCount(), rows);
    for (int r = 0; r < rows; ++r)
        QCOMPARE(oneGrid.cellText(r, 0), number);

    // 刷新 keeps the one accident although the hand-over is over.
    one->refreshClick();
    QCOMPARE(oneGrid.rowCount(), rows);

    // Its own 事故详细信息 opens the case.
    oneGrid.selectRow(0);
    QPointer<Frmvxlmcl> caseWindow = one->caseClick();
    QVERIFY(caseWindow);
    QCOMPARE(caseWindow->openCaseNumber(), number);
    delete caseWindow.data();
    delete one.data();

    // A case deleted since the accident list was loaded: an empty list.
    DbConnection().execute(QStringLiteral("DELETE FROM %1 WHERE sgbh=?").arg(table), {number});
    DbConnection().execute(QStringLiteral("DELETE FROM sgxxzb WHERE sgbh=?"), {number});
    grid.selectRow(row);
    QPointer<CaseListWindow> empty = parties ? accidents->partiesClick() : accidents->casualtiesClick();
    QVERIFY(empty);
    QCOMPARE(empty->DataGrid1()->rowCount(), 0);
    // ... whose 事故详细信息 does nothing.
    QVERIFY(!empty->caseClick());
    delete empty.data();
}

void CaseListsTest::gridCommandAndLayout()
{
    ListEnv env;
    tvtest::GridTestWindow menus(nullptr);   // installs the grid menu
    auto list = openList(CaseListKind::Accidents);
    DataGrid &grid = *list->DataGrid1();
    const QString highest = DbConnection().scalar(QStringLiteral("SELECT MAX(sgbh) FROM sgxxzb")).toString();
    QVERIFY(grid.cellText(0, 0) != highest);

    QTimer::singleShot(50, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        menus.gridItem(QStringLiteral("mnuddSortbb"))->trigger();
        menu->close();
    });
    emit grid.horizontalHeader()->sectionClicked(0);
    QCOMPARE(list->ListRecordset().sort(), QStringLiteral("sgbh DESC"));
    QCOMPARE(grid.cellText(0, 0), highest);

    // F11 re-binds: the sort stays, a width dragged since the last save
    // returns to the stored one.
    const double stored = grid.column(2).Width;
    grid.setColumnWidthTwips(2, stored + 900);
    QTest::keyClick(&grid, Qt::Key_F11);
    QCOMPARE(grid.column(2).Width, stored);
    QCOMPARE(grid.cellText(0, 0), highest);

    // Closing stores the layout on screen; the next list starts from it.
    grid.setColumnWidthTwips(2, stored + 900);
    grid.setColumnVisible(3, false);
    list->closeClick();
    auto next = openList(CaseListKind::Accidents);
    QCOMPARE(next->DataGrid1()->column(2).Width, stored + 900);
    QVERIFY(!next->DataGrid1()->column(3).Visible);
}

void CaseListsTest::keysCloseAndReload_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("fromButton");   // the key pressed on 关闭 instead of the grid
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("clearsCase");
    QTest::newRow("accident list, grid") << int(CaseListKind::Accidents) << false << true << true;
    // The accident list's window sees keys only while no control has the focus.
    QTest::newRow("accident list, button") << int(CaseListKind::Accidents) << true << false << false;
    QTest::newRow("party list, grid") << int(CaseListKind::Parties) << false << true << false;
    QTest::newRow("party list, button") << int(CaseListKind::Parties) << true << true << false;
    QTest::newRow("casualty list, button") << int(CaseListKind::Casualties) << true << true << false;
}

void CaseListsTest::keysCloseAndReload()
{
    QFETCH(int, kind);
    QFETCH(bool, fromButton);
    QFETCH(bool, closes);
    QFETCH(bool, clearsCase);
    ListEnv env;
    auto *list = new CaseListWindow(CaseListKind(kind));
    QPointer<CaseListWindow> guard(list);
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list));
    QWidget *target = fromButton ? static_cast<QWidget *>(list->button(kCloseButton))
                                 : static_cast<QWidget *>(list->DataGrid1());
    target->setFocus();
    const int rows = list->DataGrid1()->rowCount();
    QTest::keyClick(target, Qt::Key_F11);
    QCOMPARE(list->DataGrid1()->rowCount(), rows);

    SelectedCaseNumber = QStringLiteral("left over");
    QTest::keyClick(target, Qt::Key_Escape);
    QCOMPARE(guard.isNull() || !guard->isVisible(), closes);
    QCOMPARE(SelectedCaseNumber.isEmpty(), clearsCase);
    SelectedCaseNumber.clear();
    delete guard.data();
}

void CaseListsTest::menuItemsOpenLists_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("table");
    QTest::newRow("交通事故查询") << "mnuVAX1" << "Frmvxlmcx" << "sgxxzb";
    QTest::newRow("事故当事人查询") << "mnuVAX2" << "Frmvxlmcx1" << "sgdsrb";
    QTest::newRow("其它伤亡人员查询") << "mnuVAX3" << "Frmvxlmcx2" << "sgswryb";
}

void CaseListsTest::menuItemsOpenLists()
{
    QFETCH(QString, item);
    QFETCH(QString, formName);
    QFETCH(QString, table);
    ListEnv env;
    clearMenuOpeners();
    registerCaseListOpeners();
    QVERIFY(hasMenuOpener(item));
    menuOpener(item)(nullptr);
    QPointer<CaseListWindow> list;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == formName && w->isVisible())
            list = qobject_cast<CaseListWindow *>(w);
    QVERIFY(list);
    QVERIFY(list->isMaximized());
    // Nothing handed over: every row, also for the party and casualty lists.
    QCOMPARE(list->DataGrid1()->rowCount(), env.count(QStringLiteral("SELECT COUNT(*) FROM ") + table));
    delete list.data();
    clearMenuOpeners();
}

void CaseListsTest::tabReachesEveryButton_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("accidents") << int(CaseListKind::Accidents);
    QTest::newRow("parties") << int(CaseListKind::Parties);
    QTest::newRow("casualties") << int(CaseListKind::Casualties);
}

// A list opens with the focus in its grid; Tab goes on to each button in
// turn and back to the grid, Shift+Tab from the grid to the last button. On
// the accident list a case opens from the keyboard alone: a row chosen with
// the arrows, Tab to 事故详细信息, Enter.
void CaseListsTest::tabReachesEveryButton()
{
    QFETCH(int, kind);
    ListEnv env;
    auto list = openList(CaseListKind(kind));
    list->show();
    list->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(list.get()));
    DataGrid *grid = list->DataGrid1();
    grid->setFocus();
    QVERIFY(grid->rowCount() >= 2);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(grid->currentIndex().row(), 1);
    QSet<QWidget *> unreached;
    for (QPushButton *b : list->SSPanel2()->findChildren<QPushButton *>())
        unreached.insert(b);
    QVERIFY(unreached.size() >= 4);
    QWidget *last = nullptr;
    for (int step = 0; step < 20; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (now == grid)
            break;
        QVERIFY2(unreached.remove(now), qPrintable(now ? now->objectName() : QStringLiteral("nothing")));
        last = now;
    }
    QCOMPARE(QApplication::focusWidget(), grid);
    QVERIFY(unreached.isEmpty());
    QTest::keyClick(grid, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), last);
    QCOMPARE(grid->currentIndex().row(), 1);   // the row chosen stays chosen

    if (kind != int(CaseListKind::Accidents))
        return;
    const QString number = grid->cellText(1, 0);
    QPushButton *open = list->button(kCaseButton);
    while (QApplication::focusWidget() != open)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(open, Qt::Key_Return);
    QPointer<Frmvxlmcl> opened;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *cw = qobject_cast<Frmvxlmcl *>(w); cw && cw->isVisible())
            opened = cw;
    QVERIFY(opened);
    QCOMPARE(opened->openCaseNumber(), number);
    delete opened.data();
}

void CaseListsTest::closedListLeavesNoFrame_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("parties, 关闭") << int(CaseListKind::Parties) << false;
    QTest::newRow("casualties, Esc") << int(CaseListKind::Casualties) << true;
}

// The party and casualty lists open inside the main window; closing one by
// 关闭 or Esc leaves no empty frame and gives the main title back, however
// often it is opened again.
void CaseListsTest::closedListLeavesNoFrame()
{
    QFETCH(int, kind);
    QFETCH(bool, byEscape);
    ListEnv env;
    frmMain main;
    main.show();
    const QString title = main.windowTitle();
    for (int round = 0; round < 3; ++round) {
        QPointer<CaseListWindow> list = showCaseList(CaseListKind(kind), &main);
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
        QVERIFY(main.windowTitle().contains(list->windowTitle()));
        if (byEscape)
            QTest::keyClick(list->DataGrid1(), Qt::Key_Escape);
        else
            list->button(kCloseButton)->click();
        QTRY_VERIFY(main.mdiArea()->subWindowList().isEmpty());
        QVERIFY(!list);
        QCOMPARE(main.windowTitle(), title);
    }
}

TV_REGISTER_TEST(CaseListsTest)
#include "tst_caselists.moc"
