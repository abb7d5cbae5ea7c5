/*
 * Builds the accident list as a CaseListWindow of kind Accidents.
 */
#include "lists/frmvxlmcx.h"

namespace tv {

Frmvxlmcx::Frmvxlmcx(QWidget *parent) : CaseListWindow(CaseListKind::Accidents, parent) {}

} // namespace tv
