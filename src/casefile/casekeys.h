#pragma once
// The key conventions of the case window, attached once every tab's page is
// built: Enter moves on in the filing boxes, date boxes, case-number boxes,
// party combos, casualty combos and date pickers; the count boxes of tab
// 立案, every year/month/day box and the case-number boxes take digits only;
// the casualty combos take Backspace only (entries are chosen from the list).
class QWidget;

namespace tv {

// Text1 members that take digits only; the others take every key.
bool isDigitsOnlyFilingBox(int text1Index);

void installCaseKeyConventions(QWidget *window);

} // namespace tv
