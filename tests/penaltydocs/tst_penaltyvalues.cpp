// The penalty papers with the values officers type: a minority name with
// 「·」 and a plain one, an identity-card address, a phone of two numbers,
// counties of 3 and 11 characters, a 20-character unit and issuing
// authority print whole inside their boxes without a question; values no
// box holds at 9 points are asked for, naming the box.
#include "casefile/casefixture.h"
#include "common/testregistry.h"
#include "common/typedvalues.h"
#include "docprint/docprinter.h"
#include "paperfixture.h"
#include "penaltydocs/approvalform.h"
#include "penaltydocs/notificationrecord.h"
#include "penaltydocs/penaltydecision.h"
#include "platform/clock.h"
#include "platform/recordset.h"
#include "shell/appstate.h"

#include <QTest>

using namespace tv;
using namespace tvtest;

namespace {

// Starts from fullPenaltyBoxes(1), then overwrites the penalty and fine with fixed values and
// every box the set types into. The set's name fills both the party and the first officer, and its
// unit fills the authority.
PenaltyBoxes typedBoxes(const TypedValues &v)
{
    PenaltyBoxes b = fullPenaltyBoxes(1);
    b.penalty = QStringLiteral("罚款2000元，暂扣驾驶证三个月");
    b.fine = QStringLiteral("2000");
    b.partyName = v.name;
    b.address = v.address;
    b.phone = v.phone;
    b.idNumber = v.idNumber;
    b.authority = v.unit;
    b.officer1 = v.name;
    b.officer2 = v.name2;
    return b;
}

// The party's stored row as the approval form's front reads it.
struct StoredParty {
    // Inserts one party row holding the set's name, identity number and unit, with its address in
    // both xzz and dwdz. It then opens a recordset over the table, which the notification and both
    // approval sides are given.
    explicit StoredParty(const TypedValues &v)
    {
        data.db().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, mz, csrq, wh, zjmc, sfzh, xzz, dwdz, gzdw, gg) "
                                         "VALUES ('202400001', ?, '维吾尔族', '1978-02-11', '大专', '居民身份证', ?, ?, ?, ?, '1000001')"),
                          {v.name, v.idNumber, v.address, v.address, v.unit});
        parties.open(data.db(), QStringLiteral("SELECT * From sgdsrb"), {}, LockType::Optimistic);
    }
    CaseDatabase data;
    Recordset parties;
};

} // namespace

class PenaltyValuesTest : public QObject {
    Q_OBJECT
private slots:
    // Every row prints with the same fixed clock.
    void init() { Clock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(10, 0))); }
    // papers() sets the globals UnitName and CountyName for each row, so they are cleared here
    // along with the clock before the next test.
    void cleanup()
    {
        Clock::reset();
        UnitName.clear();
        CountyName.clear();
    }

    // One row per value set and paper, four papers for each set, named by the paper and then the
    // set's label.
    void papers_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("paper");
        const QList<TypedValues> sets = typedValueSets();
        for (int s = 0; s < sets.size(); ++s)
            for (const char *paper : {"decision", "notice", "front", "back"})
                QTest::addRow("%s %s", paper, qPrintable(sets.at(s).label)) << s << QString::fromLatin1(paper);
    }
    void papers()
    {
        QFETCH(int, set);
        QFETCH(QString, paper);
        // The county reaches the papers only through CountyName, which is why 复议机关 and 听证机关 expect
        // it followed by 公安局. Both globals are set before anything prints.
        const TypedValues v = typedValueSets().at(set);
        UnitName = v.unit;
        CountyName = v.county;
        const PenaltyBoxes b = typedBoxes(v);
        StoredParty party(v);
        DocPrinter printer;
        // Each branch prints one paper through printTyped and lists the boxes that paper must
        // hold, each as a label and the typed value expected whole inside it. The back lists 承办人
        // twice, once for each officer.
        QList<std::pair<QString, QString>> boxes;
        TypedPrint print;
        if (paper == QLatin1String("decision")) {
            print = printTyped([&] { Setpjds1(printer, composeDecision(b, QStringLiteral("1000001")), b, FileCopy); });
            boxes = {{QStringLiteral("当事人"), v.name}, {QStringLiteral("地址"), v.address},
                     {QStringLiteral("电话"), v.phone}, {QStringLiteral("驾驶证或身份证"), v.idNumber},
                     {QStringLiteral("发证机关"), v.unit}, {QStringLiteral("复议机关"), v.county + QStringLiteral("公安局")},
                     {QStringLiteral("人民法院"), v.county}};
        } else if (paper == QLatin1String("notice")) {
            print = printTyped([&] { Setpgzs(printer, composeNotice(b, QStringLiteral("1000001")), b, party.parties); });
            boxes = {{QStringLiteral("告知单位"), v.unit}, {QStringLiteral("告知人"), v.name},
                     {QStringLiteral("被告知人"), v.name}, {QStringLiteral("听证机关"), v.county + QStringLiteral("公安局")}};
        } else if (paper == QLatin1String("front")) {
            print = printTyped([&] { Setpspb1(printer, composeApproval(b), b, party.parties); });
            boxes = {{QStringLiteral("姓名"), v.name}, {QStringLiteral("现住址"), v.address},
                     {QStringLiteral("户籍所在地"), v.address}, {QStringLiteral("工作单位"), v.unit},
                     {QStringLiteral("身份证件种类及号码"), v.idNumber}};
        } else {
            print = printTyped([&] { Setpspb2(printer, composeApproval(b), b, party.parties); });
            boxes = {{QStringLiteral("承办人"), v.name}, {QStringLiteral("承办人"), v.name2}};
        }
        // Any text typedFaults returns becomes the failure message.
        const QString faults = typedFaults(print, v, boxes);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }
};

TV_REGISTER_TEST(PenaltyValuesTest)
#include "tst_penaltyvalues.moc"
