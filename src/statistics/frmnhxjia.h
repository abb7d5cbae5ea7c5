#pragma once
// Frmnhxjia, the accident statistics (view sgtj1).
#include "statistics/statisticswindow.h"

namespace tv {

class Frmnhxjia : public StatisticsWindow {
    Q_OBJECT
public:
    explicit Frmnhxjia(QWidget *parent = nullptr);
};

} // namespace tv
