// The three statistics windows on a database: each window's configuration
// as it shows, its groups, counts, sums and totals against the rows of its
// view, the edges of both ranges, the bad-input rules, and a failing run.
#include "common/cancelhook.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "platform/cp936.h"
#include "statsenv.h"

#include "platform/datagrid.h"
#include "statistics/statisticsconfig.h"
#include "statistics/statisticswindow.h"

#include <QCheckBox>
#include <QApplication>
#include <QDateEdit>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace tv;
using tvtest::StatsEnv;

namespace {

// The warning text expected when numbers are on and a number box is empty.
const QString kMissingNumbers = QStringLiteral("请输入票据号码后汇总！");

// The result rows: category text (Null as "") to the numeric cells that follow.
QMap<QString, QList<double>> resultRows(StatisticsWindow &w)
{
    // Maps the category text to the result row's numeric cells. A Null category becomes "", and a
    // repeated category would replace the earlier row.
    QMap<QString, QList<double>> rows;
    Recordset rs = w.ResultRecordset().clone();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QList<double> cells;
        // The cells start at field 1, skipping the category. Each cell is read as a double, so a
        // Null cell counts as 0.
        for (int i = 1; i < rs.fieldCount(); ++i)
            cells << rs.value(i).toDouble();
        rows.insert(rs.value(0).toString(), cells);
    }
    return rows;
}

// The same worked out here from the view's rows: per category value the
// count of values, then for the accident view the six sums.
QMap<QString, QList<double>> expectedRows(const StatisticsConfig &config, int option,
                                          const QDate &from, const QDate &to)
{
    // Works out the result independently in C++: it reads every row of the option's view and
    // filters and groups here, not in SQL.
    const QString column = config.options.at(option).column;
    const bool sums = config.kind == StatisticsKind::Accidents;
    QSqlQuery q(DbConnection().database());
    // For accidents the select is the category, sgsj, then sw, zs + ss, qtswrs, jdc, fjdc and
    // zjss, which are value(0) to value(7). The other windows read only the category and sgsj.
    q.exec(QStringLiteral("SELECT %1, sgsj%2 FROM %3")
               .arg(column, sums ? QStringLiteral(", sw, zs + ss, qtswrs, jdc, fjdc, zjss")
                                 : QString(),
                    config.view));
    QMap<QString, QList<double>> rows;
    while (q.next()) {
        // Only the first ten characters of sgsj are used, so the time of day is ignored and both
        // range ends include the whole day.
        const QDate day = QDate::fromString(q.value(1).toString().left(10), Qt::ISODate);
        // Rows without a readable date are dropped, like rows outside from..to.
        if (!day.isValid() || day < from || day > to)
            continue;
        const QString key = q.value(0).toString();
        // operator[] creates the group the first time a value is seen, including the "" group of
        // Null categories.
        QList<double> &cells = rows[key];
        if (cells.isEmpty())
            cells = QList<double>(sums ? 7 : 1, 0.0);
        // A Null category adds 0 to the count but still creates its group and adds its sums. This
        // matches "case when … is null then 0" in the statement.
        cells[0] += q.value(0).isNull() ? 0 : 1;
        // Cell i takes column i+1 of the select. For example, cell 1 (deaths) reads value(2),
        // which is sw.
        for (int i = 1; sums && i < 7; ++i)
            cells[i] += q.value(i + 1).toDouble();
    }
    return rows;
}

// Clicks only when the state differs, so the window's own click handling applies the check-box
// rule.
void tick(QCheckBox *box, bool ticked)
{
    if (box->isChecked() != ticked)
        box->click();
}

// Joins every totals box's text with '|'. For example, the six accidents boxes give " 2| 3| 7| 3|
// 4| 0.3".
QString boxTexts(const StatisticsWindow &w)
{
    QStringList texts;
    for (QLineEdit *box : w.totalsBoxes())
        texts << box->text();
    return texts.join(QLatin1Char('|'));
}

} // namespace

class StatisticsWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void configuration_data();
    void configuration();
    void everyCategoryAgainstTheView_data();
    void everyCategoryAgainstTheView();
    void nullCategoryAndTotals();
    void headingsShowWhole_data();
    void headingsShowWhole();
    void smallScreen_data();
    void smallScreen();
    void codeCategoriesKeepTheTextGroups_data();
    void codeCategoriesKeepTheTextGroups();
    void rangeBoundaries_data();
    void rangeBoundaries();
    void checkBoxRule();
    void badInputChangesNothing();
    void failingRunKeepsLastRun();
    void cancelledRunKeepsLastRun_data();
    void cancelledRunKeepsLastRun();
};

void StatisticsWindowsTest::configuration_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("headings");   // option 0 result
    // Split on the ASCII ':' only. "Text2:总人次：:人次" gives Text2, 总人次： (the full-width colon stays
    // in the label) and 人次.
    QTest::addColumn<QStringList>("totals");     // objectName:label:unit
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<int>>("alignments");

    // The accidents window's caption differs from its title in SSPanel1. It has six totals boxes,
    // Text2(1) to Text2(6), for six of its seven number columns.
    QTest::newRow("Frmnhxjia") << int(StatisticsKind::Accidents) << "Frmnhxjia" << "违章处罚数据统计"
        << "交通事故数据统计"
        << QStringList{"事故分类统计", "处理程序统计", "事故时段统计", "事故道路统计", "主要原因统计",
                       "事故天气统计", "承办人统计", "事故地点统计"}
        << QStringList{"事故分类", "事故次数", "死亡人数", "受伤人数", "其他伤亡人数", "损坏机动车",
                       "损坏非机动车", "直接经济损失"}
        << QStringList{"Text2(1):总次数:起", "Text2(2):总死亡:人", "Text2(3):总受伤:人",
                       "Text2(4):总损坏:辆", "Text2(5):总损坏:辆", "Text2(6):总损失:元"}
        << QList<int>{1500, 1000, 1000, 1000, 1300, 1300, 1300, 1215}
        << QList<int>{dbgGeneral, dbgRight, dbgRight, dbgRight, dbgRight, dbgRight, dbgRight, dbgGeneral};
    // The two person windows share one caption and one totals box, Text2, counting 人次.
    QTest::newRow("Frmfueerb") << int(StatisticsKind::Parties) << "Frmfueerb" << "事故当事人统计"
        << "交通事故当事人数据统计"
        << QStringList{"事故等级统计", "事故责任统计", "车辆类型统计", "车辆属地统计", "处罚结果统计",
                       "责任人年龄统计", "责任人职业统计", "责任人驾龄统计", "责任人伤情统计",
                       "事故主要原因统计"}
        << QStringList{"事故等级", "事故次数"} << QStringList{"Text2:总人次：:人次"}
        << QList<int>{3000, 2000} << QList<int>{dbgGeneral, dbgRight};
    QTest::newRow("Frmfueerb2") << int(StatisticsKind::Casualties) << "Frmfueerb2" << "事故当事人统计"
        << "交通事故涉及伤亡人员数据统计"
        << QStringList{"人员性别统计", "人员年龄统计", "人员类型统计", "交通方式统计", "出行目的统计",
                       "伤害程度统计", "事故地点统计"}
        << QStringList{"人员性别", "人次"} << QStringList{"Text2:总人次：:人次"}
        << QList<int>{3000, 2000} << QList<int>{dbgGeneral, dbgRight};
}

void StatisticsWindowsTest::configuration()
{
    QFETCH(int, kind);
    StatsEnv env(40);
    StatisticsWindow w{StatisticsKind(kind)};
    QTEST(w.objectName(), "formName");
    QTEST(w.windowTitle(), "caption");
    QTEST(w.SSPanel1()->text(), "title");
    QCOMPARE(w.SSCommand(1)->text(), QStringLiteral("关闭(&C)"));
    QCOMPARE(w.SSCommand(2)->text(), QStringLiteral("统计(&D)"));
    QCOMPARE(w.SSCommand(3)->text(), QStringLiteral("打印(&Y)"));
    QCOMPARE(w.SSCheck1(0)->text(), QStringLiteral("日期"));
    QCOMPARE(w.SSCheck1(1)->text(), QStringLiteral("编号"));

    QFETCH(QStringList, options);
    QStringList shown;
    // Compares the object names and texts of the radio buttons in the order findChildren returns
    // them, against SSOption1(0), SSOption1(1) and so on.
    for (auto *o : w.SSPanel2()->findChildren<QRadioButton *>())
        shown << o->objectName() + QLatin1Char('=') + o->text();
    QStringList expected;
    for (int i = 0; i < options.size(); ++i)
        expected << QStringLiteral("SSOption1(%1)=%2").arg(i).arg(options.at(i));
    QCOMPARE(shown, expected);

    // The design state: this month through today, no numbers, first category.
    QVERIFY(!w.SSCheck1(0)->isChecked());
    QVERIFY(w.SSCheck1(1)->isChecked());
    QCOMPARE(w.DTPicker1(0)->date(), QDate(2024, 12, 1));
    QCOMPARE(w.DTPicker1(1)->date(), QDate(2024, 12, 20));
    // In the design state the number box is editable even though 编号 is ticked. A click that ticks
    // 编号 locks it, as checkBoxRule shows.
    QVERIFY(w.Text1(0)->text().isEmpty() && !w.Text1(0)->isReadOnly());
    QVERIFY(w.SSOption1(0)->isChecked());

    // Each totals box stands between its label and its unit.
    QFETCH(QStringList, totals);
    QCOMPARE(w.totalsBoxes().size(), totals.size());
    for (int i = 0; i < totals.size(); ++i) {
        const QStringList parts = totals.at(i).split(QLatin1Char(':'));
        QLineEdit *box = w.totalsBoxes().at(i);
        QCOMPARE(box->objectName(), parts.at(0));
        QString before, after;
        // Only labels that are direct children of SSPanel2 and share the box's top edge count. A
        // label left of the box is its label and one to the right is its unit; if several lie on
        // one side, the last one found wins.
        for (auto *l : w.SSPanel2()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            if (l->geometry().top() != box->geometry().top())
                continue;
            (l->x() < box->x() ? before : after) = l->text();
        }
        QCOMPARE(before, parts.at(1));
        QCOMPARE(after, parts.at(2));
    }

    // The opening run: headings, widths and alignment, also in the stored layout.
    QFETCH(QStringList, headings);
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, alignments);
    DataGrid *grid = w.DataGrid1();
    QCOMPARE(grid->columnCount(), headings.size());
    for (int i = 0; i < headings.size(); ++i) {
        QCOMPARE(grid->column(i).Caption, headings.at(i));
        // Width is compared as an int. Alignment uses the dbg constants from the rows.
        QCOMPARE(int(grid->column(i).Width), widths.at(i));
        QCOMPARE(grid->column(i).Alignment, alignments.at(i));
    }
    // The layout settings file is read as GBK. It must hold a section named after the window and a
    // Caption line of the headings, comma-joined with a trailing comma.
    const QString layout = decodeGbk(env.layoutFile());   // settings files are GBK
    QVERIFY2(layout.contains(QLatin1Char('[') + w.objectName() + QLatin1Char(']')), qPrintable(layout));
    QVERIFY(layout.contains(QStringLiteral("Caption=") + headings.join(QLatin1Char(',')) + QLatin1Char(',')));
}

void StatisticsWindowsTest::everyCategoryAgainstTheView_data()
{
    QTest::addColumn<int>("kind");
    // Each row packs the kind and option into one int as kind*100+option. This works while every
    // window has fewer than 100 options.
    for (StatisticsKind kind : kStatisticsKinds) {
        const StatisticsConfig &c = statisticsConfig(kind);
        for (int i = 0; i < c.options.size(); ++i)
            QTest::addRow("%s %d %s", qPrintable(c.formName), i, qPrintable(c.options.at(i).caption))
                << int(kind) * 100 + i;
    }
}

void StatisticsWindowsTest::everyCategoryAgainstTheView()
{
    QFETCH(int, kind);
    const int option = kind % 100;
    // An environment with generated cases, so that every option of every window has at least one
    // group.
    StatsEnv env(60);
    StatisticsWindow w{StatisticsKind(kind / 100)};
    // The whole year of the generated cases.
    w.DTPicker1(0)->setDate(QDate(2024, 1, 1));
    w.SSOption1(option)->setChecked(true);
    // SSCommand(2) is 统计 and reruns the statement with the chosen option.
    w.SSCommand(2)->click();

    const StatisticsConfig &config = w.config();
    QCOMPARE(w.DataGrid1()->column(0).Caption, config.options.at(option).heading);
    QCOMPARE(w.DataGrid1()->column(1).Caption, config.options.at(option).countHeading);
    const auto expected = expectedRows(config, option, QDate(2024, 1, 1), QDate(2024, 12, 20));
    // An empty expectation would let an empty result pass, so the data must reach every category.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(resultRows(w), expected);

    // Each box totals its column over every group.
    for (int i = 0; i < config.totals.size(); ++i) {
        double sum = 0;
        for (const QList<double> &cells : expected)
            sum += cells.at(config.totals.at(i).column - 1);
        // A box shows a blank and then the sum to 15 significant digits. For example, a sum of 3
        // shows " 3".
        QCOMPARE(w.totalsBoxes().at(i)->text(), QLatin1Char(' ') + QString::number(sum, 'g', 15));
    }
}

void StatisticsWindowsTest::nullCategoryAndTotals()
{
    StatsEnv env;
    // Grades: two 一般 (3), one without a grade; money that binary
    // floating point cannot add exactly.
    env.addCase({"202400001", "2024-12-02 08:00:00", 3, "国道", 1, 2, 3, 1, 0, 0.1, 1, "一般"});
    env.addCase({"202400002", "2024-12-03 09:00:00", 3, "国道", 0, 1, 0, 2, 1, 0.2, QVariant(), "简易"});
    env.addCase({"202400003", "2024-12-04 10:00:00", QVariant(), QVariant(), 2, QVariant(), 1,
                 QVariant(), 3, QVariant(), 2, QVariant()});
    StatisticsWindow w{StatisticsKind::Accidents};
    const auto rows = resultRows(w);
    // Two groups remain, 一般 and the ungraded case, which is keyed "".
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.value(QStringLiteral("一般")), (QList<double>{2, 1, 6, 1, 3, 1, 0.30000000000000004}));
    // The group without a value: a count of 0, its sums still counted.
    QCOMPARE(rows.value(QString()), (QList<double>{0, 2, 1, 2, 0, 3, 0}));
    // Column 4 (other casualties) has no box; the second 总损坏 is non-motor.
    QCOMPARE(boxTexts(w), QStringLiteral(" 2| 3| 7| 3| 4| 0.3"));

    // A run without rows empties every box.
    w.DTPicker1(0)->setDate(QDate(2024, 12, 5));
    // From 12-05 no case qualifies. The grid is left with no rows and all six boxes empty, which
    // gives five '|' only.
    w.SSCommand(2)->click();
    QCOMPARE(w.DataGrid1()->rowCount(), 0);
    QCOMPARE(boxTexts(w), QStringLiteral("|||||"));
}

void StatisticsWindowsTest::headingsShowWhole_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("accidents") << int(StatisticsKind::Accidents);
    QTest::newRow("parties") << int(StatisticsKind::Parties);
    QTest::newRow("casualties") << int(StatisticsKind::Casualties);
}

// Every column heading of a result, 其他伤亡人数 and 直接经济损失 among them,
// shows whole in its default width.
void StatisticsWindowsTest::headingsShowWhole()
{
    QFETCH(int, kind);
    StatsEnv env;
    env.addCase({"202400001", "2024-12-02 08:00:00", 3, "国道", 1, 2, 3, 1, 0, 0.1, 1, "一般"});
    StatisticsWindow w{StatisticsKind(kind)};
    // The window must be shown and its events processed before the header has real section widths.
    w.show();
    QApplication::processEvents();
    DataGrid *grid = w.DataGrid1();
    QHeaderView *header = grid->horizontalHeader();
    const QFontMetrics metrics(header->font());
    // The header margin counts on both sides of the text.
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    QVERIFY(grid->columnCount() > 1);
    QStringList cut;
    for (int i = 0; i < grid->columnCount(); ++i) {
        const QString caption = grid->column(i).Caption;
        // A heading fits when its section is at least its text advance plus the margins. Every
        // heading that does not fit is listed with both sizes.
        const int needed = metrics.horizontalAdvance(caption) + margins;
        if (header->sectionSize(i) < needed)
            cut << QStringLiteral("%1: needs %2 px, has %3").arg(caption).arg(needed).arg(header->sectionSize(i));
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void StatisticsWindowsTest::smallScreen_data()
{
    QTest::addColumn<int>("kind");
    // The size the window is forced to. Only the accidents panel, with six totals, is expected to
    // need a vertical scroll bar at the two 800-wide sizes.
    QTest::addColumn<QSize>("inner");   // the window maximised, without its title bar
    QTest::addColumn<bool>("scrolls");
    for (StatisticsKind kind : kStatisticsKinds) {
        const QByteArray name = statisticsConfig(kind).formName.toLatin1();
        // Only the accidents' six totals make the panel higher than such a window.
        const bool six = kind == StatisticsKind::Accidents;
        QTest::newRow(name + " 800x600, title bar") << int(kind) << QSize(800, 570) << six;
        QTest::newRow(name + " 800x600, title bar and task bar") << int(kind) << QSize(800, 530) << six;
        QTest::newRow(name + " 1366x768") << int(kind) << QSize(1366, 730) << false;
    }
}

// On the smallest screen no control of the left panel lies over another
// (the buttons stay below the totals), the panel and the grid stay apart
// inside the window, and every control can be scrolled into view whole.
void StatisticsWindowsTest::smallScreen()
{
    QFETCH(int, kind);
    QFETCH(QSize, inner);
    QFETCH(bool, scrolls);
    StatsEnv env;
    StatisticsWindow w{StatisticsKind(kind)};
    w.resize(inner);
    w.show();
    QApplication::processEvents();
    // The window must take exactly this size, so it cannot grow beyond a small screen.
    QCOMPARE(w.size(), inner);
    QScrollArea *view = w.leftView();
    // The scroll bar must show exactly when the row expects scrolling: not needlessly, and not
    // missing when the panel is too high.
    QCOMPARE(view->verticalScrollBar()->isVisible(), scrolls);
    const QRect window = w.rect();
    // The panel and grid are mapped into window coordinates so they can be checked against the
    // window, each other and the title panel.
    const QRect panelAt(view->mapTo(&w, QPoint(0, 0)), view->size());
    const QRect gridAt(w.DataGrid1()->mapTo(&w, QPoint(0, 0)), w.DataGrid1()->size());
    QVERIFY(window.contains(panelAt) && window.contains(gridAt));
    QVERIFY(!panelAt.intersects(gridAt));
    QVERIFY(!panelAt.intersects(w.SSPanel1()->geometry()));

    QList<QWidget *> controls;
    // Controls are labels with text, line edits, buttons and date edits. The inner parts of a date
    // edit are skipped, because they always lie inside it.
    for (QWidget *c : w.SSPanel2()->findChildren<QWidget *>()) {
        const auto *label = qobject_cast<QLabel *>(c);
        const bool control = (label && !label->text().isEmpty()) || qobject_cast<QLineEdit *>(c)
                             || qobject_cast<QAbstractButton *>(c) || qobject_cast<QDateEdit *>(c);
        if (control && !qobject_cast<QDateEdit *>(c->parentWidget()))
            controls << c;
    }
    // A floor on the count, so that a search finding almost nothing cannot pass.
    QVERIFY(controls.size() > 20);
    QStringList faults;
    // All rectangles are taken relative to SSPanel2, so the pairwise overlap test compares them in
    // one frame.
    const auto rectOf = [&](QWidget *c) { return QRect(c->mapTo(w.SSPanel2(), QPoint(0, 0)), c->size()); };
    const auto nameOf = [](QWidget *c) {
        const auto *label = qobject_cast<QLabel *>(c);
        return label ? label->text() : c->objectName();
    };
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            if (rectOf(controls.at(i)).intersects(rectOf(controls.at(j))))
                faults << QStringLiteral("%1 and %2 overlap").arg(nameOf(controls.at(i)), nameOf(controls.at(j)));
    for (QWidget *c : controls) {
        const QRect r = rectOf(c);
        // Scrolls first to the bottom-right corner, then to the top-left. A control that fits the
        // viewport ends up whole; one that does not is reported out of view.
        view->ensureVisible(r.right() + 1, r.bottom() + 1, 0, 0);
        view->ensureVisible(r.left(), r.top(), 0, 0);
        // Lets the scroll take effect before the control's position in the viewport is read.
        QApplication::processEvents();
        const QRect at(c->mapTo(view->viewport(), QPoint(0, 0)), c->size());
        if (!view->viewport()->rect().contains(at))
            faults << QStringLiteral("%1 out of view").arg(nameOf(c));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void StatisticsWindowsTest::codeCategoriesKeepTheTextGroups_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("byNumber");
    // The four party options checked here are the ones grouped by code. Each is run by dates and
    // by numbers.
    for (int option : {2, 3, 5, 9}) {
        const QString caption = statisticsConfig(StatisticsKind::Parties).options.at(option).caption;
        QTest::addRow("%s, dates", qPrintable(caption)) << option << false;
        QTest::addRow("%s, numbers", qPrintable(caption)) << option << true;
    }
}

// The vehicle-type, plate-place, age and cause categories count by stored
// value and work out each text once; the result must be that of grouping the view's text
// column row by row: the same texts, counts and order. The code tables allow
// anything: two codes of one text (the seed's 18 and 52 are both 违章装载),
// a code twice (its first row counts), a code without a text, codes that
// are no number, and parties without a code.
void StatisticsWindowsTest::codeCategoriesKeepTheTextGroups()
{
    QFETCH(int, option);
    QFETCH(bool, byNumber);
    // An environment without generated cases, so only the rows added here reach the view.
    StatsEnv env;
    env.addCase({"202400001", "2024-12-02 08:00:00", 3, "国道", 0, 0, 0, 0, 0, 0, 0, "简易"});
    env.addCase({"202400002", "2024-12-03 09:00:00", 2, "国道", 0, 0, 0, 0, 0, 0, 0, "一般"});
    // This case lies outside the date range but inside the number range, so the two runs group
    // different rows.
    env.addCase({"202400003", "2023-05-01 09:00:00", 3, "国道", 0, 0, 0, 0, 0, 0, 0, "简易"});
    // Both code tables get the same rows: code 91 twice with two texts, 90 without a text, the
    // non-numeric code "x", and 93 and 94.
    for (const char *table : {"sgyy (dm, txt)", "cllxb (dm, cllx)"}) {
        const QString sql = QStringLiteral("INSERT INTO %1 VALUES (?,?)").arg(QLatin1String(table));
        DbConnection().execute(sql, {"91", QString::fromUtf8("甲项")});
        DbConnection().execute(sql, {"91", QString::fromUtf8("乙项")});
        DbConnection().execute(sql, {"90", QVariant()});
        DbConnection().execute(sql, {"x", QString::fromUtf8("字母代码")});
        DbConnection().execute(sql, {"93", QString::fromUtf8("超速行驶")});
        DbConnection().execute(sql, {"94", QString::fromUtf8("大型客车")});
    }
    // Case 202400004 does not exist: its party has no date.
    // Ages: one band from several ages and spellings, none for a missing,
    // non-positive or non-numeric age. Plates: leading and inner blanks, a
    // tab, too short, blank, empty and missing.
    const QList<QVariantList> parties{
        {"202400001", 11, 13, "35", "京A12345"},       {"202400001", 11, 18, "35 ", " 京A1"},
        {"202400001", 12, 52, "26", "京B7"},           {"202400001", QVariant(), QVariant(), QVariant(), QVariant()},
        {"202400002", 77, 77, "0", "A B12"},           {"202400002", 13, 13, "-3", "京"},
        {"202400002", 91, 91, "abc", ""},              {"202400002", 90, 90, "17", "   "},
        {"202400002", "x", "x", "18", "  京A 9"},      {"202400002", 93, 93, "25", "\t京A"},
        {"202400002", 94, 94, "66", "京A"},            {"202400002", 13, 52, "100", " A B"},
        {"202400003", 14, 14, "40", "沪C1"},           {"202400004", 11, 13, "41", "沪C2"},
        {"202400002", QVariant(), 13, "17", "京 "},
    };
    // Each party row fills jtfs, zyyyy, nl and cphm in that order. The name is always 甲.
    for (const QVariantList &p : parties)
        DbConnection().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, jtfs, zyyyy, nl, cphm)"
                                              " VALUES (?,?,?,?,?,?)"),
                               {p.at(0), QStringLiteral("甲"), p.at(1), p.at(2), p.at(3), p.at(4)});

    StatisticsWindow w{StatisticsKind::Parties};
    // By number, 编号 is cleared and 日期 ticked; by date, the reverse.
    tick(w.SSCheck1(1), !byNumber);
    tick(w.SSCheck1(0), byNumber);
    w.DTPicker1(0)->setDate(QDate(2024, 12, 1));
    // Numbers 202400002 to 202400004 include the 2023 case and the party of the case that does not
    // exist.
    w.Text1(0)->setText(QStringLiteral("202400002"));
    w.Text1(1)->setText(QStringLiteral("202400004"));
    w.SSOption1(option)->setChecked(true);
    w.SSCommand(2)->click();

    QStringList shown;
    // A Null category shows as "<null>", so it cannot be confused with an empty text.
    Recordset rs = w.ResultRecordset().clone();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        shown << (rs.value(0).isNull() ? QStringLiteral("<null>") : rs.value(0).toString())
                     + QLatin1Char('|') + rs.value(1).toString();

    const QString column = w.config().options.at(option).column;
    QSqlQuery q(DbConnection().database());
    // The reference groups the view's text column directly. Its date filter uses the same
    // half-open end, '2024-12-21', as the window's statement.
    q.prepare(QStringLiteral("SELECT %1, CASE WHEN %1 IS NULL THEN 0 ELSE count(*) END FROM sgtj2"
                             " WHERE %2 GROUP BY %1")
                  .arg(column, byNumber ? QStringLiteral("val(sgbh) >= 202400002 AND val(sgbh) <= 202400004")
                                        : QStringLiteral("sgsj >= '2024-12-01' AND sgsj < '2024-12-21'")));
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    QStringList expected;
    while (q.next())
        expected << (q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString())
                        + QLatin1Char('|') + q.value(1).toString();
    // At least five groups, so that merged, missing and odd codes all show up in the comparison.
    QVERIFY(expected.size() >= 5);
    // The order is compared as well, not only the set of rows.
    QCOMPARE(shown, expected);
}

void StatisticsWindowsTest::rangeBoundaries_data()
{
    QTest::addColumn<bool>("dateOff");
    QTest::addColumn<bool>("numberOff");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("fromNumber");
    QTest::addColumn<QString>("toNumber");
    QTest::addColumn<QString>("total");
    // Cases 1..5 at: 11-30 23:59:59, 12-01 00:00:00, 12-10 12:00, 12-20 23:59:59, 12-21 00:00:00.
    const QDate d1(2024, 12, 1), d20(2024, 12, 20);
    // The cases sit just around the range ends. From 12-01 to 12-20, cases 2, 3 and 4 count. The
    // case at 11-30 23:59:59 and the one at 12-21 00:00:00 do not.
    QTest::newRow("from-day through to-day") << false << true << d1 << d20 << "" << "" << " 3";
    // A one-day range still takes the case at 12-20 23:59:59.
    QTest::newRow("one day") << false << true << QDate(2024, 12, 20) << d20 << "" << "" << " 1";
    // A from-date after the to-date matches nothing, which leaves the box empty and the grid
    // without rows.
    QTest::newRow("from after to") << false << true << d20 << d1 << "" << "" << "";
    QTest::newRow("numbers inclusive") << true << false << d1 << d1 << "202400002" << "202400004" << " 3";
    QTest::newRow("one number") << true << false << d1 << d1 << "202400005" << "202400005" << " 1";
    QTest::newRow("number from above to") << true << false << d1 << d1 << "202400004" << "202400002" << "";
    // "   " counts as 0, so numbers 0 to 202400002 take cases 1 and 2.
    QTest::newRow("blanks count 0") << true << false << d1 << d1 << "   " << "202400002" << " 2";
    // Both texts count 0, and the range 0 to 0 matches no case.
    QTest::newRow("text without digits counts 0") << true << false << d1 << d1 << "abc" << "x" << "";
    // With both ranges the conditions combine: dates take cases 2 to 4 and numbers take 1 to 3,
    // leaving 2 and 3.
    QTest::newRow("both ranges") << false << false << d1 << d20 << "202400001" << "202400003" << " 2";
}

void StatisticsWindowsTest::rangeBoundaries()
{
    StatsEnv env;
    const char *times[] = {"2024-11-30 23:59:59", "2024-12-01 00:00:00", "2024-12-10 12:00:00",
                           "2024-12-20 23:59:59", "2024-12-21 00:00:00"};
    // The five cases are the same apart from number and time, each with one party, so a non-empty
    // result is a single group.
    for (int i = 0; i < 5; ++i) {
        const QString number = QStringLiteral("20240000%1").arg(i + 1);
        env.addCase({number, times[i], 3, "国道", 0, 0, 0, 0, 0, 0, 0, "简易"});
        env.addParty(number, QStringLiteral("甲"), QStringLiteral("全部"));
    }
    StatisticsWindow w{StatisticsKind::Parties};
    QFETCH(bool, dateOff);
    QFETCH(bool, numberOff);
    // 编号 is set before 日期, and both before the texts, because ticking 编号 empties the number boxes.
    tick(w.SSCheck1(1), numberOff);
    tick(w.SSCheck1(0), dateOff);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    w.DTPicker1(0)->setDate(from);
    w.DTPicker1(1)->setDate(to);
    QFETCH(QString, fromNumber);
    QFETCH(QString, toNumber);
    w.Text1(0)->setText(fromNumber);
    w.Text1(1)->setText(toNumber);
    w.SSCommand(2)->click();
    QTEST(w.totalsBoxes().first()->text(), "total");
    // One grid row when the box has a total and none when it is empty, since all parties fall into
    // one group.
    QCOMPARE(w.DataGrid1()->rowCount(), w.totalsBoxes().first()->text().isEmpty() ? 0 : 1);
}

void StatisticsWindowsTest::checkBoxRule()
{
    StatsEnv env;
    StatisticsWindow w{StatisticsKind::Casualties};
    w.Text1(0)->setText(QStringLiteral("1"));
    // Clearing 编号 unlocks the boxes and keeps their text.
    w.SSCheck1(1)->click();   // 编号 cleared: the boxes stay editable with their text
    QVERIFY(!w.Text1(0)->isReadOnly());
    QCOMPARE(w.Text1(0)->text(), QStringLiteral("1"));
    // Ticking 编号 empties and locks both boxes.
    w.SSCheck1(1)->click();   // ticked: emptied and locked
    QVERIFY(w.Text1(0)->isReadOnly() && w.Text1(1)->isReadOnly());
    QVERIFY(w.Text1(0)->text().isEmpty());
    w.SSCheck1(0)->click();   // 日期 only re-applies the rule of 编号
    QVERIFY(w.Text1(0)->isReadOnly());
    // The date pickers stay enabled whether 日期 is ticked or not.
    QVERIFY(w.DTPicker1(0)->isEnabled() && w.DTPicker1(1)->isEnabled());
    w.SSCheck1(1)->click();
    QVERIFY(!w.Text1(0)->isReadOnly() && w.Text1(0)->text().isEmpty());
}

void StatisticsWindowsTest::badInputChangesNothing()
{
    StatsEnv env;
    env.addCase({"202400001", "2024-12-02 08:00:00", 3, "国道", 0, 0, 0, 0, 0, 0, 0, "简易"});
    env.addCasualty(QStringLiteral("202400001"), QStringLiteral("乙"), QStringLiteral("男"));
    StatisticsWindow w{StatisticsKind::Casualties};
    QCOMPARE(boxTexts(w), QStringLiteral(" 1"));
    // A snapshot of the layout file and of SQLite's total_changes() count. Both must be unchanged
    // after the refused runs, to show that nothing was written.
    const QByteArray layout = env.layoutFile();
    const int changes = DbConnection().scalar(QStringLiteral("SELECT total_changes()")).toInt();

    // 编号 clear with an empty box: the message, nothing else.
    w.SSCheck1(1)->click();
    // Only the from-number is typed, so the empty to-number makes 统计 refuse with the warning.
    w.Text1(0)->setText(QStringLiteral("202400001"));
    w.SSOption1(1)->setChecked(true);
    {
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        w.SSCommand(2)->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.texts(), QStringList{kMissingNumbers});
        QCOMPARE(answers.last().icon, QMessageBox::Warning);
    }
    // The headings still belong to option 0 (人员性别) although option 1 is chosen, so the refused run
    // did not rebuild the grid.
    QCOMPARE(w.DataGrid1()->column(0).Caption, QStringLiteral("人员性别"));
    QCOMPARE(boxTexts(w), QStringLiteral(" 1"));

    // Both ticked: nothing at all, no message.
    w.SSCheck1(0)->click();
    w.SSCheck1(1)->click();
    {
        tvtest::MessageBoxAnswerer answers(200);
        w.SSCommand(2)->click();
        // Gives any message box time to appear before checking that none did.
        QTest::qWait(50);
        QVERIFY(answers.seen().isEmpty());
    }
    QCOMPARE(w.DataGrid1()->column(0).Caption, QStringLiteral("人员性别"));
    QCOMPARE(env.layoutFile(), layout);
    QCOMPARE(DbConnection().scalar(QStringLiteral("SELECT total_changes()")).toInt(), changes);
}

void StatisticsWindowsTest::failingRunKeepsLastRun()
{
    StatsEnv env;
    env.addCase({"202400001", "2024-12-02 08:00:00", 3, "国道", 1, 0, 0, 0, 0, 1500, 0, "简易"});
    StatisticsWindow w{StatisticsKind::Accidents};
    QCOMPARE(w.DataGrid1()->rowCount(), 1);
    const QString totals = boxTexts(w);
    const QByteArray layout = env.layoutFile();

    // Dropping the view that the accidents statement reads from (sgtj1) makes the next run fail.
    // Its error message must name the view.
    DbConnection().execute(QStringLiteral("DROP VIEW sgtj1"));
    w.SSOption1(1)->setChecked(true);
    tvtest::MessageBoxAnswerer answers;
    answers.answer(QMessageBox::Ok);
    w.SSCommand(2)->click();
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    QCOMPARE(answers.seen().size(), 1);
    QVERIFY(answers.last().text.contains(QStringLiteral("sgtj1")));
    // The last successful run stays whole: rows, headings, totals, layout.
    QCOMPARE(w.DataGrid1()->rowCount(), 1);
    // The grid keeps option 0's heading and row, the boxes keep their totals and the layout file
    // is unchanged.
    QCOMPARE(w.DataGrid1()->column(0).Caption, QStringLiteral("事故分类"));
    QCOMPARE(boxTexts(w), totals);
    QCOMPARE(env.layoutFile(), layout);
}

void StatisticsWindowsTest::cancelledRunKeepsLastRun_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("call");
    // Each row cancels at one progress step, given by its text, on the given call of that step.
    // The second call of 正在读取数据... falls inside the query.
    QTest::newRow("before the query") << QStringLiteral("正在读取数据...") << 1;
    QTest::newRow("inside the query") << QStringLiteral("正在读取数据...") << 2;
    QTest::newRow("while the totals are summed") << QStringLiteral("正在计算合计...") << 1;
}

void StatisticsWindowsTest::cancelledRunKeepsLastRun()
{
    QFETCH(QString, step);
    QFETCH(int, call);
    StatsEnv env(300);
    StatisticsWindow w{StatisticsKind::Accidents};
    const int rows = w.DataGrid1()->rowCount();
    QVERIFY(rows > 0);
    const QString totals = boxTexts(w);
    const QByteArray layout = env.layoutFile();

    w.SSOption1(1)->setChecked(true);
    tvtest::MessageBoxAnswerer answers;
    {
        // The cancel hook lives only for this block, so the next run below is not cancelled.
        const tvtest::CancelAtCall cancel(step, call);
        w.SSCommand(2)->click();
        // Makes sure the cancel really happened, so an uncancelled run cannot pass by chance.
        QVERIFY(cancel.pressed());
    }
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    // A cancelled run shows no message and leaves the rows, headings, totals and layout of the
    // last run.
    QVERIFY(answers.seen().isEmpty());
    QCOMPARE(w.DataGrid1()->rowCount(), rows);
    QCOMPARE(w.DataGrid1()->column(0).Caption, QStringLiteral("事故分类"));
    QCOMPARE(boxTexts(w), totals);
    QCOMPARE(env.layoutFile(), layout);

    // The next run goes through.
    w.SSCommand(2)->click();
    // An uncancelled run with option 1 replaces the grid's headings, so the cancel did not leave
    // the window stuck.
    QVERIFY(w.DataGrid1()->column(0).Caption != QStringLiteral("事故分类"));
}

TV_REGISTER_TEST(StatisticsWindowsTest)
#include "tst_statisticswindows.moc"
