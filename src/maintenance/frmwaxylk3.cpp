/*
 * Edits the rows of sgyy in a grid bound to m_rs, which is opened batch-optimistic and detached so
 * that grid edits collect in it. 保存 is wired to GetData. GetData commits the cell being typed,
 * sends the edits through sendTypedCodes and requeries. When a changed code is already used, it
 * instead moves to that row and warns. Closing saves the grid layout only.
 */
#include "maintenance/frmwaxylk3.h"

#include "maintenance/batchtable.h"
#include "maintenance/codecheck.h"
#include "maintenance/codetablewindow.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/titlepanel.h"
#include "platform/twips.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace tv {

namespace {
const QString kSection = QStringLiteral("FrmWaxylk3");
const QString kCauseSql = QStringLiteral("SELECT * From sgyy order by id");
}

FrmWaxylk3::FrmWaxylk3(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(kSection);
    setWindowTitle(QStringLiteral("行政处罚案由编辑"));

    m_title = makeTitlePanel(this, QStringLiteral("SSPanel1"), QStringLiteral("事故主要原因编辑"));
    m_title->setMinimumHeight(twipsToPixels(600));

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    m_grid->setDesignedColumns({
        {QStringLiteral("事故原因"), QStringLiteral("txt"), QString(), true, 3000, dbgGeneral},
        {QStringLiteral("代码"), QStringLiteral("dm"), QString(), true, 700, dbgGeneral},
        {QStringLiteral("处理法规依据"), QStringLiteral("ty"), QString(), true, 3000, dbgGeneral},
        {QStringLiteral("条"), QStringLiteral("d1"), QString(), true, 500, dbgGeneral},
        {QStringLiteral("款"), QStringLiteral("d2"), QString(), true, 500, dbgGeneral},
        {QStringLiteral("种"), QStringLiteral("d3"), QString(), true, 500, dbgGeneral},
        {QStringLiteral("处理意见"), QStringLiteral("thly"), QString(), true, 3000, dbgGeneral},
    });

    // 代码 is held to 1..99, 条 to 0..999, and 款 and 种 to 0..99; editFailed messages are shown as
    // errors.
    m_grid->setFieldLimits({
        {QStringLiteral("dm"), QStringLiteral("代码"), 1, 99, false},
        {QStringLiteral("d1"), QStringLiteral("条"), 0, 999},
        {QStringLiteral("d2"), QStringLiteral("款"), 0, 99},
        {QStringLiteral("d3"), QStringLiteral("种"), 0, 99},
    });
    connect(m_grid, &DataGrid::editFailed, this, [](const QString &d) { ShowError(d); });

    // From the left: 关闭 打印 保存
    layOutCodeTableWindow(this, m_title, m_grid,
                          {QStringLiteral("关闭"), QStringLiteral("保存"), QStringLiteral("打印")},
                          {0, 2, 1}, m_buttons);

    connect(m_buttons[0], &QPushButton::clicked, this, &QWidget::close);
    // m_buttons[1] is 保存, and it saves by calling GetData.
    connect(m_buttons[1], &QPushButton::clicked, this, &FrmWaxylk3::GetData);
    connect(m_buttons[2], &QPushButton::clicked, this, &FrmWaxylk3::SSCommand3_Click);
    watchCodeTableTitle(this, m_title);
    closeOnEscReloadOnF12(this, [this] { GetData(); });

    ApplyTitleFont(m_title);
    try {
        m_rs.open(openDbConnection(), kCauseSql, {}, LockType::BatchOptimistic);
        m_rs.detach();
        bindWithStoredLayout(*m_grid, kSection, m_rs);
    } catch (const std::exception &e) {
        ShowError(e);
    }
}

QPushButton *FrmWaxylk3::button(int index) const
{
    return index >= 1 && index <= 3 ? m_buttons[index - 1] : nullptr;
}

void FrmWaxylk3::GetData()
{
    // A cell that refuses its value, or no open recordset, stops the save here before anything is
    // sent.
    if (!m_grid->commitEdit() || !m_rs.isOpen())
        return;
    // A party's main cause names its row by code: a changed code must name
    // one row alone, among the rows listed and those another program stored
    // meanwhile. The row is shown and nothing is sent.
    std::optional<TypedCodeTaken> taken;
    try {
        taken = sendTypedCodes(m_rs, QStringLiteral("sgyy"), QStringLiteral("dm"));
        // The list is read again only when no code clashed, which picks up rows stored by others.
        if (!taken)
            m_rs.requery();
        // m_rs is detached again after sending or requerying, as it was after opening.
        if (!m_rs.isDetached())
            m_rs.detach();
    } catch (const std::exception &e) {
        // On failure, m_rs is detached again when it is still open and attached.
        if (m_rs.isOpen() && !m_rs.isDetached())
            m_rs.detach();
        // Rows changed or deleted elsewhere have been laid under the edits.
        m_grid->refresh();
        ShowError(e);
        return;
    }
    if (taken) {
        m_grid->refresh();
        // The grid moves to the row whose code clashed before the warning is shown.
        m_rs.setBookmark(taken->row);
        m_grid->followRecordset();
        warn(this, taken->message);
        return;
    }
    // The grid is bound again to the requeried rows and keeps its columns.
    rebindKeepingColumns(*m_grid, m_rs);
}

void FrmWaxylk3::SSCommand3_Click()
{
    printCodeTable(*m_grid, kSection, m_rs, m_title->text());
}

void FrmWaxylk3::closeEvent(QCloseEvent *event)
{
    saveLayoutShowingErrors(*m_grid, kSection, m_rs);
    // Pending edits go with the window, unasked.
    event->accept();
}

FrmWaxylk3 *showCauseEditor()
{
    auto *window = new FrmWaxylk3;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Opens as a maximised top-level window that is deleted when closed.
    window->showMaximized();
    return window;
}

} // namespace tv
