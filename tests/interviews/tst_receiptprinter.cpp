// The service receipt on the recording page: its items and rules at the
// origin (-50, -340) plus the c11 offsets, the document title's rule, and
// the guard on the receipt's own source row.
#include "casefile/casefixture.h"
#include "common/msgboxhelper.h"
#include "common/pageframe.h"
#include "common/testregistry.h"
#include "docprint/docprinter.h"
#include "interviews/receiptprinter.h"
#include "platform/recordingpage.h"

#include <QTest>

using namespace tv;

namespace {

ReceiptFields sample()
{
    ReceiptFields f;
    f[0] = QStringLiteral("伤残评定书  第      号");
    for (int k = 1; k < kReceiptBoxCount; ++k)
        f[size_t(k)] = QStringLiteral("值%1").arg(k);
    f[kPrefixField] = QStringLiteral("202400017");
    f[kNumberField] = QStringLiteral("2003");
    return f;
}

// A recordset standing on one row of sgdsrb (or at its end when empty).
void openSource(Recordset &rs, Connection &db, bool withRow)
{
    if (withRow)
        db.execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm) VALUES ('202400017', '张三')"));
    rs.open(db, QStringLiteral("SELECT * FROM sgdsrb"));
}

QList<RecordedJob> print(const ReceiptFields &f, const Recordset *source,
                         QMessageBox::StandardButton answer = QMessageBox::Yes)
{
    PrintRecorder recorder;
    DocPrinter printer;
    tvtest::MessageBoxAnswerer answers;
    answers.answer(answer);
    Setpjdshz(printer, f, source);
    return recorder.jobs();
}

// The page of the sample receipt with one field replaced, printed for a party row.
RecordedPage printedWith(size_t field, const QString &value)
{
    tvtest::CaseDatabase db;
    Recordset source;
    openSource(source, db.db(), true);
    ReceiptFields f = sample();
    f[field] = value;
    return print(f, &source).first().pages.first();
}

QStringList texts(const RecordedPage &page)
{
    QStringList out;
    for (const PrintedText &t : page.texts)
        out << QStringLiteral("%1 %2%3 @%4,%5 %6")
                   .arg(t.family)
                   .arg(t.size)
                   .arg(t.bold ? QStringLiteral("b") : QString())
                   .arg(t.x)
                   .arg(t.y)
                   .arg(t.text);
    return out;
}

} // namespace

class ReceiptPrinterTest : public QObject {
    Q_OBJECT
private slots:
    void itemsAndRules()
    {
        tvtest::CaseDatabase db;
        db.setMargin(QStringLiteral("c11"), 10, 5);   // origin (50, -290)
        Recordset source;
        openSource(source, db.db(), true);
        const QList<RecordedJob> jobs = print(sample(), &source);
        QCOMPARE(jobs.size(), 1);
        const RecordedPage &page = jobs.first().pages.first();
        const QStringList t = texts(page);
        // 送    达    回    执: 4 characters of 24 pt and 12 blanks: 4 * 480 + 12 * 240.
        const QString numberLine = QStringLiteral("公( 交 )行送字〔202400017〕第2003号");
        const int numberHalf = (9 * 260 + 17 * 130) / 2;
        QCOMPARE(t.at(0), QStringLiteral("宋体 24b @%1,1910 送    达    回    执").arg(50 + 5800 - 2400));
        QCOMPARE(t.at(1), QStringLiteral("宋体 13b @%1,2860 %2").arg(50 + 5800 - numberHalf).arg(numberLine));
        QCOMPARE(t.at(2), QStringLiteral("黑体 14 @1600,3610 文书名称、文号："));
        QCOMPARE(t.at(10), QStringLiteral("黑体 14 @1600,10630 受送达人拒收原因："));
        QCOMPARE(t.at(14), QStringLiteral("仿宋_GB2312 13b @3950,3610 伤残评定书  第      号"));
        QCOMPARE(t.at(15), QStringLiteral("仿宋_GB2312 15b @3950,4500 值1"));
        QCOMPARE(t.at(22), QStringLiteral("仿宋_GB2312 15b @4150,10630 值8"));
        QCOMPARE(t.at(25), QStringLiteral("仿宋_GB2312 15b @3950,13340 值11"));
        QCOMPARE(t.last(), QStringLiteral("宋体 13b @1750,13980 此文书附卷"));
        QCOMPARE(t.size(), 27);
        QCOMPARE(page.segments.size(), 16);
        QCOMPARE(page.segments.at(3).y1, -290 + 3600);
        QCOMPARE(page.segments.at(3).y2, -290 + 3700);
        QCOMPARE(page.segments.last().y1, -290 + 14200);
        QCOMPARE(page.segments.first().x1, 50 + 1400);
    }

    void documentTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");   // "size y text"
        // Rows wider than the room to the right rule step down from 13 points.
        const QString c27(27, QChar(0x7532));
        QTest::newRow("24 at 13") << c27.left(24) << QStringList{QStringLiteral("13 3560 ") + c27.left(24)};
        QTest::newRow("27") << c27 << QStringList{QStringLiteral("11 3560 ") + c27};
        QTest::newRow("28") << c27 + QStringLiteral("乙")
                            << QStringList{QStringLiteral("11 3410 ") + c27 + QStringLiteral("乙")};
        QTest::newRow("30") << c27 + QStringLiteral("乙丙丁")
                            << QStringList{QStringLiteral("9 3410 ") + c27 + QStringLiteral("乙丙"),
                                           QStringLiteral("9 3690 丁")}; // both rows at one size
        QTest::newRow("line break")
            << QStringLiteral("1、交通事故责任认定书\r\n2、交通事故损害赔偿调解申请书")
            << QStringList{QStringLiteral("13 3410 1、交通事故责任认定书"),
                           QStringLiteral("13 3690 2、交通事故损害赔偿调解申请书")};
    }
    void documentTitle()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        QStringList found;
        for (const PrintedText &t : printedWith(0, title).texts)
            if (t.size < 15 && t.family == QStringLiteral("仿宋_GB2312"))
                found << QStringLiteral("%1 %2 %3").arg(t.size).arg(t.y).arg(t.text);
        QCOMPARE(found, rows);
    }

    // Empty number boxes: the number line closes up; no source row or No:
    // nothing at all.
    void emptyNumberAndRefusals()
    {
        tvtest::CaseDatabase db;
        Recordset source;
        openSource(source, db.db(), true);
        ReceiptFields f = sample();
        f[kPrefixField].clear();
        f[kNumberField].clear();
        const QStringList t = texts(print(f, &source).first().pages.first());
        QVERIFY(t.at(1).endsWith(QStringLiteral(" 公( 交 )行送字〔〕第号")));
        QVERIFY(print(sample(), &source, QMessageBox::No).isEmpty());
        Recordset empty;
        empty.open(db.db(), QStringLiteral("SELECT * FROM sgswryb"));
        QVERIFY(print(sample(), &empty).isEmpty());
        QVERIFY(print(sample(), nullptr).isEmpty());
    }

    // The title and each value far longer than its row: nothing past the
    // receipt's right rule, no character split.
    void longValuesStayInside_data()
    {
        QStringList boxes;
        for (int k = 0; k < 12; ++k)
            boxes << QString::number(k);
        tvtest::addLongValueRows(boxes);
    }
    void longValuesStayInside()
    {
        QFETCH(QString, box);
        QFETCH(int, pattern);
        // Each question to cut the value is answered Yes.
        tvtest::CutAgreement agreeToCuts;
        const RecordedPage page = printedWith(size_t(box.toInt()), tvtest::longValue(pattern));
        QVERIFY2(tvtest::frameFaults(page).isEmpty(), qPrintable(tvtest::frameFaults(page)));
    }
};

TV_REGISTER_TEST(ReceiptPrinterTest)
#include "tst_receiptprinter.moc"
