/*
 * Creates a StatisticsWindow in its party configuration.
 */
#include "statistics/frmfueerb.h"

namespace tv {

Frmfueerb::Frmfueerb(QWidget *parent) : StatisticsWindow(StatisticsKind::Parties, parent) {}

} // namespace tv
