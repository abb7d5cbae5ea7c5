#pragma once
// Clicks into a part of a date box as an officer's mouse does: on the box's
// line, between the digits of the part.
class QDateTimeEdit;

namespace tvtest {

// A left click, or a double click, into part (0: the first shown) of box,
// the text cursor landing in the middle of its digits (after a part of one
// digit). False when the box shows no such part.
bool clickIntoDatePart(QDateTimeEdit *box, int part, bool doubleClick = false);

} // namespace tvtest
