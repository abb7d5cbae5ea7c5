#pragma once
// A document as data: its fixed items (font, position, and a fixed text or
// the value it shows) and its ruled segments are tables drawn by one routine,
// so a document's own code holds only its computed values and its wraps.
#include "docprint/valuekind.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <span>

namespace tv {

class DocPrinter;

// The families the documents print in (UTF-8).
inline constexpr char kSongti[] = "宋体";
inline constexpr char kHeiti[] = "黑体";
inline constexpr char kFangsong[] = "仿宋_GB2312";
inline constexpr char kKaiti[] = "楷体_GB2312";

enum class Place {
    Origin,       // at OriginX + dx
    PageCentre,   // centred on the page (dx unused)
    OriginCentre, // centred on OriginX + dx
};

// One text item. Its font is set before it prints (and before it is
// measured for centring); y is always OriginY + dy.
//
// A fixed text prints where it stands. A value (text == nullptr) always
// prints through the fit rule (DocPrinter::fit) and so must declare its
// box: its name (box), as the question before a cut names it, and its right
// edge (right, dx). Where the form gives the value no edge of its own, the
// box ends at the next printed item or rule on its row, or at the printable
// edge. A centred value is centred in its box: for Place::OriginCentre the
// box reaches from 2 * dx - right to right, for Place::PageCentre right is
// half the box's width. drawTexts refuses a value item without a box.
struct DocText {
    const char *family; // UTF-8
    qreal size;
    bool bold;
    qint32 dx;
    qint32 dy;
    const char *text = nullptr; // the fixed text (UTF-8); nullptr: the value of source
    int source = -1;
    Place place = Place::Origin;
    // The right edge of the item's box (dx). A value wider than its box
    // steps down to minSize and on to the legible floor; what still does
    // not fit is cut only after the user agreed to it, asked with the box's
    // name.
    qint32 right = 0;
    qreal minSize = 0;
    const char *box = nullptr; // UTF-8
    // More than 0: a value too wide for one row at the floor size takes two,
    // at dy - wrapGap and dy + wrapGap.
    qint32 wrapGap = 0;
    ValueKind kind = ValueKind::Text;
    bool alignRight = false; // the value ends at right
    // More than 0: a value too wide for one row takes up to rows rows, the
    // first at dy and each rowPitch lower (in place of wrapGap).
    int rows = 0;
    qint32 rowPitch = 0;
    // A part of a value the document split over several items: the
    // document probed the value whole (DocPrinter::probe).
    bool part = false;
};

struct DocSegment {
    qint32 dx1;
    qint32 dy1;
    qint32 dx2;
    qint32 dy2;
};

// The value a document shows for a source number.
using DocValues = std::function<QString(int source)>;

// Prints the items in order; values go through DocPrinter::fit. Throws
// std::logic_error for a value item without its box.
void drawTexts(DocPrinter &printer, std::span<const DocText> items, const DocValues &values = {});
// Draws the segments in order.
void drawSegments(DocPrinter &printer, std::span<const DocSegment> segments);

// A row of a text cut by width units (WrapUnits): each row takes its line
// from what the row before left.
struct UnitRow {
    int limit;
    qint32 dx;
    qint32 dy;
};
// Prints the rows of the value of box (probed whole, DocPrinter::probe) in
// the current font (an empty line prints an empty text) and returns what is
// left after the last one.
QString drawUnitRows(DocPrinter &printer, const QString &box, ValueKind kind, const QString &text,
                     std::span<const UnitRow> rows);

} // namespace tv
