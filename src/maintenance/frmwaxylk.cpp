/*
 * Shows table wzxx in a grid and lets 新增, 修改 and 删除 act on one row chosen by double-click.
 * DataGrid1_DblClick reads the first selected row's id through DeleteRows into the global
 * SelectedViolationId, and enables 修改 and 删除 when that id is not 0. 新增 and 修改 call
 * showViolationEditor and then reload through GetData, which disables those two buttons again. 删除
 * calls deleteViolation with the chosen id. Closing saves the grid layout under kSection.
 */
#include "maintenance/frmwaxylk.h"

#include "maintenance/codetablewindow.h"
#include "maintenance/frmwz.h"
#include "maintenance/violationcodes.h"
#include "platform/basic.h"
#include "platform/datagrid.h"
#include "platform/titlepanel.h"
#include "platform/twips.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"
#include "shell/frmmain.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace tv {

namespace {
// kSection is both the window's object name and the key under which the grid layout is stored and
// read back.
const QString kSection = QStringLiteral("FrmWaxylk");
}

FrmWaxylk::FrmWaxylk(QWidget *parent) : QWidget(parent)
{
    setObjectName(kSection);
    setWindowTitle(QStringLiteral("违章行为代码编辑"));

    m_title = makeTitlePanel(this, QStringLiteral("SSPanel1"), QStringLiteral("交通违章行为罚款定量标准与代码"));
    m_title->setMinimumHeight(twipsToPixels(600));

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    m_grid->setDesignedColumns({
        {QStringLiteral("序号"), QStringLiteral("id"), QString(), true, 600, dbgGeneral},
        {QStringLiteral("代码"), QStringLiteral("wa"), QString(), true, 800, dbgGeneral},
        {QStringLiteral("违章行为"), QStringLiteral("txt"), QString(), true, 5000, dbgGeneral},
        {QStringLiteral("扣分"), QStringLiteral("rw"), QString(), true, 600, dbgGeneral},
        {QStringLiteral("罚款金额"), QStringLiteral("qq"), QStringLiteral("0.00"), true, 1000, dbgGeneral},
        {QStringLiteral("其它处罚"), QStringLiteral("qtcf"), QString(), true, 2400, dbgGeneral},
        {QStringLiteral("吊扣时间"), QStringLiteral("dk"), QString(), true, 1000, dbgGeneral},
        {QStringLiteral("法规名称"), QStringLiteral("fg"), QString(), true, 2400, dbgGeneral},
        {QStringLiteral("处理条款代码"), QStringLiteral("dm2"), QString(), true, 1200, dbgGeneral},
    });

    auto *hint = new QLabel(QStringLiteral("双击某条款左端后，方可修改或删除！"));
    hint->setStyleSheet(QStringLiteral("color: red"));
    // From the left: 关闭 打印 新增 修改 删除
    layOutCodeTableWindow(this, m_title, m_grid,
                          {QStringLiteral("关闭"), QStringLiteral("修改"), QStringLiteral("打印"),
                           QStringLiteral("新增"), QStringLiteral("删除")},
                          {0, 2, 3, 1, 4}, m_buttons, hint);

    // m_buttons follows the SSCommand numbers: 关闭, 修改, 打印, 新增, 删除. The list {0, 2, 3, 1, 4} is
    // their order from the left.
    connect(m_buttons[0], &QPushButton::clicked, this, &QWidget::close);
    connect(m_buttons[1], &QPushButton::clicked, this, &FrmWaxylk::SSCommand2_Click);
    connect(m_buttons[2], &QPushButton::clicked, this, &FrmWaxylk::SSCommand3_Click);
    connect(m_buttons[3], &QPushButton::clicked, this, &FrmWaxylk::SSCommand4_Click);
    connect(m_buttons[4], &QPushButton::clicked, this, &FrmWaxylk::SSCommand5_Click);
    // A double-click on a cell or on the row's header both choose the row.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &FrmWaxylk::DataGrid1_DblClick);
    connect(m_grid->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &FrmWaxylk::DataGrid1_DblClick);
    watchCodeTableTitle(this, m_title);
    // Esc closes the window; F12 reads the list again through GetData.
    closeOnEscReloadOnF12(this, [this] { GetData(); });

    ApplyTitleFont(m_title);
    try {
        Connection &db = openDbConnection();
        m_rs.open(db, QStringLiteral("SELECT * From wzxx order by id"));
        m_rs.detach();
        bindWithStoredLayout(*m_grid, kSection, m_rs);
    } catch (const std::exception &e) {
        ShowError(e);
    }
    // No row is chosen yet, so 修改 and 删除 start disabled.
    setRowButtons(false);
}

QPushButton *FrmWaxylk::button(int index) const
{
    return index >= 1 && index <= 5 ? m_buttons[index - 1] : nullptr;
}

void FrmWaxylk::setRowButtons(bool enabled)
{
    // m_buttons[1] is 修改 and m_buttons[4] is 删除.
    m_buttons[1]->setEnabled(enabled);
    m_buttons[4]->setEnabled(enabled);
}

void FrmWaxylk::GetData()
{
    try {
        if (m_rs.isOpen())
            m_rs.close();
        m_rs.open(openDbConnection(), QStringLiteral("SELECT * From wzxx order by id"));
        m_rs.detach();
        rebindKeepingColumns(*m_grid, m_rs);
    } catch (const std::exception &e) {
        ShowError(e);
    }
    setRowButtons(false);
}

QString FrmWaxylk::DeleteRows() const
{
    const QList<Bookmark> marks = m_grid->selectedBookmarks();
    // No selection or no open recordset gives "0", which the callers treat as nothing chosen.
    if (marks.isEmpty() || !m_rs.isOpen())
        return QStringLiteral("0");
    // The bookmark is set on a clone, not on m_rs.
    Recordset row = m_rs.clone();
    row.setBookmark(marks.first());
    const QVariant id = row.value(QStringLiteral("id"));
    // A null or empty id also gives "0".
    return id.isNull() || id.toString().isEmpty() ? QStringLiteral("0") : id.toString();
}

void FrmWaxylk::DataGrid1_DblClick()
{
    // val turns the string into a number: a row with id 17 gives 17 and enables 修改 and 删除, while
    // "0" disables them.
    SelectedViolationId = qint32(val(DeleteRows()));
    setRowButtons(SelectedViolationId != 0);
}

void FrmWaxylk::SSCommand4_Click()
{
    SelectedViolationId = 0;
    // SelectedViolationId is 0 while the editor is open for 新增.
    showViolationEditor(this);
    GetData();
}

void FrmWaxylk::SSCommand2_Click()
{
    if (SelectedViolationId == 0)
        return;
    showViolationEditor(this);
    // The chosen id is cleared, so a second 修改 needs a new double-click.
    m_buttons[1]->setEnabled(false);
    SelectedViolationId = 0;
    GetData();
}

void FrmWaxylk::SSCommand5_Click()
{
    if (SelectedViolationId == 0)
        return;
    try {
        // A failed delete is shown; the id is still cleared and the list is read again.
        deleteViolation(openDbConnection(), SelectedViolationId);
    } catch (const std::exception &e) {
        ShowError(e);
    }
    SelectedViolationId = 0;
    GetData();
}

void FrmWaxylk::SSCommand3_Click()
{
    printCodeTable(*m_grid, kSection, m_rs, m_title->text());
}

void FrmWaxylk::closeEvent(QCloseEvent *event)
{
    // Errors while saving the layout are shown, but the close is always accepted.
    saveLayoutShowingErrors(*m_grid, kSection, m_rs);
    event->accept();
}

void showViolationList(QWidget *mainWindow)
{
    auto *main = qobject_cast<frmMain *>(mainWindow);
    auto *list = new FrmWaxylk;
    list->setAttribute(Qt::WA_DeleteOnClose);
    // With a frmMain parent, the list becomes its child window; any other parent, or none, gets a
    // maximised top-level window.
    if (main) {
        // No control box: it closes by 关闭, Esc or the shut-down.
        main->showChildWindow(list, true);
    } else {
        list->showMaximized();
    }
}

} // namespace tv
