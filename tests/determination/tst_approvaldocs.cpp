// The approval form's reverse and the simple-procedure values on the
// recording page: every item and rule at its place with and without a
// margin row, the cuts and size steps of the place, damage and opinion, the
// two party rows, the body wrap, and nothing printed after No or without a
// case row.
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "determination/approvalreverse.h"
#include "determination/casefacts.h"
#include "determination/simpleapprovalfill.h"
#include "docfixture.h"
#include "partyrows.h"

using namespace tv;
using namespace tvtest;

namespace {

SimpleApprovalBoxes fillBoxes()
{
    SimpleApprovalBoxes b;
    b.accidentTime = QDateTime(QDate(2005, 3, 7), QTime(9, 5));
    b.place = QStringLiteral("城关镇东街路口");
    QMap<int, QString> first = firstParty();
    first[pgNl] = QStringLiteral("35");
    b.parties = {partyRow(first), partyRow(secondParty())};
    b.facts = QStringLiteral(" 甲驾车与乙相撞 ");
    b.responsibility = QStringLiteral("甲负全部责任");
    b.grade = QStringLiteral("轻微事故");
    b.damage = QStringLiteral("车辆损坏");
    b.opinion = QStringLiteral("拟按简易程序处理");
    b.filledBy = QStringLiteral("王填表");
    b.year = QStringLiteral("2005");
    b.month = QStringLiteral("03");
    b.day = QStringLiteral("8");
    return b;
}

// Prints the values for a stored case (or none) answering answer.
RecordedPage printFill(CaseDatabase &data, const SimpleApprovalBoxes &b, bool withCase = true,
                       QMessageBox::StandardButton answer = QMessageBox::Yes, bool *sent = nullptr)
{
    if (withCase)
        data.db().execute(QStringLiteral("INSERT INTO sgxxzb (sgbh) VALUES (?)"), {kDocCase});
    Recordset cases;
    cases.open(data.db(), QStringLiteral("SELECT * From sgxxzb"));
    MessageBoxAnswerer answerer;
    answerer.answer(answer);
    return printedPage([&](DocPrinter &p) { return printSimpleApprovalFill(p, b, cases); }, sent);
}

QString songti(qreal size, qreal x, qreal y, const QString &text)
{
    return QStringLiteral("宋体 %1 @%2,%3 %4").arg(size).arg(x).arg(y).arg(text);
}

} // namespace

class ApprovalDocsTest : public QObject {
    Q_OBJECT
private slots:
    void reverse_data() { marginRows(); }
    void reverse()
    {
        QFETCH(bool, margin);
        CaseDatabase data;
        const QPoint o = marginOrigin(data, QStringLiteral("s51"), margin, {-80, 0});
        MessageBoxAnswerer answerer;
        answerer.answer(QMessageBox::Yes);
        const RecordedPage page = printedPage([](DocPrinter &p) { return printApprovalReverse(p); });
        QStringList expected;
        const auto labels = [&](const char *chars, std::initializer_list<int> ys) {
            int i = 0;
            for (int y : ys)
                expected << QStringLiteral("黑体 13 @%1,%2 %3").arg(o.x() + 1950).arg(o.y() + y).arg(QString::fromUtf8(chars).at(i++));
        };
        const auto signature = [&](int y) {
            expected << QStringLiteral("宋体 13b @%1,%2 签名：").arg(o.x() + 5150).arg(o.y() + y)
                     << QStringLiteral("宋体 13b @%1,%2 年   月   日").arg(o.x() + 7750).arg(o.y() + y);
        };
        labels("审案人意见", {2800, 3300, 3800, 4300, 4800});
        signature(5600);
        labels("审批部门领导意见", {6500, 6900, 7300, 7700, 8100, 8500, 8900, 9300});
        signature(9670);
        labels("长批示", {11450, 12050, 12650});
        signature(13920);
        QCOMPARE(describeTexts(page), expected);
        QStringList rules;
        for (const auto &[x1, y1, x2, y2] :
             {std::tuple{1500, 1800, 10300, 1800}, {1500, 14400, 10300, 14400}, {1500, 6080, 10300, 6080},
              {1500, 10150, 10300, 10150}, {1500, 1800, 1500, 14400}, {10300, 1800, 10300, 14400},
              {2750, 1800, 2750, 14400}})
            rules << QStringLiteral("%1,%2-%3,%4").arg(o.x() + x1).arg(o.y() + y1).arg(o.x() + x2).arg(o.y() + y2);
        QCOMPARE(describeSegments(page), rules);
    }

    void fill_data() { marginRows(); }
    void fill()
    {
        QFETCH(bool, margin);
        CaseDatabase data;
        const QPoint o = marginOrigin(data, QStringLiteral("y31"), margin, {30, 1180});
        const RecordedPage page = printFill(data, fillBoxes());
        auto at = [&](qreal size, int dx, int dy, const QString &text) { return songti(size, o.x() + dx, o.y() + dy, text); };
        QCOMPARE(describeTexts(page),
                 (QStringList{at(9, 2200, 1850, "2005年3月7日09时05分"), at(12, 5500, 1850, "城关镇东街路口"),
                              at(12, 2200, 2450, "甲"), at(12, 4000, 2450, "男"), at(12, 5050, 2450, "35岁"),
                              at(12, 6900, 2450, "某运输公司"), at(12, 2200, 3040, "乙"), at(12, 4000, 3040, "女"),
                              at(12, 6900, 3040, "某村"), at(12, 1600, 4100, "    甲驾车与乙相撞甲负全部责任"),
                              at(12, 2500, 8800, "轻微事故"), at(12, 5000, 8800, "车辆损坏"),
                              at(12, 2500, 9500, "拟按简易程序处理"), at(12, 2300, 12250, "王填表"),
                              at(12, 6300, 12250, "2005"), at(12, 7200, 12250, "03"), at(12, 8200, 12250, "8")}));
        QVERIFY(page.segments.isEmpty());
    }

    void fillCuts()
    {
        const int ox = 30, oy = 1180;
        auto texts = [&](SimpleApprovalBoxes b, qreal dx, qreal yFrom, qreal yTo) {
            CaseDatabase data;
            QStringList out;
            for (const PrintedText &t : printFill(data, b).texts)
                if (t.x == ox + dx && t.y >= oy + yFrom && t.y < oy + yTo)
                    out << QStringLiteral("%1@%2:%3").arg(t.size).arg(t.y - oy).arg(t.text);
            return out;
        };
        SimpleApprovalBoxes b = fillBoxes();
        b.place = han(19);
        QCOMPARE(texts(b, 5500, 1700, 2000), QStringList{QStringLiteral("12@1850:") + han(19)});
        b.place = han(20);
        QCOMPARE(texts(b, 5500, 1700, 2000), QStringList{QStringLiteral("10@1750:") + han(20)});
        b.place = han(45);
        QCOMPARE(texts(b, 5500, 1700, 2000),
                 (QStringList{QStringLiteral("10@1750:") + han(20), QStringLiteral("10@1950:") + han(45).mid(20, 20)}));
        b = fillBoxes();
        b.damage = han(17);
        QCOMPARE(texts(b, 5000, 8600, 9000), QStringList{QStringLiteral("12@8800:") + han(17)});
        b.damage = han(18);
        QCOMPARE(texts(b, 5000, 8600, 9000),
                 (QStringList{QStringLiteral("10@8700:") + han(17), QStringLiteral("10@8900:") + han(18).mid(17)}));
        b = fillBoxes();
        b.opinion = han(60);
        QCOMPARE(texts(b, 2500, 9300, 9700),
                 (QStringList{QStringLiteral("10@9400:") + han(27), QStringLiteral("10@9600:") + han(60).mid(27, 27)}));
        // Address of 10 at 10 points, whole; five parties print two rows.
        b = fillBoxes();
        QMap<int, QString> p = firstParty();
        p[pgDwdz] = han(10);
        b.parties = {partyRow(p), partyRow(p), partyRow(p), partyRow(p), partyRow(p)};
        QCOMPARE(texts(b, 6900, 2400, 5000),
                 (QStringList{QStringLiteral("10@2450:") + han(10), QStringLiteral("10@3040:") + han(10)}));
        b.parties = {partyRow(p)};
        QCOMPARE(texts(b, 2200, 2400, 3500), QStringList{QStringLiteral("12@2450:甲")});
        // A long body runs on at 310 twips.
        b = fillBoxes();
        b.facts = han(80);
        const QStringList body = texts(b, 1600, 4000, 8000);
        QVERIFY(body.size() >= 3);
        for (qsizetype k = 0; k < body.size(); ++k)
            QVERIFY(body.at(k).startsWith(QStringLiteral("12@%1:").arg(4100 + 310 * k)));
    }

    void fillPrintsNothing()
    {
        bool sent = true;
        {
            CaseDatabase data;
            QVERIFY(printFill(data, fillBoxes(), true, QMessageBox::No, &sent).texts.isEmpty());
            QVERIFY(!sent);
        }
        CaseDatabase data;
        PrintRecorder recorder;
        QVERIFY(printFill(data, fillBoxes(), false, QMessageBox::Yes, &sent).texts.isEmpty());
        QVERIFY(!sent);
        QVERIFY(recorder.jobs().isEmpty());
    }
};

TV_REGISTER_TEST(ApprovalDocsTest)
#include "tst_approvaldocs.moc"
