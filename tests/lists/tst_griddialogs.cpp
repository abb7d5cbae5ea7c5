/*
 * Drives the grid's filter, sum and column-visibility dialogs through their widgets and keys, then
 * checks what each leaves behind. FrmFinter writes its result to the globals FilterOperator and
 * FilterValue, FrmSumOdx sets mbSumOdx, and FrmGridVis sets GOk. Each test builds a fresh dialog,
 * shows it, acts on it and reads the result once it has closed.
 */
#include "common/testregistry.h"
#include "grid/frmfinter.h"
#include "grid/frmgridvis.h"
#include "grid/frmsumodx.h"
#include "grid/gridcmd.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tv;

class GridDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void operatorKeys_data();
    void operatorKeys();
    void finterResults_data();
    void finterResults();
    void sumOdxNeedsAChoice();
    void gridVisEscKeepsGOkFalse();
};

void GridDialogsTest::operatorKeys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("valueFocused");
    // Combo1 holds 等于 at index 0, 包含 at 5 and 不等于 at 6. Return picks index 0 only when nothing is
    // chosen and moves focus to Text1; the digits 5 and 6 jump, while 7 and letters leave the
    // index.
    QTest::newRow("Enter with nothing chosen picks 等于") << -1 << int(Qt::Key_Return) << 0 << true;
    QTest::newRow("Enter keeps a choice") << 3 << int(Qt::Key_Return) << 3 << true;
    QTest::newRow("5 picks 包含") << -1 << int(Qt::Key_5) << 5 << false;
    QTest::newRow("6 picks 不等于") << 0 << int(Qt::Key_6) << 6 << false;
    QTest::newRow("7 changes nothing") << 2 << int(Qt::Key_7) << 2 << false;
    QTest::newRow("letters change nothing") << 1 << int(Qt::Key_A) << 1 << false;
}

void GridDialogsTest::operatorKeys()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, index);
    QFETCH(bool, valueFocused);
    FrmFinter d;
    d.show();
    // Key clicks reach Combo1 only when the window is exposed and active and the box has focus.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.activateWindow();
    d.Combo1->setFocus();
    d.Combo1->setCurrentIndex(start);
    QTest::keyClick(d.Combo1, Qt::Key(key));
    QCOMPARE(d.Combo1->currentIndex(), index);
    QCOMPARE(d.Combo1->currentText(), index < 0 ? QString() : d.Combo1->itemText(index));
    if (valueFocused)
        QTRY_VERIFY(d.Text1->hasFocus());
}

void GridDialogsTest::finterResults_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("resultOp");
    QTest::addColumn<QString>("resultValue");
    // 确定 keeps the value untrimmed but clears both results for a blank-only value or no operator.
    // Return in Text1 accepts blanks, and without an operator leaves only the operator empty.
    QTest::newRow("确定 keeps the value untrimmed") << 1 << " 5 " << "ok" << "大于等于" << " 5 ";
    QTest::newRow("确定 with blanks only") << 1 << "   " << "ok" << "" << "";
    QTest::newRow("确定 without operator") << -1 << "5" << "ok" << "" << "";
    QTest::newRow("Enter accepts blanks") << 0 << "  " << "enter" << "等于" << "  ";
    QTest::newRow("Enter without operator") << -1 << "x" << "enter" << "" << "x";
    QTest::newRow("取消") << 0 << "x" << "cancel" << "" << "";
    QTest::newRow("close box") << 0 << "x" << "close" << "" << "";
    QTest::newRow("Esc") << 0 << "x" << "esc" << "" << "";
}

void GridDialogsTest::finterResults()
{
    QFETCH(int, op);
    QFETCH(QString, value);
    QFETCH(QString, how);
    QFETCH(QString, resultOp);
    QFETCH(QString, resultValue);
    // Both globals are preset, so each row shows the dialog overwriting them, including clearing
    // them to empty.
    FilterOperator = "earlier";
    FilterValue = "earlier";
    FrmFinter d;
    d.show();
    d.Combo1->setCurrentIndex(op);
    d.Text1->setText(value);
    if (how == "ok")
        d.SSCommand2->click();
    else if (how == "enter")
        QTest::keyClick(d.Text1, Qt::Key_Return);
    else if (how == "cancel")
        d.SSCommand1->click();
    else if (how == "close")
        d.close();
    else
        QTest::keyClick(&d, Qt::Key_Escape);
    QCOMPARE(FilterOperator, resultOp);
    QCOMPARE(FilterValue, resultValue);
    QVERIFY(!d.isVisible());
}

void GridDialogsTest::sumOdxNeedsAChoice()
{
    FrmSumOdx d;
    d.show();
    // SSCommand1 with no option checked keeps the dialog open with mbSumOdx 0; after SSOption1[3]
    // is checked it closes with skMin. SSCommand2 closes with 0 even when an option is checked.
    d.SSCommand1->click();
    QVERIFY(d.isVisible());
    QCOMPARE(d.mbSumOdx, 0);
    d.SSOption1[3]->setChecked(true);
    d.SSCommand1->click();
    QVERIFY(!d.isVisible());
    QCOMPARE(d.mbSumOdx, int(skMin));
    FrmSumOdx c;
    c.show();
    c.SSOption1[0]->setChecked(true);
    c.SSCommand2->click();
    QCOMPARE(c.mbSumOdx, 0);
}

void GridDialogsTest::gridVisEscKeepsGOkFalse()
{
    FrmGridVis d;
    // The second argument of addColumnRow sets the row's first checked state.
    d.addColumnRow("甲", true);
    d.addColumnRow("乙", false);
    d.show();
    QVERIFY(d.isRowChecked(0));
    QVERIFY(!d.isRowChecked(1));
    // Esc hides the dialog with GOk still false; only SSCommand1 sets it true.
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(!d.GOk);
    QVERIFY(!d.isVisible());
    FrmGridVis ok;
    ok.show();
    ok.SSCommand1->click();
    QVERIFY(ok.GOk);
}

TV_REGISTER_TEST(GridDialogsTest)
#include "tst_griddialogs.moc"
