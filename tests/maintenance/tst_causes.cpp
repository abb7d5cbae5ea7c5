// The accident-cause editor: cell edits stay in the window until 保存 or F12
// sends them in one batch; closing drops them; a failed save keeps them.
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "grid/gridlayout.h"
#include "maintenance/codecheck.h"
#include "maintenance/frmwaxylk3.h"
#include "maintenance/maintenancekit.h"
#include "platform/datagrid.h"
#include "shell/appstate.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace tv;
using namespace tvtest;

namespace {
enum Column { ColCause = 0, ColCode = 1, ColLaw = 2, ColArticle = 3 };

bool typeCell(FrmWaxylk3 &w, int row, int column, const QString &text)
{
    DataGridModel *model = w.DataGrid1()->gridModel();
    return model->setData(model->index(row, column), text);
}

QString storedCause(int row, const char *field)
{
    Recordset rs;
    rs.open(openDbConnection(), QStringLiteral("SELECT * FROM sgyy ORDER BY id"));
    rs.setAbsolutePosition(row + 1);
    return rs.value(QLatin1String(field)).toString();
}
} // namespace

class CausesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opening();
    void batchSave_data();
    void batchSave();
    void closingDropsEdits_data();
    void closingDropsEdits();
    void failedSaveKeepsEdits();
    void changedCodeChecked();
    void refusedSaveThenAnotherSave();
    void codeStoredElsewhereMeanwhile_data();
    void codeStoredElsewhereMeanwhile();
    void codesComparedByValue_data();
    void codesComparedByValue();
    void codeLessRowsStillSave_data();
    void codeLessRowsStillSave();
    void numberCellLimits_data();
    void numberCellLimits();

private:
    std::unique_ptr<DataFolderFixture> m_data;
};

void CausesTest::init()
{
    m_data = std::make_unique<DataFolderFixture>();
    setProgramFolder(m_data->folder());
}

void CausesTest::cleanup()
{
    setProgramFolder(QString());
    m_data.reset();
}

void CausesTest::opening()
{
    FrmWaxylk3 w;
    QCOMPARE(w.windowTitle(), QStringLiteral("行政处罚案由编辑"));
    QCOMPARE(w.SSPanel1()->text(), QStringLiteral("事故主要原因编辑"));
    QStringList fields;
    for (const DataGridColumn &c : w.DataGrid1()->columns())
        fields << c.DataField;
    QCOMPARE(fields, (QStringList{"txt", "dm", "ty", "d1", "d2", "d3", "thly"}));
    QVERIFY(w.DataGrid1()->isEditable());
    QVERIFY(!w.DataGrid1()->allowAddNew());
    QCOMPARE(w.DataGrid1()->rowCount(), int(rowCount(m_data->live(), QStringLiteral("sgyy"))));
    QCOMPARE(w.DataGrid1()->cellText(0, ColCode), storedCause(0, "dm"));
    // The designed layout is stored for the next opening.
    QCOMPARE(readLayoutList(gridLayoutFile(), QStringLiteral("FrmWaxylk3"), QStringLiteral("Caption")).value(0),
             QStringLiteral("事故原因"));
}

void CausesTest::numberCellLimits_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");   // empty: taken
    QTest::addColumn<QString>("shown");     // taken: the cell afterwards

    QTest::newRow("code at 99") << int(ColCode) << "99" << "" << "99";
    QTest::newRow("code 100") << int(ColCode) << "100" << "《代码》必须是1至99之间的数字，请重新输入！" << "";
    QTest::newRow("code emptied") << int(ColCode) << "" << "《代码》必须是1至99之间的数字，请重新输入！" << "";
    QTest::newRow("article of 25 digits") << int(ColArticle) << "1234567890123456789012345"
                                          << "《条》必须是0至999之间的数字，请重新输入！" << "";
    QTest::newRow("article emptied") << int(ColArticle) << "" << "" << "";
    // Typed in an input method's full-width mode.
    QTest::newRow("code in full-width digits") << int(ColCode) << "１２" << "" << "12";
    QTest::newRow("article in full-width digits") << int(ColArticle) << "２２" << "" << "22";
    // A text column keeps a number as its digits alone.
    QTest::newRow("article with a point") << int(ColArticle) << "21.5"
                                          << "《条》必须是0至999之间的数字，请重新输入！" << "";
    QTest::newRow("code with letters") << int(ColCode) << "12a" << "《代码》必须是1至99之间的数字，请重新输入！" << "";
}

void CausesTest::numberCellLimits()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    FrmWaxylk3 w;
    const QString before = w.DataGrid1()->cellText(1, column);
    MessageBoxAnswerer answers;
    if (!message.isEmpty())
        answers.answer(QMessageBox::Ok);
    QCOMPARE(typeCell(w, 1, column, typed), message.isEmpty());
    if (!message.isEmpty()) {
        QVERIFY(answers.waitAnswered());
        QCOMPARE(answers.texts(), QStringList{message});
        // The cell keeps its value and nothing is pending.
        QCOMPARE(w.DataGrid1()->cellText(1, column), before);
        QCOMPARE(w.causes().pendingChanges(), 0);
    } else {
        QCOMPARE(w.DataGrid1()->cellText(1, column), shown);
    }
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
}

void CausesTest::batchSave_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("保存") << false;
    QTest::newRow("F12") << true;
}

void CausesTest::batchSave()
{
    QFETCH(bool, byKey);
    FrmWaxylk3 w;
    QVERIFY(typeCell(w, 0, ColCause, QStringLiteral("制动'失效'")));
    QVERIFY(typeCell(w, 2, ColLaw, QStringLiteral("道路交通安全法")));
    QVERIFY(typeCell(w, 2, ColArticle, QStringLiteral("21")));
    const QString before = storedCause(0, "txt");
    QVERIFY(before != QStringLiteral("制动'失效'"));   // pending, not stored

    MessageBoxAnswerer none;
    if (byKey)
        QTest::keyClick(w.DataGrid1(), Qt::Key_F12);
    else
        w.button(2)->click();
    QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
    QCOMPARE(storedCause(0, "txt"), QStringLiteral("制动'失效'"));
    QCOMPARE(storedCause(2, "ty"), QStringLiteral("道路交通安全法"));
    QCOMPARE(storedCause(2, "d1"), QStringLiteral("21"));
    QCOMPARE(w.causes().pendingChanges(), 0);
    QVERIFY(w.causes().isDetached());
    QCOMPARE(w.DataGrid1()->cellText(2, ColArticle), QStringLiteral("21"));

    // A save with nothing pending stores nothing and shows the rows again.
    const QByteArray digest = tableDigest(m_data->live(), QStringLiteral("sgyy"));
    w.GetData();
    QCOMPARE(tableDigest(m_data->live(), QStringLiteral("sgyy")), digest);
    QCOMPARE(w.DataGrid1()->cellText(0, ColCause), QStringLiteral("制动'失效'"));
}

void CausesTest::closingDropsEdits_data()
{
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("关闭") << false;
    QTest::newRow("Esc") << true;
}

void CausesTest::closingDropsEdits()
{
    QFETCH(bool, byEsc);
    openDbConnection();
    const QByteArray digest = tableDigest(m_data->live(), QStringLiteral("sgyy"));
    QPointer<FrmWaxylk3> w = showCauseEditor();
    QVERIFY(typeCell(*w, 1, ColCode, QStringLiteral("99")));
    MessageBoxAnswerer none;
    if (byEsc)
        QTest::keyClick(w->DataGrid1(), Qt::Key_Escape);
    else
        w->button(1)->click();
    QTRY_VERIFY(w.isNull());
    QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
    QCOMPARE(tableDigest(m_data->live(), QStringLiteral("sgyy")), digest);
}

void CausesTest::failedSaveKeepsEdits()
{
    FrmWaxylk3 w;
    QVERIFY(typeCell(w, 0, ColCause, QStringLiteral("新原因")));
    QVERIFY(typeCell(w, 1, ColCause, QStringLiteral("另一原因")));
    // The second row's change cannot be stored: the whole batch is refused.
    openDbConnection().execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON sgyy WHEN NEW.txt='另一原因' BEGIN SELECT RAISE(ABORT,'refused'); END"));

    MessageBoxAnswerer answers;
    answers.answer(QMessageBox::Ok);
    w.GetData();
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    QCOMPARE(answers.last().icon, QMessageBox::Warning);
    QVERIFY(storedCause(0, "txt") != QStringLiteral("新原因"));   // rolled back whole
    QCOMPARE(w.causes().pendingChanges(), 2);
    QCOMPARE(w.DataGrid1()->cellText(0, ColCause), QStringLiteral("新原因"));
}

// A party's main cause names its row by code: a listed row's code changed
// to another row's is refused as a new code is, nothing stored, the edit
// kept; changed to a free code, it is stored.
void CausesTest::changedCodeChecked()
{
    FrmWaxylk3 w;
    const QString first = w.DataGrid1()->cellText(0, ColCode);
    const QString second = w.DataGrid1()->cellText(1, ColCode);
    QVERIFY(!first.isEmpty() && first != second);
    QVERIFY(typeCell(w, 0, ColCause, QStringLiteral("另改原因")));
    QVERIFY(typeCell(w, 1, ColCode, first));
    const QByteArray digest = tableDigest(m_data->live(), QStringLiteral("sgyy"));

    MessageBoxAnswerer answers;
    answers.answer(QMessageBox::Ok);
    w.GetData();
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    QCOMPARE(answers.texts(), QStringList{QStringLiteral(" 你输入的《代码》已经存在,请重新输入《代码》！")});
    QCOMPARE(answers.last().icon, QMessageBox::Warning);
    QCOMPARE(tableDigest(m_data->live(), QStringLiteral("sgyy")), digest);
    QCOMPARE(w.DataGrid1()->cellText(1, ColCode), first);
    QCOMPARE(w.DataGrid1()->currentIndex().row(), 1);

    QVERIFY(typeCell(w, 1, ColCode, QStringLiteral("98")));
    w.GetData();
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    QCOMPARE(storedCause(1, "dm"), QStringLiteral("98"));
    QCOMPARE(storedCause(0, "txt"), QStringLiteral("另改原因"));
}

// A save refused because another program deleted an edited row meanwhile
// is said once; the deleted row's edit is dropped and the next save stores
// the others.
void CausesTest::refusedSaveThenAnotherSave()
{
    FrmWaxylk3 w;
    QVERIFY(typeCell(w, 0, ColCause, QStringLiteral("留下的修改")));
    QVERIFY(typeCell(w, 1, ColCause, QStringLiteral("删掉的修改")));
    const QString goneCode = storedCause(1, "dm");
    openDbConnection().execute(QStringLiteral("DELETE FROM sgyy WHERE dm=?"), {goneCode});

    MessageBoxAnswerer answers;
    answers.answer(QMessageBox::Ok);
    w.GetData();
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    QVERIFY2(answers.last().text.contains(QStringLiteral("已被删除的记录上的修改已经取消")),
             qPrintable(answers.last().text));
    QVERIFY(storedCause(0, "txt") != QStringLiteral("留下的修改"));

    w.GetData();
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    QCOMPARE(storedCause(0, "txt"), QStringLiteral("留下的修改"));
    QCOMPARE(w.causes().pendingChanges(), 0);
    QCOMPARE(openDbConnection().scalar(QStringLiteral("SELECT COUNT(*) FROM sgyy WHERE txt='删掉的修改'")).toInt(), 0);
}

void CausesTest::codeStoredElsewhereMeanwhile_data()
{
    // elsewhere: what another program stores after the window read the
    // rows (%1 is the second row's id); the window types `typed` (the
    // value 97) into the first row's code; second: the second row, holding
    // 97 as the window read it, deleted or given another code in the same
    // batch.
    QTest::addColumn<QString>("elsewhere");
    QTest::addColumn<QString>("second");   // "delete", a code typed, or nothing
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stored");
    QTest::newRow("a row added with it") << "INSERT INTO sgyy (dm, txt) VALUES ('97', '别处新增')" << ""
                                         << "97" << false;
    QTest::newRow("a listed row moved to it") << "UPDATE sgyy SET dm='97' WHERE id=%1" << "" << "97" << false;
    QTest::newRow("held by a row moved away here") << "" << "96" << "97" << true;
    QTest::newRow("held by a row deleted here") << "" << "delete" << "97" << true;
    QTest::newRow("nothing elsewhere") << "" << "" << "97" << true;
    // One value, however its digits are spelled.
    QTest::newRow("typed with a leading zero, a row added with it")
        << "INSERT INTO sgyy (dm, txt) VALUES ('97', '别处新增')" << "" << "097" << false;
    QTest::newRow("a row added with it spelled with a leading zero")
        << "INSERT INTO sgyy (dm, txt) VALUES ('097', '别处新增')" << "" << "97" << false;
    QTest::newRow("typed with a leading zero, a listed row moved to it")
        << "UPDATE sgyy SET dm='97' WHERE id=%1" << "" << "0097" << false;
    QTest::newRow("typed with a leading zero, nothing elsewhere") << "" << "" << "097" << true;
}

// A party's main cause names its row by code: a code another program
// stored since the rows were read is as taken as a listed one; the batch
// may still take a code it frees itself.
void CausesTest::codeStoredElsewhereMeanwhile()
{
    QFETCH(QString, elsewhere);
    QFETCH(QString, second);
    QFETCH(QString, typed);
    QFETCH(bool, stored);
    FrmWaxylk3 w;
    const QString secondId = storedCause(1, "id");
    if (!second.isEmpty()) {
        openDbConnection().execute(QStringLiteral("UPDATE sgyy SET dm='97' WHERE id=?"), {secondId});
        w.GetData();
        QCOMPARE(w.DataGrid1()->cellText(1, ColCode), QStringLiteral("97"));
    }
    if (second == QStringLiteral("delete")) {
        Recordset &rs = w.causes();
        rs.setAbsolutePosition(2);
        rs.deleteCurrent();
        w.DataGrid1()->refresh();
    } else if (!second.isEmpty()) {
        QVERIFY(typeCell(w, 1, ColCode, second));
    }
    if (!elsewhere.isEmpty())
        openDbConnection().execute(elsewhere.arg(secondId));
    QVERIFY(typeCell(w, 0, ColCode, typed));
    QVERIFY(typeCell(w, 0, ColCause, QStringLiteral("本窗口修改")));
    const QByteArray digest = tableDigest(m_data->live(), QStringLiteral("sgyy"));

    MessageBoxAnswerer answers;
    if (!stored)
        answers.answer(QMessageBox::Ok);
    w.GetData();
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    const int holders =
        openDbConnection().scalar(QStringLiteral("SELECT COUNT(*) FROM sgyy WHERE CAST(dm AS INTEGER)=97")).toInt();
    if (!stored) {
        QCOMPARE(answers.texts(), QStringList{kCodeStoredMeanwhile.arg(QStringLiteral("97"))});
        QCOMPARE(tableDigest(m_data->live(), QStringLiteral("sgyy")), digest);
        QCOMPARE(w.DataGrid1()->cellText(0, ColCode), QStringLiteral("97"));
        QVERIFY(w.causes().pendingChanges() > 0);
        QCOMPARE(holders, 1);
        return;
    }
    QCOMPARE(w.causes().pendingChanges(), 0);
    QCOMPARE(holders, 1);
    QCOMPARE(openDbConnection().scalar(QStringLiteral("SELECT txt FROM sgyy WHERE dm='97'")).toString(),
             QStringLiteral("本窗口修改"));
}

void CausesTest::codesComparedByValue_data()
{
    // Rows as read: 0 holds 1, 1 holds 2, 4 holds 5 (爆胎).
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("otherRow");   // -1: no other code typed
    QTest::addColumn<QString>("otherTyped");
    QTest::addColumn<QString>("storedAs");   // empty: refused as taken
    QTest::newRow("05 beside 5") << 0 << "05" << -1 << "" << "";
    QTest::newRow("005 beside 5") << 0 << "005" << -1 << "" << "";
    QTest::newRow("07 and 7 typed in one batch") << 0 << "07" << 1 << "7" << "";
    QTest::newRow("05 and 5 typed in one batch, 5 moved away") << 0 << "05" << 4 << "8" << "5";
    QTest::newRow("05 over its own 5") << 4 << "05" << -1 << "" << "5";
    QTest::newRow("098 where no row has 98") << 0 << "098" << -1 << "" << "98";
}

// A party's main cause is looked up by the number its code spells: 「05」
// is the code 5 another row holds, and a code is stored as that number.
void CausesTest::codesComparedByValue()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(int, otherRow);
    QFETCH(QString, otherTyped);
    QFETCH(QString, storedAs);
    FrmWaxylk3 w;
    QCOMPARE(w.DataGrid1()->cellText(4, ColCode), QStringLiteral("5"));
    QVERIFY(typeCell(w, row, ColCode, typed));
    if (otherRow >= 0)
        QVERIFY(typeCell(w, otherRow, ColCode, otherTyped));
    QVERIFY(typeCell(w, 2, ColCause, QStringLiteral("同批修改")));
    const QByteArray digest = tableDigest(m_data->live(), QStringLiteral("sgyy"));

    MessageBoxAnswerer answers;
    if (storedAs.isEmpty())
        answers.answer(QMessageBox::Ok);
    w.GetData();
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    if (storedAs.isEmpty()) {
        QCOMPARE(answers.texts(), QStringList{kCodeTaken});
        QCOMPARE(tableDigest(m_data->live(), QStringLiteral("sgyy")), digest);
        QVERIFY(w.causes().pendingChanges() > 0);
        return;
    }
    QCOMPARE(storedCause(row, "dm"), storedAs);
    QCOMPARE(w.DataGrid1()->cellText(row, ColCode), storedAs);
    QCOMPARE(storedCause(2, "txt"), QStringLiteral("同批修改"));
    QCOMPARE(w.causes().pendingChanges(), 0);
}

void CausesTest::codeLessRowsStillSave_data()
{
    // The first two rows are stored without a code.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("storedAs");   // empty: refused as taken
    QTest::newRow("the text of a code-less row") << 0 << int(ColCause) << "改过的原因" << "改过的原因";
    QTest::newRow("the text of a row with a code") << 3 << int(ColCause) << "改过的原因" << "改过的原因";
    QTest::newRow("a free code for a code-less row") << 1 << int(ColCode) << "97" << "97";
    QTest::newRow("a listed code for a code-less row") << 1 << int(ColCode) << "5" << "";
    QTest::newRow("a listed code with a leading zero") << 1 << int(ColCode) << "05" << "";
}

// Causes stored without a code (a database carried over) hold no code two
// of them could share: an edit beside them is stored.
void CausesTest::codeLessRowsStillSave()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, storedAs);
    openDbConnection().execute(QStringLiteral("UPDATE sgyy SET dm=NULL WHERE id IN (SELECT id FROM sgyy ORDER BY id LIMIT 2)"));
    FrmWaxylk3 w;
    QVERIFY(typeCell(w, row, column, typed));
    const char *field = column == ColCode ? "dm" : "txt";
    const QByteArray digest = tableDigest(m_data->live(), QStringLiteral("sgyy"));

    MessageBoxAnswerer answers;
    if (storedAs.isEmpty())
        answers.answer(QMessageBox::Ok);
    w.button(2)->click();
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    if (storedAs.isEmpty()) {
        QCOMPARE(answers.texts(), QStringList{kCodeTaken});
        QCOMPARE(tableDigest(m_data->live(), QStringLiteral("sgyy")), digest);
        return;
    }
    QCOMPARE(storedCause(row, field), storedAs);
    QCOMPARE(w.causes().pendingChanges(), 0);
    // The other code-less rows are left without a code.
    QCOMPARE(openDbConnection().scalar(QStringLiteral("SELECT COUNT(*) FROM sgyy WHERE dm IS NULL")).toInt(),
             column == ColCode ? 1 : 2);
}

TV_REGISTER_TEST(CausesTest)
#include "tst_causes.moc"
