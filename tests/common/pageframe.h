#pragma once
// Checks that a printed page keeps its texts inside the form: each text's
// right end by the shared metric rule against the frame's right rule or the
// paper, and no character printed split in half.
#include "platform/recordingpage.h"

#include <QStringList>

namespace tvtest {

// A value far longer than any row of a form, in one of kLongValuePatterns
// patterns: Chinese, Chinese with characters of Extension B between, digits.
inline constexpr int kLongValuePatterns = 3;
QString longValue(int pattern, int repeats = 100);

// Right end of a printed text, twips.
qreal rightEnd(const tv::PrintedText &text);
// The right-most x of the page's ruled segments; 0 on a page without rules.
qreal frameRight(const tv::RecordedPage &page);
// The texts ending past x = right, as "text @x,y ends at r".
QStringList textsPast(const tv::RecordedPage &page, qreal right);
// The texts past the frame's right rule among those whose line starts
// between its top and bottom rules, on a ruled page; past the paper on any.
QStringList textsOutsideFrame(const tv::RecordedPage &page);
// The texts holding half of a surrogate pair.
QStringList splitCharacters(const tv::RecordedPage &page);
// Both faults above, one a line; empty when the page keeps to its frame.
QString frameFaults(const tv::RecordedPage &page);

// The columns box (a name the test maps to a value) and pattern, and a row
// per box and pattern of longValue.
void addLongValueRows(const QStringList &boxes);

} // namespace tvtest
