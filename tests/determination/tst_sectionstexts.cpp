/*
 * Tests that splitCaseSections divides stored text at its first two "**" into facts,
 * responsibility and opinion, and that joinCaseSections with sectionsStorable gives text that
 * splits back unchanged. composeGeneralDetermination is checked against whole responsibility
 * paragraphs built from parties and a fixed table of cause rows, and simpleDeterminationHead
 * against the agreement head chosen by party count. Both classes are registered with
 * TV_REGISTER_TEST.
 */
#include "common/testregistry.h"
#include "determination/casesections.h"
#include "determination/determinationtext.h"

#include <QTest>

using namespace tv;

class CaseSectionsTest : public QObject {
    Q_OBJECT
private slots:
    void split_data()
    {
        QTest::addColumn<QString>("bzs1");
        QTest::addColumn<QStringList>("sections");
        QTest::newRow("three") << QStringLiteral("A**B**C") << QStringList{"A", "B", "C"};
        QTest::newRow("only the middle") << QStringLiteral("**B**") << QStringList{"", "B", ""};
        QTest::newRow("only the first") << QStringLiteral("A****") << QStringList{"A", "", ""};
        QTest::newRow("one character") << QStringLiteral("A**B**C") << QStringList{"A", "B", "C"};
        // After the second separator the rest is kept whole, so "C**D" stays one opinion.
        QTest::newRow("rest keeps separators") << QStringLiteral("A**B**C**D") << QStringList{"A", "B", "C**D"};
        QTest::newRow("separators alone") << QStringLiteral("****") << QStringList{"", "", ""};
        QTest::newRow("empty third") << QStringLiteral("X**Y**") << QStringList{"X", "Y", ""};
        // A null string still yields three empty sections.
        QTest::newRow("empty") << QString() << QStringList{"", "", ""};
        QTest::newRow("no separator") << QStringLiteral("事实") << QStringList{"事实", "", ""};
        QTest::newRow("one separator") << QStringLiteral("事实**责任") << QStringList{"事实", "责任", ""};
    }
    void split()
    {
        QFETCH(QString, bzs1);
        QFETCH(QStringList, sections);
        const CaseSections s = splitCaseSections(bzs1);
        QCOMPARE((QStringList{s.facts, s.responsibility, s.opinion}), sections);
    }

    void joinKeepsBlanksAndLines()
    {
        const CaseSections s{QStringLiteral("  事实\r\n第二行 "), QString(), QStringLiteral(" $意见'\"")};
        const QString joined = joinCaseSections(s);
        // The empty responsibility leaves the two separators side by side, and blanks, CRLF and
        // quotes pass through untouched.
        QCOMPARE(joined, QStringLiteral("  事实\r\n第二行 **** $意见'\""));
        QVERIFY(sectionsStorable(s));
        const CaseSections back = splitCaseSections(joined);
        QCOMPARE(back.facts, s.facts);
        QCOMPARE(back.opinion, s.opinion);
    }

    void separatorInASectionIsRefused_data()
    {
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<bool>("storable");
        QTest::newRow("** in facts") << QStringList{"A**", "B", "C"} << false;
        QTest::newRow("** in opinion") << QStringList{"A", "B", "C**D"} << false;
        // "A*" is refused because the join gives "A***B**C", whose first "**" falls right after A
        // and leaves "*B" as responsibility; leading stars, as in "*B" below, split back intact.
        QTest::newRow("facts ending in *") << QStringList{"A*", "B", "C"} << false;
        QTest::newRow("single stars inside") << QStringList{"A*B", "*B", "*C*"} << true;
    }
    void separatorInASectionIsRefused()
    {
        QFETCH(QStringList, sections);
        QFETCH(bool, storable);
        QCOMPARE(sectionsStorable({sections[0], sections[1], sections[2]}), storable);
    }
};

class DeterminationTextTest : public QObject {
    Q_OBJECT
    static DeterminationParty party(const QString &name, const QVariant &zr, const QVariant &cause,
                                    const QVariant &driver, const QVariant &mode)
    {
        return {name, zr, cause, driver, mode};
    }
    static QList<CauseRow> causes()
    {
        // Each row is code, cause text, article, clause, item; a null item prints as 第 项 (row 13),
        // an empty clause and item as 第款第  项 (row 5).
        return {{QStringLiteral("13"), QStringLiteral("超速行驶"), QStringLiteral("42"), QStringLiteral("1"),
                 QVariant()},
                {QStringLiteral("31"), QStringLiteral("措施不当"), QStringLiteral("22"), QVariant(),
                 QStringLiteral("3")},
                {QStringLiteral("5"), QStringLiteral("爆胎"), QStringLiteral("21"), QString(), QString()}};
    }

private slots:
    void general_data()
    {
        QTest::addColumn<QList<DeterminationParty>>("parties");
        QTest::addColumn<QString>("text");
        const QString law = QStringLiteral("其行为违反了《中华人民共和国道路交通安全法》");
        // Driver 1 prints 驾驶员 and 3 非驾驶员; mode 11 gives 驾驶车辆， before the cause and the other modes
        // here 骑车因; main responsibility adds 是造成本事故的主要原因, minor adds nothing.
        QTest::newRow("main and minor")
            << QList<DeterminationParty>{party("甲", "主要", 13, 1, 11), party("乙", "次要", 31, 3, 91)}
            << QStringLiteral("驾驶员甲驾驶车辆，超速行驶，") + law
                   + QStringLiteral("第42条第1款第 项之规定，是造成本事故的主要原因，应负该事故的主要责任。"
                                    "非驾驶员乙骑车因遇有情况采取措施不当，")
                   + law + QStringLiteral("第22条第 款第3项之规定，应负该事故的次要责任。");
        // Cause 77 has no row, so its code stands in place of the cause text and the article,
        // clause and item are blank; 全部 names it the 直接原因.
        QTest::newRow("full, cause without a row")
            << QList<DeterminationParty>{party("甲", "全部", 77, 2, 85)}
            << QStringLiteral("驾驶员甲骑车因77") + law
                   + QStringLiteral("第  条第款第  项之规定，是造成本事故的直接原因，应负该事故的全部责任。");
        // Both 同等 parties share one closing sentence naming them with 、, 无 gets its own sentence,
        // and 丁 with a null zr is left out.
        QTest::newRow("equal and none")
            << QList<DeterminationParty>{party("甲", "同等", 5, 1, 11), party("乙", "同等", 5, 1, 92),
                                         party("丙", "无", 5, 3, 91), party("丁", QVariant(), 5, 1, 11)}
            << QStringLiteral("驾驶员甲驾驶车辆，爆胎") + law + QStringLiteral("第21条第款第  项之规定，")
                   + QStringLiteral("驾驶员乙骑车因爆胎") + law + QStringLiteral("第21条第款第  项之规定，")
                   + QStringLiteral("双方的违章行为与事故的发生均有因果关系，且作用基本相当，甲、乙均应负该事故的同等责任。"
                                    "非驾驶员丙对该事故无任何责任。");
        // A lone 同等 party still gets the 双方 sentence, and a null driver drops the 驾驶员 prefix.
        QTest::newRow("single equal party") << QList<DeterminationParty>{party("甲", "同等", 5, QVariant(), 89)}
                                            << QStringLiteral("甲骑车因爆胎") + law
                                                   + QStringLiteral("第21条第款第  项之规定，双方的违章行为与事故的发生均有因果关系，"
                                                                    "且作用基本相当，甲均应负该事故的同等责任。");
        // When no party has a responsibility the result is an empty string.
        QTest::newRow("no responsibility given")
            << QList<DeterminationParty>{party("甲", QString(), 5, 1, 11), party("乙", QVariant(), 5, 1, 11)}
            << QString();
    }
    void general()
    {
        QFETCH(QList<DeterminationParty>, parties);
        QFETCH(QString, text);
        QCOMPARE(composeGeneralDetermination(parties, causes()), text);
    }

    void simpleHead_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("head");
        // One party gets the section, CRLF, then 经协商; two get 经双方, while zero or three get 经各方; an
        // empty section adds no leading line.
        QTest::newRow("one") << QStringLiteral("甲负全部责任。") << 1
                             << QStringLiteral("甲负全部责任。\r\n经协商达成如下协议：\r\n");
        QTest::newRow("two") << QString() << 2 << QStringLiteral("经双方协商达成如下协议：\r\n");
        QTest::newRow("never set") << QString() << 0 << QStringLiteral("经各方协商达成如下协议：\r\n");
        QTest::newRow("three") << QStringLiteral("X") << 3 << QStringLiteral("X\r\n经各方协商达成如下协议：\r\n");
    }
    void simpleHead()
    {
        QFETCH(QString, section);
        QFETCH(int, count);
        QFETCH(QString, head);
        QCOMPARE(simpleDeterminationHead(section, count), head);
    }
};

TV_REGISTER_TEST(CaseSectionsTest)
TV_REGISTER_TEST(DeterminationTextTest)
#include "tst_sectionstexts.moc"
