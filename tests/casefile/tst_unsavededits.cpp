#include "casefile/caseenv.h"
#include "casefile/casestore.h"
#include "casefile/frmvxlmcl.h"
#include "casualties/casualtytabs.h"
#include "common/focustyping.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "determination/conferencetab.h"
#include "docprint/docprinter.h"
#include "interviews/interviewtab.h"
#include "maintenance/frmcllx.h"
#include "maintenance/frmdycs.h"
#include "maintenance/frmwaxylk3.h"
#include "mediation/mediationtab.h"
#include "parties/partiestab.h"
#include "platform/datagrid.h"
#include "platform/multilinetext.h"
#include "platform/panels.h"
#include "report/frmsgml.h"
#include "report/reporttab.h"
#include "shell/frmmain.h"
#include "shell/loadedforms.h"
#include "shell/menuregistry.h"
#include "users/frmnewpass1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

using namespace tv;
using tvtest::MessageBoxAnswerer;

namespace {

const QString kCase = QStringLiteral("202400001");

// A case window on one stored case (general procedure) with one party, the
// tabs of the parties, casualties, approval, mediation and report
// subsystems registered.
struct CaseWindow {
    // fill stores what else the case holds before the window shows it.
    explicit CaseWindow(const std::function<void(tvtest::CaseEnv &)> &fill = {})
    {
        registerParties();
        registerCasualtyTabs();
        registerDetermination();
        registerMediation();
        registerReport();
        registerInterviews();
        env.addCase(kCase, {QStringLiteral("textnd"), QStringLiteral("2024"), QStringLiteral("sgsj"),
                            QStringLiteral("2024-03-01 14:05:00")});
        env.addParty(kCase, QStringLiteral("张三"), 1);
        env.db().execute(QStringLiteral("update sgdsrb set zr='全部'"));
        if (fill)
            fill(env);
        SelectedCaseNumber = kCase;
        window = std::make_unique<Frmvxlmcl>();
        window->Form_Load();
        SelectedCaseNumber.clear();
    }
    ~CaseWindow()
    {
        window.reset();
        clearCaseTabs();
    }
    template <class T = QWidget>
    T *control(const QString &name) const { return window->control<T>(name); }

    tvtest::CaseEnv env;
    std::unique_ptr<Frmvxlmcl> window;
};

// One tab's unsaved typing: what is typed, where it shows and where a save
// puts it.
struct TabTyping {
    int tab;
    QString subject;
    std::function<void(CaseWindow &)> type;
    std::function<QString(CaseWindow &)> shown;
    QString storedSql;
    QString typed;
};

QString boxText(CaseWindow &w, const QString &name)
{
    return storedTextOf(w.control(name));
}

// The stored text when column holds it, else empty (for columns that join
// several boxes).
QString holding(const QString &column, const QString &text,
                const QString &table = QStringLiteral("sgxxzb"))
{
    return QStringLiteral("select case when instr(%1,'%2')>0 then '%2' else '' end from %3")
        .arg(column, text, table);
}

// Clicks button and gives answer to what it asks: the questions asked, or
// the answerer's failure when nothing or more came.
QStringList askedOnClick(CaseWindow &w, const QString &button, QMessageBox::StandardButton answer)
{
    MessageBoxAnswerer a;
    a.answer(answer);
    w.control<QAbstractButton>(button)->click();
    if (!a.allAnswered())
        return {a.failure()};
    return a.texts();
}

// 鉴定 on the case's one vehicle.
void inspectVehicle(CaseWindow &w)
{
    w.control<QComboBox>(QStringLiteral("Combo4"))->setCurrentIndex(0);
    w.control<QAbstractButton>(QStringLiteral("SSCommand18"))->click();
}

void setEdit(CaseWindow &w, const QString &name, const QString &text)
{
    w.control<QComboBox>(name)->setEditText(text);
}

// Opens tab, loads its vehicle (numbered, so no numbering question comes)
// or presses enter there, and types into box.
void typeOnTab(CaseWindow &w, int tab, const QString &enter, const QString &box, const QString &typed)
{
    w.window->setCurrentTab(tab);
    if (tab == 3) {
        inspectVehicle(w);
        w.control<QLineEdit>(QStringLiteral("Text6(7)"))->setText(QStringLiteral("202400005"));
    }
    if (!enter.isEmpty())
        w.control<QAbstractButton>(enter)->click();
    setStoredText(w.control(box), typed);
}

const QList<TabTyping> &tabTypings()
{
    static const QList<TabTyping> rows{
        {1, QStringLiteral("人员信息"),
         [](CaseWindow &w) {
             // A second party: 新增, then a name and travel mode.
             w.control<QAbstractButton>(QStringLiteral("SSCommand6"))->click();
             w.control<QLineEdit>(QStringLiteral("Text2(0)"))->setText(QStringLiteral("李四"));
             auto *mode = w.control<QComboBox>(QStringLiteral("Combo2(1)"));
             mode->setCurrentIndex(mode->findText(QStringLiteral("小型客车")));
         },
         [](CaseWindow &w) { return boxText(w, QStringLiteral("Text2(0)")); },
         QStringLiteral("select group_concat(xm) from sgdsrb where xm<>'张三'"), QStringLiteral("李四")},
        {2, QStringLiteral("伤亡信息"),
         [](CaseWindow &w) {
             w.control<QLineEdit>(QStringLiteral("Text34(0)"))->setText(QStringLiteral("王五"));
             setEdit(w, QStringLiteral("Combo13(0)"), QStringLiteral("男"));
             setEdit(w, QStringLiteral("Combo13(2)"), QStringLiteral("步行"));
             setEdit(w, QStringLiteral("Combo13(4)"), QStringLiteral("轻伤"));
         },
         [](CaseWindow &w) { return boxText(w, QStringLiteral("Text34(0)")); },
         QStringLiteral("select group_concat(xm) from sgswryb"), QStringLiteral("王五")},
        // A name typed into the grid's new-row line, its editor still open.
        {2, QStringLiteral("伤亡信息"),
         [](CaseWindow &w) {
             auto *grid = w.control<DataGrid>(QStringLiteral("DataGrid1"));
             const QModelIndex cell = grid->gridModel()->index(0, 0);
             grid->setCurrentIndex(cell);
             grid->edit(cell);
             tvtest::typeInto(grid->indexWidget(cell), QStringLiteral("王五"));
         },
         [](CaseWindow &w) { return w.control<DataGrid>(QStringLiteral("DataGrid1"))->cellText(0, 0); },
         QStringLiteral("select group_concat(xm) from sgswryb"), QStringLiteral("王五")},
        {4, QStringLiteral("勘查信息"),
         [](CaseWindow &w) {
             w.control<QLineEdit>(QStringLiteral("Text50"))->setText(QStringLiteral("现场备注"));
         },
         [](CaseWindow &w) { return boxText(w, QStringLiteral("Text50")); },
         QStringLiteral("select kcbz from sgxxzb"), QStringLiteral("现场备注")},
        {5, QStringLiteral("审批信息"),
         [](CaseWindow &w) { setStoredText(w.control(QStringLiteral("Text9")), QStringLiteral("审批案情")); },
         [](CaseWindow &w) { return boxText(w, QStringLiteral("Text9")); },
         holding(QStringLiteral("bzs1"), QStringLiteral("审批案情")), QStringLiteral("审批案情")},
        {6, QStringLiteral("通案信息"),
         [](CaseWindow &w) {
             w.control<QLineEdit>(QStringLiteral("Text41"))->setText(QStringLiteral("202400007"));
             setStoredText(w.control(QStringLiteral("Text21")), QStringLiteral("认定内容"));
         },
         [](CaseWindow &w) { return boxText(w, QStringLiteral("Text21")); },
         QStringLiteral("select bzs4 from sgxxzb"), QStringLiteral("认定内容")},
        {7, QStringLiteral("调解信息"),
         [](CaseWindow &w) { setStoredText(w.control(QStringLiteral("Text15")), QStringLiteral("协议条款")); },
         [](CaseWindow &w) { return boxText(w, QStringLiteral("Text15")); },
         QStringLiteral("select bzs2 from sgxxzb"), QStringLiteral("协议条款")},
        {9, QStringLiteral("记录信息"),
         [](CaseWindow &w) { setStoredText(w.control(QStringLiteral("Text43")), QStringLiteral("记录正文")); },
         [](CaseWindow &w) { return boxText(w, QStringLiteral("Text43")); },
         holding(QStringLiteral("sgtjjl"), QStringLiteral("记录正文")), QStringLiteral("记录正文")},
        {3, QStringLiteral("车辆信息"),
         [](CaseWindow &w) {
             inspectVehicle(w);
             w.control<QLineEdit>(QStringLiteral("Text6(5)"))->setText(QStringLiteral("发动机A1"));
             w.control<QLineEdit>(QStringLiteral("Text6(7)"))->setText(QStringLiteral("202400005"));
         },
         [](CaseWindow &w) { return boxText(w, QStringLiteral("Text6(5)")); },
         QStringLiteral("select fdjhm from sgdsrb"), QStringLiteral("发动机A1")},
        // Only the non-motor boxes typed: the non-motor save alone stores
        // them (the motor save would ask for a number).
        {3, QStringLiteral("车辆信息"),
         [](CaseWindow &w) {
             inspectVehicle(w);
             setEdit(w, QStringLiteral("Combo6(170)"), QStringLiteral("凤凰牌"));
         },
         [](CaseWindow &w) { return boxText(w, QStringLiteral("Combo6(170)")); },
         holding(QStringLiteral("jd2"), QStringLiteral("凤凰牌"), QStringLiteral("sgdsrb")),
         QStringLiteral("凤凰牌")},
        {10, QStringLiteral("谈话记录"),
         [](CaseWindow &w) {
             w.control<QLineEdit>(QStringLiteral("Text52(16)"))->setText(QStringLiteral("赵六"));
             setStoredText(w.control(QStringLiteral("Text53")), QStringLiteral("问：何时\r\n答：上午"));
         },
         [](CaseWindow &w) { return boxText(w, QStringLiteral("Text53")); },
         QStringLiteral("select group_concat(thjl) from lsthjl where XM='赵六'"),
         QStringLiteral("问：何时\r\n答：上午")},
        {1, QStringLiteral("调解费用"),
         [](CaseWindow &w) { w.control<QLineEdit>(QStringLiteral("Text36(0)"))->setText(QStringLiteral("1234")); },
         [](CaseWindow &w) { return boxText(w, QStringLiteral("Text36(0)")); },
         holding(QStringLiteral("tjnr"), QStringLiteral("1234"), QStringLiteral("sgdsrb")), QStringLiteral("1234")},
        {1, QStringLiteral("处理信息"),
         [](CaseWindow &w) {
             w.control<QAbstractButton>(QStringLiteral("SSCommand15"))->click();   // 处理
             setStoredText(w.control(QStringLiteral("Text3(0)")), QStringLiteral("违法事实经过"));
         },
         [](CaseWindow &w) { return boxText(w, QStringLiteral("Text3(0)")); },
         QStringLiteral("select bzs from sgdsrb"), QStringLiteral("违法事实经过")},
        // The casualty fee frame of tab 伤亡, on a casualty chosen with 编辑调解方案.
        {2, QStringLiteral("调解费用"),
         [](CaseWindow &w) {
             w.env.db().execute(QStringLiteral("INSERT INTO sgswryb (sgbh, xm) VALUES (?, '孙七')"), {kCase});
             w.window->setCurrentTab(0);
             w.window->setCurrentTab(2);
             w.control<DataGrid>(QStringLiteral("DataGrid1"))->selectRow(0);
             w.control<QAbstractButton>(QStringLiteral("SSCommand55"))->click();
             w.control<QLineEdit>(QStringLiteral("Text39(0)"))->setText(QStringLiteral("2345"));
         },
         [](CaseWindow &w) { return boxText(w, QStringLiteral("Text39(0)")); },
         holding(QStringLiteral("tjnr"), QStringLiteral("2345"), QStringLiteral("sgswryb")), QStringLiteral("2345")},
        // The service-receipt panel over tabs 人员, 伤亡 and 车辆.
        {1, QStringLiteral("送达回执"),
         [](CaseWindow &w) {
             w.control<QAbstractButton>(QStringLiteral("SSCommand65"))->click();   // 伤残评定回执
             w.control<QLineEdit>(QStringLiteral("Text46(5)"))->setText(QStringLiteral("代收人甲"));
         },
         [](CaseWindow &w) { return boxText(w, QStringLiteral("Text46(5)")); },
         holding(QStringLiteral("scpdhz"), QStringLiteral("代收人甲"), QStringLiteral("sgdsrb")),
         QStringLiteral("代收人甲")},
        {2, QStringLiteral("送达回执"),
         [](CaseWindow &w) {
             w.env.db().execute(QStringLiteral("INSERT INTO sgswryb (sgbh, xm) VALUES (?, '孙七')"), {kCase});
             w.window->setCurrentTab(0);
             w.window->setCurrentTab(2);
             w.control<DataGrid>(QStringLiteral("DataGrid1"))->selectRow(0);
             w.control<QAbstractButton>(QStringLiteral("SSCommand55"))->click();
             w.control<QAbstractButton>(QStringLiteral("SSCommand54(2)"))->click();   // 伤残评定书回执
             w.control<QLineEdit>(QStringLiteral("Text46(9)"))->setText(QStringLiteral("见证人乙"));
         },
         [](CaseWindow &w) { return boxText(w, QStringLiteral("Text46(9)")); },
         holding(QStringLiteral("scpdhz"), QStringLiteral("见证人乙"), QStringLiteral("sgswryb")),
         QStringLiteral("见证人乙")},
        {3, QStringLiteral("送达回执"),
         [](CaseWindow &w) {
             inspectVehicle(w);
             w.control<QAbstractButton>(QStringLiteral("SSCommand71(0)"))->click();   // 鉴定回执
             w.control<QLineEdit>(QStringLiteral("Text46(11)"))->setText(QStringLiteral("回执备注"));
         },
         [](CaseWindow &w) { return boxText(w, QStringLiteral("Text46(11)")); },
         holding(QStringLiteral("cljdhz"), QStringLiteral("回执备注"), QStringLiteral("sgdsrb")),
         QStringLiteral("回执备注")},
        // The termination panel of tab 调解, for a party who refused.
        {7, QStringLiteral("调解终结信息"),
         [](CaseWindow &w) {
             w.env.db().execute(QStringLiteral("update sgdsrb set tytj='不'"));
             w.window->setCurrentTab(0);
             w.window->setCurrentTab(7);
             w.control<QAbstractButton>(QStringLiteral("SSCommand46(0)"))->click();   // 调解终结
             w.control<QLineEdit>(QStringLiteral("Text10(9)"))->setText(QStringLiteral("赔偿数额分歧过大"));
         },
         [](CaseWindow &w) { return boxText(w, QStringLiteral("Text10(9)")); },
         QStringLiteral("select bzszj from sgxxzb"), QStringLiteral("赔偿数额分歧过大")},
        {8, QStringLiteral("报告信息"),
         [](CaseWindow &w) {
             setStoredText(w.control(QStringLiteral("Text29")), QStringLiteral("经过第一行\r\n第二行"));
         },
         [](CaseWindow &w) { return boxText(w, QStringLiteral("Text29")); },
         QStringLiteral("select bzs29 from sgxxzb"), QStringLiteral("经过第一行\r\n第二行")},
    };
    return rows;
}

// A case as an officer leaves it after a day's work: every pick-list box of
// tabs 立案 and 记录 and of the party holds a phrase its list does not have,
// the party has a stored processing record, and the multi-line boxes hold
// texts of several lines (one with a tab stored long ago).
void fillWholeCase(tvtest::CaseEnv &env)
{
    const QString lines = QStringLiteral("第一行内容\r\n第二行\t内容");
    QStringList record;
    for (int i = 0; i < 18; ++i)
        record << QStringLiteral("记录%1").arg(i);
    record << QStringLiteral("赔偿款当场付清") << QStringLiteral("双方自愿和解") << lines;
    env.db().execute(
        QStringLiteral("update sgxxzb set saryj=?, jbr=?, jbfs=?, shr=?, lm=?, cbr=?, cbr2=?, lh=?, tbr=?,"
                       " anyou=?, sgdd=?, kcbz=?, bzs3=?, bzs=?, bzs1=?, bzs4=?, bzs2=?, sgtjjl=?, tjdd=?,"
                       " zctjr1=?, zctjr2=?, bzs24=?, bzs5=?, bzs6=?, bzs29=?, bzs28=?, bzs27=?"),
        {QStringLiteral("涉嫌交通肇事"), QStringLiteral("王警官"), QStringLiteral("电话报警"),
         QStringLiteral("赵审核"), QStringLiteral("东风路"), QStringLiteral("李承办"), QStringLiteral("周承办"),
         QStringLiteral("东风路口"), QStringLiteral("钱填表"), QStringLiteral("建议立案调查"),
         QStringLiteral("中牟县城关镇东风路与人民路交叉口以北五十米处路东侧人行道旁"),
         QStringLiteral("现场备注"), QStringLiteral("勘查说明"), lines, lines, lines, lines,
         QStringLiteral("$") + record.join(QLatin1Char('$')), QStringLiteral("大队调解室"),
         QStringLiteral("王调解员"), QStringLiteral("李调解员"), lines, lines, lines, lines, lines, lines});
    env.db().execute(
        QStringLiteral("update sgdsrb set mz=?, wh=?, zl=?, hwsh=?, zddw=?, dwdz=?, bcbz='1', bzs=?, tf=?,"
                       " thly=?, ty=?, thjl=?, xwr=?, jlr=?, xwdd=?"),
        {QStringLiteral("穿青人"), QStringLiteral("初中"), QStringLiteral("C1"), QStringLiteral("无货物"),
         QStringLiteral("中牟县运输公司"), QStringLiteral("河南省郑州市金水区文化路街道办事处建设路20号"),
         lines, QStringLiteral("道路交通安全法"), QStringLiteral("违反规定"), QStringLiteral("罚款二百元"),
         QStringLiteral("问：\t你叫什么名字？\r\n答：张三"), QStringLiteral("王询问"),
         QStringLiteral("李记录"), QStringLiteral("大队询问室")});
    env.db().execute(QStringLiteral("insert into sgswryb (sgbh, xm, xb, nl, wh, dwdz, csrq, shcd) values (?,?,?,?,?,?,?,?)"),
                     {kCase, QStringLiteral("孙七"), QStringLiteral("男"), QStringLiteral("30"), QStringLiteral("大学"),
                      QStringLiteral("中牟县城关镇东风路8号"), QStringLiteral("1996-05-20"), QStringLiteral("轻伤")});
}

bool takesTab(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() && !w->focusProxy();
}

// The controls of a tab page a Tab reaches, in the order it reaches them.
QList<QWidget *> tabStops(QWidget *page)
{
    QList<QWidget *> stops;
    for (QWidget *w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && takesTab(w) && !stops.contains(w))
            stops << w;
    return stops;
}

QString nameOf(const QWidget *w)
{
    if (!w)
        return QStringLiteral("<none>");
    for (const QWidget *named = w; named; named = named->parentWidget())
        if (!named->objectName().isEmpty() && !named->objectName().startsWith(QLatin1String("qt_")))
            return named->objectName();
    return QString::fromLatin1(w->metaObject()->className());
}

// Presses Tab from the first control of the page until its last control has
// the focus; empty when it got there, else where the focus stayed.
QString walkWithTab(QWidget *page)
{
    const QList<QWidget *> stops = tabStops(page);
    if (stops.size() < 2)
        return QStringLiteral("no controls to walk");
    stops.first()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QWidget *last = stops.last();
    QWidget *stuck = nullptr;
    int still = 0;
    for (int presses = 0; presses < stops.size() * 4 && !last->hasFocus(); ++presses) {
        QWidget *at = QApplication::focusWidget();
        if (!at || !page->isAncestorOf(at))
            return QStringLiteral("the focus left the page at %1").arg(nameOf(at));
        QTest::keyClick(at, Qt::Key_Tab);
        QApplication::processEvents();   // a box is checked once the focus has moved
        still = QApplication::focusWidget() == at ? still + 1 : 0;
        // A date box steps through its parts first.
        if (still >= 8) {
            stuck = at;
            break;
        }
    }
    if (last->hasFocus())
        return QString();
    return QStringLiteral("the focus stayed in %1, short of %2").arg(nameOf(stuck ? stuck : QApplication::focusWidget()), nameOf(last));
}

// What the walk opens on each tab before walking it, and the box a second
// walk types into.
struct WalkedTab {
    const char *label;
    int tab;
    const char *enter;   // a button pressed first, or empty
    const char *typed;
    const char *asks;    // the questions then, in order, "|" between them
};

const WalkedTab kWalkedTabs[] = {
    {"立案", 0, "", "Combo1(131)", "你输入的新条目要添加进汉字编码中吗？|请首先保存立案信息！"},
    {"人员", kPartiesTab, "", "Combo2(146)", "你输入的新条目要添加进汉字编码中吗？|人员信息尚未保存，是否保存？"},
    {"人员 处理", kPartiesTab, "SSCommand15", "Text3(0)", "处理信息尚未保存，是否保存？"},
    {"伤亡", 2, "", "Text34(0)", "伤亡信息尚未保存，是否保存？"},
    {"车辆", 3, "", "Text6(5)", "车辆信息尚未保存，是否保存？"},
    {"勘查", 4, "", "Text50", "勘查信息尚未保存，是否保存？"},
    {"审批", 5, "", "Text9", "审批信息尚未保存，是否保存？"},
    {"通案", 6, "", "Text21", "通案信息尚未保存，是否保存？"},
    {"调解", 7, "", "Text15", "调解信息尚未保存，是否保存？"},
    {"报告", 8, "", "Text24", "报告信息尚未保存，是否保存？"},
    {"记录", 9, "", "Combo9(190)", "你输入的新条目要添加进汉字编码中吗？|记录信息尚未保存，是否保存？"},
    {"谈话", kPartiesTab, "SSCommand63", "Text53", "谈话记录尚未保存，是否保存？"},
};

void openWalkedTab(CaseWindow &w, const WalkedTab &t)
{
    w.window->setCurrentTab(t.tab);
    if (t.tab == 3)
        inspectVehicle(w);
    if (*t.enter)
        w.control<QAbstractButton>(QString::fromLatin1(t.enter))->click();
    QApplication::processEvents();
}

// The page the walk goes through: the tab's page, where the current tab shows.
QWidget *walkedPage(CaseWindow &w)
{
    auto *tabs = w.control<QTabWidget>(QStringLiteral("SSTab1"));
    return tabs->currentWidget();
}

QString question(const TabTyping &row)
{
    return row.subject + QStringLiteral("尚未保存，是否保存？");
}

// A grid window's edit not yet saved: the catalogue of tab 记录 and the
// vehicle-type editor. The window opens on the stored rows; edit types into
// the first row's cell; add fills the boxes of a new row (stored by 新增).
struct GridTyping {
    QString subject;
    std::function<QWidget *()> open;
    int column;
    std::function<void(QWidget *)> fillNewRow;
    QString newRowCount;   // SQL: rows the new-row boxes added
    QString storedSql;     // SQL: the edited cell as stored
    QString typed;
    int numberColumn;       // a cell that takes a number in a range
    QString numberCaption;  // its column, as its refusal names it
};

DataGrid *gridOf(QWidget *w)
{
    return w->findChild<DataGrid *>(QStringLiteral("DataGrid1"));
}

void fillBox(QWidget *w, const char *name, const QString &text)
{
    w->findChild<QLineEdit *>(QString::fromLatin1(name))->setText(text);
}

const QList<GridTyping> &gridTypings()
{
    static const QList<GridTyping> rows{
        {QStringLiteral("卷宗目录"),
         [] {
             DbConnection().execute(QStringLiteral(
                 "INSERT INTO sgml (sgkg, kg, mc, yh) VALUES (?, 1, '询问笔录', '1-3')"), {kCase});
             CatalogueCaseNumber = kCase;
             return static_cast<QWidget *>(new Frmsgml);
         },
         2,
         [](QWidget *w) {
             fillBox(w, "Text1", QStringLiteral("2"));
             fillBox(w, "Text2", QStringLiteral("4"));
         },
         QStringLiteral("select count(*) from sgml where kg=2"),
         QStringLiteral("select mc from sgml where kg=1"), QStringLiteral("现场图"), 0, QStringLiteral("序号")},
        {QStringLiteral("车辆类型"), [] { return static_cast<QWidget *>(new Frmcllx); }, 1,
         [](QWidget *w) {
             fillBox(w, "Text1", QStringLiteral("97"));
             fillBox(w, "Text2", QStringLiteral("试验车"));
         },
         QStringLiteral("select count(*) from cllxb where dm='97'"),
         QStringLiteral("select cllx from cllxb where bz1>10 and bz1<=99 order by bz1 limit 1"),
         QStringLiteral("改名车型"), 0, QStringLiteral("代码")},
    };
    return rows;
}

// 退出 from the main window's menu, answering what it asks: the questions
// asked, or the answerer's failure when nothing or more came.
QStringList askedOnExit(frmMain *main, QMessageBox::StandardButton answer)
{
    MessageBoxAnswerer a;
    a.answer(answer);
    main->menuItem(QStringLiteral("mnuFileExit"))->trigger();
    if (!a.allAnswered())
        return {a.failure()};
    return a.texts();
}

QPushButton *buttonOf(QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(QString::fromLatin1(name));
}

void showActive(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Types text into a grid cell as the officer does: the cell chosen, the keys
// typed, no Enter; the cell's editor stays open with the text.
void typeIntoCell(DataGrid *grid, int row, int column, const QString &text)
{
    grid->setFocus();
    grid->setCurrentIndex(grid->gridModel()->index(row, column));
    tvtest::typeIntoFocus(text);
    QVERIFY(grid->isAncestorOf(QApplication::focusWidget()));
}

// A grid window's 新增 or a way of closing it, from the keyboard where the
// officer can: the keys go to the focus, the cell's editor, which keeps it.
void pressRoute(QWidget *w, const QString &route)
{
    if (route == QStringLiteral("新增"))
        tvtest::keyIntoFocus(Qt::Key_Z, Qt::AltModifier);
    else if (route == QStringLiteral("关闭"))
        buttonOf(w, "SSCommand2")->click();
    else if (route == QStringLiteral("Alt+C"))
        tvtest::keyIntoFocus(Qt::Key_C, Qt::AltModifier);
    else if (route == QStringLiteral("Esc"))
        tvtest::keyIntoFocus(Qt::Key_Escape);
    else
        w->close();
}

// A grid window open for a test with what it needs; the window goes first.
struct OpenGridWindow {
    std::unique_ptr<tvtest::CaseEnv> env;
    std::unique_ptr<CaseWindow> caseWindow;
    std::unique_ptr<QWidget> window;
    bool ownFolder = false;   // the window keeps its grid layout in the program folder

    ~OpenGridWindow()
    {
        window.reset();
        if (ownFolder)
            setProgramFolder(QString());
    }
    QWidget *widget() const { return window ? window.get() : caseWindow->window.get(); }
};

// One grid window's cell typed and Enter pressed, then the next cell typed.
// A row of -1 is the grid's new-row line; the next cell is on the row the
// typing left (a row added there).
struct EnterInAGrid {
    const char *name;
    std::function<void(OpenGridWindow &)> open;
    int row, column;
    QString typed, shown;
    int nextRow, nextColumn;
    QString next, nextShown;
};

template <class W>
std::function<void(OpenGridWindow &)> opening(bool ownFolder = false)
{
    return [ownFolder](OpenGridWindow &o) {
        o.env = std::make_unique<tvtest::CaseEnv>();
        o.ownFolder = ownFolder;
        if (ownFolder)
            setProgramFolder(o.env->dir.path());
        o.window = std::make_unique<W>();
    };
}

void openCasualties(OpenGridWindow &o)
{
    o.caseWindow = std::make_unique<CaseWindow>([](tvtest::CaseEnv &env) {
        env.db().execute(QStringLiteral("INSERT INTO sgswryb (sgbh, xm, xb, shcd) VALUES (?, '甲', '女', '轻伤')"),
                         {kCase});
    });
    o.caseWindow->window->setCurrentTab(2);
}

void openUserEditor(OpenGridWindow &o)
{
    o.env = std::make_unique<tvtest::CaseEnv>();
    DbConnection().execute(QStringLiteral("INSERT INTO password (iikg, name, sgroup) VALUES ('001', '李警官', 1)"));
    o.window = std::make_unique<FrmNewpass1>();
}

void openCatalogue(OpenGridWindow &o)
{
    o.env = std::make_unique<tvtest::CaseEnv>();
    DbConnection().execute(QStringLiteral("INSERT INTO sgml (sgkg, kg, mc, yh) VALUES (?, 1, '询问笔录', '1-3')"),
                           {kCase});
    CatalogueCaseNumber = kCase;
    o.window = std::make_unique<Frmsgml>();
}

const QList<EnterInAGrid> &entersInGrids()
{
    static const QList<EnterInAGrid> rows{
        {"用户编辑, new-row line", openUserEditor, -1, 0, QStringLiteral("7"), QStringLiteral("7"), -1, 1,
         QStringLiteral("张三"), QStringLiteral("张三")},
        {"事故车型代码编辑, new-row line", opening<Frmcllx>(), -1, 0, QStringLiteral("97"), QStringLiteral("97"), -1, 1,
         QStringLiteral("试验车"), QStringLiteral("试验车")},
        {"事故车型代码编辑, a row's last cell", opening<Frmcllx>(), 0, 1, QStringLiteral("改名车型"),
         QStringLiteral("改名车型"), 1, 0, QStringLiteral("98"), QStringLiteral("98")},
        {"伤亡, a stored row", openCasualties, 0, 0, QStringLiteral("钱七"), QStringLiteral("钱七"), 0, 1,
         QStringLiteral("1"), QStringLiteral("男")},
        {"伤亡, new-row line", openCasualties, -1, 0, QStringLiteral("王五"), QStringLiteral("王五"), -1, 1,
         QStringLiteral("0"), QStringLiteral("女")},
        {"卷宗目录", openCatalogue, 0, 4, QStringLiteral("5-6"), QStringLiteral("5-6"), 0, 5, QStringLiteral("附件"), QStringLiteral("附件")},
        {"事故主要原因编辑", opening<FrmWaxylk3>(true), 0, 2, QStringLiteral("安全法"), QStringLiteral("安全法"), 0, 3,
         QStringLiteral("5"), QStringLiteral("5")},
        {"打印边距设置", opening<Frmdycs>(), 0, 1, QStringLiteral("20"), QStringLiteral("20"), 0, 2,
         QStringLiteral("30"), QStringLiteral("30")},
    };
    return rows;
}

// A command run with a grid cell still open in its editor, and where the
// command puts what the cell holds.
struct CommandOverAnOpenCell {
    const char *name;
    std::function<void(OpenGridWindow &)> open;
    int column;   // on the first row
    QString typed;
    std::function<void(QWidget *)> command;
    QString storedSql;
};

std::function<void(QWidget *)> clicking(const char *button)
{
    return [button](QWidget *w) { buttonOf(w, button)->click(); };
}

std::function<void(QWidget *)> pressing(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return [key, modifiers](QWidget *) {
        tvtest::keyIntoFocus(key, modifiers);
        // A button's access key presses it a moment later.
        QTest::qWait(300);
    };
}

const QList<CommandOverAnOpenCell> &commandsOverAnOpenCell()
{
    static const QList<CommandOverAnOpenCell> rows{
        {"用户编辑 保存", openUserEditor, 1, QStringLiteral("李四"), clicking("SSCommand2"),
         QStringLiteral("select name from password")},
        // 关闭 keeps the edits pending, unasked, and the next opening sends them.
        {"用户编辑 关闭, opened again", openUserEditor, 1, QStringLiteral("李四"),
         [](QWidget *w) {
             buttonOf(w, "SSCommand1")->click();
             QVERIFY(!w->isVisible());
             QCOMPARE(DbConnection().scalar(QStringLiteral("select name from password")).toString(),
                      QStringLiteral("李警官"));
             w->show();
         },
         QStringLiteral("select name from password")},
        {"事故车型代码编辑 Alt+S", opening<Frmcllx>(), 1, QStringLiteral("改名车型"), pressing(Qt::Key_S, Qt::AltModifier),
         QStringLiteral("select cllx from cllxb where bz1>10 and bz1<=99 order by bz1 limit 1")},
        {"卷宗目录 Alt+S", openCatalogue, 2, QStringLiteral("现场图"), pressing(Qt::Key_S, Qt::AltModifier),
         QStringLiteral("select mc from sgml where kg=1")},
        {"事故主要原因编辑 保存", opening<FrmWaxylk3>(true), 0, QStringLiteral("改写原因"), clicking("SSCommand2"),
         QStringLiteral("select txt from sgyy order by id limit 1")},
        {"事故主要原因编辑 F12", opening<FrmWaxylk3>(true), 0, QStringLiteral("改写原因"), pressing(Qt::Key_F12),
         QStringLiteral("select txt from sgyy order by id limit 1")},
        {"伤亡 保存人员信息", openCasualties, 0, QStringLiteral("钱七"), clicking("SSCommand52"),
         QStringLiteral("select xm from sgswryb")},
    };
    return rows;
}

} // namespace

class UnsavedEditsTest : public QObject {
    Q_OBJECT
private slots:
    void leavingATab_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("answer");
        for (int i = 0; i < tabTypings().size(); ++i) {
            const QByteArray tab = tabTypings().at(i).subject.toUtf8() + ' ' + QByteArray::number(i);
            QTest::newRow((tab + " 是").constData()) << i << int(QMessageBox::Yes);
            QTest::newRow((tab + " 否").constData()) << i << int(QMessageBox::No);
            QTest::newRow((tab + " 取消").constData()) << i << int(QMessageBox::Cancel);
        }
    }
    // Another tab chosen with typing not saved: 是 stores it and goes on,
    // 否 drops it and goes on, 取消 stays on the tab with the typing.
    void leavingATab()
    {
        QFETCH(int, row);
        QFETCH(int, answer);
        const TabTyping &t = tabTypings().at(row);
        CaseWindow w;
        w.window->setCurrentTab(t.tab);
        t.type(w);
        MessageBoxAnswerer a;
        a.answer(QMessageBox::StandardButton(answer));
        w.window->setCurrentTab(0);
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.texts(), QStringList{question(t)});
        QCOMPARE(a.last().icon, QMessageBox::Question);
        QCOMPARE(a.last().buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        const QString stored = w.env.text(t.storedSql);
        switch (answer) {
        case QMessageBox::Yes:
            QCOMPARE(stored, t.typed);
            QCOMPARE(w.window->currentTab(), 0);
            break;
        case QMessageBox::No:
            QVERIFY(stored != t.typed);
            QCOMPARE(w.window->currentTab(), 0);
            w.window->setCurrentTab(t.tab);
            QVERIFY(t.shown(w) != t.typed);
            break;
        default:
            QVERIFY(stored != t.typed);
            QCOMPARE(w.window->currentTab(), t.tab);
            QCOMPARE(t.shown(w), t.typed);
            break;
        }
        // Nothing is left to ask about.
        MessageBoxAnswerer none;
        if (answer == QMessageBox::Cancel)
            none.answer(QMessageBox::No);
        QVERIFY(w.window->close());
        QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
    }

    void closingTheWindow_data() { leavingATab_data(); }
    // Closing the window (as 退出 does) asks the same question.
    void closingTheWindow()
    {
        QFETCH(int, row);
        QFETCH(int, answer);
        const TabTyping &t = tabTypings().at(row);
        CaseWindow w;
        w.window->setCurrentTab(t.tab);
        t.type(w);
        MessageBoxAnswerer a;
        a.answer(QMessageBox::StandardButton(answer));
        const bool closed = w.window->close();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.texts(), QStringList{question(t)});
        const QString stored = w.env.text(t.storedSql);
        QCOMPARE(closed, answer != QMessageBox::Cancel);
        QCOMPARE(stored == t.typed, answer == QMessageBox::Yes);
        if (answer == QMessageBox::Cancel) {
            QCOMPARE(w.window->currentTab(), t.tab);
            QCOMPARE(t.shown(w), t.typed);
        }
    }

    // A save refused by its own checks keeps the officer on the tab with the
    // typing, whichever way the tab was being left.
    void refusedSaveStays()
    {
        CaseWindow w;
        w.window->setCurrentTab(kPartiesTab);
        w.control<QAbstractButton>(QStringLiteral("SSCommand6"))->click();
        w.control<QLineEdit>(QStringLiteral("Text2(0)"))->setText(QStringLiteral("李四"));
        MessageBoxAnswerer a;
        a.answer(QMessageBox::Yes);
        a.answer(QMessageBox::Ok);   // the travel mode is missing
        w.window->setCurrentTab(3);
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(w.window->currentTab(), kPartiesTab);
        QCOMPARE(w.control<QLineEdit>(QStringLiteral("Text2(0)"))->text(), QStringLiteral("李四"));
        a.answer(QMessageBox::Yes);
        a.answer(QMessageBox::Ok);
        QVERIFY(!w.window->close());
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(w.env.count(QStringLiteral("select count(*) from sgdsrb")), 1);
    }

    // 保存 refused by its own checks, then the window closed and the typing
    // dropped with 否: the party shown before comes back, nothing is stored,
    // and the window goes on working.
    void refusedSaveThenDiscarded()
    {
        CaseWindow w;
        w.window->setCurrentTab(kPartiesTab);
        w.control<QAbstractButton>(QStringLiteral("SSCommand6"))->click();
        w.control<QLineEdit>(QStringLiteral("Text2(0)"))->setText(QStringLiteral("李四"));
        w.control<QLineEdit>(QStringLiteral("Text2(3)"))->setText(QStringLiteral("30"));
        MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);   // the travel mode is missing
        w.control<QAbstractButton>(QStringLiteral("SSCommand7"))->click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        a.answer(QMessageBox::No);
        QVERIFY(w.window->close());
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(w.env.text(QStringLiteral("select group_concat(xm) from sgdsrb")), QStringLiteral("张三"));
        QCOMPARE(w.control<QLineEdit>(QStringLiteral("Text2(0)"))->text(), QStringLiteral("张三"));
    }

    // Shown values that were not touched, and 新增 on a tab without any
    // typing, ask nothing.
    void nothingTypedAsksNothing()
    {
        CaseWindow w;
        w.window->setCurrentTab(kPartiesTab);
        w.control<QAbstractButton>(QStringLiteral("SSCommand6"))->click();
        for (int tab : {4, 8, 3, 0}) {
            MessageBoxAnswerer none;
            w.window->setCurrentTab(tab);
            QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
            QCOMPARE(w.window->currentTab(), tab);
        }
        w.window->SSCommand3_Click();   // 新增: a blank new case
        MessageBoxAnswerer none;
        w.window->SSCommand1_Click();
        QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
        QVERIFY(!w.window->isVisible());
    }

    // The panels filled and shown without typing ask nothing: the receipt
    // panel (its own 退出, leaving, closing), the termination panel, and
    // report page 2's share and officers, which are printed, never stored.
    void panelsWithoutTypingAskNothing()
    {
        CaseWindow w;
        w.env.db().execute(QStringLiteral("update sgdsrb set tytj='不'"));
        MessageBoxAnswerer none;
        w.window->setCurrentTab(kPartiesTab);
        w.control<QAbstractButton>(QStringLiteral("SSCommand65"))->click();
        w.control<QAbstractButton>(QStringLiteral("SSCommand77"))->click();   // 退出 of the panel
        w.control<QAbstractButton>(QStringLiteral("SSCommand65"))->click();
        w.window->setCurrentTab(3);
        inspectVehicle(w);
        w.control<QAbstractButton>(QStringLiteral("SSCommand71(3)"))->click();
        w.window->setCurrentTab(7);
        w.control<QAbstractButton>(QStringLiteral("SSCommand46(0)"))->click();
        w.control<QAbstractButton>(QStringLiteral("SSCommand46(0)"))->click();   // 转调解书
        w.control<QAbstractButton>(QStringLiteral("SSCommand46(0)"))->click();
        w.window->setCurrentTab(8);
        w.control<QAbstractButton>(QStringLiteral("SSCommand41"))->click();
        for (const char *box : {"Text30", "Text31", "Text32"})
            w.control<QLineEdit>(QString::fromLatin1(box))->setText(QStringLiteral("打印用"));
        w.window->setCurrentTab(0);
        QCOMPARE(w.window->currentTab(), 0);
        w.window->setCurrentTab(kPartiesTab);
        w.control<QAbstractButton>(QStringLiteral("SSCommand65"))->click();
        QVERIFY(w.window->close());
        QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
    }

    // The receipt panel's own 退出 and an opener that would fill the panel
    // afresh ask about its typing: 取消 keeps it, 否 drops it, 是 stores it.
    void receiptPanelAsksBeforeItsTypingGoes()
    {
        CaseWindow w;
        w.window->setCurrentTab(kPartiesTab);
        auto *panel = w.control(QStringLiteral("SSFrame18"));
        auto *proxy = w.control<QLineEdit>(QStringLiteral("Text46(5)"));
        w.control<QAbstractButton>(QStringLiteral("SSCommand65"))->click();
        proxy->setText(QStringLiteral("代收人甲"));
        const QString question = QStringLiteral("送达回执尚未保存，是否保存？");
        QCOMPARE(askedOnClick(w, QStringLiteral("SSCommand77"), QMessageBox::Cancel), QStringList{question});
        QVERIFY(!isPanelHidden(panel));
        QCOMPARE(proxy->text(), QStringLiteral("代收人甲"));
        QCOMPARE(askedOnClick(w, QStringLiteral("SSCommand65"), QMessageBox::No), QStringList{question});
        QVERIFY(!isPanelHidden(panel));
        QCOMPARE(proxy->text(), QString());
        proxy->setText(QStringLiteral("代收人丙"));
        QCOMPARE(askedOnClick(w, QStringLiteral("SSCommand77"), QMessageBox::Yes), QStringList{question});
        QVERIFY(isPanelHidden(panel));
        QCOMPARE(w.env.text(holding(QStringLiteral("scpdhz"), QStringLiteral("代收人丙"), QStringLiteral("sgdsrb"))),
                 QStringLiteral("代收人丙"));
        // 附加 makes a receipt that is printed, never stored: nothing to ask.
        MessageBoxAnswerer none;
        w.control<QAbstractButton>(QStringLiteral("SSCommand65"))->click();
        w.control<QAbstractButton>(QStringLiteral("SSCommand10"))->click();
        proxy->setText(QStringLiteral("另一受送达人"));
        w.control<QAbstractButton>(QStringLiteral("SSCommand77"))->click();
        QVERIFY(w.window->close());
        QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
    }

    // 新增 of tab 人员 shows another party: the receipt panel's typing for
    // the party shown is asked about first. 取消 stays with the party and the
    // typing, 是 stores it in that party's row before the new one is begun.
    void receiptTypingAskedBeforeANewParty()
    {
        CaseWindow w;
        w.window->setCurrentTab(kPartiesTab);
        auto *panel = w.control(QStringLiteral("SSFrame18"));
        auto *proxy = w.control<QLineEdit>(QStringLiteral("Text46(5)"));
        auto *name = w.control<QLineEdit>(QStringLiteral("Text2(0)"));
        const QString question = QStringLiteral("送达回执尚未保存，是否保存？");
        w.control<QAbstractButton>(QStringLiteral("SSCommand65"))->click();
        proxy->setText(QStringLiteral("代收人丁"));
        QCOMPARE(askedOnClick(w, QStringLiteral("SSCommand6"), QMessageBox::Cancel), QStringList{question});
        QVERIFY(!isPanelHidden(panel));
        QCOMPARE(proxy->text(), QStringLiteral("代收人丁"));
        QCOMPARE(name->text(), QStringLiteral("张三"));
        QCOMPARE(askedOnClick(w, QStringLiteral("SSCommand6"), QMessageBox::Yes), QStringList{question});
        QVERIFY(isPanelHidden(panel));
        QCOMPARE(name->text(), QString());
        QCOMPARE(w.env.text(QStringLiteral("select xm from sgdsrb where scpdhz like ?"), {QStringLiteral("%代收人丁%")}),
                 QStringLiteral("张三"));
    }

    // The party commands of tab 人员 that hide the receipt panel while the
    // party stays (调解汇总, 打印调解方案, 讯问询问笔录) settle its typing
    // first: 是 stores it into the party it was opened for, 否 drops it,
    // 取消 keeps the panel, its typing and the tab, and the command does not
    // go on (no print question, no summary, no 谈话). Untyped, the panel
    // hides without a word and the command goes on.
    void partyCommandsSettleTheReceipt_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<int>("answer");
        for (const char *command : {"SSCommand50", "SSCommand56", "SSCommand63"}) {
            QTest::addRow("%s untyped", command) << QString::fromLatin1(command) << false << int(QMessageBox::NoButton);
            QTest::addRow("%s typed 是", command) << QString::fromLatin1(command) << true << int(QMessageBox::Yes);
            QTest::addRow("%s typed 否", command) << QString::fromLatin1(command) << true << int(QMessageBox::No);
            QTest::addRow("%s typed 取消", command) << QString::fromLatin1(command) << true << int(QMessageBox::Cancel);
        }
    }
    void partyCommandsSettleTheReceipt()
    {
        QFETCH(QString, command);
        QFETCH(bool, typed);
        QFETCH(int, answer);
        CaseWindow w([](tvtest::CaseEnv &env) { env.addParty(kCase, QStringLiteral("赵某"), 2); });
        w.window->show();
        w.window->setCurrentTab(kPartiesTab);
        auto *panel = w.control(QStringLiteral("SSFrame18"));
        auto *proxy = w.control<QLineEdit>(QStringLiteral("Text46(5)"));
        auto *summary = w.control<QAbstractButton>(QStringLiteral("SSCommand50"));
        w.control<QAbstractButton>(QStringLiteral("SSCommand73(0)"))->click();   // 认定书回执
        QCOMPARE(boxText(w, QStringLiteral("Text46(4)")), QStringLiteral("张三"));
        if (typed)
            proxy->setText(QStringLiteral("代收人甲"));

        const QString receiptQuestion = QStringLiteral("送达回执尚未保存，是否保存？");
        const bool stayed = answer == QMessageBox::Cancel;
        const bool printAsked = command == QStringLiteral("SSCommand56") && !stayed;
        QStringList asked;
        MessageBoxAnswerer a;
        if (typed) {
            a.answer(QMessageBox::StandardButton(answer));
            asked << receiptQuestion;
        }
        if (printAsked) {
            a.answer(QMessageBox::No);   // the print declined
            asked << kConfirmPrintQuestion;
        }
        w.control<QAbstractButton>(command)->click();
        QApplication::processEvents();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.texts(), asked);

        QCOMPARE(isPanelHidden(panel), !stayed);
        const bool wentOn = !stayed;
        if (command == QStringLiteral("SSCommand50"))
            QCOMPARE(summary->text(), wentOn ? QStringLiteral("个人费用") : QStringLiteral("调解汇总"));
        QCOMPARE(w.window->currentTab(), command == QStringLiteral("SSCommand63") && wentOn ? 10 : kPartiesTab);
        const auto storedFor = [&](const QString &name) {
            return w.env.text(QStringLiteral("select zrrdhz from sgdsrb where xm=?"), {name});
        };
        if (answer == QMessageBox::Yes)
            QVERIFY(storedFor(QStringLiteral("张三")).contains(QStringLiteral("$张三$代收人甲$")));
        else
            QCOMPARE(storedFor(QStringLiteral("张三")), QStringLiteral("<null>"));
        QCOMPARE(storedFor(QStringLiteral("赵某")), QStringLiteral("<null>"));

        if (stayed) {
            QCOMPARE(proxy->text(), QStringLiteral("代收人甲"));
            return;
        }
        // Back on the party, the receipt opened again shows what was stored.
        MessageBoxAnswerer none;
        w.window->setCurrentTab(kPartiesTab);
        if (summary->text() != QStringLiteral("调解汇总"))
            summary->click();
        w.control<QAbstractButton>(QStringLiteral("SSCommand73(0)"))->click();
        QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
        QCOMPARE(proxy->text(), answer == QMessageBox::Yes ? QStringLiteral("代收人甲") : QString());
    }

    // A receipt panel belongs to the casualty or vehicle it was opened for.
    // Another one shown on its tab (a click or a key in the grid, 编辑调解方案
    // on another row, 鉴定 of another vehicle) settles it: asked when typed
    // (是 stores it for its own person, 否 drops it, 取消 stays with the
    // panel, its typing and the person shown), else hidden. A 保存 after
    // that stores into its own person's row, never into the other's,
    // whether the other holds a receipt or not.
    void receiptStaysWithItsPerson_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("move");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("theirs");
        QTest::addColumn<int>("answer");
        const struct {
            int tab;
            const char *opener;
            const char *column;
            const char *move;
        } routes[] = {
            {2, "SSCommand54(2)", "scpdhz", "grid click"},      // 伤残评定书回执
            {2, "SSCommand73(3)", "tjshz", "grid key"},         // 调解书回执
            {2, "SSCommand54(2)", "scpdhz", "编辑调解方案"},
            {3, "SSCommand71(0)", "cljdhz", "鉴定"},            // 鉴定回执
        };
        const struct {
            const char *name;
            bool typed;
            bool theirs;
            QMessageBox::StandardButton answer;
        } cases[] = {
            {"untyped", false, false, QMessageBox::NoButton},
            {"untyped, theirs stored", false, true, QMessageBox::NoButton},
            {"typed 是", true, false, QMessageBox::Yes},
            {"typed 是, theirs stored", true, true, QMessageBox::Yes},
            {"typed 否, theirs stored", true, true, QMessageBox::No},
            {"typed 取消, theirs stored", true, true, QMessageBox::Cancel},
        };
        for (const auto &r : routes)
            for (const auto &c : cases)
                QTest::addRow("%s %s, %s", r.opener, r.move, c.name)
                    << r.tab << QString::fromLatin1(r.opener) << QString::fromLatin1(r.column)
                    << QString::fromUtf8(r.move) << c.typed << c.theirs << int(c.answer);
    }
    void receiptStaysWithItsPerson()
    {
        QFETCH(int, tab);
        QFETCH(QString, opener);
        QFETCH(QString, column);
        QFETCH(QString, move);
        QFETCH(bool, typed);
        QFETCH(bool, theirs);
        QFETCH(int, answer);
        CaseWindow w;
        w.env.addParty(kCase, QStringLiteral("赵某"), 2);
        w.env.db().execute(QStringLiteral("INSERT INTO sgswryb (sgbh, xm) VALUES (?, '钱七'), (?, '孙八')"),
                           {kCase, kCase});
        const QString table = tab == 2 ? QStringLiteral("sgswryb") : QStringLiteral("sgdsrb");
        const QString mine = tab == 2 ? QStringLiteral("钱七") : QStringLiteral("张三");
        const QString other = tab == 2 ? QStringLiteral("孙八") : QStringLiteral("赵某");
        const QString theirText = QString(13, u'$') + QStringLiteral("$他人回执9999");
        if (theirs)
            w.env.db().execute(QStringLiteral("update %1 set %2=? where xm=?").arg(table, column), {theirText, other});
        const auto storedFor = [&](const QString &name) {
            return w.env.text(QStringLiteral("select %1 from %2 where xm=?").arg(column, table), {name});
        };
        w.window->show();
        auto *grid = w.control<DataGrid>(QStringLiteral("DataGrid1"));
        auto *vehicles = w.control<QComboBox>(QStringLiteral("Combo4"));
        if (tab == 2) {
            w.window->setCurrentTab(2);
            grid->selectRow(0);
            w.control<QAbstractButton>(QStringLiteral("SSCommand55"))->click();   // 编辑调解方案
        } else {
            w.window->setCurrentTab(3);
            inspectVehicle(w);
        }
        w.control<QAbstractButton>(opener)->click();
        QApplication::processEvents();
        auto *panel = w.control(QStringLiteral("SSFrame18"));
        auto *proxy = w.control<QLineEdit>(QStringLiteral("Text46(5)"));
        QCOMPARE(boxText(w, QStringLiteral("Text46(4)")), mine);
        if (typed)
            proxy->setText(QStringLiteral("代收人甲"));

        MessageBoxAnswerer a;
        if (typed)
            a.answer(QMessageBox::StandardButton(answer));
        if (move == QStringLiteral("grid click")) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(1, 0)).center());
        } else if (move == QStringLiteral("grid key")) {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Down);
        } else if (move == QStringLiteral("编辑调解方案")) {
            grid->selectionModel()->select(grid->model()->index(1, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            w.control<QAbstractButton>(QStringLiteral("SSCommand55"))->click();
        } else {
            vehicles->setCurrentIndex(1);
            w.control<QAbstractButton>(QStringLiteral("SSCommand18"))->click();   // 鉴定
        }
        QApplication::processEvents();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.texts(), typed ? QStringList{QStringLiteral("送达回执尚未保存，是否保存？")} : QStringList{});
        const bool stayed = answer == QMessageBox::Cancel;
        QCOMPARE(isPanelHidden(panel), !stayed);
        if (stayed) {
            // The panel, its typing and the person it belongs to stay shown.
            QCOMPARE(proxy->text(), QStringLiteral("代收人甲"));
            if (tab == 2) {
                QCOMPARE(w.window->state().GridRecordset.value(QStringLiteral("xm")).toString(), mine);
                QCOMPARE(grid->currentIndex().row(), 0);
            } else {
                QCOMPARE(boxText(w, QStringLiteral("Text6(11)")), mine);
                QCOMPARE(vehicles->currentIndex(), 0);
            }
        }
        if (answer == QMessageBox::Yes)
            QVERIFY(storedFor(mine).contains(QStringLiteral("$代收人甲$")));
        else
            QCOMPARE(storedFor(mine), QStringLiteral("<null>"));

        MessageBoxAnswerer none;
        w.control<QAbstractButton>(QStringLiteral("SSCommand75"))->click();   // 保存
        QApplication::processEvents();
        QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
        QCOMPARE(storedFor(other), theirs ? theirText : QStringLiteral("<null>"));
        QVERIFY(storedFor(mine).contains(QStringLiteral("$") + mine + QStringLiteral("$")));
        QCOMPARE(storedFor(mine).contains(QStringLiteral("$代收人甲$")), typed && answer != QMessageBox::No);
    }

    // A receipt saved meanwhile by another officer refuses 保存 and says
    // what is stored now; the typing then dropped with 否 gives way to that
    // receipt, so the panel shows it and a later 保存 keeps it.
    void droppedTypingAfterAStaleSaveShowsTheStoredReceipt()
    {
        CaseWindow w;
        w.env.db().execute(QStringLiteral("INSERT INTO sgswryb (sgbh, xm) VALUES (?, '钱七')"), {kCase});
        w.window->show();
        w.window->setCurrentTab(2);
        auto *grid = w.control<DataGrid>(QStringLiteral("DataGrid1"));
        grid->selectRow(0);
        w.control<QAbstractButton>(QStringLiteral("SSCommand55"))->click();      // 编辑调解方案
        w.control<QAbstractButton>(QStringLiteral("SSCommand54(2)"))->click();   // 伤残评定书回执
        QApplication::processEvents();
        auto *panel = w.control(QStringLiteral("SSFrame18"));
        auto *proxy = w.control<QLineEdit>(QStringLiteral("Text46(5)"));
        QCOMPARE(boxText(w, QStringLiteral("Text46(4)")), QStringLiteral("钱七"));
        proxy->setText(QStringLiteral("本人代收"));
        QStringList theirs(14);
        theirs[4] = QStringLiteral("钱七");
        theirs[5] = QStringLiteral("同事代收");
        theirs[13] = QStringLiteral("2001");
        const QString theirText = u'$' + theirs.join(u'$');
        w.env.db().execute(QStringLiteral("update sgswryb set scpdhz=? where xm='钱七'"), {theirText});

        MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        w.control<QAbstractButton>(QStringLiteral("SSCommand75"))->click();   // 保存, refused
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QVERIFY2(a.last().text.contains(QStringLiteral("同事代收")), qPrintable(a.last().text));
        QCOMPARE(proxy->text(), QStringLiteral("本人代收"));
        // 保存人员信息 asks about the panel first.
        a.answer(QMessageBox::No);
        w.control<QAbstractButton>(QStringLiteral("SSCommand52"))->click();
        QApplication::processEvents();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.last().text, QStringLiteral("送达回执尚未保存，是否保存？"));
        QVERIFY(!isPanelHidden(panel));
        QCOMPARE(proxy->text(), QStringLiteral("同事代收"));

        MessageBoxAnswerer none;
        w.control<QAbstractButton>(QStringLiteral("SSCommand75"))->click();
        QApplication::processEvents();
        QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
        QCOMPARE(w.env.text(QStringLiteral("select scpdhz from sgswryb where xm='钱七'")), theirText);
    }

    // The casualty receipts of tab 伤亡 open for the casualty 编辑调解方案
    // chose, with the grid moved back to that casualty's row, even when
    // the grid was moved to another row meanwhile.
    void casualtyReceiptOpensOnTheChosenCasualty()
    {
        CaseWindow w;
        w.env.db().execute(QStringLiteral("INSERT INTO sgswryb (sgbh, xm) VALUES (?, '钱七'), (?, '孙八')"),
                           {kCase, kCase});
        w.window->show();
        w.window->setCurrentTab(2);
        auto *grid = w.control<DataGrid>(QStringLiteral("DataGrid1"));
        grid->selectRow(0);
        w.control<QAbstractButton>(QStringLiteral("SSCommand55"))->click();   // 编辑调解方案 for 钱七
        for (const char *opener : {"SSCommand54(2)", "SSCommand73(3)"}) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(1, 0)).center());
            QApplication::processEvents();
            MessageBoxAnswerer none;
            w.control<QAbstractButton>(QString::fromLatin1(opener))->click();
            w.control<QLineEdit>(QStringLiteral("Text46(5)"))->setText(QStringLiteral("代收人乙"));
            w.control<QAbstractButton>(QStringLiteral("SSCommand75"))->click();
            QApplication::processEvents();
            QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
            QCOMPARE(w.window->state().GridRecordset.value(QStringLiteral("xm")).toString(), QStringLiteral("钱七"));
            QCOMPARE(grid->currentIndex().row(), 0);
        }
        for (const char *column : {"scpdhz", "tjshz"}) {
            QVERIFY(w.env.text(QStringLiteral("select %1 from sgswryb where xm='钱七'").arg(QLatin1String(column)))
                        .contains(QStringLiteral("$钱七$代收人乙$")));
            QCOMPARE(w.env.text(QStringLiteral("select %1 from sgswryb where xm='孙八'").arg(QLatin1String(column))),
                     QStringLiteral("<null>"));
        }
    }

    // A party being entered (新增) has no row yet: its receipts open empty
    // with 保存 off, so nothing is stored on the party shown before it.
    void newPartyHasNoReceiptRowYet()
    {
        CaseWindow w;
        w.window->setCurrentTab(kPartiesTab);
        w.control<QAbstractButton>(QStringLiteral("SSCommand6"))->click();   // 新增
        w.control<QLineEdit>(QStringLiteral("Text2(0)"))->setText(QStringLiteral("李四"));
        w.control<QComboBox>(QStringLiteral("Combo10"))->setEditText(QStringLiteral("第一条"));
        for (const char *opener : {"SSCommand65", "SSCommand72", "SSCommand73(0)", "SSCommand73(4)"}) {
            MessageBoxAnswerer none;
            w.control<QAbstractButton>(QString::fromLatin1(opener))->click();
            w.control<QLineEdit>(QStringLiteral("Text46(5)"))->setText(QStringLiteral("代收人甲"));
            w.control<QAbstractButton>(QStringLiteral("SSCommand75"))->click();
            QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
            QVERIFY2(!w.control<QAbstractButton>(QStringLiteral("SSCommand75"))->isEnabled(), opener);
        }
        QCOMPARE(w.env.count(QStringLiteral("select count(*) from sgdsrb where coalesce(jdshz,scpdhz,zrrdhz,tjshz) is not null")), 0);
    }

    // Tab through a pick-list box of tab 人员 with nothing typed: the stored
    // phrase stays as it was, so no edit is pending (新增 stays) and leaving
    // the tab asks nothing. A stored phrase that is not in the list is not
    // offered for adding either. The last row walks the whole tab with Tab.
    void tabThroughPickListAsksNothing_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("start");   // where the cursor is before the first Tab
        QTest::addColumn<int>("tabs");
        QTest::newRow("民族 汉族") << "mz" << "汉族" << "Combo2(146)" << "Combo2(146)" << 1;
        QTest::newRow("文化 初中") << "wh" << "初中" << "Combo2(130)" << "Combo2(130)" << 1;
        QTest::newRow("证类 C1") << "zl" << "C1" << "Combo2(147)" << "Combo2(147)" << 1;
        QTest::newRow("民族 not listed") << "mz" << "穿青人" << "Combo2(146)" << "Combo2(146)" << 1;
        QTest::newRow("the whole tab") << "mz" << "汉族" << "Combo2(146)" << "Text2(0)" << 120;
    }
    void tabThroughPickListAsksNothing()
    {
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, box);
        QFETCH(QString, start);
        QFETCH(int, tabs);
        CaseWindow w;
        w.env.db().execute(QStringLiteral("update sgdsrb set %1=?").arg(column), {stored});
        w.window->show();
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        w.window->setCurrentTab(kPartiesTab);
        QCOMPARE(w.control<QComboBox>(box)->currentText(), stored);
        MessageBoxAnswerer none(500);
        w.control(start)->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        for (int i = 0; i < tabs; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();   // a box is checked once the focus has moved
        }
        QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
        QCOMPARE(w.control<QAbstractButton>(QStringLiteral("SSCommand6"))->text(), kAddCaption);
        QVERIFY(!w.control(QStringLiteral("SSCommand7"))->isEnabled());
        QCOMPARE(w.control<QComboBox>(box)->currentText(), stored);
        w.window->setCurrentTab(0);
        QCOMPARE(w.window->currentTab(), 0);
        QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
        QCOMPARE(w.env.text(QStringLiteral("select %1 from sgdsrb").arg(column)), stored);
    }

    // A keyboard officer walks every tab of a stored case with Tab alone,
    // nothing typed: the focus reaches the tab's last control, passing
    // through the multi-line boxes and the pick lists holding phrases their
    // lists do not have, no question comes, and leaving the tab asks nothing.
    // One box typed into on the way does bring a question.
    void tabWalkThroughAStoredCase_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("typed");
        for (int i = 0; i < int(std::size(kWalkedTabs)); ++i) {
            const QByteArray label(kWalkedTabs[i].label);
            QTest::newRow((label + ", nothing typed").constData()) << i << false;
            QTest::newRow((label + ", one box typed").constData()) << i << true;
        }
    }
    void tabWalkThroughAStoredCase()
    {
        QFETCH(int, row);
        QFETCH(bool, typed);
        const WalkedTab &t = kWalkedTabs[row];
        CaseWindow w(fillWholeCase);
        w.window->show();
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        openWalkedTab(w, t);
        QWidget *page = walkedPage(w);
        if (!typed) {
            MessageBoxAnswerer none(300);
            const QString walked = walkWithTab(page);
            QVERIFY2(walked.isEmpty(), qPrintable(walked));
            QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
            if (t.tab == kPartiesTab)
                QCOMPARE(w.control<QAbstractButton>(QStringLiteral("SSCommand6"))->text(), kAddCaption);
            w.window->setCurrentTab(t.tab == 4 ? 0 : 4);
            QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
            QCOMPARE(w.window->currentTab(), t.tab == 4 ? 0 : 4);
            return;
        }
        // One box typed into on the way.
        auto *box = w.control(QString::fromLatin1(t.typed));
        QVERIFY(tabStops(page).contains(box));
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QString before = storedTextOf(box);
        QTest::keyClick(box, Qt::Key_End,
                        qobject_cast<QPlainTextEdit *>(box) ? Qt::ControlModifier : Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("甲"), Qt::NoModifier);
        QCOMPARE(storedTextOf(box), before + QStringLiteral("甲"));
        const QStringList asks = QString::fromUtf8(t.asks).split(QLatin1Char('|'));
        MessageBoxAnswerer asked;
        for (const QString &text : asks)   // the typing is kept out of the store
            asked.answer(text.endsWith(QStringLiteral("？")) ? QMessageBox::No : QMessageBox::Ok);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        w.window->setCurrentTab(t.tab == 4 ? 0 : 4);
        QVERIFY(asked.waitAnswered());
        QVERIFY2(asked.allAnswered(), qPrintable(asked.failure()));
        QCOMPARE(asked.texts(), asks);
    }

    // Paging the report without typing is no typing: leaving the tab and
    // closing the window ask nothing, whether the report was saved or not.
    void pagingTheReportAsksNothing_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("close");
        QTest::newRow("never saved, leaving") << false << false;
        QTest::newRow("never saved, closing") << false << true;
        QTest::newRow("saved, leaving") << true << false;
        QTest::newRow("saved, closing") << true << true;
    }
    void pagingTheReportAsksNothing()
    {
        QFETCH(bool, saved);
        QFETCH(bool, close);
        CaseWindow w;
        w.window->setCurrentTab(8);
        if (saved) {
            w.control<QAbstractButton>(QStringLiteral("SSCommand38"))->click();
            w.window->setCurrentTab(0);
            w.window->setCurrentTab(8);
            QCOMPARE(w.env.text(QStringLiteral("select bgbcbz from sgxxzb")), QStringLiteral("1"));
        }
        MessageBoxAnswerer none;
        w.control<QAbstractButton>(QStringLiteral("SSCommand41"))->click();   // 下一页
        w.control<QAbstractButton>(QStringLiteral("SSCommand40"))->click();   // 上一页
        w.control<QAbstractButton>(QStringLiteral("SSCommand41"))->click();
        if (close) {
            QVERIFY(w.window->close());
        } else {
            w.window->setCurrentTab(0);
            QCOMPARE(w.window->currentTab(), 0);
        }
        QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
    }

    // 退出 on tab 立案 with a filing edit asks about it; the switch to another
    // tab keeps its own refusal.
    void quittingTheFilingTab()
    {
        CaseWindow w;
        w.control<QLineEdit>(QStringLiteral("Text1(0)"))->setText(QStringLiteral("新的接报内容"));
        {
            MessageBoxAnswerer a;
            a.answer(QMessageBox::Ok);
            w.window->setCurrentTab(kPartiesTab);
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            QCOMPARE(a.texts(), QStringList{kSaveFilingFirst});
        }
        {
            MessageBoxAnswerer a;
            a.answer(QMessageBox::Cancel);
            w.window->SSCommand1_Click();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            QCOMPARE(a.texts(), QStringList{QStringLiteral("立案信息尚未保存，是否保存？")});
            QCOMPARE(w.control<QLineEdit>(QStringLiteral("Text1(0)"))->text(), QStringLiteral("新的接报内容"));
        }
        MessageBoxAnswerer a;
        a.answer(QMessageBox::Yes);
        QVERIFY(w.window->close());
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(w.env.text(QStringLiteral("select jbnr from sgxxzb")), QStringLiteral("新的接报内容"));
    }

    // A party save refused because the case was saved elsewhere meanwhile
    // keeps the typing in the boxes, over the stored party, and names what
    // is stored; saved again, the typing is stored.
    void partyConflictKeepsTyping()
    {
        CaseWindow w;
        w.window->setCurrentTab(kPartiesTab);
        auto *name = w.control<QLineEdit>(QStringLiteral("Text2(0)"));
        auto *age = w.control<QLineEdit>(QStringLiteral("Text2(3)"));
        name->setText(QStringLiteral("张三丰"));
        w.env.db().execute(QStringLiteral("update sgdsrb set xm='张三甲', nl=33"));
        w.env.db().execute(QStringLiteral("update sgxxzb set jbnr='别处改过'"));
        MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        w.control<QAbstractButton>(QStringLiteral("SSCommand7"))->click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QVERIFY2(a.last().text.startsWith(QStringLiteral("本案已在其他窗口或由其他用户修改并保存")), qPrintable(a.last().text));
        QVERIFY2(a.last().text.contains(QStringLiteral("张三甲")), qPrintable(a.last().text));
        QCOMPARE(w.env.text(QStringLiteral("select xm from sgdsrb")), QStringLiteral("张三甲"));
        QCOMPARE(name->text(), QStringLiteral("张三丰"));
        // An untouched box shows the newer stored value.
        QCOMPARE(age->text(), QStringLiteral("33"));
        QCOMPARE(w.control<QAbstractButton>(QStringLiteral("SSCommand6"))->text(), kUndoCaption);
        w.control<QAbstractButton>(QStringLiteral("SSCommand7"))->click();
        QCOMPARE(w.env.text(QStringLiteral("select xm||nl from sgdsrb")), QStringLiteral("张三丰33"));
        QCOMPARE(w.env.text(QStringLiteral("select jbnr from sgxxzb")), QStringLiteral("别处改过"));
    }

    // The same for tab 立案 and tab 勘查.
    void filingAndSiteConflictKeepTyping()
    {
        CaseWindow w;
        auto *report = w.control<QLineEdit>(QStringLiteral("Text1(0)"));
        report->setText(QStringLiteral("我的接报内容"));
        w.env.db().execute(QStringLiteral("update sgxxzb set jbnr='别处接报', bardh='139'"));
        {
            MessageBoxAnswerer a;
            a.answer(QMessageBox::Ok);
            w.window->GetSave0();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            QVERIFY2(a.last().text.contains(QStringLiteral("别处接报")), qPrintable(a.last().text));
        }
        QCOMPARE(report->text(), QStringLiteral("我的接报内容"));
        QCOMPARE(w.control<QLineEdit>(QStringLiteral("Text1(10)"))->text(), QStringLiteral("139"));
        QCOMPARE(w.window->addCaption(), kUndoCaption);
        w.window->GetSave0();
        QCOMPARE(w.env.text(QStringLiteral("select jbnr||bardh from sgxxzb")), QStringLiteral("我的接报内容139"));

        w.window->setCurrentTab(4);
        w.control<QLineEdit>(QStringLiteral("Text50"))->setText(QStringLiteral("我的备注"));
        w.env.db().execute(QStringLiteral("update sgxxzb set kcbz='别处备注'"));
        {
            MessageBoxAnswerer a;
            a.answer(QMessageBox::Ok);
            w.control<QAbstractButton>(QStringLiteral("SSCommand33"))->click();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            QVERIFY2(a.last().text.contains(QStringLiteral("别处备注")), qPrintable(a.last().text));
        }
        QCOMPARE(w.control<QLineEdit>(QStringLiteral("Text50"))->text(), QStringLiteral("我的备注"));
        MessageBoxAnswerer a;
        a.answer(QMessageBox::Yes);
        QVERIFY(w.window->close());
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(w.env.text(QStringLiteral("select kcbz from sgxxzb")), QStringLiteral("我的备注"));
    }

    // Another vehicle, party or mode about to replace typing asks first: 是
    // stores it and goes on, 否 drops it and goes on, 取消 keeps it shown.
    void replacingTheTyping_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("enter");    // a button pressed before typing, if any
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("replace");  // the button that replaces it
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("storedSql");
        QTest::addColumn<int>("answer");
        struct Row {
            const char *name;
            int tab;
            const char *enter, *box, *typed, *replace, *subject;
            QString storedSql;
        };
        const Row rows[] = {
            {"鉴定", 3, "", "Text6(5)", "发动机C3", "SSCommand18", "车辆信息",
             QStringLiteral("select ifnull(fdjhm,'') from sgdsrb")},
            {"新增", kPartiesTab, "", "Text36(0)", "1234", "SSCommand6", "调解费用",
             holding(QStringLiteral("tjnr"), QStringLiteral("1234"), QStringLiteral("sgdsrb"))},
            {"退出处理", kPartiesTab, "SSCommand15", "Text3(0)", "违法事实经过", "SSCommand15", "处理信息",
             QStringLiteral("select ifnull(bzs,'') from sgdsrb")},
        };
        const std::pair<const char *, int> answers[] = {
            {"是", QMessageBox::Yes}, {"否", QMessageBox::No}, {"取消", QMessageBox::Cancel}};
        for (const Row &r : rows)
            for (const auto &[answerName, answer] : answers)
                QTest::newRow((QByteArray(r.name) + ' ' + answerName).constData())
                    << r.tab << QString::fromUtf8(r.enter) << QString::fromUtf8(r.box)
                    << QString::fromUtf8(r.typed) << QString::fromUtf8(r.replace)
                    << QString::fromUtf8(r.subject) << r.storedSql << answer;
    }
    void replacingTheTyping()
    {
        QFETCH(int, tab);
        QFETCH(QString, enter);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, replace);
        QFETCH(QString, subject);
        QFETCH(QString, storedSql);
        QFETCH(int, answer);
        CaseWindow w;
        typeOnTab(w, tab, enter, box, typed);
        MessageBoxAnswerer a;
        a.answer(QMessageBox::StandardButton(answer));
        w.control<QAbstractButton>(replace)->click();
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.texts(), QStringList{subject + QStringLiteral("尚未保存，是否保存？")});
        const QString stored = w.env.text(storedSql);
        QCOMPARE(stored == typed, answer == QMessageBox::Yes);
        QCOMPARE(boxText(w, box) == typed, answer != QMessageBox::No);
        if (answer == QMessageBox::Cancel && tab == kPartiesTab && !enter.isEmpty())
            QCOMPARE(w.control<QAbstractButton>(enter)->text(), kLeaveProcessingCaption);
        if (tab == 3)   // the vehicle is loaded again whatever the answer
            QVERIFY(w.control(QStringLiteral("SSCommand20"))->isEnabled());
    }

    // 是 runs the tab's own save with its own question: a vehicle without an
    // inspection number is offered the next one.
    void vehicleSaveKeepsItsNumberQuestion()
    {
        CaseWindow w;
        w.window->setCurrentTab(3);
        inspectVehicle(w);
        w.control<QLineEdit>(QStringLiteral("Text6(5)"))->setText(QStringLiteral("发动机B2"));
        MessageBoxAnswerer a;
        a.answer(QMessageBox::Yes);
        a.answer(QMessageBox::Yes);
        w.window->setCurrentTab(0);
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.texts(), (QStringList{QStringLiteral("车辆信息尚未保存，是否保存？"),
                                         QStringLiteral("你没有确定车辆检验编号，需要自动编号吗？")}));
        QCOMPARE(w.env.text(QStringLiteral("select fdjhm||'/'||cljykg from sgdsrb")),
                 QStringLiteral("发动机B2/202400001"));
        QCOMPARE(w.window->currentTab(), 0);
    }

    // A save refused because the row was saved elsewhere meanwhile keeps the
    // typing over the stored row and names the stored values; saved again,
    // the typing is stored beside the newer values.
    void conflictKeepsTyping_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("enter");     // a button pressed first, if any
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("elsewhere"); // what another window stores
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("storedSql");
        QTest::newRow("车辆") << 3 << QString() << "Text6(5)" << "我的发动机"
                            << "update sgdsrb set fdjhm='别处发动机', cphm='京A12345'" << "SSCommand20"
                            << "select fdjhm||'/'||cphm from sgdsrb";
        QTest::newRow("谈话") << kPartiesTab << "SSCommand63" << "Text53" << "我的谈话"
                            << "update sgdsrb set thjl='别处谈话', lxdh='139'" << "SSCommand69"
                            << "select thjl||'/'||lxdh from sgdsrb";
        QTest::newRow("调解费用") << kPartiesTab << QString() << "Text36(0)" << "1234"
                              << "update sgdsrb set tjnr='别处费用', dwdz='城东'" << "SSCommand16"
                              << "select case when instr(tjnr,'1234')>0 then '1234' else tjnr end||'/'||dwdz from sgdsrb";
        QTest::newRow("处理信息") << kPartiesTab << "SSCommand15" << "Text3(0)" << "我的事实"
                              << "update sgdsrb set bzs='别处事实', bcbz='1', dwdz='城东'" << "SSCommand16"
                              << "select bzs||'/'||dwdz from sgdsrb";
    }
    void conflictKeepsTyping()
    {
        QFETCH(int, tab);
        QFETCH(QString, enter);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, elsewhere);
        QFETCH(QString, save);
        QFETCH(QString, storedSql);
        CaseWindow w;
        typeOnTab(w, tab, enter, box, typed);
        w.env.db().execute(elsewhere);
        {
            MessageBoxAnswerer a;
            a.answer(QMessageBox::Ok);
            w.control<QAbstractButton>(save)->click();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            QVERIFY2(a.last().text.startsWith(QStringLiteral("本案已在其他窗口或由其他用户修改并保存")),
                     qPrintable(a.last().text));
        }
        QCOMPARE(boxText(w, box), typed);
        QVERIFY(w.env.text(storedSql).startsWith(QStringLiteral("别处")));
        // Still typing: leaving asks; 是 stores it over the newer row.
        MessageBoxAnswerer a;
        a.answer(QMessageBox::Yes);
        QVERIFY(w.window->close());
        QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.texts().size(), 1);
        const QString stored = w.env.text(storedSql);
        QVERIFY2(stored.startsWith(typed + QLatin1Char('/')), qPrintable(stored));
        QVERIFY2(!stored.endsWith(QLatin1Char('/')), qPrintable(stored));
    }

    // 退出 from the main menu with typing in a case window: 取消 stops the
    // whole shut-down, every window stays; 否 lets it run to the end.
    // The grid windows ask about cell edits before 新增 reloads their rows
    // and before they close: 是 stores the edit (and goes on), 否 drops it
    // (and goes on), 取消 stays with it (nothing added, the window open).
    void gridWindowsAsk_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("route");   // 新增, 关闭, Alt+C, Esc or the close box
        QTest::addColumn<bool>("open");       // the cell still in its editor, no Enter
        QTest::addColumn<int>("answer");
        const QList<QPair<QByteArray, int>> answers{
            {" 是", int(QMessageBox::Yes)}, {" 否", int(QMessageBox::No)}, {" 取消", int(QMessageBox::Cancel)}};
        for (int i = 0; i < gridTypings().size(); ++i) {
            const QByteArray name = gridTypings().at(i).subject.toUtf8();
            for (const auto &[text, answer] : answers) {
                for (const char *route : {"新增", "close box"})
                    QTest::newRow((name + ' ' + route + text).constData())
                        << i << QString::fromUtf8(route) << false << answer;
                for (const char *route : {"新增", "关闭", "Alt+C", "Esc", "close box"})
                    QTest::newRow((name + " cell open, " + route + text).constData())
                        << i << QString::fromUtf8(route) << true << answer;
            }
        }
    }
    // 新增 and every way of closing ask about the grid's edits, a cell still
    // open in its editor counted as typed: 是 stores it, 否 drops it, 取消
    // stays with it in the grid.
    void gridWindowsAsk()
    {
        QFETCH(int, row);
        QFETCH(QString, route);
        QFETCH(bool, open);
        QFETCH(int, answer);
        const GridTyping &t = gridTypings().at(row);
        const bool add = route == QStringLiteral("新增");
        tvtest::CaseEnv env;
        QPointer<QWidget> w(t.open());
        w->setAttribute(Qt::WA_DeleteOnClose);
        // Gone whatever the outcome, so a window left open blocks no later row.
        const auto gone = qScopeGuard([&w] { delete w.data(); });
        showActive(w);
        const QString before = env.text(t.storedSql);
        DataGrid *grid = gridOf(w);
        if (open)
            typeIntoCell(grid, 0, t.column, t.typed);
        else
            QVERIFY(grid->gridModel()->setData(grid->gridModel()->index(0, t.column), t.typed));
        if (add)
            t.fillNewRow(w);

        MessageBoxAnswerer a;
        a.answer(QMessageBox::StandardButton(answer));
        pressRoute(w, route);
        QVERIFY2(a.waitAnswered() && a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.texts(), QStringList{t.subject + QStringLiteral("尚未保存，是否保存？")});
        QCOMPARE(a.last().icon, QMessageBox::Question);
        QCOMPARE(a.last().buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);

        QCOMPARE(env.text(t.storedSql), answer == QMessageBox::Yes ? t.typed : before);
        if (add)
            QCOMPARE(env.count(t.newRowCount), answer == QMessageBox::Cancel ? 0 : 1);
        else
            QTRY_COMPARE(w.isNull(), answer != QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) {
            QCOMPARE(grid->cellText(0, t.column), t.typed);
        } else if (w) {
            // Nothing is left to ask about: closing asks nothing (the
            // windows' own tests add without typing, unasked).
            QCOMPARE(grid->cellText(0, t.column), answer == QMessageBox::Yes ? t.typed : before);
            MessageBoxAnswerer none;
            w->close();
            QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
        }
    }

    // A cell that refuses what is still open in its editor says so as the
    // cell says it, and the window stays, asking nothing, with the stored
    // value in the cell.
    void gridWindowsRefuseAnOpenCell_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("route");
        for (int i = 0; i < gridTypings().size(); ++i)
            for (const char *route : {"新增", "Esc", "close box"})
                QTest::addRow("%s %s", gridTypings().at(i).subject.toUtf8().constData(), route)
                    << i << QString::fromUtf8(route);
    }
    void gridWindowsRefuseAnOpenCell()
    {
        QFETCH(int, row);
        QFETCH(QString, route);
        const GridTyping &t = gridTypings().at(row);
        tvtest::CaseEnv env;
        QPointer<QWidget> w(t.open());
        w->setAttribute(Qt::WA_DeleteOnClose);
        // Gone whatever the outcome, so a window left open blocks no later row.
        const auto gone = qScopeGuard([&w] { delete w.data(); });
        showActive(w);
        DataGrid *grid = gridOf(w);
        const QString stored = grid->cellText(0, t.numberColumn);
        typeIntoCell(grid, 0, t.numberColumn, QStringLiteral("100"));
        if (route == QStringLiteral("新增"))
            t.fillNewRow(w);
        MessageBoxAnswerer a;
        a.answer(QMessageBox::Ok);
        pressRoute(w, route);
        QVERIFY2(a.waitAnswered() && a.allAnswered(), qPrintable(a.failure()));
        QCOMPARE(a.texts().size(), 1);
        QVERIFY2(a.texts().first().contains(t.numberCaption), qPrintable(a.texts().first()));
        QVERIFY(!w.isNull() && w->isVisible());
        QCOMPARE(grid->cellText(0, t.numberColumn), stored);
        QCOMPARE(env.count(t.newRowCount), 0);
        MessageBoxAnswerer none;
        w->close();
        QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
        QTRY_VERIFY(w.isNull());
    }

    void enterMovesOnInEveryGridWindow_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < entersInGrids().size(); ++i)
            QTest::newRow(entersInGrids().at(i).name) << i;
    }
    // Enter after typing a cell writes it and moves on to the next cell,
    // whatever the write does to the rows (a row added, the rows read again);
    // the focus stays in the grid, so what is typed next goes into the next
    // cell, and the next Enter moves on again.
    void enterMovesOnInEveryGridWindow()
    {
        QFETCH(int, row);
        const EnterInAGrid &t = entersInGrids().at(row);
        OpenGridWindow o;
        t.open(o);
        QWidget *w = o.widget();
        showActive(w);
        DataGrid *grid = gridOf(w);
        const int typedRow = t.row < 0 ? grid->rowCount() : t.row;
        const int nextRow = t.nextRow < 0 ? typedRow : t.nextRow;
        MessageBoxAnswerer none;
        typeIntoCell(grid, typedRow, t.column, t.typed);
        tvtest::keyIntoFocus(Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(grid->currentIndex(), grid->gridModel()->index(nextRow, t.nextColumn));
        QCOMPARE(grid->cellText(typedRow, t.column), t.shown);

        tvtest::typeIntoFocus(t.next);
        tvtest::keyIntoFocus(Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(grid->cellText(nextRow, t.nextColumn), t.nextShown);
        QCOMPARE(grid->cellText(typedRow, t.column), t.shown);
        QVERIFY(w->isVisible());
        QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
    }

    void commandsTakeInAnOpenCell_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < commandsOverAnOpenCell().size(); ++i)
            QTest::newRow(commandsOverAnOpenCell().at(i).name) << i;
    }
    // A save, or the user editor's 关闭 that keeps its edits for the next
    // opening, takes in the cell still open in its editor: what was typed is
    // stored, with no question.
    void commandsTakeInAnOpenCell()
    {
        QFETCH(int, row);
        const CommandOverAnOpenCell &t = commandsOverAnOpenCell().at(row);
        OpenGridWindow o;
        t.open(o);
        QWidget *w = o.widget();
        showActive(w);
        MessageBoxAnswerer none;
        typeIntoCell(gridOf(w), 0, t.column, t.typed);
        t.command(w);
        QCOMPARE(DbConnection().scalar(t.storedSql).toString(), t.typed);
        QVERIFY2(none.allAnswered(), qPrintable(none.failure()));
    }

    void shutDownAsksTheVehicleTypes_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("cell written") << false;
        QTest::newRow("cell still open in its editor") << true;
    }
    // 退出 asks the vehicle-type editor about its grid edits too: 取消 keeps
    // the program, the window and the edit; 否 lets the shut-down go on.
    void shutDownAsksTheVehicleTypes()
    {
        QFETCH(bool, open);
        installFormTracker();
        tvtest::CaseEnv env;
        auto *main = new frmMain;
        main->setAttribute(Qt::WA_DeleteOnClose);
        main->show();
        QPointer<Frmcllx> types(new Frmcllx);
        types->setAttribute(Qt::WA_DeleteOnClose);
        showActive(types);
        DataGrid *grid = gridOf(types);
        if (open)
            typeIntoCell(grid, 0, 1, QStringLiteral("改名车型"));
        else
            QVERIFY(grid->gridModel()->setData(grid->gridModel()->index(0, 1), QStringLiteral("改名车型")));
        QSignalSpy done(main, &frmMain::shutDown);
        const QStringList asked{QStringLiteral("车辆类型尚未保存，是否保存？")};
        QCOMPARE(askedOnExit(main, QMessageBox::Cancel), asked);
        QCOMPARE(done.count(), 0);
        QVERIFY(types && types->isVisible());
        QCOMPARE(grid->cellText(0, 1), QStringLiteral("改名车型"));
        QCOMPARE(askedOnExit(main, QMessageBox::No), asked);
        QCOMPARE(done.count(), 1);
        QTRY_VERIFY(types.isNull());
        QCOMPARE(env.count(QStringLiteral("select count(*) from cllxb where cllx='改名车型'")), 0);
    }

    void shutDownAsksFirst()
    {
        installFormTracker();
        CaseWindow w;
        auto *main = new frmMain;
        main->setAttribute(Qt::WA_DeleteOnClose);
        main->show();
        auto *other = new QWidget;
        other->setObjectName(QStringLiteral("FrmOther"));
        main->mdiArea()->addSubWindow(other)->show();
        QPointer<Frmvxlmcl> caseWindow(w.window.get());
        QPointer<QMdiSubWindow> caseSub(main->mdiArea()->addSubWindow(w.window.get()));
        caseSub->show();
        w.window->setCurrentTab(4);
        w.control<QLineEdit>(QStringLiteral("Text50"))->setText(QStringLiteral("未存的备注"));
        QSignalSpy done(main, &frmMain::shutDown);
        QCOMPARE(askedOnExit(main, QMessageBox::Cancel), QStringList{QStringLiteral("勘查信息尚未保存，是否保存？")});
        QCOMPARE(done.count(), 0);
        QVERIFY(main->isVisible());
        QVERIFY(loadedForms().contains(other));
        QVERIFY(loadedForms().contains(w.window.get()));
        QCOMPARE(w.control<QLineEdit>(QStringLiteral("Text50"))->text(), QStringLiteral("未存的备注"));
        QCOMPARE(askedOnExit(main, QMessageBox::No).size(), 1);
        QCOMPARE(done.count(), 1);
        QVERIFY(!loadedForms().contains(other));
        QCOMPARE(w.env.text(QStringLiteral("select ifnull(kcbz,'')  from sgxxzb")), QString());
        // The window is the fixture's to delete, unless its sub-window took it along.
        if (!caseWindow)
            (void)w.window.release();
        else if (caseSub)
            caseSub->setWidget(nullptr);
    }

    // 数据维护 and 数据备份 close every other window first: 取消 at the
    // question keeps the typing and stops the compaction or restore, as it
    // stops 退出; 否 lets it run.
    void maintenanceAsksFirst_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("runs");
        for (const char *item : {"mnuFileaa", "mnuFilebb"}) {
            QTest::addRow("%s 取消", item) << QString::fromLatin1(item) << int(QMessageBox::Cancel) << false;
            QTest::addRow("%s 否", item) << QString::fromLatin1(item) << int(QMessageBox::No) << true;
        }
    }
    void maintenanceAsksFirst()
    {
        QFETCH(QString, item);
        QFETCH(int, answer);
        QFETCH(bool, runs);
        installFormTracker();
        CaseWindow w;
        frmMain main;
        main.show();
        QPointer<Frmvxlmcl> caseWindow(w.window.get());
        QPointer<QMdiSubWindow> caseSub(main.mdiArea()->addSubWindow(w.window.get()));
        caseSub->show();
        w.window->setCurrentTab(4);
        w.control<QLineEdit>(QStringLiteral("Text50"))->setText(QStringLiteral("未存的备注"));
        int ran = 0;
        registerMenuOpener(item, [&ran](QWidget *) { ++ran; });
        {
            MessageBoxAnswerer a;
            a.answer(QMessageBox::StandardButton(answer));
            main.menuItem(item)->trigger();
            QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
            QCOMPARE(a.texts(), QStringList{QStringLiteral("勘查信息尚未保存，是否保存？")});
        }
        registerMenuOpener(item, {});
        QCOMPARE(ran, runs ? 1 : 0);
        QCOMPARE(loadedForms().contains(w.window.get()), !runs);
        if (!runs)
            QCOMPARE(w.control<QLineEdit>(QStringLiteral("Text50"))->text(), QStringLiteral("未存的备注"));
        QCOMPARE(w.env.text(QStringLiteral("select ifnull(kcbz,'')  from sgxxzb")), QString());
        if (!caseWindow)
            (void)w.window.release();
        else if (caseSub)
            caseSub->setWidget(nullptr);
    }
};

TV_REGISTER_TEST(UnsavedEditsTest)
#include "tst_unsavededits.moc"
