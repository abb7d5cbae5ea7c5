/*
 * Builds the party list as a CaseListWindow of kind Parties.
 */
#include "lists/frmvxlmcx1.h"

namespace tv {

Frmvxlmcx1::Frmvxlmcx1(QWidget *parent) : CaseListWindow(CaseListKind::Parties, parent) {}

} // namespace tv
