#include "statistics/frmnhxjia.h"

namespace tv {

// Creates a StatisticsWindow in its accident configuration.
Frmnhxjia::Frmnhxjia(QWidget *parent) : StatisticsWindow(StatisticsKind::Accidents, parent) {}

} // namespace tv
