// The table report of the accident list on 120,000 cases, to PDF, beside
// drawing the same rows (the same texts and rules at the same places) on a
// bare PDF page in the same run; target within 1.5× of the bare drawing.
// While the report runs, a zero-interval timer counts the turns of the
// events; the longest gap between two turns must stay under 200 ms so the
// window repaints.
#include <benchmark/benchmark.h>

#include "turngaps.h"
#include "widgetbenchmain.h"

#include "common/fixture.cpp"   // the fixture generator is part of the test support
#include "lists/caselistwindow.h"
#include "grid/gridlayout.h"
#include "grid/gridreport.h"
#include "platform/basicformat.h"
#include "platform/datagrid.h"
#include "platform/pdfpage.h"
#include "platform/profile.h"
#include "shell/appstate.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace {

constexpr int kCases = 120000;

struct ReportData {
    QTemporaryDir dir;
    QTemporaryDir out;
    std::unique_ptr<tv::CaseListWindow> list;

    ReportData()
    {
        tv::setProgramFolder(dir.path());
        const QString path = dir.filePath(QStringLiteral("woktsg.mdb"));
        tvtest::FixtureOptions options;
        options.cases = kCases;
        tvtest::makeFixtureDatabase(path, options);
        tv::MainConnectionString = path;
        tv::openDbConnection();
        list = std::make_unique<tv::CaseListWindow>(tv::CaseListKind::Accidents);
        list->resize(1200, 800);
        list->show();
        // Every row read before the timings.
        list->ListRecordset().recordCount();
        // Wide continuous paper, and the columns that fit on it.
        tv::writeProfileString(tv::gridLayoutFile(), QStringLiteral("Printer"), QStringLiteral("Odx"),
                               QStringLiteral("0"));
        double width = 0;
        for (tv::DataGridColumn c : list->DataGrid1()->columns()) {
            width += c.Visible ? c.Width : 0;
            c.Visible = c.Visible && width <= 20000;
            cols << c;
        }
    }
    tv::Recordset &rs() { return list->ListRecordset(); }
    QList<tv::DataGridColumn> cols;
    QList<tv::DataGridColumn> columns() const { return cols; }
    QString title() const { return QStringLiteral("交通事故查询"); }
};

// Kept to the end of the program: its window must not outlive the application.
ReportData &data()
{
    static ReportData *d = new ReportData;
    return *d;
}

void clearOutput()
{
    QDir out(data().out.path());
    for (const QString &f : out.entryList(QDir::Files))
        out.remove(f);
}

void BM_ListReportToPdf(benchmark::State &state)
{
    ReportData &d = data();
    qint64 longestGap = 0;
    int pages = 0;
    for (auto _ : state) {
        TurnGaps gaps;
        tv::PdfPage page(d.out.path(), d.title());
        tv::printReportJob(page, d.rs(), d.columns(), d.title(), QStringLiteral("Frmvxlmcx"));
        longestGap = std::max(longestGap, gaps.longestMs());
        pages = page.page();
        state.PauseTiming();
        clearOutput();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["longest_gap_ms"] = double(longestGap);
}
BENCHMARK(BM_ListReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same texts and rules on a bare page: no settings, summary, clone,
// progress or type groups; the fonts, positions and page breaks of the
// report's rows (45 rows under a heading of three texts on each page).
void BM_BareRowsToPdf(benchmark::State &state)
{
    ReportData &d = data();
    const QList<tv::DataGridColumn> cols = d.columns();
    QList<int> fields;
    for (const tv::DataGridColumn &c : cols)
        fields << d.rs().fieldIndex(c.DataField);
    for (auto _ : state) {
        tv::PdfPage page(d.out.path(), d.title());
        page.setDrawWidth(2);
        page.setPaperSize(21698, 15842);
        tv::Recordset rs = d.rs().clone();
        int row = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++row) {
            if (row % 45 == 0) {
                if (row > 0)
                    page.newPage();
                page.setFont(QStringLiteral("宋体"), 18, true);
                page.printText(500, 500, d.title());
                page.setFont(QStringLiteral("Arial"), 10, true);
                page.printText(500, 1200, QStringLiteral("2024-3-5"));
                page.printText(9000, 1200, QStringLiteral("P.") + QString::number(page.page()));
            }
            const double y = 2100 + (row % 45) * 300;
            double edge = 500;
            page.drawLine(edge, y, edge, y + 300);
            for (int i = 0; i < cols.size(); ++i) {
                const tv::DataGridColumn &c = cols.at(i);
                if (!c.Visible || c.Width <= 100 || fields.at(i) < 0)
                    continue;
                edge += c.Width;
                page.drawLine(edge, y, edge, y + 300);
                const QVariant v = rs.value(fields.at(i));
                if (v.isNull())
                    continue;
                page.setFont(QStringLiteral("宋体"), 9, true);
                const QString text = v.toString();
                page.printText(edge - c.Width + 50, y + 150 - page.textHeight(text) / 2, text);
            }
            page.drawLine(500, y + 300, edge, y + 300);
        }
        page.endDoc();
        state.PauseTiming();
        clearOutput();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareRowsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { data(); });
}
