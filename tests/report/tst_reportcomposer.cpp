// The report composer as tables of rows: the pieces of a party's and a
// casualty's line and when each is left out, the damage, death and injury
// lists with their hospitals, the numbering, the sentence ends; the title,
// the introduction's time forms, place rule and officers; the sections.
#include "common/testregistry.h"
#include "report/reportcomposer.h"

#include <QTest>

using namespace tv;

namespace {

// kTypes holds one vehicle type, code "11". The rows below look the type up by the jtfs value. A
// driver with jtfs 11 gets 小型轿车 after the plate, and jtfs 33 finds no entry.
const QHash<QString, QString> kTypes{{QStringLiteral("11"), QStringLiteral("小型轿车")}};

// Starts every party with a name and jtfs 91, which the pedestrian row prints as 步行. Each pair in
// cols is inserted after these defaults, so a column given there replaces its default: {"jtfs",
// 92} makes a passenger, and {"xm", kNull} blanks the name.
ReportRow party(const QString &name, std::initializer_list<std::pair<const char *, QVariant>> cols = {})
{
    ReportRow r{{QStringLiteral("xm"), name}, {QStringLiteral("jtfs"), 91}};
    for (const auto &[k, v] : cols)
        r.insert(QString::fromLatin1(k), v);
    return r;
}

// Fixes the type table and the county 某县 so that each case varies only its rows. 某县 comes back in
// the damage sentence's opening 经某县物价局价格认证中心鉴定.
ReportTexts compose(const QList<ReportRow> &parties, const QList<ReportRow> &casualties = {})
{
    return composeReportTexts(parties, casualties, kTypes, QStringLiteral("某县"));
}

// A null QVariant of type QString, which is not the same as an empty QString. A null csrq is left
// out of the line, while an empty csrq still prints a bare 生于.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));

} // namespace

class ReportComposerTest : public QObject {
    Q_OBJECT
private slots:
    // Each row is one party and its whole line: four spaces, 1、, then pieces joined by full-width
    // commas. An injury or death clause follows after ；, and the line ends in 。 because the party
    // is last.
    void partyLine_data()
    {
        QTest::addColumn<ReportRow>("row");
        QTest::addColumn<QString>("line");
        // The default jtfs 91 gives 交通方式：步行. Nothing else is set, so no identity pieces appear.
        QTest::newRow("pedestrian") << party(QStringLiteral("张三"))
                                    << QStringLiteral("    1、当事人：张三，交通方式：步行。");
        QTest::newRow("passenger") << party(QStringLiteral("张三"), {{"jtfs", 92}})
                                   << QStringLiteral("    1、当事人：张三，交通方式：乘车人。");
        // A type found in kTypes follows the plate with no separator: 苏A12345 then 小型轿车.
        QTest::newRow("driver with plate and known type")
            << party(QStringLiteral("李四"), {{"jtfs", 11}, {"cphm", QStringLiteral("苏A12345")}})
            << QStringLiteral("    1、当事人：李四，驾驶苏A12345小型轿车。");
        // An empty plate together with a type code that kTypes lacks collapses to 驾驶无牌证车辆. A null
        // jtfs in the next row gives the same text.
        QTest::newRow("no plate, unknown type")
            << party(QStringLiteral("李四"), {{"jtfs", 33}, {"cphm", QString()}})
            << QStringLiteral("    1、当事人：李四，驾驶无牌证车辆。");
        QTest::newRow("no travel mode") << party(QStringLiteral("李四"), {{"jtfs", kNull}})
                                        << QStringLiteral("    1、当事人：李四，驾驶无牌证车辆。");
        // Fixes the order of the identity pieces. Sex 1 prints as 男, birth follows 生于, and
        // nationality gets 族. Education and address get their labels, and the licence class is
        // wrapped as 持…证. The id and file numbers come last, before the travel mode.
        QTest::newRow("every identity piece")
            << party(QStringLiteral("王五"),
                     {{"xb", 1}, {"csrq", QStringLiteral("1970-1-2")}, {"mz", QStringLiteral("汉")},
                      {"wh", QStringLiteral("高中")}, {"dwdz", QStringLiteral("城关镇")},
                      {"zl", QStringLiteral("C1")}, {"sfzh", QStringLiteral("320")},
                      {"dah", QStringLiteral("99")}})
            << QStringLiteral("    1、当事人：王五，男，生于1970-1-2，汉族，文化程度：高中，住址：城关镇，持C1证，证号：320，档案号：99，交通方式：步行。");
        // The shipped pick list holds the whole word: no second 族.
        QTest::newRow("nationality with 族") << party(QStringLiteral("王五"), {{"mz", QStringLiteral("汉族")}})
                                             << QStringLiteral("    1、当事人：王五，汉族，交通方式：步行。");
        // A name of several characters that already ends in 族, as 蒙古族 does, is printed once,
        // without a second 族.
        QTest::newRow("nationality 蒙古族") << party(QStringLiteral("王五"), {{"mz", QStringLiteral("蒙古族")}})
                                            << QStringLiteral("    1、当事人：王五，蒙古族，交通方式：步行。");
        // Sex 0 prints 女. The empty but non-null birth still prints 生于. sfzh and dah are dropped
        // here, where no zl licence class is given, though the full row above prints them. The
        // empty mz adds nothing.
        QTest::newRow("sex 0, birth empty, id without licence")
            << party(QStringLiteral("王五"), {{"xb", 0}, {"csrq", QString()}, {"sfzh", QStringLiteral("320")},
                                              {"dah", QStringLiteral("99")}, {"mz", QString()}})
            << QStringLiteral("    1、当事人：王五，女，生于，交通方式：步行。");
        // Unlike the empty birth above, a null csrq drops the whole 生于 piece.
        QTest::newRow("birth null left out") << party(QStringLiteral("王五"), {{"csrq", kNull}})
                                             << QStringLiteral("    1、当事人：王五，交通方式：步行。");
        // shcd 1 appends ；现已死亡 after the travel mode, and shcd 5 in the next row appends ；现人已失踪.
        QTest::newRow("dead") << party(QStringLiteral("赵六"), {{"shcd", 1}})
                              << QStringLiteral("    1、当事人：赵六，交通方式：步行；现已死亡。");
        QTest::newRow("missing") << party(QStringLiteral("赵六"), {{"shcd", 5}})
                                 << QStringLiteral("    1、当事人：赵六，交通方式：步行；现人已失踪。");
        // Without zddw the hospital falls back to the word 医院. Without ssqk the degree name 重伤
        // stands where the diagnosis text would go.
        QTest::newRow("serious, no hospital, no description")
            << party(QStringLiteral("赵六"), {{"shcd", 2}})
            << QStringLiteral("    1、当事人：赵六，交通方式：步行；经医院疾病诊断为：重伤。");
        // zddw takes the place of 医院, and ssqk takes the place of the degree name.
        QTest::newRow("slight with hospital and description")
            << party(QStringLiteral("赵六"), {{"shcd", 3}, {"zddw", QStringLiteral("县医院")},
                                              {"ssqk", QStringLiteral("左腿骨折")}})
            << QStringLiteral("    1、当事人：赵六，交通方式：步行；经县医院疾病诊断为：左腿骨折。");
        // The description's own 。 serves as the line's end, so no second one is added.
        QTest::newRow("description ending in 。 keeps it")
            << party(QStringLiteral("赵六"), {{"shcd", 3}, {"ssqk", QStringLiteral("擦伤。")}})
            << QStringLiteral("    1、当事人：赵六，交通方式：步行；经医院疾病诊断为：擦伤。");
        // shcd 4 matches none of the degrees above, so the line ends right after the travel mode.
        QTest::newRow("other degree adds nothing") << party(QStringLiteral("赵六"), {{"shcd", 4}})
                                                   << QStringLiteral("    1、当事人：赵六，交通方式：步行。");
    }
    // Composes with no casualties and checks only the parties text. The consequences are covered
    // by consequencesLists.
    void partyLine()
    {
        QFETCH(ReportRow, row);
        QFETCH(QString, line);
        QCOMPARE(compose({row}).parties, line);
    }

    // An unnamed party is not printed but still uses up its number. 甲 is 1, the empty and null
    // names take 2 and 3, and 乙 is 4. Casualties go on at 5 and 6. Lines are joined by CR LF, and
    // every line but the last ends in ；. A casualty with only a name still gets the comma after
    // the name.
    void numberingSkipsUnnamedAndContinuesWithCasualties()
    {
        const ReportRow casualty{{QStringLiteral("xm"), QStringLiteral("丁")}};
        const ReportTexts t = compose({party(QStringLiteral("甲")), party(QString()),
                                       party(QStringLiteral("丙"), {{"xm", kNull}}), party(QStringLiteral("乙"))},
                                      {casualty, casualty});
        QCOMPARE(t.parties, QStringLiteral("    1、当事人：甲，交通方式：步行；\r\n"
                                           "    4、当事人：乙，交通方式：步行；\r\n"
                                           "    5、当事人：丁，；\r\n"
                                           "    6、当事人：丁。"));
        // With no rows at all, the result equals a default-constructed ReportTexts.
        QCOMPARE(compose({}), ReportTexts());
    }

    // Casualty rows hold text rather than codes in xb, jtfs and shcd. The consequences column is
    // the sentence the casualty adds to the consequences text.
    void casualtyLine_data()
    {
        QTest::addColumn<ReportRow>("row");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("consequences");
        // jtfs 乘车 prints as 乘车人. The diagnosis follows a comma, not ；. The consequences sentence
        // names 乘车人：钱七 and the degree.
        QTest::newRow("whole line") << ReportRow{{QStringLiteral("xm"), QStringLiteral("钱七")},
                                                 {QStringLiteral("xb"), QStringLiteral("男")},
                                                 {QStringLiteral("csrq"), QStringLiteral("1980")},
                                                 {QStringLiteral("wh"), QStringLiteral("初中")},
                                                 {QStringLiteral("dwdz"), QStringLiteral("东街")},
                                                 {QStringLiteral("jtfs"), QStringLiteral("乘车")},
                                                 {QStringLiteral("shcd"), QStringLiteral("轻伤")}}
                                    << QStringLiteral("    1、当事人：钱七，男，生于1980，文化程度：初中，住址：东街，交通方式：乘车人，经医院疾病诊断为：轻伤。")
                                    << QStringLiteral("经医院疾病诊断，乘车人：钱七为轻伤。");
        // An empty sex still leaves an empty piece between two commas, and 步行 prints as is. shcd
        // 无伤 adds nothing to consequences, though ssqk still appears in the line.
        QTest::newRow("empty sex, on foot, uninjured with description")
            << ReportRow{{QStringLiteral("xm"), QStringLiteral("钱七")}, {QStringLiteral("xb"), QString()},
                         {QStringLiteral("jtfs"), QStringLiteral("步行")},
                         {QStringLiteral("shcd"), QStringLiteral("无伤")},
                         {QStringLiteral("ssqk"), QStringLiteral("无明显外伤")}}
            << QStringLiteral("    1、当事人：钱七，，交通方式：步行，经医院疾病诊断为：无明显外伤。")
            << QString();
        // 骑车 prints as is in the line, yet the consequences sentence still says 乘车人. ssqk replaces
        // the degree in both texts, and its 。 is not doubled.
        QTest::newRow("other mode, description ending in 。 gets no second one")
            << ReportRow{{QStringLiteral("xm"), QStringLiteral("钱七")},
                         {QStringLiteral("jtfs"), QStringLiteral("骑车")},
                         {QStringLiteral("shcd"), QStringLiteral("重伤")},
                         {QStringLiteral("ssqk"), QStringLiteral("颅脑损伤。")}}
            << QStringLiteral("    1、当事人：钱七，交通方式：骑车，经医院疾病诊断为：颅脑损伤。")
            << QStringLiteral("经医院疾病诊断，乘车人：钱七为颅脑损伤。");
    }
    // No parties are passed, so the casualty is numbered 1.
    void casualtyLine()
    {
        QFETCH(ReportRow, row);
        QFETCH(QString, line);
        QFETCH(QString, consequences);
        const ReportTexts t = compose({}, {row});
        QCOMPARE(t.parties, line);
        QCOMPARE(t.consequences, consequences);
    }

    void consequencesLists_data()
    {
        QTest::addColumn<QList<ReportRow>>("parties");
        QTest::addColumn<QString>("consequences");
        // Sets shcd, zddw and ssqk together. The default description is an invalid QVariant, which
        // the rows treat as no description.
        const auto injured = [](const char *name, int degree, const QVariant &hospital,
                                const QVariant &description = QVariant()) {
            return party(QString::fromUtf8(name),
                         {{"shcd", degree}, {"zddw", hospital}, {"ssqk", description}});
        };
        // Neighbouring injuries at the same hospital share one 经…诊断 opening, and the later ones
        // are joined by ，.
        QTest::newRow("two seriously injured at one hospital")
            << QList<ReportRow>{injured("甲", 2, QStringLiteral("县医院")), injured("乙", 2, QStringLiteral("县医院"))}
            << QStringLiteral("经县医院诊断甲为重伤，乙为重伤。");
        // Grouping follows order, not hospital. 丙 at 一院 comes right after 乙 at 二院, gets no opening
        // of its own, and joins 乙's clause.
        QTest::newRow("X, Y, X: the third joins Y's clause")
            << QList<ReportRow>{injured("甲", 3, QStringLiteral("一院")), injured("乙", 3, QStringLiteral("二院")),
                                injured("丙", 2, QStringLiteral("一院"))}
            << QStringLiteral("经一院诊断甲为轻伤，经二院诊断乙为轻伤，丙为重伤。");
        // Hospital names are compared whole, not as substrings. 医院 and 县人民医院 each get their own
        // opening even though one contains the other.
        QTest::newRow("a hospital named inside another still gets its opening")
            << QList<ReportRow>{injured("甲", 3, QStringLiteral("人民医院")), injured("乙", 3, QStringLiteral("医院")),
                                injured("丙", 3, QStringLiteral("县人民医院"))}
            << QStringLiteral("经人民医院诊断甲为轻伤，经医院诊断乙为轻伤，经县人民医院诊断丙为轻伤。");
        // An invalid hospital and an empty one both fall back to 医院 and count as the same, so 乙
        // joins 甲's clause.
        QTest::newRow("no hospital: one opening with 医院")
            << QList<ReportRow>{injured("甲", 3, QVariant()), injured("乙", 2, QString())}
            << QStringLiteral("经医院诊断甲为轻伤，乙为重伤。");
        // With a description, 为 and the degree drop out, giving 甲擦伤. The trailing half-width ;
        // becomes 。, as sentenceEnd does.
        QTest::newRow("description ending in ; becomes 。")
            << QList<ReportRow>{injured("甲", 3, QVariant(), QStringLiteral("擦伤;"))}
            << QStringLiteral("经医院诊断甲擦伤。");
        QTest::newRow("description ending in 。")
            << QList<ReportRow>{injured("甲", 3, QVariant(), QStringLiteral("擦伤。"))}
            << QStringLiteral("经医院诊断甲擦伤。");
        // Deaths and missing persons share one sentence, joined by ，, with no hospital opening.
        QTest::newRow("one dead and one missing")
            << QList<ReportRow>{injured("甲", 1, QVariant()), injured("乙", 5, QVariant())}
            << QStringLiteral("甲现已死亡，乙现人已失踪。");
        // Only csje above 0 is listed, so 乙 at 0 and 丙 at -3 are dropped. A vehicle is named by
        // plate plus type, and a pedestrian by name. 1200.5 keeps its fraction, and whole amounts
        // print without one.
        QTest::newRow("two damaged vehicles, none at 0 or below; a pedestrian is named")
            << QList<ReportRow>{party(QStringLiteral("甲"), {{"jtfs", 11}, {"cphm", QStringLiteral("苏A1")}, {"csje", 1200.5}}),
                                party(QStringLiteral("乙"), {{"jtfs", 11}, {"csje", 0}}),
                                party(QStringLiteral("丙"), {{"jtfs", 11}, {"csje", -3}}),
                                party(QStringLiteral("丁"), {{"jtfs", 91}, {"csje", 300}})}
            << QStringLiteral("经某县物价局价格认证中心鉴定：苏A1小型轿车材料费为1200.5元，丁材料费为300元。");
        // The three lists come in a fixed order, damage then deaths then injuries, each a sentence
        // ending in 。 with no separator between them. A vehicle with no plate is named 无牌证 plus
        // its type. 乙 appears both as damage and as a death.
        QTest::newRow("all three lists in order")
            << QList<ReportRow>{injured("甲", 3, QVariant()),
                                party(QStringLiteral("乙"), {{"jtfs", 11}, {"csje", 10}, {"shcd", 1}})}
            << QStringLiteral("经某县物价局价格认证中心鉴定：无牌证小型轿车材料费为10元。乙现已死亡。经医院诊断甲为轻伤。");
    }
    void consequencesLists()
    {
        QFETCH(QList<ReportRow>, parties);
        QFETCH(QString, consequences);
        QCOMPARE(compose(parties).consequences, consequences);
    }

    // sentenceEnd turns a trailing full- or half-width comma or semicolon into 。. It keeps an
    // existing 。 and otherwise appends one.
    void sentenceEndRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ended");
        QTest::newRow("kept") << QStringLiteral("好。") << QStringLiteral("好。");
        QTest::newRow("full comma") << QStringLiteral("好，") << QStringLiteral("好。");
        QTest::newRow("full semicolon") << QStringLiteral("好；") << QStringLiteral("好。");
        QTest::newRow("comma") << QStringLiteral("好,") << QStringLiteral("好。");
        QTest::newRow("semicolon") << QStringLiteral("好;") << QStringLiteral("好。");
        QTest::newRow("appended") << QStringLiteral("好") << QStringLiteral("好。");
    }
    void sentenceEndRule()
    {
        QFETCH(QString, text);
        QFETCH(QString, ended);
        QCOMPARE(sentenceEnd(text), ended);
    }

    // Named parties are joined by 、, and empty or null names are skipped. If no name remains, the
    // title is an empty string rather than a title with no names.
    void title()
    {
        QCOMPARE(reportTitle({party(QStringLiteral("甲")), party(QString()), party(QStringLiteral("乙"))}),
                 QStringLiteral("甲、乙交通肇事一案的调查综合报告"));
        QCOMPARE(reportTitle({party(QString()), party(QStringLiteral("x"), {{"xm", kNull}})}), QString());
        QCOMPARE(reportTitle({}), QString());
    }

    // The time comes as a QVariant date-time. The second officer may be a name, null, empty or
    // blank.
    void introduction_data()
    {
        QTest::addColumn<QVariant>("time");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QVariant>("second");
        QTest::addColumn<QString>("text");
        const QString tail = QStringLiteral("现场勘查，调查取证，现将查证结果汇报如下：");
        // 14:30 gives 14时30分左右. A place already containing 路段 is used as is. A second officer is
        // joined to the first with 、.
        QTest::newRow("14:30, place with 路段, two officers")
            << QVariant(QDateTime(QDate(2024, 3, 7), QTime(14, 30))) << QStringLiteral("东街路段")
            << QVariant(QStringLiteral("王二"))
            << QStringLiteral("2024年3月7日14时30分左右，在东街路段，发生一起交通事故，经办案人李承办、王二") + tail;
        // This row expects the time of day to vanish at 00:40, leaving only the date. 东街路口 lacks
        // 路段, so 路段 is appended.
        QTest::newRow("00:40, crossing, no second officer")
            << QVariant(QDateTime(QDate(2024, 3, 7), QTime(0, 40))) << QStringLiteral("东街路口")
            << QVariant(QMetaType(QMetaType::QString))
            << QStringLiteral("2024年3月7日，在东街路口路段，发生一起交通事故，经办案人李承办") + tail;
        // A minute of 0 gives 9时左右 with no 分. 路段中 contains 路段 in its middle, so nothing is
        // appended. An empty second officer adds no 、.
        QTest::newRow("9:00, empty second officer")
            << QVariant(QDateTime(QDate(2024, 3, 7), QTime(9, 0))) << QStringLiteral("路段中")
            << QVariant(QString())
            << QStringLiteral("2024年3月7日9时左右，在路段中，发生一起交通事故，经办案人李承办") + tail;
        // A minute of 5 prints as 5分 without padding. A whitespace-only second officer is treated
        // like an empty one. 东街 gets 路段.
        QTest::newRow("9:05, blank second officer")
            << QVariant(QDateTime(QDate(2024, 3, 7), QTime(9, 5))) << QStringLiteral("东街")
            << QVariant(QStringLiteral("  "))
            << QStringLiteral("2024年3月7日9时5分左右，在东街路段，发生一起交通事故，经办案人李承办") + tail;
    }
    void introduction()
    {
        QFETCH(QVariant, time);
        QFETCH(QString, place);
        QFETCH(QVariant, second);
        QFETCH(QString, text);
        QCOMPARE(reportIntroduction(time, place, QStringLiteral("李承办"), second), text);
    }

    // bzs1 is split on ** into course, responsibility and opinion. The responsibility is prefixed
    // with kResponsibilityPrefix and the opinion with kOpinionPrefix.
    void sections_data()
    {
        QTest::addColumn<QVariant>("bzs1");
        QTest::addColumn<QVariant>("bzs4");
        QTest::addColumn<QStringList>("sections");
        const QString p = kResponsibilityPrefix;
        const QString o = kOpinionPrefix;
        QTest::newRow("three sections") << QVariant(QStringLiteral("经过**责任**建议")) << QVariant()
                                        << QStringList{QStringLiteral("经过"), p + QStringLiteral("责任"), o + QStringLiteral("建议")};
        // A valid bzs4 replaces the responsibility part taken from bzs1.
        QTest::newRow("with bzs4") << QVariant(QStringLiteral("经过**责任**建议")) << QVariant(QStringLiteral("认定书"))
                                   << QStringList{QStringLiteral("经过"), p + QStringLiteral("认定书"), o + QStringLiteral("建议")};
        QTest::newRow("first empty") << QVariant(QStringLiteral("**责任**建议")) << QVariant()
                                     << QStringList{QString(), p + QStringLiteral("责任"), o + QStringLiteral("建议")};
        // A course of a single character comes out empty, the same as no course.
        QTest::newRow("first of one character") << QVariant(QStringLiteral("经**责任**建议")) << QVariant()
                                                << QStringList{QString(), p + QStringLiteral("责任"), o + QStringLiteral("建议")};
        // A blank opinion is kept as its spaces and gets no prefix.
        QTest::newRow("third blank") << QVariant(QStringLiteral("经过**责任**  ")) << QVariant()
                                     << QStringList{QStringLiteral("经过"), p + QStringLiteral("责任"), QStringLiteral("  ")};
        // A null bzs1 still gives the responsibility prefix alone, with the other two empty.
        QTest::newRow("null") << QVariant() << QVariant()
                              << QStringList{QString(), p, QString()};
        QTest::newRow("null with bzs4") << QVariant() << QVariant(QStringLiteral("认定书"))
                                        << QStringList{QString(), p + QStringLiteral("认定书"), QString()};
        QTest::newRow("no separator") << QVariant(QStringLiteral("全文")) << QVariant()
                                      << QStringList{QStringLiteral("全文"), p, QString()};
        // With one separator, the opinion is empty and gets no prefix.
        QTest::newRow("one separator") << QVariant(QStringLiteral("经过**责任")) << QVariant()
                                       << QStringList{QStringLiteral("经过"), p + QStringLiteral("责任"), QString()};
        // Only the first two separators split. Every later ** stays inside the opinion.
        QTest::newRow("more separators stay in the opinion")
            << QVariant(QStringLiteral("经过**责任**建议**再议")) << QVariant()
            << QStringList{QStringLiteral("经过"), p + QStringLiteral("责任"), o + QStringLiteral("建议**再议")};
    }
    void sections()
    {
        QFETCH(QVariant, bzs1);
        QFETCH(QVariant, bzs4);
        QFETCH(QStringList, sections);
        const ReportSections s = reportSections(bzs1, bzs4);
        QCOMPARE((QStringList{s.course, s.responsibility, s.opinion}), sections);
    }

    // A null value and a null Int both give 0. Integers pass through, and the string " 2 " is
    // trimmed to 2.
    void rebuildFlag()
    {
        QCOMPARE(reportRebuildFlag(QVariant()), 0);
        QCOMPARE(reportRebuildFlag(QVariant(QMetaType(QMetaType::Int))), 0);
        QCOMPARE(reportRebuildFlag(1), 1);
        QCOMPARE(reportRebuildFlag(QStringLiteral(" 2 ")), 2);
        QCOMPARE(reportRebuildFlag(0), 0);
    }
};

TV_REGISTER_TEST(ReportComposerTest)
#include "tst_reportcomposer.moc"
