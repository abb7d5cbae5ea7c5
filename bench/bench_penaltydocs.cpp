// Composing and drawing each penalty paper (the decision, the notification
// record, the approval form's front and back) to the recording page and to
// a PDF file, beside drawing the same items on a bare page with nothing
// composed, laid out or wrapped.
#include <benchmark/benchmark.h>

#include "widgetbenchmain.h"

#include "data/database.h"
#include "platform/connection.h"
#include "platform/recordset.h"
#include "common/fixture.cpp" // the fixture generator is part of the test support
#include "penaltydocs/paperfixture.h"

#include "docprint/docprinter.h"
#include "penaltydocs/approvalform.h"
#include "penaltydocs/notificationrecord.h"
#include "penaltydocs/penaltydecision.h"
#include "platform/pdfpage.h"

#include <QTemporaryDir>
#include <functional>

namespace {

const QVariant kFlags = QStringLiteral("1111111");

// One stored party with every column the front prints.
struct Party {
    Party()
    {
        tv::data::ensureDatabase(folder.filePath(QStringLiteral("woktsg.mdb")), tvtest::seedFilePath());
        db.open(folder.filePath(QStringLiteral("woktsg.mdb")));
        db.execute(QStringLiteral("INSERT INTO sgdsrb (sgbh,xm,xb,mz,csrq,wh,sfzh,zjmc,dwdz,xzz,gzdw,gg) "
                                         "VALUES ('202400001','张三',1,'汉','1990-01-01','高中','110101199001011234',"
                                         "'身份证','城关镇东街5号','城关镇西街100号院','某厂',?)"),
                          {kFlags});
        row.open(db, QStringLiteral("SELECT * From sgdsrb"));
    }
    QTemporaryDir folder;
    tv::Connection db;
    tv::Recordset row;
};

Party &party()
{
    static Party p;
    return p;
}

tv::PenaltyBoxes boxes()
{
    tv::PenaltyBoxes b = tvtest::fullPenaltyBoxes(1);
    // Facts that fill the rows of both papers' boxes: longer ones would be
    // cut, and the print would wait for the officer's answer to that.
    b.facts = QStringLiteral("驾驶小型轿车在城关镇东街路口超速行驶，").repeated(3);
    return b;
}

enum Paper { Decision, Notice, Front, Back };

// Composes the paper and draws it.
void composeAndDraw(tv::DocPrinter &printer, Paper paper)
{
    const tv::PenaltyBoxes b = boxes();
    switch (paper) {
    case Decision:
        tv::drawDecision(printer, tv::composeDecision(b, kFlags), b, tv::FileCopy);
        break;
    case Notice:
        tv::drawNotice(printer, tv::composeNotice(b, kFlags), b);
        break;
    case Front:
        tv::drawApprovalFront(printer, tv::composeApproval(b), b, party().row);
        break;
    case Back:
        tv::drawApprovalBack(printer, tv::composeApproval(b), b);
        break;
    }
}

std::unique_ptr<tv::PrintPage> recordingPage(const QString &name)
{
    return std::make_unique<tv::RecordingPage>(name, std::make_shared<tv::RecordedJob>());
}

QTemporaryDir &pdfFolder()
{
    static QTemporaryDir folder;
    return folder;
}

void runPaper(benchmark::State &state, Paper paper, bool pdf)
{
    party();
    tv::DocPrinter printer;
    printer.setJobOpener([pdf](const QString &name) -> std::unique_ptr<tv::PrintPage> {
        if (pdf)
            return std::make_unique<tv::PdfPage>(pdfFolder().path(), name);
        return recordingPage(name);
    });
    for (auto _ : state) {
        try {
            composeAndDraw(printer, paper);
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            break;
        }
    }
}

// The recorded items of the paper drawn straight onto a page.
void runBare(benchmark::State &state, Paper paper, bool pdf)
{
    party();
    auto job = std::make_shared<tv::RecordedJob>();
    {
        tv::DocPrinter printer;
        printer.setJobOpener([job](const QString &name) { return std::make_unique<tv::RecordingPage>(name, job); });
        composeAndDraw(printer, paper);
    }
    const tv::RecordedPage items = job->pages.value(0);
    for (auto _ : state) {
        std::unique_ptr<tv::PrintPage> page = pdf ? std::unique_ptr<tv::PrintPage>(
                                                        std::make_unique<tv::PdfPage>(pdfFolder().path(), QStringLiteral("bare")))
                                                  : recordingPage(QStringLiteral("bare"));
        for (const tv::PrintedText &t : items.texts) {
            page->setFont(t.family, t.size, t.bold);
            page->printText(t.x, t.y, t.text);
        }
        for (const tv::PrintedSegment &s : items.segments)
            page->drawLine(s.x1, s.y1, s.x2, s.y2);
        page->endDoc();
    }
}

void registerPaper(const char *name, Paper paper)
{
    const std::string base(name);
    for (const bool pdf : {false, true}) {
        const std::string target = pdf ? "/Pdf" : "/Recording";
        benchmark::RegisterBenchmark((base + target).c_str(), [paper, pdf](benchmark::State &s) { runPaper(s, paper, pdf); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Bare" + base + target).c_str(),
                                     [paper, pdf](benchmark::State &s) { runBare(s, paper, pdf); })
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char **argv)
{
    registerPaper("Decision", Decision);
    registerPaper("NotificationRecord", Notice);
    registerPaper("ApprovalFront", Front);
    registerPaper("ApprovalBack", Back);
    return runWidgetBenchmarks(argc, argv);
}
