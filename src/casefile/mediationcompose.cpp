/*
 * Keeps one process-wide composer in a function-local static; registering replaces it, and qmbtjs
 * runs it only when one is set.
 */
#include "casefile/mediationcompose.h"

namespace tv {

namespace {

MediationComposer &composer()
{
    static MediationComposer c;
    return c;
}

} // namespace

void registerSimpleMediationComposer(MediationComposer c)
{
    composer() = std::move(c);
}

void qmbtjs(Frmvxlmcl &window)
{
    if (composer())
        composer()(window);
}

} // namespace tv
