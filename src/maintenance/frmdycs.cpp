#include "maintenance/frmdycs.h"

#include "platform/keypreview.h"
#include "maintenance/marginediting.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/titlepanel.h"
#include "platform/twips.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

namespace {
const QString kMarginRangeMessage = QStringLiteral("边距必须是-3276.8至3276.7之间的数字！");

// Every editor is bound to the one MarginRecordset; when one opens or closes
// the others are bound to it again.
QList<QPointer<Frmdycs>> &openEditors()
{
    static QList<QPointer<Frmdycs>> editors;
    return editors;
}

void rebindOthers(const Frmdycs *except)
{
    for (const QPointer<Frmdycs> &e : openEditors())
        if (e && e != except)
            e->DataGrid1()->setDataSource(&MarginRecordset());
}
} // namespace

Frmdycs::Frmdycs(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Frmdycs"));
    setWindowTitle(QStringLiteral("打印边距设置"));

    m_title = makeTitlePanel(this, QStringLiteral("SSPanel2"), QStringLiteral("打印参数编辑"));
    m_title->setMinimumHeight(twipsToPixels(500));

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    m_grid->setDesignedColumns({
        {QStringLiteral("打印文书名称"), QStringLiteral("txt1"), QString(), true, 3600, dbgLeft},
        {QStringLiteral("上边距"), QStringLiteral("txtsbj"), QString(), true, 1200, dbgRight},
        {QStringLiteral("左边距"), QStringLiteral("txtzbj"), QString(), true, 1200, dbgRight},
    });

    // The offsets are stored in units of 10 twips, not in twips: said beside
    // the grid, so nobody types 567 for a centimetre.
    m_unit = new QLabel(marginUnitText(), this);
    m_unit->setObjectName(QStringLiteral("Label1"));
    m_unit->setWordWrap(true);

    m_close = new QPushButton(QStringLiteral("关闭(&C)"), this);
    m_close->setObjectName(QStringLiteral("SSCommand2"));
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_unit);
    layout->addLayout(buttons);
    setFixedSize(twipsToPixels(7200), twipsToPixels(6600));

    new KeyPreview(this, [this](int key) {
        if (key != Qt::Key_Escape)
            return false;
        close();
        return true;
    });
    // Each committed cell goes to the table at once.
    connect(m_grid, &DataGrid::afterColEdit, this, [this](int) { storeEdit(); });
    // The document names are fixed; the margins keep to their ranges.
    m_grid->setReadOnlyFields({QStringLiteral("txt1")});
    m_grid->setFieldLimits(marginLimits());
    connect(m_grid, &DataGrid::editFailed, this,
            [this](const QString &message) { warn(this, message); });

    openEditors().append(this);
    loadMargins();
}

Frmdycs::~Frmdycs()
{
    openEditors().removeAll(this);
    openEditors().removeAll(nullptr);
}

void Frmdycs::loadMargins()
{
    try {
        openMarginsForEditing();
    } catch (const std::exception &e) {
        ShowError(e);
    }
    m_grid->setDataSource(&MarginRecordset());
    rebindOthers(this);
}

void Frmdycs::storeEdit()
{
    bool invalid = false;
    QString error;
    if (storeMarginEdits(&invalid, &error))
        return;
    // The refused edit is gone from the recordset; show the stored values.
    m_grid->refresh();
    if (invalid)
        warn(this, kMarginRangeMessage);
    else
        ShowError(error);
}

void Frmdycs::closeEvent(QCloseEvent *event)
{
    // A cell still being typed is stored as Enter would store it; one the
    // cell refuses keeps the window open with the cell's message.
    if (!m_closed && !m_grid->commitEdit()) {
        event->ignore();
        return;
    }
    if (!m_closed) {
        m_closed = true;
        m_grid->setDataSource(nullptr);
        openEditors().removeAll(this);
        openEditors().removeAll(nullptr);
        try {
            // Another editor still open keeps the recordset editable.
            if (openEditors().isEmpty())
                reloadMarginRecordset();
            else
                openMarginsForEditing();
        } catch (const std::exception &e) {
            ShowError(e);
        }
        rebindOthers(this);
    }
    event->accept();
}

Frmdycs *showMarginEditor()
{
    auto *window = new Frmdycs;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

} // namespace tv
