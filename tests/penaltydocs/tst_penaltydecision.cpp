// The penalty decision: its composed texts (basis of each violation,
// evidence orders, points), both copies on the recording page (number line,
// ticks, detention dates, size steps, facts rows), and the page as PDF.
#include "common/layoutcheck.h"
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "docprint/docprinter.h"
#include "paperfixture.h"

#include <QTest>
#include "penaltydocs/penaltydecision.h"
#include "platform/clock.h"
#include "shell/appstate.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace tv;
using namespace tvtest;

namespace {

// Composes the decision from b and gg, prints the given copy through Setpjds1 and returns its
// page; anything other than one job of one page yields an empty page, so the caller's lookups fail
// rather than index out of range.
RecordedPage printCopy(const PenaltyBoxes &b, int copy, const QVariant &gg = QStringLiteral("1000001"))
{
    PrintRecorder recorder;
    DocPrinter printer;
    Setpjds1(printer, composeDecision(b, gg), b, copy);
    const QList<RecordedJob> jobs = recorder.jobs();
    if (jobs.size() != 1 || jobs.first().pages.size() != 1)
        return {};
    return jobs.first().pages.first();
}

} // namespace

class PenaltyDecisionTest : public QObject {
    Q_OBJECT
private slots:
    // Each test runs on a clock fixed at 6 May 2026; the [2026] that numberLine expects for a case
    // year before 2004 comes from this date.
    void init() { Clock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(10, 0))); }
    void cleanup() { Clock::reset(); }

    // Rows pair a violation with its further clause and expected basis: clause "2" gives
    // "第1款和第2款第3项", clause "0" drops the further clause to "第1款和第3项", the second violation keeps
    // the space of "第 2款", and the third names only its article.
    void legalBasisOfEachViolation_data()
    {
        QTest::addColumn<int>("violation");
        QTest::addColumn<QString>("furtherClause");
        QTest::addColumn<QString>("basis");
        QTest::newRow("first with further clause and item") << 1 << QStringLiteral("2")
            << QStringLiteral("根据《道路交通安全法》第47条第1款和第2款第3项");
        QTest::newRow("first with further item alone") << 1 << QStringLiteral("0")
            << QStringLiteral("根据《道路交通安全法》第47条第1款和第3项");
        QTest::newRow("second keeps its blank") << 2 << QString()
            << QStringLiteral("根据《道路交通安全法》第90条第 2款");
        QTest::newRow("third") << 3 << QString() << QStringLiteral("根据《道路交通安全法》第5条");
    }
    void legalBasisOfEachViolation()
    {
        QFETCH(int, violation);
        QFETCH(QString, furtherClause);
        QFETCH(QString, basis);
        PenaltyBoxes b = fullPenaltyBoxes(violation);
        // Only the first violation takes the row's further clause; the others keep the fixture's
        // boxes.
        if (violation == 1)
            b.furtherClause = furtherClause;
        QCOMPARE(legalBasis(b), basis);
        // The decision's basis is the bare basis followed by "之规定，决定给予：".
        QCOMPARE(composeDecision(b, {}).basis, basis + QStringLiteral("之规定，决定给予："));
    }

    void noPenaltyNoBasis()
    {
        PenaltyBoxes b = fullPenaltyBoxes(1);
        // An empty penalty empties both the basis and the penalty text, and the printed copy then
        // has no text at 7900 and no tick anywhere.
        b.penalty.clear();
        const DecisionTexts t = composeDecision(b, {});
        QVERIFY(t.basis.isEmpty());
        QVERIFY(t.penalty.isEmpty());
        const RecordedPage page = printCopy(b, PartyCopy);
        QVERIFY(textsAt(page, 7900).isEmpty());
        QVERIFY(!itemOf(page, QStringLiteral("√")));
    }

    void evidenceSentences_data()
    {
        QTest::addColumn<QVariant>("gg");
        QTest::addColumn<QString>("sentence");
        // A null gg and a three-character gg both leave the blank of spaces where the evidence is
        // named; "1000001" names 书证 and 被害人陈述, and seven ones name all seven kinds in the order
        // shown.
        QTest::newRow("none") << QVariant() << QStringLiteral("以上事实有               等证据证明。");
        QTest::newRow("short flags") << QVariant(QStringLiteral("000")) << QStringLiteral("以上事实有               等证据证明。");
        QTest::newRow("7 and 1") << QVariant(QStringLiteral("1000001"))
            << QStringLiteral("以上事实有书证，被害人陈述等证据证明。");
        QTest::newRow("all") << QVariant(QStringLiteral("1111111"))
            << QStringLiteral("以上事实有书证，视听资料、电子数据，证人证言，被害人陈述，违法嫌疑人的陈述和申辩，鉴定、检测结论，勘验、检查笔录等证据证明。");
    }
    void evidenceSentences()
    {
        QFETCH(QVariant, gg);
        QFETCH(QString, sentence);
        QCOMPARE(composeDecision(fullPenaltyBoxes(), gg).evidence, sentence);
    }

    void points()
    {
        // Each pair is the points box and the printed points: "03" prints as "3" and "12" as "12",
        // while "0", "7", "13" and an empty box print nothing.
        const QList<std::pair<QString, QString>> cases = {
            {QStringLiteral("0"), QString()}, {QStringLiteral("03"), QStringLiteral("3")},
            {QStringLiteral("7"), QString()}, {QStringLiteral("12"), QStringLiteral("12")},
            {QString(), QString()}, {QStringLiteral("13"), QString()}};
        for (const auto &[box, printed] : cases)
            QCOMPARE(decisionPoints(box), printed);
    }

    void bothCopies()
    {
        // The unit and county are globals read while both copies print, and they are cleared
        // before the assertions run.
        UnitName = QStringLiteral("某县公安局交通警察大队");
        CountyName = QStringLiteral("示例县");
        const PenaltyBoxes b = fullPenaltyBoxes(1);
        const RecordedPage party = printCopy(b, PartyCopy);
        const RecordedPage file = printCopy(b, FileCopy);
        UnitName.clear();
        CountyName.clear();
        const std::optional<PrintedText> number = itemOf(party, QStringLiteral("公（ 交 ）决字[2024]第00017号"));
        // The number line prints bold at 13 points at y 3090 on the party copy.
        QVERIFY(number && number->size == 13 && number->bold && number->y == 3090);
        QCOMPARE(itemOf(party, QStringLiteral("此联交被处处罚人"))->y, -10 + 14260);
        // The copies differ in their footers, and only the file copy prints the signature line, at
        // 13 points.
        QCOMPARE(itemOf(file, QStringLiteral("此联附卷"))->x, 100 + 1500);
        const QString signature = QStringLiteral("    当事人签字：________备注：________");
        QVERIFY(!itemOf(party, signature));
        QCOMPARE(where(file, signature), QStringLiteral("宋体 13 @1750,12690"));
        QCOMPARE(where(party, QStringLiteral("    此外，根据《机动车驾驶证申领和使用规定》。本次违法共记 3 分")),
                 QStringLiteral("宋体 11 @1750,13900"));
        QVERIFY(itemOf(party, QStringLiteral("某县公安局交通警察大队")));
        QCOMPARE(party.segments.size(), 5);
        QCOMPARE(where(party, QStringLiteral("城关镇东街5号")), QStringLiteral("楷体_GB2312 15 @5900,3660"));
        QCOMPARE(where(party, QStringLiteral("    以上事实有书证，被害人陈述等证据证明。")),
                 QStringLiteral("宋体 13 @1750,7090"));
        // The basis sentence of 36 characters: 30 on its row, the rest below.
        const QString basis = QStringLiteral("根据《道路交通安全法》第47条第1款和第2款第3项之规定，决定给予：");
        // Only the basis's first row gets the four-space indent; splitting at 30 characters puts
        // the remaining 6 a row lower, 400 further down at 8290.
        QCOMPARE(textsAt(party, 7890), QStringList{QStringLiteral("    ") + basis.left(30)});
        QCOMPARE(textsAt(party, 8290), QStringList{basis.mid(30)});
        // Review authority and court are the office's own county.
        QCOMPARE(where(party, QStringLiteral("示例县公安局")), QStringLiteral("楷体_GB2312 14 bold @3700,11460"));
        QCOMPARE(where(party, QStringLiteral("示例县")), QStringLiteral("楷体_GB2312 14 bold @6900,11860"));
        // No text printed on the party copy may contain "Ostreva".
        for (const PrintedText &t : party.texts)
            QVERIFY2(!t.text.contains(QStringLiteral("Ostreva")), qPrintable(t.text));
    }

    void numberLine_data()
    {
        QTest::addColumn<int>("violation");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("line");
        // An all-zero number with the second violation prints only "-2", the third violation
        // appends "-3" to its number, and a year before 2004 is replaced by the fixed clock's
        // 2026.
        QTest::newRow("second, no number") << 2 << QStringLiteral("00000") << QStringLiteral("2004")
            << QStringLiteral("公（ 交 ）决字[2004]第-2号");
        QTest::newRow("third") << 3 << QStringLiteral("00017") << QStringLiteral("2024")
            << QStringLiteral("公（ 交 ）决字[2024]第00017-3号");
        QTest::newRow("year before 2004") << 1 << QStringLiteral("5") << QStringLiteral("2003")
            << QStringLiteral("公（ 交 ）决字[2026]第5号");
    }
    void numberLine()
    {
        QFETCH(int, violation);
        QFETCH(QString, number);
        QFETCH(QString, year);
        QFETCH(QString, line);
        PenaltyBoxes b = fullPenaltyBoxes(violation);
        b.decisionNumber = number;
        b.caseYear = year;
        QVERIFY(itemOf(printCopy(b, PartyCopy), line));
    }

    // Each row gives the texts expected at four heights: the fine row at 9060, the detention row
    // at 9860, the date row at 10240 and the revocation row at 10660.
    void ticks_data()
    {
        QTest::addColumn<QString>("penalty");
        QTest::addColumn<QString>("fine");
        QTest::addColumn<QStringList>("fineRow");
        QTest::addColumn<QStringList>("detentionRow");
        QTest::addColumn<QStringList>("dateRow");
        QTest::addColumn<bool>("revoked");
        const QString tick = QStringLiteral("√");
        const QString authority = QStringLiteral("某市交警支队");
        QTest::newRow("fine") << QStringLiteral("罚款200元") << QStringLiteral("200")
            << QStringList{tick, QStringLiteral("200"), QStringLiteral("某银行")} << QStringList{} << QStringList{} << false;
        // With no stored fine, a text that words the fine after 「元」 ticks and prints nothing on
        // the fine row.
        QTest::newRow("fine after yuan, none stored") << QStringLiteral("处200元以下罚款") << QString()
            << QStringList{} << QStringList{} << QStringList{} << false;
        // The stored fine ticks and prints however the text words it.
        QTest::newRow("fine after yuan, stored") << QStringLiteral("处1000元罚款") << QStringLiteral("1000")
            << QStringList{tick, QStringLiteral("1000"), QStringLiteral("某银行")} << QStringList{} << QStringList{}
            << false;
        // A stored 150.5 is printed even though the text says 200.
        QTest::newRow("stored fine wins over the text") << QStringLiteral("罚款200元") << QStringLiteral("150.5")
            << QStringList{tick, QStringLiteral("150.5"), QStringLiteral("某银行")} << QStringList{} << QStringList{}
            << false;
        // The detention end dates expected here all fall on month ends: 30 April, 31 July and 30
        // November 2004.
        QTest::newRow("fine and detention, end of month") << QStringLiteral("罚款200元，暂扣驾驶证三个月")
            << QStringLiteral("200") << QStringList{tick, QStringLiteral("200"), QStringLiteral("某银行")} << QStringList{tick, tick}
            << QStringList{QStringLiteral("2004年4月30日"), authority} << false;
        QTest::newRow("digits") << QStringLiteral("暂扣驾驶证6个月") << QStringLiteral("0") << QStringList{} << QStringList{tick, tick}
            << QStringList{QStringLiteral("2004年7月31日"), authority} << false;
        QTest::newRow("ten") << QStringLiteral("暂扣驾驶证十个月") << QString() << QStringList{} << QStringList{tick, tick}
            << QStringList{QStringLiteral("2004年11月30日"), authority} << false;
        // A month count that runs off the calendar still ticks both boxes and prints the
        // authority, but no end date.
        QTest::newRow("leaves the calendar") << QStringLiteral("暂扣驾驶证99999999个月") << QString() << QStringList{}
            << QStringList{tick, tick} << QStringList{authority} << false;
        QTest::newRow("revocation") << QStringLiteral("吊销驾驶证") << QStringLiteral("0") << QStringList{} << QStringList{}
            << QStringList{} << true;
    }
    void ticks()
    {
        QFETCH(QString, penalty);
        QFETCH(QString, fine);
        QFETCH(QStringList, fineRow);
        QFETCH(QStringList, detentionRow);
        QFETCH(QStringList, dateRow);
        QFETCH(bool, revoked);
        PenaltyBoxes b = fullPenaltyBoxes(1);
        b.penalty = penalty;
        b.fine = fine;
        // Only the party copy is checked, and each height is compared as a whole list, so every
        // text found there must match.
        const RecordedPage page = printCopy(b, PartyCopy);
        QCOMPARE(textsAt(page, 9060), fineRow);
        QCOMPARE(textsAt(page, 9860), detentionRow);
        QCOMPARE(textsAt(page, 10240), dateRow);
        QCOMPARE(textsAt(page, 10660), revoked ? QStringList{QStringLiteral("√")} : QStringList{});
    }

    // The fine steps down to 9 points in its blank before 「元」; an amount
    // wider than the blank even then widens it, and 「元」, the days and the
    // pay place move right by as much, up to the frame's margin; only a
    // wider amount asks.
    void fineRow_data()
    {
        QTest::addColumn<QString>("fine");
        QTest::addColumn<qreal>("size");
        QTest::addColumn<int>("shift");
        QTest::addColumn<bool>("asked");
        // Worked steps: up to 7 characters fit the blank (3 at 14 points, 7 at 9); 8 characters
        // shift the trailing items by 40, 9 by 130, and 15 reach the margin at 470 and ask the cut
        // question.
        QTest::newRow("three digits") << QStringLiteral("200") << qreal(14) << 0 << false;
        QTest::newRow("seven characters at 9 points") << QStringLiteral("2345.67") << qreal(9) << 0 << false;
        QTest::newRow("five digits and cents") << QStringLiteral("12345.67") << qreal(9) << 40 << false;
        QTest::newRow("six digits and cents") << QStringLiteral("234567.89") << qreal(9) << 130 << false;
        QTest::newRow("beyond the row") << QStringLiteral("987654321098.76") << qreal(9) << 470 << true;
    }
    void fineRow()
    {
        QFETCH(QString, fine);
        QFETCH(qreal, size);
        QFETCH(int, shift);
        QFETCH(bool, asked);
        PenaltyBoxes b = fullPenaltyBoxes(1);
        b.fine = fine;
        // CutAgreement captures the questions asked while it lives, so it is created before
        // printing.
        CutAgreement agree;
        const RecordedPage page = printCopy(b, PartyCopy);
        QCOMPARE(agree.texts(), asked ? QStringList{QStringLiteral("《罚款》太长，超出部分将不能打印，继续打印吗？")}
                                      : QStringList{});
        const QStringList row = textsAt(page, 9060);
        QCOMPARE(row.size(), 3);
        // When the cut question was asked, the printed amount is only a leading part of the fine;
        // otherwise it is the whole fine.
        QVERIFY2(asked ? fine.startsWith(row.at(1)) : row.at(1) == fine, qPrintable(row.at(1)));
        const std::optional<PrintedText> amount = itemOf(page, row.at(1));
        // The amount keeps its left edge at 100 + 3050; only the items after it shift.
        QCOMPARE(amount->x, 100 + 3050);
        QCOMPARE(amount->size, size);
        QCOMPARE(where(page, QStringLiteral("    □罚款______")), QStringLiteral("宋体 13 @1750,9090"));
        QCOMPARE(itemOf(page, QStringLiteral("元 持本决定书在"))->x, 100 + 3730 + shift);
        QCOMPARE(itemOf(page, QStringLiteral("15"))->x, 100 + 5680 + shift);
        QCOMPARE(itemOf(page, QStringLiteral("日内到________________缴纳。"))->x, 100 + 5940 + shift);
        QCOMPARE(itemOf(page, QStringLiteral("某银行"))->x, 100 + 6750 + shift);
        QCOMPARE(layoutFaults(page), QString());
    }

    // The pay place fills its blank at 15 points, steps down, and a bank
    // branch's name takes two rows at 9 points around the caption's row.
    void payPlace_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QStringList>("rows");
        // The short name stays on the fine's row at 15 points, while the 12-character branch name
        // splits 11 and 1 onto rows 9000 and 9200 at 9 points.
        QTest::newRow("short") << QStringLiteral("某银行") << QStringList{QStringLiteral("9060 15 某银行")};
        QTest::newRow("bank branch") << QStringLiteral("中国工商银行郑州金水支行")
                                     << QStringList{QStringLiteral("9000 9 中国工商银行郑州金水支"),
                                                    QStringLiteral("9200 9 行")};
    }
    void payPlace()
    {
        QFETCH(QString, place);
        QFETCH(QStringList, rows);
        PenaltyBoxes b = fullPenaltyBoxes(1);
        b.payPlace = place;
        b.facts = QString(120, QChar(0x4E1C)); // five rows push the basis down to the fine's row
        CutAgreement agree;
        // The all-ones gg gives the longest evidence sentence, adding its rows to the long facts.
        const RecordedPage page = printCopy(b, PartyCopy, QStringLiteral("1111111"));
        // No cut question is asked because the branch name fits in two rows.
        QCOMPARE(agree.texts(), QStringList{});
        QStringList printed;
        for (const PrintedText &t : page.texts)
            if (t.x == 100 + 6750)
                printed << QStringLiteral("%1 %2 %3").arg(t.y).arg(t.size).arg(t.text);
        QCOMPARE(printed, rows);
        QCOMPARE(layoutFaults(page), QString());
    }

    // The review authority fills its blank at 14 points, steps down, and a
    // long unit takes two rows at 9 points between the caption rows around
    // it, clear of 「申请行政复议」 and of the court's rows.
    void reviewAuthority_data()
    {
        QTest::addColumn<QString>("authority");
        QTest::addColumn<qreal>("size");
        QTest::addColumn<QStringList>("rows");
        // The county name matches the CountyName set below; the autonomous one is 14 characters
        // and steps down to 11 points, still on one row.
        const QString county = QStringLiteral("示例县公安局");
        const QString autonomous = QStringLiteral("金平苗族瑶族傣族自治县公安局");
        QTest::newRow("county") << county << qreal(14) << QStringList{QStringLiteral("11460 ") + county};
        QTest::newRow("autonomous county") << autonomous << qreal(11)
                                           << QStringList{QStringLiteral("11460 ") + autonomous};
        // 20 characters split 19 and 1 onto rows 11410 and 11650 at 9 points.
        QTest::newRow("unit of 20 characters")
            << QStringLiteral("郑州市公安局交通警察支队金水大队事故中队") << qreal(9)
            << QStringList{QStringLiteral("11410 郑州市公安局交通警察支队金水大队事"), QStringLiteral("11650 故中队")};
    }
    void reviewAuthority()
    {
        QFETCH(QString, authority);
        QFETCH(qreal, size);
        QFETCH(QStringList, rows);
        CountyName = QStringLiteral("金平苗族瑶族傣族自治县");
        PrintRecorder recorder;
        DocPrinter printer;
        // The probe replaces only the value of the box named 复议机关 and passes every other box's
        // value through, so the authority reaches the page without changing the fixture.
        printer.setValueProbe([&](const QString &box, ValueKind, const QString &value) {
            return box == QStringLiteral("复议机关") ? authority : value;
        });
        CutAgreement agree;
        const PenaltyBoxes b = fullPenaltyBoxes(1);
        Setpjds1(printer, composeDecision(b, QStringLiteral("1")), b, FileCopy);
        // CountyName is cleared straight after printing, so a failing assertion below does not
        // leave it set.
        CountyName.clear();
        QCOMPARE(agree.texts(), QStringList{});
        const RecordedPage page = recorder.jobs().value(0).pages.value(0);
        QStringList printed;
        for (const PrintedText &t : page.texts)
            if (t.x == 100 + 3600) {
                printed << QStringLiteral("%1 %2").arg(t.y).arg(t.text);
                // Every text at the authority's left edge must have the row's size, not only the
                // first.
                QCOMPARE(t.size, size);
            }
        QCOMPARE(printed, rows);
        QCOMPARE(layoutFaults(page), QString());
    }

    void everyMonthNumeral()
    {
        const QStringList numerals = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                      QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                      QStringLiteral("七"), QStringLiteral("八"), QStringLiteral("九"),
                                      QStringLiteral("十"), QStringLiteral("十一"), QStringLiteral("十二")};
        // Each numeral from 一 to 十二 followed by 个月 reads as its month count.
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(detentionMonths(QStringLiteral("暂扣驾驶证") + numerals.at(m - 1) + QStringLiteral("个月")), m);
        // "3月" without 个 still reads as 3, while text with no count gives no value.
        QCOMPARE(detentionMonths(QStringLiteral("暂扣驾驶证3月")), 3);
        QCOMPARE(detentionMonths(QStringLiteral("扣证")), std::nullopt);
        // One month from 31 January 2004 clamps to 29 February, the leap year's last day, and zero
        // months returns the start unchanged.
        QCOMPARE(detentionEnd(QDate(2004, 1, 31), 1), QDate(2004, 2, 29));
        QCOMPARE(detentionEnd(QDate(2004, 1, 31), 0), QDate(2004, 1, 31));
    }

    void sizeSteps()
    {
        PenaltyBoxes b = fullPenaltyBoxes(1);
        // 12 address characters step down to 13 points and 10 authority characters to 12; one
        // fewer of each prints at 15.
        b.address = QString(12, QChar(0x4E1C));
        b.authority = QString(10, QChar(0x4E1C));
        RecordedPage page = printCopy(b, PartyCopy);
        QCOMPARE(itemOf(page, b.address)->size, 13);
        QCOMPARE(itemOf(page, b.authority)->size, 12);
        b.address = QString(11, QChar(0x4E1C));
        b.authority = QString(9, QChar(0x897F));
        page = printCopy(b, PartyCopy);
        QCOMPARE(itemOf(page, b.address)->size, 15);
        QCOMPARE(itemOf(page, b.authority)->size, 15);
    }

    void factsRowsByWidthUnits()
    {
        PenaltyBoxes b = fullPenaltyBoxes(1);
        // 200 characters after "当事人" are more than the five rows hold, so the cut question is
        // asked.
        b.facts = QString(200, QChar(0x4E1C));
        CutAgreement agree;
        const RecordedPage page = printCopy(b, PartyCopy);
        QCOMPARE(agree.texts(), QStringList{QStringLiteral("《违法事实》太长，超出部分将不能打印，继续打印吗？")});
        // "当事人" and 22 more on row 1 (25 characters), 27 on each further row.
        QCOMPARE(textsAt(page, 5690).value(0).size(), 25);
        // Rows follow 5690 at a pitch of 385, and the five rows print 25 + 4 × 27 = 133 of the 203
        // characters.
        for (int y : {6075, 6460, 6845, 7230})
            QCOMPARE(textsAt(page, y).value(0).size(), 27);
        b.facts = QStringLiteral("短");
        const RecordedPage shortPage = printCopy(b, PartyCopy);
        // A single character shares the first row with "当事人" and leaves the second row empty.
        QCOMPARE(textsAt(shortPage, 5690), QStringList{QStringLiteral("当事人短")});
        QVERIFY(textsAt(shortPage, 6075).isEmpty());
    }

    // Facts of four or five rows push the evidence and basis down, clear of
    // the facts and still above the fine's row.
    void evidenceBelowTheFacts_data()
    {
        QTest::addColumn<int>("factsChars");
        QTest::addColumn<int>("evidenceY");
        // Up to three rows of facts leave the evidence at 7090, four rows move it to 7205 and five
        // to 7590.
        QTest::newRow("one row") << 1 << 7090;
        QTest::newRow("three rows") << 76 << 7090;
        QTest::newRow("four rows") << 100 << 7205;
        QTest::newRow("five rows") << 120 << 7590;
    }
    void evidenceBelowTheFacts()
    {
        QFETCH(int, factsChars);
        QFETCH(int, evidenceY);
        PenaltyBoxes b = fullPenaltyBoxes(1);
        b.facts = QString(factsChars, QChar(0x4E1C));
        const RecordedPage page = printCopy(b, PartyCopy, QStringLiteral("1111111"));
        const DecisionTexts t = composeDecision(b, QStringLiteral("1111111"));
        // With the all-ones evidence, something still prints 400 below the evidence row, and the
        // basis's first 30 characters, indented, start 800 below it.
        QVERIFY(textsAt(page, evidenceY).value(0).startsWith(QStringLiteral("    以上事实有")));
        QVERIFY(!textsAt(page, evidenceY + 400).isEmpty());
        QCOMPARE(textsAt(page, evidenceY + 800).value(0), QStringLiteral("    ") + t.basis.left(30));
        QCOMPARE(layoutFaults(page), QString());
    }

    void rendersToPdf()
    {
        // The test is skipped where pdftotext is missing.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils (pdftotext) not installed");
        QTemporaryDir folder;
        // The earlier value and whether the variable was set at all are both kept, so a variable
        // that was unset is unset again rather than left empty.
        const QByteArray old = qgetenv("TOLLVANE_PRINT_TO");
        const bool had = qEnvironmentVariableIsSet("TOLLVANE_PRINT_TO");
        qputenv("TOLLVANE_PRINT_TO", folder.path().toUtf8());
        {
            // The printer lives in its own scope, so it is destroyed before the variable is
            // restored and the folder is read.
            DocPrinter printer;
            const PenaltyBoxes b = fullPenaltyBoxes(1);
            CountyName = QStringLiteral("示例县");
            QVERIFY(Setpjds1(printer, composeDecision(b, QStringLiteral("1")), b, FileCopy));
            CountyName.clear();
        }
        if (had)
            qputenv("TOLLVANE_PRINT_TO", old);
        else
            qunsetenv("TOLLVANE_PRINT_TO");
        // Exactly one PDF must have been written to the folder.
        const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        QProcess tool;
        // pdftotext writes the page's text as UTF-8 to standard output and is given 30 seconds to
        // finish.
        tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                 QDir(folder.path()).filePath(files.first()), QStringLiteral("-")});
        QVERIFY(tool.waitForFinished(30000));
        QString text = QString::fromUtf8(tool.readAllStandardOutput());
        // All whitespace is removed so the checks below do not depend on how the extracted text
        // breaks or spaces its lines.
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        for (const QString &expected :
             {QStringLiteral("公安交通管理行政处罚决定书"), QStringLiteral("决字[2024]第00017号"),
              QStringLiteral("张三"), QStringLiteral("2004年4月30日"), QStringLiteral("以上事实有被害人陈述等证据证明。"),
              QStringLiteral("此联附卷"), QStringLiteral("示例县公安局")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
    }
};

TV_REGISTER_TEST(PenaltyDecisionTest)
#include "tst_penaltydecision.moc"
