#include "gridtestwindow.h"

#include "grid/gridcommand.h"
#include "grid/gridmenus.h"
#include "platform/controlarray.h"

#include <QVBoxLayout>

namespace tvtest {

GridTestWindow::GridTestWindow(tv::Recordset *recordset, const QString &title) : rs(recordset)
{
    setObjectName("Frmvxlmcx");
    auto *layout = new QVBoxLayout(this);
    SSPanel1 = new QLabel(title, this);
    SSPanel1->setObjectName("SSPanel1");
    layout->addWidget(SSPanel1);
    DataGrid1 = new tv::DataGrid(this);
    DataGrid1->setObjectName("DataGrid1");
    layout->addWidget(DataGrid1);

    mnudddd = new QMenu("dd", this);
    mnudddd->setObjectName("mnudddd");
    for (const char *name : {"mnuddwhere", "mnuddstr1", "mnuddfindaa", "mnuddfindbb", "mnuddbar2",
                             "mnuddSortaa", "mnuddSortbb", "mnuddbar3", "mnuddSum", "mnuddGrid",
                             "mnuddOdx", "mnuddPrint", "mnuddbar4", "mnuddclose"})
        mnudddd->addAction(QString::fromLatin1(name))->setObjectName(QString::fromLatin1(name));
    mnucccc = new QMenu("cc", this);
    mnucccc->setObjectName("mnucccc");
    mnucccc->addAction("标题字体")->setObjectName(tv::arrayMemberName("mnutitle", 0));
    mnucccc->addAction("标题颜色")->setObjectName(tv::arrayMemberName("mnutitle", 1));
    tv::setGridMenu(mnudddd);
    tv::setTitleMenu(mnucccc);

    DataGrid1->setDataSource(rs);
    // The label text and window name are read when the click happens, so a title changed after
    // construction is the one passed on.
    connect(DataGrid1, &tv::DataGrid::headClick, this, [this](int col) {
        tv::runGridMenuOnColumn(*rs, *DataGrid1, col, SSPanel1->text(), objectName());
    });
}

GridTestWindow::~GridTestWindow()
{
    tv::setGridMenu(nullptr);
    tv::setTitleMenu(nullptr);
}

QAction *GridTestWindow::gridItem(const QString &name) const
{
    for (QAction *a : mnudddd->actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

// QList::value returns nullptr for an index outside the two title items, so callers get null
// rather than a crash.
QAction *GridTestWindow::titleItem(int index) const { return mnucccc->actions().value(index); }

} // namespace tvtest
