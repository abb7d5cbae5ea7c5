// Composing the comprehensive report of one case with 10 parties and 10
// other casualties on a database of 100,000 cases (the tab's loader with
// the composer, no window), beside the raw queries it runs; and printing
// the composed report to the recording page.
#include <benchmark/benchmark.h>

#include "widgetbenchmain.h"
#include "programdatabase.h"

#include "common/fixture.cpp" // the fixture generator is part of the test support

#include "docprint/docprinter.h"
#include "docprint/margins.h"
#include "platform/recordingpage.h"
#include "platform/recordset.h"
#include "report/reportcomposer.h"
#include "report/reportloader.h"
#include "report/reportprinter.h"

#include <QSqlQuery>

namespace {

const QString kCase = QStringLiteral("209900001");

// The case of the benchmark, added once to the fixture.
const QString &reportCase()
{
    static const bool added = [] {
        programDatabase();
        tv::Connection &db = tv::openDbConnection();
        db.execute(QStringLiteral("insert into sgxxzb (sgbh,sgsj,sgdd,cbr,cbr2,bzs1,pcfa) values "
                                  "(?,'2099-03-07 14:30:00','东街路段','李承办','王协办',?,'五五')"),
                   {kCase, QStringLiteral("经过经过经过经过**责任责任责任**建议建议")});
        for (int i = 0; i < 10; ++i) {
            db.execute(QStringLiteral("insert into sgdsrb (sgbh,xm,xb,csrq,mz,wh,dwdz,zl,sfzh,dah,zr1,jtfs,"
                                      "cphm,csje,shcd,zddw,ssqk) values (?,?,1,'1980-1-1','汉','高中',"
                                      "'城关镇北街',?,'3201','99',?,?,?,?,?,?,?)"),
                       {kCase, QStringLiteral("当事人%1").arg(i), i % 2 ? QStringLiteral("C1") : QString(),
                        i % 5, i % 3 ? 11 + i : 91, QStringLiteral("苏A%1").arg(i), 100 * i, i % 4,
                        QStringLiteral("医院%1").arg(i % 3), i % 2 ? QStringLiteral("骨折") : QString()});
            db.execute(QStringLiteral("insert into sgswryb (sgbh,xm,xb,csrq,wh,dwdz,jtfs,shcd,ssqk) values "
                                      "(?,?,'男','1990','初中','南街','乘车',?,?)"),
                       {kCase, QStringLiteral("伤者%1").arg(i), i % 2 ? QStringLiteral("轻伤") : QStringLiteral("无伤"),
                        QString()});
        }
        return true;
    }();
    Q_UNUSED(added);
    return kCase;
}

void BM_ComposeReport(benchmark::State &state)
{
    const QString caseNumber = reportCase();
    tv::Connection &db = tv::openDbConnection();
    tv::Recordset cases;
    cases.open(db, QStringLiteral("SELECT * From sgxxzb Where sgbh=?"), {caseNumber}, tv::LockType::Optimistic);
    tv::Recordset parties, casualties, lookup;
    for (auto _ : state) {
        parties.open(db, QStringLiteral("SELECT * From sgdsrb Where sgbh=? order by zr1,jtfs"), {caseNumber},
                     tv::LockType::Optimistic);
        const tv::ReportBoxes boxes =
            tv::loadReportBoxes(db, cases, parties, casualties, lookup, QStringLiteral("某县"), QDate(2099, 3, 8));
        benchmark::DoNotOptimize(boxes.parties.size());
        parties.close();
    }
}
BENCHMARK(BM_ComposeReport)->Unit(benchmark::kMillisecond);

// The same statements read row by row with nothing composed.
void BM_RawReportQueries(benchmark::State &state)
{
    const QString caseNumber = reportCase();
    QSqlDatabase sql = tv::openDbConnection().database();
    const char *statements[] = {"SELECT * From sgxxzb Where sgbh=?",
                                "SELECT * From sgdsrb Where sgbh=? order by zr1,jtfs",
                                "SELECT * From sgswryb Where sgbh=? order by id", "SELECT cllx,dm From cllxb"};
    for (auto _ : state) {
        int fields = 0;
        for (const char *statement : statements) {
            QSqlQuery q(sql);
            q.prepare(QString::fromLatin1(statement));
            if (QString::fromLatin1(statement).contains(QLatin1Char('?')))
                q.addBindValue(caseNumber);
            q.exec();
            while (q.next())
                fields += q.value(0).isNull() ? 0 : 1;
        }
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(BM_RawReportQueries)->Unit(benchmark::kMillisecond);

void BM_PrintReport(benchmark::State &state)
{
    const QString caseNumber = reportCase();
    tv::Connection &db = tv::openDbConnection();
    tv::Recordset cases, parties, casualties, lookup;
    cases.open(db, QStringLiteral("SELECT * From sgxxzb Where sgbh=?"), {caseNumber});
    parties.open(db, QStringLiteral("SELECT * From sgdsrb Where sgbh=? order by zr1,jtfs"), {caseNumber});
    const tv::ReportBoxes b =
        tv::loadReportBoxes(db, cases, parties, casualties, lookup, QStringLiteral("某县"), QDate(2099, 3, 8));
    tv::ReportPrintout report{QStringLiteral("某县"), b.title, b.introduction, b.parties, b.consequences,
                              b.course, b.responsibility, b.opinion, b.share, b.officer, b.secondOfficer,
                              b.year, b.month, b.day};
    // One page: the parties text shortened so no reload question comes, and
    // a title of three names, which fits its two rows (ten would be cut, and
    // the print would wait for the officer's answer to that).
    report.parties = report.parties.left(120);
    report.consequences = report.consequences.left(60);
    report.title = QStringLiteral("当事人0、当事人1、当事人2") + tv::kReportTitleEnd;
    tv::DocPrinter printer;
    printer.setJobOpener([](const QString &name) {
        return std::make_unique<tv::RecordingPage>(name, std::make_shared<tv::RecordedJob>());
    });
    printer.setOrigin(200, 1100);
    for (auto _ : state) {
        try {
            tv::drawReport(printer, report);
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            break;
        }
    }
}
BENCHMARK(BM_PrintReport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
