// Violation codes: the processing code composed from article, clause and item
// and read back; the editor's save checks in their order; codes kept unique;
// values with quotes stored as typed; the list's choose, delete and reload.
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "maintenance/frmwaxylk.h"
#include "maintenance/frmwz.h"
#include "maintenance/maintenancekit.h"
#include "maintenance/violationcodes.h"
#include "platform/datagrid.h"
#include "shell/appstate.h"
#include "shell/frmmain.h"
#include "shell/loadedforms.h"
#include "shell/menuregistry.h"
#include "maintenance/referencetableopeners.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace tv;
using namespace tvtest;

namespace {
// Runs one query and returns its single value; the tests use it to read counts and stored columns
// straight from the database rather than from the forms.
QVariant stored(const QString &sql, const QVariantList &values = {})
{
    return openDbConnection().scalar(sql, values);
}

// Returns the id of the row whose wa column equals the given text. When the query yields an empty
// or non-numeric value, toInt gives 0, which is also the value the tests give SelectedViolationId
// for adding a new code.
qint32 idOf(const QString &wa)
{
    return stored(QStringLiteral("SELECT id FROM wzxx WHERE wa=?"), {wa}).toInt();
}

// A form that passes every check.
void fillValid(FrmWz &e)
{
    e.code()->setText(QStringLiteral("8801"));
    e.behaviour()->setPlainText(QStringLiteral("驾驶\"报废\"车辆'上道路行驶"));
    e.fine()->setText(QStringLiteral("200"));
    e.points()->setText(QStringLiteral("3"));
    e.withholding()->setText(QStringLiteral("3个月"));
    e.law()->setEditText(QStringLiteral("道路交通安全法"));
    e.article()->setText(QStringLiteral("100"));
    e.clause()->setText(QStringLiteral("2"));
    e.item()->setText(QStringLiteral("1"));
    // Called last so that the processing-code box is composed from article 100, clause 2 and item
    // 1 as 10021. The tests later expect that value back from dm2.
    e.Wfdm();
}
} // namespace

// SelectedViolationId is state shared by the list, the editor and these tests. It is set before an
// FrmWz is constructed, so that the editor opens that row rather than an empty add form.
class ViolationCodesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void compose_data();
    void compose();
    void split_data();
    void split();
    void saveChecks_data();
    void saveChecks();
    void addStoresRowAsTyped();
    void numberLimits_data();
    void numberLimits();
    void duplicateCodes_data();
    void duplicateCodes();
    void editLoadsAndWritesRow();
    void listChoosesDeletesAndReloads();
    void listOpensEditorAndReloads_data();
    void listOpensEditorAndReloads();

private:
    std::unique_ptr<DataFolderFixture> m_data;
};

// Each test gets a fresh data folder, and the program is pointed at it. SelectedViolationId is
// cleared so that no choice carries over from an earlier test.
void ViolationCodesTest::init()
{
    m_data = std::make_unique<DataFolderFixture>();
    setProgramFolder(m_data->folder());
    SelectedViolationId = 0;
}

// The program folder is cleared before the fixture is destroyed, so the program is never left
// pointing at a folder that has been removed.
void ViolationCodesTest::cleanup()
{
    setProgramFolder(QString());
    m_data.reset();
    SelectedViolationId = 0;
}

void ViolationCodesTest::compose_data()
{
    QTest::addColumn<QString>("article");
    QTest::addColumn<QString>("clause");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("code");   // "-": none composed

    // Article, then the last digit of the clause, then the last digit of the item: 38, 2 and 1
    // give 3821.
    QTest::newRow("article, clause, item") << "38" << "2" << "1" << "3821";
    // Missing clause and item are each written as 0: 38 gives 3800.
    QTest::newRow("article alone") << "38" << "" << "" << "3800";
    // The article keeps all its digits: 105 with clause 1 and no item gives 10510.
    QTest::newRow("three-digit article with clause") << "105" << "1" << "" << "10510";
    // Only the last digit of the clause is kept: clause 12 becomes 2, so 38, 12 and 3 give 3823.
    QTest::newRow("clause 12 keeps its last digit") << "38" << "12" << "3" << "3823";
    // The parts are read as numbers: 038, 02 and 0 become 38, 2 and 0, giving 3820.
    QTest::newRow("leading zeros dropped") << "038" << "02" << "0" << "3820";
    // An empty or zero article composes nothing. The test shows this as "-" through value_or.
    QTest::newRow("no article") << "" << "2" << "1" << "-";
    QTest::newRow("article 0") << "0" << "2" << "1" << "-";
}

void ViolationCodesTest::compose()
{
    QFETCH(QString, article);
    QFETCH(QString, clause);
    QFETCH(QString, item);
    QFETCH(QString, code);
    // composeProcessingCode returns an optional, and an empty result is mapped to "-". The same
    // expected column then covers both outcomes.
    const auto composed = composeProcessingCode(article, clause, item);
    QCOMPARE(composed.value_or(QStringLiteral("-")), code);

    // The editor composes when the item box is left, and leaves the old code
    // alone when there is no article.
    FrmWz editor;
    editor.processingCode()->setText(QStringLiteral("old"));
    editor.article()->setText(article);
    editor.clause()->setText(clause);
    editor.item()->setText(item);
    // A real focus-out event is sent to the item box. This checks that leaving the box composes
    // the code, not only that the free function does.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(editor.item(), &leave);
    QCOMPARE(editor.processingCode()->text(), code == QLatin1String("-") ? QStringLiteral("old") : code);
}

void ViolationCodesTest::split_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("boxes");   // article, clause, item

    // Splitting reverses composing: the last digit is the item, the one before it the clause, and
    // the rest the article.
    QTest::newRow("3821") << "3821" << QStringList{"38", "2", "1"};
    // A zero clause or item is shown as an empty box, so 3800 reads back as article 38 alone.
    QTest::newRow("zeros shown empty") << "3800" << QStringList{"38", "", ""};
    QTest::newRow("three-digit article") << "10510" << QStringList{"105", "1", ""};
    // A code with fewer than four characters leaves all three boxes empty. The round trip below is
    // skipped for such codes.
    QTest::newRow("fewer than 4 characters") << "382" << QStringList{"", "", ""};
    QTest::newRow("empty") << "" << QStringList{"", "", ""};
}

void ViolationCodesTest::split()
{
    QFETCH(QString, code);
    QFETCH(QStringList, boxes);
    const ProcessingParts parts = splitProcessingCode(code);
    QCOMPARE((QStringList{parts.article, parts.clause, parts.item}), boxes);
    // Reading back and composing again gives the stored code.
    if (code.size() >= 4)
        QCOMPARE(composeProcessingCode(parts.article, parts.clause, parts.item).value_or(QString()), code);
}

void ViolationCodesTest::saveChecks_data()
{
    QTest::addColumn<QString>("breakWhat");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    // Each row breaks one field, and every field checked later too, so the
    // order of the checks shows.
    QTest::newRow("law") << "law" << "请选择处罚应用的法规！" << "Combo3";
    QTest::newRow("article") << "article" << "请输入处罚应用法规第几条！" << "Text3(3)";
    QTest::newRow("code of 3 digits after trimming") << "code" << "请重新编辑《违法代码》！" << "Text2(2)";
    QTest::newRow("processing code") << "processing" << "请重新编辑《处理代码》！" << "Text2(1)";
    QTest::newRow("behaviour only blanks") << "behaviour" << "请输入具体的《违章行为》！" << "Text1(0)";
}

void ViolationCodesTest::saveChecks()
{
    QFETCH(QString, breakWhat);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // Each data row names the first field to break, and every field after it in this list is
    // broken as well. Breaking law breaks all five, yet only the law message is expected, which
    // proves that law is checked first.
    const QStringList order{"law", "article", "code", "processing", "behaviour"};
    // The index picks how many fields are broken. For example, "code" gives 2, which breaks code,
    // processing code and behaviour but leaves law and article valid.
    const qsizetype from = order.indexOf(breakWhat);

    FrmWz editor;
    fillValid(editor);
    // Each condition includes every earlier index, so a later check never runs with the fields
    // before it still valid.
    if (from <= 0)
        editor.law()->setEditText(QString());
    if (from <= 1)
        editor.article()->setText(QString());
    if (from <= 2)
        editor.code()->setText(QStringLiteral(" 123 "));
    if (from <= 3)
        editor.processingCode()->setText(QStringLiteral(" 38 "));
    if (from <= 4)
        editor.behaviour()->setPlainText(QStringLiteral("   "));
    editor.show();

    // The row count is taken before the click, so a refused save can be shown to store nothing.
    const QVariant before = stored(QStringLiteral("SELECT count(*) FROM wzxx"));
    MessageBoxAnswerer answers;
    answers.answer(QMessageBox::Ok);
    // Every refusal is expected to leave the dialog rejected, move focus to the box named in the
    // data row, and show exactly one information box.
    editor.SSCommand3_Click();
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    QCOMPARE(answers.texts(), QStringList{message});
    QCOMPARE(answers.last().icon, QMessageBox::Information);
    QCOMPARE(answers.last().caption, QStringLiteral("Tollvane"));
    QVERIFY(editor.focusWidget());
    QCOMPARE(editor.focusWidget()->objectName(), focus);
    QCOMPARE(editor.result(), int(QDialog::Rejected));
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM wzxx")), before);
    if (from == 2)
        QCOMPARE(editor.code()->text(), QStringLiteral("123"));   // trimmed in its box
}

void ViolationCodesTest::addStoresRowAsTyped()
{
    FrmWz editor;
    // With SelectedViolationId reset to 0 by init, the editor opens in add mode, and its law list
    // starts with the name checked here.
    QVERIFY(editor.isAddMode());
    QVERIFY(editor.law()->count() > 0);
    QCOMPARE(editor.law()->itemText(0), QStringLiteral("道路交通安全法"));
    fillValid(editor);
    // An empty fine does not block saving. It raises kZeroFineNotice, which is answered Ok, and
    // the row is stored with 0 in qq.
    editor.fine()->setText(QString());
    editor.points()->setText(QStringLiteral("0"));
    // A law name not in the list, with a quote in it, is expected to be stored exactly as typed in
    // fg.
    editor.law()->setEditText(QStringLiteral("某省'条例"));   // a name not in the list

    MessageBoxAnswerer answers;
    answers.answer(QMessageBox::Ok);
    editor.SSCommand3_Click();
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    QCOMPARE(answers.texts(), QStringList{kZeroFineNotice});
    QCOMPARE(editor.result(), int(QDialog::Accepted));

    Recordset row;
    row.open(openDbConnection(), QStringLiteral("SELECT * FROM wzxx WHERE wa=?"), {QStringLiteral("8801")});
    QCOMPARE(row.recordCount(), 1);
    QCOMPARE(row.value(QStringLiteral("txt")).toString(), QStringLiteral("驾驶\"报废\"车辆'上道路行驶"));
    QCOMPARE(row.value(QStringLiteral("qq")).toDouble(), 0.0);
    QCOMPARE(row.value(QStringLiteral("rw")).toInt(), 0);
    // For a new code the test expects qtcf to stay empty. An edited row instead gets "无" there, as
    // editLoadsAndWritesRow shows.
    QCOMPARE(row.value(QStringLiteral("qtcf")).toString(), QString());   // a new code keeps it empty
    QCOMPARE(row.value(QStringLiteral("dk")).toString(), QStringLiteral("3个月"));
    QCOMPARE(row.value(QStringLiteral("fg")).toString(), QStringLiteral("某省'条例"));
    // 10021 comes from article 100, clause 2 and item 1, set by fillValid.
    QCOMPARE(row.value(QStringLiteral("dm2")).toString(), QStringLiteral("10021"));
}

void ViolationCodesTest::numberLimits_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");   // empty: stored
    QTest::addColumn<QString>("column");
    QTest::addColumn<double>("storedValue");

    const QString fine = QStringLiteral("《罚款金额》必须是0至999999之间的数字，请重新输入！");
    const QString points = QStringLiteral("《扣分》必须是0至12之间的数字，请重新输入！");
    // The fine column qq accepts 999999. A refused fine leaves the stored 200 that fillValid
    // saved.
    QTest::newRow("fine at its top") << "Text2(5)" << "999999" << "" << "qq" << 999999.0;
    QTest::newRow("fine above") << "Text2(5)" << "1000000" << fine << "qq" << 200.0;
    // A 25-digit fine is refused with the same range message, just like one just above the limit.
    QTest::newRow("fine of 25 digits") << "Text2(5)" << "1234567890123456789012345" << fine << "qq" << 200.0;
    QTest::newRow("points at 12") << "Text2(6)" << "12" << "" << "rw" << 12.0;
    // Points above 12 are refused, and rw keeps the 3 stored earlier.
    QTest::newRow("points 13") << "Text2(6)" << "13" << points << "rw" << 3.0;
    QTest::newRow("points 99999999999") << "Text2(6)" << "99999999999" << points << "rw" << 3.0;
    // Empty points are stored as 0, without any message.
    QTest::newRow("points empty") << "Text2(6)" << "" << "" << "rw" << 0.0;
    // An article of 1000 is refused, so dm2 stays 10021.
    QTest::newRow("article 1000") << "Text3(3)" << "1000" << "《条》必须是0至999之间的数字，请重新输入！"
                                  << "dm2" << 10021.0;
    QTest::newRow("clause 100") << "Text3(4)" << "100" << "《款》必须是0至99之间的数字，请重新输入！"
                                << "dm2" << 10021.0;
    // Item 99 keeps only its last digit, so with article 100 and clause 2 the processing code
    // becomes 10029.
    QTest::newRow("item at 99") << "Text3(0)" << "99" << "" << "dm2" << 10029.0;
}

void ViolationCodesTest::numberLimits()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, column);
    QFETCH(double, storedValue);

    // An existing code with fine 200, points 3 and processing code 10021.
    {
        // The add editor is scoped to this block, so it is destroyed before the row it saved is
        // opened for editing.
        FrmWz add;
        fillValid(add);
        add.SSCommand3_Click();
        QCOMPARE(add.result(), int(QDialog::Accepted));
    }
    // The id is set before the second editor is constructed, so that editor edits the row just
    // saved.
    SelectedViolationId = idOf(QStringLiteral("8801"));
    FrmWz editor;
    editor.show();
    // Boxes are found by object name, such as Text2(5). Wfdm then recomposes the processing code,
    // so an article, clause or item change reaches dm2 only through that code.
    editor.findChild<QLineEdit *>(box)->setText(typed);
    editor.Wfdm();

    MessageBoxAnswerer answers;
    if (!message.isEmpty())
        answers.answer(QMessageBox::Ok);
    editor.SSCommand3_Click();
    if (message.isEmpty()) {
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(editor.result(), int(QDialog::Accepted));
    } else {
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.texts(), QStringList{message});
        QCOMPARE(answers.last().icon, QMessageBox::Warning);
        QCOMPARE(editor.result(), int(QDialog::Rejected));
        QCOMPARE(editor.focusWidget()->objectName(), box);
        // A refused value stays in its box as typed, and focus returns to that box.
        QCOMPARE(editor.findChild<QLineEdit *>(box)->text(), typed);
    }
    // A refused value leaves the stored row as it was.
    QCOMPARE(stored(QStringLiteral("SELECT %1 FROM wzxx WHERE id=?").arg(column), {SelectedViolationId})
                 .toDouble(),
             storedValue);
}

void ViolationCodesTest::duplicateCodes_data()
{
    QTest::addColumn<QString>("editCode");   // empty: add a new code
    QTest::addColumn<QString>("typedCode");
    QTest::addColumn<bool>("refused");

    // 1001 and 1002 are expected to exist already in the fixture data.
    QTest::newRow("new code already stored") << "" << "1001" << true;
    QTest::newRow("edited to another row's code") << "1002" << "1001" << true;
    // Editing a row without changing its code must not count that row as a duplicate of itself.
    QTest::newRow("edited row keeps its own code") << "1002" << "1002" << false;
    // The quote must reach the lookup as part of the value. Nothing matches, so the code is stored
    // once.
    QTest::newRow("a code with a quote is only looked up") << "" << "10'1" << false;
}

void ViolationCodesTest::duplicateCodes()
{
    QFETCH(QString, editCode);
    QFETCH(QString, typedCode);
    QFETCH(bool, refused);

    // An empty editCode means SelectedViolationId is 0, so the editor adds a new code. Otherwise
    // it edits the row holding editCode.
    SelectedViolationId = editCode.isEmpty() ? 0 : idOf(editCode);
    FrmWz editor;
    fillValid(editor);
    editor.code()->setText(typedCode);
    // The count is taken before saving, so a refusal can be shown to leave the number of rows with
    // that code unchanged.
    const QVariant before = stored(QStringLiteral("SELECT count(*) FROM wzxx WHERE wa=?"), {typedCode});

    MessageBoxAnswerer answers;
    if (refused)
        answers.answer(QMessageBox::Ok);
    editor.show();
    editor.SSCommand3_Click();
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    const int after = stored(QStringLiteral("SELECT count(*) FROM wzxx WHERE wa=?"), {typedCode}).toInt();
    if (refused) {
        QCOMPARE(answers.texts(), QStringList{kViolationCodeTaken});
        QCOMPARE(editor.focusWidget(), static_cast<QWidget *>(editor.code()));
        QCOMPARE(after, before.toInt());
    } else {
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(after, 1);
    }
}

void ViolationCodesTest::editLoadsAndWritesRow()
{
    // The columns other than the code, behaviour and processing code are inserted as NULL, to show
    // what the editor displays and then stores for them.
    openDbConnection().execute(
        QStringLiteral("INSERT INTO wzxx (wa,txt,rw,qq,qtcf,dk,fg,dm2) VALUES (?,?,?,?,?,?,?,?)"),
        {QStringLiteral("7701"), QStringLiteral("测试行为\r\n第二行"), QVariant(), QVariant(), QVariant(),
         QVariant(), QVariant(), QStringLiteral("382")});
    SelectedViolationId = idOf(QStringLiteral("7701"));
    FrmWz editor;
    QVERIFY(editor.isLoaded());
    QVERIFY(!editor.isAddMode());
    // NULL columns are shown as defaults: the law as "无", and the fine and points as "0".
    QCOMPARE(editor.law()->currentText(), QStringLiteral("无"));
    QCOMPARE(editor.behaviour()->toPlainText(), QStringLiteral("测试行为\n第二行"));
    QCOMPARE(editor.fine()->text(), QStringLiteral("0"));
    QCOMPARE(editor.points()->text(), QStringLiteral("0"));
    // A processing code shorter than 4 leaves the boxes empty: saving asks for the article.
    QCOMPARE(editor.article()->text(), QString());
    MessageBoxAnswerer ask;
    ask.answer(QMessageBox::Ok);
    editor.SSCommand3_Click();
    // The stored processing code 382 is shorter than four characters, so the article box is empty
    // and the second check refuses the save.
    QCOMPARE(ask.texts(), QStringList{QStringLiteral("请输入处罚应用法规第几条！")});

    editor.article()->setText(QStringLiteral("38"));
    editor.clause()->setText(QStringLiteral("1"));
    // Article 38 and clause 1 compose 3810, which is then expected in dm2.
    editor.Wfdm();
    editor.fine()->setText(QStringLiteral("50"));
    MessageBoxAnswerer none;
    editor.SSCommand3_Click();
    QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    Recordset row;
    row.open(openDbConnection(), QStringLiteral("SELECT * FROM wzxx WHERE id=?"), {SelectedViolationId});
    // The qtcf and fg columns were NULL, and are written back as "无" when an existing row is
    // saved.
    QCOMPARE(row.value(QStringLiteral("qtcf")).toString(), QStringLiteral("无"));
    QCOMPARE(row.value(QStringLiteral("fg")).toString(), QStringLiteral("无"));
    QCOMPARE(row.value(QStringLiteral("dm2")).toString(), QStringLiteral("3810"));
    // The line break is stored as it was read, CR LF.
    QCOMPARE(row.value(QStringLiteral("txt")).toString(), QStringLiteral("测试行为\r\n第二行"));
    QCOMPARE(row.value(QStringLiteral("qq")).toDouble(), 50.0);

    // A row gone meanwhile: the editor does not open.
    openDbConnection().execute(QStringLiteral("DELETE FROM wzxx WHERE id=?"), {SelectedViolationId});
    FrmWz gone;
    // The row was deleted after its id was chosen, so the editor reports that it is not loaded.
    QVERIFY(!gone.isLoaded());
}

void ViolationCodesTest::listChoosesDeletesAndReloads()
{
    FrmWaxylk list;
    list.show();
    DataGrid *grid = list.DataGrid1();
    // Column 4 of the list is formatted with two decimals.
    QCOMPARE(grid->column(4).NumberFormat, QStringLiteral("0.00"));
    QCOMPARE(grid->rowCount(), stored(QStringLiteral("SELECT count(*) FROM wzxx")).toInt());
    QVERIFY(!list.button(2)->isEnabled());
    QVERIFY(!list.button(5)->isEnabled());

    // A double-click with no row selected leaves both disabled.
    grid->clearSelection();
    // With nothing selected, a double-click sets no id and enables nothing.
    list.DataGrid1_DblClick();
    QCOMPARE(SelectedViolationId, 0);
    QVERIFY(!list.button(5)->isEnabled());

    grid->selectRow(1);
    // DeleteRows returns the id held in column 0 of the selected row. A double-click then copies
    // it into SelectedViolationId and enables buttons 2 and 5.
    const QString id = list.DeleteRows();
    QCOMPARE(id, grid->cellText(1, 0));
    list.DataGrid1_DblClick();
    QCOMPARE(SelectedViolationId, id.toInt());
    QVERIFY(list.button(2)->isEnabled());
    QVERIFY(list.button(5)->isEnabled());

    const int rows = grid->rowCount();
    // The delete removes the row both from the table and from the grid, clears the chosen id and
    // disables the delete button again.
    list.SSCommand5_Click();   // at once, no question
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM wzxx WHERE id=?"), {id.toInt()}).toInt(), 0);
    QCOMPARE(grid->rowCount(), rows - 1);
    QCOMPARE(SelectedViolationId, 0);
    QVERIFY(!list.button(5)->isEnabled());

    // F12 reloads the snapshot.
    openDbConnection().execute(QStringLiteral("DELETE FROM wzxx"));
    // Every row is deleted first, so an empty grid proves that F12 reads the table again rather
    // than keeping its old rows.
    QTest::keyClick(grid, Qt::Key_F12);
    QCOMPARE(grid->rowCount(), 0);
}

void ViolationCodesTest::listOpensEditorAndReloads_data()
{
    QTest::addColumn<bool>("editRow");
    QTest::addColumn<bool>("save");

    QTest::newRow("新增 saved") << false << true;
    QTest::newRow("新增 closed unsaved") << false << false;
    QTest::newRow("修改 saved") << true << true;
}

void ViolationCodesTest::listOpensEditorAndReloads()
{
    QFETCH(bool, editRow);
    QFETCH(bool, save);

    // The tracker is installed before the main window is built, so the forms it opens are
    // recorded.
    installFormTracker();
    frmMain main;
    main.show();
    // Openers are registered before the menu item is triggered. clearMenuOpeners at the end undoes
    // this for later tests.
    registerReferenceTableOpeners();
    main.menuItem(QStringLiteral("mnuWaedit"))->trigger();
    QMdiSubWindow *sub = main.mdiArea()->activeSubWindow();
    QVERIFY(sub);
    auto *list = qobject_cast<FrmWaxylk *>(sub->widget());
    QVERIFY(list);
    QVERIFY(sub->isMaximized());
    const int rows = list->DataGrid1()->rowCount();

    if (editRow) {
        list->DataGrid1()->selectRow(0);
        list->DataGrid1_DblClick();
        QVERIFY(list->button(2)->isEnabled());
    }
    bool sawAddMode = false;
    // The editor is modal. The handler drives it when it appears: it either rejects it unsaved, or
    // fills it and saves.
    auto handler = tvtest::ModalWidgetHandler::forClass<FrmWz>([&](FrmWz *editor) {
        sawAddMode = editor->isAddMode();
        if (!save) {
            editor->reject();
            return;
        }
        fillValid(*editor);
        editor->SSCommand3_Click();
    });
    if (editRow)
        list->SSCommand2_Click();
    else
        list->SSCommand4_Click();
    // The handler must have run. Add mode is expected only when opened by button 4, and edit mode
    // after choosing a row and pressing button 2.
    QVERIFY(handler->done());
    QCOMPARE(sawAddMode, !editRow);

    // Reloaded whether or not the editor saved; the choice is gone.
    QCOMPARE(SelectedViolationId, 0);
    QVERIFY(!list->button(2)->isEnabled());
    // Only a saved add grows the list by one row. A saved edit overwrites the chosen row, and a
    // rejected add changes nothing.
    QCOMPARE(list->DataGrid1()->rowCount(), rows + (save && !editRow ? 1 : 0));
    // Code 8801 is looked for in column 1. It appears whenever the editor saved, because fillValid
    // also gives an edited row that code.
    const bool listed = [&] {
        for (int r = 0; r < list->DataGrid1()->rowCount(); ++r)
            if (list->DataGrid1()->cellText(r, 1) == QLatin1String("8801"))
                return true;
        return false;
    }();
    QCOMPARE(listed, save);
    clearMenuOpeners();
}

TV_REGISTER_TEST(ViolationCodesTest)
#include "tst_violationcodes.moc"
