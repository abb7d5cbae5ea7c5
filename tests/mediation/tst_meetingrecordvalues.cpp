// The mediation record with the values officers type: a minority name of
// 10 characters with 「·」 and a plain one of four, a 39-character place,
// two officers, identity-card addresses and a phone of two numbers print
// whole inside their blanks without a question; longer values are asked
// for by their box.
#include "casefile/casefixture.h"
#include "common/testregistry.h"
#include "common/typedvalues.h"
#include "docprint/docprinter.h"
#include "mediation/meetingrecorddocument.h"
#include "platform/recordset.h"

#include <QTest>

using namespace tv;
using namespace tvtest;

class MeetingRecordValuesTest : public QObject {
    Q_OBJECT
private slots:
    void values_data()
    {
        addTypedValueRows();
    }
    void values()
    {
        QFETCH(int, set);
        const TypedValues v = typedValueSets().at(set);
        CaseDatabase data;
        data.db().execute(QStringLiteral("INSERT INTO sgxxzb (sgbh) VALUES ('202400001')"));
        Recordset cases;
        cases.open(data.db(), QStringLiteral("SELECT * From sgxxzb"), {}, LockType::Optimistic);
        MeetingRecordPage b;
        b.start = QDateTime(QDate(2024, 12, 25), QTime(9, 5));
        b.end = QDateTime(QDate(2024, 12, 25), QTime(10, 40));
        b.place = v.place;
        b.officer1 = v.name;
        b.officer2 = v.name2;
        for (int k = 0; k < 3; ++k) {
            const QStringList person = {k == 1 ? v.name2 : v.name, QStringLiteral("男"), QStringLiteral("46"),
                                        v.address, v.idNumber, v.phone};
            for (int f = 0; f < 6; ++f)
                b.record.persons[6 * k + f] = person.at(f);
        }
        b.record.freeText = QStringLiteral("双方同意调解。");
        DocPrinter printer;
        const TypedPrint print = printTyped([&] { printMeetingRecord(printer, data.db(), cases, b); });
        const QString faults = typedFaults(print, v,
                                           {{QStringLiteral("调解地点"), v.place}, {QStringLiteral("姓名"), v.name},
                                            {QStringLiteral("姓名"), v.name2}, {QStringLiteral("现住址或单位"), v.address},
                                            {QStringLiteral("身份证号"), v.idNumber}, {QStringLiteral("联系方式"), v.phone},
                                            {QStringLiteral("交通警察"), v.name + QStringLiteral("、") + v.name2}});
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }
};

TV_REGISTER_TEST(MeetingRecordValuesTest)
#include "tst_meetingrecordvalues.moc"
