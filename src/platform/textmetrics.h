#pragma once
// The one metric rule of printed text, shared by every print back end so a
// wrap or a centring computed here is what comes out on paper: a character
// that takes two bytes in code page 936, or lies outside the basic plane,
// is one em wide (point size x 20 twips), any other character half an em
// (codepoints.h, widthUnits); bold changes nothing. A line is
// one em high: the Sung and Kai faces the documents print in measure exactly
// one em from ascent to descent.
#include <QFont>
#include <QString>
#include <QStringList>

namespace tv {

// One em in twips for a point size.
qreal emTwips(qreal points);
// Width in twips of one character (a code point).
qreal charWidthTwips(char32_t ch, qreal points);
// Width in twips of one line of text (line breaks count as characters; split
// lines first with splitPrintLines).
qreal lineWidthTwips(const QString &line, qreal points);
// Height in twips of one printed line.
qreal lineHeightTwips(qreal points);

// A text cut at its line breaks (CR LF, CR or LF); an empty text is one
// empty line.
QStringList splitPrintLines(const QString &text);

// The installed family a document's font name prints in: "宋体" and
// "仿宋_GB2312" in AR PL SungtiL GB, "楷体_GB2312" in AR PL KaitiM GB, "黑体"
// in WenQuanYi Zen Hei Mono; unknown names in AR PL SungtiL GB.
QString deviceFontFamily(const QString &documentFamily);
// The face for drawing: the mapped family with WenQuanYi Zen Hei behind it
// for characters the face lacks; kerning off so glyphs keep their cells.
// pixelSize is the em in device units.
QFont deviceFont(const QString &documentFamily, qreal pixelSize, bool bold);

} // namespace tv
