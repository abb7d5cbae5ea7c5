#pragma once
// Checks a recorded page the way a reader sees it: a drawn text inks the
// boxes of its runs of characters (widths by the shared metric rule, one em
// high); blanks and the underscores of a fill-in line ink nothing, and a
// closing full-width mark (：，。) only the left half of its cell. A legible
// page has no two inked boxes overlapping, no ruled segment running through
// one, and none past the paper. Beside it: whether a job printed
// a stored text whole, whatever rows and pages it was spread over.
#include "platform/recordingpage.h"

#include <QRectF>
#include <QStringList>

namespace tvtest {

// The box a drawn text's line fills, twips, and the boxes it inks.
QRectF textBox(const tv::PrintedText &text);
QList<QRectF> inkBoxes(const tv::PrintedText &text);

// Pairs of texts whose boxes overlap, as "「a」 @x,y over 「b」 @x,y".
QStringList overlappingTexts(const tv::RecordedPage &page);
// Texts a ruled segment runs through (a rule along a box's edge touches it,
// it does not cross it).
QStringList textsCrossingRules(const tv::RecordedPage &page);
// Texts reaching past any edge of the paper.
QStringList textsOffPaper(const tv::RecordedPage &page);
// All three above, one fault a line; empty on a legible page.
QString layoutFaults(const tv::RecordedPage &page);
// The faults of every page of a job, each line led by its page number.
QString layoutFaults(const tv::RecordedJob &job);

// Everything a job drew, page after page in drawing order, without blanks
// and line breaks.
QString printedText(const tv::RecordedJob &job);
// The stored text as the paper shows it: no blanks (spaces, full-width
// spaces) and no line breaks, which the rows and indents replace.
QString inkOf(const QString &stored);
// Empty when the job printed the stored text whole and in order: row after
// row, each a next part of the text (the first may stand behind its label,
// the last before a closing mark), with other items (a page's heading)
// between them; otherwise a line saying how far the paper follows the
// text. cut is the tail the officer agreed to leave off.
QString missingText(const tv::RecordedJob &job, const QString &stored, const QString &cut = {});

} // namespace tvtest
