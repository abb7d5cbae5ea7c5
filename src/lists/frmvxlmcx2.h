#pragma once
// Frmvxlmcx2, the other-casualty list: every casualty, or those of the handed-over case (view sgcx3).
#include "lists/caselistwindow.h"

namespace tv {

class Frmvxlmcx2 : public CaseListWindow {
    Q_OBJECT
public:
    explicit Frmvxlmcx2(QWidget *parent = nullptr);
};

} // namespace tv
