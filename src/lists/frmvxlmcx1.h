#pragma once
// Frmvxlmcx1, the party list: every party, or those of the handed-over case (view sgdsrcx).
#include "lists/caselistwindow.h"

namespace tv {

class Frmvxlmcx1 : public CaseListWindow {
    Q_OBJECT
public:
    explicit Frmvxlmcx1(QWidget *parent = nullptr);
};

} // namespace tv
