/*
 * Tests the cost texts built from each person's packed items. composeCostText produces numbered
 * item lines and a grand total. agreementTerms appends share clauses to that text, and
 * simpleResult gives the same text without them. Each composed row checks the terms, the total
 * with its leading blank, the mediation text and the yuan label from one CostText. The
 * out-of-range rows require an AmountOutOfRange that names the item, 合计 for a sum, or the share by
 * its position.
 */
#include "casefile/compensationitems.h"
#include "common/testregistry.h"
#include "mediation/costtext.h"
#include "mediationfixtures.h"

#include <QTest>

using namespace tv;
using namespace tvtest;

// QTest columns need these vector types declared as metatypes.
Q_DECLARE_METATYPE(QVector<tv::CostPerson>)
Q_DECLARE_METATYPE(QVector<tv::AgreementShare>)

namespace {
// Sixteen fields as an earlier version may have stored them, amounts beyond
// the money range included (no save writes them now).
QString storedItems(const QMap<int, QString> &fields)
{
    // Puts a '$' before each field, with absent keys left empty, and none after the last.
    QString text;
    for (int i = 0; i < kCompensationFields; ++i)
        text += QLatin1Char('$') + fields.value(i);
    return text;
}
} // namespace

class CostTextTest : public QObject {
    Q_OBJECT
private slots:
    void composed_data()
    {
        QTest::addColumn<QVector<CostPerson>>("persons");
        QTest::addColumn<QVector<AgreementShare>>("shares");
        QTest::addColumn<QString>("terms");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("mediation");
        QTest::addColumn<QString>("label");

        // With no amount line, the share clause is still appended, the total is " 0" and the label
        // "0元".
        QTest::newRow("no amounts")
            << QVector<CostPerson>{{"张三", QString()}, {"李四", packedItems({{0, "abc"}})}}
            << QVector<AgreementShare>{{"张三", "100"}} << QStringLiteral("，由张三承担100元。") << " 0"
            << "。" << "0元";
        // 甲's 100 and -100 sum to zero, so 甲 gets no line and numbering runs 1, 2 for 乙 and 丙;
        // 1200.5 + 30 = 1230.5.
        QTest::newRow("amounts that cancel, numbering without a gap")
            << QVector<CostPerson>{{"甲", packedItems({{0, "100"}, {1, "-100"}})},
                                   {"乙", packedItems({{0, "1200.50"}})},
                                   {"丙", packedItems({{9, "30元"}})}}
            << QVector<AgreementShare>{}
            << QStringLiteral("1、乙：医药费：1200.5元；\r\n2、丙：交通费：30元；\r\n"
                              "以上费用合计人民币1230.5元。")
            << " 1230.5"
            << QStringLiteral("1、乙：医药费：1200.5元；\r\n2、丙：交通费：30元；\r\n"
                              "以上费用合计人民币1230.5元。")
            << "1230.5元";
        // Field 12 is labelled with field 15's name and field 13 with field 14's; 赵某 has no name,
        // so the label is empty. The blank share of 钱某 gives no clause; the total is 2000 + 300 +
        // 200 + 500 = 3000.
        QTest::newRow("free names and shares")
            << QVector<CostPerson>{{"王某", packedItems({{11, "2000"}, {12, "300"}, {13, "200"},
                                                        {14, "拖车费"}, {15, "鉴定费"}})},
                                   {"赵某", packedItems({{12, "500"}})}}
            << QVector<AgreementShare>{{"王某", "1000"}, {"赵某", " 2000 "}, {"钱某", ""}}
            << QStringLiteral("1、王某：车辆修理费：2000元，鉴定费：300元，拖车费：200元；\r\n"
                              "2、赵某：：500元；\r\n以上费用合计人民币3000元，由王某承担1000元，由赵某承担2000元。")
            << " 3000"
            << QStringLiteral("1、王某：车辆修理费：2000元，鉴定费：300元，拖车费：200元；\r\n"
                              "2、赵某：：500元；\r\n以上费用合计人民币3000元。")
            << "3000元";
        // 2999.99 + 0.01 = 3000 equals 乙's "3000元", so one 全部承担 clause replaces all shares.
        QTest::newRow("one share bears all")
            << QVector<CostPerson>{{"甲", packedItems({{0, "2999.99"}, {1, "0.01"}})}}
            << QVector<AgreementShare>{{"甲", "1000"}, {"乙", "3000元"}, {"丙", "500"}}
            << QStringLiteral("1、甲：医药费：2999.99元，误工费：0.01元；\r\n以上费用合计人民币3000元，由乙全部承担。")
            << " 3000"
            << QStringLiteral("1、甲：医药费：2999.99元，误工费：0.01元；\r\n以上费用合计人民币3000元。")
            << "3000元";
        // "-.5" reads -0.5; the negative total adds no total sentence, and its text has no leading
        // blank.
        QTest::newRow("half, negative and eleven digits")
            << QVector<CostPerson>{{"甲", packedItems({{0, "-.5"}})}} << QVector<AgreementShare>{}
            << QStringLiteral("1、甲：医药费：-0.5元；。") << "-0.5" << QStringLiteral("1、甲：医药费：-0.5元；。")
            << "-0.5元";
        // 12345678901.23 + 0.5 prints in full as 12345678901.73, with no exponent.
        QTest::newRow("large total without exponent")
            << QVector<CostPerson>{{"甲", packedItems({{0, "12345678901.23"}, {1, "0.5"}})}}
            << QVector<AgreementShare>{}
            << QStringLiteral("1、甲：医药费：12345678901.23元，误工费：0.5元；\r\n以上费用合计人民币12345678901.73元。")
            << " 12345678901.73"
            << QStringLiteral("1、甲：医药费：12345678901.23元，误工费：0.5元；\r\n以上费用合计人民币12345678901.73元。")
            << "12345678901.73元";
        // Every item as the amount reader reads it, as the mediation plan
        // prints it: never a second 元, a bare point or the typing's groups.
        QTest::newRow("items as read")
            << QVector<CostPerson>{{"甲", packedItems({{0, "１２３４"}, {1, "1234 元"}, {2, "5."}, {3, ".5"},
                                                      {4, "1,234.50"}, {5, "　２ ０００元"}, {6, "0,500"},
                                                      {7, "1.5e3"}})}}
            << QVector<AgreementShare>{{"甲", " 1,000 "}, {"乙", "２０００元"}}
            << QStringLiteral("1、甲：医药费：1234元，误工费：1234元，住院伙食补助费：5元，护理费：0.5元，"
                              "残疾赔偿金：1234.5元，残疾辅助器具费：2000元，死亡补偿费：1500元；\r\n"
                              "以上费用合计人民币7208元，由甲承担1000元，由乙承担2000元。")
            << " 7208"
            << QStringLiteral("1、甲：医药费：1234元，误工费：1234元，住院伙食补助费：5元，护理费：0.5元，"
                              "残疾赔偿金：1234.5元，残疾辅助器具费：2000元，死亡补偿费：1500元；\r\n"
                              "以上费用合计人民币7208元。")
            << "7208元";
    }
    void composed()
    {
        QFETCH(QVector<CostPerson>, persons);
        QFETCH(QVector<AgreementShare>, shares);
        // One CostText feeds both agreementTerms and simpleResult; QTEST compares each to the
        // column of that name.
        const CostText cost = composeCostText(persons);
        const AgreementTerms terms = agreementTerms(cost, shares);
        QTEST(terms.terms, "terms");
        QTEST(terms.total, "total");
        const SimpleResult simple = simpleResult(cost);
        QTEST(simple.mediation, "mediation");
        QTEST(simple.total, "label");
    }

    // An amount or a sum beyond the money range names its box.
    void outOfRangeNamesTheBox_data()
    {
        QTest::addColumn<QVector<CostPerson>>("persons");
        QTest::addColumn<QVector<AgreementShare>>("shares");
        QTest::addColumn<QString>("box");
        // An out-of-range item is named by its label, here field 1.
        QTest::newRow("an item stored beyond the range")
            << QVector<CostPerson>{{"甲", storedItems({{1, "99999999999999999999"}})}} << QVector<AgreementShare>{}
            << "误工费";
        QTest::newRow("one person's sum")
            << QVector<CostPerson>{{"甲", storedItems({{0, "922337203685477"}, {1, "1"}})}}
            << QVector<AgreementShare>{} << "合计";
        // Each person is within range, but the total over persons is not.
        QTest::newRow("the total over persons")
            << QVector<CostPerson>{{"甲", packedItems({{0, "922337203685477"}})}, {"乙", packedItems({{0, "1"}})}}
            << QVector<AgreementShare>{} << "合计";
        // A share is named by its 1-based position among the shares.
        QTest::newRow("a share beyond the range")
            << QVector<CostPerson>{{"甲", packedItems({{0, "100"}})}}
            << QVector<AgreementShare>{{"甲", "50"}, {"乙", "99999999999999999999"}} << "第2位当事人承担金额";
    }
    void outOfRangeNamesTheBox()
    {
        QFETCH(QVector<CostPerson>, persons);
        QFETCH(QVector<AgreementShare>, shares);
        QFETCH(QString, box);
        try {
            // Both calls sit inside the try, so the exception may come from either.
            agreementTerms(composeCostText(persons), shares);
            QFAIL("no amount refused");
        } catch (const AmountOutOfRange &e) {
            QCOMPARE(e.box, box);
        }
    }

    void clauseComparesExactly()
    {
        // 0.1 + 0.2 is 0.3 to the fen, so the share equal to it bears all.
        const Money total = *Money::fromText(QStringLiteral("0.1")) + *Money::fromText(QStringLiteral("0.2"));
        QCOMPARE(agreementClause(total, {{"甲", "0.3"}}), QStringLiteral("，由甲全部承担"));
        // 0.31 differs from 0.3 by a fen, so the share is stated, not 全部承担.
        QCOMPARE(agreementClause(total, {{"甲", "0.31"}}), QStringLiteral("，由甲承担0.31元"));
        // Zero and negative shares produce no clause at all.
        QCOMPARE(agreementClause(total, {{"甲", "0"}, {"乙", "-5"}}), QString());
    }
};

TV_REGISTER_TEST(CostTextTest)
#include "tst_costtext.moc"
