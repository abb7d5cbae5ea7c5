/*
 * Checks the mediation-record text helpers: boxes written into one "$"-separated text and read
 * back, short or cut-off texts, person boxes proposed from party and casualty lists, the sex and
 * age rules, and the search for a "$" in boxes where it would break the layout.
 */
#include "common/testregistry.h"
#include "mediation/mediationrecord.h"

#include <QTest>

using namespace tv;

class MediationRecordTest : public QObject {
    Q_OBJECT
private slots:
    void readsWhatIsWritten()
    {
        MediationRecordBoxes boxes;
        // Each person box holds its own index, so a field read back into the wrong slot fails the
        // comparison below.
        for (int i = 0; i < kRecordPersonBoxes; ++i)
            boxes.persons[i] = QString::number(i);
        // An empty item 2 between filled fields checks that an empty field keeps its place.
        boxes.item2 = QString();
        boxes.item1 = QStringLiteral("同意赔偿");
        boxes.freeText = QStringLiteral("第一行\r\n含$的第二行");
        const QString text = writeMediationRecord(boxes);
        // The writer's 21 separators plus the one "$" inside the free text make 22; the free text
        // is the tail after the 21st, so it keeps its own "$" when read back.
        QCOMPARE(text.count(u'$'), 22);
        const MediationRecordBoxes back = readMediationRecord(text);
        QCOMPARE(back.persons, boxes.persons);
        QCOMPARE(back.item1, boxes.item1);
        QCOMPARE(back.item2, QString());
        QCOMPARE(back.freeText, boxes.freeText);
        QVERIFY(holdsPersons(text));
    }

    void shortTexts()
    {
        // Only a field with a "$" after it is taken: 张三 has one, 男 does not, so person box 1 stays
        // empty.
        const MediationRecordBoxes two = readMediationRecord(QStringLiteral("$张三$男"));
        QCOMPARE(two.persons.at(0), QStringLiteral("张三"));
        QCOMPARE(two.persons.at(1), QString());
        QCOMPARE(two.freeText, QString());
        // Twenty fields without the 21st "$": item 2 and the free text stay empty.
        const MediationRecordBoxes twenty = readMediationRecord(QString(18, u'$') + QStringLiteral("$项一$项二"));
        QCOMPARE(twenty.item1, QStringLiteral("项一"));
        QCOMPARE(twenty.item2, QString());
        QCOMPARE(twenty.freeText, QString());
        // All-empty boxes, text with no separator and empty text all count as holding no persons.
        QVERIFY(!holdsPersons(QString(21, u'$')));
        QVERIFY(!holdsPersons(QStringLiteral("张三")));
        QVERIFY(!holdsPersons(QString()));
    }

    void proposals_data()
    {
        QTest::addColumn<int>("parties");
        QTest::addColumn<int>("casualties");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("two parties, three casualties") << 2 << 3 << QStringList{"P1", "P2", "C1"};
        QTest::newRow("no party, three casualties") << 0 << 3 << QStringList{"C1", "C2", ""};
        QTest::newRow("four parties") << 4 << 2 << QStringList{"P1", "P2", "P3"};
        QTest::newRow("one party, one casualty") << 1 << 1 << QStringList{"P1", "C1", ""};
    }
    void proposals()
    {
        QFETCH(int, parties);
        QFETCH(int, casualties);
        QFETCH(QStringList, names);
        QVector<RecordPerson> p, c;
        for (int i = 1; i <= parties; ++i)
            p.append({QStringLiteral("P%1").arg(i), "男", "30岁", "地址", "ID"});
        for (int i = 1; i <= casualties; ++i)
            c.append({QStringLiteral("C%1").arg(i), "女", "", "住址", ""});
        const QStringList boxes = proposedPersons(p, c);
        // Each proposed person takes six boxes, so boxes 0, 6 and 12 hold the three names; the
        // rows show parties first, then casualties, and with no party only two of three casualties
        // proposed.
        QCOMPARE((QStringList{boxes.at(0), boxes.at(6), boxes.at(12)}), names);
        for (int k = 0; k < 3; ++k)
            QCOMPARE(boxes.at(6 * k + 5), QString());   // contact never proposed
    }

    void personRules()
    {
        // A null sex gives the same 男 as 1; an age of "0" or null gives an empty box rather than
        // "0岁".
        QCOMPARE(partySex(QVariant(0)), QStringLiteral("女"));
        QCOMPARE(partySex(QVariant(1)), QStringLiteral("男"));
        QCOMPARE(partySex(QVariant()), QStringLiteral("男"));
        QCOMPARE(recordAge(QVariant("35")), QStringLiteral("35岁"));
        QCOMPARE(recordAge(QVariant("0")), QString());
        QCOMPARE(recordAge(QVariant()), QString());
    }

    void separatorInListedFields()
    {
        MediationRecordBoxes boxes;
        boxes.freeText = QStringLiteral("$ 可以");
        // The free text may hold "$"; only a listed box is refused, reported by its caption:
        // "（2）单位、住址" for person box 9 and "2）" for item 2.
        QCOMPARE(recordBoxWithSeparator(boxes), QString());
        boxes.persons[9] = QStringLiteral("a$b");
        QCOMPARE(recordBoxWithSeparator(boxes), QStringLiteral("（2）单位、住址"));
        boxes.persons[9].clear();
        boxes.item2 = QStringLiteral("$");
        QCOMPARE(recordBoxWithSeparator(boxes), QStringLiteral("2）"));
    }
};

TV_REGISTER_TEST(MediationRecordTest)
#include "tst_mediationrecord.moc"
