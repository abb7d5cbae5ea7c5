#pragma once
// Frmfueerb, the accident-party statistics (view sgtj2).
#include "statistics/statisticswindow.h"

namespace tv {

class Frmfueerb : public StatisticsWindow {
    Q_OBJECT
public:
    explicit Frmfueerb(QWidget *parent = nullptr);
};

} // namespace tv
