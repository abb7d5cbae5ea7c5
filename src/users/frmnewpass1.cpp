/*
 * Edits the user table through the program-wide UserRecordset, held in batch-optimistic mode and
 * detached between sends. Each non-spontaneous show centres the dialog and runs Form_Load, which
 * opens or reopens the recordset and calls GetData. GetData checks the stored rights, refuses rows
 * without a group, then attaches, sends the batch, rereads and detaches again. The password column
 * goes through PasswordCellDelegate and the grid's secret field, so typed text is stored only as a
 * hash and the print omits it. Delete on the grid marks the selected rows deleted, and they stay
 * pending until the next send.
 */
#include "users/frmnewpass1.h"

#include "grid/gridlayout.h"
#include "grid/gridreport.h"
#include "platform/batchconflict.h"
#include "platform/commandbutton.h"
#include "platform/msgbox.h"
#include "platform/titlepanel.h"
#include "platform/twips.h"
#include "shell/appstate.h"
#include "shell/databasereplacement.h"
#include "shell/errorhelpers.h"
#include "users/passwordcelldelegate.h"
#include "shell/userauth.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tv {

namespace {
const QString kUserSql = QStringLiteral("SELECT * From password order by iikg");
const QString kPasswordField = QStringLiteral("word");

// The order here fixes the column indices: "word" must stay third to match kPasswordColumn = 2,
// which the delegate and setPassword rely on.
QList<DataGridColumn> userColumns()
{
    struct Col {
        const char *caption;
        const char *field;
        double width;
    };
    static const Col cols[] = {
        {"编号", "iikg", 810},      {"姓名", "name", 1000},   {"密码", "word", 900},
        {"工作组", "sgroup", 720},  {"所在部门", "zd", 1200}, {"部门编号", "zddh", 900},
        {"性别", "xb", 540},        {"出生：年-月-日", "csny", 1300},
        {"家庭住址", "jtzz", 1800},
    };
    QList<DataGridColumn> list;
    for (const Col &c : cols) {
        DataGridColumn column;
        column.Caption = QString::fromUtf8(c.caption);
        column.DataField = QString::fromLatin1(c.field);
        column.Width = c.width;
        list.append(column);
    }
    return list;
}
} // namespace

FrmNewpass1::FrmNewpass1(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmNewpass1"));
    setWindowTitle(QStringLiteral("用户编辑"));
    setFixedSize(twipsToPixels(9105), twipsToPixels(5430));

    m_title = makeTitlePanel(this, QStringLiteral("SSPanel1"), QStringLiteral("用  户  编  辑"));

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    m_grid->setDesignedColumns(userColumns());
    m_grid->setAllowAddNew(true);
    // A user without a group would log in as group 0, an administrator.
    m_grid->setFieldLimits({{QStringLiteral("sgroup"), QStringLiteral("工作组"), 0, 99, false}});
    // The secret field shows PasswordCellDelegate::kMask in place of the stored value, and turns
    // any text written to "word" into hashPassword's result.
    m_grid->setSecretField({kPasswordField, PasswordCellDelegate::kMask,
                            [](const QString &password) { return QVariant(hashPassword(password)); }});
    m_grid->setItemDelegateForColumn(kPasswordColumn, new PasswordCellDelegate(this));
    connect(m_grid, &DataGrid::keyDown, this, &FrmNewpass1::gridKeyDown);
    connect(m_grid, &DataGrid::editFailed, this, [](const QString &d) { ShowError(d); });
    // The rows shown belong to the data a restore replaced.
    connect(&databaseEvents(), &DatabaseEvents::replaced, m_grid, &DataGrid::refresh);

    m_close = commandButton(QStringLiteral("关闭"), QStringLiteral("SSCommand1"), this);
    m_print = commandButton(QStringLiteral("打印"), QStringLiteral("SSCommand3"), this);
    m_save = commandButton(QStringLiteral("保存"), QStringLiteral("SSCommand2"), this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_close, m_print, m_save})
        buttons->addWidget(b);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    connect(m_close, &QPushButton::clicked, this, &FrmNewpass1::SSCommand1_Click);
    connect(m_save, &QPushButton::clicked, this, &FrmNewpass1::SSCommand2_Click);
    connect(m_print, &QPushButton::clicked, this, &FrmNewpass1::SSCommand3_Click);
}

bool FrmNewpass1::userMayEdit()
{
    // The group is read from CurrentUserGroup as set at login. mayOpen and GetData recheck the
    // stored row separately.
    return CurrentUserGroup != 2;
}

bool FrmNewpass1::mayOpen(QWidget *parent)
{
    if (!userMayEdit()) {
        msgBox(parent, QStringLiteral("当前用户无权编辑用户！"), QMessageBox::Warning);
        return false;
    }
    // The user as stored now: deleted or moved into group 2 since the
    // login, the right is gone.
    QString refusal;
    try {
        // A database error here refuses opening as well, after showing the error.
        refusal = storedUserRefusal();
    } catch (const std::exception &e) {
        ShowError(e);
        return false;
    }
    if (refusal.isEmpty())
        return true;
    msgBox(parent, refusal, QMessageBox::Warning);
    return false;
}

QString FrmNewpass1::storedUserRefusal()
{
    // When CurrentUserRow is 0, no row is read and nothing is refused.
    if (CurrentUserRow == 0)
        return QString();
    return loggedInUserRefusal(openDbConnection(), CurrentUserRow);
}

void FrmNewpass1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as a restore by the window system, neither recentre nor reload. Only
    // show() calls from the program run Form_Load.
    if (event->spontaneous())
        return;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    Form_Load();
}

void FrmNewpass1::Form_Load()
{
    ApplyTitleFont(m_title);
    Recordset &rs = UserRecordset();
    try {
        Connection &db = openDbConnection();
        // The login reads the table by statements of its own, so the editor
        // may hold this recordset in batch mode for the whole run.
        if (rs.isOpen() && rs.lockType() != LockType::BatchOptimistic)
            rs.close();
        if (!rs.isOpen())
            rs.open(db, kUserSql, {}, LockType::BatchOptimistic);
        rs.detach();
    } catch (const std::exception &e) {
        ShowError(e);
        return;
    }
    GetData();
}

void FrmNewpass1::GetData()
{
    // Nothing happens unless the cell being typed can first be committed into the recordset, so
    // the send includes it.
    if (!userMayEdit() || !m_grid->commitEdit())
        return;
    Recordset &rs = UserRecordset();
    UserSendRefusal refusal;
    try {
        if (const QString gone = storedUserRefusal(); !gone.isEmpty()) {
            // Nothing is stored for a user who lost the right; the editor
            // closes.
            rs.cancelBatch();
            warn(this, gone);
            hide();
            return;
        }
        // Kept pending, so the officer fills the group in.
        if (const QString empty = emptyGroupRefusal(rs); !empty.isEmpty()) {
            // The grid is rebound so it shows the pending rows, including the one without a group,
            // for correction. The recordset is never attached on this path.
            m_grid->setDataSource(&rs);
            warn(this, empty);
            return;
        }
        Connection &db = openDbConnection();
        rs.attach(db);
        // settlingRowConflicts wraps the send. The refusal it returns is kept and shown only after
        // the grid is rebound.
        settlingRowConflicts(rs, [&] { refusal = sendUserChanges(db, rs, CurrentUserRow); });
        // Changes kept for the officer to correct show as typed.
        if (!refusal.changesKept)
            rs.requery();
        rs.detach();
    } catch (const std::exception &e) {
        // The changes stay pending (laid over the stored rows when others
        // changed or deleted them meanwhile, so the rest can be stored).
        if (rs.isOpen() && !rs.isDetached())
            rs.detach();
        m_grid->refresh();
        ShowError(e);
        return;
    }
    m_grid->setDataSource(&rs);
    if (!refusal.isEmpty())
        warn(this, refusal.message);
}

void FrmNewpass1::SSCommand1_Click()
{
    // The pending changes stay in UserRecordset for the next opening, the
    // cell being typed among them.
    if (m_grid->commitEdit())
        hide();
}

void FrmNewpass1::SSCommand2_Click()
{
    GetData();
}

void FrmNewpass1::SSCommand3_Click()
{
    Recordset &rs = UserRecordset();
    if (!m_grid->commitEdit() || !rs.isOpen())
        return;
    try {
        // The grid's layout is saved under this form's name before printing, and a save error
        // stops the print.
        SaveGridLayout(*m_grid, objectName(), rs);
    } catch (const std::exception &e) {
        ShowError(e);
        return;
    }
    // The report takes the grid's layout without the password column.
    QList<DataGridColumn> columns = m_grid->columns();
    for (DataGridColumn &c : columns)
        if (c.DataField.compare(kPasswordField, Qt::CaseInsensitive) == 0)
            c.Visible = false;
    // A separate DataGrid carries the reduced columns over the same recordset just for the report.
    DataGrid printed;
    printed.setDesignedColumns(columns);
    printed.setDataSource(&rs);
    PrintGridReport(rs, printed, m_title->text(), objectName());
}

bool FrmNewpass1::setPassword(int row, const QString &password)
{
    DataGridModel *model = m_grid->gridModel();
    // Writing through the model takes the same path as typing in the cell, so the secret field
    // hashes the text.
    return model->setData(model->index(row, kPasswordColumn), password, Qt::EditRole);
}

void FrmNewpass1::gridKeyDown(int key, Qt::KeyboardModifiers modifiers, bool *swallow)
{
    // Only a plain Delete is taken and swallowed; any modified Delete reaches the grid unchanged.
    if (key == Qt::Key_Delete && modifiers == Qt::NoModifier) {
        *swallow = true;
        deleteSelectedRows();
    }
}

void FrmNewpass1::deleteSelectedRows()
{
    Recordset &rs = UserRecordset();
    if (!m_grid->isEditable())
        return;
    const QList<Bookmark> marks = m_grid->selectedBookmarks();
    if (marks.isEmpty())
        return;
    try {
        // Each bookmark positions the recordset before its row is deleted. A failure stops the
        // loop, but rows deleted so far stay deleted and pending.
        for (const Bookmark mark : marks) {
            rs.setBookmark(mark);
            rs.deleteCurrent();
        }
    } catch (const std::exception &e) {
        ShowError(e);
    }
    // The grid is refreshed even after a failure, so it shows whatever deletions went through.
    m_grid->refresh();
}

} // namespace tv
