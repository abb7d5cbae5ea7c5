/*
 * Maps each statistics kind to its window class and runs that window modally. Registration ties
 * each kind's configured menu item to a lambda that does this.
 */
#include "statistics/statisticsopeners.h"

#include "shell/menuregistry.h"
#include "statistics/frmfueerb.h"
#include "statistics/frmfueerb2.h"
#include "statistics/frmnhxjia.h"

#include <memory>

namespace tv {

void showStatisticsWindow(StatisticsKind kind, QWidget *mainWindow)
{
    // Owned here, the window is destroyed as soon as exec returns.
    std::unique_ptr<StatisticsWindow> window;
    switch (kind) {
    case StatisticsKind::Accidents:
        window = std::make_unique<Frmnhxjia>(mainWindow);
        break;
    case StatisticsKind::Parties:
        window = std::make_unique<Frmfueerb>(mainWindow);
        break;
    case StatisticsKind::Casualties:
        window = std::make_unique<Frmfueerb2>(mainWindow);
        break;
    }
    window->setWindowState(Qt::WindowMaximized);
    window->exec();
}

void registerStatisticsOpeners()
{
    // The lambda captures kind by value, so each registered menu item keeps its own kind.
    for (StatisticsKind kind : kStatisticsKinds)
        registerMenuOpener(statisticsConfig(kind).menuItem,
                           [kind](QWidget *main) { showStatisticsWindow(kind, main); });
}

} // namespace tv
