#include "casualties/casualtytabs.h"

#include "casualties/casualtiestab.h"

namespace tv {

void registerCasualtyTabs()
{
    registerCasualtiesTab();
}

} // namespace tv
