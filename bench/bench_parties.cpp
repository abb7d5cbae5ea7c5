// Tab 人员 on a database of 100,000 cases with 300,000 parties: entering the
// tab and showing its first party, and a party save with the case totals,
// each beside the raw queries it runs.
#include <benchmark/benchmark.h>

#include "widgetbenchmain.h"

#include "common/fixture.cpp" // the fixture generator is part of the test support

#include "casefile/casestore.h"
#include "casefile/frmvxlmcl.h"
#include "parties/partiestab.h"
#include "platform/clock.h"
#include "platform/connection.h"
#include "platform/recordset.h"
#include "shell/appstate.h"

#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// Target total of sgdsrb rows; the constructor adds kParties − counts.parties rows, or none if the
// fixture already made that many.
constexpr int kParties = 300000;

// The temporary directory lives as long as the object; database() keeps it static, so the file
// lasts for the whole run.
struct Database {
    QTemporaryDir dir;
    QString path;
    QString caseNumber;
    Database()
    {
        path = dir.filePath("woktsg.mdb");
        tvtest::FixtureOptions options;
        options.cases = 100000;
        options.years = 5;
        // counts.parties tells how many party rows the generator made, which sets where the top-up
        // loop starts.
        const tvtest::FixtureCounts counts = tvtest::makeFixtureDatabase(path, options);
        tv::MainConnectionString = path;
        tv::Connection &db = tv::openDbConnection();
        // The largest sgbh is the case the window opens and the case the raw queries use.
        caseNumber = db.scalar("select max(sgbh) from sgxxzb").toString();
        // Top the parties up to 300,000, spread over the cases.
        db.beginTrans();
        tv::Recordset cases;
        cases.open(db, "select sgbh from sgxxzb order by sgbh");
        // When the cursor reaches eof it wraps to the first case, so extra row k (counted from 0)
        // lands on case number k mod the case count, in sgbh order.
        for (int i = counts.parties; i < kParties; ++i) {
            if (cases.eof())
                cases.moveFirst();
            db.execute("insert into sgdsrb (sgbh, xm, zr, zr1, jtfs, shcd, clsh) values (?,?,?,3,81,3,4)",
                       {cases.value("sgbh"), QStringLiteral("补充%1").arg(i), QStringLiteral("次要")});
            cases.moveNext();
        }
        // Each wa is "9" followed by a four-digit zero-padded index, e.g. i = 7 gives "90007", up
        // to "90599".
        for (int i = 0; i < 600; ++i)
            db.execute("insert into wzxx (wa, txt, rw, qq) values (?, ?, 1, 200)",
                       {QStringLiteral("9%1").arg(i, 4, 10, QLatin1Char('0')),
                        QStringLiteral("违章行为%1").arg(i)});
        // Points wz1 and wz2 of every party of the chosen case at the codes written for i = 10 and
        // i = 20, so lookups when entering the tab find matches.
        db.execute("update sgdsrb set wz1='90010', wz2='90020' where sgbh=?", {caseNumber});
        db.commitTrans();
        // A fixed clock gives every run the same current time.
        tv::Clock::setFixed(QDateTime(QDate(2023, 6, 1), QTime(9, 0)));
        tv::YearCutoffDay = 31;
        tv::registerParties();
    }
};

// Built on its first call, which each benchmark makes before its loop, so the fixture is never
// timed.
Database &database()
{
    static Database d;
    return d;
}

// Members initialize in declaration order, so data, and the Database constructor with it, comes
// before window is built.
struct OpenWindow {
    Database &data = database();   // registers the tab before the window is built
    tv::Frmvxlmcl window;
    tv::PartiesTab *tab = nullptr;
    OpenWindow()
    {
        // The case number is set only around Form_Load and then cleared, so it serves just this
        // load.
        tv::SelectedCaseNumber = database().caseNumber;
        window.Form_Load();
        tv::SelectedCaseNumber.clear();
        window.setCurrentTab(tv::kPartiesTab);
        tab = window.tabAs<tv::PartiesTab>(tv::kPartiesTab);
    }
};

void BM_EnterPartiesTab(benchmark::State &state)
{
    OpenWindow w;
    for (auto _ : state)
        w.tab->load();
    // Read after the loop, from the window's state.
    state.counters["parties"] = w.window.state().PartyCount;
}
BENCHMARK(BM_EnterPartiesTab)->Unit(benchmark::kMillisecond);

// What entering the tab reads: the party list and the codes' texts.
void BM_RawEnterQueries(benchmark::State &state)
{
    database();
    tv::Connection &db = tv::openDbConnection();
    tv::Recordset violations;
    // Read once and detached outside the loop; each iteration scans it linearly for each code.
    violations.open(db, "SELECT * From wzxx order by wa", {}, tv::LockType::BatchOptimistic);
    violations.detach();
    for (auto _ : state) {
        tv::Recordset parties;
        parties.open(db, "SELECT * From sgdsrb Where sgbh=? order by zr1,jtfs", {database().caseNumber},
                     tv::LockType::Optimistic);
        for (const char *column : {"wz1", "wz2", "qzkg"}) {
            const QString code = parties.value(column).toString();
            // Ordered by wa, "90010" is the 11th row and "90020" the 21st; a code with no match
            // scans all 600 rows.
            for (violations.moveFirst(); !violations.eof(); violations.moveNext())
                if (violations.value("wa").toString() == code)
                    break;
        }
        benchmark::DoNotOptimize(parties.recordCount());
    }
}
BENCHMARK(BM_RawEnterQueries)->Unit(benchmark::kMillisecond);

void BM_SavePartyWithTotals(benchmark::State &state)
{
    OpenWindow w;
    auto *injuries = w.window.control<QLineEdit>(QStringLiteral("Text2"), 12);
    int n = 0;
    for (auto _ : state) {
        // A new text on every iteration, so each save writes a changed value.
        injuries->setText(QStringLiteral("擦伤%1").arg(++n));
        w.tab->SSCommand7_Click();
    }
}
BENCHMARK(BM_SavePartyWithTotals)->Unit(benchmark::kMillisecond);

// The same writes and reads as plain statements: the party row, the six
// counts, the case row, and the party list read again.
void BM_RawSaveQueries(benchmark::State &state)
{
    database();
    tv::Connection &db = tv::openDbConnection();
    const QString number = database().caseNumber;
    // Every round updates the party row with the smallest id in the case.
    const qint64 id = db.scalar("select min(id) from sgdsrb where sgbh=?", {number}).toLongLong();
    int n = 0;
    for (auto _ : state) {
        db.beginTrans();
        db.execute("update sgdsrb set ssqk=? where id=?", {QStringLiteral("擦伤%1").arg(++n), id});
        // Six counts, each with its condition spliced into the WHERE clause next to the bound case
        // number.
        for (const char *condition : {"1", "shcd=1", "shcd=2", "shcd=3",
                                      "clsh IN (1,2,3,4) AND IFNULL(jtfs,0)<71",
                                      "clsh IN (1,2,3,4) AND IFNULL(jtfs,0)>=71"})
            benchmark::DoNotOptimize(db.scalar(
                QStringLiteral("select count(*) from sgdsrb where sgbh=? and (%1)").arg(QLatin1String(condition)),
                {number}));
        db.execute("update sgxxzb set sgsj=? where sgbh=?", {QStringLiteral("2023-05-01 10:00:00"), number});
        db.commitTrans();
        // The list is read again after the commit, as the tab does after a save.
        tv::Recordset parties;
        parties.open(db, "SELECT * From sgdsrb Where sgbh=? order by zr1,jtfs", {number}, tv::LockType::Optimistic);
        benchmark::DoNotOptimize(parties.recordCount());
    }
}
BENCHMARK(BM_RawSaveQueries)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
