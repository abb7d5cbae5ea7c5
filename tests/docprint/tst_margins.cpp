// The margin lookup: a document's offsets come from its row of dworqmb as
// MarginRecordset holds it, ten twips a unit, halves to even; a missing row
// prints at 0, 0; the offsets move every item but a page-centred text's x.
#include "common/testregistry.h"
#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/margins.h"
#include "platform/connection.h"
#include "platform/recordingpage.h"
#include "platform/recordset.h"
#include "shell/appstate.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tv;

namespace {
// Rows of dworqmb: each a list {km, TXTZBJ, TXTSBJ}; a null QVariant is Null.
using MarginRows = QVariantList;

// Drops and recreates dworqmb, then reopens the shared MarginRecordset on it; the recordset is
// closed first because an earlier test may have left it open.
void loadMargins(Connection &db, const MarginRows &rows)
{
    db.execute(QStringLiteral("DROP TABLE IF EXISTS dworqmb"));
    db.execute(QStringLiteral(
        "CREATE TABLE dworqmb (id INTEGER PRIMARY KEY, km TEXT, txt1 TEXT, TXTSBJ DOUBLE, TXTZBJ DOUBLE)"));
    for (const QVariant &row : rows) {
        const QVariantList r = row.toList();
        db.execute(QStringLiteral("INSERT INTO dworqmb (km, TXTZBJ, TXTSBJ) VALUES (?, ?, ?)"),
                   {r.at(0), r.at(1), r.at(2)});
    }
    Recordset &margins = MarginRecordset();
    if (margins.isOpen())
        margins.close();
    margins.open(db, QStringLiteral("SELECT * From dworqmb"));
    margins.detach();
}

// The order is km, left (TXTZBJ), then top (TXTSBJ), matching the insert in loadMargins.
QVariantList row(const QString &km, const QVariant &left, const QVariant &top)
{
    return {km, left, top};
}
} // namespace

class MarginsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lookup_data();
    void lookup();
    void unloadedRecordset();
    void offsetsMoveItems_data();
    void offsetsMoveItems();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Connection> m_db;
};

void MarginsTest::init()
{
    // init runs before each test function, so every test gets a fresh directory and database.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_db = std::make_unique<Connection>();
    m_db->open(m_dir->filePath(QStringLiteral("margins.db")));
}

void MarginsTest::cleanup()
{
    // Closing the shared recordset lets the next test start unloaded, which unloadedRecordset
    // depends on.
    if (MarginRecordset().isOpen())
        MarginRecordset().close();
    m_db.reset();
    m_dir.reset();
}

void MarginsTest::lookup_data()
{
    QTest::addColumn<MarginRows>("rows");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    // A Double-typed null QVariant goes into the table as SQL Null.
    const QVariant null{QMetaType(QMetaType::Double)};
    QTest::newRow("no row for the code") << MarginRows{row("c21", 5, 5)} << "c31" << 0 << 0;
    QTest::newRow("empty table") << MarginRows{} << "c31" << 0 << 0;
    // Ten twips a unit: 100 gives 1000 and 20 gives 200.
    QTest::newRow("right and down") << MarginRows{row("c31", 100, 20)} << "c31" << 1000 << 200;
    QTest::newRow("right and up") << MarginRows{row("c31", 100, -20)} << "c31" << 1000 << -200;
    // 12.25 × 10 = 122.5 goes to the even 122; 2.75 × 10 = 27.5 goes to the even 28.
    QTest::newRow("halves go to the even twip")
        << MarginRows{row("c31", 12.25, 2.75)} << "c31" << 122 << 28;
    QTest::newRow("the code's own row among others")
        << MarginRows{row("c11", 1, 1), row("c31", 3, -4), row("c41", 9, 9)} << "c31" << 30 << -40;
    // A stored C31 matches a lookup for c31.
    QTest::newRow("code compared without regard to case")
        << MarginRows{row("C31", 1, 2)} << "c31" << 10 << 20;
    QTest::newRow("a Null offset counts 0") << MarginRows{row("c31", null, 7)} << "c31" << 0 << 70;
    // 4000 × 10 = 40000 is held at 32767, and −40000 at −32768.
    QTest::newRow("beyond the 16-bit range held at its end")
        << MarginRows{row("c31", 4000, -4000)} << "c31" << 32767 << -32768;
}

void MarginsTest::lookup()
{
    QFETCH(MarginRows, rows);
    QFETCH(QString, code);
    QFETCH(int, x);
    QFETCH(int, y);

    loadMargins(*m_db, rows);
    // Left over from a document before: must not carry over.
    MarginCode = QStringLiteral("zz9");
    PrintOffsetX = 999;
    PrintOffsetY = -999;

    GetMargin(code);
    QCOMPARE(MarginCode, code);
    QCOMPARE(int(PrintOffsetX), x);
    QCOMPARE(int(PrintOffsetY), y);
}

void MarginsTest::unloadedRecordset()
{
    // Before start-up has loaded the margins the lookup finds no row.
    PrintOffsetX = 50;
    PrintOffsetY = 50;
    // loadMargins is never called, so the recordset is still closed from cleanup.
    GetMargin(QStringLiteral("c31"));
    QCOMPARE(int(PrintOffsetX), 0);
    QCOMPARE(int(PrintOffsetY), 0);
}

void MarginsTest::offsetsMoveItems_data()
{
    QTest::addColumn<MarginRows>("rows");
    QTest::addColumn<qreal>("shiftX");
    QTest::addColumn<qreal>("shiftY");

    QTest::newRow("no row: offsets 0, 0") << MarginRows{} << 0.0 << 0.0;
    QTest::newRow("TXTZBJ 100, TXTSBJ -20") << MarginRows{row("c31", 100, -20)} << 1000.0 << -200.0;
}

void MarginsTest::offsetsMoveItems()
{
    QFETCH(MarginRows, rows);
    QFETCH(qreal, shiftX);
    QFETCH(qreal, shiftY);
    loadMargins(*m_db, rows);

    // The first item is placed at the origin, the second centred on the page, and the third
    // centred on OriginX + 4000.
    static constexpr DocText items[] = {
        {kSongti, 13, false, -150, 2300, "案    由"},
        {kSongti, 23, true, 0, 1050, "受理交通事故案件登记表", -1, Place::PageCentre},
        {kFangsong, 13, false, 4000, 500, "居中", -1, Place::OriginCentre},
    };
    static constexpr DocSegment rules[] = {{-400, 2100, 8400, 2100}};

    PrintRecorder recorder;
    DocPrinter printer;
    QVERIFY(printer.run([&] {
        printer.GetMargin(QStringLiteral("c31"));
        // setOrigin comes after GetMargin, and the origin it sets includes the offsets just looked
        // up, as the checks on OriginX and OriginY show.
        printer.setOrigin(1800, 790);
        printer.beginJob(QStringLiteral("offsets"));
        drawTexts(printer, items);
        drawSegments(printer, rules);
    }));
    QCOMPARE(printer.OriginX, qint32(1800 + shiftX));
    QCOMPARE(printer.OriginY, qint32(790 + shiftY));

    const QList<RecordedJob> jobs = recorder.jobs();
    QCOMPARE(jobs.size(), 1);
    QVERIFY(jobs[0].ended);
    const RecordedPage &page = jobs[0].pages.at(0);
    QCOMPARE(page.texts.size(), 3);
    // −150 + 1800 = 1650 and 2300 + 790 = 3090, each then moved by the offsets.
    QCOMPARE(page.texts[0].x, 1650 + shiftX);
    QCOMPARE(page.texts[0].y, 3090 + shiftY);
    // 11 characters of 460 twips: half width 2530 from 5952, whatever the left offset.
    QCOMPARE(page.texts[1].x, 3422.0);
    QCOMPARE(page.texts[1].y, 1840 + shiftY);
    // Centred on OriginX + 4000: two characters of 260 twips.
    QCOMPARE(page.texts[2].x, 5540 + shiftX);
    QCOMPARE(page.texts[2].y, 1290 + shiftY);
    QCOMPARE(page.segments.size(), 1);
    // −400 and 8400 become 1400 and 10200 from OriginX 1800, and 2100 becomes 2890 from OriginY
    // 790.
    QCOMPARE(page.segments[0].x1, 1400 + shiftX);
    QCOMPARE(page.segments[0].y1, 2890 + shiftY);
    QCOMPARE(page.segments[0].x2, 10200 + shiftX);
    QCOMPARE(page.segments[0].y2, 2890 + shiftY);
}

TV_REGISTER_TEST(MarginsTest)
#include "tst_margins.moc"
