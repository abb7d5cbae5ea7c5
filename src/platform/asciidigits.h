#pragma once
// Input methods in full-width mode type the digits U+FF10..U+FF19 and the
// full-width comma and point; numbers and amounts are read and stored in
// ASCII so that they compare, sort and count as the digits they show.
#include <QString>

namespace tv {

// text with every full-width digit, comma, point and minus turned into its
// ASCII form; anything else unchanged.
QString asciiDigits(const QString &text);

// A date or time typed in full-width mode: asciiDigits, and the
// full-width slash, colon and blank in their ASCII form.
QString asciiDateText(const QString &text);

// True when text is not empty and holds the ASCII digits 0-9 only.
bool isAsciiDigits(const QString &text);

// A number's text without any white space at either end: blanks, tabs,
// line breaks and the full-width blank an input method types. None of
// them can be part of a number.
QString trimWhiteSpace(const QString &text);

} // namespace tv
