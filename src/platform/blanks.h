#pragma once
// Saves and composers trim typed text through this one helper: only ASCII
// blanks go, so a full-width space or a line break an officer typed stays.
#include <QString>

namespace tv {

// The text without blanks (spaces) at either end; other white space stays.
QString trimBlanks(const QString &text);

// A number's text without any white space at either end: blanks, tabs,
// line breaks and the full-width blank an input method types. Only for
// numbers, where none of them can mean anything.
QString trimWhiteSpace(const QString &text);

} // namespace tv
