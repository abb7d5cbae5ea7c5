// The determination documents of a four-party case rendered to PDF (target
// under 50 ms each): the two determinations print without a question, so
// their whole run is timed, page set-up, wraps, step-downs and the file.
#include <benchmark/benchmark.h>

#include "widgetbenchmain.h"

#include "determination/determinationdocs.h"
#include "determination/generaldetermination.h"
#include "determination/simpledetermination.h"
#include "docprint/docprinter.h"
#include "platform/pdfpage.h"

#include <QTemporaryDir>

namespace {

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
    b.facts = QString(12, QChar(0x7532)) + QStringLiteral("驾驶小型轿车由南向北行驶至路口时与乙相撞，造成乙轻伤、两车损坏。").repeated(4);
    b.determination = QStringLiteral("甲未按规定让行，是事故的主要原因，负主要责任。\r\n乙负次要责任。\r\n丙、丁无责任。");
    return b;
}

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

void BM_DeterminationToPdf(benchmark::State &state)
{
    QTemporaryDir folder;
    tv::DocPrinter printer;
    printer.setJobOpener([&](const QString &name) { return std::make_unique<tv::PdfPage>(folder.path(), name); });
    const tv::DeterminationBoxes b = boxes();
    const QList<tv::DocumentParty> parties = fourParties();
    const bool general = state.range(0) == 1;
    for (auto _ : state) {
        const bool sent = general ? tv::ybzrrds(printer, b, parties, 2, QStringLiteral("某县公安局交通警察大队"))
                                  : tv::ybzrrdsj(printer, b, parties, tv::kSimpleUnitDefault);
        if (!sent) {
            state.SkipWithError("nothing printed");
            break;
        }
    }
}
BENCHMARK(BM_DeterminationToPdf)->ArgName("general")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
