// Saving the filing record of one case on a database of 100,000 cases: the
// save with its optimistic check (the row is read and compared before it is
// written), beside a plain UPDATE of the same columns by key.
#include <benchmark/benchmark.h>

#include "benchmain.h"

#include "common/fixture.cpp" // the fixture generator is part of the test support

#include "casefile/casestore.h"
#include "platform/connection.h"
#include "platform/recordset.h"

#include <QTemporaryDir>

namespace {

struct Database {
    QTemporaryDir dir;
    tv::Connection db;
    QString caseNumber;
    Database()
    {
        const QString path = dir.filePath("woktsg.mdb");
        tvtest::FixtureOptions options;
        options.cases = 100000;
        tvtest::makeFixtureDatabase(path, options);
        db.open(path);
        caseNumber = db.scalar("select sgbh from sgxxzb order by id limit 1 offset 50000").toString();
    }
};

Database &database()
{
    static Database d;
    return d;
}

// What the filing tab holds when 保存 is pressed; round makes each save
// change every box.
tv::FilingEntry entry(const QString &caseNumber, int round)
{
    tv::FilingEntry e;
    e.caseNumber = caseNumber;
    e.caseYear = caseNumber.left(4);
    const QString n = QString::number(round % 7);
    for (const tv::FilingColumn &box : tv::filingTextBoxes())
        e.textBoxes[box.index] = tv::isNumberBox(box.index) ? n : QStringLiteral("内容") + n;
    for (const tv::FilingColumn &combo : tv::filingCodeCombos())
        e.codeCombos[combo.index] = round % 3 + 1;
    for (const tv::FilingColumn &combo : tv::filingTextCombos())
        e.textCombos[combo.index] = QStringLiteral("民警") + n;
    e.reportTime = QDateTime(QDate(2023, 5, 1 + round % 20), QTime(8, 30));
    e.accidentTime = QDateTime(QDate(2023, 5, 1 + round % 20), QTime(8, 0));
    return e;
}

void BM_SaveFilingWithCheck(benchmark::State &state)
{
    Database &d = database();
    tv::Recordset cases;
    tv::openCase(cases, d.db, d.caseNumber);
    int round = 0;
    for (auto _ : state) {
        tv::saveFiling(d.db, cases, entry(d.caseNumber, ++round), QDate(2023, 5, 2), false,
                       QStringLiteral("320100"));
    }
}
BENCHMARK(BM_SaveFilingWithCheck)->Unit(benchmark::kMicrosecond);

// The same columns and values written by one UPDATE keyed on the case
// number, in a transaction, with nothing read before or after.
void BM_PlainUpdate(benchmark::State &state)
{
    Database &d = database();
    QStringList sets;
    for (const tv::FilingColumn &box : tv::filingTextBoxes())
        sets << box.column + "=?";
    for (const tv::FilingColumn &combo : tv::filingCodeCombos())
        sets << combo.column + "=?";
    for (const tv::FilingColumn &combo : tv::filingTextCombos())
        sets << combo.column + "=?";
    sets << "tbsj=?" << "textnd=?" << "jbsj=?" << "sgsj=?" << "bcbz=?";
    const QString sql = "UPDATE sgxxzb SET " + sets.join(',') + " WHERE sgbh=?";
    int round = 0;
    for (auto _ : state) {
        const tv::FilingEntry e = entry(d.caseNumber, ++round);
        QVariantList values;
        for (const tv::FilingColumn &box : tv::filingTextBoxes())
            values << e.textBoxes.value(box.index);
        for (const tv::FilingColumn &combo : tv::filingCodeCombos())
            values << e.codeCombos.value(combo.index);
        for (const tv::FilingColumn &combo : tv::filingTextCombos())
            values << e.textCombos.value(combo.index);
        values << QDate(2023, 5, 2) << e.caseYear << e.reportTime << e.accidentTime
               << "100000000" << d.caseNumber;
        d.db.beginTrans();
        d.db.execute(sql, values);
        d.db.commitTrans();
    }
}
BENCHMARK(BM_PlainUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
