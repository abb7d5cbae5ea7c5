#pragma once
// Boxes whose texts are fields of a packed text refuse the field separator
// "$" as it is typed.
class QLineEdit;

namespace tv {

void refuseFieldSeparator(QLineEdit *box);

} // namespace tv
