// The site-investigation record with the values officers type: a place of
// 31 to 39 characters, two investigators, a 20-character unit and a
// recorder of 10 characters print whole inside their cells without a
// question, on the first page and on a continuation page; longer values
// are asked for by their box.
#include "casefile/casefixture.h"
#include "casualties/siterecord.h"
#include "common/testregistry.h"
#include "common/typedvalues.h"
#include "docprint/docprinter.h"
#include "platform/recordset.h"
#include "shell/appstate.h"

#include <QTest>

using namespace tv;
using namespace tvtest;

class SiteValuesTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { UnitName.clear(); }

    void values_data()
    {
        addTypedValueRows();
    }
    void values()
    {
        QFETCH(int, set);
        const TypedValues v = typedValueSets().at(set);
        UnitName = v.unit;
        CaseDatabase data;
        // Notes long enough for a continuation page.
        QStringList notes;
        for (int i = 1; i <= 30; ++i)
            notes << QStringLiteral("%1、现场路面为沥青路面，干燥，道路宽十二米。").arg(i);
        data.db().execute(QStringLiteral("INSERT INTO sgxxzb (sgbh, kcr, kcr1, bzs3) VALUES ('202400001', ?, ?, ?)"),
                          {v.name, v.name2, notes.join(QStringLiteral("\r\n"))});
        Recordset cases;
        cases.open(data.db(), QStringLiteral("SELECT * From sgxxzb"), {}, LockType::Optimistic);
        SiteBoxes b;
        b.accidentTime = QDateTime(QDate(2024, 12, 25), QTime(9, 5));
        b.start = QDateTime(QDate(2024, 12, 25), QTime(9, 30));
        b.end = QDateTime(QDate(2024, 12, 25), QTime(11, 45));
        b.weather = QStringLiteral("晴");
        b.place = v.place;
        b.recorder = v.name;
        b.remark = v.address;
        DocPrinter printer;
        const TypedPrint print = printTyped([&] {
            int page = 0;
            if (printSiteRecord(printer, data.db(), cases, b, &page).restLeft) {
                cases.requery();
                printSiteContinuation(printer, data.db(), cases, b, &page);
            }
        });
        QCOMPARE(print.jobs.size(), 2);
        const QString faults = typedFaults(print, v,
                                           {{QStringLiteral("事故地点"), v.place}, {QStringLiteral("记录人"), v.name},
                                            {QStringLiteral("勘查人员"), v.name + QStringLiteral("、") + v.name2},
                                            {QStringLiteral("单位"), v.unit}, {QStringLiteral("备注"), v.address}});
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }
};

TV_REGISTER_TEST(SiteValuesTest)
#include "tst_sitevalues.moc"
