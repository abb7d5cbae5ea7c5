#pragma once
// Frmfueerb2, the other-casualty statistics (view sgcx3).
#include "statistics/statisticswindow.h"

namespace tv {

class Frmfueerb2 : public StatisticsWindow {
    Q_OBJECT
public:
    explicit Frmfueerb2(QWidget *parent = nullptr);
};

} // namespace tv
