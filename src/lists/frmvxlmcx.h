#pragma once
// Frmvxlmcx, the accident list: every case, from view sgcx2.
#include "lists/caselistwindow.h"

namespace tv {

class Frmvxlmcx : public CaseListWindow {
    Q_OBJECT
public:
    explicit Frmvxlmcx(QWidget *parent = nullptr);
};

} // namespace tv
