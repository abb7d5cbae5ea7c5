/*
 * Builds and runs one statistics window from its StatisticsConfig. The constructor lays out the
 * left panel of criteria, categories, totals boxes and buttons in twips, then loads defaults and
 * calls GetData. GetData turns the criteria and the selected category into a query, reads it into
 * a local Recordset, and works out the totals and columns. Only after all of that does it swap the
 * result into m_rs and the grid together. resizeEvent keeps the panel, grid and buttons fitted to
 * the window, and printClick prints a conditions page followed by the grid report of m_rs.
 */
#include "statistics/statisticswindow.h"

#include "grid/gridlayout.h"
#include "grid/gridreport.h"
#include "grid/titlelook.h"
#include "platform/datebox.h"
#include "platform/keypreview.h"
#include "platform/clock.h"
#include "platform/datagrid.h"
#include "platform/dateformats.h"
#include "platform/longwork.h"
#include "platform/printjob.h"
#include "platform/scrollintoview.h"
#include "platform/titlepanel.h"
#include "platform/widgets.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"
#include "shell/frmmain.h"
#include "shell/waithelpers.h"
#include "statistics/statisticsresult.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <optional>

namespace tv {

namespace {

const QString kMissingNumbers = QStringLiteral("请输入票据号码后汇总！");
const QString kAskConditions = QStringLiteral("请检查打印机是否接电与装纸,开始统计条件打印吗？");

// The left panel's design, twips.
constexpr double kLeftWidth = 3480;
// The frame is inset by kMargin on both sides of the panel, so kFrameWidth is 3480 - 240 = 3240
// twips.
constexpr double kMargin = 120;
constexpr double kFrameWidth = kLeftWidth - 2 * kMargin;
constexpr double kFrameHeight = 1140;
constexpr double kRowHeight = 330;
constexpr double kBoxHeight = 300;
constexpr double kButtonWidth = 960;
constexpr double kButtonHeight = 375;
// From the buttons' bottom to the panel's.
constexpr double kButtonBottom = 150;

// Every layout position here is given in twips and converted on each call, so widgets placed
// together round to pixels the same way.
void place(QWidget *w, double left, double top, double width, double height)
{
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                   twipsToPixels(height));
}

QLabel *label(QWidget *parent, const QString &text, double left, double top, double width)
{
    auto *l = new QLabel(text, parent);
    place(l, left, top, width, kBoxHeight);
    return l;
}

// A range frame: its check box across the top, then the two boxes
// labelled 起 and 至.
QFrame *rangeFrame(QWidget *parent, int index, const QString &caption, QCheckBox **check,
                   QWidget *from, QWidget *to, double top)
{
    auto *frame = createArrayMember<QFrame>(parent, QStringLiteral("SSFrame1"), index);
    frame->setFrameShape(QFrame::Box);
    place(frame, kMargin, top, kFrameWidth, kFrameHeight);
    *check = createArrayMember<QCheckBox>(frame, QStringLiteral("SSCheck1"), index);
    (*check)->setText(caption);
    place(*check, 120, 60, 1200, kBoxHeight);
    label(frame, QStringLiteral("起"), 120, 420, 300);
    label(frame, QStringLiteral("至"), 120, 780, 300);
    from->setParent(frame);
    to->setParent(frame);
    place(from, 480, 400, kFrameWidth - 600, kBoxHeight);
    place(to, 480, 760, kFrameWidth - 600, kBoxHeight);
    return frame;
}

// Each picker is named with arrayMemberName and its index, so DTPicker1(0) and DTPicker1(1) can be
// found by name. Its parent is set later by rangeFrame.
QDateEdit *datePicker(int index)
{
    auto *p = new DateOnlyBox;
    p->setObjectName(arrayMemberName(QStringLiteral("DTPicker1"), index));
    p->setDisplayFormat(shortDateFormat());
    p->setCalendarPopup(true);
    return p;
}

QLineEdit *numberBox(int index)
{
    auto *box = new QLineEdit;
    box->setObjectName(arrayMemberName(QStringLiteral("Text1"), index));
    return box;
}

} // namespace

StatisticsWindow::StatisticsWindow(StatisticsKind kind, QWidget *parent)
    : QDialog(parent), m_config(statisticsConfig(kind))
{
    // The object name is the configured formName, which is also the key the grid layout is stored
    // under and printed with.
    setObjectName(m_config.formName);
    setWindowTitle(m_config.windowCaption);
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint;
    // A sizable window gets minimise and maximise buttons. Any other window gets a fixed-size
    // dialog frame instead.
    if (m_config.sizableBorder)
        flags |= Qt::WindowMinMaxButtonsHint;
    else
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    setWindowFlags(flags);
    setSizeGripEnabled(m_config.sizableBorder);

    m_title = makeTitlePanel(this, QStringLiteral("SSPanel1"), m_config.title);
    QFont titleFont(QStringLiteral("宋体"));
    titleFont.setPointSizeF(15.75);
    titleFont.setBold(true);
    m_title->setFont(titleFont);

    // The left panel scrolls when the window is lower than its contents (a
    // 600-pixel screen with a title bar), so no row lies under the buttons.
    m_leftView = new QScrollArea(this);
    m_leftView->setFrameShape(QFrame::NoFrame);
    m_leftView->setWidgetResizable(false);
    m_leftView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_left = new QFrame;
    m_left->setObjectName(QStringLiteral("SSPanel2"));
    static_cast<QFrame *>(m_left)->setFrameShape(QFrame::Panel);
    buildLeftPanel();
    m_leftView->setWidget(m_left);
    scrollToFocus(m_leftView);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    QFont gridFont(QStringLiteral("宋体"));
    gridFont.setPointSize(9);
    m_grid->setFont(gridFont);

    // Both check boxes share checkClick, which looks only at the 编号 box.
    connect(m_checks[0], &QCheckBox::clicked, this, &StatisticsWindow::checkClick);
    connect(m_checks[1], &QCheckBox::clicked, this, &StatisticsWindow::checkClick);
    connect(SSCommand(1), &QPushButton::clicked, this, &StatisticsWindow::closeClick);
    connect(SSCommand(2), &QPushButton::clicked, this, &StatisticsWindow::statClick);
    connect(SSCommand(3), &QPushButton::clicked, this, &StatisticsWindow::printClick);
    // The handler returns true only for Escape, consuming that key to close the window; every
    // other key passes through untouched.
    new KeyPreview(this, [this](int key) {
        if (key != Qt::Key_Escape)
            return false;
        close();
        return true;
    });

    // Loading, in this order: title look, this month, no numbers, the first
    // category, then the first run.
    resize(twipsToPixels(12000), twipsToPixels(8000));
    ApplyTitleFont(m_title);
    const QDate today = Clock::today();
    // Going back day() - 1 days gives the first of the month: on the 17th, addDays(-16) lands on
    // the 1st.
    m_pickers[0]->setDate(today.addDays(1 - today.day()));
    m_pickers[1]->setDate(today);
    m_numbers[0]->clear();
    m_numbers[1]->clear();
    // Checking the first category before GetData makes selectedOption return 0 for the first run.
    m_options.first()->setChecked(true);
    GetData();
}

StatisticsWindow::~StatisticsWindow()
{
    // The grid reads through the recordset; unbind it before both go.
    m_grid->setDataSource(nullptr);
}

void StatisticsWindow::buildLeftPanel()
{
    m_pickers[0] = datePicker(0);
    m_pickers[1] = datePicker(1);
    m_numbers[0] = numberBox(0);
    m_numbers[1] = numberBox(1);
    // The second frame starts one margin below the first: 2 * 120 + 1140 = 1380 twips.
    rangeFrame(m_left, 0, QStringLiteral("日期"), &m_checks[0], m_pickers[0], m_pickers[1],
               kMargin);
    rangeFrame(m_left, 1, QStringLiteral("编号"), &m_checks[1], m_numbers[0], m_numbers[1],
               2 * kMargin + kFrameHeight);
    // Designed state: dates apply, numbers do not.
    m_checks[0]->setChecked(false);
    m_checks[1]->setChecked(true);

    // Rows stack downward from here. With three categories and one total, top goes 2640, then 3630
    // after the categories, 3750 after the gap and 4110 after the total. m_contentHeight is then
    // 4110 + 120 + 375 + 150 = 4755.
    double top = 3 * kMargin + 2 * kFrameHeight;
    for (int i = 0; i < m_config.options.size(); ++i) {
        auto *option = createArrayMember<QRadioButton>(m_left, QStringLiteral("SSOption1"), i);
        option->setText(m_config.options.at(i).caption);
        place(option, kMargin + 120, top, kFrameWidth - 120, kBoxHeight);
        m_options << option;
        top += kRowHeight;
    }

    top += kMargin;
    // The totals boxes are appended in config.totals order, which is the order statisticsTotals
    // returns its texts in, so GetData can match them by index.
    for (const StatisticsTotal &t : m_config.totals) {
        label(m_left, t.label, kMargin, top, 900);
        auto *box = new QLineEdit(m_left);
        box->setObjectName(t.objectName);
        place(box, kMargin + 900, top, 1500, kBoxHeight);
        label(m_left, t.unit, kMargin + 2460, top, 600);
        m_totals << box;
        top += kRowHeight + 30;
    }

    // From left to right: 关闭, 打印, 统计; never higher than here, below the
    // totals.
    const QString captions[] = {QStringLiteral("关闭(&C)"), QStringLiteral("统计(&D)"),
                                QStringLiteral("打印(&Y)")};
    // leftOrder gives each button its slot from the left, 1020 twips apart: 关闭 at 120, 打印 (button
    // 3) at 1140 and 统计 (button 2) at 2160.
    const int leftOrder[] = {0, 2, 1};
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = commandButton(captions[i], QStringLiteral("SSCommand%1").arg(i + 1), m_left);
        place(m_buttons[i], kMargin + leftOrder[i] * (kButtonWidth + 60), top + kMargin,
              kButtonWidth, kButtonHeight);
    }
    // This is the panel's designed height. resizeEvent never lets the panel shrink below it, which
    // keeps the buttons from rising over the totals.
    m_contentHeight = top + kMargin + kButtonHeight + kButtonBottom;
    place(m_left, 0, 0, kLeftWidth, m_contentHeight);
}

QPushButton *StatisticsWindow::SSCommand(int number) const
{
    // Numbers follow the 1-based SSCommand names; anything outside 1 to 3 gives nullptr.
    return number >= 1 && number <= 3 ? m_buttons[number - 1] : nullptr;
}

int StatisticsWindow::selectedOption() const
{
    // The first checked option wins. With none checked the result falls back to 0, the first
    // category.
    for (int i = 0; i < m_options.size(); ++i)
        if (m_options.at(i)->isChecked())
            return i;
    return 0;
}

StatisticsCriteria StatisticsWindow::criteria() const
{
    StatisticsCriteria c;
    // The box states are passed as they stand: checked means that range is not applied.
    c.dateOff = m_checks[0]->isChecked();
    c.numberOff = m_checks[1]->isChecked();
    c.fromDate = m_pickers[0]->date();
    c.toDate = m_pickers[1]->date();
    c.fromNumber = m_numbers[0]->text();
    c.toNumber = m_numbers[1]->text();
    return c;
}

void StatisticsWindow::GetData()
{
    const StatisticsQuery query = statisticsQuery(m_config, selectedOption(), criteria());
    // Skip returns without a message, while MissingNumbers warns. Neither changes the grid, the
    // totals or the pointer.
    if (query.request == StatisticsRequest::Skip)
        return;
    if (query.request == StatisticsRequest::MissingNumbers) {
        msgBox(this, kMissingNumbers, QMessageBox::Warning);
        return;
    }
    // No path from here on returns early, so every run, failed or not, reaches HideWait at the
    // end.
    setHourglassPointer();
    // Stopping is safe until the run is shown: the last good run stays. The
    // dialog goes before any message is shown.
    std::optional<LongWork> work(std::in_place, this, QStringLiteral("正在统计，请稍候..."), true);
    try {
        Recordset result;
        {
            workStep(QStringLiteral("正在读取数据..."));
            Connection &db = openDbConnection();
            const StatementProgress progress(db.handle());
            // StatementProgress is scoped to this block, so it is attached to db's handle only
            // while the query is opened and counted.
            result.open(db, query.sql, query.values, LockType::ReadOnly);
            result.recordCount();
        }
        workStep(QStringLiteral("正在计算合计..."));
        const QStringList totals = statisticsTotals(m_config, result);
        const QList<DataGridColumn> columns = statisticsColumns(m_config, result);
        // From here the run can no longer be stopped. Storing the layout and showing the result
        // then happen as one step.
        workCancellable(false);
        SaveGridLayout(columns, m_config.formName, result);

        // Everything is ready: show the run as a whole.
        m_grid->setDataSource(nullptr);
        // The grid was unbound first, so it never reads from m_rs while the new result is moved
        // into it.
        m_rs = std::move(result);
        m_grid->setDesignedColumns(columns);
        m_grid->setDataSource(&m_rs);
        // One index serves both lists, since both follow config.totals.
        for (int i = 0; i < m_totals.size(); ++i)
            m_totals.at(i)->setText(totals.at(i));
    } catch (const WorkCancelled &) {
    } catch (const DbError &e) {
        // A DbError from a stopped statement is treated like WorkCancelled: no message, and the
        // previous run stays shown.
        const bool cancelled = cancelledStatement(e.sqliteCode());
        work.reset();
        if (!cancelled)
            ShowError(e);
    } catch (const std::exception &e) {
        work.reset();
        ShowError(e);
    }
    // work may already be empty after a catch; resetting it again does nothing.
    work.reset();
    HideWait();
}

void StatisticsWindow::closeClick() { close(); }

void StatisticsWindow::checkClick()
{
    // Only 编号 decides; the date pickers stay enabled.
    const bool off = m_checks[1]->isChecked();
    // Switching numbers off clears both boxes and makes them read-only. Switching them back on
    // only makes them writable again.
    for (QLineEdit *box : m_numbers) {
        if (off)
            box->clear();
        box->setReadOnly(off);
    }
}

ConditionsPageInput StatisticsWindow::conditionsPage() const
{
    ConditionsPageInput p;
    p.kind = m_config.kind;
    // The page shows the category's caption, the ranges with their off flags, and only the first
    // totals box.
    p.optionCaption = m_config.options.at(selectedOption()).caption;
    p.dateOff = m_checks[0]->isChecked();
    p.numberOff = m_checks[1]->isChecked();
    p.fromDate = formatShortDate(m_pickers[0]->date());
    p.toDate = formatShortDate(m_pickers[1]->date());
    p.fromNumber = m_numbers[0]->text();
    p.toNumber = m_numbers[1]->text();
    p.total = m_totals.first()->text();
    return p;
}

void StatisticsWindow::printClick()
{
    // Anything but Yes cancels before any print job is opened.
    if (msgBox(this, kAskConditions, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    try {
        // The conditions page belongs to its own print job; a false result from
        // printConditionsPage ends printing without the grid report.
        const std::unique_ptr<PrintPage> page = openPrintJob(m_config.title);
        if (!printConditionsPage(*page, conditionsPage()))
            return;
    } catch (const std::exception &e) {
        ShowError(e);
        return;
    }
    // A window whose every run failed has no result: the page alone.
    if (!m_rs.isOpen() || m_rs.recordCount() == 0)
        return;
    PrintGridReport(m_rs, *m_grid, m_title->text(), m_config.formName);
}

bool StatisticsWindow::event(QEvent *event)
{
    // On each activation, panel 1 of the main form shows this window's title, provided MainForm
    // exists.
    if (event->type() == QEvent::WindowActivate && MainForm)
        MainForm->setPanelText(1, m_title->text());
    return QDialog::event(event);
}

void StatisticsWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const double innerWidth = pixelsToTwips(width());
    const double innerHeight = pixelsToTwips(height());
    const double titleHeight = kTitlePanelTwips;
    place(m_title, 0, 0, innerWidth, titleHeight);
    // Each step on its own; a size that does not fit skips that step.
    const double leftHeight = innerHeight - titleHeight - 50;
    if (leftHeight > 0) {
        // Lower than its contents, the panel scrolls and its view widens by
        // the scroll bar, so nothing of the panel is covered.
        const int panelHeight = twipsToPixels(leftHeight);
        const int contentHeight = twipsToPixels(m_contentHeight);
        // The scroll bar's width is added only when the panel is shorter than its designed
        // contents, so the view widens instead of covering the panel.
        const int bar = panelHeight < contentHeight
                            ? m_leftView->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                            : 0;
        m_leftView->setGeometry(twipsToPixels(20), twipsToPixels(titleHeight + 10),
                                twipsToPixels(kLeftWidth) + bar, panelHeight);
        // The panel fills the view when the window is tall, and keeps its designed height when it
        // is short, so it scrolls.
        m_left->resize(twipsToPixels(kLeftWidth), qMax(panelHeight, contentHeight));
    }
    const double leftWidth = pixelsToTwips(m_leftView->width());
    // The grid sits 40 twips right of the view and leaves 40 twips at the window's right edge.
    const double gridWidth = innerWidth - leftWidth - 80;
    if (gridWidth > 0 && leftHeight > 0)
        place(m_grid, leftWidth + 40, titleHeight + 10, gridWidth, leftHeight);
    // At the panel's bottom, which is never above the totals' end.
    const double buttonTop =
        pixelsToTwips(m_left->height()) - pixelsToTwips(m_buttons[0]->height()) - kButtonBottom;
    // Example: with a panel 6000 twips tall, buttonTop is 6000 - 375 - 150 = 5475, below the
    // designed 4230. Each button keeps its x and only moves down.
    if (buttonTop > 0)
        for (QPushButton *b : m_buttons)
            b->move(b->x(), twipsToPixels(buttonTop));
}

} // namespace tv
