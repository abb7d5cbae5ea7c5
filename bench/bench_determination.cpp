// Tabs 审批 and 通案 on 100,000 fixture cases with their parties: entering
// each tab (target under 100 ms) beside the raw queries its loader runs, and
// composing the determination text of four parties (target under 20 ms).
#include <benchmark/benchmark.h>

#include "casewindowbench.h"
#include "widgetbenchmain.h"

#include "common/fixture.cpp"   // the fixture generator is part of the test support
#include "casefile/frmvxlmcl.h"
#include "determination/approvaltab.h"
#include "determination/conferencetab.h"
#include "determination/determinationtext.h"
#include "platform/clock.h"
#include "platform/recordset.h"
#include "shell/appstate.h"


namespace {

tv::Frmvxlmcl &caseWindow()
{
    return loadedCaseWindow(tv::registerDetermination);
}

void BM_EnterTab(benchmark::State &state)
{
    enterTab(state, caseWindow());
}
BENCHMARK(BM_EnterTab)->ArgName("tab")->Arg(tv::kApprovalTab)->Arg(tv::kConferenceTab)->Unit(benchmark::kMillisecond);

// The loaders' reads without the window: the party grid, the party list
// and the conference staff.
void BM_RawTabQueries(benchmark::State &state)
{
    const QString caseNumber = caseWindow().openCaseNumber();
    tv::Connection &db = tv::openDbConnection();
    for (auto _ : state) {
        tv::Recordset rs;
        rs.open(db, "SELECT * From sgspb3 Where sgbh=? order by zr1,jtfs", {caseNumber});
        rs.open(db, "SELECT * From sgdsrb Where sgbh=? order by zr1,jtfs", {caseNumber}, tv::LockType::Optimistic);
        rs.open(db, "SELECT * From password where zddh=?", {QStringLiteral("事故")});
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_RawTabQueries)->Unit(benchmark::kMillisecond);

// Reading the cause table and composing the general text of four parties.
void BM_ComposeDetermination(benchmark::State &state)
{
    programDatabase();
    const QList<tv::DeterminationParty> parties{
        {QStringLiteral("甲"), QStringLiteral("主要"), 13, 1, 13},
        {QStringLiteral("乙"), QStringLiteral("次要"), 30, 2, 91},
        {QStringLiteral("丙"), QStringLiteral("同等"), 29, 3, 85},
        {QStringLiteral("丁"), QStringLiteral("无"), 5, 3, 92}};
    for (auto _ : state) {
        tv::Recordset rows;
        rows.open(tv::openDbConnection(), "SELECT * From sgyy");
        QList<tv::CauseRow> causes;
        for (; !rows.eof(); rows.moveNext())
            causes << tv::CauseRow{rows.value("dm"), rows.value("txt"), rows.value("d1"), rows.value("d2"),
                                   rows.value("d3")};
        benchmark::DoNotOptimize(tv::composeGeneralDetermination(parties, causes));
    }
}
BENCHMARK(BM_ComposeDetermination)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
