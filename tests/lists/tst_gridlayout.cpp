/*
 * Checks how grid column layouts and report settings are saved to and read from the grid layout
 * profile file. init points the program folder at a fresh temporary directory, so each test starts
 * with no file. layoutEntries turns columns and type codes into key=value lists, and
 * writeProfileString and getProfileSection store and read them. applyLayoutEntries puts a
 * section's lists back onto columns. SaveGridLayout, LoadGridLayout and readReportSettings follow
 * the same path for a DataGrid and its report.
 */
#include "common/testregistry.h"
#include "grid/gridlayout.h"
#include "platform/cp936.h"
#include "platform/profile.h"
#include "shell/appstate.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tv;

namespace {
QList<DataGridColumn> threeColumns()
{
    // Members in order are caption, a second string not read back here, number format, visibility,
    // width and alignment; the comma in zjss's format tests escaping.
    DataGridColumn a{"事故编号", "sgbh", "", true, 1200, 0};
    DataGridColumn b{"死亡", "swrs", "0", false, 800.5, 1};
    DataGridColumn c{"直接损失", "zjss", "#,##0.00", true, 1500, 3};
    return {a, b, c};
}

QStringList entriesOf(const QList<QPair<QString, QString>> &pairs)
{
    QStringList out;
    for (const auto &[k, v] : pairs)
        out << k + u'=' + v;
    return out;
}
} // namespace

class GridLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void savedListsEndWithComma();
    void roundTripKeepsCommaFormats();
    void readsFilesOfTheOldForm();
    void rejectedCaptions_data();
    void rejectedCaptions();
    void applyRules();
    void noFileOrSection();
    void layoutAndReportKeysLeaveEachOther();
    void reportDefaultsAndWholeNumbers();

private:
    // Owned by the fixture: created in init and deleted in cleanup, which removes the directory
    // and its files.
    QTemporaryDir *m_dir = nullptr;
};

void GridLayoutTest::init()
{
    m_dir = new QTemporaryDir;
    // gridLayoutFile then resolves inside the empty temporary directory.
    setProgramFolder(m_dir->path());
}

void GridLayoutTest::cleanup()
{
    // The folder is reset before the directory is deleted, so nothing keeps pointing at a removed
    // path.
    setProgramFolder(QString());
    delete m_dir;
}

void GridLayoutTest::savedListsEndWithComma()
{
    // Each list ends with a comma, and a comma inside a format is written %2C so "#,##0.00" stays
    // one item. Widths keep fractions such as 800.5, and visibility is written as True or False.
    const QStringList e = entriesOf(layoutEntries(threeColumns(), {200, 3, 5}));
    QCOMPARE(e.at(0), QString("Caption=事故编号,死亡,直接损失,"));
    QCOMPARE(e.at(1), QString("Width=1200,800.5,1500,"));
    QCOMPARE(e.at(2), QString("Visible=True,False,True,"));
    QCOMPARE(e.at(3), QString("NumberFormat=,0,#%2C##0.00,"));
    QCOMPARE(e.at(4), QString("Alignment=0,1,3,"));
    QCOMPARE(e.at(5), QString("Type=200,3,5,"));
}

void GridLayoutTest::roundTripKeepsCommaFormats()
{
    const QString file = gridLayoutFile();
    for (const auto &[k, v] : layoutEntries(threeColumns(), {200, 3, 5}))
        writeProfileString(file, "Frmvxlmcx", k, v);
    QList<DataGridColumn> cols(3);
    QVERIFY(applyLayoutEntries(cols, getProfileSection(file, "Frmvxlmcx")));
    const QList<DataGridColumn> want = threeColumns();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(cols[i].Caption, want[i].Caption);
        QCOMPARE(cols[i].Width, want[i].Width);
        QCOMPARE(cols[i].Visible, want[i].Visible);
        QCOMPARE(cols[i].NumberFormat, want[i].NumberFormat);
        QCOMPARE(cols[i].Alignment, want[i].Alignment);
    }
    // readLayoutList turns %2C back into a comma and drops the empty item after the final comma.
    QCOMPARE(readLayoutList(file, "Frmvxlmcx", "NumberFormat"),
             QStringList({"", "0", "#,##0.00"}));
    QCOMPARE(readLayoutList(file, "Frmvxlmcx", "Type"), QStringList({"200", "3", "5"}));
}

void GridLayoutTest::readsFilesOfTheOldForm()
{
    // Written by earlier versions: no escape key, a "%" format stays as it is.
    QFile f(gridLayoutFile());
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The section is written as GBK bytes with CRLF line ends, and 0.00%25 must come back
    // unchanged.
    f.write(encodeGbk(QStringLiteral("[Frmvxlmcx1]\r\nCaption=姓名,比例,\r\nWidth=900,700,\r\nVisible=True,True,\r\n"
                                     "NumberFormat=,0.00%25,\r\nAlignment=0,1,\r\nType=200,5,\r\n")));
    f.close();
    QList<DataGridColumn> cols(2);
    QVERIFY(applyLayoutEntries(cols, getProfileSection(gridLayoutFile(), "Frmvxlmcx1")));
    QCOMPARE(cols[1].NumberFormat, QString("0.00%25"));
    QCOMPARE(cols[0].Caption, QString("姓名"));
    QCOMPARE(cols[1].Width, 700.0);
}

void GridLayoutTest::rejectedCaptions_data()
{
    QTest::addColumn<QString>("caption");
    // A caption list whose first item starts with an ASCII letter or digit, or is empty, or a list
    // that is empty, makes applyLayoutEntries return false.
    QTest::newRow("letter") << "Name,姓名,";
    QTest::newRow("digit") << "1,姓名,";
    QTest::newRow("empty first caption") << ",姓名,";
    QTest::newRow("empty") << "";
}

void GridLayoutTest::rejectedCaptions()
{
    QFETCH(QString, caption);
    // Entries before the Caption list stay applied; those after it are not.
    QList<DataGridColumn> cols(2);
    const QStringList entries{"Width=300,400,", "Caption=" + caption, "Visible=False,False,"};
    QVERIFY(!applyLayoutEntries(cols, entries));
    QCOMPARE(cols[0].Width, 300.0);
    QVERIFY(cols[0].Visible);
}

void GridLayoutTest::applyRules()
{
    QList<DataGridColumn> cols(3);
    cols[2].Caption = "kept";
    cols[2].Width = 999;
    // The entries work through the rules: "abc" and "12.5x" read their leading numbers as 0 and
    // 12.5, and 1.5 rounds to 2. Code 7 is refused, the third column has no items, and SumName is
    // not a layout key yet the call still succeeds.
    const QStringList entries{"Caption=甲,乙,",
                              "Width=abc,12.5x,",
                              "Visible=true,True,",
                              "Alignment=1.5,7,",
                              "Type=3,3,",
                              "SumName=1"};
    QVERIFY(applyLayoutEntries(cols, entries));
    QCOMPARE(cols[0].Width, 0.0);        // no leading number
    QCOMPARE(cols[1].Width, 12.5);
    QVERIFY(!cols[0].Visible);           // only "True" shows
    QVERIFY(cols[1].Visible);
    QCOMPARE(cols[0].Alignment, 2);      // rounded, halves to even
    QCOMPARE(cols[1].Alignment, int(dbgGeneral)); // refused code skipped
    QCOMPARE(cols[2].Caption, QString("kept"));  // no item: unchanged
    QCOMPARE(cols[2].Width, 999.0);
    QList<DataGridColumn> one(1);
    QVERIFY(applyLayoutEntries(one, {"Caption=甲,乙,丙,"}));   // surplus items ignored
    QCOMPARE(one[0].Caption, QString("甲"));
}

void GridLayoutTest::noFileOrSection()
{
    DataGrid grid;
    // Both a missing file and a file without the named section make loading fail.
    QVERIFY(!LoadGridLayout(grid, "Frmvxlmcx"));
    writeProfileString(gridLayoutFile(), "Other", "Caption", "甲,");
    QVERIFY(!LoadGridLayout(grid, "Frmvxlmcx"));
}

void GridLayoutTest::layoutAndReportKeysLeaveEachOther()
{
    const QString file = gridLayoutFile();
    // Report keys written before saving must survive SaveGridLayout; with no data source, each
    // column's Type is saved as 0.
    writeProfileString(file, "Frmvxlmcx", "Label1", "副标题");
    writeProfileString(file, "Frmvxlmcx", "SumName", "3");
    DataGrid grid;
    grid.setDesignedColumns(threeColumns());
    grid.setDataSource(nullptr);
    Recordset closed;
    SaveGridLayout(grid, "Frmvxlmcx", closed);
    QCOMPARE(getProfileString(file, "Frmvxlmcx", "Label1", ""), QString("副标题"));
    QCOMPARE(getProfileInt(file, "Frmvxlmcx", "SumName", 0), 3);
    QCOMPARE(readLayoutList(file, "Frmvxlmcx", "Type"), QStringList({"0", "0", "0"}));
    // Loading applies the stored lists onto a grid of designed defaults.
    DataGrid other;
    other.setDesignedColumns(QList<DataGridColumn>(3));
    other.setDataSource(nullptr);
    // Loading restores the escaped format with its comma and hides column 1, which was saved as
    // False.
    QVERIFY(LoadGridLayout(other, "Frmvxlmcx"));
    QCOMPARE(other.column(2).NumberFormat, QString("#,##0.00"));
    QVERIFY(!other.column(1).Visible);
}

void GridLayoutTest::reportDefaultsAndWholeNumbers()
{
    const QString file = gridLayoutFile();
    // With no file, every report setting takes its default: top and left 500, sumEnd and odx 1,
    // and the listed fonts.
    ReportSettings s = readReportSettings(file, "Frmvxlmcx");
    QCOMPARE(s.label1, QString());
    QCOMPARE(s.sumEnd, 1);
    QCOMPARE(s.odx, 1);
    QCOMPARE(s.top, 500);
    QCOMPARE(s.left, 500);
    QCOMPARE(s.fontName0, QString("华康简魏碑"));
    QCOMPARE(s.fontName1, QString("华康简魏碑"));
    QCOMPARE(s.fontName2, QString("Arial"));
    QCOMPARE(s.fontName3, QString("宋体"));
    // Top is read from the Printer section and cut to a whole number, 12.5 to 12; SumValue comes
    // from the form's own section, and left keeps its default.
    writeProfileString(file, "Printer", "Top", "12.5");
    writeProfileString(file, "Frmvxlmcx", "SumValue", "4");
    s = readReportSettings(file, "Frmvxlmcx");
    QCOMPARE(s.top, 12);
    QCOMPARE(s.sumValue, 4);
    QCOMPARE(s.left, 500);
}

TV_REGISTER_TEST(GridLayoutTest)
#include "tst_gridlayout.moc"
