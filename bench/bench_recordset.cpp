// Recordset against plain Qt SQL on the same 100,000-row table: open, Find,
// Filter, Sort and a 10,000-row batch update.
#include "platform/connection.h"
#include "platform/recordset.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kBatch = 10000;

// One database for the whole run, built once.
struct Fixture {
    QTemporaryDir dir;
    QString path;
    tv::Connection connection;
    QSqlDatabase plain;

    Fixture()
    {
        path = dir.filePath(QStringLiteral("bench.db"));
        connection.open(path);
        connection.executeScript(QStringLiteral(
            "CREATE TABLE big (id INTEGER PRIMARY KEY AUTOINCREMENT, sgbh TEXT, xm TEXT,"
            " swrs INTEGER, zjss CURRENCY, sgsj DATETIME, tbsj DATE)"));
        // Cycled with i % 6, so each name covers one sixth of the rows.
        static const char16_t *names[] = {u"张三", u"李四", u"王五", u"赵六", u"张小明", u"Lisi"};
        // All 100,000 inserts run in one transaction.
        connection.beginTrans();
        for (int i = 0; i < kRows; ++i) {
            const QDate day = QDate(2004, 1, 1).addDays(i % 3000);
            // Trace for i = 1: sgbh is 200407919, swrs is 1, zjss is 1.25, and the dates fall on
            // 2004-01-02 at 01:00. The day repeats every 3,000 rows and the hour every 24.
            connection.execute(QStringLiteral("INSERT INTO big (sgbh,xm,swrs,zjss,sgsj,tbsj) VALUES (?,?,?,?,?,?)"),
                               {QString::number(200400000 + (i * 7919) % kRows),
                                QString::fromUtf16(names[i % 6]), i % 13, (i % 1000) * 1.25,
                                QDateTime(day, QTime((i % 24), 0)), day});
        }
        connection.commitTrans();
        // A second, named QSQLITE connection, opened after the commit so it sees every row.
        plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
        plain.setDatabaseName(path);
        plain.open();
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// What a plain query does with every row: hold each value.
std::vector<QVariant> readAllPlain(QSqlQuery &q)
{
    std::vector<QVariant> cells;
    // Seven is the table's column count; every value is copied, so the plain side pays for holding
    // all 700,000 cells, as the recordset does.
    const int width = 7;
    while (q.next())
        for (int c = 0; c < width; ++c)
            cells.push_back(q.value(c));
    return cells;
}

void BM_Open_Recordset(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        tv::Recordset rs;
        // range(0) carries the LockType, giving one ReadOnly run and one BatchOptimistic run.
        rs.open(f.connection, QStringLiteral("SELECT * FROM big"), {}, tv::LockType(state.range(0)));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_Open_Recordset)->Arg(int(tv::LockType::ReadOnly))->Arg(int(tv::LockType::BatchOptimistic))
    ->Unit(benchmark::kMillisecond);

void BM_Open_PlainQt(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        QSqlQuery q(f.plain);
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT * FROM big"));
        benchmark::DoNotOptimize(readAllPlain(q).size());
    }
}
BENCHMARK(BM_Open_PlainQt)->Unit(benchmark::kMillisecond);

tv::Recordset &bigRecordset()
{
    // Opened on first use and shared by the find, filter and sort benchmarks; each of them clears
    // its filter or sort afterwards, so the next one starts from the full, unsorted set.
    static tv::Recordset rs;
    if (!rs.isOpen())
        rs.open(fixture().connection, QStringLiteral("SELECT * FROM big"));
    return rs;
}

void BM_Find_Recordset(benchmark::State &state)
{
    tv::Recordset &rs = bigRecordset();
    for (auto _ : state) {
        // Rewound each iteration so every find scans from the first row.
        rs.moveFirst();
        benchmark::DoNotOptimize(rs.find(QStringLiteral("sgbh='200499999'")));
    }
}
BENCHMARK(BM_Find_Recordset)->Unit(benchmark::kMillisecond);

void BM_Find_PlainQt(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        QSqlQuery q(f.plain);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT * FROM big WHERE sgbh=?"));
        q.addBindValue(QStringLiteral("200499999"));
        q.exec();
        benchmark::DoNotOptimize(readAllPlain(q).size());
    }
}
BENCHMARK(BM_Find_PlainQt)->Unit(benchmark::kMillisecond);

void BM_Filter_Recordset(benchmark::State &state)
{
    tv::Recordset &rs = bigRecordset();
    for (auto _ : state) {
        // The recordset's own filter syntax with a #date# literal; the plain version binds the
        // date as the text "2005-01-01".
        rs.setFilter(QStringLiteral("swrs > 5 And xm LIKE '张%' And tbsj >= #2005-1-1#"));
        benchmark::DoNotOptimize(rs.recordCount());
    }
    rs.setFilter(QString());
}
BENCHMARK(BM_Filter_Recordset)->Unit(benchmark::kMillisecond);

void BM_Filter_PlainQt(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        QSqlQuery q(f.plain);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT * FROM big WHERE swrs > ? AND xm LIKE ? AND tbsj >= ?"));
        q.addBindValue(5);
        q.addBindValue(QStringLiteral("张%"));
        q.addBindValue(QStringLiteral("2005-01-01"));
        q.exec();
        benchmark::DoNotOptimize(readAllPlain(q).size());
    }
}
BENCHMARK(BM_Filter_PlainQt)->Unit(benchmark::kMillisecond);

void BM_Sort_Recordset(benchmark::State &state)
{
    tv::Recordset &rs = bigRecordset();
    for (auto _ : state) {
        rs.setSort(QStringLiteral("xm DESC,zjss ASC "));
        benchmark::DoNotOptimize(rs.recordCount());
    }
    rs.setSort(QString());
}
BENCHMARK(BM_Sort_Recordset)->Unit(benchmark::kMillisecond);

// Every key different: the worst case for the text order.
void BM_SortUnique_Recordset(benchmark::State &state)
{
    tv::Recordset &rs = bigRecordset();
    for (auto _ : state) {
        rs.setSort(QStringLiteral("sgbh DESC"));
        benchmark::DoNotOptimize(rs.recordCount());
    }
    rs.setSort(QString());
}
BENCHMARK(BM_SortUnique_Recordset)->Unit(benchmark::kMillisecond);

void BM_Sort_PlainQt(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        QSqlQuery q(f.plain);
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT * FROM big ORDER BY xm DESC, zjss ASC"));
        benchmark::DoNotOptimize(readAllPlain(q).size());
    }
}
BENCHMARK(BM_Sort_PlainQt)->Unit(benchmark::kMillisecond);

void BM_BatchUpdate_Recordset(benchmark::State &state)
{
    Fixture &f = fixture();
    tv::Recordset rs;
    rs.open(f.connection, QStringLiteral("SELECT * FROM big"), {}, tv::LockType::BatchOptimistic);
    int round = 0;
    for (auto _ : state) {
        ++round;
        rs.moveFirst();
        // Touches the first 10,000 rows in open order, updating each row, and sends them with a
        // single updateBatch.
        for (int i = 0; i < kBatch; ++i, rs.moveNext()) {
            // round changes every iteration, so each pass writes values that differ from the
            // stored ones.
            rs.setValue(QStringLiteral("xm"), QStringLiteral("改%1").arg(round));
            rs.setValue(QStringLiteral("swrs"), round);
            rs.update();
        }
        rs.updateBatch();
    }
}
BENCHMARK(BM_BatchUpdate_Recordset)->Unit(benchmark::kMillisecond);

void BM_BatchUpdate_PlainQt(benchmark::State &state)
{
    Fixture &f = fixture();
    int round = 0;
    for (auto _ : state) {
        ++round;
        // One transaction per round around the 10,000 prepared updates.
        f.plain.transaction();
        QSqlQuery q(f.plain);
        q.prepare(QStringLiteral("UPDATE big SET xm=?, swrs=? WHERE id=?"));
        // The table is new and AUTOINCREMENT, so ids 1 to 10,000 are the first 10,000 rows
        // inserted.
        for (int i = 1; i <= kBatch; ++i) {
            q.addBindValue(QStringLiteral("改%1").arg(round));
            q.addBindValue(round);
            q.addBindValue(i);
            q.exec();
        }
        f.plain.commit();
    }
}
BENCHMARK(BM_BatchUpdate_PlainQt)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The application object exists before any Qt SQL connection is made.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The 100,000-row fixture is built before any benchmark runs, so no first iteration pays for
    // it.
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
