// The vehicle-type editor: 新增's silent refusals and duplicate message, the
// code stored as the number it spells with its group value, grid edits sent
// by 保存 in one batch, and rows typed into the grid kept in their group.
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "maintenance/frmcllx.h"
#include "maintenance/maintenancekit.h"
#include "maintenance/vehicletypes.h"
#include "platform/datagrid.h"
#include "shell/appstate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace tv;
using namespace tvtest;

namespace {
bool typeCell(Frmcllx &w, int row, int column, const QString &text)
{
    DataGridModel *model = w.DataGrid1()->gridModel();
    return model->setData(model->index(row, column), text);
}

int count(const QString &where, const QVariantList &values = {})
{
    return openDbConnection().scalar(QStringLiteral("SELECT count(*) FROM cllxb WHERE ") + where, values).toInt();
}

QStringList listedCodes(const Frmcllx &w)
{
    QStringList codes;
    for (int r = 0; r < w.DataGrid1()->rowCount(); ++r)
        codes << w.DataGrid1()->cellText(r, 0);
    return codes;
}
} // namespace

class VehicleTypesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opening();
    void addCode_data();
    void addCode();
    void addDropsGridEdits();
    void batchSave_data();
    void batchSave();
    void typedCodesChecked_data();
    void typedCodesChecked();
    void codeStoredElsewhereMeanwhile_data();
    void codeStoredElsewhereMeanwhile();
    void codeLessRowsStillSave();

private:
    std::unique_ptr<DataFolderFixture> m_data;
};

void VehicleTypesTest::init()
{
    m_data = std::make_unique<DataFolderFixture>();
}

void VehicleTypesTest::cleanup()
{
    m_data.reset();
}

void VehicleTypesTest::opening()
{
    Frmcllx w;
    QCOMPARE(w.windowTitle(), QStringLiteral("定义车辆类型"));
    QCOMPARE(w.SSPanel2()->text(), QStringLiteral("车辆类型编辑"));
    QCOMPARE(w.button(1)->text(), QStringLiteral("保存(&S)"));
    QCOMPARE(w.button(2)->text(), QStringLiteral("关闭(&C)"));
    // Only travel modes and vehicle types, in value order.
    const QStringList codes = listedCodes(w);
    QCOMPARE(codes.size(), count(QStringLiteral("bz1>10 AND bz1<=99")));
    QVERIFY(!codes.contains(QStringLiteral("1")));
    QCOMPARE(codes.value(0), QStringLiteral("11"));
    QVERIFY(w.DataGrid1()->allowAddNew());

    // Esc closes it, whatever has the focus.
    QPointer<Frmcllx> shown = showVehicleTypeEditor();
    QTest::keyClick(shown->Text2(), Qt::Key_Escape);
    QTRY_VERIFY(shown.isNull());
}

void VehicleTypesTest::addCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");     // empty: none
    QTest::addColumn<QString>("codeAfter");   // the code box afterwards
    QTest::addColumn<QString>("nameAfter");
    QTest::addColumn<int>("storedBz1");       // 0: nothing added

    const QString taken = kCodeTaken;
    QTest::newRow("code 0 silently cleared") << "0" << "车" << "" << "" << "车" << 0;
    QTest::newRow("code 100 silently cleared") << "100" << "车" << "" << "" << "车" << 0;
    QTest::newRow("empty code") << "" << "车" << "" << "" << "车" << 0;
    QTest::newRow("injury-degree code 3 not taken") << "3" << "车" << "" << "" << "车" << 0;
    QTest::newRow("code 10 not taken") << "10" << "车" << "" << "" << "车" << 0;
    QTest::newRow("blank name trimmed, nothing added") << "88" << "   " << "" << "88" << "" << 0;
    QTest::newRow("listed code") << "11" << "客车" << taken << "11" << "客车" << 0;
    // A case stores the number a code spells and finds its name by it.
    QTest::newRow("011 beside 11") << "011" << "农用车" << taken << "011" << "农用车" << 0;
    QTest::newRow("012 beside 12") << "012" << "农用车" << taken << "012" << "农用车" << 0;
    QTest::newRow("088 stored as 88") << "088" << "农用车" << "" << "" << "" << 88;
    QTest::newRow("name trimmed, quote kept") << "88" << " 电动'车 " << "" << "" << "" << 88;
}

void VehicleTypesTest::addCode()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, codeAfter);
    QFETCH(QString, nameAfter);
    QFETCH(int, storedBz1);

    Frmcllx w;
    w.show();
    const int before = count(QStringLiteral("1=1"));
    w.Text1()->setText(code);
    w.Text2()->setText(name);
    MessageBoxAnswerer answers;
    if (!message.isEmpty())
        answers.answer(QMessageBox::Ok);
    w.button(3)->click();
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    if (!message.isEmpty()) {
        QCOMPARE(answers.texts(), QStringList{message});
        QCOMPARE(answers.last().icon, QMessageBox::Warning);
        QCOMPARE(w.focusWidget(), static_cast<QWidget *>(w.Text1()));
    }
    QCOMPARE(w.Text1()->text(), codeAfter);
    QCOMPARE(w.Text2()->text(), nameAfter);
    if (storedBz1 == 0) {
        QCOMPARE(count(QStringLiteral("1=1")), before);
        return;
    }
    QCOMPARE(count(QStringLiteral("1=1")), before + 1);
    const QString stored = QString::number(storedBz1);
    QCOMPARE(count(QStringLiteral("dm=? AND bz1=? AND cllx=?"), {stored, storedBz1, name.trimmed()}), 1);
    // Listed at its place in value order.
    const QStringList codes = listedCodes(w);
    const qsizetype at = codes.indexOf(stored);
    QVERIFY(at >= 0);
    if (at + 1 < codes.size())
        QVERIFY(codes.at(at + 1).toInt() >= storedBz1);
}

void VehicleTypesTest::addDropsGridEdits()
{
    Frmcllx w;
    QVERIFY(typeCell(w, 0, 1, QStringLiteral("改过的名字")));
    w.Text1()->setText(QStringLiteral("87"));
    w.Text2()->setText(QStringLiteral("新车型"));
    // Asked first; 否 drops the edit.
    MessageBoxAnswerer answers;
    answers.answer(QMessageBox::No);
    w.button(3)->click();
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    QCOMPARE(count(QStringLiteral("cllx=?"), {QStringLiteral("改过的名字")}), 0);
    QVERIFY(!listedCodes(w).isEmpty());
    QVERIFY(w.DataGrid1()->cellText(0, 1) != QStringLiteral("改过的名字"));
    QCOMPARE(w.vehicleTypes().pendingChanges(), 0);
}

void VehicleTypesTest::batchSave_data()
{
    QTest::addColumn<QString>("newCode");   // typed into the grid's new-row line
    QTest::addColumn<bool>("saved");

    QTest::newRow("new row 77 gets its group") << "77" << true;
    // Refused in the cell already: the row has no code at 保存.
    QTest::newRow("new row with an injury-degree code refused") << "3" << false;
    QTest::newRow("new row without a number refused") << "" << false;
}

void VehicleTypesTest::batchSave()
{
    QFETCH(QString, newCode);
    QFETCH(bool, saved);

    Frmcllx w;
    const QString oldCode = w.DataGrid1()->cellText(1, 0);
    const int oldBz1 = oldCode.toInt();
    QVERIFY(typeCell(w, 1, 0, QStringLiteral("98")));
    const int added = w.DataGrid1()->rowCount();
    QVERIFY(typeCell(w, added, 1, QStringLiteral("试验车型")));
    MessageBoxAnswerer answers;
    if (!newCode.isEmpty()) {
        const bool taken = isVehicleTypeCode(newCode);
        if (!taken)
            answers.answer(QMessageBox::Ok);
        QCOMPARE(typeCell(w, added, 0, newCode), taken);
        if (!taken)
            QVERIFY(answers.waitAnswered());
    }
    QCOMPARE(count(QStringLiteral("dm='98'")), 0);   // pending until 保存

    if (!saved)
        answers.answer(QMessageBox::Ok);
    w.button(1)->click();
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    if (!saved) {
        QCOMPARE(answers.texts().last(), kVehicleCodeRange);
        QCOMPARE(count(QStringLiteral("dm='98'")), 0);
        QCOMPARE(count(QStringLiteral("cllx=?"), {QStringLiteral("试验车型")}), 0);
        return;
    }
    // The changed code's group follows it: the case window stores bz1 and
    // looks the name up by dm.
    QCOMPARE(count(QStringLiteral("dm='98' AND bz1=98")), 1);
    QCOMPARE(count(QStringLiteral("bz1=?"), {oldBz1}), 0);
    QCOMPARE(count(QStringLiteral("dm=? AND bz1=? AND cllx=?"), {newCode, newCode.toInt(), QStringLiteral("试验车型")}), 1);
    QCOMPARE(w.vehicleTypes().pendingChanges(), 0);

    // Listed again the next time the window opens.
    Frmcllx again;
    QVERIFY(listedCodes(again).contains(newCode));
}

// A code typed into the grid, over a listed row's or on a new row, is
// checked as 新增 checks one: digits of 11 to 99 (full-width ones read as
// digits), no other row's code. A refused one stores nothing.
void VehicleTypesTest::typedCodesChecked_data()
{
    QTest::addColumn<bool>("newRow");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cellMessage");   // empty: the cell takes it
    QTest::addColumn<QString>("saveMessage");   // empty: stored
    QTest::addColumn<QString>("storedCode");
    const QString range = kVehicleCodeRange;
    const QString taken = kCodeTaken;
    QTest::newRow("letters") << false << "abc" << range << "" << "";
    QTest::newRow("digits and letters") << false << "12a" << range << "" << "";
    QTest::newRow("a point") << false << "12.5" << range << "" << "";
    QTest::newRow("an injury degree") << false << "3" << range << "" << "";
    QTest::newRow("another row's code") << false << "11" << "" << taken << "";
    QTest::newRow("full-width digits") << false << "９６" << "" << "" << "96";
    QTest::newRow("a free code") << false << "96" << "" << "" << "96";
    QTest::newRow("new row, another row's code") << true << "11" << "" << taken << "";
    QTest::newRow("new row, full-width digits") << true << "９６" << "" << "" << "96";
    // One value, however its digits are spelled; stored as that value.
    QTest::newRow("another row's code with a leading zero") << false << "011" << "" << taken << "";
    QTest::newRow("a free code with a leading zero") << false << "096" << "" << "" << "96";
    QTest::newRow("new row, another row's code with a leading zero") << true << "011" << "" << taken << "";
    QTest::newRow("new row, full-width digits with leading zeros") << true << "００９６" << "" << "" << "96";
}

void VehicleTypesTest::typedCodesChecked()
{
    QFETCH(bool, newRow);
    QFETCH(QString, typed);
    QFETCH(QString, cellMessage);
    QFETCH(QString, saveMessage);
    QFETCH(QString, storedCode);
    Frmcllx w;
    QVERIFY(listedCodes(w).contains(QStringLiteral("11")));
    const QString edited = w.DataGrid1()->cellText(1, 0);
    const int row = newRow ? w.DataGrid1()->rowCount() : 1;
    if (newRow)
        QVERIFY(typeCell(w, row, 1, QStringLiteral("试验车型")));
    const int rows = count(QStringLiteral("1=1"));
    const int typedRows = count(QStringLiteral("dm=?"), {typed});

    MessageBoxAnswerer answers;
    if (!cellMessage.isEmpty())
        answers.answer(QMessageBox::Ok);
    QCOMPARE(typeCell(w, row, 0, typed), cellMessage.isEmpty());
    if (!cellMessage.isEmpty()) {
        QVERIFY(answers.waitAnswered());
        QCOMPARE(answers.texts(), QStringList{cellMessage});
        QCOMPARE(w.DataGrid1()->cellText(row, 0), newRow ? QString() : edited);
    }
    if (!saveMessage.isEmpty())
        answers.answer(QMessageBox::Ok);
    w.button(1)->click();
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    if (!saveMessage.isEmpty())
        QCOMPARE(answers.texts().last(), saveMessage);
    if (storedCode.isEmpty()) {
        QCOMPARE(count(QStringLiteral("1=1")), rows);
        QCOMPARE(count(QStringLiteral("dm=?"), {typed}), typedRows);
        QCOMPARE(count(QStringLiteral("dm=? AND bz1=?"), {edited, edited.toInt()}), 1);
        return;
    }
    QCOMPARE(count(QStringLiteral("dm=? AND bz1=?"), {storedCode, storedCode.toInt()}), 1);
    QCOMPARE(count(QStringLiteral("dm=?"), {edited}), newRow ? 1 : 0);
    QCOMPARE(w.vehicleTypes().pendingChanges(), 0);
}

void VehicleTypesTest::codeStoredElsewhereMeanwhile_data()
{
    QTest::addColumn<bool>("byAdd");   // 新增, or typed over a listed row's code
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("elsewhere");
    const QString added = QStringLiteral("INSERT INTO cllxb (dm, cllx, bz1) VALUES ('97', '别处车型', 97)");
    const QString moved = QStringLiteral("UPDATE cllxb SET dm='97', bz1=97 WHERE dm='12'");
    const QString addedWithZero = QStringLiteral("INSERT INTO cllxb (dm, cllx, bz1) VALUES ('097', '别处车型', 97)");
    QTest::newRow("新增, a row added elsewhere") << true << "97" << added;
    QTest::newRow("新增, a row moved there elsewhere") << true << "97" << moved;
    QTest::newRow("typed, a row added elsewhere") << false << "97" << added;
    QTest::newRow("typed, a row moved there elsewhere") << false << "97" << moved;
    // One value, however its digits are spelled.
    QTest::newRow("新增 with a leading zero, a row added elsewhere") << true << "097" << added;
    QTest::newRow("新增, a row added elsewhere with a leading zero") << true << "97" << addedWithZero;
    QTest::newRow("typed with a leading zero, a row moved there elsewhere") << false << "097" << moved;
    QTest::newRow("typed, a row added elsewhere with a leading zero") << false << "97" << addedWithZero;
}

// Cases name their vehicle type by code: a code another program stored
// since the list was read is taken, whether 新增 or the grid's 保存 would
// store it. Nothing is stored; the typing stays.
void VehicleTypesTest::codeStoredElsewhereMeanwhile()
{
    QFETCH(bool, byAdd);
    QFETCH(QString, typed);
    QFETCH(QString, elsewhere);
    Frmcllx w;
    w.show();
    QVERIFY(listedCodes(w).contains(QStringLiteral("12")));
    openDbConnection().execute(elsewhere);
    const int rows = count(QStringLiteral("1=1"));

    MessageBoxAnswerer answers;
    answers.answer(QMessageBox::Ok);
    if (byAdd) {
        w.Text1()->setText(typed);
        w.Text2()->setText(QStringLiteral("本窗口车型"));
        w.button(3)->click();
    } else {
        QVERIFY(typeCell(w, 0, 0, typed));
        w.button(1)->click();
    }
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    // 新增 reads the list again, which shows the row holding the code.
    QCOMPARE(answers.texts(),
             QStringList{byAdd ? kCodeTaken : kCodeStoredMeanwhile.arg(QStringLiteral("97"))});
    QCOMPARE(count(QStringLiteral("1=1")), rows);
    QCOMPARE(count(QStringLiteral("bz1=97")), 1);
    QCOMPARE(count(QStringLiteral("CAST(dm AS INTEGER)=97")), 1);
    if (byAdd) {
        QCOMPARE(w.Text1()->text(), typed);
        QCOMPARE(w.Text2()->text(), QStringLiteral("本窗口车型"));
        // The list read again shows the row holding the value.
        const QStringList codes = listedCodes(w);
        QVERIFY(std::any_of(codes.begin(), codes.end(), [](const QString &c) { return c.toInt() == 97; }));
    } else {
        QCOMPARE(w.DataGrid1()->cellText(0, 0), QStringLiteral("97"));
        QVERIFY(w.vehicleTypes().pendingChanges() > 0);
        // Typed back and saved with a name changed, the row keeps its
        // group: the refused code's group went with the refused code.
        QVERIFY(typeCell(w, 0, 0, QStringLiteral("11")));
        QVERIFY(typeCell(w, 0, 1, QStringLiteral("改名客车")));
        w.button(1)->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(count(QStringLiteral("dm='11' AND bz1=11 AND cllx='改名客车'")), 1);
    }
}

// Types stored without a code (a database carried over) hold no code two
// of them could share: a name changed beside them is stored.
void VehicleTypesTest::codeLessRowsStillSave()
{
    openDbConnection().execute(QStringLiteral("UPDATE cllxb SET dm=NULL WHERE bz1 IN (11, 12)"));
    Frmcllx w;
    QCOMPARE(w.DataGrid1()->cellText(0, 0), QString());
    QVERIFY(typeCell(w, 0, 1, QStringLiteral("改名客车")));
    QVERIFY(typeCell(w, 2, 1, QStringLiteral("改名小客车")));
    MessageBoxAnswerer none;
    w.button(1)->click();
    QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
    QCOMPARE(count(QStringLiteral("dm IS NULL AND bz1=11 AND cllx='改名客车'")), 1);
    QCOMPARE(count(QStringLiteral("dm='13' AND bz1=13 AND cllx='改名小客车'")), 1);
    QCOMPARE(w.vehicleTypes().pendingChanges(), 0);
}

TV_REGISTER_TEST(VehicleTypesTest)
#include "tst_vehicletypes.moc"
