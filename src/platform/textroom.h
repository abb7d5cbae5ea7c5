#pragma once
// How much text a box shows without scrolling, and widening a box so a
// typical value of it shows whole at the box's own font.
class QComboBox;
class QString;
class QWidget;

namespace tv {

// The width in pixels left for text in a line edit or combo box at its
// present size (frame, margins and the drop-down button taken off); for any
// other widget its contents width.
int textRoom(const QWidget *box);

// Makes the box at least wide enough that `sample` shows whole in it.
void fitToText(QWidget *box, const QString &sample);
// Makes the box just wide enough for `sample`, for boxes whose values are
// never longer (amounts, codes, numbers, dates).
void sizeToText(QWidget *box, const QString &sample);

// The longest entry of a list, the sample a pick-only list is sized to.
QString longestEntry(const QComboBox *combo);

} // namespace tv
