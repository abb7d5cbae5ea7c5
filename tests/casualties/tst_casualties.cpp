// Tab 伤亡: the translation of typed grid cells, the check of a new
// casualty, the save with its totals, grid edits stored with or without a
// new casualty, and a refused save that stores nothing and keeps every edit.
#include "casefile/casestore.h"
#include "casualties/casualtiestab.h"
#include "casualties/casualtystore.h"
#include "casualtyenv.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "mediation/casualtyfees.h"
#include "platform/connection.h"
#include "platform/datagrid.h"
#include "platform/recordset.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tv;
using namespace tvtest;

namespace {

const QString kCase = QStringLiteral("202400001");

std::optional<QString> fakeCodes(const QString &code)
{
    if (code == QLatin1String("2"))
        return QStringLiteral("重伤");
    if (code == QLatin1String("91"))
        return QStringLiteral("步行");
    return std::nullopt;
}

void addCasualty(CaseEnv &env, const QString &name, const QString &degree)
{
    env.db().execute(QStringLiteral("INSERT INTO sgswryb (sgbh, xm, xb, shcd) VALUES (?,?,?,?)"),
                     {kCase, name, QStringLiteral("男"), degree});
}

void fillEntry(CasualtyWindow &cw, const QString &name, const QString &sex, const QString &degree,
               const QDate &birth = QDate(1975, 3, 8))
{
    cw.line("Text34", 0)->setText(name);
    cw.combo("Combo13", 0)->setEditText(sex);
    cw.line("Text34", 1)->setText(QStringLiteral("30"));
    cw.line("Text34", 2)->setText(QStringLiteral("城关镇'东街$5/号"));
    cw.combo("Combo13", 2)->setEditText(QStringLiteral("步行"));
    cw.combo("Combo13", 4)->setEditText(degree);
    if (birth.isValid())
        cw.named<QDateTimeEdit>("DTPicker8")->setDate(birth);
}

CasualtiesTab *tabOf(CasualtyWindow &cw) { return cw.window->tabAs<CasualtiesTab>(2); }

// Types a cell the way the grid does and runs the after-edit rule.
void editCell(CasualtyWindow &cw, int row, int column, const QString &text)
{
    DataGrid *grid = tabOf(cw)->grid();
    QVERIFY(grid->gridModel()->setData(grid->gridModel()->index(row, column), text));
}

} // namespace

class CasualtiesTest : public QObject {
    Q_OBJECT
private slots:
    void cellTranslation_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("unknown");
        QTest::newRow("sex 1") << 1 << "1" << "男" << false;
        QTest::newRow("sex 0") << 1 << "0" << "女" << false;
        QTest::newRow("sex typed") << 1 << "女" << "女" << false;
        QTest::newRow("sex other") << 1 << "x" << "" << false;
        QTest::newRow("consent x") << 5 << "x" << "是" << false;
        QTest::newRow("consent no") << 5 << "不" << "不" << false;
        QTest::newRow("degree code") << 6 << "2" << "重伤" << false;
        QTest::newRow("degree out of range") << 6 << "7" << "" << false;
        QTest::newRow("degree as word") << 6 << "死亡" << "" << false;
        QTest::newRow("degree unknown code") << 6 << "3" << "" << true;
        QTest::newRow("travel 10") << 7 << "10" << "" << false;
        QTest::newRow("travel 91") << 7 << "91" << "步行" << false;
        QTest::newRow("purpose 13") << 8 << "13" << "职务出行" << false;
        QTest::newRow("purpose 19") << 8 << "19" << "其他" << false;
        QTest::newRow("purpose 39") << 8 << "39" << "其他" << false;
        QTest::newRow("purpose 15") << 8 << "15" << "" << false;
        QTest::newRow("name kept") << 0 << "O'Brien" << "O'Brien" << false;
    }
    void cellTranslation()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, unknown);
        const CellTranslation t = translateCasualtyCell(column, typed, fakeCodes);
        QCOMPARE(t.text, stored);
        QCOMPARE(t.unknownCode, unknown);
    }

    void missingParts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("travel");
        QTest::addColumn<QString>("degree");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("complete") << "张三" << "女" << "步行" << "轻伤" << QStringList{};
        QTest::newRow("no name") << "" << "男" << "步行" << "轻伤" << QStringList{"姓名"};
        QTest::newRow("sex 1") << "张三" << "1" << "步行" << "轻伤" << QStringList{"性别（男或女）"};
        QTest::newRow("nothing but name")
            << "张三" << "" << "" << "" << QStringList{"性别（男或女）", "交通方式", "伤害程度"};
    }
    void missingParts()
    {
        QFETCH(QString, name);
        QFETCH(QString, sex);
        QFETCH(QString, travel);
        QFETCH(QString, degree);
        QFETCH(QStringList, missing);
        NewCasualty e;
        e.name = name;
        e.sex = sex;
        e.travel = travel;
        e.degree = degree;
        QCOMPARE(missingCasualtyParts(e), missing);
    }

    // The amounts of the fee panel keep to 0 and the money column's range: a
    // refused box is named and keeps its text; the stored fees stay.
    void feeAmountLimits_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");   // empty: stored
        QTest::addColumn<QString>("total");     // jjss afterwards

        const QString medical = QStringLiteral("《医药费》必须是0至922337203685477之间的数字，请重新输入！");
        QTest::newRow("inside") << 0 << "1200" << "" << "1200";
        QTest::newRow("leading number") << 0 << "1200元" << "" << "1200";
        QTest::newRow("low edge") << 0 << "0" << "" << "0";
        QTest::newRow("high edge") << 0 << "922337203685477" << "" << "922337203685477";
        QTest::newRow("negative") << 0 << "-1" << medical << "50";
        QTest::newRow("25 digits") << 0 << "1234567890123456789012345" << medical << "50";
        const QString noAmount = QStringLiteral("《医药费》不是金额：只能输入数字，整数部分可每三位用逗号或空格分开，"
                                                "小数点后最多两位，请重新输入！");
        QTest::newRow("no number") << 0 << "一千" << noAmount << "50";
        QTest::newRow("exponent") << 0 << "1e3" << noAmount << "50";
        QTest::newRow("blank between groups") << 0 << "2 000" << "" << "2000";
        QTest::newRow("groups and decimals") << 0 << "1,234.50" << "" << "1234.5";
        QTest::newRow("full-width") << 0 << "　１２３４" << "" << "1234";
        QTest::newRow("item 14 above") << 13 << "922337203685478"
                                       << "《第14项费用》必须是0至922337203685477之间的数字，请重新输入！"
                                       << "50";
    }
    void feeAmountLimits()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, total);
        CaseEnv env;
        env.addCase(kCase);
        env.db().execute(QStringLiteral("INSERT INTO sgswryb (sgbh, xm, xb, shcd, tjnr, jjss) VALUES (?,?,?,?,?,?)"),
                         {kCase, QStringLiteral("甲"), QStringLiteral("男"), QStringLiteral("轻伤"),
                          QStringLiteral("$50$$$$$$$$$$$$$$$"), 50});
        registerCasualtyFees();
        CasualtyWindow cw(env);
        Frmvxlmcl &w = cw.open(2);
        w.show();
        tabOf(cw)->grid()->selectRow(0);
        cw.named<QPushButton>("SSCommand55")->click();
        cw.line("Text39", 0)->clear();
        cw.line("Text39", box)->setText(typed);
        tvtest::MessageBoxAnswerer answers;
        if (!message.isEmpty())
            answers.answer(QMessageBox::Ok);
        w.control<QPushButton>(QStringLiteral("SSCommand54"), 0)->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(env.text(QStringLiteral("SELECT jjss FROM sgswryb")), total);
        if (message.isEmpty())
            return;
        QCOMPARE(answers.texts(), QStringList{message});
        QCOMPARE(cw.line("Text39", box)->text(), typed);
        QCOMPARE(w.focusWidget(), cw.line("Text39", box));
        QCOMPARE(env.text(QStringLiteral("SELECT tjnr FROM sgswryb")), QStringLiteral("$50$$$$$$$$$$$$$$$"));
    }

    // Entering the tab: the rows in entry order, the count, the fee panel reset.
    void loadShowsRowsAndResetsFeePanel()
    {
        CaseEnv env;
        env.addCase(kCase);
        addCasualty(env, QStringLiteral("甲"), QStringLiteral("死亡"));
        addCasualty(env, QStringLiteral("乙"), QStringLiteral("轻伤"));
        CasualtyWindow cw(env);
        Frmvxlmcl &w = cw.open(2);
        QCOMPARE(w.titleCaption(), kCasualtiesTitle);
        DataGrid *grid = tabOf(cw)->grid();
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->cellText(1, 0), QStringLiteral("乙"));
        QCOMPARE(grid->column(10).Caption, QStringLiteral("事故编号"));
        QCOMPARE(w.state().CasualtyCount, 2);
        QVERIFY(w.state().GridRecordset.isDetached());
        QCOMPARE(cw.named<QLabel>("SSPanel3")->text(), QStringLiteral("《    》事故调解费用编辑"));
        QVERIFY(!w.control<QWidget>(QStringLiteral("SSCommand54"), 0)->isEnabled());
        QVERIFY(!w.control<QWidget>(QStringLiteral("SSCommand73"), 3)->isEnabled());
        QVERIFY(w.control<QWidget>(QStringLiteral("Text39"), 15));
    }

    // A complete entry is inserted as typed (quotes and all), the boxes are
    // emptied but the birth date stays, and the totals reach the case row
    // and the filing boxes.
    void completeEntryIsInsertedAndCounted()
    {
        CaseEnv env;
        env.addCase(kCase, {QStringLiteral("sw"), 2});
        addCasualty(env, QStringLiteral("甲"), QStringLiteral("死亡"));
        addCasualty(env, QStringLiteral("乙"), QStringLiteral("无伤"));
        addCasualty(env, QStringLiteral("丙"), QString());
        CasualtyWindow cw(env);
        cw.open(2);
        fillEntry(cw, QStringLiteral(" O'Neil "), QStringLiteral("女"), QStringLiteral("重伤"));
        tabOf(cw)->SSCommand52_Click();

        QCOMPARE(env.text(QStringLiteral("SELECT xb||'|'||csrq||'|'||dwdz FROM sgswryb WHERE xm=?"),
                          {QStringLiteral("O'Neil")}),
                 QStringLiteral("女|1975年3月8日|城关镇'东街$5/号"));
        QCOMPARE(env.text(QStringLiteral("SELECT qtsw||qtzs||qtss||qtswrs FROM sgxxzb")),
                 QStringLiteral("1104"));
        QCOMPARE(cw.line("Text1", 11)->text(), QStringLiteral("3"));
        QCOMPARE(cw.line("Text1", 1)->text(), QStringLiteral("1"));
        QVERIFY(cw.line("Text34", 0)->text().isEmpty());
        QVERIFY(cw.combo("Combo13", 4)->currentText().isEmpty());
        QCOMPARE(cw.named<QDateTimeEdit>("DTPicker8")->date(), QDate(1975, 3, 8));
        QCOMPARE(tabOf(cw)->grid()->rowCount(), 4);
        QVERIFY(cw.window->state().GridRecordset.isDetached());
        // The filing tab was refreshed, not edited.
        QCOMPARE(cw.window->addCaption(), kAddCaption);
    }

    // Only ASCII blanks are cut from the trimmed boxes: a full-width space
    // or a tab typed on purpose stays.
    void entryTrimsBlanksOnly()
    {
        CaseEnv env;
        env.addCase(kCase);
        CasualtyWindow cw(env);
        cw.open(2);
        fillEntry(cw, QStringLiteral(" 　王五\t "), QStringLiteral("男"), QStringLiteral(" 重伤 "));
        tabOf(cw)->SSCommand52_Click();
        QCOMPARE(env.text(QStringLiteral("SELECT '['||xm||']'||shcd FROM sgswryb")),
                 QStringLiteral("[　王五\t]重伤"));
    }

    // A casualty entered without a birth date has none stored and shows
    // none; a date picked later is stored as picked.
    void unknownBirthDateStaysEmpty()
    {
        CaseEnv env;
        env.addCase(kCase);
        CasualtyWindow cw(env);
        cw.open(2);
        auto *birth = cw.named<QDateTimeEdit>("DTPicker8");
        QVERIFY(birth->text().trimmed().isEmpty());
        fillEntry(cw, QStringLiteral("王五"), QStringLiteral("男"), QStringLiteral("轻伤"), QDate());
        tabOf(cw)->SSCommand52_Click();
        QCOMPARE(env.count(QStringLiteral("SELECT count(*) FROM sgswryb WHERE xm='王五' AND csrq IS NULL")), 1);
        QCOMPARE(tabOf(cw)->grid()->cellText(0, 11), QString());
        QVERIFY(birth->text().trimmed().isEmpty());

        fillEntry(cw, QStringLiteral("赵六"), QStringLiteral("女"), QStringLiteral("轻伤"), QDate(1970, 1, 1));
        tabOf(cw)->SSCommand52_Click();
        QCOMPARE(env.text(QStringLiteral("SELECT csrq FROM sgswryb WHERE xm='赵六'")), QStringLiteral("1970年1月1日"));
    }

    // By the keyboard alone: Shift+Tab from the name goes into the grid and
    // on out of it; the empty birth-date box lets Tab pass and takes a typed
    // date, which the save stores.
    void entryByKeyboard()
    {
        CaseEnv env;
        env.addCase(kCase);
        addCasualty(env, QStringLiteral("甲"), QStringLiteral("轻伤"));
        CasualtyWindow cw(env);
        Frmvxlmcl &w = cw.open(2);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QLineEdit *name = cw.line("Text34", 0);
        DataGrid *grid = tabOf(cw)->grid();
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, Qt::Key_Backtab);
        QVERIFY(QApplication::focusWidget() != grid && !grid->isAncestorOf(QApplication::focusWidget()));

        auto *birth = cw.named<QDateTimeEdit>("DTPicker8");
        QLineEdit *injury = cw.line("Text34", 3);
        birth->setFocus();
        QTest::keyClick(birth, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), injury);
        QTest::keyClick(injury, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), birth);
        QTest::keyClicks(birth, QStringLiteral("19910520"));
        QTest::keyClick(birth, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), injury);
        QCOMPARE(birth->date(), QDate(1991, 5, 20));
        fillEntry(cw, QStringLiteral("王五"), QStringLiteral("男"), QStringLiteral("轻伤"), QDate());
        tabOf(cw)->SSCommand52_Click();
        QCOMPARE(env.text(QStringLiteral("SELECT csrq FROM sgswryb WHERE xm='王五'")), QStringLiteral("1991年5月20日"));
    }

    // The 事故编号 cell cannot be typed over: a row never leaves its case.
    // A row begun in the grid still takes the case number.
    void caseNumberCellIsReadOnly()
    {
        CaseEnv env;
        env.addCase(kCase);
        addCasualty(env, QStringLiteral("甲"), QStringLiteral("死亡"));
        CasualtyWindow cw(env);
        cw.open(2);
        QAbstractItemModel *model = tabOf(cw)->grid()->gridModel();
        const QModelIndex caseCell = model->index(0, 10);
        QVERIFY(!(model->flags(caseCell) & Qt::ItemIsEditable));
        QVERIFY(!model->setData(caseCell, QStringLiteral("202400009")));
        QVERIFY(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
        editCell(cw, 1, 0, QStringLiteral("新人"));
        QCOMPARE(tabOf(cw)->grid()->cellText(1, 10), kCase);
        tabOf(cw)->SSCommand52_Click();
        QCOMPARE(env.text(QStringLiteral("SELECT group_concat(xm||'/'||sgbh, ';') FROM sgswryb ORDER BY id")),
                 QStringLiteral("甲/202400001;新人/202400001"));
        QCOMPARE(env.text(QStringLiteral("SELECT qtsw FROM sgxxzb")), QStringLiteral("1"));
    }

    // An incomplete entry is not inserted and says what it lacks; the boxes
    // keep their texts; grid edits (and a row begun in the grid) are stored
    // and counted all the same.
    void incompleteEntryKeepsBoxesButStoresGrid()
    {
        CaseEnv env;
        env.addCase(kCase);
        addCasualty(env, QStringLiteral("甲"), QStringLiteral("轻伤"));
        CasualtyWindow cw(env);
        cw.open(2);
        editCell(cw, 0, 6, QStringLiteral("1"));
        editCell(cw, 1, 0, QStringLiteral("新人"));
        fillEntry(cw, QStringLiteral("张三"), QStringLiteral("1"), QStringLiteral("轻伤"));
        MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        tabOf(cw)->SSCommand52_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text, incompleteCasualtyMessage({QStringLiteral("性别（男或女）")}));

        QCOMPARE(env.text(QStringLiteral("SELECT group_concat(xm||'/'||ifnull(shcd,'')||'/'||sgbh, ';')"
                                         " FROM sgswryb ORDER BY id")),
                 QStringLiteral("甲/死亡/202400001;新人//202400001"));
        QCOMPARE(env.text(QStringLiteral("SELECT qtsw||qtss||qtswrs FROM sgxxzb")), QStringLiteral("102"));
        QCOMPARE(cw.line("Text34", 0)->text(), QStringLiteral("张三"));
    }

    // With every entry box empty the button only stores and recounts.
    void blankEntrySaysNothing()
    {
        CaseEnv env;
        env.addCase(kCase);
        addCasualty(env, QStringLiteral("甲"), QStringLiteral("轻伤"));
        CasualtyWindow cw(env);
        cw.open(2);
        MessageBoxAnswerer a;
        tabOf(cw)->SSCommand52_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(env.text(QStringLiteral("SELECT qtss FROM sgxxzb")), QStringLiteral("1"));
    }

    // A code in range that cllxb lacks empties the cell with the message;
    // grid edits are gone after entering the tab again.
    void unknownCodeAndReentry()
    {
        CaseEnv env;
        env.addCase(kCase);
        env.db().execute(QStringLiteral("DELETE FROM cllxb WHERE dm='3'"));
        addCasualty(env, QStringLiteral("甲"), QStringLiteral("轻伤"));
        CasualtyWindow cw(env);
        cw.open(2);
        MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        editCell(cw, 0, 6, QStringLiteral("3"));
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text, kUnknownCode);
        QCOMPARE(tabOf(cw)->grid()->cellText(0, 6), QString());
        // The emptied cell is an unsaved grid edit: leaving, it is dropped.
        a.answer(QMessageBox::No);
        cw.reenter(2);
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text, QStringLiteral("伤亡信息尚未保存，是否保存？"));
        QCOMPARE(tabOf(cw)->grid()->cellText(0, 6), QStringLiteral("轻伤"));
    }

    // Enter in the grid moves to the next cell as Tab does.
    void enterInGridMovesOn()
    {
        CaseEnv env;
        env.addCase(kCase);
        addCasualty(env, QStringLiteral("甲"), QStringLiteral("轻伤"));
        CasualtyWindow cw(env);
        cw.open(2);
        DataGrid *grid = tabOf(cw)->grid();
        grid->setCurrentIndex(grid->gridModel()->index(0, 2));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(grid, &enter);
        QCOMPARE(grid->currentIndex().column(), 3);
        QCOMPARE(grid->currentIndex().row(), 0);
    }

    // The case saved elsewhere meanwhile: nothing is stored (no insert, no
    // grid edit, no totals), the boxes and the grid keep what was typed,
    // and a later save stores it.
    void refusedSaveStoresNothingAndKeepsEdits()
    {
        CaseEnv env;
        env.addCase(kCase);
        addCasualty(env, QStringLiteral("甲"), QStringLiteral("轻伤"));
        CasualtyWindow cw(env);
        cw.open(2);
        editCell(cw, 0, 6, QStringLiteral("1"));
        fillEntry(cw, QStringLiteral("张三"), QStringLiteral("男"), QStringLiteral("重伤"));
        env.db().execute(QStringLiteral("UPDATE sgxxzb SET qtsw=5 WHERE sgbh=?"), {kCase});
        MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        tabOf(cw)->SSCommand52_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text, kCasualtiesSavedElsewhere);
        QCOMPARE(env.count(QStringLiteral("SELECT count(*) FROM sgswryb")), 1);
        QCOMPARE(env.text(QStringLiteral("SELECT shcd FROM sgswryb")), QStringLiteral("轻伤"));
        QCOMPARE(env.text(QStringLiteral("SELECT qtsw||ifnull(qtswrs,'-') FROM sgxxzb")), QStringLiteral("5-"));
        QCOMPARE(cw.line("Text34", 0)->text(), QStringLiteral("张三"));
        QCOMPARE(tabOf(cw)->grid()->cellText(0, 6), QStringLiteral("死亡"));

        tabOf(cw)->SSCommand52_Click();
        QCOMPARE(env.text(QStringLiteral("SELECT group_concat(xm||shcd, ';') FROM sgswryb ORDER BY id")),
                 QStringLiteral("甲死亡;张三重伤"));
        QCOMPARE(env.text(QStringLiteral("SELECT qtsw||qtzs||qtswrs FROM sgxxzb")), QStringLiteral("112"));
    }

    // Two officers on one case, each with a connection of its own: a cell
    // edited in one grid while the other stored a value of its own there is
    // refused whole (no cell, no row begun in the grid, no totals), the
    // stored row keeps the other's value and the grid its own typing. Edits
    // of different cells, or the same value stored twice, go through.
    void staleGridCell_data()
    {
        QTest::addColumn<int>("mine");     // grid column typed here
        QTest::addColumn<int>("theirs");   // grid column stored by the other
        QTest::addColumn<QString>("theirValue");
        QTest::addColumn<bool>("refused");
        QTest::newRow("家庭住址 over 家庭住址") << 3 << 3 << QStringLiteral("西街2号") << true;
        QTest::newRow("年龄 over 年龄") << 2 << 2 << QStringLiteral("41") << true;
        QTest::newRow("年龄 beside 家庭住址") << 2 << 3 << QStringLiteral("西街2号") << false;
        QTest::newRow("家庭住址, the same value") << 3 << 3 << QStringLiteral("东街1号") << false;
    }
    void staleGridCell()
    {
        QFETCH(int, mine);
        QFETCH(int, theirs);
        QFETCH(QString, theirValue);
        QFETCH(bool, refused);
        CaseEnv env;
        env.addCase(kCase);
        addCasualty(env, QStringLiteral("钱七"), QStringLiteral("轻伤"));
        env.db().execute(QStringLiteral("UPDATE sgswryb SET nl='40', dwdz='旧址'"));
        Connection &first = env.db();
        Connection second;
        second.open(env.path);
        const auto field = [](int column) { return QString::fromLatin1(casualtyColumns().at(column).field); };
        const QString myValue = mine == 3 ? QStringLiteral("东街1号") : QStringLiteral("42");

        Recordset grid;
        grid.open(first, casualtyQuery(), {kCase}, LockType::BatchOptimistic);
        grid.detach();
        const CasualtySnapshot loaded = snapshotOf(grid);
        grid.setValue(field(mine), myValue);
        grid.update();
        grid.addNew();
        grid.setValue(QStringLiteral("xm"), QStringLiteral("新人"));
        grid.setValue(QStringLiteral("shcd"), QStringLiteral("死亡"));
        grid.update();
        second.execute(QStringLiteral("UPDATE sgswryb SET %1=?").arg(field(theirs)), {theirValue});

        Recordset cases;
        openCase(cases, first, kCase);
        const QString row = QStringLiteral("SELECT nl||'|'||dwdz FROM sgswryb WHERE xm='钱七'");
        const QString before = env.text(row);
        try {
            saveCasualties(first, grid, loaded, nullptr, kCase, cases);
            QVERIFY(!refused);
        } catch (const CasualtyChanged &changed) {
            QVERIFY(refused);
            QCOMPARE(changed.names, QStringList{QStringLiteral("钱七")});
            QCOMPARE(changed.stored, QStringList{QString::fromUtf8(casualtyColumns().at(mine).caption)
                                                 + QStringLiteral("：") + theirValue});
            QCOMPARE(casualtyChangedMessage(changed).section(QLatin1Char('\n'), 0, 0),
                     QStringLiteral("“钱七”的伤亡信息已在其他窗口或由其他用户修改并保存，本次保存没有写入任何内容。"));
        }
        QVERIFY(!first.inTransaction());
        if (refused) {
            QCOMPARE(env.text(row), before);
            QCOMPARE(env.count(QStringLiteral("SELECT count(*) FROM sgswryb")), 1);
            QCOMPARE(env.text(QStringLiteral("SELECT ifnull(qtswrs,'-') FROM sgxxzb")), QStringLiteral("-"));
            grid.moveFirst();
            QCOMPARE(grid.value(field(mine)).toString(), myValue);
            QCOMPARE(grid.pendingChanges(), 2);
            return;
        }
        QCOMPARE(env.text(QStringLiteral("SELECT %1 FROM sgswryb WHERE xm='钱七'").arg(field(mine))), myValue);
        QCOMPARE(env.text(QStringLiteral("SELECT %1 FROM sgswryb WHERE xm='钱七'").arg(field(theirs))),
                 mine == theirs ? myValue : theirValue);
        QCOMPARE(env.text(QStringLiteral("SELECT qtsw||qtswrs FROM sgxxzb")), QStringLiteral("12"));
    }

    // In the tab: the refusal names the person and what is stored; the grid
    // shows the stored rows with the typing back over them (a row begun in
    // the grid too), so the next save stores the typing over the newer value.
    void staleGridCellKeepsTyping()
    {
        CaseEnv env;
        env.addCase(kCase);
        addCasualty(env, QStringLiteral("钱七"), QStringLiteral("轻伤"));
        addCasualty(env, QStringLiteral("孙八"), QStringLiteral("轻伤"));
        CasualtyWindow cw(env);
        cw.open(2);
        editCell(cw, 0, 3, QStringLiteral("东街1号"));
        editCell(cw, 2, 0, QStringLiteral("新人"));
        env.db().execute(QStringLiteral("UPDATE sgswryb SET dwdz='西街2号', nl='41' WHERE xm='钱七'"));
        env.db().execute(QStringLiteral("UPDATE sgswryb SET nl='50' WHERE xm='孙八'"));
        MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        tabOf(cw)->SSCommand52_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text, casualtyChangedMessage(CasualtyChanged({QStringLiteral("钱七")},
                                                                       {QStringLiteral("家庭住址：西街2号")})));
        QCOMPARE(env.text(QStringLiteral("SELECT group_concat(xm||'/'||ifnull(dwdz,''), ';') FROM sgswryb ORDER BY id")),
                 QStringLiteral("钱七/西街2号;孙八/"));
        DataGrid *grid = tabOf(cw)->grid();
        QCOMPARE(grid->cellText(0, 3), QStringLiteral("东街1号"));
        QCOMPARE(grid->cellText(0, 2), QStringLiteral("41"));
        QCOMPARE(grid->cellText(1, 2), QStringLiteral("50"));
        QCOMPARE(grid->cellText(2, 0), QStringLiteral("新人"));
        QVERIFY(tabOf(cw)->hasUnsavedEdits());

        tabOf(cw)->SSCommand52_Click();
        QCOMPARE(env.text(QStringLiteral("SELECT group_concat(xm||'/'||ifnull(dwdz,'')||'/'||ifnull(nl,''), ';')"
                                         " FROM sgswryb ORDER BY id")),
                 QStringLiteral("钱七/东街1号/41;孙八//50;新人//"));
    }

    // The case saved elsewhere meanwhile (its casualty totals): the save
    // stores nothing, the grid is read again (a colleague's cell shows)
    // with the officer's edits back as pending edits, as the message says,
    // and the next save stores them.
    void caseSavedElsewhereReshowsTheGrid()
    {
        CaseEnv env;
        env.addCase(kCase);
        addCasualty(env, QStringLiteral("钱七"), QStringLiteral("轻伤"));
        addCasualty(env, QStringLiteral("孙八"), QStringLiteral("轻伤"));
        CasualtyWindow cw(env);
        cw.open(2);
        editCell(cw, 0, 3, QStringLiteral("东街1号"));
        editCell(cw, 2, 0, QStringLiteral("新人"));
        env.db().execute(QStringLiteral("UPDATE sgswryb SET nl='50' WHERE xm='孙八'"));
        env.db().execute(QStringLiteral("UPDATE sgxxzb SET qtswrs=5, qtss=5 WHERE sgbh=?"), {kCase});
        MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        tabOf(cw)->SSCommand52_Click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text, kCasualtiesSavedElsewhere);
        QCOMPARE(env.text(QStringLiteral("SELECT group_concat(xm||'/'||ifnull(dwdz,''), ';') FROM sgswryb ORDER BY id")),
                 QStringLiteral("钱七/;孙八/"));
        DataGrid *grid = tabOf(cw)->grid();
        QCOMPARE(grid->cellText(1, 2), QStringLiteral("50"));
        QCOMPARE(grid->cellText(0, 3), QStringLiteral("东街1号"));
        QCOMPARE(grid->cellText(2, 0), QStringLiteral("新人"));
        QVERIFY(tabOf(cw)->hasUnsavedEdits());

        tabOf(cw)->SSCommand52_Click();
        QCOMPARE(env.text(QStringLiteral("SELECT group_concat(xm||'/'||ifnull(dwdz,'')||'/'||ifnull(nl,''), ';')"
                                         " FROM sgswryb ORDER BY id")),
                 QStringLiteral("钱七/东街1号/;孙八//50;新人//"));
        QCOMPARE(env.text(QStringLiteral("SELECT qtswrs FROM sgxxzb")), QStringLiteral("3"));
    }
};

TV_REGISTER_TEST(CasualtiesTest)
#include "tst_casualties.moc"
