#pragma once
// The two interview records of tab 谈话, drawn whole on plain paper: the
// interrogation record "讯问笔录" (button 打印讯问记录, margin code x61) and
// the inquiry record "询问笔录" (打印询问记录, x71). Page 1 holds the form,
// the interviewee's values and the first rows of the question-and-answer
// text; what does not fit goes on continuation pages, one print job each,
// without a further question. Nothing is read from or written to the
// database but the margins.
#include "interviews/interviewstore.h"
#include "docprint/textwrap.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace tv {

class DocPrinter;

enum class InterviewRecordKind { Interrogation, Inquiry };

inline const QString kPrinterFailed = QStringLiteral("打印机出错！");

// What the tab's boxes show when a print button is pressed.
struct InterviewSheet {
    QString text;          // Text53, stored form
    QString interviewer;   // Combo1(209)
    QString recorder;      // Combo1(210)
    QDate date;            // DTPicker13(0)
    QDateTime start;       // DTPicker13(2)
    QDateTime end;         // DTPicker13(3)
    PersonBoxes person;    // Text52(14) to Text52(24)
    QString unitName;
    QString subUnitName;
    const QString &box(int index) const { return person[size_t(index - kFirstPersonBox)]; }
};

// Prints the record through printer: GetMargin, the printer question, page
// 1 and every continuation page. Any failure ends it with "打印机出错！".
// True when a page was sent.
bool printInterviewRecord(DocPrinter &printer, InterviewRecordKind kind, const InterviewSheet &sheet);

// The pages alone, from the offsets GetMargin left, one job each (no
// question, no failure handling of their own).
void drawInterviewRecord(DocPrinter &printer, InterviewRecordKind kind, const InterviewSheet &sheet);

// One text row of a page: its text and whether it begins a question or an
// answer (which stands further left and is cut wider).
struct RecordRow {
    QString text;
    bool questionOrAnswer = false;
    bool operator==(const RecordRow &) const = default;
};

// The widths of one kind of row: the threshold its cut aims at, and the
// room from the row's start to the end of the ruled line it is written on.
struct RowWidths {
    qreal threshold;
    qreal room;
};

// Up to capacity rows from text, each cut at the threshold of its kind
// (question or plain) as measured by width, a one-character rest joining
// its row; a row that would run past its room is cut inside it (broken
// where a reader expects). *rest gets what is left for the next page (the
// cut paragraph, CR LF, and the paragraphs after it).
QList<RecordRow> takeRecordRows(const QString &text, int capacity, RowWidths question,
                                RowWidths plain, const TextWidthFn &width, QString *rest);

} // namespace tv
