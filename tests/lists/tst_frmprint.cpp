/*
 * Tests Frmprint, the print settings dialog. It checks the dialog's defaults, the keys confirm
 * writes to the layout section named by ReportSection and to the Printer section, and the warning
 * when a statistic kind does not suit a column. It also checks that out-of-range stored values
 * make construction throw std::out_of_range, and that margins are kept within 0 to 5000. init
 * gives each test a fresh temporary program folder, registers FakeDialogs as the common dialogs,
 * sets ReportSection and writes a three-column layout; cleanup undoes this. Keys are read back
 * through key(), which reports absent keys as "<missing>".
 */
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "grid/commondialogs.h"
#include "grid/frmprint.h"
#include "grid/gridcmd.h"
#include "grid/gridlayout.h"
#include "platform/profile.h"
#include "shell/appstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

using namespace tv;

namespace {

// Stands in for the font and printer dialogs. showFont keeps the initial choice unless fontName is
// set, and showPrinterSetup only counts its calls.
class FakeDialogs : public CommonDialogs {
public:
    QString fontName;   // empty: cancelled
    int printerSetups = 0;
    FontChoice showFont(const FontChoice &initial, QWidget *) override
    {
        FontChoice f = initial;
        if (!fontName.isEmpty())
            f.name = fontName;
        return f;
    }
    void showPrinterSetup(const QString &, QWidget *) override { ++printerSetups; }
};

void writeLayout(const QString &section)
{
    // The third column carries the "#,##0.00" number format that confirmWrites later expects to
    // survive in the NumberFormat list.
    const QList<DataGridColumn> cols{{"编号", "sgbh", "", true, 1200, 0},
                                     {"日期", "sgsj", "", true, 1200, 0},
                                     {"损失", "zjss", "#,##0.00", true, 1200, 1}};
    // The list {200, 7, 5} is stored as the Type entries. opensWithDefaults reads 7 back as the
    // second column's item data, and a Type list cut to one entry makes loading throw.
    for (const auto &[k, v] : layoutEntries(cols, {200, 7, 5}))
        writeProfileString(gridLayoutFile(), section, k, v);
}

QString key(const QString &section, const QString &k)
{
    // The "<missing>" default lets a test tell a key that was never written from one written
    // empty.
    return getProfileString(gridLayoutFile(), section, k, "<missing>");
}

} // namespace

class FrmprintTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensWithDefaults();
    void confirmWrites_data();
    void confirmWrites();
    void typeCheck();
    void pairStoredUncheckedIsCheckedOnLoad();
    void defaultsUndoAndCancelWritesNothing();
    void pageAndFontButtons();
    void badSectionFailsLoading_data();
    void badSectionFailsLoading();
    void marginLimits_data();
    void marginLimits();
    void storedMarginBeyondRangeIsHeld();

private:
    QTemporaryDir *m_dir = nullptr;
    FakeDialogs m_dialogs;
};

void FrmprintTest::init()
{
    m_dir = new QTemporaryDir;
    setProgramFolder(m_dir->path());
    // The address of m_dialogs is registered before the assignment below. The assignment then
    // clears the fontName and printerSetups left by the previous test, and the registered object
    // stays the same one.
    setCommonDialogs(&m_dialogs);
    m_dialogs = FakeDialogs();
    ReportSection = "Frmvxlmcx";
    writeLayout("Frmvxlmcx");
}

void FrmprintTest::cleanup()
{
    // Registrations are cleared before the folder is deleted, so nothing points into a removed
    // directory or a stale dialog object.
    setCommonDialogs(nullptr);
    setProgramFolder(QString());
    delete m_dir;
}

void FrmprintTest::opensWithDefaults()
{
    Frmprint d;
    d.setListTitle("交通事故查询");
    QCOMPARE(d.Text1[0]->text(), QString("交通事故查询"));
    QCOMPARE(d.Text1[1]->text(), QString());
    // The summary column list holds the three layout columns, with the type as item data. Neither
    // summary combo starts with a choice, and the summary box starts checked.
    QCOMPARE(d.Combo1[0]->count(), 3);
    QCOMPARE(d.Combo1[0]->itemData(1).toInt(), 7);
    QCOMPARE(d.Combo1[0]->currentIndex(), -1);
    QCOMPARE(d.Combo1[1]->currentIndex(), -1);
    QVERIFY(d.SSCheck1->isChecked());
    QVERIFY(d.SSOption1[1]->isChecked());
    // Command1 shows only for the third paper option, so it is hidden under the default second
    // option.
    QVERIFY(d.Command1->isHidden());
    QCOMPARE(d.Text2[0]->text(), QString("500"));
    QCOMPARE(d.Text2[1]->text(), QString("500"));
    QStringList fonts;
    for (QLineEdit *t : d.Text3)
        fonts << t->text();
    QCOMPARE(fonts, QStringList({"华康简魏碑", "华康简魏碑", "Arial", "宋体"}));
}

void FrmprintTest::confirmWrites_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("sumEnd");
    QTest::addColumn<QString>("sumName");
    QTest::addColumn<QString>("sumValue");
    // A ticked box, or only one half of the column/kind pair, stores SumEnd 1 with both indexes 0.
    // A full pair is stored one-based: column 2 and kind 4 become 3 and 5, and column 1 with kind
    // 1 becomes 2 and 2.
    QTest::newRow("ticked stores no summary") << true << 2 << 0 << "1" << "0" << "0";
    QTest::newRow("only a column ticks the box") << false << 2 << -1 << "1" << "0" << "0";
    QTest::newRow("only a kind ticks the box") << false << -1 << 4 << "1" << "0" << "0";
    QTest::newRow("third column, average") << false << 2 << 4 << "0" << "3" << "5";
    QTest::newRow("count on a date column") << false << 1 << 1 << "0" << "2" << "2";
}

void FrmprintTest::confirmWrites()
{
    QFETCH(bool, ticked);
    QFETCH(int, column);
    QFETCH(int, kind);
    QFETCH(QString, sumEnd);
    QFETCH(QString, sumName);
    QFETCH(QString, sumValue);
    Frmprint d;
    // The box is cleared before the combos are set and given its row value only afterwards, so
    // each row controls the final state of all three.
    d.SSCheck1->setChecked(false);
    d.Combo1[0]->setCurrentIndex(column);
    d.Combo1[1]->setCurrentIndex(kind);
    d.SSCheck1->setChecked(ticked);
    d.Text1[0]->setText("改过的主标题");
    d.Text1[1]->setText("副标题");
    // Only the leading digits of "12abc" are kept, so Top is written as 12. Left keeps its default
    // 500, the first paper option writes Odx 0, and FontName3 is the fourth font box's default.
    d.Text2[0]->setText("12abc");
    d.SSOption1[0]->setChecked(true);
    d.confirm();
    QCOMPARE(key("Frmvxlmcx", "SumEnd"), sumEnd);
    QCOMPARE(key("Frmvxlmcx", "SumName"), sumName);
    QCOMPARE(key("Frmvxlmcx", "SumValue"), sumValue);
    QCOMPARE(key("Frmvxlmcx", "Label1"), QString("副标题"));
    QCOMPARE(key("Printer", "Top"), QString("12"));
    QCOMPARE(key("Printer", "Left"), QString("500"));
    QCOMPARE(key("Printer", "Odx"), QString("0"));
    QCOMPARE(key("Printer", "FontName3"), QString("宋体"));
    // The main title is never written; the layout lists stay.
    QVERIFY(!getProfileSection(gridLayoutFile(), "Frmvxlmcx").join('\n').contains("改过的主标题"));
    // confirm must rewrite the summary keys without dropping the column lists already in the
    // section.
    QCOMPARE(readLayoutList(gridLayoutFile(), "Frmvxlmcx", "NumberFormat").value(2),
             QString("#,##0.00"));
}

void FrmprintTest::typeCheck()
{
    Frmprint d;
    d.SSCheck1->setChecked(false);
    // Choosing sum on the date column warns, shows the column's caption in the message and resets
    // the kind to no choice.
    d.Combo1[0]->setCurrentIndex(1);   // 日期, type 7
    tvtest::MessageBoxAnswerer a;
    a.answer(QMessageBox::Ok);
    d.Combo1[1]->setCurrentIndex(0);   // 求和
    QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
    QCOMPARE(a.last().text, QString("《日期》的数据类型不能应用于求和统计！"));
    QCOMPARE(a.last().icon, QMessageBox::Warning);
    QCOMPARE(d.Combo1[1]->currentIndex(), -1);
    d.Combo1[1]->setCurrentIndex(1);   // 计数 suits every column
    // The number column accepts max, and the count before it drew no box, so exactly one warning
    // is seen in all.
    d.Combo1[0]->setCurrentIndex(2);
    d.Combo1[1]->setCurrentIndex(2);   // 最大值 on a number column
    QCOMPARE(a.seen().size(), 1);
    QCOMPARE(d.Combo1[1]->currentIndex(), 2);
}

void FrmprintTest::pairStoredUncheckedIsCheckedOnLoad()
{
    // A column chosen after its kind is not tested when chosen; the next
    // opening tests it while loading and clears the kind.
    writeProfileString(gridLayoutFile(), "Frmvxlmcx", "SumEnd", "0");
    // SumName 2 is the second column, the date column, taken one-based as confirm stores it.
    // SumValue 1 is the first kind, sum, which that column refuses.
    writeProfileString(gridLayoutFile(), "Frmvxlmcx", "SumName", "2");
    writeProfileString(gridLayoutFile(), "Frmvxlmcx", "SumValue", "1");
    tvtest::MessageBoxAnswerer a;
    a.answer(QMessageBox::Ok);
    Frmprint d;
    QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
    QCOMPARE(d.Combo1[0]->currentIndex(), 1);
    QCOMPARE(d.Combo1[1]->currentIndex(), -1);
    // SumEnd 0 was stored, so the box stays unchecked even after the kind is cleared.
    QVERIFY(!d.SSCheck1->isChecked());
}

void FrmprintTest::defaultsUndoAndCancelWritesNothing()
{
    writeProfileString(gridLayoutFile(), "Frmvxlmcx", "Label1", "存的副标题");
    Frmprint d;
    d.setListTitle("交通事故查询");
    d.Text1[0]->setText("x");
    d.Text1[1]->setText("y");
    d.SSOption1[2]->setChecked(true);
    d.Text3[2]->setText("Tahoma");
    // defaults restores the title from setListTitle and the subtitle from the stored Label1, not
    // from the boxes. It selects the second paper option and resets the fonts, but leaves the
    // column list filled.
    d.defaults();
    QCOMPARE(d.Text1[0]->text(), QString("交通事故查询"));
    QCOMPARE(d.Text1[1]->text(), QString("存的副标题"));
    QVERIFY(d.SSOption1[1]->isChecked());
    QCOMPARE(d.Text3[2]->text(), QString("Arial"));
    QCOMPARE(d.Combo1[0]->count(), 3);
    const QStringList before = getProfileSection(gridLayoutFile(), "Frmvxlmcx");
    // Clicking SSCommand1[0] after defaults must leave the layout section unchanged and write no
    // Printer section at all.
    d.SSCommand1[0]->click();
    QCOMPARE(getProfileSection(gridLayoutFile(), "Frmvxlmcx"), before);
    QVERIFY(getProfileSection(gridLayoutFile(), "Printer").isEmpty());
}

void FrmprintTest::pageAndFontButtons()
{
    Frmprint d;
    d.SSOption1[2]->setChecked(true);
    // The page button appears with the third paper option, and each click opens printer setup
    // once.
    QVERIFY(!d.Command1->isHidden());
    d.Command1->click();
    QCOMPARE(m_dialogs.printerSetups, 1);
    d.SSOption1[0]->setChecked(true);
    QVERIFY(d.Command1->isHidden());
    m_dialogs.fontName = "黑体";
    // Each Command2 button edits the font box with the same index. An empty fontName makes the
    // fake return the initial font, so the box is unchanged.
    d.Command2[1]->click();
    QCOMPARE(d.Text3[1]->text(), QString("黑体"));
    m_dialogs.fontName.clear();   // cancelled: the box keeps its name
    d.Command2[2]->click();
    QCOMPARE(d.Text3[2]->text(), QString("Arial"));
}

void FrmprintTest::badSectionFailsLoading_data()
{
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("section");
    // Three columns make 4 one past the last, 6 is one past the highest stored kind 5, paper 3 is
    // past the three options, and "200," gives fewer Type entries than columns.
    QTest::newRow("SumName past the columns") << "SumName" << "4" << "Frmvxlmcx";
    QTest::newRow("SumValue past the kinds") << "SumValue" << "6" << "Frmvxlmcx";
    QTest::newRow("paper 3") << "Odx" << "3" << "Printer";
    QTest::newRow("Type list short") << "Type" << "200," << "Frmvxlmcx";
}

void FrmprintTest::badSectionFailsLoading()
{
    QFETCH(QString, k);
    QFETCH(QString, value);
    QFETCH(QString, section);
    writeProfileString(gridLayoutFile(), section, k, value);
    // The error surfaces from the constructor, so no dialog object is ever built.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, Frmprint d);
}

void FrmprintTest::marginLimits_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");   // empty: stored
    QTest::addColumn<QString>("stored");

    const QString top = "《上边距》必须是0至5000之间的数字，请重新输入！";
    const QString left = "《左边距》必须是0至5000之间的数字，请重新输入！";
    QTest::newRow("top at 0") << 0 << "0" << "" << "0";
    QTest::newRow("top at 5000") << 0 << "5000" << "" << "5000";
    // An empty margin is stored as 0 rather than refused.
    QTest::newRow("empty top stores 0") << 0 << "" << "" << "0";
    QTest::newRow("top 5001") << 0 << "5001" << top << "";
    // A number too big for 32 bits is refused with the message and is not wrapped into range.
    QTest::newRow("top beyond 32 bits") << 0 << "3000000000" << top << "";
    QTest::newRow("left of 25 digits") << 1 << "1234567890123456789012345" << left << "";
    QTest::newRow("left negative") << 1 << "-20" << left << "";
    QTest::newRow("left without a number") << 1 << "abc" << left << "";
    // An input method in full-width mode types the digits U+FF10..U+FF19.
    QTest::newRow("full-width top") << 0 << "９００" << "" << "900";
    // Full-width digits count as digits, and as with "12abc" only the leading ones are kept.
    QTest::newRow("full-width left 12abc") << 1 << "１２abc" << "" << "12";
    QTest::newRow("full-width top 5001") << 0 << "５００１" << top << "";
}

void FrmprintTest::marginLimits()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    // Known stored margins let a refused input be shown to leave them untouched at 700 and 800.
    writeProfileString(gridLayoutFile(), "Printer", "Top", "700");
    writeProfileString(gridLayoutFile(), "Printer", "Left", "800");
    Frmprint d;
    // The dialog is shown and put on tab 0 so that the refusal can be seen moving it to tab 1,
    // where the margin boxes are.
    d.show();
    d.SSTab1->setCurrentIndex(0);
    d.Text2[box]->setText(typed);
    tvtest::MessageBoxAnswerer answers;
    if (!message.isEmpty())
        answers.answer(QMessageBox::Ok);
    d.confirm();
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    const QString key0 = box == 0 ? "Top" : "Left";
    if (message.isEmpty()) {
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(key("Printer", key0), stored);
        return;
    }
    QCOMPARE(answers.texts(), QStringList{message});
    QCOMPARE(answers.last().icon, QMessageBox::Warning);
    // Nothing written, the dialog stays on the page tab with the box.
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(key("Printer", "Top"), QString("700"));
    QCOMPARE(key("Printer", "Left"), QString("800"));
    // An absent SumEnd shows that a refused margin stops the layout section from being written
    // too.
    QCOMPARE(key("Frmvxlmcx", "SumEnd"), QString("<missing>"));
    QCOMPARE(d.SSTab1->currentIndex(), 1);
    QCOMPARE(d.Text2[box]->text(), typed);
}

void FrmprintTest::storedMarginBeyondRangeIsHeld()
{
    // Written by hand or before the dialog checked its margins.
    writeProfileString(gridLayoutFile(), "Printer", "Top", "3000000000");
    writeProfileString(gridLayoutFile(), "Printer", "Left", "-20");
    // Reading clamps stored margins: the oversized top becomes kLargestReportMargin and the
    // negative left becomes 0.
    const ReportSettings s = readReportSettings(gridLayoutFile(), "Frmvxlmcx");
    QCOMPARE(s.top, kLargestReportMargin);
    QCOMPARE(s.left, 0);
    Frmprint d;
    // The dialog shows the clamped values, so kLargestReportMargin appears as 5000.
    QCOMPARE(d.Text2[0]->text(), QString("5000"));
    QCOMPARE(d.Text2[1]->text(), QString("0"));
}

TV_REGISTER_TEST(FrmprintTest)
#include "tst_frmprint.moc"
