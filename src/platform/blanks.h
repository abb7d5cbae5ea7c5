#pragma once
// Saves and composers trim typed text through this one helper: only ASCII
// blanks go, so a full-width space or a line break an officer typed stays.
#include <QString>

namespace tv {

// The text without blanks (spaces) at either end; other white space stays.
QString trimBlanks(const QString &text);

} // namespace tv
