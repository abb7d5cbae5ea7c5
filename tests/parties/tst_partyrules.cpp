/*
 * Table-driven Qt tests of the pure party rules: reading a typed money amount, the birth date, sex
 * and age taken from an identity number, responsibility ranks, article codes split into parts, the
 * fine read from a penalty text, and the sentences of the facts text. Each _data slot fills rows,
 * and its paired slot fetches them with QFETCH and compares them with the result of one call. No
 * state is shared between rows or slots. The macro at the end registers the class, and the moc
 * include supplies the meta-object code the private slots need.
 */
#include "common/testregistry.h"
#include "parties/factstext.h"
#include "parties/partyrules.h"

#include <QTest>

using namespace tv;

class PartyRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The expected column is the toString of what amountInBox returns, and "0" stands for every
    // refused text. A refused text therefore compares the same as a typed zero. Leading blanks and
    // a sign are accepted. A second point or letters are refused. A leading point gains a zero:
    // ".5" gives "0.5".
    void amountsInBoxes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("amount");
        QTest::newRow("yuan") << QStringLiteral("1500元") << QStringLiteral("1500");
        QTest::newRow("blanks sign") << QStringLiteral("  -3.5") << QStringLiteral("-3.5");
        QTest::newRow("second point") << QStringLiteral("3.5.1") << QStringLiteral("0");
        QTest::newRow("point first") << QStringLiteral(".5") << QStringLiteral("0.5");
        QTest::newRow("text") << QStringLiteral("abc") << QStringLiteral("0");
        QTest::newRow("empty") << QString() << QStringLiteral("0");
        // "0.1" must print back as "0.1", with no trailing digits.
        QTest::newRow("exact cents") << QStringLiteral("0.1") << QStringLiteral("0.1");
        // Read as shown: full-width digits, thousands separators.
        QTest::newRow("full-width") << QStringLiteral("２０００元") << QStringLiteral("2000");
        // ASCII and full-width commas between digit groups are dropped. Full-width digits and the
        // full-width point read as ASCII, so "１，２３４，５６７．５" gives "1234567.5".
        QTest::newRow("separators") << QStringLiteral("2,000元") << QStringLiteral("2000");
        QTest::newRow("full-width separators") << QStringLiteral("１，２３４，５６７．５") << QStringLiteral("1234567.5");
        // Blank and ideographic-blank group separators are dropped too, including a leading
        // ideographic blank.
        QTest::newRow("blank groups") << QStringLiteral("2 000") << QStringLiteral("2000");
        QTest::newRow("full-width blank groups") << QStringLiteral("　２　０００") << QStringLiteral("2000");
        // A text that is no amount is refused before any save; it never counts as a part of it.
        QTest::newRow("comma after the number") << QStringLiteral("50，暂扣") << QStringLiteral("0");
        // Exponent notation is refused rather than expanded, so "1e3" gives "0", not "1000".
        QTest::newRow("exponent") << QStringLiteral("1e3") << QStringLiteral("0");
        QTest::newRow("chinese numerals") << QStringLiteral("一千") << QStringLiteral("0");
        // Twenty digits are refused outright, not truncated or rounded.
        QTest::newRow("beyond any amount") << QStringLiteral("12345678901234567890") << QStringLiteral("0");
    }
    void amountsInBoxes()
    {
        QFETCH(QString, text);
        QFETCH(QString, amount);
        // Compares the string form, so the value's type does not matter to these rows.
        QCOMPARE(amountInBox(text).toString(), amount);
    }

    // Both the 18- and 15-character forms give an ISO date. In the 15-character form the year has
    // two digits: "75" becomes 1975. A 17-character number gives an empty string, and surrounding
    // blanks are trimmed first. The "not checked" row shows that the date is cut out without
    // validation: day 45 still comes back as "1975-03-45".
    void birthDateShown_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("birth");
        QTest::newRow("18") << QStringLiteral("320102197503081234") << QStringLiteral("1975-03-08");
        QTest::newRow("15") << QStringLiteral("320102750308123") << QStringLiteral("1975-03-08");
        QTest::newRow("17") << QStringLiteral("32010219750308123") << QString();
        QTest::newRow("blanks around") << QStringLiteral(" 320102750308123 ") << QStringLiteral("1975-03-08");
        QTest::newRow("not checked") << QStringLiteral("3201027503451x3") << QStringLiteral("1975-03-45");
    }
    void birthDateShown()
    {
        QFETCH(QString, id);
        QFETCH(QString, birth);
        QCOMPARE(birthDateFromIdNumber(id), birth);
    }

    // identityFacts yields nullopt for an unusable length such as 16. For a readable length but an
    // impossible date it sets valid to false and fills dashedDate in place of birthDate. In the
    // valid rows male follows the odd sequence digit: the last of 15 ("…121" male), or the
    // seventeenth of 18 ("…122X" female, "…001X" male).
    void identityRule_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("derived");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("text");   // birth date, or the dashed text when invalid
        QTest::addColumn<bool>("male");
        QTest::addColumn<int>("age");
        QTest::newRow("15 male") << QStringLiteral("320102750308121") << true << true
                                 << QStringLiteral("1975年3月8日") << true << 49;
        QTest::newRow("18 female, X") << QStringLiteral("32010219750308122X") << true << true
                                      << QStringLiteral("1975年3月8日") << false << 49;
        QTest::newRow("blanks around") << QStringLiteral("  32010219991231001X ") << true << true
                                       << QStringLiteral("1999年12月31日") << true << 25;
        QTest::newRow("invalid day") << QStringLiteral("320102750345121") << true << false
                                     << QStringLiteral("1975-03-45") << false << 0;
        QTest::newRow("16 characters") << QStringLiteral("3201027503081211") << false << false
                                       << QString() << false << 0;
    }
    void identityRule()
    {
        QFETCH(QString, id);
        QFETCH(bool, derived);
        QFETCH(bool, valid);
        QFETCH(QString, text);
        QFETCH(bool, male);
        QFETCH(int, age);
        // A fixed reference date keeps the ages stable. Age is the difference of the years: 2024 −
        // 1999 gives 25 even though 31 December has not come by 15 March.
        const auto f = identityFacts(id, QDate(2024, 3, 15));
        QCOMPARE(f.has_value(), derived);
        if (!f)
            return;
        QCOMPARE(f->valid, valid);
        // valid chooses which field carries the expected text. Sex and age are only compared for a
        // valid date.
        QCOMPARE(valid ? f->birthDate : f->dashedDate, text);
        if (valid) {
            QCOMPARE(f->male, male);
            QCOMPARE(f->age, age);
        }
    }

    // The ranks are 全部 0, 主要 1, 同等 2, 次要 3 and 无 4. Anything else, including the empty string and
    // "全部 " with a trailing blank, ranks 5, so the text is not trimmed. shortViolationText drops
    // one trailing 的, leaves a text without it unchanged, and turns a lone 的 into an empty string.
    void ranksAndTexts()
    {
        const QStringList texts{QStringLiteral("全部"), QStringLiteral("主要"), QStringLiteral("同等"),
                                QStringLiteral("次要"), QStringLiteral("无"), QString(),
                                QStringLiteral("全部 ")};
        const QList<int> ranks{0, 1, 2, 3, 4, 5, 5};
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(responsibilityRank(texts.at(i)), ranks.at(i));
        QCOMPARE(shortViolationText(QStringLiteral("闯红灯的")), QStringLiteral("闯红灯"));
        QCOMPARE(shortViolationText(QStringLiteral("闯红灯")), QStringLiteral("闯红灯"));
        QCOMPARE(shortViolationText(QStringLiteral("的")), QString());
    }

    // In these rows, from three characters up, the last two characters are clause and item and
    // everything before them is the article. A "0" in either position comes back empty: "3510"
    // gives 35, 1 and empty; "35100" gives 351. Two characters form the article alone.
    void articleCode_data()
    {
        QTest::addColumn<QString>("dm2");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("9002") << QStringLiteral("9002") << QStringList{"90", "", "2"};
        QTest::newRow("3510") << QStringLiteral("3510") << QStringList{"35", "1", ""};
        QTest::newRow("35100") << QStringLiteral("35100") << QStringList{"351", "", ""};
        QTest::newRow("710") << QStringLiteral("710") << QStringList{"7", "1", ""};
        QTest::newRow("two characters") << QStringLiteral("12") << QStringList{"12", "", ""};
        QTest::newRow("empty") << QString() << QStringList{"", "", ""};
    }
    void articleCode()
    {
        QFETCH(QString, dm2);
        QFETCH(QStringList, parts);
        const ArticleParts p = splitArticleCode(dm2);
        // Braces around the list keep the commas out of the QCOMPARE macro's arguments.
        QCOMPARE((QStringList{p.article, p.clause, p.item}), parts);
    }

    // The written column is has_value. It is true in these rows when the text holds both 罚款 and 元,
    // so "罚款元" gives an empty fine while "罚款2" and "警告" give none. The fine is the number before
    // 元, whether 罚款 comes before it or after it. Trailing text such as ，暂扣… is ignored.
    void fineCoupling_data()
    {
        QTest::addColumn<QString>("penalty");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("fine");
        QTest::newRow("罚款200元") << QStringLiteral("罚款200元") << true << QStringLiteral("200");
        QTest::newRow("with detention") << QStringLiteral("罚款50元，暂扣驾驶证1个月") << true << QStringLiteral("50");
        QTest::newRow("罚款元") << QStringLiteral("罚款元") << true << QString();
        QTest::newRow("warning first") << QStringLiteral("警告并罚款200元") << true << QStringLiteral("200");
        QTest::newRow("yuan first") << QStringLiteral("处200元罚款") << true << QStringLiteral("200");
        QTest::newRow("four digits yuan first") << QStringLiteral("处1000元罚款") << true << QStringLiteral("1000");
        QTest::newRow("five digits") << QStringLiteral("罚款20000元") << true << QStringLiteral("20000");
        QTest::newRow("50元罚款") << QStringLiteral("50元罚款") << true << QStringLiteral("50");
        QTest::newRow("警告") << QStringLiteral("警告") << false << QString();
        QTest::newRow("no yuan yet") << QStringLiteral("罚款2") << false << QString();
        QTest::newRow("empty") << QString() << false << QString();
        // The fine box shows the digits of the text in ASCII.
        QTest::newRow("full-width") << QStringLiteral("罚款２０００元") << true << QStringLiteral("2000");
        QTest::newRow("separators") << QStringLiteral("罚款2,000元") << true << QStringLiteral("2000");
        QTest::newRow("full-width yuan first") << QStringLiteral("处２，０００元罚款") << true << QStringLiteral("2000");
        QTest::newRow("blank between groups") << QStringLiteral("罚款2 000元") << true << QStringLiteral("2000");
        QTest::newRow("full-width blank between groups") << QStringLiteral("罚款2　000元") << true << QStringLiteral("2000");
        QTest::newRow("blank groups yuan first") << QStringLiteral("处2 000元罚款") << true << QStringLiteral("2000");
        // Group separators go and a trailing zero after the point is dropped: "1,234.50" gives
        // "1234.5".
        QTest::newRow("decimals") << QStringLiteral("罚款1,234.50元") << true << QStringLiteral("1234.5");
        // Text that is not digits is passed through unchanged. amountInBox's "0" for "1e3" and
        // "一千" is what stops the save.
        QTest::newRow("exponent kept for the save to refuse") << QStringLiteral("罚款1e3元") << true
                                                                << QStringLiteral("1e3");
        QTest::newRow("chinese numerals kept for the save to refuse") << QStringLiteral("罚款一千元") << true
                                                                        << QStringLiteral("一千");
    }
    void fineCoupling()
    {
        QFETCH(QString, penalty);
        QFETCH(bool, written);
        QFETCH(QString, fine);
        const auto f = coupledFine(penalty);
        QCOMPARE(f.has_value(), written);
        // The value is only dereferenced when present, so rows without a fine check nothing more.
        if (f)
            QCOMPARE(*f, fine);
    }

    // Worked rows: 14:30 prints "14时30分左右，", and 14:00 drops the minutes ("14时左右"). Minutes are
    // not zero-padded ("14时5分"). A time in hour zero, such as 00:40, prints the date only, with no
    // comma before 驾驶. 措施不当 and 判断错误 gain the prefix 遇有情况, while 超速行驶 does not, and an empty cause
    // drops the whole 因… clause. A null QVariant time prints a blank date template.
    void factsSentences_data()
    {
        QTest::addColumn<QVariant>("time");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("violation");
        QTest::newRow("14:30 measure")
            << QVariant(QDateTime(QDate(2005, 3, 4), QTime(14, 30))) << QStringLiteral("某路12KM+300M路段")
            << QStringLiteral("措施不当")
            << QStringLiteral("于2005年3月4日14时30分左右，驾驶X12345小型客车在某路12KM+300M路段，因遇有情况措施不当，发生交通事故，负该事故的主要责任。")
            << QStringLiteral("于2005年3月4日14时30分左右，驾驶X12345小型客车在某路12KM+300M路段发生交通事故，同时发现有超速行驶的违法行为。");
        QTest::newRow("00:40 no section")
            << QVariant(QDateTime(QDate(2005, 3, 8), QTime(0, 40))) << QStringLiteral("某路口")
            << QStringLiteral("超速行驶")
            << QStringLiteral("于2005年3月8日驾驶X12345小型客车在某路口路段，因超速行驶，发生交通事故，负该事故的主要责任。")
            << QStringLiteral("于2005年3月8日驾驶X12345小型客车在某路口路段发生交通事故，同时发现有超速行驶的违法行为。");
        QTest::newRow("14:00 judgement")
            << QVariant(QDateTime(QDate(2005, 3, 8), QTime(14, 0))) << QStringLiteral("某路段")
            << QStringLiteral("判断错误")
            << QStringLiteral("于2005年3月8日14时左右，驾驶X12345小型客车在某路段，因遇有情况判断错误，发生交通事故，负该事故的主要责任。")
            << QStringLiteral("于2005年3月8日14时左右，驾驶X12345小型客车在某路段发生交通事故，同时发现有超速行驶的违法行为。");
        QTest::newRow("14:05 no cause")
            << QVariant(QDateTime(QDate(2005, 3, 8), QTime(14, 5))) << QStringLiteral("某路段")
            << QString()
            << QStringLiteral("于2005年3月8日14时5分左右，驾驶X12345小型客车在某路段，发生交通事故，负该事故的主要责任。")
            << QStringLiteral("于2005年3月8日14时5分左右，驾驶X12345小型客车在某路段发生交通事故，同时发现有超速行驶的违法行为。");
        QTest::newRow("no time")
            << QVariant() << QStringLiteral("某路段") << QString()
            << QStringLiteral("于    年   月   日   时   分，驾驶X12345小型客车在某路段，发生交通事故，负该事故的主要责任。")
            << QStringLiteral("于    年   月   日   时   分，驾驶X12345小型客车在某路段发生交通事故，同时发现有超速行驶的违法行为。");
    }
    void factsSentences()
    {
        QFETCH(QVariant, time);
        QFETCH(QString, place);
        QFETCH(QString, cause);
        QFETCH(QString, whole);
        QFETCH(QString, violation);
        // The fields are time, place, vehicle phrase, cause and responsibility. "主要" is what
        // appears in 负该事故的主要责任.
        FactsParts p{time, place, vehiclePhrase(QStringLiteral("X12345"), QStringLiteral("小型客车")),
                     cause, QStringLiteral("主要")};
        QCOMPARE(defaultFactsText(p), whole);
        // The violation sentence keeps the time, vehicle and place prefix but replaces cause and
        // responsibility with 同时发现有…违法行为. The violation text is passed already ending in 的.
        QCOMPARE(violationFactsText(p, QStringLiteral("超速行驶的")), violation);
    }

    void vehicleWithoutPlate()
    {
        // A null QVariant plate and an empty string plate both give the 无牌证 prefix.
        QCOMPARE(vehiclePhrase(QVariant(), QStringLiteral("车辆")), QStringLiteral("无牌证车辆"));
        QCOMPARE(vehiclePhrase(QString(), QStringLiteral("自行车")), QStringLiteral("无牌证自行车"));
        // The date alone prints with no zero padding, as 2005年3月8日.
        QCOMPARE(accidentTimePhrase(QDate(2005, 3, 8)), QStringLiteral("2005年3月8日"));
    }
};

TV_REGISTER_TEST(PartyRulesTest)
#include "tst_partyrules.moc"
