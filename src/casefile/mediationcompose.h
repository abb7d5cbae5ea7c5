#pragma once
// The simple-procedure composer leaves the compensation text to the mediation
// tab (qmbtjs with CallMode 2); until that tab registers its composer here,
// asking for it does nothing.
#include <functional>

namespace tv {

class Frmvxlmcl;

using MediationComposer = std::function<void(Frmvxlmcl &window)>;
void registerSimpleMediationComposer(MediationComposer composer);
// Runs the registered composer on the window (CallMode already set).
void qmbtjs(Frmvxlmcl &window);

} // namespace tv
