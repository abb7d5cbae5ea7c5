#pragma once
// Texts counted and cut by character, a character being one code point: a
// character outside the basic plane (a rare surname of CJK Extension B) is
// two UTF-16 units and is never split, so no cut prints half of it.
#include <QString>

namespace tv {

// UTF-16 units of the character starting at unit i: 2 for a surrogate pair,
// else 1 (a lone surrogate counts as a character of its own).
int codePointUnits(const QString &text, qsizetype i);
// The character starting at unit i.
char32_t codePointAt(const QString &text, qsizetype i);
// Characters in a text.
int charCount(const QString &text);
// The UTF-16 index where the character numbered n (0-based) starts; the
// text's size when it has n characters or fewer.
qsizetype unitIndexOfChar(const QString &text, int n);

// Width units of a character in the printed width model: 2 for a
// character of two bytes in code page 936 and for one outside the basic
// plane (printed full width, though the code page lacks it), 1 for any
// other; and the units of a text.
int widthUnits(char32_t ch);
int widthUnits(const QString &text);

// The first n characters (none for n <= 0, all when the text is shorter).
QString leftChars(const QString &text, int n);
// The characters from the 0-based character from on, count of them (all
// to the end for count < 0); out-of-range arguments give what there is.
QString midChars(const QString &text, int from, int count = -1);
// The last n characters.
QString rightChars(const QString &text, int n);

} // namespace tv
