/*
 * Tests how the title panel's font and colour move between the user settings and a label.
 * ApplyTitleFont applies the stored size, bold and colour, capping sizes above 21. chooseTitleFont
 * and chooseTitleColor show dialogs through a replaceable CommonDialogs, apply the result and
 * store it. FakeDialogs stands in for those dialogs, and init points the user store at a temporary
 * ini before each test.
 */
#include "common/testregistry.h"
#include "gridtestwindow.h"
#include "grid/commondialogs.h"
#include "grid/titlelook.h"
#include "platform/userstore.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace tv;

namespace {
// Returns the preset choice, or the initial value when none is set, which is what a cancelled
// dialog gives back.
class FakeDialogs : public CommonDialogs {
public:
    std::optional<FontChoice> font;   // empty: cancelled
    std::optional<QColor> color;
    FontChoice showFont(const FontChoice &initial, QWidget *) override
    {
        return font.value_or(initial);
    }
    QColor showColor(const QColor &initial, QWidget *) override { return color.value_or(initial); }
};
} // namespace

class TitleLookTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void apply_data();
    void apply();
    void fontCommand();
    void cancelStoresCurrentLook();
    void colourCommandThroughMenu();

private:
    QTemporaryDir *m_dir = nullptr;
    FakeDialogs m_dialogs;
};

void TitleLookTest::init()
{
    m_dir = new QTemporaryDir;
    setUserStoreFile(m_dir->filePath("user.ini"));
    // Resets both answers so that a choice made in one test doesn't carry over to the next.
    m_dialogs = FakeDialogs();
    setCommonDialogs(&m_dialogs);
}

void TitleLookTest::cleanup()
{
    setCommonDialogs(nullptr);
    setUserStoreFile(QString());
    delete m_dir;
}

void TitleLookTest::apply_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("bold");
    QTest::addColumn<QString>("color");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("isBold");
    QTest::addColumn<QColor>("textColor");
    const QColor design(Qt::darkGreen);
    // Each row gives stored strings and the look expected after applying them to a 12-pt label
    // with a dark green title colour; empty strings are not saved. Colours are red + 256 × green +
    // 65536 × blue, so 255 is pure red and 16711680 = 255 × 65536 is pure blue. Sizes above 21
    // become 21, smaller fractions are kept, and text that isn't a number leaves size and colour
    // as designed.
    QTest::newRow("28 is applied as 21") << "28" << "True" << "" << 21.0 << true << design;
    QTest::newRow("21 stays") << "21" << "False" << "" << 21.0 << false << design;
    QTest::newRow("21.5 is applied as 21") << "21.5" << "" << "" << 21.0 << false << design;
    QTest::newRow("fraction below 21") << "10.5" << "" << "" << 10.5 << false << design;
    QTest::newRow("only the colour") << "" << "" << "255" << 12.0 << false << QColor(255, 0, 0);
    QTest::newRow("colour by red+256green+65536blue") << "" << "" << "16711680" << 12.0 << false
                                                      << QColor(0, 0, 255);
    QTest::newRow("size that is no number is left") << "big" << "" << "x" << 12.0 << false << design;
}

void TitleLookTest::apply()
{
    QFETCH(QString, size);
    QFETCH(QString, bold);
    QFETCH(QString, color);
    QFETCH(double, points);
    QFETCH(bool, isBold);
    QFETCH(QColor, textColor);
    for (const auto &[k, v] : {std::pair{"FontSize", size}, {"FontBold", bold}, {"ForeColor", color}})
        if (!v.isEmpty())
            saveSetting("Settings", k, v);
    QLabel panel("交通事故查询");
    QFont f("宋体");
    f.setPointSizeF(12);
    panel.setFont(f);
    setTitleColor(&panel, Qt::darkGreen);
    ApplyTitleFont(&panel);
    QCOMPARE(panel.font().pointSizeF(), points);
    QCOMPARE(panel.font().bold(), isBold);
    QCOMPARE(titleColor(&panel), textColor);
}

void TitleLookTest::fontCommand()
{
    QLabel panel("t");
    m_dialogs.font = FontChoice{"黑体", 28, true, false};
    chooseTitleFont(&panel);
    // The chosen 28 is applied and stored unchanged; the cap only comes in when ApplyTitleFont
    // reads it back for another panel.
    QCOMPARE(panel.font().pointSizeF(), 28.0);   // at once, without the limit
    QVERIFY(panel.font().bold());
    QCOMPARE(getSetting("Settings", "FontBold"), QString("True"));
    QCOMPARE(getSetting("Settings", "FontItalic"), QString("False"));
    QCOMPARE(getSetting("Settings", "FontSize"), QString("28"));
    QCOMPARE(getSetting("Settings", "FontName"), QString("黑体"));
    QLabel reopened("t");
    ApplyTitleFont(&reopened);
    QCOMPARE(reopened.font().pointSizeF(), 21.0);
}

void TitleLookTest::cancelStoresCurrentLook()
{
    QLabel panel("t");
    QFont f("宋体");
    f.setPointSizeF(15);
    f.setItalic(true);
    panel.setFont(f);
    setTitleColor(&panel, QColor(1, 2, 3));
    // With no answers set, both dialogs return the current look and it is stored: the colour is 1
    // + 256 × 2 + 65536 × 3 = 197121.
    chooseTitleFont(&panel);
    chooseTitleColor(&panel);
    QCOMPARE(panel.font().pointSizeF(), 15.0);
    QCOMPARE(getSetting("Settings", "FontSize"), QString("15"));
    QCOMPARE(getSetting("Settings", "FontItalic"), QString("True"));
    QCOMPARE(getSetting("Settings", "ForeColor"), QString::number(1 + 256 * 2 + 65536 * 3));
}

void TitleLookTest::colourCommandThroughMenu()
{
    tvtest::GridTestWindow w(nullptr);
    QLabel other("other list");
    // titleItem(1) acts on the panel that TitlePanelTarget points at, so SSPanel1 changes at once
    // while the stored colour reaches other labels through ApplyTitleFont.
    TitlePanelTarget = w.SSPanel1;
    m_dialogs.color = QColor(10, 20, 30);
    w.titleItem(1)->trigger();
    QCOMPARE(titleColor(w.SSPanel1), QColor(10, 20, 30));
    QVERIFY(titleColor(&other) != QColor(10, 20, 30));   // others on their next opening
    ApplyTitleFont(&other);
    QCOMPARE(titleColor(&other), QColor(10, 20, 30));
}

TV_REGISTER_TEST(TitleLookTest)
#include "tst_titlelook.moc"
