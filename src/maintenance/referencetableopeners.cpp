#include "maintenance/referencetableopeners.h"

#include "maintenance/frmcllx.h"
#include "maintenance/frmdycs.h"
#include "maintenance/frmwaxylk.h"
#include "maintenance/frmwaxylk3.h"
#include "shell/menuregistry.h"

namespace tv {

void registerReferenceTableOpeners()
{
    // One more editor on every click; it stands beside the other windows.
    registerMenuOpener(QStringLiteral("mnudycs"), [](QWidget *) { showMarginEditor(); });
    // The main window brings an open list forward before asking for a new one.
    registerMenuOpener(QStringLiteral("mnuWaedit"), [](QWidget *main) { showViolationList(main); });
    registerMenuOpener(QStringLiteral("mnuWaedit3"), [](QWidget *) { showCauseEditor(); });
    registerMenuOpener(QStringLiteral("mnucllx"), [](QWidget *) { showVehicleTypeEditor(); });
}

} // namespace tv
