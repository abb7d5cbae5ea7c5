/*
 * Drives the case window Frmvxlmcl through its approval and conference tabs against a scratch
 * database, checking what each tab loads, composes, asks and stores. The helpers seed sgxxzb and
 * sgdsrb rows by merging column/value pairs over fixed defaults. Window sets the global
 * SelectedCaseNumber before calling Form_Load, so a test seeds its rows before building one. Each
 * test class registers the determination tabs in init and clears them in cleanup, because tab
 * registration is global. Dialogs are answered ahead of time through tvtest::MessageBoxAnswerer.
 * ReceiptWiringTest registers its own contribution on tab 1 to show that receipt buttons placed by
 * another tab reach the receipt openers.
 */
#include "casefile/caseenv.h"
#include "casefile/frmvxlmcl.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "determination/approvaltab.h"
#include "determination/casesections.h"
#include "determination/conferencetab.h"
#include "determination/determinationnumber.h"
#include "determination/receiptopeners.h"
#include "interviews/interviewtab.h"
#include "platform/datagrid.h"
#include "platform/multilinetext.h"
#include "platform/panels.h"
#include "platform/twips.h"
#include "shell/appstate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tv;

namespace {

// The case every Window opens unless given another number, and the case every party belongs to.
const QString kCase = QStringLiteral("202400001");

// Column/value pairs over the defaults, as one insert.
void insertRow(tvtest::CaseEnv &env, const QString &table, QVariantList row, const QVariantList &extra)
{
    // Each extra pair whose column is found at an even index of the defaults overwrites that
    // column's value; otherwise the pair is appended. For example, {"clfs","简易"} over the case
    // defaults finds clfs at index 2 and sets row[3] to 简易.
    for (int i = 0; i + 1 < extra.size(); i += 2) {
        const qsizetype at = row.indexOf(extra.at(i));
        if (at >= 0 && at % 2 == 0)
            row[at + 1] = extra.at(i + 1);
        else
            row << extra.at(i) << extra.at(i + 1);
    }
    // Splits the pairs into column names and one ? per value; the loop condition drops a trailing
    // element that has no partner.
    QStringList columns, marks;
    QVariantList values;
    for (int i = 0; i + 1 < row.size(); i += 2) {
        columns << row.at(i).toString();
        marks << QStringLiteral("?");
        values << row.at(i + 1);
    }
    // Table and column names go into the SQL text, while every value is bound through the ? marks.
    env.db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, columns.join(u','), marks.join(u',')),
                     values);
}

// A case as the filing tab saves one, with extra column/value pairs.
void addCase(tvtest::CaseEnv &env, const QString &number, const QVariantList &extra = {})
{
    // The default clfs is 一般; the approval tests treat that value as the general procedure.
    insertRow(env, QStringLiteral("sgxxzb"),
              {"sgbh", number, "clfs", "一般", "jbr", "王接报", "cbr", "李承办", "jbnr", "接报"}, extra);
}

// A party of the one-party example, with extra column/value pairs.
void addParty(tvtest::CaseEnv &env, const QString &name, int rank, const QVariantList &extra = {})
{
    // Every party belongs to kCase unless sgbh is overridden; the rank goes into zr1.
    insertRow(env, QStringLiteral("sgdsrb"),
              {"sgbh", kCase, "xm", name, "zr1", rank, "jtfs", 13, "xb", 1, "jcrlx", 1, "dwdz", "某运输公司"}, extra);
}

// Loads a case window: it sets the global SelectedCaseNumber that Form_Load reads, then keeps
// Form_Load's result in loaded. Widgets are found by object name through findChild, so c returns
// null for a name that is not on the form.
struct Window {
    explicit Window(const QString &caseNumber = kCase)
    {
        SelectedCaseNumber = caseNumber;
        loaded = w.Form_Load();
    }
    template <class T = QWidget>
    T *c(const QString &name) const { return w.findChild<T *>(name); }
    // Box text is read and written through storedTextOf and setStoredText rather than through the
    // widget's own text.
    QString text(const QString &name) const { return storedTextOf(c(name)); }
    void setText(const QString &name, const QString &value) const { setStoredText(c(name), value); }
    // Typed access to the approval and conference tabs by their index constants.
    ApprovalTab *approval() const { return w.tabAs<ApprovalTab>(kApprovalTab); }
    ConferenceTab *conference() const { return w.tabAs<ConferenceTab>(kConferenceTab); }
    Frmvxlmcl w;
    bool loaded = false;
};

} // namespace

class ApprovalTabTest : public QObject {
    Q_OBJECT
private slots:
    // Registering before each test and clearing after it gives every Window a freshly built set of
    // tabs.
    void init() { registerDetermination(); }
    void cleanup() { clearCaseTabs(); }

    void framesAndTitles_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<bool>("simple");
        // Only the exact text 简易 selects the simple frame; an empty or unknown procedure falls to
        // the general one.
        QTest::newRow("simple") << QStringLiteral("简易") << true;
        QTest::newRow("general") << QStringLiteral("一般") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("other") << QStringLiteral("其他") << false;
    }
    void framesAndTitles()
    {
        QFETCH(QString, procedure);
        QFETCH(bool, simple);
        tvtest::CaseEnv env;
        // bzs1 holds four sections here; the third box receives "O**X", so everything after the
        // second separator stays together.
        addCase(env, kCase, {"clfs", procedure, "sgdd", "某路口", "tbr", "王填表", "pcfa", "甲全部承担",
                            "bzs1", "F**B**O**X", "spsj", "2004-11-05"});
        Window win;
        QVERIFY(win.loaded);
        // Edited before the tab is entered: the simple frame replaces Text10(0) with its fixed
        // text and fills Text10(1) from tbr, while the general frame keeps the edit.
        win.setText("Text10(0)", "改过");
        win.w.setCurrentTab(kApprovalTab);
        QCOMPARE(win.w.titleCaption(), simple ? kSimpleApprovalTitle : kGeneralApprovalTitle);
        QCOMPARE(isPanelHidden(win.c("SSFrame9")), !simple);
        QCOMPARE(isPanelHidden(win.c("SSFrame10")), simple);
        QCOMPARE(win.text("Text10(0)"), simple ? QStringLiteral("拟按简易程序处理") : QStringLiteral("改过"));
        QCOMPARE(win.text("Text10(1)"), simple ? QStringLiteral("王填表") : QString());
        if (!simple)
            QCOMPARE(win.text("Text11"), QStringLiteral("甲全部承担"));
        QCOMPARE(win.text("Text10(8)"), QStringLiteral("某路口"));
        QCOMPARE((QStringList{win.text("Text9"), win.text("Text19"), win.text("Text5")}),
                 (QStringList{"F", "B", "O**X"}));
        for (const char *name : {"Text12(25)", "Text12(24)", "Text12(23)", "Text12(6)", "Text12(7)", "Text12(8)"})
            QVERIFY(!win.text(QString::fromLatin1(name)).isEmpty());
        // spsj 2004-11-05 is split into year, month and day boxes, with no leading zeros.
        QCOMPARE((QStringList{win.text("Text12(6)"), win.text("Text12(7)"), win.text("Text12(8)")}),
                 (QStringList{"2004", "11", "5"}));
        // Opening the tab alone sets no document kind.
        QCOMPARE(win.w.state().DocKind, QString());
    }

    void gridAndDamageSummary()
    {
        tvtest::CaseEnv env;
        addCase(env, kCase, {"clfs", "简易"});
        addCase(env, QStringLiteral("202400002"), {"clfs", "简易"});
        addParty(env, QStringLiteral("甲"), 1, {"shcd", 1, "clsh", 5});
        addParty(env, QStringLiteral("乙"), 3, {"shcd", 4, "clsh", 3});
        Window win;
        win.w.setCurrentTab(kApprovalTab);
        QCOMPARE(win.w.state().PartyCount, 2);
        auto *grid = win.c<DataGrid>("DataGrid2");
        QCOMPARE(grid->columnCount(), 32);
        // 乙, with rank 3, sits in the grid's second row, after 甲 with rank 1.
        QCOMPARE(grid->cellText(1, 0), QStringLiteral("乙"));
        // The summary is built from the parties' shcd and clsh values; with these values only 甲's
        // part appears.
        QCOMPARE(win.text("Text10(3)"), QStringLiteral("甲死亡，车辆损坏"));
        // With two parties the grid is 1815 twips high.
        QCOMPARE(grid->height(), twipsToPixels(1815));

        // Another case without injuries never shows this case's summary;
        // one with five parties raises the grid for good.
        win.w.setCurrentTab(0);
        SelectedCaseNumber = QStringLiteral("202400002");
        QVERIFY(win.w.Form_Load());
        win.w.setCurrentTab(kApprovalTab);
        // No summary is carried over from the previous case.
        QCOMPARE(win.text("Text10(3)"), QString());
        for (int i = 0; i < 5; ++i)
            env.db().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, zr1, jtfs) VALUES ('202400002', ?, 1, 11)"),
                             {QStringLiteral("人%1").arg(i)});
        // A hand-typed summary survives leaving and re-entering the tab.
        win.setText("Text10(3)", "手填");
        win.w.setCurrentTab(0);
        win.w.setCurrentTab(kApprovalTab);
        QCOMPARE(win.text("Text10(3)"), QStringLiteral("手填"));
        // Five parties raise the grid to 2000 twips.
        QCOMPARE(grid->height(), twipsToPixels(2000));
    }

    void composeAndSaveGeneral()
    {
        tvtest::CaseEnv env;
        // swqk holds only a blank, which counts as empty, so composing fills the loss box.
        addCase(env, kCase, {"sgsj", "2004-05-01 14:30:00", "sgdd", "某公路10KM路段", "sgdsrm", "旧  ", "swqk", " "});
        addParty(env, QStringLiteral("甲"), 0,
                 {"csrq", "1970年1月1日", "cphm", "A12345", "xsfx", "由南向北", "shcd", 3, "clsh", 3, "zyyyy", 29,
                  "tf", "中华人民共和国道路交通安全法", "d1", "22", "thly", "罚款200元", "zr", "全部"});
        Window win;
        win.w.setCurrentTab(kApprovalTab);
        QCOMPARE(win.w.addCaption(), kAddCaption);
        // SSCommand28 composes on the general frame, filling the facts (Text9), the responsibility
        // (Text19) and tab 立案's loss box Text1(7).
        win.c<QPushButton>("SSCommand28")->click();
        QCOMPARE(win.text("Text9"),
                 QStringLiteral("2004年5月1日14时30分，某运输公司驾驶员甲（男，生于1970年1月1日）驾驶的A12345小型客车由南向北行驶，"
                                "在某公路10KM路段，因疏忽大意，发生交通事故，致使甲轻伤；A12345小型客车一般损坏。"));
        QCOMPARE(win.text("Text19"), QStringLiteral("甲负全部责任。"));
        QCOMPARE(win.text("Text1(7)"), QStringLiteral("甲轻伤；A12345小型客车一般损坏"));
        QCOMPARE(win.w.addCaption(), kAddCaption);   // tab 立案 holds no unsaved edit
        // Each name in the list is followed by two spaces.
        QCOMPARE(win.w.state().PartyNameList, QStringLiteral("甲  "));
        // Composing also stores brief facts in bzs, which leave out the birth details shown in
        // Text9.
        QVERIFY(env.text(QStringLiteral("SELECT bzs FROM sgxxzb")).startsWith(QStringLiteral("2004年5月1日14时30分，某运输公司驾驶员甲驾驶的")));

        // Composing again asks first; No changes nothing.
        const auto composeAnsweringNo = [&] {
            tvtest::MessageBoxAnswerer a;
            a.answer(QMessageBox::No);
            win.c<QPushButton>("SSCommand28")->click();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            QCOMPARE(a.last().text, recomposeQuestion());
        };
        win.setText("Text19", "手改");
        composeAnsweringNo();
        QCOMPARE(win.text("Text19"), QStringLiteral("手改"));
        // Only blanks count as nothing typed: a line break is the officer's.
        const QString facts = win.text("Text9");
        // A lone line break is not blank, so it counts as typed text and composing asks again.
        win.setText("Text9", "\r\n");
        composeAnsweringNo();
        // The facts are put back so the save below stores the composed text.
        win.setText("Text9", facts);

        win.setText("Text11", "甲全部承担");
        // SSCommand9 saves the general frame; spsj gets 2024-03-15, the date the date boxes hold
        // in this environment.
        win.c<QPushButton>("SSCommand9")->click();
        QCOMPARE(env.text(QStringLiteral("SELECT spsj || pcfa || swqk || sgdsrm FROM sgxxzb")),
                 QStringLiteral("2024-03-15甲全部承担甲轻伤；A12345小型客车一般损坏甲  "));
        // The third section is composed from the party's tf, d1 and thly values and follows the
        // hand-edited second section.
        QVERIFY(env.text(QStringLiteral("SELECT bzs1 FROM sgxxzb")).endsWith(QStringLiteral("**手改**根据《中华人民共和国道路交通安全法》第22条之规定，对甲处以罚款200元的处罚。")));
    }

    void refusedSaves_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // The month box is set to 4 below, so day 31 is out of range.
        QTest::newRow("day 31 of a 30-day month") << "Text12(8)" << "31" << QStringLiteral("日期格式错误！");
        QTest::newRow("month 13") << "Text12(7)" << "13" << QStringLiteral("日期格式错误！");
        QTest::newRow("empty year") << "Text12(6)" << "" << QStringLiteral("日期格式错误！");
        // A section containing ** would corrupt the split on load, so the save is refused with
        // kSectionHoldsSeparator.
        QTest::newRow("separator in a section") << "Text19" << "甲**乙" << QString();
    }
    void refusedSaves()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, message);
        tvtest::CaseEnv env;
        addCase(env, kCase, {"bzs1", "A**B**C"});
        Window win;
        win.w.setCurrentTab(kApprovalTab);
        win.setText("Text12(7)", "4");
        win.setText(box, value);
        win.setText("Text9", "新事实");
        tvtest::MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        win.c<QPushButton>("SSCommand9")->click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text, message.isEmpty() ? kSectionHoldsSeparator : message);
        // Nothing is written, spsj stays NULL and the typed facts remain in the box.
        QCOMPARE(env.text(QStringLiteral("SELECT bzs1 || IFNULL(spsj,'-') FROM sgxxzb")), QStringLiteral("A**B**C-"));
        QCOMPARE(win.text("Text9"), QStringLiteral("新事实"));
    }

    // 案情编辑 on the simple frame fills the blank loss box of tab 立案 as
    // no filing edit; the simple save stores it, so tab 立案 shows it.
    void composeAndSaveSimpleKeepsTheLoss()
    {
        tvtest::CaseEnv env;
        addCase(env, kCase, {"clfs", "简易", "sgsj", "2004-05-01 14:30:00", "sgdd", "某公路10KM路段", "swqk", " "});
        addParty(env, QStringLiteral("甲"), 0, {"cphm", "A12345", "shcd", 3, "clsh", 3, "zr", "全部"});
        Window win;
        win.w.setCurrentTab(kApprovalTab);
        // SSCommand24 composes on the simple frame, and SSCommand26 below saves it.
        win.c<QPushButton>("SSCommand24")->click();
        QCOMPARE(win.text("Text1(7)"), QStringLiteral("甲轻伤；A12345小型客车一般损坏"));
        // Filling the loss box does not mark tab 立案 as edited.
        QCOMPARE(win.w.addCaption(), kAddCaption);
        win.c<QPushButton>("SSCommand26")->click();
        QCOMPARE(env.text(QStringLiteral("SELECT swqk FROM sgxxzb")), QStringLiteral("甲轻伤；A12345小型客车一般损坏"));
        win.w.setCurrentTab(0);
        QCOMPARE(win.w.currentTab(), 0);
        QCOMPARE(win.text("Text1(7)"), QStringLiteral("甲轻伤；A12345小型客车一般损坏"));
    }

    // The simple save stores the hidden sections as loaded.
    void simpleSaveKeepsHiddenSections()
    {
        tvtest::CaseEnv env;
        addCase(env, kCase, {"clfs", "简易", "bzs1", "A**B**C", "pcfa", "旧"});
        Window win;
        win.w.setCurrentTab(kApprovalTab);
        win.setText("Text9", "新");
        win.c<QPushButton>("SSCommand26")->click();
        // Only the first section is replaced; sections two and three and pcfa are written back as
        // they were loaded, and spsj gets the box date.
        QCOMPARE(env.text(QStringLiteral("SELECT bzs1 || spsj || pcfa FROM sgxxzb")), QStringLiteral("新**B**C2024-03-15旧"));
    }
};

class ConferenceTabTest : public QObject {
    Q_OBJECT
private slots:
    void init() { registerDetermination(); }
    void cleanup() { clearCaseTabs(); }

    void loader()
    {
        tvtest::CaseEnv env;
        // The global SubUnitName names the meeting place when a case has no tbdw; 202400002 has
        // one and shows 某大队会议室.
        SubUnitName = QStringLiteral("事故中队");
        // bzs1's first section goes to Text20 and the last two to Text22; with bzs4 empty, Text21
        // takes the second section, while 202400002, which has bzs4, shows that instead.
        addCase(env, kCase, {"textnd", "2024", "bzs1", "甲轻伤**乙负责**研究**决定", "ss", 0, "cbr2", "张记录",
                            "rdsbh", "202400003"});
        addCase(env, QStringLiteral("202400002"), {"textnd", "2024", "tbdw", "某大队", "bzs1", "重伤者**B**O",
                                                  "bzs4", "认定文字"});
        addParty(env, QStringLiteral("甲"), 1, {"nl", "40", "wh", "初中", "gzdw", "某厂"});
        addParty(env, QStringLiteral("乙"), 0, {"xb", 0});
        // Users whose zddh is 事故 fill Text23, each name followed by two spaces; 管理员 is left out
        // even with that zddh, and 王五 is left out for a different zddh.
        for (const char *name : {"张三", "管理员", "李四"})
            env.db().execute(QStringLiteral("INSERT INTO password (name, zddh) VALUES (?, '事故')"), {QString::fromUtf8(name)});
        env.db().execute(QStringLiteral("INSERT INTO password (name, zddh) VALUES ('王五', '其他')"));
        Window win;
        win.w.setCurrentTab(kConferenceTab);
        QCOMPARE(win.w.titleCaption(), kConferenceTitle);
        // The party boxes show 乙, the rank-0 party, rather than 甲, which was inserted first.
        QCOMPARE((QStringList{win.text("Text33(1)"), win.text("Text33(2)"), win.text("Text33(0)"), win.text("Text33(4)")}),
                 (QStringList{"乙", "女", "", ""}));
        QCOMPARE(win.w.state().DeterminationPartyCount, 2);
        QCOMPARE(win.text("Text33(6)"), QStringLiteral("事故中队会议室"));
        QCOMPARE(win.c<QLabel>("Label2(30)")->text(), QStringLiteral("某县交警大队"));
        QCOMPARE(win.c<QLabel>("Label2(33)")->text(), QStringLiteral("违反交通规则造成交通事故"));
        QCOMPARE(win.c<QLabel>("Label2(31)")->text(), QStringLiteral("张记录"));
        QCOMPARE(win.text("Text23"), QStringLiteral("张三  李四  "));
        // 甲轻伤 earns the note because the keyword follows the name; a keyword at the very start
        // does not earn it.
        QCOMPARE(win.text("Text20"), QStringLiteral("甲轻伤（伤情详见医院疾病诊断证明）"));
        QCOMPARE(win.text("Text21"), QStringLiteral("乙负责"));
        QCOMPARE(win.text("Text22"), QStringLiteral("研究**决定"));
        QCOMPARE(win.text("Text41"), QStringLiteral("202400003"));
        // SSCommand37 is enabled only when the case has a stored number; it is disabled for
        // 202400002.
        QVERIFY(win.c("SSCommand37")->isEnabled());
        QCOMPARE(win.c<QDateEdit>("DTPicker7")->date(), QDate(2024, 3, 15));

        // A case without parties shows its own data and empty party boxes.
        win.w.setCurrentTab(0);
        SelectedCaseNumber = QStringLiteral("202400002");
        QVERIFY(win.w.Form_Load());
        win.w.setCurrentTab(kConferenceTab);
        QCOMPARE(win.text("Text33(1)"), QString());
        QCOMPARE(win.text("Text20"), QStringLiteral("重伤者"));   // the keyword at the start does not count
        QCOMPARE(win.text("Text21"), QStringLiteral("认定文字"));
        QCOMPARE(win.text("Text33(6)"), QStringLiteral("某大队会议室"));
        QCOMPARE(win.text("Text41"), QString());
        QVERIFY(!win.c("SSCommand37")->isEnabled());
    }

    void injuryNote_data()
    {
        QTest::addColumn<QString>("facts");
        QTest::addColumn<int>("slight");
        QTest::addColumn<bool>("note");
        QTest::newRow("slightly injured counted") << QStringLiteral("事实") << 2 << true;
        // The note written with half-width brackets also counts as already present, so none is
        // added.
        QTest::newRow("note there already") << QStringLiteral("甲轻伤(伤情详见医院疾病诊断证明)") << 0 << false;
        // Only the first occurrence of the keyword is looked at; here it is at the start, so the
        // second one earns no note.
        QTest::newRow("keyword first only") << QStringLiteral("重伤重伤") << 0 << false;
        QTest::newRow("nothing") << QStringLiteral("事实") << 0 << false;
    }
    void injuryNote()
    {
        QFETCH(QString, facts);
        QFETCH(int, slight);
        QFETCH(bool, note);
        tvtest::CaseEnv env;
        addCase(env, kCase, {"bzs1", facts + "**B**O", "ss", slight});
        addParty(env, QStringLiteral("甲"), 0);
        Window win;
        win.w.setCurrentTab(kConferenceTab);
        QCOMPARE(win.text("Text20"), note ? facts + QStringLiteral("（伤情详见医院疾病诊断证明）") : facts);
    }

    void numbering()
    {
        tvtest::CaseEnv env;
        addCase(env, kCase, {"textnd", "2024"});
        // Another 2024 case holds 202400041, so the allocation below gives 202400042.
        addCase(env, QStringLiteral("202400002"), {"textnd", "2024", "rdsbh", "202400041"});
        Window win;
        win.w.setCurrentTab(kConferenceTab);
        win.setText("Text21", "认定");

        {   // No number and No: nothing stored.
            tvtest::MessageBoxAnswerer a;
            a.answer(QMessageBox::No);
            // SSCommand35 saves the conference; with no number it first asks whether to allocate
            // one.
            win.c<QPushButton>("SSCommand35")->click();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            QCOMPARE(a.last().text, kAskAllocate);
            QCOMPARE(env.text(QStringLiteral("SELECT IFNULL(bzs4,'-') FROM sgxxzb WHERE sgbh=?"), {kCase}), QStringLiteral("-"));
        }
        {   // "0" counts as no number; Yes allocates.
            // " 0 " is trimmed and reads as 0, which counts as no number.
            win.setText("Text41", " 0 ");
            tvtest::MessageBoxAnswerer a;
            a.answer(QMessageBox::Yes);
            win.c<QPushButton>("SSCommand35")->click();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        }
        QCOMPARE(win.text("Text41"), QStringLiteral("202400042"));
        QCOMPARE(env.text(QStringLiteral("SELECT rdsbh || bzs4 FROM sgxxzb WHERE sgbh=?"), {kCase}), QStringLiteral("202400042认定"));
        QVERIFY(win.c("SSCommand37")->isEnabled());

        {   // Another case's number is refused.
            // Another case's number gets the kDeterminationNumberTaken message and the stored
            // 202400042 stays.
            win.setText("Text41", "202400041");
            tvtest::MessageBoxAnswerer a;
            a.answer(QMessageBox::Ok);
            win.c<QPushButton>("SSCommand35")->click();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            QCOMPARE(a.last().text, kDeterminationNumberTaken);
            QCOMPARE(env.text(QStringLiteral("SELECT rdsbh FROM sgxxzb WHERE sgbh=?"), {kCase}), QStringLiteral("202400042"));
        }

        // A fresh window re-saves the stored number without a question.
        Window fresh;
        fresh.w.setCurrentTab(kConferenceTab);
        QCOMPARE(fresh.text("Text41"), QStringLiteral("202400042"));
        fresh.setText("Text21", "再存");
        // No answer is queued, so the save must finish without any dialog.
        tvtest::MessageBoxAnswerer none;
        fresh.c<QPushButton>("SSCommand35")->click();
        QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
        QCOMPARE(env.text(QStringLiteral("SELECT rdsbh || bzs4 FROM sgxxzb WHERE sgbh=?"), {kCase}), QStringLiteral("202400042再存"));
    }

    // A number typed, left and focused again (the box's tag is then the
    // typed number) is still tested; full-width digits are the number they
    // show; a short number is refused naming the box.
    void typedNumberAlwaysTested_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("refocused") << QStringLiteral("202400041") << kDeterminationNumberTaken;
        QTest::newRow("full-width") << QStringLiteral("２０２４０００４１") << kDeterminationNumberTaken;
        // The length rule rejects four digits, and twenty digits as well.
        QTest::newRow("short") << QStringLiteral("2024") << QStringLiteral("《事故责任认定书编号》必须是9位数字，请重新输入！");
        QTest::newRow("20 digits") << QStringLiteral("20240004100000000000")
                                   << QStringLiteral("《事故责任认定书编号》必须是9位数字，请重新输入！");
    }
    void typedNumberAlwaysTested()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        tvtest::CaseEnv env;
        addCase(env, kCase, {"textnd", "2024"});
        addCase(env, QStringLiteral("202400002"), {"textnd", "2024", "rdsbh", "202400041"});
        Window win;
        win.w.setCurrentTab(kConferenceTab);
        win.setText("Text21", "认定");
        win.setText("Text41", typed);
        // Focusing after typing copies the typed number into the box's tag, the situation this
        // test covers.
        win.conference()->Text41_GotFocus();
        tvtest::MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        win.c<QPushButton>("SSCommand35")->click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text, message);
        // The case's rdsbh stays NULL in every row.
        QCOMPARE(env.text(QStringLiteral("SELECT IFNULL(rdsbh,'-') FROM sgxxzb WHERE sgbh=?"), {kCase}), QStringLiteral("-"));
    }

    void composeGeneralKeepsPartiesOpen()
    {
        tvtest::CaseEnv env;
        addCase(env, kCase, {"clfs", "一般"});
        addParty(env, QStringLiteral("乙"), 3, {"zr", "次要", "zyyyy", 13});
        addParty(env, QStringLiteral("甲"), 1, {"zr", "主要", "zyyyy", 29});
        Window win;
        win.w.setCurrentTab(kConferenceTab);
        win.setText("Text21", QString());
        // SSCommand73(1) composes the determination text from the parties.
        win.c<QPushButton>("SSCommand73(1)")->click();
        const QString text = win.text("Text21");
        // 甲 (rank 1, 主要) comes first and 乙's 次要 part ends the text.
        QVERIFY2(text.startsWith(QStringLiteral("驾驶员甲驾驶车辆，疏忽大意，其行为违反了")), qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral("应负该事故的次要责任。")));
        // After composing, the party recordset is still open on 甲 and the party count is still 2.
        Recordset &parties = win.w.state().PartyRecordset;
        QVERIFY(parties.isOpen());
        QCOMPARE(parties.value(QStringLiteral("xm")).toString(), QStringLiteral("甲"));
        QCOMPARE(win.w.state().PartyCount, 2);
    }

    void composeAnsweredNoOrUnknownProcedure()
    {
        tvtest::CaseEnv env;
        addCase(env, kCase, {"clfs", "一般"});
        addParty(env, QStringLiteral("甲"), 0, {"zr", "全部"});
        Window win;
        win.w.setCurrentTab(kConferenceTab);
        win.setText("Text21", "已有文字");
        // The party position is saved so the No answer can be shown to leave it unchanged.
        const Bookmark before = win.w.state().PartyRecordset.bookmark();
        {
            tvtest::MessageBoxAnswerer a;
            a.answer(QMessageBox::No);
            win.c<QPushButton>("SSCommand73(1)")->click();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            QCOMPARE(a.last().text, recomposeQuestion());
        }
        QCOMPARE(win.text("Text21"), QStringLiteral("已有文字"));
        QCOMPARE(win.w.state().PartyRecordset.bookmark(), before);
        // Any other procedure text does nothing, without a question.
        win.w.findChild<QComboBox *>(QStringLiteral("Combo1(130)"))->setCurrentText(QStringLiteral("其他"));
        tvtest::MessageBoxAnswerer none;
        win.c<QPushButton>("SSCommand73(1)")->click();
        QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
        QCOMPARE(win.text("Text21"), QStringLiteral("已有文字"));
    }

    void composeSimple()
    {
        tvtest::CaseEnv env;
        addCase(env, kCase, {"clfs", "简易", "bzs1", "F**甲负全部责任。**O", "bzs2", "甲赔偿乙100元。"});
        addParty(env, QStringLiteral("甲"), 0);
        addParty(env, QStringLiteral("乙"), 4);
        Window win;
        win.w.setCurrentTab(kConferenceTab);
        win.w.findChild<QComboBox *>(QStringLiteral("Combo1(130)"))->setCurrentText(QStringLiteral("简易"));
        tvtest::MessageBoxAnswerer a;
        a.answer(QMessageBox::Yes);
        win.c<QPushButton>("SSCommand73(1)")->click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        // The simple text is bzs1's second section, a fixed agreement line and bzs2, joined by
        // CRLF.
        QCOMPARE(win.text("Text21"),
                 QStringLiteral("甲负全部责任。\r\n经双方协商达成如下协议：\r\n甲赔偿乙100元。"));
    }

    // The openers hand the receipt panel the kind, the person and the
    // number; the panel shows the stored receipt or the defaults.
    void receiptOpenings()
    {
        // The interview tabs are registered alongside the determination tabs from init.
        registerInterviews();
        tvtest::CaseEnv env;
        addCase(env, kCase, {"textnd", "2024", "rdsbh", "202400042", "cbr", "李承办"});
        // tjshz is stored as $-separated fields, shown below split into boxes 0 and 1.
        addParty(env, QStringLiteral("甲"), 0, {"tjshz", "$调解书$2024年3月1日"});
        addParty(env, QStringLiteral("乙"), 1);
        env.db().execute(QStringLiteral("INSERT INTO sgswryb (sgbh, xm, scpdhz, tjshz) VALUES (?, '丙', '$伤残', NULL)"), {kCase});
        env.db().execute(QStringLiteral("INSERT INTO sgswryb (sgbh, xm, scpdhz, tjshz) VALUES (?, '丁', '$伤残', '$丁的调解书')"), {kCase});
        Window win;
        win.w.setCurrentTab(kConferenceTab);   // shows the determination number
        const auto box = [&win](int i) { return win.text(QStringLiteral("Text46(%1)").arg(i)); };

        // Tab 人员: the second party's determination receipt is proposed.
        win.w.setCurrentTab(1);
        Recordset &parties = win.w.state().PartyRecordset;
        parties.moveFirst();
        parties.moveNext();
        openReceiptPanel(win.w, 0);
        QCOMPARE(box(0), QStringLiteral("1、交通事故责任认定书  第202400042号\r\n2、交通事故损害赔偿调解申请书"));
        QCOMPARE(box(4), QStringLiteral("乙"));
        // Text48 is ReceiptBase plus the party's 1-based position: 5000 + 2 for 乙, the second
        // party.
        QCOMPARE(win.text(QStringLiteral("Text48")), QStringLiteral("5002"));
        QCOMPARE(win.w.state().DocKind, QStringLiteral("zrrd"));
        QCOMPARE(win.w.state().ReceiptBase, 5000);
        QVERIFY(!isPanelHidden(win.c("SSFrame18")));
        // The first party's stored agreement receipt is shown as stored.
        parties.moveFirst();
        // Opener 4 on a party with a stored receipt shows it, enables SSCommand76 and uses base
        // 6000.
        openReceiptPanel(win.w, 4);
        QCOMPARE(box(0), QStringLiteral("调解书"));
        QCOMPARE(box(1), QStringLiteral("2024年3月1日"));
        QCOMPARE(box(4), QString());
        QVERIFY(win.c(QStringLiteral("SSCommand76"))->isEnabled());
        QCOMPARE(win.w.state().ReceiptBase, 6000);

        // Tab 伤亡: the casualty chosen in its grid, never its disability receipt.
        win.w.setCurrentTab(2);
        // The test opens the casualty grid's recordset itself and picks the row through
        // CasualtyRow.
        win.w.state().GridRecordset.open(env.db(), QStringLiteral("SELECT * FROM sgswryb WHERE sgbh=? ORDER BY id"),
                                         {kCase}, LockType::BatchOptimistic);
        win.w.state().CasualtyRow = 0;
        openReceiptPanel(win.w, 3);
        // 丙 has no tjshz, so the default text appears, its scpdhz is never used, and SSCommand76
        // is disabled; Text48 is 6000 + 1 for row 0.
        QCOMPARE(box(0), QStringLiteral("交通事故损害赔偿调解书  "));
        QCOMPARE(box(4), QStringLiteral("丙"));
        QCOMPARE(win.text(QStringLiteral("Text48")), QStringLiteral("6001"));
        QVERIFY(!win.c(QStringLiteral("SSCommand76"))->isEnabled());
        win.w.state().CasualtyRow = 1;
        openReceiptPanel(win.w, 3);
        // 丁's stored tjshz is shown.
        QCOMPARE(box(0), QStringLiteral("丁的调解书"));
        QCOMPARE(win.w.state().DocKind, QStringLiteral("tjs"));
    }
};

// The receipt buttons of tab 人员, as that tab places them.
class PartyReceiptButtons : public CaseTabContribution {
public:
    using CaseTabContribution::CaseTabContribution;
    void build(QWidget *page) override
    {
        // Only names the buttons and connects nothing; clicking them in the test below opens
        // receipts, so they are reached by object name.
        for (int index : {0, 4}) {
            auto *b = new QPushButton(page);
            b->setObjectName(QStringLiteral("SSCommand73(%1)").arg(index));
        }
    }
};

class ReceiptWiringTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { clearCaseTabs(); }

    void buttonsOnOtherTabsAreWired()
    {
        registerDetermination();
        registerInterviews();
        // Registered on tab 1 under "parties", after the determination and interview tabs.
        registerCaseTabContribution(1, QStringLiteral("parties"), [](Frmvxlmcl &w) {
            return std::make_unique<PartyReceiptButtons>(w);
        });
        tvtest::CaseEnv env;
        addCase(env, kCase);
        addParty(env, QStringLiteral("甲"), 0);
        Window win;
        // Clicked without entering tab 1; opener 0 gives kind zrrd with base 5000, and opener 4
        // gives tjs.
        win.c<QPushButton>("SSCommand73(0)")->click();
        QCOMPARE(win.w.state().DocKind, QStringLiteral("zrrd"));
        QCOMPARE(win.w.state().ReceiptBase, 5000);
        win.c<QPushButton>("SSCommand73(4)")->click();
        QCOMPARE(win.w.state().DocKind, QStringLiteral("tjs"));
    }
};

TV_REGISTER_TEST(ReceiptWiringTest)
TV_REGISTER_TEST(ApprovalTabTest)
TV_REGISTER_TEST(ConferenceTabTest)
#include "tst_determinationtabs.moc"
