#include "lists/caselistwindow.h"

#include "casefile/casewindowopener.h"
#include "casefile/frmvxlmcl.h"
#include "grid/gridcommand.h"
#include "grid/gridlayout.h"
#include "grid/gridreport.h"
#include "grid/titlelook.h"
#include "platform/keypreview.h"
#include "platform/datagrid.h"
#include "platform/entermovesfocus.h"
#include "platform/twips.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"
#include "shell/frmmain.h"
#include "shell/waithelpers.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace tv {

namespace {

// The default widths were measured for another font: a column with a
// typical value is made wide enough to show it whole, measured as the grid
// draws it. The list's report prints these widths on the wide paper: the
// columns that name a case or a person always get their width, the other
// widened ones (times, plates) only as far as the wide paper holds the whole
// default list; beyond that they share the room that is left.
QList<DataGridColumn> widenedToTypicalValues(const CaseListConfig &config, const DataGrid &grid)
{
    QList<DataGridColumn> columns = config.columns;
    double fixed = 0, sharedOwn = 0, sharedWanted = 0;
    QList<qsizetype> shared;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        DataGridColumn &c = columns[i];
        const QString sample = config.typicalValues.value(c.DataField);
        if (!sample.isEmpty())
            c.Width = qMax(c.Width, pixelsToTwips(grid.pixelsToShowWhole(sample)));
        if (sample.isEmpty() || config.wholeFields.contains(c.DataField)) {
            fixed += c.Width;
        } else {
            shared.append(i);
            sharedOwn += config.columns.at(i).Width;
            sharedWanted += c.Width;
        }
    }
    const double room = kWidePaperTableWidth - fixed;
    if (sharedWanted <= room)
        return columns;
    // No room at all: the shared columns keep their own widths.
    const double share = room > sharedOwn ? (room - sharedOwn) / (sharedWanted - sharedOwn) : 0;
    for (const qsizetype i : shared) {
        const double own = config.columns.at(i).Width;
        columns[i].Width = own + std::floor((columns.at(i).Width - own) * share);
    }
    return columns;
}

} // namespace

CaseListWindow::CaseListWindow(CaseListKind kind, QWidget *parent)
    : QWidget(parent), m_config(caseListConfig(kind))
{
    setObjectName(m_config.formName);
    setWindowTitle(m_config.windowCaption);
    // A click on the bare window gives it the keys; Tab passes it by, so the
    // walk goes from the grid through the buttons and back to the grid.
    setFocusPolicy(Qt::ClickFocus);

    m_title = makeTitlePanel(this, QStringLiteral("SSPanel1"), m_config.titleCaption);
    m_title->setFixedHeight(twipsToPixels(kTitlePanelTwips));
    QFont titleFont(QStringLiteral("宋体"));
    titleFont.setPointSizeF(15.75);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->installEventFilter(this);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    QFont gridFont(QStringLiteral("宋体"));
    gridFont.setPointSize(9);
    m_grid->setFont(gridFont);
    m_grid->setDesignedColumns(widenedToTypicalValues(m_config, *m_grid));

    m_buttonPanel = new QFrame(this);
    m_buttonPanel->setObjectName(QStringLiteral("SSPanel2"));
    m_buttonPanel->setFixedHeight(twipsToPixels(kButtonPanelTwips));
    // A button reached by Tab is pressed by Enter as by Space.
    auto *enter = new EnterMovesFocus(MultiLineEnter::NewLine, this);
    for (const CaseListButton &b : m_config.buttons) {
        auto *button = new QPushButton(b.caption, m_buttonPanel);
        button->setObjectName(b.objectName);
        button->setGeometry(twipsToPixels(b.left), twipsToPixels(kButtonTopTwips),
                            twipsToPixels(b.width), twipsToPixels(kButtonHeightTwips));
        enter->watch(button);
    }

    // The grid takes the height between the two panels; a window too small
    // for that leaves the grid as it was.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_buttonPanel);

    connect(button(kCloseButton), &QPushButton::clicked, this, &CaseListWindow::closeClick);
    connect(button(kPrintButton), &QPushButton::clicked, this, &CaseListWindow::printClick);
    connect(button(kRefreshButton), &QPushButton::clicked, this, &CaseListWindow::refreshClick);
    connect(button(kCaseButton), &QPushButton::clicked, this, [this] { caseClick(); });
    if (QPushButton *b = button(kPartiesButton))
        connect(b, &QPushButton::clicked, this, [this] { partiesClick(); });
    if (QPushButton *b = button(kCasualtiesButton))
        connect(b, &QPushButton::clicked, this, [this] { casualtiesClick(); });
    connect(m_grid, &DataGrid::headClick, this, &CaseListWindow::headClick);
    connect(m_grid, &DataGrid::keyDown, this,
            [this](int key, Qt::KeyboardModifiers, bool *swallow) { gridKeyDown(key, swallow); });
    if (m_config.keyPreview)
        new KeyPreview(this, [this](int key) { return previewKey(key); });

    ApplyTitleFont(m_title);
    GetData();
}

QPushButton *CaseListWindow::button(const QString &objectName) const
{
    return m_buttonPanel->findChild<QPushButton *>(objectName);
}

void CaseListWindow::GetData()
{
    const bool wait = !m_config.waitText.isEmpty();
    if (wait)
        ShowWait(m_config.waitText);
    try {
        if (!m_rs.isOpen()) {
            const CaseListQuery query = caseListQuery(m_config.kind, SelectedCaseNumber);
            // The first screen shows at once; the grid reads the rest meanwhile.
            m_rs.open(DbConnection(), query.sql, query.values, LockType::ReadOnly,
                      FetchMode::InSteps);
        }
        m_grid->setDataSource(&m_rs);
        if (!LoadGridLayout(*m_grid, m_config.formName))
            SaveGridLayout(*m_grid, m_config.formName, m_rs);
    } catch (const std::exception &e) {
        if (wait)
            HideWait();
        ShowError(e);
        return;
    }
    if (wait)
        HideWait();
}

QString CaseListWindow::DeleteRows()
{
    if (!m_rs.isOpen())
        return {};
    const QList<Bookmark> marks = m_grid->selectedBookmarks();
    if (marks.isEmpty())
        return {};
    m_rs.setBookmark(marks.first());
    const QVariant number = m_rs.value(QStringLiteral("sgbh"));
    // A row without a case number is no case to open.
    return number.isNull() ? QString() : number.toString();
}

template <class Show>
auto CaseListWindow::openSelected(Show show) -> decltype(show())
{
    try {
        SelectedCaseNumber = DeleteRows();
    } catch (const std::exception &e) {
        SelectedCaseNumber.clear();
        ShowError(e);
        return nullptr;
    }
    if (SelectedCaseNumber.isEmpty())
        return nullptr;
    // Emptied again however the show ends: the hand-over lasts one click.
    struct Clear {
        ~Clear() { SelectedCaseNumber.clear(); }
    } clear;
    return show();
}

Frmvxlmcl *CaseListWindow::caseClick()
{
    return openSelected([] { return openCaseWindowFromList(MainForm); });
}

CaseListWindow *CaseListWindow::partiesClick()
{
    if (m_config.kind != CaseListKind::Accidents)
        return nullptr;
    return openSelected([] { return showCaseList(CaseListKind::Parties, MainForm); });
}

CaseListWindow *CaseListWindow::casualtiesClick()
{
    if (m_config.kind != CaseListKind::Accidents)
        return nullptr;
    return openSelected([] { return showCaseList(CaseListKind::Casualties, MainForm); });
}

void CaseListWindow::closeClick()
{
    SelectedCaseNumber.clear();
    close();
}

void CaseListWindow::printClick()
{
    if (!m_rs.isOpen())
        return;
    try {
        SaveGridLayout(*m_grid, m_config.formName, m_rs);
    } catch (const std::exception &e) {
        ShowError(e);
        return;
    }
    PrintGridReport(m_rs, *m_grid, m_title->text(), m_config.formName);
}

void CaseListWindow::refreshClick()
{
    // The accident list's 刷新 has no action: it never reads again anyway.
    if (m_config.kind != CaseListKind::Accidents)
        GetData();
}

void CaseListWindow::headClick(int columnIndex)
{
    runGridMenuOnColumn(m_rs, *m_grid, columnIndex, m_title->text(), m_config.formName);
}

void CaseListWindow::gridKeyDown(int key, bool *swallow)
{
    if (key == Qt::Key_Escape) {
        if (m_config.kind == CaseListKind::Accidents)
            SelectedCaseNumber.clear();
        *swallow = true;
        close();
    } else if (key == Qt::Key_F11) {
        *swallow = true;
        GetData();
    }
}

bool CaseListWindow::previewKey(int key)
{
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (key == Qt::Key_F11) {
        GetData();
        return true;
    }
    return false;
}

void CaseListWindow::keyPressEvent(QKeyEvent *event)
{
    // The accident list sees keys here only while no control has the focus.
    QWidget *focus = focusWidget();
    if (!m_config.keyPreview && (!focus || focus == this) && previewKey(event->key())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CaseListWindow::closeEvent(QCloseEvent *event)
{
    if (m_rs.isOpen()) {
        try {
            SaveGridLayout(*m_grid, m_config.formName, m_rs);
        } catch (const std::exception &e) {
            ShowError(e);
        }
    }
    event->accept();
}

bool CaseListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_title && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() == Qt::RightButton) {
            popUpTitleMenu(m_title, this);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool CaseListWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_config.statusOnActivate && MainForm)
        MainForm->setPanelText(1, m_title->text());
    return QWidget::event(event);
}

} // namespace tv
