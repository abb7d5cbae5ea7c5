/*
 * Registers the casualties, vehicles and site tabs, in that order, through their own registration
 * calls.
 */
#include "casualties/casualtytabs.h"

#include "casualties/casualtiestab.h"
#include "casualties/sitetab.h"
#include "casualties/vehiclestab.h"

namespace tv {

void registerCasualtyTabs()
{
    registerCasualtiesTab();
    registerVehiclesTab();
    registerSiteTab();
}

} // namespace tv
