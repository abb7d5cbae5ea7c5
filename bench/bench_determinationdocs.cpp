// The determination documents of a four-party case rendered to PDF (target
// under 50 ms each): the whole run of each is timed, page set-up, wraps,
// step-downs and the file; the printer question of the documents that ask
// one is answered Yes as soon as it shows.
#include <benchmark/benchmark.h>

#include "widgetbenchmain.h"

#include "determination/approvalreverse.h"
#include "determination/conferencecard.h"
#include "determination/determinationdocs.h"
#include "determination/draftsheet.h"
#include "determination/generalapprovalform.h"
#include "determination/simpleapprovalfill.h"
#include "platform/connection.h"
#include "platform/recordset.h"
#include "determination/generaldetermination.h"
#include "determination/simpledetermination.h"
#include "docprint/docprinter.h"
#include "platform/pdfpage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Fills every box the two determination documents read with fixed values, so each iteration
// renders the same text.
tv::DeterminationBoxes boxes()
{
    tv::DeterminationBoxes b;
    b.number = QStringLiteral("202300042");
    b.accidentTime = QDateTime(QDate(2023, 3, 7), QTime(9, 5));
    b.weather = QStringLiteral("晴");
    b.place = QStringLiteral("城关镇东街与人民路交叉路口北侧五十米处");
    b.officer = QStringLiteral("李承办");
    b.officer2 = QStringLiteral("王协办");
    b.conferenceDate = QDate(2023, 4, 1);
    // Twelve copies of one character followed by the sentence repeated four times, so the facts
    // run long enough to need wrapping.
    b.facts = QString(12, QChar(0x7532)) + QStringLiteral("驾驶小型轿车由南向北行驶至路口时与乙相撞，造成乙轻伤、两车损坏。").repeated(4);
    // Three statements joined by CR LF pairs, so the box carries line breaks of its own besides
    // any wraps.
    b.determination = QStringLiteral("甲未按规定让行，是事故的主要原因，负主要责任。\r\n乙负次要责任。\r\n丙、丁无责任。");
    return b;
}

// Four parties that differ only in name; every other field holds the same value for each.
QList<tv::DocumentParty> fourParties()
{
    QList<tv::DocumentParty> parties;
    for (const char *name : {"张甲", "李乙", "王丙", "赵丁"}) {
        tv::DocumentParty p;
        p.xm = QString::fromUtf8(name);
        p.xb1 = QStringLiteral("男");
        p.csrq = QStringLiteral("1970年1月1日");
        p.wh = QStringLiteral("初中");
        p.mz = QStringLiteral("汉");
        p.sfzh = QStringLiteral("320100197001010011");
        p.dwdz = QStringLiteral("城关镇东街5号");
        p.jtgj = QStringLiteral("小型轿车");
        p.lxdh = QStringLiteral("13800000001");
        p.cphm = QStringLiteral("苏A12345");
        p.bxzh = QStringLiteral("BX123456789");
        parties << p;
    }
    return parties;
}

// Argument 1 times the general document (ybzrrds, given 2 as its extra argument) and 0 the simple
// one (ybzrrdsj), each with all four parties and a unit name.
void BM_DeterminationToPdf(benchmark::State &state)
{
    QTemporaryDir folder;
    tv::DocPrinter printer;
    // Each job opens a PdfPage in the temporary folder under the job's name; the lambda holds
    // folder by reference, and folder is declared before printer so it is destroyed after it.
    printer.setJobOpener([&](const QString &name) { return std::make_unique<tv::PdfPage>(folder.path(), name); });
    const tv::DeterminationBoxes b = boxes();
    const QList<tv::DocumentParty> parties = fourParties();
    const bool general = state.range(0) == 1;
    for (auto _ : state) {
        const bool sent = general ? tv::ybzrrds(printer, b, parties, 2, QStringLiteral("某县公安局交通警察大队"))
                                  : tv::ybzrrdsj(printer, b, parties, QStringLiteral("某县公安局交通巡逻警察大队"));
        // A false return means no document went out: the run is marked failed and break leaves the
        // loop without another print.
        if (!sent) {
            state.SkipWithError("nothing printed");
            break;
        }
    }
}
// Registered for general=1 first, then general=0, reported in milliseconds.
BENCHMARK(BM_DeterminationToPdf)->ArgName("general")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Presses Yes on the printer question once the nested loop shows it.
void answerYesSoon()
{
    // A zero-delay single shot runs on the next turn of whichever event loop is spinning, a nested
    // one included. If the active modal widget is a message box its Yes button is clicked;
    // otherwise the call reschedules itself, polling once per turn until the question appears.
    QTimer::singleShot(0, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Yes)->click();
        else
            answerYesSoon();
    });
}

// The values 0 to 4 are the benchmark argument; the switch below casts state.range(0) back to this
// enum.
enum Document { DraftSheet, ConferenceCard, ApprovalForm, ApprovalReverse, SimpleFill };

// Builds a one-row case table in a temporary SQLite file and opens a recordset on it, which the
// two approval documents take beside their boxes.
void BM_AskingDocumentToPdf(benchmark::State &state)
{
    QTemporaryDir folder;
    tv::Connection db;
    db.open(folder.filePath(QStringLiteral("cases.db")));
    db.execute(QStringLiteral("CREATE TABLE sgxxzb (sgbh TEXT, cbr TEXT, cbr2 TEXT)"));
    db.execute(QStringLiteral("INSERT INTO sgxxzb VALUES ('202300001', '李承办', '王协办')"));
    tv::Recordset cases;
    cases.open(db, QStringLiteral("SELECT * From sgxxzb"));
    tv::DocPrinter printer;
    printer.setJobOpener([&](const QString &name) { return std::make_unique<tv::PdfPage>(folder.path(), name); });
    tv::DeterminationBoxes b = boxes();
    b.party = {QStringLiteral("初中"), QStringLiteral("张甲"), QStringLiteral("男"), QStringLiteral("35"),
               QStringLiteral("某运输公司"), QStringLiteral("城关镇东街5号"), QStringLiteral("大队会议室")};
    b.participants = QStringLiteral("李承办  王协办  赵记录");
    b.decision = QStringLiteral("同意认定意见，由中队组织调解。");
    const QList<tv::DocumentParty> parties = fourParties();
    // One grid row per party with six cells: name, sex, the fixed text 35, address, another fixed
    // text and the vehicle; both approval box sets take the same grid.
    QList<QStringList> grid;
    for (const tv::DocumentParty &p : parties)
        grid << QStringList{p.xm, p.xb1, QStringLiteral("35"), p.dwdz, QStringLiteral("轻伤"), p.jtgj};
    // Aggregate initialisation takes the values in the order the struct declares its fields, so
    // reordering either side shifts them silently.
    tv::GeneralApprovalBoxes form{b.accidentTime, b.place, QStringLiteral("某县"), grid, b.facts, b.determination,
                                  QStringLiteral("罚款200元"), QStringLiteral("甲70%，乙30%"), QStringLiteral("2023"),
                                  QStringLiteral("4"), QStringLiteral("1")};
    tv::SimpleApprovalBoxes fill{b.accidentTime, b.place, grid, b.facts, b.determination, QStringLiteral("轻微事故"),
                                 QStringLiteral("车辆损坏"), QStringLiteral("拟按简易程序处理"), QStringLiteral("王填表"),
                                 QStringLiteral("2023"), QStringLiteral("4"), QStringLiteral("1")};
    for (auto _ : state) {
        // Queued before each print so a poll is already waiting when the document's question opens
        // its nested loop; each iteration adds one poll.
        answerYesSoon();
        bool sent = false;
        switch (Document(state.range(0))) {
        case DraftSheet:
            sent = tv::printDraftSheet(printer, b, parties, QStringLiteral("某县公安局交通警察大队"));
            break;
        case ConferenceCard:
            sent = tv::Setpta2(printer, b, QStringLiteral("某县公安局交通警察大队"));
            break;
        case ApprovalForm:
            sent = tv::printGeneralApprovalForm(printer, form, cases);
            break;
        case ApprovalReverse:
            sent = tv::printApprovalReverse(printer);
            break;
        case SimpleFill:
            sent = tv::printSimpleApprovalFill(printer, fill, cases);
            break;
        }
        if (!sent) {
            state.SkipWithError("nothing printed");
            break;
        }
    }
}
// Five runs, one per document, in enum order.
BENCHMARK(BM_AskingDocumentToPdf)
    ->ArgName("document")
    ->Arg(DraftSheet)
    ->Arg(ConferenceCard)
    ->Arg(ApprovalForm)
    ->Arg(ApprovalReverse)
    ->Arg(SimpleFill)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
