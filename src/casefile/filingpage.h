#pragma once
// The page of tab 立案: the case number and year, the filing date, frame
// SSFrame1 with the filing record, and the tab's six buttons, every control
// named as the window's texts name it. Controls are created in tab order.
class QWidget;

namespace tv {

QWidget *buildFilingPage(QWidget *parent);

} // namespace tv
