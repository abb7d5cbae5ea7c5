#pragma once
// The paged table report of every grid window: title, subtitle or date,
// page number, a boxed header of the column captions, one ruled row per
// record and an optional summary row, drawn on the twip page.
#include "grid/gridlayout.h"
#include "platform/datagrid.h"
#include "platform/printpage.h"
#include "platform/recordset.h"

#include <QList>
#include <QString>

namespace tv {

enum class ReportOutcome { Printed, NoRows, TooWide };

// The continuous papers of the report, twips (the page upright).
inline constexpr double kWidePaperWidth = 21698;
inline constexpr double kNarrowPaperWidth = 11904;
inline constexpr double kContinuousPaperHeight = 15842;

// The widest table the wide paper holds with the default left margin
// (counted on both sides).
inline constexpr double kWidePaperTableWidth = kWidePaperWidth - 2 * kDefaultReportMargin;

// Draws the report of rs's rows (walking a clone with rs's filter and sort;
// rs keeps its row) with the given columns and settings on page, and ends
// the document. Errors of the page or the recordset are thrown.
ReportOutcome drawGridReport(PrintPage &page, const Recordset &rs,
                             const QList<DataGridColumn> &columns, const QString &title,
                             const ReportSettings &settings);

// One job on page with the settings of section, under a progress dialog
// with the page being printed and 取消: a cancelled job is abandoned
// (killDoc), nothing of it sent, and nothing is said. A table too wide for
// the paper gives its message; a printer failure abandons the job and is
// reported here; any other failure abandons the job and is thrown.
void printReportJob(PrintPage &page, const Recordset &rs, const QList<DataGridColumn> &columns,
                    const QString &title, const QString &section);

// Asks "请检查打印机是否接电与装纸,开始打印吗？"; on Yes reads the settings of
// section and Printer from the grid-layout file and prints one job. A table
// too wide for the paper gives its message and no job. A printer failure
// abandons the job (killDoc) and is reported here; any other failure also
// abandons the job and is thrown to the caller (GridCommand reports it).
void printGridReportChecked(Recordset &rs, const DataGrid &grid, const QString &title,
                            const QString &section);

// The same for callers without error handling of their own (print buttons):
// every failure abandons the job and is reported; the program goes on.
void PrintGridReport(Recordset &rs, const DataGrid &grid, const QString &title,
                     const QString &section);

} // namespace tv
