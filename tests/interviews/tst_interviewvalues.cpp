// The interview records and the service receipt with the values officers
// type: a minority interviewee of 10 characters with 「·」, two officers,
// a 20-character unit, identity-card addresses and a phone of two numbers
// print whole inside their boxes without a question; longer values are
// asked for by their box. A record of nothing but line breaks prints its
// empty form on one page.
#include "common/testregistry.h"
#include "common/typedvalues.h"
#include "docprint/docprinter.h"
#include "interviews/interviewrecords.h"
#include "interviews/receiptprinter.h"
#include "interviews/servicereceipt.h"

#include <QTest>

using namespace tv;
using namespace tvtest;

namespace {

// Fills a sheet from one value set: name2 as interviewer, name as recorder, a fixed date from 9:05
// to 10:40, and the unit as both unit names. The quoted name in the text puts a typed value in the
// body too.
InterviewSheet typedSheet(const TypedValues &v)
{
    InterviewSheet s;
    s.interviewer = v.name2;
    s.recorder = v.name;
    s.date = QDate(2024, 12, 25);
    s.start = QDateTime(s.date, QTime(9, 5));
    s.end = QDateTime(s.date, QTime(10, 40));
    const QStringList boxes = {v.address, v.idNumber, v.name, QStringLiteral("1978-12-21"), QStringLiteral("男"),
                               QStringLiteral("大专"), v.address, v.unit, v.phone, v.place,
                               QStringLiteral("维吾尔族")};
    // kPersonBoxCount must not exceed the eleven values listed above.
    for (int i = 0; i < kPersonBoxCount; ++i)
        s.person[size_t(i)] = boxes.at(i);
    s.unitName = v.unit;
    s.subUnitName = v.unit;
    s.text = QStringLiteral("问：你叫什么名字？\r\n答：我叫") + v.name + QStringLiteral("。");
    return s;
}

} // namespace

class InterviewValuesTest : public QObject {
    Q_OBJECT
private slots:
    // Each value set gives two rows, one for each record kind, labelled by the set.
    void records_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<bool>("inquiry");
        const QList<TypedValues> sets = typedValueSets();
        for (int s = 0; s < sets.size(); ++s) {
            QTest::addRow("interrogation, %s", qPrintable(sets.at(s).label)) << s << false;
            QTest::addRow("inquiry, %s", qPrintable(sets.at(s).label)) << s << true;
        }
    }
    void records()
    {
        QFETCH(int, set);
        QFETCH(bool, inquiry);
        const TypedValues v = typedValueSets().at(set);
        const InterviewSheet s = typedSheet(v);
        DocPrinter printer;
        const TypedPrint print = printTyped([&] {
            printInterviewRecord(printer, inquiry ? InterviewRecordKind::Inquiry : InterviewRecordKind::Interrogation, s);
        });
        const QString asker = inquiry ? QStringLiteral("询问人") : QStringLiteral("讯问人");
        // Each pair names a box by its caption and the value that must print whole inside it. The
        // inquiry joins address with ID number and unit with phone in single boxes. The
        // interrogation has four separate boxes.
        QList<std::pair<QString, QString>> boxes = {
            {asker, v.name2}, {QStringLiteral("记录人"), v.name},
            {inquiry ? QStringLiteral("被询问人") : QStringLiteral("被讯问人"), v.name},
            {QStringLiteral("我们是"), v.unit}, {QStringLiteral("户籍所在地"), v.address}};
        if (inquiry)
            boxes += {{QStringLiteral("现住址及身份证号"), v.address + v.idNumber},
                      {QStringLiteral("工作单位及联系电话"), v.unit + v.phone}};
        else
            boxes += {{QStringLiteral("现住址"), v.address}, {QStringLiteral("工作单位"), v.unit},
                      {QStringLiteral("联系电话"), v.phone}, {QStringLiteral("身份证号码"), v.idNumber}};
        // typedFaults returns an empty string when every value fits its box without a question.
        const QString faults = typedFaults(print, v, boxes);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }

    // Line breaks alone are an empty record: page 1 without rows, no
    // continuation page, no question.
    void onlyLineBreaks()
    {
        for (const InterviewRecordKind kind : {InterviewRecordKind::Interrogation, InterviewRecordKind::Inquiry}) {
            InterviewSheet s = typedSheet(typedValueSets().first());
            // Sixty CRLF pairs, made by replacing each \n.
            s.text = QString(60, QLatin1Char('\n')).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
            DocPrinter printer;
            const TypedPrint print = printTyped([&] { printInterviewRecord(printer, kind, s); });
            QCOMPARE(print.jobs.size(), 1);
            // One job, and the confirm question is the only message.
            QCOMPARE(print.messages, QStringList{kConfirmPrintQuestion});
        }
    }

    void receipt_data()
    {
        addTypedValueRows();
    }
    void receipt()
    {
        QFETCH(int, set);
        const TypedValues v = typedValueSets().at(set);
        ReceiptFields f;
        f[0] = QStringLiteral("公安交通管理行政处罚决定书");
        f[1] = QStringLiteral("2024年12月25日10时40分");
        f[2] = v.place;
        f[3] = QStringLiteral("直接送达");
        f[4] = v.name;
        f[5] = v.name2;
        f[9] = v.name2;
        // f[10] joins both names with 、, the longest value checked, under 送达人.
        f[10] = v.name + QStringLiteral("、") + v.name2;
        f[11] = v.phone;
        DocPrinter printer;
        const TypedPrint print = printTyped([&] {
            // The origin shift and the drawing both happen inside printer.run, and the whole call
            // runs inside printTyped.
            printer.run([&] {
                printer.setOrigin(-50, -340);
                drawServiceReceipt(printer, f);
            });
        });
        // Only the four receipt boxes that take typed names or the place are checked.
        const QString faults = typedFaults(print, v,
                                           {{QStringLiteral("送达地点"), v.place}, {QStringLiteral("受送达人"), v.name},
                                            {QStringLiteral("代收人"), v.name2}, {QStringLiteral("送达人"), f[10]}});
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }
};

TV_REGISTER_TEST(InterviewValuesTest)
#include "tst_interviewvalues.moc"
