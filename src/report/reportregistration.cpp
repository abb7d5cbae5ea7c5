/*
 * Registers tab 8 with a factory that builds a ReportTab for each case window.
 */
#include "report/reporttab.h"

namespace tv {

void registerReport()
{
    registerCaseTab(8, [](Frmvxlmcl &w) { return std::make_unique<ReportTab>(w); });
}

} // namespace tv
