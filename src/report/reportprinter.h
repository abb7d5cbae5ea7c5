#pragma once
// The printed comprehensive accident report (打印 on tab 报告): header, title
// on one or two lines, the introduction and the five sections on a cursor of
// 500-twip slots, the compensation line, the closing and the officers with
// the date; as many pages as the texts need, each its own job, the user
// asked to reload paper before each further page. Margin code x21.
#include <QString>

namespace tv {

class DocPrinter;

// What the tab shows at the moment of printing.
struct ReportPrintout {
    QString countyName;
    QString title;          // the caption of Label34
    QString introduction;   // Text24
    QString parties;        // Text25
    QString consequences;   // Text26
    QString course;         // Text29
    QString responsibility; // Text28
    QString opinion;        // Text27
    QString share;          // Text30
    QString officer;        // Text31
    QString secondOfficer;  // Text32
    QString year, month, day; // Text12(12), (13), (14)
};

inline const QString kReportJobName = QStringLiteral("道路交通事故综合报告");

// The 事故经过 text without its full-width parentheticals.
QString withoutParentheticals(const QString &text);

// Prints the report; true when a page was sent.
bool printReport(DocPrinter &printer, const ReportPrintout &report);
// The pages of the report once the printer question was answered Yes, from
// the origin the printer holds.
void drawReport(DocPrinter &printer, const ReportPrintout &report);

} // namespace tv
