/*
 * Finds the grid and title pop-up menus, connects each item once by its object name, and pops the
 * grid menu up to read back a command code. A menu installed with a setter is used if one is set;
 * otherwise the main window's menu is used. Grid items store their code in GridCommandCode when
 * triggered, and title items of the mnutitle array call mnutitleClick with their array index. A
 * dynamic property marks each wired menu, so the getters and setters can call the connect
 * functions any number of times without doubling connections.
 */
#include "grid/gridmenus.h"

#include "grid/gridcmd.h"
#include "grid/titlelook.h"
#include "platform/controlarray.h"
#include "shell/appstate.h"
#include "shell/frmmain.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPointer>

namespace tv {

namespace {
// Guarded pointers: once an installed menu is destroyed they read null, and the getters fall back
// to the main window's menu.
QPointer<QMenu> g_gridMenu;
QPointer<QMenu> g_titleMenu;
// Name of the dynamic property set on a menu whose items are already connected.
const char *kConnected = "tvGridConnected";
} // namespace

int gridCommandCodeOf(const QString &name)
{
    // Linear lookup with exact, case-sensitive matching, so "mnuddSortaa" gives gcSortAsc but
    // "mnuddsortaa" gives gcNone.
    static const struct { const char *name; int code; } table[] = {
        {"mnuddwhere", gcFilter},   {"mnuddfindaa", gcFind},       {"mnuddfindbb", gcFindNext},
        {"mnuddSortaa", gcSortAsc}, {"mnuddSortbb", gcSortDesc},   {"mnuddSum", gcStatistics},
        {"mnuddGrid", gcColumns},   {"mnuddOdx", gcPrintSetup},    {"mnuddPrint", gcPrint},
        {"mnuddclose", gcCancel},
    };
    for (const auto &row : table)
        if (name == QLatin1String(row.name))
            return row.code;
    return gcNone;
}

void connectGridMenu(QMenu *menu)
{
    if (!menu || menu->property(kConnected).toBool())
        return;
    menu->setProperty(kConnected, true);
    for (QAction *a : menu->actions()) {
        const int code = gridCommandCodeOf(a->objectName());
        if (code == gcNone)
            continue;
        // The menu is the connection's context, so the connection ends with the menu. The item
        // only records its code, and popUpGridMenu reads it after exec returns.
        QObject::connect(a, &QAction::triggered, menu, [code] { GridCommandCode = code; });
        // Find-next stays disabled until setFindNextEnabled turns it on.
        if (code == gcFindNext)
            a->setEnabled(false);   // nothing found yet
    }
}

void connectTitleMenu(QMenu *menu)
{
    if (!menu || menu->property(kConnected).toBool())
        return;
    menu->setProperty(kConnected, true);
    for (QAction *a : menu->actions()) {
        QString array;
        // arrayIndexOf splits a control-array member name into array name and index. Items outside
        // the mnutitle array get no connection.
        const int index = arrayIndexOf(a->objectName(), &array);
        if (array != QStringLiteral("mnutitle"))
            continue;
        QObject::connect(a, &QAction::triggered, menu, [index] { mnutitleClick(index); });
    }
}

QMenu *gridMenu()
{
    QMenu *m = g_gridMenu ? g_gridMenu.data() : (MainForm ? MainForm->mnudddd() : nullptr);
    connectGridMenu(m);
    return m;
}

QMenu *titleMenu()
{
    QMenu *m = g_titleMenu ? g_titleMenu.data() : (MainForm ? MainForm->mnucccc() : nullptr);
    connectTitleMenu(m);
    return m;
}

void setGridMenu(QMenu *menu)
{
    g_gridMenu = menu;
    connectGridMenu(menu);
}

void setTitleMenu(QMenu *menu)
{
    g_titleMenu = menu;
    connectTitleMenu(menu);
}

static QAction *findNextItem()
{
    if (QMenu *m = gridMenu())
        for (QAction *a : m->actions())
            if (a->objectName() == QStringLiteral("mnuddfindbb"))
                return a;
    return nullptr;
}

void setFindNextEnabled(bool enabled)
{
    if (QAction *a = findNextItem())
        a->setEnabled(enabled);
}

bool isFindNextEnabled()
{
    const QAction *a = findNextItem();
    return a && a->isEnabled();
}

int popUpGridMenu(QWidget *owner)
{
    // The code is reset first, so a menu closed without a choice returns gcNone.
    GridCommandCode = gcNone;
    if (QMenu *m = gridMenu())
        m->exec(QCursor::pos());
    Q_UNUSED(owner);
    return GridCommandCode;
}

} // namespace tv
