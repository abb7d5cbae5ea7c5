/*
 * Data-driven tests for the compensation item helpers: reading typed amounts into Money, and
 * splitting, writing, summing and checking the sixteen-field '$'-separated item text. amountValue
 * is checked on current input and on legacy forms, and for the std::overflow_error it throws past
 * the money range. readCompensationItems and writeCompensationItems are checked as a pair that
 * round-trips. compensationToSave and summarizeCompensation are checked for refusals that name the
 * box at fault. sumCompensationItems and costItems are checked for how they accumulate rows and
 * place the two free-name fields.
 */
#include "common/testregistry.h"
#include "casefile/compensationitems.h"
#include "mediationfixtures.h"

#include <QTest>
#include <stdexcept>

using namespace tv;
using namespace tvtest;

class CompensationItemsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs typed text with Money::toString of what amountValue reads, which drops
    // trailing zeros and a point left bare, e.g. "1,234.50" gives "1234.5".
    void amountValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        // A null string reads as zero, not as a refusal.
        QTest::newRow("empty") << QString() << "0";
        QTest::newRow("blanks and yuan") << "  1200元" << "1200";
        QTest::newRow("comma groups") << "1,200" << "1200";
        QTest::newRow("groups and decimals") << "1,234.50" << "1234.5";
        QTest::newRow("blank groups") << "1 500" << "1500";
        // Full-width digits read like ASCII ones, and the next row shows the full-width blank is
        // skipped like a space.
        QTest::newRow("full-width") << "１２３４" << "1234";
        QTest::newRow("full-width blanks") << "　２　０００" << "2000";
        QTest::newRow("point first") << ".5" << "0.5";
        QTest::newRow("leading zeros") << "000012.50" << "12.5";
        // Eleven integer digits plus cents come back digit for digit.
        QTest::newRow("eleven digits") << "12345678901.23" << "12345678901.23";
        // Fields no save writes any more: rows stored by earlier versions
        // count by their leading number, as they always did.
        QTest::newRow("old: chinese numerals") << "一千二百" << "0";
        QTest::newRow("old: minus") << "-3.5" << "-3.5";
        QTest::newRow("old: plus") << "+2" << "2";
        // Reading stops at the second point, so "3.5.1" keeps only 3.5.
        QTest::newRow("old: second point stops") << "3.5.1" << "3.5";
        // The exponent scales the mantissa, 1.5 × 10³ = 1500, and the trailing 元 is ignored.
        QTest::newRow("old: exponent") << "1.5e3元" << "1500";
        QTest::newRow("old: negative exponent") << "15E-3" << "0.015";
        QTest::newRow("old: bare exponent is no number") << "e5" << "0";
        // An 'e' with no digits after it is dropped, leaving 7.
        QTest::newRow("old: exponent without digits") << "7e" << "7";
        // A value below the kept precision reads as 0.
        QTest::newRow("old: tiny rounds away") << "1e-9" << "0";
        // A zero mantissa stays 0 however large the exponent, with no overflow.
        QTest::newRow("old: zero with huge exponent") << "0e999999" << "0";
        // A blank that is not followed by a full three-digit group ends the number: "20 0" reads
        // 20, while "1 500" above reads 1500.
        QTest::newRow("old: blank inside a group") << "20 0" << "20";
    }
    void amountValues()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        // Comparing toString text, not a double, catches any lost cent.
        QCOMPARE(amountValue(text).toString(), value);
    }

    void amountOutOfRangeThrows()
    {
        // Exponent form, twenty plain digits and comma-grouped digits must all overflow rather
        // than wrap or round.
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, amountValue(QStringLiteral("1e30")));
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, amountValue(QStringLiteral("99999999999999999999")));
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, amountValue(QStringLiteral("99,999,999,999,999,999,999")));
    }

    void sumsAreExact()
    {
        // Ten additions of 0.1 must print exactly "1", which a binary floating sum would not.
        Money tenths;
        for (int i = 0; i < 10; ++i)
            tenths += amountValue(QStringLiteral("0.1"));
        QCOMPARE(tenths.toString(), QStringLiteral("1"));
        // Adding one fen to an eleven-digit amount must keep the fen.
        const Money big = amountValue(QStringLiteral("12345678901.23")) + amountValue(QStringLiteral("0.01"));
        QCOMPARE(big.toString(), QStringLiteral("12345678901.24"));
    }

    void viewRead_data()
    {
        QTest::addColumn<QString>("tjnr");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("total");
        // Fields 0–13 hold 1 to 14, so their total is 1+2+…+14 = 105; the two name fields that
        // follow start with digits yet add nothing.
        QStringList all;
        for (int i = 0; i < 14; ++i)
            all << QString::number(i + 1);
        all << QStringLiteral("3号车损失") << QStringLiteral("其他 $ 费");
        // The free names never add, whatever digits they begin with.
        QTest::newRow("sixteen fields, crossed names")
            << QStringLiteral("$1$2$3$4$5$6$7$8$9$10$11$12$13$14$3号车损失$其他 $ 费") << all
            << QStringLiteral("105");
        // Without a closing '$' the field after the last separator is lost: "$100$200" gives box 0
        // = 100, box 1 empty, total 100.
        QStringList stopped(16);
        stopped[0] = QStringLiteral("100");
        QTest::newRow("missing $ loses the last field") << QStringLiteral("$100$200") << stopped << "100";
        // Text with no '$', and null text, give sixteen empty boxes and an empty total, unlike
        // sixteen empty fields, which total "0".
        QTest::newRow("no $") << QStringLiteral("100") << QStringList(16) << QString();
        QTest::newRow("empty") << QString() << QStringList(16) << QString();
        QTest::newRow("sixteen empty fields") << QString(16, QLatin1Char('$')) << QStringList(16) << "0";
        QStringList dropped(16);
        dropped[0] = QStringLiteral("50");
        // The first character is skipped whether or not it is '$', so "x50" still fills box 0 with
        // 50.
        QTest::newRow("first character dropped whatever it is")
            << QStringLiteral("x50") + QString(15, QLatin1Char('$')) << dropped << "50";
        QStringList decimals(16);
        decimals[0] = QStringLiteral("1200");
        decimals[1] = QStringLiteral("350.5");
        decimals[2] = QStringLiteral("100元");
        // Boxes keep the text as typed while the total adds the values read: 1200 + 350.5 + 100 =
        // 1650.5.
        QTest::newRow("amounts kept as typed")
            << packedItems({{0, "1200"}, {1, "350.5"}, {2, "100元"}}) << decimals << "1650.5";
        QStringList grouped(16);
        grouped[0] = QStringLiteral("1,234.50");
        grouped[1] = QStringLiteral("1 500");
        grouped[2] = QStringLiteral("　１００");
        // Total 1234.5 + 1500 + 100 = 2834.5.
        QTest::newRow("amounts read as they show")
            << packedItems({{0, "1,234.50"}, {1, "1 500"}, {2, "　１００"}}) << grouped << "2834.5";
    }
    void viewRead()
    {
        QFETCH(QString, tjnr);
        QFETCH(QStringList, boxes);
        QFETCH(QString, total);
        const CompensationDisplay d = readCompensationItems(tjnr);
        QCOMPARE(d.boxes, boxes);
        QCOMPARE(d.total, total);
    }

    void separatorTypedShiftsFields()
    {
        // An old text holding a "$" in field 3 reads back shifted by one.
        QString stored;
        // Field 3 holds "4a$4b", so every later field moves one box on, and box 15 keeps the rest,
        // "14$15", separator included.
        for (int i = 0; i < 16; ++i)
            stored += QLatin1Char('$') + (i == 3 ? QStringLiteral("4a$4b") : QString::number(i));
        const QStringList boxes = readCompensationItems(stored).boxes;
        QCOMPARE(boxes.at(3), QStringLiteral("4a"));
        QCOMPARE(boxes.at(4), QStringLiteral("4b"));
        QCOMPARE(boxes.at(5), QStringLiteral("4"));
        QCOMPARE(boxes.at(15), QStringLiteral("14$15"));
    }

    void writeReadsBack()
    {
        QStringList boxes(16);
        // Sixteen empty boxes write as sixteen '$', one before each field.
        QCOMPARE(writeCompensationItems(boxes).tjnr, QString(16, QLatin1Char('$')));
        boxes[0] = QStringLiteral(" 100 ");
        boxes[1] = QStringLiteral("2.5");
        boxes[14] = QStringLiteral("500护理");
        const CompensationText t = writeCompensationItems(boxes);
        QCOMPARE(t.total.toString(), QStringLiteral("102.5"));
        // Each box is written as typed, blanks kept; box 14 is a name and is left out of the total
        // 100 + 2.5 = 102.5.
        QCOMPARE(t.tjnr, QStringLiteral("$ 100 $2.5$$$$$$$$$$$$$500护理$"));
        QCOMPARE(readCompensationItems(t.tjnr).boxes, boxes);
        // A box past the money range makes the write throw.
        boxes[2] = QStringLiteral("1e16");
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, writeCompensationItems(boxes));
    }

    // What a fee frame's save refuses, naming the item or the total: an
    // amount beyond the money range, or a total the column jjss would give
    // back as another amount.
    void saveRefusals_data()
    {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("refusal");
        QStringList boxes(16);
        // Two 13-digit amounts with cents are accepted; their total, 19999999999999.98, is checked
        // at the end of saveRefusals.
        boxes[0] = QStringLiteral("9999999999999.99");
        boxes[1] = QStringLiteral("9,999,999,999,999.99");
        QTest::newRow("13 digits with cents, twice") << boxes << QString();
        // The total has fourteen integer digits and cents, so it is refused; the message quotes
        // the amount the column would give back instead of the sum.
        boxes[0] = QStringLiteral("40000000000000.01");
        boxes[1] = QStringLiteral("40000000000000");
        QTest::newRow("a total the column cannot hold")
            << boxes
            << QStringLiteral("《合计》的金额位数太多，保存后会变成80000000000000.02："
                              "整数部分超过13位时不能带角分，请重新输入！");
        // Each item is within range but 922337203685477 + 1 passes the stated maximum, so the
        // total is named.
        boxes[0] = QStringLiteral("922337203685477");
        boxes[1] = QStringLiteral("1");
        QTest::newRow("a total beyond the range")
            << boxes << QStringLiteral("《合计》的金额超出范围（最大为922337203685477元），请检查各项费用！");
        boxes[1] = QString();
        // Box 3 is past the range on its own, so the refusal names that item rather than the
        // total.
        boxes[3] = QStringLiteral("1e16");
        QTest::newRow("an item beyond the range")
            << boxes << QStringLiteral("《护理费》的金额超出范围（最大为922337203685477元），请检查各项费用！");
    }
    void saveRefusals()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QString, refusal);
        const CompensationSave save = compensationToSave(boxes);
        // value_or lets "no refusal" match an empty expected text.
        QCOMPARE(save.refusal.value_or(QString()), refusal);
        if (!save.refusal)
            QCOMPARE(save.items.total.toString(), QStringLiteral("19999999999999.98"));
    }

    void summaryNamesTheItemBeyondRange()
    {
        // Each row's box 2 is within range, but the sum over both rows is not, so the exception
        // names box 2's label, not a total.
        const QStringList rows{packedItems({{2, "922337203685477"}}), packedItems({{2, "1"}})};
        try {
            summarizeCompensation(rows);
            QFAIL("no amount refused");
        } catch (const AmountOutOfRange &e) {
            QCOMPARE(e.box, QStringLiteral("住院伙食补助费"));
        }
    }

    void separatorFound()
    {
        QStringList boxes(16);
        // -1 means no box holds a '$'; otherwise the lowest such index is returned, 12 ahead of
        // 15.
        QCOMPARE(boxWithSeparator(boxes), -1);
        boxes[15] = QStringLiteral("a$b");
        boxes[12] = QStringLiteral("$");
        QCOMPARE(boxWithSeparator(boxes), 12);
        QCOMPARE(compensationBoxName(0), QStringLiteral("医药费"));
        QCOMPARE(compensationBoxName(12), QStringLiteral("第13项费用"));
        // The two name boxes are crossed: box 14 is named as the 14th item name, and box 15 as the
        // 13th.
        QCOMPARE(compensationBoxName(14), QStringLiteral("第14项名称"));
        QCOMPARE(compensationBoxName(15), QStringLiteral("第13项名称"));
    }

    void summaryRead()
    {
        QStringList boxes(16);
        // Rows add into the same box list; an empty row adds nothing, and -7 cancels the earlier 7
        // to "0".
        sumCompensationItems(packedItems({{0, "100"}, {14, "甲"}}), boxes);
        sumCompensationItems(packedItems({{1, "7"}}), boxes);
        sumCompensationItems(QString(), boxes);
        sumCompensationItems(packedItems({{0, "50.25"}, {1, "-7"}}), boxes);
        QCOMPARE(boxes.at(0), QStringLiteral("150.25"));
        QCOMPARE(boxes.at(1), QStringLiteral("0"));
        QCOMPARE(boxes.at(2), QString());   // no row fills it
        // Once a row is read to its end, the two name boxes get fixed labels, not the typed name
        // 甲.
        QCOMPARE(boxes.at(14), QStringLiteral("其他费用二"));
        QCOMPARE(boxes.at(15), QStringLiteral("其他费用一"));

        QStringList partial(16);
        // "$100$$5" closes only two fields, so box 0 gets 100 and the unclosed 5 is lost.
        sumCompensationItems(QStringLiteral("$100$$5"), partial);
        QCOMPARE(partial.at(0), QStringLiteral("100"));
        QCOMPARE(partial.at(2), QString());
        QCOMPARE(partial.at(14), QString());   // not read to its end
    }

    void costRead_data()
    {
        QTest::addColumn<QString>("tjnr");
        QTest::addColumn<int>("amounts");
        QTest::addColumn<QString>("name13");
        QTest::addColumn<QString>("name14");
        QTest::newRow("crossed names")
            << packedItems({{12, "10"}, {14, "拖车费"}, {15, "鉴定费"}}) << 14 << "鉴定费" << "拖车费";
        // Fourteen amount fields are closed; field 14 is read to the end of the text even without
        // a closing '$'.
        QTest::newRow("no field 15") << QString(14, QLatin1Char('$')) + "$拖车费" << 14 << "" << "拖车费";
        // With fourteen '$', field 13 is not closed, so only 13 amounts are read.
        QTest::newRow("field 13 not closed") << QString(14, QLatin1Char('$')) << 13 << "" << "";
        QTest::newRow("null") << QString() << 0 << "" << "";
    }
    void costRead()
    {
        QFETCH(QString, tjnr);
        QFETCH(int, amounts);
        QFETCH(QString, name13);
        QFETCH(QString, name14);
        const CostItems c = costItems(tjnr);
        QCOMPARE(c.amounts.size(), amounts);
        QCOMPARE(c.name13, name13);
        QCOMPARE(c.name14, name14);
    }
};

TV_REGISTER_TEST(CompensationItemsTest)
#include "tst_compensationitems.moc"
