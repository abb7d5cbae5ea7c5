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
// limit, counting each character's width units (platform/codepoints.h). The
// test comes before each character, so a full line holds limit + 1 or
// limit + 2 units. A line break ends the line early: the line stops before
// it and the rest resumes after it (CR LF is one break), and so does a
// break right after a full line; an empty line stays an empty line.
TextSplit WrapUnits(const QString &text, int limit);

// The first paragraph of a text and the text after it. A line break (CR LF,
// or a lone CR or LF) ends the paragraph, even as the text's first
// character: a blank line is an empty paragraph of its own. A text without
// a break is one paragraph and leaves nothing.
TextSplit nextParagraph(const QString &text);

// True when the text holds a line break (CR or LF).
bool hasLineBreak(const QString &text);
// The text with its line breaks taken out: what one printed row shows of it.
QString withoutLineBreaks(const QString &text);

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

// The rows of a text, paragraph by paragraph (nextParagraph): each
// paragraph starts a row of its own and gives every line WrapWidth makes of
// it, an empty paragraph one empty row; line breaks at the text's end start
// nothing. No row holds a line break. Up to maxLines rows (-1: no limit);
// *left (when given) receives what did not fit, its paragraphs again
// separated by CR LF.
QStringList wrapWidthLines(const QString &paragraph, qreal threshold, qreal minWidth,
                           bool orphanRule, const TextWidthFn &width, int maxLines = -1,
                           QString *left = nullptr);

// The rows of a text in a box room wide: each paragraph starts a row of its
// own, each row the longest part no wider than room (at least a character).
QStringList roomLines(const QString &text, qreal room, const TextWidthFn &width);

// The first n characters on one row and all the rest, uncut, on the next,
// the cut moved back where soundBreak asks; a text of n characters or fewer
// stays whole on the first row.
TextSplit CutChars(const QString &text, int n);

// How a row may end: as in any text (soundBreak), or as in a list of names
// (nameBreak).
enum class Breaks { Text, Names };

// The longest first part of a text no wider than room, and the rest,
// broken where a reader expects (soundBreak, or nameBreak for names, whose
// rest then starts after the blank between two names).
TextSplit FitWidth(const QString &text, qreal room, const TextWidthFn &width,
                   Breaks breaks = Breaks::Text);

// The rows of a text in a box of rows rows, each room wide, and what they
// do not hold. Text: each row as FitWidth fills it. Names: each name (or
// part of a name, up to its middle dot) goes whole to the next row only
// while the rows left still hold everything after it; otherwise the row
// breaks as in any text, so a value the text rule fits is never cut here.
// A value no layout holds keeps its names whole as far as it prints.
struct BoxRows {
    QStringList rows;
    QString rest;
};
BoxRows boxRows(const QString &text, qreal room, int rows, const TextWidthFn &width, Breaks breaks);

// Where a row may end. A cut before index cut moves back so that a run of
// ASCII letters and digits (an identity number, a plate, an amount such as
// 234567.89, a house number) stays whole whenever fitsRow says the run
// alone fits a row; so that no row starts with a closing mark (，。、；：）」』》！？
// and their ASCII forms) or a name's middle dot (·); and so that none ends with an opening mark
// (（「『《). The cut never moves back to the text's start: a row holds at
// least one character. fitsRow(from, to) tells whether text.mid(from, to -
// from) fits one row.
using RowFits = std::function<bool(qsizetype from, qsizetype to)>;
qsizetype soundBreak(const QString &text, qsizetype cut, const RowFits &fitsRow);

// soundBreak for a list of names (张三、李四, or two names with a blank
// between): a cut inside a name after the first, even one after a middle
// dot, moves back to the start of that name, after its 「、」 or blank, when
// the name then fits a row whole; else the parts of one name
// (阿卜杜热合曼·买买提) are kept whole the same way, breaking after the
// middle dot.
qsizetype nameBreak(const QString &text, qsizetype cut, const RowFits &fitsRow);

// True when the text holds nothing but blanks (ASCII and full-width) and
// line breaks: a box holding it prints as empty.
bool isBlankOnly(const QString &text);

// Size step-down: the size of the first step whose maxLength the length
// does not exceed, else otherwise. Steps go from short to long values.
struct SizeStep {
    int maxLength;
    qreal size;
};
qreal sizeForLength(int length, std::initializer_list<SizeStep> steps, qreal otherwise);

} // namespace tv
