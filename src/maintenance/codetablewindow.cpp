/*
 * Shared helpers of the code-table list windows. They lay out the title, the grid and the button
 * panel. They send the title to the status bar and give it a right-click menu. They handle Esc and
 * F12. They bind, save and print the grid with the layout stored under a section name, saving that
 * layout before printing so the report uses the columns as shown.
 */
#include "maintenance/codetablewindow.h"

#include "grid/gridlayout.h"
#include "grid/gridreport.h"
#include "grid/titlelook.h"
#include "platform/keypreview.h"
#include "platform/datagrid.h"
#include "platform/recordset.h"
#include "shell/errorhelpers.h"
#include "shell/appstate.h"
#include "shell/frmmain.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

namespace {
// Filters the window's and the title's events; parented to the window, so it goes when the window
// does.
class TitleWatcher : public QObject {
public:
    TitleWatcher(QWidget *window, QLabel *title) : QObject(window), m_window(window), m_title(title)
    {
        window->installEventFilter(this);
        title->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The event type first: while a watched widget is being destroyed it
        // is no longer a QLabel, and reading the guarded pointer would cast it.
        if (event->type() == QEvent::WindowActivate && watched == m_window && MainForm && m_title)
            MainForm->setPanelText(1, m_title->text());
        // A right click on the title is consumed once the menu pops up; every other event goes on
        // to the widget.
        if (event->type() == QEvent::MouseButtonPress && watched == m_title) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                popUpTitleMenu(m_title, m_window);
                return true;
            }
        }
        return false;
    }

private:
    // Guarded pointers become null once a watched widget is destroyed, which the activation check
    // relies on.
    QPointer<QWidget> m_window;
    QPointer<QLabel> m_title;
};
} // namespace

void rebindKeepingColumns(DataGrid &grid, Recordset &rs)
{
    const QList<DataGridColumn> columns = grid.columns();
    grid.setDataSource(&rs);
    // The copied columns are restored only when the rebound grid has as many; otherwise the new
    // columns stand.
    if (columns.size() == grid.columnCount())
        for (int i = 0; i < columns.size(); ++i)
            grid.setColumn(i, columns.at(i));
}

void watchCodeTableTitle(QWidget *window, QLabel *title)
{
    new TitleWatcher(window, title);
}

void layOutCodeTableWindow(QWidget *window, QLabel *title, DataGrid *grid,
                           const QStringList &captions, std::initializer_list<int> leftToRight,
                           QPushButton **buttons, QLabel *hint)
{
    auto *panel = new QFrame(window);
    panel->setObjectName(QStringLiteral("SSPanel2"));
    auto *row = new QHBoxLayout(panel);
    for (int i = 0; i < captions.size(); ++i) {
        // Object names follow caption order, not placement: with leftToRight {1, 0}, SSCommand2
        // stands leftmost.
        buttons[i] = new QPushButton(captions.at(i), panel);
        buttons[i]->setObjectName(QStringLiteral("SSCommand%1").arg(i + 1));
    }
    for (int i : leftToRight)
        row->addWidget(buttons[i]);
    if (hint) {
        hint->setParent(panel);
        row->addWidget(hint);
    }
    // The stretch keeps the buttons and the hint packed at the left.
    row->addStretch();

    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    // Only the grid takes extra height (stretch 1).
    layout->addWidget(grid, 1);
    layout->addWidget(panel);
}

void closeOnEscReloadOnF12(QWidget *window, std::function<void()> reload)
{
    // Returning true marks Esc and F12 as handled; any other key gives false.
    new KeyPreview(window, [window, reload = std::move(reload)](int key) {
        if (key == Qt::Key_Escape) {
            window->close();
            return true;
        }
        if (key == Qt::Key_F12) {
            reload();
            return true;
        }
        return false;
    });
}

void bindWithStoredLayout(DataGrid &grid, const QString &section, Recordset &rs)
{
    grid.setDataSource(&rs);
    // When nothing is stored under section yet, the designed layout is saved so later openings
    // load it.
    if (!LoadGridLayout(grid, section))
        SaveGridLayout(grid, section, rs);
}

bool saveLayoutShowingErrors(DataGrid &grid, const QString &section, Recordset &rs)
{
    // A closed recordset saves nothing and gives false without showing an error.
    if (!rs.isOpen())
        return false;
    try {
        SaveGridLayout(grid, section, rs);
    } catch (const std::exception &e) {
        ShowError(e);
        return false;
    }
    return true;
}

void printCodeTable(DataGrid &grid, const QString &section, Recordset &rs, const QString &title)
{
    // The report prints the rows as typed, the cell being typed included.
    if (grid.commitEdit() && saveLayoutShowingErrors(grid, section, rs))
        PrintGridReport(rs, grid, title, section);
}

} // namespace tv
