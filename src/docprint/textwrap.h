#pragma once
// The line-breaking rules of the fixed-layout documents: rows filled by
// code-page-936 width units, lines filled up to a printed width, a text cut
// after N characters, and the point size picked from a value's length.
// Characters are counted as the documents count them, a Chinese character
// counting 1; a character outside the basic plane is one character too and
// is never split between two rows (platform/codepoints.h).
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

namespace tv {

// A text split into what goes on this row and what is left for later rows.
struct TextSplit {
    QString line;
    QString rest;
    bool operator==(const TextSplit &) const = default;
};

// Moves characters onto the line while the units counted so far are at most
// limit, counting 2 units for a character of two bytes in code page 936 and
// 1 for any other (CR and LF included). The test comes before each
// character, so a full line holds limit + 1 or limit + 2 units.
TextSplit WrapUnits(const QString &text, int limit);

// The first paragraph of a text and the text after it. The paragraph ends
// at the first CR found from the second character on; the character after
// that CR (the LF of a CR LF pair) is dropped. A text without such a CR is
// one paragraph and leaves nothing.
TextSplit nextParagraph(const QString &text);

// Printed width of a text in the font its lines will print in.
using TextWidthFn = std::function<qreal(const QString &)>;

// The least number of characters a wrapped line holds.
inline constexpr int kMinWrapChars = 21;

// One line from a paragraph's rest: the whole rest when it is narrower than
// threshold; otherwise the shortest first part of at least 21 characters
// that is minWidth or wider. With the orphan rule on, a single character
// that would be left joins the line. A rest that offers no such cut (fewer
// than 21 characters, yet wide) is one line, so the wrap always ends.
TextSplit WrapWidth(const QString &rest, qreal threshold, qreal minWidth, bool orphanRule,
                    const TextWidthFn &width);

// Every line WrapWidth makes of a paragraph, up to maxLines (-1: no limit).
// *left (when given) receives what did not fit.
QStringList wrapWidthLines(const QString &paragraph, qreal threshold, qreal minWidth,
                           bool orphanRule, const TextWidthFn &width, int maxLines = -1,
                           QString *left = nullptr);

// The first n characters on one row and all the rest, uncut, on the next;
// a text of n characters or fewer stays whole on the first row.
TextSplit CutChars(const QString &text, int n);

// The longest first part of a text no wider than room, and the rest.
TextSplit FitWidth(const QString &text, qreal room, const TextWidthFn &width);

// The text without blanks (spaces) at either end; other white space stays.
QString trimBlanks(const QString &text);

// Size step-down: the size of the first step whose maxLength the length
// does not exceed, else otherwise. Steps go from short to long values.
struct SizeStep {
    int maxLength;
    qreal size;
};
qreal sizeForLength(int length, std::initializer_list<SizeStep> steps, qreal otherwise);

} // namespace tv
