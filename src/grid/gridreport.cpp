/*
 * Prints a grid's rows as a paged, ruled table report and wraps that printing in confirmation,
 * progress and error handling. drawGridReport picks paper and orientation from the column widths
 * and walks a clone of the recordset. It uses ReportWriter to draw each page's heading and each
 * record row, starts new pages as rows reach the bottom, and can add one summary row for a chosen
 * column. printReportJob runs it under a cancellable LongWork dialog and discards the job with
 * killDoc on a too-wide table, on cancellation and on errors. printGridReportChecked asks first
 * and opens the job, and PrintGridReport also shows any standard exception.
 */
#include "grid/gridreport.h"

#include "platform/money.h"
#include "grid/gridcmd.h"
#include "platform/basic.h"
#include "platform/basicformat.h"
#include "platform/clock.h"
#include "platform/dateformats.h"
#include "platform/longwork.h"
#include "platform/msgbox.h"
#include "platform/printjob.h"
#include "shell/errorhelpers.h"

#include <QApplication>

namespace tv {

namespace {

// Chooses a cell's font and alignment: Number and Date cells are right-aligned in fontName2, Text
// cells left-aligned in fontName3.
enum class CellGroup { Number, Date, Text };

// Maps a recordset field type code to its cell group; any code not listed here is Text.
CellGroup groupOf(int type)
{
    switch (type) {
    case 2: case 3: case 4: case 5: case 6: case 14: case 16: case 17: case 18:
    case 19: case 20: case 21: case 129: case 131:
        return CellGroup::Number;
    case 7: case 133: case 135:
        return CellGroup::Date;
    default:
        return CellGroup::Text;
    }
}

// Height of one record row on the twip page; the vertical text centre sits at 150, half of it.
constexpr double kReportRowHeight = 300;

// Centring offsets round half to even, e.g. a text 101 wide gives whole(50.5) = 50.
double half(double v) { return roundHalfEven(v / 2); }
double whole(double v) { return roundHalfEven(v); }

// Booleans print as True or False, capitalised, instead of QVariant's own toString text.
QString plainText(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

const QString kTooWide = QStringLiteral("纸张宽度不够，请调整列表网格中列的宽度或更改打印设置！");

QString pageStep(int page)
{
    return QStringLiteral("第 %1 页").arg(page);
}

// Holds references to the caller's page, recordset, columns, title and settings, so all of them
// must outlive it. totalWidth must be set before heading is called.
class ReportWriter {
public:
    ReportWriter(PrintPage &page, Recordset &rows, const QList<DataGridColumn> &columns,
                 const QString &title, const ReportSettings &s)
        : p(page), rs(rows), cols(columns), title(title), s(s)
    {
    }

    double totalWidth = 0;

    // Draws the current page's heading: the title centred over the table, then label1 on page 1 if
    // set and today's short date otherwise, a right-aligned page number, and a ruled box of the
    // printed columns' captions from top + 1000 to top + 1600.
    void heading()
    {
        const double top = s.top, left = s.left;
        // Centre of the table, e.g. left 720 and totalWidth 9000 give 5220.
        const double centre = left + totalWidth / 2;
        p.setFont(s.fontName0, 18, true);
        p.printText(centre - half(p.textWidth(title)), top, title);
        if (p.page() == 1 && !s.label1.isEmpty()) {
            p.setFont(s.fontName1, 12, true);
            p.printText(centre - half(p.textWidth(s.label1)), top + 700, s.label1);
        } else {
            p.setFont(QStringLiteral("Arial"), 10, true);
            const QString date = formatShortDate(Clock::today());
            p.printText(centre - half(p.textWidth(date)), top + 700, date);
        }
        p.setFont(QStringLiteral("Arial"), 10, true);
        const QString pageNo = QStringLiteral("P.") + QString::number(p.page());
        p.printText(left + totalWidth - whole(p.textWidth(pageNo)), top + 700, pageNo);

        p.drawLine(left, top + 1000, left + totalWidth, top + 1000);
        p.drawLine(left, top + 1000, left, top + 1600);
        p.setFont(QStringLiteral("宋体"), 9.4, false);
        double edge = left;
        for (const DataGridColumn &c : cols) {
            // The heading uses the same printed() test as the rows, so hidden or narrow columns
            // get neither caption nor cell.
            if (!printed(c))
                continue;
            // Each right edge is rounded to a whole value and becomes the next column's left edge.
            const double right = whole(edge + c.Width);
            const QString caption = c.Caption.trimmed();
            p.printText(edge + c.Width / 2 - half(p.textWidth(caption)),
                        top + 1300 - half(p.textHeight(caption)), caption);
            p.drawLine(right, top + 1000, right, top + 1600);
            edge = right;
        }
        p.drawLine(left, top + 1600, edge, top + 1600);
    }

    // One record row with top y; returns its bottom.
    double row(double y)
    {
        // The row spans kReportRowHeight from y; b is both the return value and the next row's
        // top.
        const double b = y + kReportRowHeight;
        const double left = s.left;
        p.drawLine(left, y, left, b);
        double edge = left;
        for (int i = 0; i < cols.size(); ++i) {
            const DataGridColumn &c = cols.at(i);
            // Columns at positions beyond the recordset's field count are skipped as well and get
            // no vertical rule.
            if (!printed(c) || i >= rs.fieldCount())
                continue;
            const double right = whole(edge + c.Width);
            p.drawLine(right, y, right, b);
            const int field = rs.fieldIndex(c.DataField);
            // A DataField the recordset lacks gives an invalid QVariant, so the cell is ruled but
            // left empty.
            const QVariant v = field >= 0 ? rs.value(field) : QVariant();
            if (!v.isNull() && v.isValid()) {
                const CellGroup g = groupOf(rs.fieldType(field));
                if (g == CellGroup::Text) {
                    p.setFont(s.fontName3, 9, true);
                    const QString text = plainText(v);
                    // Text starts 50 inside the cell's left edge and is centred vertically on y +
                    // 150.
                    p.printText(right - c.Width + 50, y + 150 - half(p.textHeight(text)), text);
                } else {
                    p.setFont(s.fontName2, 8, true);
                    const QString text = format(v, c.NumberFormat);
                    // Numbers and dates end 50 before the right edge, e.g. right 3000 and a text
                    // 421 wide give x = 3000 - 471 = 2529.
                    p.printText(right - whole(p.textWidth(text) + 50),
                                y + 150 - half(p.textHeight(text)), text);
                }
            }
            edge = right;
        }
        p.drawLine(left, b, edge, b);
        return b;
    }

    // Columns 100 wide or less count as hidden in both the heading and the rows.
    static bool printed(const DataGridColumn &c) { return c.Visible && c.Width > 100; }

    PrintPage &p;
    Recordset &rs;
    const QList<DataGridColumn> &cols;
    const QString &title;
    const ReportSettings &s;
};

// Suffix appended to the column caption on the summary row; an unknown kind gives an empty suffix.
QString summaryLabel(int kind)
{
    switch (kind) {
    case skSum: return QStringLiteral("合计：");
    case skCount: return QStringLiteral("总计行：");
    case skMax: return QStringLiteral("最大值：");
    case skMin: return QStringLiteral("最小值：");
    case skAverage: return QStringLiteral("平均值：");
    default: return {};
    }
}

} // namespace

ReportOutcome drawGridReport(PrintPage &page, const Recordset &source,
                             const QList<DataGridColumn> &columns, const QString &title,
                             const ReportSettings &s)
{
    // The two continuous paper kinds set their own size; any other odx keeps the page's current
    // paper.
    if (s.odx == pkWideContinuous)
        page.setPaperSize(kWidePaperWidth, kContinuousPaperHeight);
    else if (s.odx == pkNarrowContinuous)
        page.setPaperSize(kNarrowPaperWidth, kContinuousPaperHeight);
    page.setDrawWidth(2);

    double total = 0;
    for (const DataGridColumn &c : columns)
        if (c.Visible && c.Width > 0)
            total += c.Width;
    // The table needs the left margin on both sides, e.g. left 720 and columns totalling 9000 need
    // 10440.
    const double need = 2.0 * s.left + total;
    // Width and height are measured upright. Portrait stays if the table fits the width, and
    // landscape is used if it fits only the height. Otherwise TooWide is returned before anything
    // is drawn: on paper 11904 by 15842, a need of 13000 goes landscape and 16000 is too wide.
    page.setOrientation(PageOrientation::Portrait);
    const double w = page.pageWidth(), h = page.pageHeight();
    PageOrientation orientation = PageOrientation::Portrait;
    if (w > h) {
        if (need > w)
            return ReportOutcome::TooWide;
    } else if (need > w) {
        if (need > h)
            return ReportOutcome::TooWide;
        orientation = PageOrientation::Landscape;
    }
    page.setOrientation(orientation);

    // The clone is walked so the caller's recordset keeps its row. The filter is copied only if it
    // is longer than one character, and the sort only if it is not blank.
    Recordset rs = source.clone();
    if (source.filter().size() > 1)
        rs.setFilter(source.filter());
    if (!source.sort().trimmed().isEmpty())
        rs.setSort(source.sort());
    rs.moveFirst();
    // An empty result returns NoRows before any drawing, without calling endDoc.
    if (rs.eof())
        return ReportOutcome::NoRows;

    // The summary row is wanted only for a column of the grid and a known kind.
    const bool summing = s.sumEnd == 0;
    // s.sumName is a 1-based column position, so 3 reads columns.at(2)'s DataField. sumField is -1
    // when no summary is wanted, which stops accumulation in the loop.
    const bool summaryRow = summing && s.sumName >= 1 && s.sumName <= columns.size()
                            && s.sumValue >= skSum && s.sumValue <= skAverage;
    const int sumField = summaryRow ? rs.fieldIndex(columns.at(s.sumName - 1).DataField) : -1;
    // acc holds the running sum or the current extreme, counted holds the non-null values for
    // skCount, and rows counts every record printed.
    Money acc;
    bool haveExtreme = false;
    qint64 counted = 0;
    int rows = 0;

    const qint64 rowCount = rs.recordCount();
    ReportWriter writer(page, rs, columns, title, s);
    writer.totalWidth = total;
    workStep(pageStep(page.page()));
    writer.heading();
    // On every page, rows start just under the caption box, at top + 1600.
    const double firstRowTop = double(s.top) + 1600;
    // A page ends after the row that reaches the bottom margin (as far as
    // the top margin); a row, or the summary, that would run past the
    // paper's bottom edge goes to the next page whatever the margins: with a
    // top margin under a row's height the margin alone would let it.
    const auto fitsBelow = [&page](double top) { return top + kReportRowHeight <= page.pageHeight(); };
    const auto nextPage = [&] {
        page.newPage();
        workStep(pageStep(page.page()));
        workProgress(rows, rowCount);
        writer.heading();
    };
    double y = firstRowTop;
    double b = y;
    while (!rs.eof()) {
        b = writer.row(y);
        ++rows;
        if (sumField >= 0) {
            const QVariant v = rs.value(sumField);
            bool isNumber = false;
            const double d = v.isNull() ? 0 : v.toDouble(&isNumber);
            // For skCount, any non-null value counts, numeric or not.
            if (!v.isNull() && s.sumValue == skCount) {
                ++counted;
            } else if (isNumber) {
                // Values that are no number are left out of the summary.
                const Money c = Money::fromDouble(d);
                if (s.sumValue == skSum || s.sumValue == skAverage)
                    acc += c;
                else if (!haveExtreme || (s.sumValue == skMax ? c > acc : c < acc)) {
                    // From the first value, not from 0: a column of negative
                    // numbers keeps its true maximum.
                    acc = c;
                    haveExtreme = true;
                }
            }
        }
        rs.moveNext();
        workProgress(rows, rowCount);
        // A break happens only while records remain, so the last row never leaves an empty page.
        // With page height 15842 and top 1440, a row ending at 14402 or lower breaks; fitsBelow
        // also breaks one ending past 15542.
        if (!rs.eof() && (b >= page.pageHeight() - s.top || !fitsBelow(b))) {
            nextPage();
            y = firstRowTop;
        } else {
            y = b;
        }
    }

    // The summary row sits at b, the bottom of the last row, and moves to a fresh page only if a
    // full row height would pass the paper's edge.
    if (summaryRow) {
        if (!fitsBelow(b)) {
            nextPage();
            b = firstRowTop;
        }
        const DataGridColumn &c = columns.at(s.sumName - 1);
        const QString label = c.Caption + summaryLabel(s.sumValue);
        page.setFont(QStringLiteral("宋体"), 9.4, false);
        const double labelWidth = page.textWidth(label);
        page.printText(s.left + 50, b + 150 - half(page.textHeight(label)), label);
        QString value;
        if (s.sumValue == skCount)
            value = QString::number(counted);
        else if (s.sumValue == skAverage)
            value = format(QVariant(acc.toDouble() / double(rows)), c.NumberFormat);
        else
            value = format(QVariant(acc.toDouble()), c.NumberFormat);
        page.setFont(QStringLiteral("Arial"), 10, true);
        // The value follows the label directly, starting at s.left + 50 plus the rounded label
        // width.
        page.printText(s.left + 50 + whole(labelWidth), b + 150 - half(page.textHeight(value)),
                       value);
    }
    page.endDoc();
    return ReportOutcome::Printed;
}

void printReportJob(PrintPage &page, const Recordset &rs, const QList<DataGridColumn> &columns,
                    const QString &title, const QString &section)
{
    // Settings are read outside the try, so an exception while reading them propagates without
    // killDoc.
    const ReportSettings settings = readReportSettings(gridLayoutFile(), section);
    try {
        ReportOutcome outcome;
        {
            // Stopping is safe until the job ends: the job is then
            // abandoned. The dialog goes before any message is shown.
            LongWork work(QApplication::activeWindow(),
                          QStringLiteral("正在打印报表《%1》...").arg(title.trimmed()), true);
            outcome = drawGridReport(page, rs, columns, title, settings);
        }
        if (outcome == ReportOutcome::TooWide) {
            // TooWide comes back before any drawing, yet the opened job is still killed before the
            // warning appears.
            page.killDoc();
            warn(nullptr, kTooWide);
        }
    } catch (const WorkCancelled &) {
        // A cancellation from the progress dialog discards the job with no message.
        page.killDoc();
    } catch (const PrintError &e) {
        page.killDoc();
        ShowError(QStringLiteral("打印机出错，本次报表打印已取消：") + e.description());
    } catch (...) {
        page.killDoc();
        // Any other exception discards the job and is rethrown unchanged.
        throw;
    }
}

void printGridReportChecked(Recordset &rs, const DataGrid &grid, const QString &title,
                            const QString &section)
{
    // A No answer returns before any print job is opened.
    if (!askYesNo(nullptr, QStringLiteral("请检查打印机是否接电与装纸,开始打印吗？")))
        return;
    // The page is owned here and released on return, after printReportJob has ended or killed the
    // job.
    std::unique_ptr<PrintPage> page = openPrintJob(title);
    printReportJob(*page, rs, grid.columns(), title, section);
}

void PrintGridReport(Recordset &rs, const DataGrid &grid, const QString &title,
                     const QString &section)
{
    try {
        // Only std::exception and its subclasses are caught and shown; other exceptions pass on to
        // the caller.
        printGridReportChecked(rs, grid, title, section);
    } catch (const std::exception &e) {
        ShowError(e);
    }
}

} // namespace tv
