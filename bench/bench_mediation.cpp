// Tabs 调解 and 记录 on 100,000 fixture cases with their parties: entering
// each tab (target under 100 ms) beside the raw queries its loader runs, and
// composing the cost text of a case with 20 persons.
#include <benchmark/benchmark.h>

#include "casewindowbench.h"
#include "widgetbenchmain.h"

#include "common/fixture.cpp"   // the fixture generator is part of the test support
#include "casefile/frmvxlmcl.h"
#include "casefile/compensationitems.h"
#include "mediation/costtext.h"
#include "mediation/mediationtab.h"
#include "mediation/recordtab.h"
#include "platform/clock.h"
#include "platform/recordset.h"
#include "shell/appstate.h"

namespace {

tv::Frmvxlmcl &caseWindow()
{
    return loadedCaseWindow(tv::registerMediation);
}

void BM_EnterTab(benchmark::State &state)
{
    enterTab(state, caseWindow());
}
BENCHMARK(BM_EnterTab)->ArgName("tab")->Arg(tv::kMediationTab)->Arg(tv::kRecordTab)->Unit(benchmark::kMillisecond);

// The loaders' reads without the window.
void BM_RawTabQueries(benchmark::State &state)
{
    const QString caseNumber = caseWindow().openCaseNumber();
    tv::Connection &db = tv::openDbConnection();
    for (auto _ : state) {
        tv::Recordset rs;
        benchmark::DoNotOptimize(
            db.scalar("SELECT XM FROM sgswryb WHERE sgbh=? AND tytj='不' ORDER BY id LIMIT 1", {caseNumber}));
        benchmark::DoNotOptimize(
            db.scalar("SELECT XM FROM sgspb3 WHERE sgbh=? AND tytj='不' ORDER BY zr1,jtfs LIMIT 1", {caseNumber}));
        rs.open(db, "SELECT * From sgswryb Where sgbh=? and (tytj is null or tytj<>'不') order by id", {caseNumber});
        rs.open(db, "SELECT * From sgspb3 Where sgbh=? and (tytj is null or tytj<>'不') order by zr1,jtfs",
                {caseNumber});
        rs.open(db, "SELECT * From sgdsrb Where sgbh=? order by zr1,jtfs", {caseNumber});
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_RawTabQueries)->Unit(benchmark::kMillisecond);

void BM_ComposeCostText(benchmark::State &state)
{
    QVector<tv::CostPerson> persons;
    for (int p = 0; p < 20; ++p) {
        QStringList boxes(tv::kCompensationFields);
        for (int i = 0; i < tv::kCompensationAmounts; ++i)
            boxes[i] = QString::number(100 * p + i) + QStringLiteral(".25");
        boxes[14] = QStringLiteral("拖车费");
        boxes[15] = QStringLiteral("鉴定费");
        persons.append({QStringLiteral("当事人%1").arg(p), tv::writeCompensationItems(boxes).tjnr});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(tv::composeCostText(persons));
}
BENCHMARK(BM_ComposeCostText)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
