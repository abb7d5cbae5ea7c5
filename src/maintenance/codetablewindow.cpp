#include "maintenance/codetablewindow.h"

#include "lists/gridlayout.h"
#include "lists/gridreport.h"
#include "lists/titlelook.h"
#include "platform/datagrid.h"
#include "platform/recordset.h"
#include "shell/errorhelpers.h"
#include "shell/appstate.h"
#include "shell/frmmain.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace tv {

namespace {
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
        if (watched == m_window && event->type() == QEvent::WindowActivate && MainForm && m_title)
            MainForm->setPanelText(1, m_title->text());
        if (watched == m_title && event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                popUpTitleMenu(m_title, m_window);
                return true;
            }
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QLabel> m_title;
};
} // namespace

void rebindKeepingColumns(DataGrid &grid, Recordset &rs)
{
    const QList<DataGridColumn> columns = grid.columns();
    grid.setDataSource(&rs);
    if (columns.size() == grid.columnCount())
        for (int i = 0; i < columns.size(); ++i)
            grid.setColumn(i, columns.at(i));
}

void watchCodeTableTitle(QWidget *window, QLabel *title)
{
    new TitleWatcher(window, title);
}

bool saveLayoutShowingErrors(DataGrid &grid, const QString &section, Recordset &rs)
{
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
    if (saveLayoutShowingErrors(grid, section, rs))
        PrintGridReport(rs, grid, title, section);
}

} // namespace tv
