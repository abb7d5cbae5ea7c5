/*
 * Creates a StatisticsWindow in its casualty configuration.
 */
#include "statistics/frmfueerb2.h"

namespace tv {

Frmfueerb2::Frmfueerb2(QWidget *parent) : StatisticsWindow(StatisticsKind::Casualties, parent) {}

} // namespace tv
