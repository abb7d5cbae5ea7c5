// The print-margin editor: a committed cell is in the table at once, an
// offset outside its range (or an emptied cell) is refused, the document
// names cannot be edited, and after the editor closes the
// document printers' lookup reads the table as stored.
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "docprint/margins.h"
#include "maintenance/frmdycs.h"
#include "maintenance/maintenancekit.h"
#include "maintenance/referencetableopeners.h"
#include "platform/datagrid.h"
#include "platform/recordset.h"
#include "shell/appstate.h"
#include "shell/menuregistry.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace tv;
using namespace tvtest;

namespace {
// Column indexes of the margin grid, in the order layout checks them: the document name, then the
// top offset, then the left offset.
enum Column { ColName = 0, ColTop = 1, ColLeft = 2 };

// The grid row (0-based) of a document code; -1 when it has none.
int gridRowOf(const QString &km)
{
    // Walks a clone of the shared margin recordset from its first row, counting as it goes. The
    // first row whose km matches gives the index, so a code held by the third record gives 2.
    Recordset rows = MarginRecordset().clone();
    int row = 0;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++row)
        if (rows.value(QStringLiteral("km")).toString() == km)
            return row;
    return -1;
}

// Enters text into a cell through the grid model's setData, as the grid's cell editor would. The
// result is whether the model accepted the value, so a refused entry returns false.
bool typeCell(Frmdycs &editor, const QString &km, int column, const QString &text)
{
    DataGridModel *model = editor.DataGrid1()->gridModel();
    return model->setData(model->index(gridRowOf(km), column), text);
}

// Opens a connection of its own on the database file, so the test sees what is stored rather than
// what the grid or the recordset show. The column name is pasted into the SQL text and km is bound
// as a parameter.
QVariant storedMargin(const QString &path, const QString &km, const QString &column)
{
    Connection db;
    db.open(path);
    return db.scalar(QStringLiteral("SELECT %1 FROM dworqmb WHERE km=?").arg(column), {km});
}
} // namespace

// Each slot drives a Frmdycs editor against a data folder of its own, then checks the stored table
// and the GetMargin lookup that document printing reads.
class MarginEditorTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layout();
    void editReachesLookup_data();
    void editReachesLookup();
    void unusableMarginRefused_data();
    void unusableMarginRefused();
    void documentNamesReadOnly();
    void closingRereadsTable();
    void escAndMenuOpenWindows();

private:
    // Made anew in init and dropped in cleanup, so no test sees another test's edits.
    std::unique_ptr<DataFolderFixture> m_data;
};

void MarginEditorTest::init()
{
    m_data = std::make_unique<DataFolderFixture>();
    // The shared margin recordset is reloaded from the new fixture's table, so it does not keep
    // rows from the previous test's folder.
    reloadMarginRecordset();   // as start-up leaves it
}

void MarginEditorTest::cleanup()
{
    m_data.reset();
    // Drops the openers that escAndMenuOpenWindows registers, so the next test starts with none
    // registered.
    clearMenuOpeners();
}

void MarginEditorTest::layout()
{
    Frmdycs editor;
    QCOMPARE(editor.windowTitle(), QStringLiteral("打印边距设置"));
    QCOMPARE(editor.SSPanel2()->text(), QStringLiteral("打印参数编辑"));
    QCOMPARE(editor.SSCommand2()->text(), QStringLiteral("关闭(&C)"));
    QStringList shown;
    for (const DataGridColumn &c : editor.DataGrid1()->columns())
        shown << c.Caption + QLatin1Char('=') + c.DataField;
    QCOMPARE(shown, QStringList({QStringLiteral("打印文书名称=txt1"), QStringLiteral("上边距=txtsbj"),
                                 QStringLiteral("左边距=txtzbj")}));
    // The unit the offsets are typed in, beside the grid.
    QCOMPARE(editor.Label1()->text(),
             QStringLiteral("边距单位：10缇（57约为1厘米，144为1英寸）。可填-500至500（约±8.8厘米），"
                            "正数使文书向下、向右移动。"));
    // The geometry checks below need the window shown and its events run, so that the layout has
    // placed the label and grid. The label must lie under the grid and be tall enough for its
    // wrapped text.
    editor.show();
    QApplication::processEvents();
    QVERIFY(editor.Label1()->geometry().top() > editor.DataGrid1()->geometry().bottom());
    QVERIFY(editor.Label1()->height() >= editor.Label1()->heightForWidth(editor.Label1()->width()));
    QVERIFY(editor.DataGrid1()->isEditable());
    // While an editor is open, the grid works on the shared recordset itself, not on a detached
    // copy, and shows one row per record.
    QVERIFY(!MarginRecordset().isDetached());
    QCOMPARE(editor.DataGrid1()->rowCount(), MarginRecordset().recordCount());
}

// Offsets are typed in units of 10 twips and read back by GetMargin in twips. So 50 in the top
// column gives Y 500, and -20 in the left column gives X -200. The two halves, 22.5 and 27.5, land
// on 22 and 28, the even neighbour each time. The range ends, -500 and 500, are still accepted.
void MarginEditorTest::editReachesLookup_data()
{
    QTest::addColumn<QString>("km");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    QTest::newRow("top 50 moves 500 twips down") << "c31" << int(ColTop) << "50" << 0 << 500;
    QTest::newRow("left -20 moves 200 twips left") << "x71" << int(ColLeft) << "-20" << -200 << 0;
    QTest::newRow("2.25 gives 22 twips") << "s11" << int(ColLeft) << "2.25" << 22 << 0;
    QTest::newRow("2.75 gives 28 twips") << "s11" << int(ColTop) << "2.75" << 0 << 28;
    QTest::newRow("the range's low end") << "c11" << int(ColLeft) << "-500" << -5000 << 0;
    QTest::newRow("the range's high end") << "c11" << int(ColTop) << "500" << 0 << 5000;
}

void MarginEditorTest::editReachesLookup()
{
    QFETCH(QString, km);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(int, x);
    QFETCH(int, y);
    // ColLeft is the only other column these rows use, and it maps to TXTZBJ.
    const QString field = column == ColTop ? QStringLiteral("TXTSBJ") : QStringLiteral("TXTZBJ");

    // Made on the heap with WA_DeleteOnClose, so the close below runs the editor's own close path
    // and deletes it, as a user's close would.
    auto *editor = new Frmdycs;
    editor->setAttribute(Qt::WA_DeleteOnClose);
    QVERIFY(typeCell(*editor, km, column, typed));
    // Stored at once, before the editor closes.
    QCOMPARE(storedMargin(m_data->live(), km, field).toDouble(), typed.toDouble());
    // A document printed meanwhile already uses the committed row.
    GetMargin(km);
    QCOMPARE(int(PrintOffsetX), x);
    QCOMPARE(int(PrintOffsetY), y);

    QVERIFY(editor->close());
    // Closing hands the shared recordset back as read-only and detached, the state the lookup
    // works on outside the editor.
    QCOMPARE(MarginRecordset().lockType(), LockType::ReadOnly);
    QVERIFY(MarginRecordset().isDetached());
    // Seeding 777 proves that the next lookup writes both offsets, rather than leaving the values
    // from the lookup before the close in place.
    PrintOffsetX = PrintOffsetY = 777;
    GetMargin(km);
    QCOMPARE(MarginCode, km);
    QCOMPARE(int(PrintOffsetX), x);
    QCOMPARE(int(PrintOffsetY), y);
    // Other codes are untouched.
    GetMargin(QStringLiteral("y71"));
    QCOMPARE(int(PrintOffsetX), 0);
    QCOMPARE(int(PrintOffsetY), 0);
}

// Every row must be refused with the same warning. The 3276.8 row gives 32768 twips at 10 twips a
// unit, one past the largest signed 16-bit value. The empty and blank rows cover a cell that was
// cleared.
void MarginEditorTest::unusableMarginRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("not a number") << "abc";
    QTest::newRow("a number and more") << "12abc";
    QTest::newRow("just above the range") << "500.1";
    QTest::newRow("just below the range") << "-500.1";
    QTest::newRow("beyond 16 bits") << "3276.8";
    QTest::newRow("25 digits") << "1234567890123456789012345";
    QTest::newRow("emptied") << "";
    QTest::newRow("blanks") << "   ";
}

void MarginEditorTest::unusableMarginRefused()
{
    QFETCH(QString, typed);
    Frmdycs editor;
    // A good value first gives the refused edit something to keep; the checks after it expect 7 in
    // both the table and the grid.
    QVERIFY(typeCell(editor, QStringLiteral("c41"), ColTop, QStringLiteral("7")));

    // The answerer is armed before the edit, so the warning box it raises is answered with Ok
    // instead of blocking the test.
    MessageBoxAnswerer answers;
    answers.answer(QMessageBox::Ok);
    typeCell(editor, QStringLiteral("c41"), ColTop, typed);
    QVERIFY(answers.waitAnswered());
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    QCOMPARE(answers.last().text, QStringLiteral("《上边距》必须是-500至500之间的数字，请重新输入！"));
    QCOMPARE(answers.last().icon, QMessageBox::Warning);
    // The table and the grid keep the last good value.
    QCOMPARE(storedMargin(m_data->live(), QStringLiteral("c41"), QStringLiteral("TXTSBJ")).toDouble(), 7.0);
    QCOMPARE(editor.DataGrid1()->cellText(gridRowOf(QStringLiteral("c41")), ColTop), QStringLiteral("7"));
    // No pending change means the refused text was not queued in the recordset either.
    QCOMPARE(MarginRecordset().pendingChanges(), 0);
}

void MarginEditorTest::documentNamesReadOnly()
{
    Frmdycs editor;
    DataGridModel *model = editor.DataGrid1()->gridModel();
    const QModelIndex name = model->index(gridRowOf(QStringLiteral("c31")), ColName);
    // The name column must lack the editable flag while a margin column on the same row has it.
    // Writing to the name through the model must also fail and leave the stored name as it was.
    QVERIFY(!(model->flags(name) & Qt::ItemIsEditable));
    QVERIFY(model->flags(model->index(name.row(), ColTop)) & Qt::ItemIsEditable);
    QVERIFY(!model->setData(name, QStringLiteral("改过的名称")));
    QCOMPARE(storedMargin(m_data->live(), QStringLiteral("c31"), QStringLiteral("txt1")).toString(),
             QStringLiteral("受理交通事故案件登记表"));
    QCOMPARE(MarginRecordset().pendingChanges(), 0);
}

void MarginEditorTest::closingRereadsTable()
{
    Frmdycs editor;
    // Another workstation stores a margin while the editor is open.
    {
        // A second connection stands in for another workstation. The inner block closes it before
        // the editor closes.
        Connection other;
        other.open(m_data->live());
        other.execute(QStringLiteral("UPDATE dworqmb SET TXTZBJ=? WHERE km=?"), {12, QStringLiteral("c21")});
    }
    QVERIFY(editor.close());
    GetMargin(QStringLiteral("c21"));
    // The stored 12 units come back as 120 twips, so closing the editor must reread the table
    // rather than keep the rows it had loaded.
    QCOMPARE(int(PrintOffsetX), 120);
}

// Each call of the registered menu opener shows one more editor. Esc closes an editor from the
// grid or from a button. After both editors close, a value typed in the second one reaches the
// lookup: 3 units give 30 twips.
void MarginEditorTest::escAndMenuOpenWindows()
{
    registerReferenceTableOpeners();
    const MenuOpener open = menuOpener(QStringLiteral("mnudycs"));
    QVERIFY(open);
    open(nullptr);
    open(nullptr);
    // QPointer turns null once its window is deleted, which QTRY_VERIFY waits for below.
    QList<QPointer<QWidget>> editors;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Frmdycs") && w->isVisible())
            editors << w;
    QCOMPARE(editors.size(), 2);   // one more window on every click

    // Esc closes the window whatever control has the focus; the other one
    // stays editable on the same recordset.
    auto *first = static_cast<Frmdycs *>(editors.at(0).data());
    auto *second = static_cast<Frmdycs *>(editors.at(1).data());
    QTest::keyClick(first->DataGrid1(), Qt::Key_Escape);
    QTRY_VERIFY(editors.at(0).isNull());
    QVERIFY(second->DataGrid1()->isEditable());
    QVERIFY(typeCell(*second, QStringLiteral("c61"), ColLeft, QStringLiteral("3")));

    // This time Esc goes to the close button, so the test shows it works from a control other than
    // the grid.
    QTest::keyClick(second->SSCommand2(), Qt::Key_Escape);
    QTRY_VERIFY(editors.at(1).isNull());
    QCOMPARE(MarginRecordset().lockType(), LockType::ReadOnly);
    GetMargin(QStringLiteral("c61"));
    QCOMPARE(int(PrintOffsetX), 30);
}

TV_REGISTER_TEST(MarginEditorTest)
#include "tst_margins.moc"
