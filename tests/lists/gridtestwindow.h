#pragma once
// A stand-in list window for the grid tests: a title panel, a grid bound to
// a recordset and the two pop-up menus built as the main window builds them.
#include "platform/datagrid.h"

#include <QLabel>
#include <QMenu>
#include <QWidget>

namespace tvtest {

class GridTestWindow : public QWidget {
    Q_OBJECT
public:
    explicit GridTestWindow(tv::Recordset *rs, const QString &title = QStringLiteral("交通事故查询"));
    ~GridTestWindow() override;

    QAction *gridItem(const QString &objectName) const;
    QAction *titleItem(int index) const;

    QLabel *SSPanel1;
    tv::DataGrid *DataGrid1;
    QMenu *mnudddd;
    QMenu *mnucccc;
    tv::Recordset *rs;
};

} // namespace tvtest
