#include "common/focustyping.h"
#include "common/testregistry.h"
#include "platform/datagrid.h"
#include "platform/twips.h"

#include <QApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace tv;

class DataGridTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void columnsFromFieldsOrDesign();
    void cellText_data();
    void cellText();
    void followsFilterAndSortOnRefresh();
    void rowsReadInStepsArriveWhileIdle();
    void currentRowFollowsBothWays();
    void columnGeometryInTwips();
    void readOnlyUnlessBatch();
    void batchEditsStayPending();
    void newRowAddsARecord();
    void signals_();
    void tabLeavesTheGrid_data();
    void tabLeavesTheGrid();
    void arrowsChooseARow_data();
    void arrowsChooseARow();
    void enterMovesOnInTheGrid_data();
    void enterMovesOnInTheGrid();
    void openCellTakenIn_data();
    void openCellTakenIn();
    void inputMethodTextGoesIntoTheCell_data();
    void inputMethodTextGoesIntoTheCell();
    void windowKeyTakesInTheCell_data();
    void windowKeyTakesInTheCell();
    void refusalToldOnceTheEditorClosed_data();
    void refusalToldOnceTheEditorClosed();
    void dateCellReadAsTyped_data();
    void dateCellReadAsTyped();
    void refusalNamesTheColumnAsShown_data();
    void refusalNamesTheColumnAsShown();
    void enterPassesCellsNobodyTypes_data();
    void enterPassesCellsNobodyTypes();

private:
    void openRs(LockType lock = LockType::ReadOnly);
    QTemporaryDir *m_dir = nullptr;
    std::unique_ptr<Connection> m_db;
    std::unique_ptr<Recordset> m_rs;
};

void DataGridTest::init()
{
    m_dir = new QTemporaryDir;
    m_db = std::make_unique<Connection>();
    m_db->open(m_dir->filePath("g.db"));
    m_db->execute("CREATE TABLE t (id INTEGER PRIMARY KEY, xm VARCHAR(20), je DOUBLE, "
                  "rq DATETIME, hg BOOLEAN)");
    const QList<QVariantList> rows{{"乙", 1234.5, "2004-5-6", true},
                                   {"甲", -2.0, QVariant(), false},
                                   {"丙", QVariant(), "2004-1-2 8:05:00", QVariant()}};
    for (const QVariantList &r : rows)
        m_db->execute("INSERT INTO t (xm, je, rq, hg) VALUES (?, ?, ?, ?)", r);
    m_rs = std::make_unique<Recordset>();
}

void DataGridTest::cleanup()
{
    m_rs.reset();
    m_db.reset();
    delete m_dir;
}

void DataGridTest::openRs(LockType lock)
{
    m_rs->open(*m_db, "SELECT * FROM t ORDER BY id", {}, lock);
}

void DataGridTest::columnsFromFieldsOrDesign()
{
    openRs();
    DataGrid g;
    g.setDataSource(m_rs.get());
    QCOMPARE(g.columnCount(), 5);
    QCOMPARE(g.column(1).Caption, QString("xm"));
    QCOMPARE(g.column(1).DataField, QString("xm"));
    QCOMPARE(g.rowCount(), 3);
    g.setDesignedColumns({{"金额", "je", "0.00", true, 1000, dbgGeneral}});
    g.setColumnCaption(0, "changed");
    g.rebind();   // back to the designed set
    QCOMPARE(g.columnCount(), 1);
    QCOMPARE(g.column(0).Caption, QString("金额"));
    QCOMPARE(g.model()->headerData(0, Qt::Horizontal).toString(), QString("金额"));
}

void DataGridTest::cellText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("alignment");
    QTest::newRow("text") << "xm" << "" << QStringList{"乙", "甲", "丙"} << int(Qt::AlignLeft);
    QTest::newRow("number with format") << "je" << "#,##0.00"
                                        << QStringList{"1,234.50", "-2.00", ""} << int(Qt::AlignRight);
    QTest::newRow("number general") << "je" << "" << QStringList{"1234.5", "-2", ""}
                                    << int(Qt::AlignRight);
    QTest::newRow("date general") << "rq" << "" << QStringList{"2004-5-6", "", "2004-1-2 8:05:00"}
                                  << int(Qt::AlignLeft);
    QTest::newRow("date with format") << "rq" << "yyyy年m月" << QStringList{"2004年5月", "", "2004年1月"}
                                      << int(Qt::AlignLeft);
    QTest::newRow("boolean") << "hg" << "" << QStringList{"True", "False", ""} << int(Qt::AlignLeft);
}

void DataGridTest::cellText()
{
    QFETCH(QString, field);
    QFETCH(QString, format);
    QFETCH(QStringList, texts);
    QFETCH(int, alignment);
    openRs();
    DataGrid g;
    g.setDesignedColumns({{"c", field, format, true, 1000, dbgGeneral}});
    g.setDataSource(m_rs.get());
    QStringList got;
    for (int r = 0; r < g.rowCount(); ++r)
        got << g.cellText(r, 0);
    QCOMPARE(got, texts);
    const int align = g.model()->data(g.model()->index(0, 0), Qt::TextAlignmentRole).toInt();
    QCOMPARE(align & Qt::AlignHorizontal_Mask, alignment);
    g.setColumnAlignment(0, dbgCenter);
    QCOMPARE(g.model()->data(g.model()->index(0, 0), Qt::TextAlignmentRole).toInt()
                 & Qt::AlignHorizontal_Mask,
             int(Qt::AlignHCenter));
}

void DataGridTest::followsFilterAndSortOnRefresh()
{
    openRs();
    DataGrid g;
    g.setDataSource(m_rs.get());
    m_rs->setSort("xm ASC ");
    m_rs->setFilter("je < 100");
    g.refresh();
    QCOMPARE(g.rowCount(), 1);
    QCOMPARE(g.cellText(0, 1), QString("甲"));
    m_rs->setFilter("");
    g.refresh();
    QCOMPARE(g.rowCount(), 3);
    QStringList order;
    for (int r = 0; r < 3; ++r)
        order << g.cellText(r, 1);
    QCOMPARE(order, QStringList({"丙", "甲", "乙"}));   // the recordset's own text order
}

// A recordset read in steps: the grid shows the first rows at once and
// the rest while the event loop is idle; sorting then reads every row.
void DataGridTest::rowsReadInStepsArriveWhileIdle()
{
    m_db->executeScript("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k"
                        " WHERE i < 6000) INSERT INTO t (xm, je) SELECT 'r' || i, i FROM k");
    m_rs->open(*m_db, "SELECT * FROM t", {}, LockType::ReadOnly, FetchMode::InSteps);
    DataGrid g;
    g.setDataSource(m_rs.get());
    QVERIFY(g.rowCount() > 0);
    QVERIFY(g.rowCount() < 6003);
    QCOMPARE(g.cellText(0, 1), QString("乙"));
    // Moving the recordset past the rows shown brings the grid along.
    m_rs->moveLast();
    g.followRecordset();
    QCOMPARE(g.rowCount(), 6003);
    QCOMPARE(g.currentIndex().row(), 6002);
    QCOMPARE(g.cellText(6002, 1), QString("r6000"));

    m_rs->setSort("je DESC");
    g.refresh();
    QCOMPARE(g.rowCount(), 6003);
    QCOMPARE(g.cellText(0, 1), QString("r6000"));
    g.selectRow(1);
    QCOMPARE(g.selectedBookmarks().size(), 1);
    m_rs->setBookmark(g.selectedBookmarks().first());
    QCOMPARE(m_rs->value("xm").toString(), QString("r5999"));
}

void DataGridTest::currentRowFollowsBothWays()
{
    openRs();
    DataGrid g;
    g.setDataSource(m_rs.get());
    g.setCurrentIndex(g.model()->index(2, 1));
    QCOMPARE(m_rs->value("xm").toString(), QString("丙"));
    m_rs->moveFirst();
    m_rs->moveNext();
    g.followRecordset();
    QCOMPARE(g.currentIndex().row(), 1);
    QCOMPARE(g.selectedRows(), QList<int>({1}));
    QCOMPARE(g.selectedBookmarks().size(), 1);
}

void DataGridTest::columnGeometryInTwips()
{
    openRs();
    DataGrid g;
    g.setDataSource(m_rs.get());
    g.setColumnWidthTwips(1, 1440);
    QCOMPARE(g.columnWidth(1), twipsToPixels(1440));
    QCOMPARE(g.column(1).Width, 1440.0);
    g.setColumnVisible(2, false);
    QVERIFY(g.isColumnHidden(2));
    // A width dragged by the user is read back in twips.
    g.horizontalHeader()->resizeSection(1, twipsToPixels(2880));
    QCOMPARE(g.column(1).Width, pixelsToTwips(twipsToPixels(2880)));
    QCOMPARE(g.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

void DataGridTest::readOnlyUnlessBatch()
{
    openRs(LockType::ReadOnly);
    DataGrid g;
    g.setAllowAddNew(true);
    g.setDataSource(m_rs.get());
    QVERIFY(!g.isEditable());
    QVERIFY(!(g.model()->flags(g.model()->index(0, 1)) & Qt::ItemIsEditable));
    QCOMPARE(g.model()->rowCount(), 3);   // no new-row line either
    QVERIFY(!g.model()->setData(g.model()->index(0, 1), "x"));
}

void DataGridTest::batchEditsStayPending()
{
    openRs(LockType::BatchOptimistic);
    DataGrid g;
    g.setDataSource(m_rs.get());
    QSignalSpy after(&g, &DataGrid::afterColEdit);
    QVERIFY(g.model()->setData(g.model()->index(1, 2), "12.5"));
    QCOMPARE(after.size(), 1);
    QCOMPARE(g.cellText(1, 2), QString("12.5"));
    QCOMPARE(m_rs->pendingChanges(), 1);
    QCOMPARE(m_db->scalar("SELECT je FROM t WHERE xm='甲'").toDouble(), -2.0);
    m_rs->updateBatch();
    QCOMPARE(m_db->scalar("SELECT je FROM t WHERE xm='甲'").toDouble(), 12.5);
    QSignalSpy failed(&g, &DataGrid::editFailed);
    QVERIFY(!g.model()->setData(g.model()->index(0, 3), "not a date"));
    QTRY_COMPARE(failed.size(), 1);   // told from the event loop
    QCOMPARE(m_rs->pendingChanges(), 0);
    // Full-width digits (an input method in full-width mode) are the number
    // they show, stored as a number.
    QVERIFY(g.model()->setData(g.model()->index(1, 2), "－１２．５"));
    QCOMPARE(m_rs->value("je"), QVariant(-12.5));
}

void DataGridTest::newRowAddsARecord()
{
    openRs(LockType::BatchOptimistic);
    DataGrid g;
    g.setAllowAddNew(true);
    g.setDataSource(m_rs.get());
    QCOMPARE(g.model()->rowCount(), 4);
    QSignalSpy added(&g, &DataGrid::onAddNew);
    QVERIFY(g.model()->setData(g.model()->index(3, 1), "丁"));
    QCOMPARE(added.size(), 1);
    QCOMPARE(g.rowCount(), 4);
    QCOMPARE(g.cellText(3, 1), QString("丁"));
    QCOMPARE(m_rs->value("xm").toString(), QString("丁"));
    m_rs->updateBatch();
    QCOMPARE(m_db->scalar("SELECT count(*) FROM t").toInt(), 4);
}

void DataGridTest::signals_()
{
    openRs();
    DataGrid g;
    g.setDataSource(m_rs.get());
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QSignalSpy head(&g, &DataGrid::headClick);
    emit g.horizontalHeader()->sectionClicked(3);
    QCOMPARE(head.size(), 1);
    QCOMPARE(head.first().first().toInt(), 3);
    int seenKey = 0;
    connect(&g, &DataGrid::keyDown, this, [&](int key, Qt::KeyboardModifiers, bool *swallow) {
        seenKey = key;
        *swallow = key == Qt::Key_Down;
    });
    g.setCurrentIndex(g.model()->index(0, 1));
    QTest::keyClick(&g, Qt::Key_Down);
    QCOMPARE(seenKey, int(Qt::Key_Down));
    QCOMPARE(g.currentIndex().row(), 0);   // swallowed
}

namespace {

// A box, the grid and a button, in that Tab order, shown active.
struct GridBetweenControls {
    QWidget window;
    QLineEdit *before = new QLineEdit(&window);
    DataGrid *grid = new DataGrid(&window);
    QPushButton *after = new QPushButton(&window);

    explicit GridBetweenControls(Recordset *rs, const QString &afterCaption = QStringLiteral("关闭"))
    {
        after->setText(afterCaption);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        grid->setDataSource(rs);
        window.show();
        window.activateWindow();
    }
};

} // namespace

// Tab and Shift+Tab leave the grid for the next and previous control from
// any cell (the last one too, which used to wrap to the first), in a
// read-only and an editable grid; an open cell editor is committed first.
// The arrows keep moving between cells.
void DataGridTest::tabLeavesTheGrid_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("forward");
    QTest::newRow("list, Tab from the first cell") << false << false << 0 << int(Qt::Key_Tab) << true;
    QTest::newRow("list, Tab from the last cell") << false << false << 2 << int(Qt::Key_Tab) << true;
    QTest::newRow("list, Shift+Tab from the last cell") << false << false << 2 << int(Qt::Key_Backtab) << false;
    QTest::newRow("editable, Tab") << true << false << 1 << int(Qt::Key_Tab) << true;
    QTest::newRow("editable, Shift+Tab") << true << false << 0 << int(Qt::Key_Backtab) << false;
    QTest::newRow("cell editor, Tab") << true << true << 1 << int(Qt::Key_Tab) << true;
    QTest::newRow("cell editor, Shift+Tab") << true << true << 2 << int(Qt::Key_Backtab) << false;
}

void DataGridTest::tabLeavesTheGrid()
{
    QFETCH(bool, editable);
    QFETCH(bool, editing);
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(bool, forward);
    openRs(editable ? LockType::BatchOptimistic : LockType::ReadOnly);
    GridBetweenControls w(m_rs.get());
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    DataGrid *g = w.grid;
    const int last = g->columnCount() - 1;
    const QModelIndex cell = g->model()->index(row, editing ? 1 : last);
    g->setFocus();
    g->setCurrentIndex(cell);
    if (!editing) {
        const struct {
            Qt::Key key;
            int row, column;
        } steps[] = {{Qt::Key_Left, row, last - 1}, {row ? Qt::Key_Up : Qt::Key_Down, row ? row - 1 : 1, last - 1},
                     {Qt::Key_Right, row ? row - 1 : 1, last}, {row ? Qt::Key_Down : Qt::Key_Up, row, last}};
        for (const auto &step : steps) {
            QTest::keyClick(g, step.key);
            QCOMPARE(QApplication::focusWidget(), g);
            QCOMPARE(g->currentIndex(), g->model()->index(step.row, step.column));
        }
    }
    QWidget *target = g;
    QPointer<QLineEdit> editor;
    if (editing) {
        // Typing into the cell opens its editor with the key typed.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QTest::keyClick(g, 'W');
        editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor && g->isAncestorOf(editor));
        target = editor;
        QTest::keyClick(editor, 'u');
    }
    QTest::keyClick(target, Qt::Key(key));   // Shift+Tab arrives as Backtab
    QCOMPARE(QApplication::focusWidget(), forward ? static_cast<QWidget *>(w.after) : w.before);
    QCOMPARE(g->currentIndex(), cell);   // the grid keeps its cell for the return
    if (editing) {
        QCOMPARE(g->cellText(row, 1), QStringLiteral("Wu"));
        QVERIFY(!editor || !editor->isVisible());   // closed, not left open behind
    }
}

// A grid given the focus stands on its first row without choosing it. The
// arrows choose the row they move to, and also the row they stand on when
// there is no row further that way (a list of one row, Up on the first), so
// the row a list's buttons act on can be chosen from the keyboard.
void DataGridTest::arrowsChooseARow_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("chosen");
    QTest::newRow("Down to the second row") << 3 << int(Qt::Key_Down) << 1;
    QTest::newRow("Up on the first row") << 3 << int(Qt::Key_Up) << 0;
    QTest::newRow("Page up on the first row") << 3 << int(Qt::Key_PageUp) << 0;
    QTest::newRow("Down in a list of one row") << 1 << int(Qt::Key_Down) << 0;
    QTest::newRow("Up in a list of one row") << 1 << int(Qt::Key_Up) << 0;
}

void DataGridTest::arrowsChooseARow()
{
    QFETCH(int, rows);
    QFETCH(int, key);
    QFETCH(int, chosen);
    m_db->execute("DELETE FROM t WHERE id > ?", {rows});
    openRs();
    GridBetweenControls w(m_rs.get());
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    DataGrid *g = w.grid;
    w.before->setFocus();
    QTest::keyClick(w.before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), g);
    QCOMPARE(g->currentIndex().row(), 0);
    QVERIFY(g->selectedRows().isEmpty());
    QTest::keyClick(g, Qt::Key(key));
    QCOMPARE(g->selectedRows(), QList<int>{chosen});
    m_rs->setBookmark(g->selectedBookmarks().first());
    QCOMPARE(m_rs->value("id").toInt(), chosen + 1);
}

// Enter after typing a cell writes it and moves on to the next cell, the
// focus staying in the grid whatever the write does to the rows: a row
// added on the new-row line, the rows read again or bound anew by the
// window, a value the cell refuses. The text typed next lands in that cell.
void DataGridTest::enterMovesOnInTheGrid_data()
{
    QTest::addColumn<QString>("after");   // what the window does after a write
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");   // the cell as shown afterwards
    QTest::addColumn<int>("nextRow");
    QTest::addColumn<int>("nextColumn");
    QTest::newRow("a stored row") << QString() << 0 << 1 << QStringLiteral("Wu") << QStringLiteral("Wu") << 0 << 2;
    QTest::newRow("the new-row line") << QString() << 3 << 1 << QStringLiteral("丁") << QStringLiteral("丁") << 3 << 2;
    QTest::newRow("the last cell of a row") << QString() << 1 << 2 << QStringLiteral("8") << QStringLiteral("8") << 2 << 1;
    QTest::newRow("rows shown again") << QStringLiteral("refresh") << 1 << 1 << QStringLiteral("Wu") << QStringLiteral("Wu") << 1 << 2;
    QTest::newRow("new row, rows shown again") << QStringLiteral("refresh") << 3 << 1 << QStringLiteral("丁") << QStringLiteral("丁") << 3 << 2;
    QTest::newRow("rows bound anew") << QStringLiteral("rebind") << 0 << 1 << QStringLiteral("Wu") << QStringLiteral("Wu") << 0 << 2;
    QTest::newRow("new row, rows bound anew") << QStringLiteral("rebind") << 3 << 1 << QStringLiteral("丁") << QStringLiteral("丁") << 3 << 2;
    QTest::newRow("a refused value") << QString() << 0 << 2 << QStringLiteral("5000") << QStringLiteral("1234.5") << 1 << 1;
}

void DataGridTest::enterMovesOnInTheGrid()
{
    QFETCH(QString, after);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(int, nextRow);
    QFETCH(int, nextColumn);
    openRs(LockType::BatchOptimistic);
    GridBetweenControls w(m_rs.get());
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    DataGrid *g = w.grid;
    g->setAllowAddNew(true);
    g->setFieldLimits({{QStringLiteral("je"), QStringLiteral("金额"), 0, 999}});
    for (int hidden : {0, 3, 4})
        g->setColumnVisible(hidden, false);
    connect(g, &DataGrid::afterColEdit, g, [g, after] {
        if (after == QLatin1String("refresh"))
            g->refresh();
        else if (after == QLatin1String("rebind"))
            g->rebind();
    });
    QSignalSpy refused(g, &DataGrid::editFailed);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    g->setFocus();
    g->setCurrentIndex(g->model()->index(row, column));
    tvtest::typeIntoFocus(typed);
    QVERIFY(g->isAncestorOf(QApplication::focusWidget()));   // the cell's editor
    tvtest::keyIntoFocus(Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), g);
    QCOMPARE(g->currentIndex(), g->model()->index(nextRow, nextColumn));
    QCOMPARE(g->cellText(row, column), written);
    QCOMPARE(refused.size(), written == typed ? 0 : 1);

    const QString next = nextColumn == 1 ? QStringLiteral("戊") : QStringLiteral("7");
    tvtest::typeIntoFocus(next);
    tvtest::keyIntoFocus(Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), g);
    QCOMPARE(g->cellText(nextRow, nextColumn), next);
    QCOMPARE(g->cellText(row, column), written);
    QCOMPARE(g->rowCount(), row == 3 ? 4 : 3);
}

// A cell still open in its editor is taken in by whatever reads or reloads
// the grid: commitEdit, a refresh, a binding anew. A value the cell refuses
// stays out, said as the cell says it, and commitEdit reports it.
void DataGridTest::openCellTakenIn_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::newRow("commitEdit") << QStringLiteral("commit") << QStringLiteral("12") << true;
    QTest::newRow("refresh") << QStringLiteral("refresh") << QStringLiteral("12") << true;
    QTest::newRow("bound anew") << QStringLiteral("rebind") << QStringLiteral("12") << true;
    QTest::newRow("refused by commitEdit") << QStringLiteral("commit") << QStringLiteral("5000") << false;
    QTest::newRow("refused by a refresh") << QStringLiteral("refresh") << QStringLiteral("5000") << false;
}

void DataGridTest::openCellTakenIn()
{
    QFETCH(QString, how);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    openRs(LockType::BatchOptimistic);
    GridBetweenControls w(m_rs.get());
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    DataGrid *g = w.grid;
    g->setFieldLimits({{QStringLiteral("je"), QStringLiteral("金额"), 0, 999}});
    QSignalSpy refused(g, &DataGrid::editFailed);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    g->setFocus();
    g->setCurrentIndex(g->model()->index(1, 2));
    tvtest::typeIntoFocus(typed);
    QPointer<QWidget> editor = QApplication::focusWidget();
    QVERIFY(editor && g->isAncestorOf(editor));
    QCOMPARE(m_rs->pendingChanges(), 0);
    if (how == QLatin1String("commit"))
        QCOMPARE(g->commitEdit(), taken);
    else if (how == QLatin1String("refresh"))
        g->refresh();
    else
        g->rebind();
    QCoreApplication::processEvents();
    QVERIFY(!editor || !editor->isVisible());
    QCOMPARE(QApplication::focusWidget(), g);
    QCOMPARE(m_rs->pendingChanges(), taken ? 1 : 0);
    QCOMPARE(g->cellText(1, 2), taken ? typed : QStringLiteral("-2"));
    QCOMPARE(refused.size(), taken ? 0 : 1);
    QVERIFY(g->commitEdit());   // nothing open any more
}

// What an input method sends to a cell not yet being typed opens the cell's
// editor with that text, as a typed key does: a commit at once, or a
// composition shown first and committed in the editor it opened.
void DataGridTest::inputMethodTextGoesIntoTheCell_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("composing");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a name committed") << 1 << QString() << QStringLiteral("丁") << QStringLiteral("丁");
    QTest::newRow("a name composed, then committed") << 1 << QStringLiteral("ding") << QStringLiteral("丁")
                                                     << QStringLiteral("丁");
    QTest::newRow("full-width digits") << 2 << QString() << QStringLiteral("１２") << QStringLiteral("12");
}

void DataGridTest::inputMethodTextGoesIntoTheCell()
{
    QFETCH(int, column);
    QFETCH(QString, composing);
    QFETCH(QString, committed);
    QFETCH(QString, shown);
    openRs(LockType::BatchOptimistic);
    GridBetweenControls w(m_rs.get());
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    DataGrid *g = w.grid;
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, column));
    if (!composing.isEmpty()) {
        QInputMethodEvent preedit(composing, {});
        QApplication::sendEvent(QApplication::focusWidget(), &preedit);
    }
    QInputMethodEvent commit;
    commit.setCommitString(committed);
    QApplication::sendEvent(QApplication::focusWidget(), &commit);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor && g->isAncestorOf(editor));
    QCOMPARE(editor->text(), committed);
    tvtest::keyIntoFocus(Qt::Key_Return);
    QCOMPARE(g->cellText(0, column), shown);
    QCOMPARE(QApplication::focusWidget(), g);
}

// A window's access key pressed while a cell is still being typed runs its
// command on the cell as typed, whatever the command itself takes in; a
// value the cell refuses keeps the command from running on the old value.
void DataGridTest::windowKeyTakesInTheCell_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("runs");
    QTest::newRow("taken in") << QStringLiteral("12") << true;
    QTest::newRow("refused") << QStringLiteral("5000") << false;
}

void DataGridTest::windowKeyTakesInTheCell()
{
    QFETCH(QString, typed);
    QFETCH(bool, runs);
    openRs(LockType::BatchOptimistic);
    GridBetweenControls w(m_rs.get(), QStringLiteral("保存(&S)"));
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    DataGrid *g = w.grid;
    g->setFieldLimits({{QStringLiteral("je"), QStringLiteral("金额"), 0, 999}});
    QSignalSpy refused(g, &DataGrid::editFailed);
    QStringList seen;   // what the command found in the recordset
    QObject::connect(w.after, &QPushButton::clicked, [&] {
        m_rs->moveFirst();
        m_rs->moveNext();
        seen << m_rs->value(QStringLiteral("je")).toString();
    });
    g->setFocus();
    g->setCurrentIndex(g->model()->index(1, 2));
    tvtest::typeIntoFocus(typed);
    QVERIFY(g->isAncestorOf(QApplication::focusWidget()));
    tvtest::keyIntoFocus(Qt::Key_S, Qt::AltModifier);
    QTest::qWait(300);   // a button's access key clicks it after showing it pressed
    QCOMPARE(seen, runs ? QStringList{typed} : QStringList{});
    QCOMPARE(refused.size(), runs ? 0 : 1);
    QCOMPARE(g->cellText(1, 2), runs ? typed : QStringLiteral("-2"));
    QCOMPARE(QApplication::focusWidget(), g);
}

// A cell that refuses its typing says so once its editor has closed,
// whether its range or the field itself refuses the text, and whatever key
// wrote it: the window's message box runs an event loop of its own, and an
// editor still committing then would be closed (and destroyed) under the
// grid. The cell keeps its value and the officer goes on typing.
void DataGridTest::refusalToldOnceTheEditorClosed_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("out of range, Enter") << 2 << QStringLiteral("5000") << QStringLiteral("1234.5")
                                         << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("not a date, Enter") << 3 << QStringLiteral("xyz") << QStringLiteral("2004-5-6")
                                       << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("not a date, Tab") << 3 << QStringLiteral("xyz") << QStringLiteral("2004-5-6")
                                     << int(Qt::Key_Tab) << int(Qt::NoModifier);
    QTest::newRow("not a date, an access key") << 3 << QStringLiteral("xyz") << QStringLiteral("2004-5-6")
                                               << int(Qt::Key_S) << int(Qt::AltModifier);
}

void DataGridTest::refusalToldOnceTheEditorClosed()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    openRs(LockType::BatchOptimistic);
    GridBetweenControls w(m_rs.get(), QStringLiteral("保存(&S)"));
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    DataGrid *g = w.grid;
    g->setColumnNumberFormat(3, QStringLiteral("yyyy-M-d"));
    g->setFieldLimits({{QStringLiteral("je"), QStringLiteral("金额"), 0, 999}});
    QStringList told;
    QList<bool> editorOpen;
    connect(g, &DataGrid::editFailed, g, [&](const QString &message) {
        told << message;
        editorOpen << (g->indexWidget(g->model()->index(0, column)) != nullptr);
        // As a message box does: an event loop of its own.
        QEventLoop box;
        QTimer::singleShot(0, &box, &QEventLoop::quit);
        box.exec();
    });
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, column));
    tvtest::typeIntoFocus(typed);
    QVERIFY(g->isAncestorOf(QApplication::focusWidget()));
    tvtest::keyIntoFocus(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTest::qWait(50);
    QCOMPARE(told.size(), 1);
    QCOMPARE(editorOpen, QList<bool>{false});
    QCOMPARE(g->cellText(0, column), kept);
    QCOMPARE(m_rs->pendingChanges(), 0);
    if (key == Qt::Key_Return) {
        QCOMPARE(QApplication::focusWidget(), g);
        QCOMPARE(g->currentIndex(), g->model()->index(0, column + 1));
    }
}

// A date typed into a grid cell is read as the date boxes read it: with
// 「-」「/」「.」, as 年月日, as digits alone, in an input method's
// full-width mode, with a time after it. A text that is no date is refused and the cell keeps its
// date.
void DataGridTest::dateCellReadAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    const QVariant seventh(QDate(2026, 1, 7));
    QTest::newRow("dashes") << QStringLiteral("2026-1-7") << seventh;
    QTest::newRow("slashes, leading zeros") << QStringLiteral("2026/01/07") << seventh;
    QTest::newRow("dots") << QStringLiteral("2026.1.7") << seventh;
    QTest::newRow("年月日") << QStringLiteral("2026年1月7日") << seventh;
    QTest::newRow("full-width slashes and blanks") << QStringLiteral("\u3000２０２６／１／７\u3000") << seventh;
    QTest::newRow("full-width dots, a time") << QStringLiteral("２０２６．１．７　８：３０")
                                             << QVariant(QDateTime(QDate(2026, 1, 7), QTime(8, 30)));
    QTest::newRow("digits only") << QStringLiteral("20260107") << seventh;
    QTest::newRow("full-width digits only") << QStringLiteral("２０２６０１０７") << seventh;
    QTest::newRow("digits only, a time in digits") << QStringLiteral("202601070830")
                                                   << QVariant(QDateTime(QDate(2026, 1, 7), QTime(8, 30)));
    QTest::newRow("digits only, a blank and a time") << QStringLiteral("20260107 8:30")
                                                     << QVariant(QDateTime(QDate(2026, 1, 7), QTime(8, 30)));
    QTest::newRow("no such day") << QStringLiteral("2026-2-30") << QVariant(QDate(2004, 5, 6));
    QTest::newRow("no date") << QStringLiteral("xyz") << QVariant(QDate(2004, 5, 6));
    // Refused before as now: the month and the day cannot be told apart,
    // or there is no such day.
    QTest::newRow("seven digits") << QStringLiteral("2026117") << QVariant(QDate(2004, 5, 6));
    QTest::newRow("digits only, no such day") << QStringLiteral("20260230") << QVariant(QDate(2004, 5, 6));
    QTest::newRow("digits only, hour 24") << QStringLiteral("202601072400") << QVariant(QDate(2004, 5, 6));
}

void DataGridTest::dateCellReadAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    openRs(LockType::BatchOptimistic);
    DataGrid g;
    g.setDataSource(m_rs.get());
    QSignalSpy refused(&g, &DataGrid::editFailed);
    const bool date = stored != QVariant(QDate(2004, 5, 6));
    QCOMPARE(g.model()->setData(g.model()->index(0, 3), typed), date);
    m_rs->moveFirst();
    QCOMPARE(m_rs->value(QStringLiteral("rq")), stored);
    QCOMPARE(m_rs->pendingChanges(), date ? 1 : 0);
    QTRY_COMPARE(refused.size(), date ? 0 : 1);
}

// A value a cell's field cannot hold is refused in words that name the
// column as the grid heads it, never the field's name in the table.
void DataGridTest::refusalNamesTheColumnAsShown_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("told");
    QTest::newRow("a date cell") << 2 << QStringLiteral("xyz") << QStringLiteral("“xyz”不符合字段“日期”的数据类型。");
    QTest::newRow("a date cell, digits that are no date")
        << 2 << QStringLiteral("2026117") << QStringLiteral("“2026117”不符合字段“日期”的数据类型。");
    QTest::newRow("a number cell") << 1 << QStringLiteral("一千") << QStringLiteral("“一千”不符合字段“金额”的数据类型。");
    QTest::newRow("a yes-or-no cell") << 3 << QStringLiteral("也许") << QStringLiteral("“也许”不符合字段“合格”的数据类型。");
}

void DataGridTest::refusalNamesTheColumnAsShown()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, told);
    openRs(LockType::BatchOptimistic);
    DataGrid g;
    g.setDesignedColumns({{QStringLiteral("姓名"), QStringLiteral("xm")},
                          {QStringLiteral("金额"), QStringLiteral("je")},
                          {QStringLiteral("日期"), QStringLiteral("rq"), QStringLiteral("yyyy-M-d")},
                          {QStringLiteral("合格"), QStringLiteral("hg")}});
    g.setDataSource(m_rs.get());
    QSignalSpy refused(&g, &DataGrid::editFailed);
    QVERIFY(!g.model()->setData(g.model()->index(0, column), typed));
    QTRY_COMPARE(refused.size(), 1);
    QCOMPARE(refused.first().first().toString(), told);
    QCOMPARE(m_rs->pendingChanges(), 0);
}

// Enter moves on to the next cell the officer can type into: a column the
// grid shows but does not let him change (a document's name, the case
// number of a casualty) is passed over like a hidden one, so what he types
// next lands in a cell and is not taken as a search of that column.
void DataGridTest::enterPassesCellsNobodyTypes_data()
{
    QTest::addColumn<QString>("readOnly");
    QTest::addColumn<int>("column");   // typed in row 0, then Enter
    QTest::addColumn<int>("nextRow");
    QTest::addColumn<int>("nextColumn");
    QTest::addColumn<QString>("next");   // typed there
    QTest::newRow("a shown column no one types") << QStringLiteral("je") << 1 << 0 << 3 << QStringLiteral("2001-2-3");
    QTest::newRow("the first column of the next row") << QStringLiteral("xm") << 3 << 1 << 2 << QStringLiteral("77");
}

void DataGridTest::enterPassesCellsNobodyTypes()
{
    QFETCH(QString, readOnly);
    QFETCH(int, column);
    QFETCH(int, nextRow);
    QFETCH(int, nextColumn);
    QFETCH(QString, next);
    openRs(LockType::BatchOptimistic);
    GridBetweenControls w(m_rs.get());
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    DataGrid *g = w.grid;
    g->setColumnNumberFormat(3, QStringLiteral("yyyy-M-d"));
    for (int hidden : {0, 4})
        g->setColumnVisible(hidden, false);
    g->setReadOnlyFields({readOnly});
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, column));
    tvtest::typeIntoFocus(column == 1 ? QStringLiteral("Wu") : QStringLiteral("2004-5-7"));
    tvtest::keyIntoFocus(Qt::Key_Return);
    QCOMPARE(g->currentIndex(), g->model()->index(nextRow, nextColumn));
    tvtest::typeIntoFocus(next);
    tvtest::keyIntoFocus(Qt::Key_Return);
    QCOMPARE(g->cellText(nextRow, nextColumn), next);
    QCOMPARE(QApplication::focusWidget(), g);
}

TV_REGISTER_TEST(DataGridTest)
#include "tst_datagrid.moc"
