/*
 * Builds the casualty list as a CaseListWindow of kind Casualties.
 */
#include "lists/frmvxlmcx2.h"

namespace tv {

Frmvxlmcx2::Frmvxlmcx2(QWidget *parent) : CaseListWindow(CaseListKind::Casualties, parent) {}

} // namespace tv
