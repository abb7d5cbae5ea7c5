/*
 * Drives composeCaseFacts, accidentTimeText and penaltySentence with party rows built from the
 * firstParty and secondParty fixtures, and checks the Chinese texts they return: facts, brief,
 * responsibility, penalties, loss, names and shares. Most tests build a CaseFactsInput through
 * example(), which fixes the accident time and place and installs causeName as the cause lookup.
 * They then change single cells with with() or a local apply lambda before composing. Data-driven
 * slots carry cell edits as QVariantMap keyed by the decimal cell number, and the test side turns
 * the keys back into ints. The class registers itself through TV_REGISTER_TEST, and the moc
 * include is needed because Q_OBJECT sits in this .cpp.
 */
#include "common/testregistry.h"
#include "determination/casefacts.h"
#include "determination/partyrows.h"

#include <QTest>

using namespace tv;
using namespace tvtest;

namespace {

// Cause lookup handed to the composer. Only codes 29, 30 and 31 have names. QMap::value returns an
// empty QString for any other code, and the rows for cause 77 expect no 因… phrase.
QString causeName(int code)
{
    // Static, so the map is built once on the first call and shared by every composition.
    static const QMap<int, QString> names{{29, QStringLiteral("疏忽大意")},
                                          {30, QStringLiteral("判断错误")},
                                          {31, QStringLiteral("措施不当")}};
    return names.value(code);
}

// Common input: 1 May 2004 at 14:30, a place already ending in 路段, one partyRow per map in the
// given order, and causeName as the lookup. Shares, loss and casualties keep their defaults, so
// tests that need them set them afterwards.
CaseFactsInput example(const QList<QMap<int, QString>> &rows)
{
    CaseFactsInput in;
    in.accidentTime = QDateTime(QDate(2004, 5, 1), QTime(14, 30));
    in.place = QStringLiteral("某公路10KM路段");
    for (const auto &r : rows)
        in.rows << partyRow(r);
    // Every expected 因… phrase in these tests depends on this lookup turning the row's cause code
    // into a name.
    in.causeName = causeName;
    return in;
}

// Returns a copy of row with each key of changes overwritten or added. The row is taken by value,
// so the fixture passed in is untouched. An empty value still replaces the cell, and that is how
// tests blank a plate or an injury.
QMap<int, QString> with(QMap<int, QString> row, const QMap<int, QString> &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row[it.key()] = it.value();
    return row;
}

} // namespace

// Qt Test cases for the case-facts composer. Each private slot is one test, and a slot named
// X_data supplies the rows for slot X.
class CaseFactsTest : public QObject {
    Q_OBJECT
private slots:
    // One fully filled party. The facts carry sex and birth date in brackets plus the cause. The
    // brief drops both the brackets and the cause.
    void onePartyExample()
    {
        const CaseFacts f = composeCaseFacts(example({firstParty()}));
        // composed is true here; noParties shows that it turns false when no row is given.
        QVERIFY(f.composed);
        QCOMPARE(f.facts, QStringLiteral("2004年5月1日14时30分，某运输公司驾驶员甲（男，生于1970年1月1日）驾驶的"
                                         "A12345小型客车由南向北行驶，在某公路10KM路段，因疏忽大意，发生交通事故，"
                                         "致使甲轻伤；A12345小型客车一般损坏。"));
        QCOMPARE(f.responsibility, QStringLiteral("甲负全部责任。"));
        QCOMPARE(f.penalties, QStringLiteral("根据《中华人民共和国道路交通安全法》第22条之规定，对甲处以罚款200元的处罚。"));
        QCOMPARE(f.loss, QStringLiteral("甲轻伤；A12345小型客车一般损坏"));
        // Each name is followed by two spaces, including the last one, as the two-party and
        // five-party checks also expect.
        QCOMPARE(f.names, QStringLiteral("甲  "));
        QCOMPARE(f.brief, QStringLiteral("2004年5月1日14时30分，某运输公司驾驶员甲驾驶的A12345小型客车由南向北行驶，"
                                         "在某公路10KM路段，发生交通事故，致使甲轻伤；A12345小型客车一般损坏。"));
    }

    // Two parties switch the texts to multi-party wording: 左右 after the time, a 与…发生相撞事故 clause
    // for the second party, and one responsibility clause per party.
    void twoPartyExample()
    {
        // Only the first party's pgZr is changed to 主要. The 次要 in the expected responsibility
        // comes from the secondParty fixture.
        CaseFactsInput in = example({with(firstParty(), {{pgZr, QStringLiteral("主要")}}), secondParty()});
        // Prefilled boxes show how the composer treats earlier content: loss is kept, while shares
        // is cleared because neither fixture gives a share.
        in.shares = QStringLiteral("旧比例");
        in.loss = QStringLiteral("已填损失");
        const CaseFacts f = composeCaseFacts(in);
        // The injuries of both parties are joined with a comma before the ；-separated vehicle
        // damage.
        QCOMPARE(f.facts, QStringLiteral("2004年5月1日14时30分左右，某运输公司驾驶员甲（男，生于1970年1月1日）驾驶的"
                                         "A12345小型客车由南向北行驶，在某公路10KM路段，因疏忽大意，"
                                         "与由东向西步行的某村乙（女）发生相撞事故，致使甲轻伤，乙重伤；"
                                         "A12345小型客车一般损坏。"));
        QCOMPARE(f.responsibility, QStringLiteral("甲负主要责任，乙负次要责任。"));
        QCOMPARE(f.penalties, QStringLiteral("根据《中华人民共和国道路交通安全法》第22条之规定，对甲处以罚款200元的处罚。"));
        QCOMPARE(f.names, QStringLiteral("甲  乙  "));
        QCOMPARE(f.loss, QStringLiteral("已填损失"));   // a filled loss box is left alone
        QCOMPARE(f.shares, QString());                 // no shares given: emptied
        QCOMPARE(f.brief, QStringLiteral("2004年5月1日14时30分左右，某运输公司驾驶员甲驾驶的A12345小型客车由南向北行驶，"
                                         "在某公路10KM路段，与由东向西步行的某村乙发生相撞事故，致使甲轻伤，乙重伤；"
                                         "A12345小型客车一般损坏。"));
    }

    // Columns: the accident time and the expected opening text in single-party mode and in
    // multi-party mode.
    void timeText_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("single");
        QTest::addColumn<QString>("multi");
        const QDate d(2004, 5, 1);
        // At hour 0 only the date is printed in both modes, so the 30 minutes are lost as well.
        QTest::newRow("00:30") << QDateTime(d, QTime(0, 30)) << QStringLiteral("2004年5月1日，")
                               << QStringLiteral("2004年5月1日，");
        // Hour and minute are not zero-padded (8时5分), and multi mode appends 左右.
        QTest::newRow("08:05") << QDateTime(d, QTime(8, 5)) << QStringLiteral("2004年5月1日8时5分，")
                               << QStringLiteral("2004年5月1日8时5分左右，");
        // A whole hour keeps 0分 in single mode, but multi mode drops the zero minute: 14时左右.
        QTest::newRow("14:00") << QDateTime(d, QTime(14, 0)) << QStringLiteral("2004年5月1日14时0分，")
                               << QStringLiteral("2004年5月1日14时左右，");
        // No time gives a form of blanks to fill by hand, and it is the same in both modes.
        QTest::newRow("null") << QDateTime() << QStringLiteral("    年   月   日   时   分，")
                              << QStringLiteral("    年   月   日   时   分，");
    }
    void timeText()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, single);
        QFETCH(QString, multi);
        // accidentTimeText takes an optional, so an invalid QDateTime is mapped to nullopt.
        // std::optional(time) deduces optional<QDateTime>.
        const std::optional<QDateTime> t = time.isValid() ? std::optional(time) : std::nullopt;
        QCOMPARE(accidentTimeText(t, false), single);
        QCOMPARE(accidentTimeText(t, true), multi);
        // The composer starts the facts with it.
        CaseFactsInput in = example({firstParty()});
        in.accidentTime = t;
        // With a single row the facts open with the single-mode text, including for the null time.
        QVERIFY(composeCaseFacts(in).facts.startsWith(single));
    }

    // Pieces of the facts sentence by the first and second party's data.
    void factsPhrases_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QVariantMap>("first");
        QTest::addColumn<QVariantMap>("second");   // empty: one party
        QTest::addColumn<QString>("expected");
        // The QTest columns hold QVariantMap, whose keys are strings, so cell numbers go in as
        // decimal text.
        auto cells = [](const QMap<int, QString> &m) {
            QVariantMap v;
            for (auto it = m.begin(); it != m.end(); ++it)
                v.insert(QString::number(it.key()), it.value());
            return v;
        };
        // A place lacking 路段 has it appended: 某公路 becomes 在某公路路段.
        QTest::newRow("place without 路段") << QStringLiteral("某公路") << QVariantMap() << QVariantMap()
                                          << QStringLiteral("在某公路路段，因疏忽大意，");
        // An empty place keeps example()'s place. Code 30 is widened with 遇有情况 in front of its
        // name.
        QTest::newRow("cause 判断错误") << QString() << cells({{pgZyyyy, QStringLiteral("30")}}) << QVariantMap()
                                    << QStringLiteral("路段，因遇有情况判断错误，发生交通事故");
        // Codes 0, 100 and 77 all leave the cause phrase out. The text runs straight from 路段 to
        // 发生交通事故.
        QTest::newRow("cause 0") << QString() << cells({{pgZyyyy, QStringLiteral("0")}}) << QVariantMap()
                                 << QStringLiteral("路段，发生交通事故，致使");
        QTest::newRow("cause 100") << QString() << cells({{pgZyyyy, QStringLiteral("100")}}) << QVariantMap()
                                   << QStringLiteral("路段，发生交通事故，致使");
        QTest::newRow("unknown cause") << QString() << cells({{pgZyyyy, QStringLiteral("77")}}) << QVariantMap()
                                       << QStringLiteral("路段，发生交通事故，致使");
        // With both plate and vehicle cells emptied, the vehicle is written as 无牌证车辆.
        QTest::newRow("no plate, no vehicle")
            << QString() << cells({{pgCphm, QString()}, {pgJtgj, QString()}}) << QVariantMap()
            << QStringLiteral("驾驶的无牌证车辆由南向北行驶，");
        // Origin and destination add 从甲村开往乙村 after the direction of travel.
        QTest::newRow("route of the first party")
            << QString() << cells({{pgCfd, QStringLiteral("甲村")}, {pgMdd, QStringLiteral("乙村")}}) << QVariantMap()
            << QStringLiteral("A12345小型客车由南向北从甲村开往乙村，在");
        // An empty first map keeps the first fixture unchanged. The second party on foot gets
        // 从…前往… before its direction.
        QTest::newRow("second on foot with route")
            << QString() << QVariantMap()
            << cells({{pgCfd, QStringLiteral("甲村")}, {pgMdd, QStringLiteral("乙村")}})
            << QStringLiteral("与从甲村前往乙村由东向西步行的某村乙（女）发生相撞事故");
        // 乘车人 in pgJtgj turns the second party into a rider: 行驶，乘车的.
        QTest::newRow("second riding")
            << QString() << QVariantMap() << cells({{pgJtgj, QStringLiteral("乘车人")}})
            << QStringLiteral("与由东向西行驶，乘车的某村乙（女）发生");
        // A vehicle in pgJtgj, together with pgJcrlx 2, phrases the second party as a driver. An
        // empty pgXsfx drops the direction but keeps the route. The expected text shows the
        // vehicle as 无牌证.
        QTest::newRow("second driving, route without direction")
            << QString() << QVariantMap()
            << cells({{pgJtgj, QStringLiteral("货车")}, {pgCfd, QStringLiteral("甲村")},
                      {pgMdd, QStringLiteral("乙村")}, {pgXsfx, QString()}, {pgJcrlx, QStringLiteral("2")}})
            << QStringLiteral("与从甲村开往乙村由某村驾驶员乙（女）驾驶的无牌证货车发生相撞事故");
    }
    void factsPhrases()
    {
        QFETCH(QString, place);
        QFETCH(QVariantMap, first);
        QFETCH(QVariantMap, second);
        QFETCH(QString, expected);
        // Same merge as with(), but the keys come from the QVariantMap and are converted back with
        // toInt.
        auto apply = [](QMap<int, QString> row, const QVariantMap &changes) {
            for (auto it = changes.begin(); it != changes.end(); ++it)
                row[it.key().toInt()] = it.value().toString();
            return row;
        };
        QList<QMap<int, QString>> rows{apply(firstParty(), first)};
        // An empty second map means a one-party case. Otherwise the second row starts from
        // secondParty.
        if (!second.isEmpty())
            rows << apply(secondParty(), second);
        CaseFactsInput in = example(rows);
        if (!place.isEmpty())
            in.place = place;
        const QString facts = composeCaseFacts(in).facts;
        // The check is contains, not equality, because each row tests one phrase. The whole facts
        // text is printed on failure.
        QVERIFY2(facts.contains(expected), qPrintable(facts));
    }

    // Columns: the multi flag passed to penaltySentence, the cells set on a row named 甲, and a
    // fragment of the expected sentence, or empty when the sentence itself must be empty.
    void penalties_data()
    {
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QVariantMap>("cells");
        QTest::addColumn<QString>("expected");
        auto cells = [](const QMap<int, QString> &m) {
            QVariantMap v;
            for (auto it = m.begin(); it != m.end(); ++it)
                v.insert(QString::number(it.key()), it.value());
            return v;
        };
        const QString law = QStringLiteral("中华人民共和国道路交通安全法");
        // Two violations under the same law, articles 22 and 38, with penalty texts a and b.
        const auto two = [&](const QString &a, const QString &b) {
            return cells({{pgTf, law}, {pgD1, QStringLiteral("22")}, {pgThly, a}, {pgTf2, law},
                          {pgD12, QStringLiteral("38")}, {pgThly2, b}});
        };
        // In multi mode two fines are summed and 合并 is added: 200 + 100 gives 罚款300元.
        QTest::newRow("merged fines") << true << two(QStringLiteral("罚款200元"), QStringLiteral("罚款100元"))
                                      << QStringLiteral("根据《中华人民共和国道路交通安全法》第22条、第38条之规定，"
                                                        "对甲合并处以罚款300元的处罚；");
        // Written forms may differ: 200元罚款 plus 罚款50元 gives 250, written in the first text's 元罚款
        // form.
        QTest::newRow("fine after the amount")
            << true << two(QStringLiteral("200元罚款"), QStringLiteral("罚款50元，暂扣驾驶证1个月"))
            << QStringLiteral("对甲合并处以250元罚款的处罚；");
        // A bare 200元 still counts as a fine, and decimals are kept: 200 + 50.5 = 250.5.
        QTest::newRow("amount without 罚款 counts")
            << true << two(QStringLiteral("200元"), QStringLiteral("罚款50.5元"))
            << QStringLiteral("对甲合并处以250.5元的处罚；");
        // Space-grouped and full-width digits, comma and point are read: 2 000 + １，０００．５ = 3000.5,
        // and the result is written in half-width digits.
        QTest::newRow("grouped fines")
            << true << two(QStringLiteral("罚款2 000元"), QStringLiteral("处１，０００．５元罚款"))
            << QStringLiteral("对甲合并处以罚款3000.5元的处罚；");
        // A warning is not added to a fine. The two are joined with 和, and there is no 合并.
        QTest::newRow("fine and warning") << true << two(QStringLiteral("罚款200元"), QStringLiteral("警告"))
                                          << QStringLiteral("对甲处以罚款200元和警告的处罚；");
        // With multi false, fines are not summed: both texts are listed with 和.
        QTest::newRow("single mode lists both")
            << false << two(QStringLiteral("罚款200元"), QStringLiteral("罚款100元"))
            << QStringLiteral("对甲处以罚款200元和罚款100元的处罚；");
        // Articles of the same law are separated by 、 and the two laws by 和. The second law's name
        // is bracketed as 《条例》. Clause and item cells add 第n款 and 第n项 only where they are set.
        QTest::newRow("clause, item and further articles")
            << true
            << cells({{pgTf, law}, {pgD1, QStringLiteral("22")}, {pgD2, QStringLiteral("2")},
                      {pgD3, QStringLiteral("1")}, {pgD13, QStringLiteral("38")}, {pgD23, QStringLiteral("2")},
                      {pgTf2, QStringLiteral("条例")}, {pgD12, QStringLiteral("9")}, {pgD32, QStringLiteral("4")},
                      {pgD14, QStringLiteral("11")}, {pgD24, QStringLiteral("1")}, {pgThly, QStringLiteral("警告")}})
            << QStringLiteral("根据《中华人民共和国道路交通安全法》第22条第2款第1项、第38条第2款和《条例》第9条第4项"
                              "、第11条第1款之规定，对甲处以警告的处罚；");
        // A second-law article equal to the first law's further article is still written, so 第38条
        // appears twice.
        QTest::newRow("second article equal to the further one is written")
            << true
            << cells({{pgTf, law}, {pgD1, QStringLiteral("22")}, {pgD13, QStringLiteral("38")}, {pgTf2, law},
                      {pgD12, QStringLiteral("38")}, {pgD22, QStringLiteral("2")}, {pgThly, QStringLiteral("警告")}})
            << QStringLiteral("第22条、第38条、第38条第2款之规定");
        // With pgTf empty, the sentence is empty even though a second violation is filled.
        QTest::newRow("second violation only") << true
                                               << cells({{pgTf, QString()}, {pgTf2, law}, {pgD12, QStringLiteral("38")}})
                                               << QString();
    }
    // Every case starts from a row holding only the name 甲 and the cells of the data row.
    void penalties()
    {
        QFETCH(bool, multi);
        QFETCH(QVariantMap, cells);
        QFETCH(QString, expected);
        QMap<int, QString> m{{pgXm, QStringLiteral("甲")}};
        for (auto it = cells.begin(); it != cells.end(); ++it)
            m[it.key().toInt()] = it.value().toString();
        const QString sentence = penaltySentence(partyRow(m), multi);
        // An empty expected value means the whole sentence must be empty, not only that some
        // fragment matches.
        if (expected.isEmpty())
            QCOMPARE(sentence, QString());
        else
            QVERIFY2(sentence.contains(expected), qPrintable(sentence));
    }

    // Columns: one pgCdbl value per party, the shares box before composing, and the expected box
    // after.
    void shares_data()
    {
        QTest::addColumn<QStringList>("shares");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("expected");
        // Names and numbers are each joined with ：, as 甲：乙=70：30.
        QTest::newRow("70 and 30") << QStringList{QStringLiteral("70"), QStringLiteral("30")} << QString()
                                   << QStringLiteral("甲：乙=70：30");
        // 全部 for one party and 0 for the other collapse into 甲全部承担.
        QTest::newRow("all and 0") << QStringList{QStringLiteral("全部"), QStringLiteral("0")} << QString()
                                   << QStringLiteral("甲全部承担");
        // Only the first three parties enter the share text, so 丁's 40 is dropped.
        QTest::newRow("fourth party left out")
            << QStringList{QStringLiteral("30"), QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("40")}
            << QString() << QStringLiteral("甲：乙：丙=30：20：10");
        // With no share given, an earlier whole-share text is kept. Compare twoPartyExample, where
        // the text 旧比例 was cleared.
        QTest::newRow("none given keeps an earlier whole share")
            << QStringList{QString(), QString()} << QStringLiteral("丁全部承担") << QStringLiteral("丁全部承担");
    }
    void shares()
    {
        QFETCH(QStringList, shares);
        QFETCH(QString, before);
        QFETCH(QString, expected);
        const QStringList names{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁")};
        QList<QMap<int, QString>> rows;
        // These rows carry only a name and a share, not the fixture cells.
        for (int i = 0; i < shares.size(); ++i)
            rows << QMap<int, QString>{{pgXm, names.at(i)}, {pgCdbl, shares.at(i)}};
        CaseFactsInput in = example(rows);
        in.shares = before;
        QCOMPARE(composeCaseFacts(in).shares, expected);
        // One party never touches the box.
        in.rows = {in.rows.first()};
        QCOMPARE(composeCaseFacts(in).shares, before);
    }

    // Columns: the first party's injury and vehicle damage, whether extra casualties are added,
    // and the expected end of the facts.
    void casualtiesAndDamage_data()
    {
        QTest::addColumn<QString>("injury");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("casualty");
        QTest::addColumn<QString>("ending");
        // 无损坏 adds no damage clause. Of the casualties, only 丙 is named.
        QTest::newRow("injury and casualty") << QStringLiteral("轻伤") << QStringLiteral("无损坏") << true
                                             << QStringLiteral("致使甲轻伤，丙死亡。");
        // The first party's 无伤 keeps him out of the 致使 list, and the damage follows after ；.
        QTest::newRow("damage and casualty") << QStringLiteral("无伤") << QStringLiteral("一般损坏") << true
                                             << QStringLiteral("致使丙死亡；A12345小型客车一般损坏。");
        // With no injury, damage or casualties, the sentence ends right after 发生交通事故.
        QTest::newRow("nothing") << QString() << QString() << false << QStringLiteral("路段，因疏忽大意，发生交通事故。");
    }
    void casualtiesAndDamage()
    {
        QFETCH(QString, injury);
        QFETCH(QString, damage);
        QFETCH(bool, casualty);
        QFETCH(QString, ending);
        CaseFactsInput in = example({with(firstParty(), {{pgSwqk, injury}, {pgClshcd, damage}})});
        // Two spaces count as a blank loss box. The check at the end expects it replaced by text
        // without spaces.
        in.loss = QStringLiteral("  ");
        // 丁 with 无伤, 戊 with no injury and 己 with an empty one are all left out. 丙 is printed with
        // the third field 死亡 rather than 重伤.
        if (casualty)
            in.casualties = {{QStringLiteral("丁"), QStringLiteral("无伤"), QString()},
                             {QStringLiteral("戊"), std::nullopt, QString()},
                             {QStringLiteral("己"), QString(), QString()},
                             {QStringLiteral("丙"), QStringLiteral("重伤"), QStringLiteral("死亡")}};
        const CaseFacts f = composeCaseFacts(in);
        QVERIFY2(f.facts.endsWith(ending), qPrintable(f.facts));
        QVERIFY(!f.loss.contains(u' '));   // a blank loss box is replaced
    }

    // An empty plate writes the vehicle as 无牌照, which differs from the 无牌证 used for a driver's
    // vehicle in the facts. The empty injury leaves damage as the only consequence.
    void damageWithoutPlate()
    {
        const CaseFacts f = composeCaseFacts(
            example({with(firstParty(), {{pgCphm, QString()}, {pgSwqk, QString()}})}));
        QVERIFY2(f.facts.endsWith(QStringLiteral("致使无牌照小型客车一般损坏。")), qPrintable(f.facts));
    }

    // Five parties, all injured and with equal responsibility. The composer uses only the first
    // four for names, facts and responsibility.
    void fifthPartyIsLeftOut()
    {
        QList<QMap<int, QString>> rows;
        for (const QString &n : {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"),
                                 QStringLiteral("丁"), QStringLiteral("戊")})
            rows << QMap<int, QString>{{pgXm, n}, {pgSwqk, QStringLiteral("轻伤")}, {pgZr, QStringLiteral("同等")}};
        const CaseFacts f = composeCaseFacts(example(rows));
        QCOMPARE(f.names, QStringLiteral("甲  乙  丙  丁  "));
        QVERIFY(!f.facts.contains(QStringLiteral("戊")));
        QVERIFY(!f.responsibility.contains(QStringLiteral("戊")));
    }

    // Columns: the first party's unit text, its sex, and a fragment of the expected brief.
    void briefFacts_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("expected");
        // A unit that starts with 因 is not mistaken for the cause phrase and stays whole.
        QTest::newRow("因 in the unit stays") << QStringLiteral("因达公司") << QStringLiteral("男")
                                             << QStringLiteral("因达公司驾驶员甲驾驶的A12345小型客车由南向北行驶，在某公路10KM路段，发生交通事故");
        // A full-width open bracket in the unit cuts the brief there. With sex empty, this text
        // must be the whole brief.
        QTest::newRow("open bracket cuts") << QStringLiteral("某（公司") << QString()
                                           << QStringLiteral("2004年5月1日14时30分，某");
    }
    void briefFacts()
    {
        QFETCH(QString, unit);
        QFETCH(QString, sex);
        QFETCH(QString, expected);
        // The birth date is blanked in every row, so only the unit and sex can add brackets.
        CaseFactsInput in = example({with(firstParty(), {{pgDwdz, unit}, {pgXb1, sex}, {pgCsrq, QString()}})});
        const QString brief = composeCaseFacts(in).brief;
        // Whatever the unit, the brief never carries the cause phrase.
        QVERIFY2(brief.contains(expected) && !brief.contains(QStringLiteral("疏忽")), qPrintable(brief));
        if (sex.isEmpty())
            QCOMPARE(brief, expected);
    }

    // A default input with no rows: nothing is composed, names stay empty, and shares and loss
    // pass through unchanged.
    void noParties()
    {
        CaseFactsInput in;
        in.shares = QStringLiteral("甲：乙=70：30");
        in.loss = QStringLiteral("损失");
        const CaseFacts f = composeCaseFacts(in);
        QVERIFY(!f.composed);
        QCOMPARE(f.names, QString());
        QCOMPARE(f.shares, in.shares);
        QCOMPARE(f.loss, in.loss);
    }
};

TV_REGISTER_TEST(CaseFactsTest)
#include "tst_casefacts.moc"
