/*
 * Edits the vehicle types of cllxb in a grid bound to m_rs. loadList opens m_rs batch-optimistic,
 * detaches it and binds it to the grid. 新增 checks the two boxes with checkNewVehicleType, settles
 * unsaved grid edits, unbinds and closes m_rs, inserts the row and calls loadList again. 保存
 * commits the cell being typed and sends all grid edits through saveVehicleTypes; a refused code
 * moves the grid to its row. settleUnsavedWork runs before 新增 reloads and again in closeEvent, so
 * 关闭, Esc and the close box all pass through it.
 */
#include "maintenance/frmcllx.h"

#include "platform/keypreview.h"
#include "maintenance/vehicletypes.h"
#include "platform/commandbutton.h"
#include "platform/datagrid.h"
#include "platform/digitbox.h"
#include "platform/entermovesfocus.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"
#include "shell/unsavedquestion.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

Frmcllx::Frmcllx(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Frmcllx"));
    setWindowTitle(QStringLiteral("定义车辆类型"));

    auto *outer = new QFrame(this);
    outer->setObjectName(QStringLiteral("SSPanel3"));
    outer->setFrameShape(QFrame::Panel);
    outer->setFrameShadow(QFrame::Raised);
    m_title = new QLabel(QStringLiteral("车辆类型编辑"), outer);
    m_title->setObjectName(QStringLiteral("SSPanel2"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFrameShape(QFrame::Panel);
    m_title->setFrameShadow(QFrame::Sunken);
    auto *outerLayout = new QVBoxLayout(outer);
    outerLayout->addWidget(m_title);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    m_grid->setDesignedColumns({
        {QStringLiteral("代码"), QStringLiteral("dm"), QString(), true, 800, dbgGeneral},
        {QStringLiteral("车辆类型"), QStringLiteral("cllx"), QString(), true, 2400, dbgGeneral},
    });
    m_grid->setAllowAddNew(true);
    m_grid->setFieldLimits({{QStringLiteral("dm"), QStringLiteral("代码"), 11, 99, false}});

    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("Text1"));
    m_code->setAccessibleName(QStringLiteral("代码"));
    makeDigitsOnly(m_code);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text2"));
    const char *captions[3] = {"保存(&S)", "关闭(&C)", "新增(&Z)"};
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = commandButton(QString::fromUtf8(captions[i]),
                                     QStringLiteral("SSCommand%1").arg(i + 1), this);
    }

    auto *side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("代码："), this));
    side->addWidget(m_code);
    side->addWidget(new QLabel(QStringLiteral("车辆类型："), this));
    side->addWidget(m_name);
    // The buttons stand 新增, 保存, 关闭 from the top, while m_buttons keeps the SSCommand order 保存, 关闭,
    // 新增.
    side->addWidget(m_buttons[2]);
    side->addWidget(m_buttons[0]);
    side->addWidget(m_buttons[1]);
    side->addStretch();
    auto *layout = new QGridLayout(this);
    layout->addWidget(outer, 0, 0, 1, 2);
    layout->addWidget(m_grid, 1, 0);
    layout->addLayout(side, 1, 1);
    // Tab goes from 代码 to 车辆类型 to 新增, the order in which a new type is entered.
    setTabOrder(m_code, m_name);
    setTabOrder(m_name, m_buttons[2]);
    auto *enter = new EnterMovesFocus(MultiLineEnter::NewLine, this);
    enter->watch(m_code);
    enter->watch(m_name);
    setFixedSize(twipsToPixels(6600), twipsToPixels(5400));

    connect(m_buttons[0], &QPushButton::clicked, this, &Frmcllx::SSCommand1_Click);
    // 关闭 goes through close() so that closeEvent can ask about unsaved grid edits.
    connect(m_buttons[1], &QPushButton::clicked, this, &QWidget::close);
    connect(m_buttons[2], &QPushButton::clicked, this, &Frmcllx::SSCommand3_Click);
    connect(m_grid, &DataGrid::editFailed, this, [](const QString &d) { ShowError(d); });
    // Esc closes through close() as 关闭 does; returning false lets every other key through.
    new KeyPreview(this, [this](int key) {
        if (key != Qt::Key_Escape)
            return false;
        close();
        return true;
    });

    // A failed load is shown, and the window still opens with no data source bound to the grid.
    try {
        loadList();
    } catch (const std::exception &e) {
        ShowError(e);
    }
}

// The index follows the SSCommand numbers, so button(3) is 新增; anything outside 1..3 gives
// nullptr.
QPushButton *Frmcllx::button(int index) const
{
    return index >= 1 && index <= 3 ? m_buttons[index - 1] : nullptr;
}

void Frmcllx::loadList()
{
    if (m_rs.isOpen())
        m_rs.close();
    m_rs.open(openDbConnection(), kVehicleTypeSql, {}, LockType::BatchOptimistic);
    // Detached, the recordset holds grid edits until 保存 sends them together.
    m_rs.detach();
    m_grid->setDataSource(&m_rs);
}

void Frmcllx::SSCommand3_Click()
{
    // name is a variable because it is handed to the check and then given back to the box, in
    // whatever form the check leaves it.
    QString name = m_name->text();
    const NewVehicleType check = checkNewVehicleType(m_code->text(), name, m_rs);
    // A bad code only empties the code box; this method adds no message of its own.
    if (check == NewVehicleType::BadCode) {
        m_code->clear();
        return;
    }
    m_name->setText(name);
    if (check == NewVehicleType::EmptyName)
        return;
    if (check == NewVehicleType::Duplicate) {
        warn(this, kCodeTaken);
        m_code->setFocus();
        return;
    }
    // The reload drops grid edits not yet saved: asked first.
    if (!settleUnsavedWork())
        return;
    // The grid lets go of m_rs before m_rs is closed, and loadList binds it again.
    m_grid->setDataSource(nullptr);
    if (m_rs.isOpen())
        m_rs.close();
    bool taken = false;
    try {
        // When insertVehicleType returns false, the code is taken. The boxes are emptied only
        // after a successful insert, and an exception leaves them filled.
        taken = !insertVehicleType(openDbConnection(), m_code->text(), name);
        if (!taken) {
            m_code->clear();
            m_name->clear();
        }
    } catch (const std::exception &e) {
        ShowError(e);
    }
    try {
        loadList();
    } catch (const std::exception &e) {
        ShowError(e);
    }
    // The list read again shows the row that holds the code.
    if (taken) {
        warn(this, kCodeTaken);
        m_code->setFocus();
    }
}

void Frmcllx::SSCommand1_Click()
{
    saveEdits();
}

bool Frmcllx::saveEdits()
{
    // If a cell refuses its typed value, nothing is sent.
    if (!m_grid->commitEdit())
        return false;
    // With no recordset, as after a failed load, there is nothing to save and closing may go on.
    if (!m_rs.isOpen())
        return true;
    try {
        // saveVehicleTypes returns a refusal holding the bookmark of the row with the bad code and
        // the message to show, or nothing when every edit went through.
        if (const std::optional<VehicleCodeRefusal> refused = saveVehicleTypes(m_rs)) {
            m_grid->refresh();
            // The refused code's row is shown.
            m_rs.setBookmark(refused->row);
            m_grid->followRecordset();
            warn(this, refused->message);
            return false;
        }
    } catch (const std::exception &e) {
        // Rows changed or deleted elsewhere have been laid under the edits.
        m_grid->refresh();
        ShowError(e);
        return false;
    }
    m_grid->refresh();
    return true;
}

bool Frmcllx::settleUnsavedWork()
{
    return askAboutGridEdits(this, QStringLiteral("车辆类型"), *m_grid, [this] { saveEdits(); });
}

void Frmcllx::closeEvent(QCloseEvent *event)
{
    // When settleUnsavedWork answers false, the event is ignored and the window stays open.
    if (!settleUnsavedWork()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

Frmcllx *showVehicleTypeEditor()
{
    auto *window = new Frmcllx;
    // The window is deleted when closed and is centred on the primary screen's free area; without
    // a primary screen it stays where Qt puts it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    window->show();
    return window;
}

} // namespace tv
